// The event bridge against the fake libvlc, whose events come from a thread of its own:
// delivery on the player's thread in order, the catch-all event on libvlc's thread, media
// references, subscription order, the error text and the renderer messages.
#include <QCoreApplication>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "player/classic/MardelPlayerUnit_p.h"
#include "player/core/PlayerMessageEvent_p.h"
#include "tests/player/FakeEventsPlayer.h"
#include "tests/player/SampleEvents.h"

namespace MardelPlayerTest {
namespace {

using Clock = std::chrono::steady_clock;

// The thirty types in the order the bridge attaches them.
const std::vector<int> kAttachOrder = {0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107,
                                       0x108, 0x109, 0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F,
                                       0x110, 0x111, 0x112, 0x113, 0x117, 0x118, 0x119, 0x11A,
                                       0x11B, 0x114, 0x115, 0x116, 0x11C, 0x11D};

// Seven significant digits hide the error of widening a float to double: 0.457f is printed as
// 0.457, without the extra digits of the widened value.
std::string Number(double value) { return QString::number(value, 'g', 7).toStdString(); }

// The published events write raised and the flags without a lock because they are expected on the
// test's thread, while the catch-all event runs on libvlc's thread and writes raw under rawMutex.
class Bridge : public FakeEventsPlayer {
 protected:
  // Every published event of the table notes its name and arguments into raised; offThread
  // becomes true when one runs on another thread than the test's, wrongSender when its
  // sender is not the player.
  void RecordEveryEvent() {
    auto note = [this](QObject* sender, std::string text) {
      if (std::this_thread::get_id() != mainThread) offThread = true;
      if (sender != player) wrongSender = true;
      raised.push_back(std::move(text));
    };
    // The helpers from here on each build a handler for one kind of argument. The handler keeps
    // the name as a bare pointer, which is enough because the names passed are string literals.
    auto plain = [note](const char* name) { return [note, name](QObject* s) { note(s, name); }; };
    auto fraction = [note](const char* name) {
      return [note, name](QObject* s, float v) { note(s, std::string(name) + " " + Number(v)); };
    };
    auto integer = [note](const char* name) {
      return [note, name](QObject* s, std::int64_t v) {
        note(s, std::string(name) + " " + std::to_string(v));
      };
    };
    auto flag = [note](const char* name) {
      return [note, name](QObject* s, bool v) {
        note(s, std::string(name) + (v ? " true" : " false"));
      };
    };
    auto text = [note](const char* name) {
      return
          [note, name](QObject* s, const std::string& v) { note(s, std::string(name) + " " + v); };
    };
    auto stream = [note](const char* name) {
      return [note, name](QObject* s, libvlc_track_type_t type, std::int32_t id) {
        note(s, std::string(name) + " " + std::to_string(type) + " " + std::to_string(id));
      };
    };
    // Prints the item's address in decimal and never reads through it, so a made-up pointer can be
    // used.
    auto item = [note](const char* name) {
      return [note, name](QObject* s, libvlc_renderer_item_t* i) {
        note(s, std::string(name) + " " + std::to_string(reinterpret_cast<std::uintptr_t>(i)));
      };
    };
    TMardelPlayer& p = *player;
    p.OnMediaPlayerMediaChanged = text("MediaChanged");
    p.OnMediaPlayerNothingSpecial = plain("NothingSpecial");
    p.OnMediaPlayerOpening = plain("Opening");
    p.OnMediaPlayerBuffering = fraction("Buffering");
    p.OnMediaPlayerPlaying = plain("Playing");
    p.OnMediaPlayerPaused = plain("Paused");
    p.OnMediaPlayerStopped = plain("Stopped");
    p.OnMediaPlayerForward = plain("Forward");
    p.OnMediaPlayerBackward = plain("Backward");
    p.OnMediaPlayerEndReached = plain("EndReached");
    // This event brings no text of its own. Reading LastError inside the handler shows that the
    // player stored the text before it raised the event.
    p.OnMediaPlayerEncounteredError = [this, note](QObject* s) {
      note(s, "EncounteredError " + player->LastError());
    };
    p.OnMediaPlayerTimeChanged = integer("TimeChanged");
    p.OnMediaPlayerPositionChanged = fraction("PositionChanged");
    p.OnMediaPlayerSeekableChanged = flag("SeekableChanged");
    p.OnMediaPlayerPausableChanged = flag("PausableChanged");
    p.OnMediaPlayerTitleChanged = integer("TitleChanged");
    p.OnMediaPlayerSnapshotTaken = text("SnapshotTaken");
    p.OnMediaPlayerLengthChanged = integer("LengthChanged");
    p.OnMediaPlayerVideoOutChanged = integer("VideoOutChanged");
    p.OnMediaPlayerScrambledChanged = integer("ScrambledChanged");
    p.OnMediaPlayerEsAdded = stream("EsAdded");
    p.OnMediaPlayerEsDeleted = stream("EsDeleted");
    p.OnMediaPlayerEsSelected = stream("EsSelected");
    p.OnMediaPlayerCorked = plain("Corked");
    p.OnMediaPlayerUnCorked = plain("UnCorked");
    p.OnMediaPlayerMuted = plain("Muted");
    p.OnMediaPlayerUnMuted = plain("UnMuted");
    p.OnMediaPlayerAudioVolumeChanged = fraction("AudioVolumeChanged");
    p.OnMediaPlayerAudioDevice = text("AudioDevice");
    p.OnMediaPlayerChapterChanged = integer("ChapterChanged");
    p.OnRendererDiscoveredItemAdded = item("RendererItemAdded");
    p.OnRendererDiscoveredItemDeleted = item("RendererItemDeleted");
  }
  // OnMediaPlayerEvent notes each call's type, thread and user data.
  struct RawCall {
    int type;
    std::thread::id thread;
    void* data;
    // Filled for TimeChanged and 0 for other types, since that member of the record's union has a
    // meaning for that type alone.
    libvlc_time_t time;
  };
  void RecordRawEvents() {
    player->OnMediaPlayerEvent = [this](const libvlc_event_t* e, void* data) {
      // The fake's thread appends here while the test's thread may be reading through Raw.
      std::lock_guard lock(rawMutex);
      raw.push_back(
          {e->type, std::this_thread::get_id(), data,
           e->type == libvlc_MediaPlayerTimeChanged ? e->u.media_player_time_changed.new_time : 0});
    };
  }
  std::vector<RawCall> Raw() {
    std::lock_guard lock(rawMutex);
    return raw;
  }

  // Taken when the fixture is built, on the test's thread, which is also the thread of the player
  // and its event loop.
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> raised;
  bool offThread = false;
  bool wrongSender = false;
  std::mutex rawMutex;
  std::vector<RawCall> raw;
};

TEST_F(Bridge, EveryTypeReachesItsEventOnThePlayersThreadInPostingOrder) {
  Subscribe();
  RecordEveryEvent();
  RecordRawEvents();
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "Cannot open: é");
  libvlc_media_t* media = NewMedia("file:///clip%20one.mp4");
  // Writable arrays, so they can be overwritten once the events are posted; a bridge that kept the
  // pointers would then raise the changed texts.
  char shot[] = "/tmp/shot é.png";
  char device[] = "alsa/hw:0";

  std::vector<libvlc_event_t> events = SampleEvents(media, shot, device);
  // A second run of a few types shows the order of posting, not of type.
  events.push_back(Event(libvlc_MediaPlayerPlaying));
  // The samples stand in type order from 0x100, so a type minus 0x100 is its index; TimeChanged is
  // 0x10B and sits at 11.
  events.push_back(events[libvlc_MediaPlayerTimeChanged - 0x100]);
  events.back().u.media_player_time_changed.new_time = -5000;
  events.push_back(Event(libvlc_MediaPlayerOpening));

  fake->RaiseOnThread(manager, events);
  // Waits until all events are posted, so the buffers are not changed while the callback may still
  // copy from them.
  fake->Join();
  // The texts libvlc handed over are gone before the handlers run.
  std::fill(std::begin(shot), std::end(shot) - 1, 'X');
  std::fill(std::begin(device), std::end(device) - 1, 'Y');
  EXPECT_TRUE(raised.empty()) << "raised before the event loop ran";
  // Runs the queued messages on this thread, where the player lives; up to here the published
  // events were queued and none had been raised.
  QCoreApplication::sendPostedEvents();

  // One line for each of the thirty types, then the three repeated events. The time 3000000000
  // does not fit a signed 32-bit integer and the length 4294967296 is 2 to the power 32, so a cut
  // to 32 bits at any point would show.
  const std::vector<std::string> expected = {
      "MediaChanged file:///clip%20one.mp4",
      "NothingSpecial",
      "Opening",
      "Buffering 100",
      "Playing",
      "Paused",
      "Stopped",
      "Forward",
      "Backward",
      "EndReached",
      "EncounteredError Cannot open: é",
      "TimeChanged 3000000000",
      "PositionChanged 0.457",
      "SeekableChanged true",
      "PausableChanged false",
      "TitleChanged -3",
      "SnapshotTaken /tmp/shot é.png",
      "LengthChanged 4294967296",
      "VideoOutChanged 2",
      "ScrambledChanged 1",
      "EsAdded 1 3",
      "EsDeleted 2 -1",
      "EsSelected 0 7",
      "Corked",
      "UnCorked",
      "Muted",
      "UnMuted",
      "AudioVolumeChanged 0.001",
      "AudioDevice alsa/hw:0",
      "ChapterChanged 4",
      "Playing",
      "TimeChanged -5000",
      "Opening",
  };
  EXPECT_EQ(raised, expected);
  EXPECT_FALSE(offThread);
  EXPECT_FALSE(wrongSender);

  // The catch-all event ran on the fake's thread for each event, in order, with the record.
  const std::vector<RawCall> calls = Raw();
  ASSERT_EQ(calls.size(), events.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].type, events[i].type);
    EXPECT_NE(calls[i].thread, mainThread);
    // Handlers get the player as user data, although the callback itself is registered with the
    // player's core, as the test with types outside the range does.
    EXPECT_EQ(calls[i].data, player);
  }
  EXPECT_EQ(calls[libvlc_MediaPlayerTimeChanged - 0x100].time, 3000000000LL);

  // The media reference was taken on libvlc's thread and given back on the player's.
  const auto retains = fake->CallsOf("libvlc_media_retain");
  const auto releases = fake->CallsOf("libvlc_media_release");
  // Of all the events raised, the single MediaChanged carries a media, hence one retain and one
  // release.
  ASSERT_EQ(retains.size(), 1u);
  ASSERT_EQ(releases.size(), 1u);
  EXPECT_NE(retains[0].thread, mainThread);
  EXPECT_EQ(releases[0].thread, mainThread);
  EXPECT_EQ(fake->CallsOf("libvlc_errmsg")[0].thread, mainThread);
  EXPECT_EQ(fake->CallsOf("libvlc_media_get_mrl")[0].thread, mainThread);
  EXPECT_EQ(fake->CallsOf("libvlc_free").size(), 1u);  // the MRL's copy
  EXPECT_EQ(References(media), 1);
  libvlc_media_release(media);
}

TEST_F(Bridge, MediaReferencesBalanceWithoutHandlerAndWhenThePlayerDiesFirst) {
  Subscribe();
  libvlc_media_t* first = NewMedia("file:///one.mp4");
  libvlc_media_t* second = NewMedia("file:///two.mp4");
  auto changed = [](libvlc_media_t* media) {
    libvlc_event_t event = Event(libvlc_MediaPlayerMediaChanged);
    event.u.media_player_media_changed.new_media = media;
    return event;
  };

  // No handler: the reference is still given back, and the MRL is not read.
  RaiseAndDeliver({changed(first), changed(second), changed(nullptr)});
  // Three events but two references: the event with a nil media is posted without a retain.
  EXPECT_EQ(fake->CallsOf("libvlc_media_retain").size(), 2u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_release").size(), 2u);
  EXPECT_TRUE(fake->CallsOf("libvlc_media_get_mrl").empty());
  EXPECT_EQ(References(first), 1);
  EXPECT_EQ(References(second), 1);

  // A handler that throws: the reference is given back all the same.
  fake->ClearCalls();
  player->OnMediaPlayerMediaChanged = [](QObject*, const std::string&) {
    throw std::runtime_error("handler failed");
  };
  // Raising and delivering are split here so that the count can be read while the message waits in
  // the queue, where it holds one reference more.
  fake->RaiseOnThread(manager, {changed(first)});
  fake->Join();
  EXPECT_EQ(References(first), 2);
  // The exception leaves through sendPostedEvents, and the message still gives its media back on
  // the way out, which a release written after the handler call would miss.
  EXPECT_THROW(QCoreApplication::sendPostedEvents(player, PlayerMessageType()), std::runtime_error);
  EXPECT_EQ(References(first), 1);
  EXPECT_EQ(fake->CallsOf("libvlc_media_release").size(), 1u);

  // The player is destroyed with its messages still queued: each one gives its media back.
  fake->ClearCalls();
  char shot[] = "/tmp/queued.png";
  // A message with a copied text and no media sits between the media messages, so the queue that
  // dies with the player holds both kinds.
  libvlc_event_t snapshot = Event(libvlc_MediaPlayerSnapshotTaken);
  snapshot.u.media_player_snapshot_taken.psz_filename = shot;
  fake->RaiseOnThread(manager, {changed(first), changed(second), snapshot, changed(first)});
  fake->Join();
  // The test's own reference plus one for each queued message: 1 + 2 for the first media, 1 + 1
  // for the second.
  EXPECT_EQ(References(first), 3);
  EXPECT_EQ(References(second), 2);
  // Destroying the window destroys the player, and Qt then deletes the events still posted to it
  // without delivering them. The references must therefore come back when a message is deleted,
  // not in its handling.
  window.reset();
  EXPECT_EQ(References(first), 1);
  EXPECT_EQ(References(second), 1);
  EXPECT_EQ(fake->CallsOf("libvlc_media_retain").size(), 3u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_release").size(), 3u);
  EXPECT_EQ(fake->released["media overreleased"], 0);
  libvlc_media_release(first);
  libvlc_media_release(second);
  EXPECT_EQ(fake->released["media"], 2);
}

TEST_F(Bridge, EventsArriveInOrderWhileLibvlcIsStillRaising) {
  Subscribe();
  RecordRawEvents();
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "late error");
  std::vector<std::int64_t> times;
  int errors = 0;
  player->OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t time) { times.push_back(time); };
  player->OnMediaPlayerEncounteredError = [&](QObject*) {
    EXPECT_EQ(player->LastError(), "late error");
    ++errors;
  };
  std::vector<libvlc_event_t> events;
  // Gives 2000 times in steps of 40, with an error after each hundredth one: 2020 events, 20 of
  // them errors.
  for (int i = 1; i <= 2000; ++i) {
    events.push_back(Event(libvlc_MediaPlayerTimeChanged));
    events.back().u.media_player_time_changed.new_time = 40LL * i;
    if (i % 100 == 0) events.push_back(Event(libvlc_MediaPlayerEncounteredError));
  }
  fake->RaiseOnThread(manager, events);
  // The player's thread handles messages while the fake's thread goes on posting.
  const auto limit = Clock::now() + std::chrono::seconds(10);
  while (times.size() < 2000 && Clock::now() < limit) QCoreApplication::processEvents();
  fake->Join();
  ASSERT_EQ(times.size(), 2000u);
  for (std::size_t i = 0; i < times.size(); ++i) ASSERT_EQ(times[i], 40LL * (i + 1));
  // The loop above may stop at the two thousandth time, and the last error was posted after it, so
  // it can still be in the queue.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(errors, 20);
  EXPECT_EQ(Raw().size(), events.size());
}

TEST_F(Bridge, DestroyingThePlayerWaitsForACallbackInFlight) {
  Subscribe();
  libvlc_media_t* media = NewMedia("file:///late.mp4");
  // Written on the fake's thread and read on the test's, hence atomic.
  std::atomic<bool> entered{false}, finished{false};
  player->OnMediaPlayerEvent = [&](const libvlc_event_t*, void*) {
    entered = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // work on libvlc's thread
    finished = true;
  };
  libvlc_event_t event = Event(libvlc_MediaPlayerMediaChanged);
  event.u.media_player_media_changed.new_media = media;
  fake->RaiseOnThread(manager, {event});
  const auto limit = Clock::now() + std::chrono::seconds(5);
  while (!entered && Clock::now() < limit) std::this_thread::yield();
  // The player must not be destroyed before the callback is running, or detaching would find
  // nothing to wait for.
  ASSERT_TRUE(entered);
  // Detaching waits for the callback, which then posts to a player that still exists; the
  // posted message dies with the player and gives its media back.
  window.reset();
  // Checked before Join, so it is the destruction of the player that must have waited out the 30
  // ms and not the test.
  EXPECT_TRUE(finished);
  fake->Join();
  EXPECT_EQ(fake->CallsOf("libvlc_media_retain").size(), 1u);
  EXPECT_EQ(References(media), 1);
  libvlc_media_release(media);
}

TEST_F(Bridge, MediaChangedWithoutMediaRaisesAnEmptyMrlAndReleasesNothing) {
  Subscribe();
  std::vector<std::string> mrls;
  player->OnMediaPlayerMediaChanged = [&](QObject*, const std::string& mrl) {
    mrls.push_back(mrl);
  };
  RaiseAndDeliver({Event(libvlc_MediaPlayerMediaChanged)});
  EXPECT_EQ(mrls, std::vector<std::string>{""});
  EXPECT_TRUE(fake->CallsOf("libvlc_media_retain").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_release").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_get_mrl").empty());
}

TEST_F(Bridge, EncounteredErrorSetsLastErrorWithOrWithoutHandler) {
  Subscribe();
  struct Case {
    const char* message;  // what libvlc_errmsg returns; nil for none
    bool handler;
  };
  const Case cases[] = {
      {"Your input can't be opened", false},
      {"VLC is unable to open the MRL 'é'", true},
      {nullptr, true},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    const std::string expected = c.message != nullptr ? c.message : "";
    SCOPED_TRACE(expected + (c.handler ? " with handler" : " without handler"));
    fake->ClearCalls();
    MARDEL_FAKE_RETURN(fake, libvlc_errmsg, c.message);
    std::vector<std::string> seen;
    player->OnMediaPlayerEncounteredError = nullptr;
    if (c.handler)
      player->OnMediaPlayerEncounteredError = [&](QObject* sender) {
        EXPECT_EQ(sender, player);
        seen.push_back(player->LastError());
      };
    // A leftover text that has to be replaced in all four cases. With a nil message LastError
    // becomes empty instead of keeping the earlier text.
    player->SetLastError("earlier text");
    RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
    EXPECT_EQ(player->LastError(), expected);
    EXPECT_EQ(seen, c.handler ? std::vector<std::string>{expected} : std::vector<std::string>{});
    ASSERT_EQ(fake->CallsOf("libvlc_errmsg").size(), 1u);
    EXPECT_EQ(fake->CallsOf("libvlc_errmsg")[0].thread, mainThread);
  }
}

// The v1_0_5 variant lacks libvlc_errmsg. The event is raised all the same, LastError is emptied,
// and the missing function is reported once.
TEST_F(Bridge, EncounteredErrorBefore11LeavesLastErrorEmpty) {
  std::vector<std::string> reports;
  SetPlaceholderReporter([&](const std::string& line) { reports.push_back(line); });
  Subscribe("v1_0_5");
  std::vector<std::string> seen;
  player->OnMediaPlayerEncounteredError = [&](QObject*) { seen.push_back(player->LastError()); };
  player->SetLastError("earlier text");
  reports.clear();  // creating the media player reports its own missing entry points
  RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
  SetPlaceholderReporter({});
  EXPECT_EQ(seen, std::vector<std::string>{""});
  EXPECT_TRUE(fake->CallsOf("libvlc_errmsg").empty());
  EXPECT_EQ(reports, std::vector<std::string>{"libvlc_errmsg require libvlc 1.1.0"});
}

TEST_F(Bridge, AttachingAgainKeepsTheOneSubscriptionPerTypeAndDetachesInReverse) {
  Subscribe();
  const std::string managerId = "#" + std::to_string(manager->id);
  auto types = [](const std::vector<MardelFake::Call>& calls) {
    std::vector<int> found;
    for (const auto& call : calls) found.push_back(std::stoi(call.args[1]));
    return found;
  };
  auto attached = fake->CallsOf("libvlc_event_attach");
  // Compared as a sequence, so the order counts: 0x117 to 0x11B come before 0x114 to 0x116.
  EXPECT_EQ(types(attached), kAttachOrder);
  EXPECT_TRUE(fake->CallsOf("libvlc_event_detach").empty());
  for (const auto& call : attached) EXPECT_EQ(call.args[0], managerId);

  // Subscribed already: neither a gap without listeners nor a wait.
  fake->ClearCalls();
  CoreOf(*player).AttachEvents();
  player->GetPlayerHandle();
  EXPECT_TRUE(fake->CallsOf("libvlc_event_detach").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_event_attach").empty());
  const std::vector<int> reverse(kAttachOrder.rbegin(), kAttachOrder.rend());

  // The thirty types fill 0x100 to 0x11D without a gap, so a numeric range covers them all. One
  // listener per type means that an event is not delivered twice.
  for (int type = 0x100; type <= 0x11D; ++type)
    EXPECT_EQ(fake->ListenerCount(manager, type), 1) << std::hex << type;

  RecordEveryEvent();
  RecordRawEvents();
  RaiseAndDeliver({Event(libvlc_MediaPlayerPlaying)});
  EXPECT_EQ(raised, std::vector<std::string>{"Playing"});
  EXPECT_EQ(Raw().size(), 1u);

  // Destroying the player detaches in the same reverse order, before the media player goes.
  fake->ClearCalls();
  window.reset();
  const std::vector<std::string> names = fake->CallNames();
  EXPECT_EQ(types(fake->CallsOf("libvlc_event_detach")), reverse);
  const auto lastDetach = std::find(names.rbegin(), names.rend(), "libvlc_event_detach");
  const auto release = std::find(names.begin(), names.end(), "libvlc_media_player_release");
  ASSERT_NE(release, names.end());
  // Both sides are one-based positions. The distance from the reverse iterator to rend is the
  // index of the last detach plus one, so with the last detach at index 29 and the release at 30
  // the test reads 30 < 31.
  EXPECT_LT(names.rend() - lastDetach, release - names.begin() + 1);
  for (int type = 0x100; type <= 0x11D; ++type) EXPECT_EQ(fake->ListenerCount(manager, type), 0);
}

TEST_F(Bridge, DetachingWithoutSubscriptionReturnsAtOnce) {
  Load("v3_0_20");
  const auto start = Clock::now();
  // With nothing subscribed there is no callback to wait for, so detaching must skip its pause;
  // the same holds after an attach that found no media player.
  CoreOf(*player).DetachEvents();
  CoreOf(*player).AttachEvents();  // no media player yet: nothing to subscribe
  CoreOf(*player).DetachEvents();
  // Far below one 50 ms pause.
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(40));
  EXPECT_TRUE(fake->CallNames().empty());
}

TEST_F(Bridge, WithoutUseEventsNothingIsSubscribedOrRaised) {
  Load("v3_0_20");
  // Set before GetPlayerHandle, which would otherwise subscribe while it creates the media player.
  player->SetUseEvents(false);
  RecordEveryEvent();
  RecordRawEvents();
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  player->GetPlayerHandle();
  EXPECT_TRUE(fake->CallsOf("libvlc_event_attach").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_player_event_manager").empty());
  // The player never asked for its event manager, so the test takes it from the fake's own record
  // to be able to raise events on it.
  manager = fake->ObjectsOf("media_player").back()->eventManager;
  std::vector<libvlc_event_t> events;
  for (int type = 0x100; type <= 0x11D; ++type) events.push_back(Event(type));
  RaiseAndDeliver(events);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(Raw().empty());
}

TEST_F(Bridge, TypesOutsideTheRangeReachOnlyTheCatchAllEvent) {
  Subscribe();
  RecordEveryEvent();
  RecordRawEvents();
  // libvlc delivering types the bridge does not post.
  {
    // The listener table is shared with the fake's thread that raises the events, hence its lock.
    std::lock_guard lock(fake->mutex);
    // The first two are the direct neighbours of the range 0x100 to 0x11D; the other two lie well
    // beyond it. The bridge subscribes to none of them, so listeners are added by hand with the
    // core as user data.
    for (int type : {0x0FF, 0x11E, 0x200, 0x502})
      manager->listeners[type].emplace_back(&PlayerCore::PlayerEventCallback, &CoreOf(*player));
  }
  RaiseAndDeliver({Event(0x0FF), Event(0x11E), Event(0x200), Event(0x502)});
  const std::vector<RawCall> calls = Raw();
  ASSERT_EQ(calls.size(), 4u);
  for (const RawCall& call : calls) EXPECT_NE(call.thread, mainThread);
  EXPECT_EQ(calls[3].type, 0x502);
  EXPECT_TRUE(raised.empty());

  // No user data: nothing at all.
  libvlc_event_t playing = Event(libvlc_MediaPlayerPlaying);
  // Calls the callback directly with a nil user pointer, which it must notice before it uses the
  // pointer; the count of raw calls stays at 4.
  std::thread([&] { PlayerCore::PlayerEventCallback(&playing, nullptr); }).join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(Raw().size(), 4u);
  EXPECT_TRUE(raised.empty());
}

TEST_F(Bridge, RendererMessagesArePostedFromAnyThread) {
  RecordEveryEvent();
  // An address that points to no item; 0x5A5A0 is 370080 in decimal, the number in the expected
  // texts. It works because the item is passed along and not read.
  auto* item = reinterpret_cast<libvlc_renderer_item_t*>(std::uintptr_t{0x5A5A0});
  bool accepted[4] = {};
  std::thread([&] {
    const auto lParam = reinterpret_cast<std::intptr_t>(item);
    accepted[0] = CoreOf(*player).PostPlayerMessage(WM_RENDERER_DISCOVERER_ITEM_ADDED, 0, lParam);
    accepted[1] = CoreOf(*player).PostPlayerMessage(WM_RENDERER_DISCOVERER_ITEM_DELETED, 0, lParam);
    // This message and the one after it are refused with false and leave nothing in the queue, as
    // the two expected texts further down show.
    accepted[2] = CoreOf(*player).PostPlayerMessage(WM_MEDIA_PLAYER_SNAPSHOT_TAKEN, 0, lParam);
    accepted[3] = CoreOf(*player).PostPlayerMessage(WM_USER + 0x501, 0, lParam);
  }).join();
  EXPECT_TRUE(accepted[0]);
  EXPECT_TRUE(accepted[1]);
  EXPECT_FALSE(accepted[2]);
  EXPECT_FALSE(accepted[3]);
  EXPECT_TRUE(raised.empty());
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(raised,
            (std::vector<std::string>{"RendererItemAdded 370080", "RendererItemDeleted 370080"}));
  EXPECT_FALSE(offThread);
  // No libvlc was loaded for it, and no reference was taken or given back.
  EXPECT_EQ(LibvlcHandle, nullptr);
}

}  // namespace
}  // namespace MardelPlayerTest
