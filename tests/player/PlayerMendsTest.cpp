// Faults of the player that a review found, each shown against the fake libvlc: values out
// of their enumeration's range, handlers that clear their own property, site pages after a
// failed start, an empty MRL.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "binding/PlaceholderReports.h"
#include "player/core/PlayerCore_p.h"
#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Mends = FakePlayer;

libvlc_event_t Event(int type) {
  libvlc_event_t event{};
  event.type = type;
  return event;
}

TEST_F(Mends, ValuesOutsideAnEnumerationAreIgnoredAndNoTableIsReadPastItsEnd) {
  Load("v3_0_20");
  player->SetTitleShow(true);
  player->SetDeinterlaceFilter(deON);
  // A cast or an int written through Qt's property system can hold any number.
  for (int value : {-1, 10, 42, 1 << 30}) {
    player->SetTitleShowPos(static_cast<TMardelTitlePosition>(value));
    player->SetDeinterlaceMode(static_cast<TDeinterlaceMode>(value));
    player->SetDeinterlaceFilter(static_cast<TDeinterlaceFilter>(value));
    player->SetVideoOutput(static_cast<TVideoOutput>(value));
    player->SetAudioOutput(static_cast<TAudioOutput>(value));
    player->SetMouseEventsHandler(static_cast<TMardelPlayerMouseEventsHandler>(value));
    player->setProperty("TitleShowPos", value);
    player->setProperty("DeinterlaceMode", value);
    player->setProperty("MouseEventsHandler", value);
  }
  EXPECT_EQ(player->TitleShowPos(), mdlPosCenter);
  EXPECT_EQ(player->DeinterlaceMode(), dmDISCARD);
  EXPECT_EQ(player->DeinterlaceFilter(), deON);
  EXPECT_EQ(player->VideoOutput(), voDefault);
  EXPECT_EQ(player->AudioOutput(), aoDefault);
  EXPECT_EQ(player->MouseEventsHandler(), mehComponent);
  EXPECT_EQ(player->DeinterlaceModeName(), "discard");

  // Every later play still works and hands libvlc only names of the tables.
  for (int i = 0; i < 2; ++i) player->Play("file:///clip.mp4");
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_play").size(), 2u);
  for (const std::string& arg : fake->newArguments) {
    EXPECT_NE(arg.rfind("--vout=", 0), 0u) << arg;
    EXPECT_NE(arg.rfind("--aout=", 0), 0u) << arg;
  }
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_video_title_display"))
    EXPECT_EQ(call.args[1], std::to_string(libvlc_position_center));
}

TEST_F(Mends, AHandlerMayClearOrReplaceItsOwnPropertyWhileItRuns) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;

  // What a handler captures must live until the handler returns.
  auto token = std::make_shared<int>(1);
  const std::weak_ptr<int> watch = token;
  bool capturesAliveAfterClearing = false;
  player->OnMediaPlayerPlaying = [this, token, &watch, &capturesAliveAfterClearing](QObject*) {
    player->OnMediaPlayerPlaying = nullptr;
    capturesAliveAfterClearing = !watch.expired() && *token == 1;
  };
  std::vector<std::int64_t> times;
  player->OnMediaPlayerTimeChanged = [this, token, &times](QObject*, std::int64_t time) {
    player->OnMediaPlayerTimeChanged = [&times](QObject*, std::int64_t later) {
      times.push_back(-later);
    };
    times.push_back(time * *token);
  };
  int rawCalls = 0;
  player->OnMediaPlayerEvent = [this, token, &rawCalls](const libvlc_event_t*, void*) {
    player->OnMediaPlayerEvent = nullptr;  // on libvlc's thread
    rawCalls += *token;
  };
  token.reset();

  libvlc_event_t time = Event(libvlc_MediaPlayerTimeChanged);
  time.u.media_player_time_changed.new_time = 5;
  fake->RaiseOnThread(
      manager, {Event(libvlc_MediaPlayerPlaying), time, time, Event(libvlc_MediaPlayerPlaying)});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(capturesAliveAfterClearing);
  EXPECT_FALSE(player->OnMediaPlayerPlaying);
  EXPECT_EQ(times, (std::vector<std::int64_t>{5, -5}));
  EXPECT_EQ(rawCalls, 1);
  EXPECT_TRUE(watch.expired());  // and nothing of them is kept afterwards
}

TEST_F(Mends, SitePagePollingEndsWhenNothingStartedOrItFailed) {
  const QString page = "https://www.youtube.com/watch?v=abc";
  Load("v3_0_20");
  // The state is Error at once: one look at it is enough.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_state, libvlc_Error);
  player->Play(page);
  EXPECT_LE(fake->CallsOf("libvlc_media_player_get_state").size(), 3u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_play").size(), 1u);

  // No media player at all: the request returns long before the page's 10 s.
  TMardelPlayer noPlayer(window.get());
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_new, nullptr);
  QElapsedTimer clock;
  clock.start();
  noPlayer.Play(page);
  EXPECT_LT(clock.elapsed(), 5000);
}

TEST_F(Mends, AnEmptyOrBlankMrlIsAnErrorAndReachesNoLibvlc) {
  Load("v3_0_20");
  int errors = 0;
  player->OnMediaPlayerEncounteredError = [&errors](QObject*) { ++errors; };
  for (const QString& mrl : {QString(), QString(""), QString("   "), QString("\t\n ")}) {
    player->SetLastError("");
    player->Play(mrl);
    EXPECT_EQ(player->LastError(), "No media: the MRL is empty");
  }
  EXPECT_EQ(errors, 4);
  EXPECT_TRUE(fake->CallNames().empty());
  EXPECT_EQ(LibvlcHandle != nullptr, true);  // libvlc stays loaded, untouched
}

TEST_F(Mends, EventsOfThePreviousMediaComeInOrderBeforeTheNextStarts) {
  Load("v3_0_20");
  player->Play("file:///a.mp4");
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  // What clip A raised is still queued when B is asked for.
  libvlc_event_t length = Event(libvlc_MediaPlayerLengthChanged);
  length.u.media_player_length_changed.new_length = 1000;
  fake->RaiseOnThread(manager,
                      {Event(libvlc_MediaPlayerPlaying), length, Event(libvlc_MediaPlayerStopped)});
  fake->Join();
  std::vector<std::string> seen;
  auto note = [this, &seen](const std::string& name) {
    seen.push_back(name + " after " +
                   std::to_string(fake->CallsOf("libvlc_media_player_set_media").size()));
  };
  player->OnMediaPlayerPlaying = [note](QObject*) { note("Playing"); };
  player->OnMediaPlayerLengthChanged = [note](QObject*, std::int64_t) { note("Length"); };
  player->OnMediaPlayerStopped = [note](QObject*) { note("Stopped"); };
  player->Play("file:///b.mp4");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"Playing after 1", "Length after 1", "Stopped after 1"}));
  // None is lost and none comes again afterwards.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Mends, TheDeviceChosenForAPlayIsGivenBackOnceWhenLibvlcTakesAnother) {
  Load("v3_0_20");
  // libvlc's audio output is open.
  MARDEL_FAKE_HOOK(fake, libvlc_audio_output_device_get,
                   [](libvlc_media_player_t*) { return strdup("default"); });
  player->Play("file:///a.mp4", "", "null", 100);
  auto sets = [this] { return fake->CallsOf("libvlc_audio_output_device_set"); };
  ASSERT_EQ(sets().size(), 1u);
  EXPECT_EQ(sets()[0].args[2], "\"null\"");
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  auto device = [](const char* name) {
    libvlc_event_t event = Event(libvlc_MediaPlayerAudioDevice);
    event.u.media_player_audio_device.device = name;
    return event;
  };
  // libvlc reports the chosen one, then opens its output late on its own default, twice.
  fake->RaiseOnThread(manager, {device("null"), device("default"), device("default")});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(sets().size(), 2u);
  EXPECT_EQ(sets()[1].args[1], "nil");
  EXPECT_EQ(sets()[1].args[2], "\"null\"");
  // A play without a choice of its own keeps nothing against libvlc.
  player->SetAudioOutputDeviceId("");
  player->Play("file:///b.mp4");
  fake->RaiseOnThread(manager, {device("default")});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(sets().size(), 3u);  // the SetAudioOutputDeviceId above only
  std::lock_guard lock(fake->mutex);
  fake->hooks.erase("libvlc_audio_output_device_get");
}

// libvlc opens its audio output after it reports playing and drops a device given before;
// the device of the output it is opening comes while it has none open.
TEST_F(Mends, TheDeviceChosenBeforeLibvlcOpensItsOutputIsGivenOnceTheOutputIsOpen) {
  Load("v3_0_20");
  std::atomic<bool> open{false};
  MARDEL_FAKE_HOOK(fake, libvlc_audio_output_device_get,
                   [&open](libvlc_media_player_t*) { return open ? strdup("default") : nullptr; });
  player->Play("file:///a.mp4", "", "null", 100);
  auto sets = [this] { return fake->CallsOf("libvlc_audio_output_device_set"); };
  ASSERT_EQ(sets().size(), 1u);
  libvlc_event_t opening = Event(libvlc_MediaPlayerAudioDevice);
  opening.u.media_player_audio_device.device = "default";
  fake->RaiseOnThread(fake->ObjectsOf("media_player").back()->eventManager, {opening});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(sets().size(), 1u);
  // Run the event loop for a while, as a program does.
  auto runFor = [](int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  };
  runFor(300);
  EXPECT_EQ(sets().size(), 1u);
  open = true;
  runFor(300);
  ASSERT_EQ(sets().size(), 2u);
  EXPECT_EQ(sets()[1].args[1], "nil");
  EXPECT_EQ(sets()[1].args[2], "\"null\"");
  runFor(200);
  EXPECT_EQ(sets().size(), 2u);
  std::lock_guard lock(fake->mutex);
  fake->hooks.erase("libvlc_audio_output_device_get");
}

TEST_F(Mends, AWindowProgramWithoutReporterShowsTheBox) {
  // The player in a QApplication installed the box reporter, since the program set none.
  ASSERT_TRUE(HasPlaceholderReporter());
  LoadLibvlc(MardelFake::VariantDirectory("v2_1_5"));
  ASSERT_EQ(LibvlcLoadError, "");
  QString caption, text;
  QTimer::singleShot(0, [&] {
    // Polls for the box as a user waits for it.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      caption = box->windowTitle();
      text = box->text();
      timer->deleteLater();
      box->accept();
    });
    timer->start(20);
  });
  EXPECT_EQ(libvlc_audio_equalizer_get_band_frequency(0), 0.0f);
  EXPECT_EQ(caption, "libvlc");
  EXPECT_EQ(text, "libvlc_audio_equalizer_get_band_frequency require libvlc 2.2.0");
  SetPlaceholderReporter({});
}

// GetPlayerHandle from a handler, while libvlc raises the next event on its own thread: the
// subscription stays, so the event arrives.
TEST_F(Mends, GetPlayerHandleInAHandlerLosesNoEventOfLibvlcsThread) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MardelFake::Object* manager = fake->ObjectsOf("media_player").back()->eventManager;
  int playing = 0;
  player->OnMediaPlayerPlaying = [&](QObject*) { ++playing; };
  std::thread raiser;
  player->OnMediaPlayerEsAdded = [&](QObject*, libvlc_track_type_t, std::int32_t) {
    // libvlc goes on while the handler runs: its next event comes a moment later.
    raiser = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      fake->Raise(manager, Event(libvlc_MediaPlayerPlaying));
    });
    player->GetPlayerHandle();
  };
  fake->RaiseOnThread(manager, {Event(libvlc_MediaPlayerESAdded)});
  fake->Join();
  QCoreApplication::sendPostedEvents();
  ASSERT_TRUE(raiser.joinable());
  raiser.join();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(playing, 1);
  for (int type = libvlc_MediaPlayerMediaChanged; type <= libvlc_MediaPlayerESSelected; ++type)
    EXPECT_EQ(fake->ListenerCount(manager, type), 1) << type;
}

// SetTime before the start or past the known length: the start, or the end, is set and raised.
TEST_F(Mends, SetTimeOutsideTheMediaIsClampedToIt) {
  Load("v3_0_20");
  player->Play("file:///clip.mp4");
  player->Pause();
  std::vector<std::int64_t> raised;
  player->OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t time) { raised.push_back(time); };
  player->SetTime(-100000);
  player->SetTime(INT64_MIN);
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_length, 5000);
  player->SetTime(10400);
  player->SetTime(INT64_MAX);
  player->SetTime(1200);
  EXPECT_EQ(raised, (std::vector<std::int64_t>{0, 0, 5000, 5000, 1200}));
  std::vector<std::string> seeks;
  for (const auto& call : fake->CallsOf("libvlc_media_player_set_time"))
    seeks.push_back(call.args[1]);
  EXPECT_EQ(seeks, (std::vector<std::string>{"0", "0", "5000", "5000", "1200"}));
}

// NaN and infinities reach none of libvlc's float settings; finite values pass unchanged.
TEST_F(Mends, NonFiniteFloatsAreRefused) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  for (float value :
       {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity()}) {
    player->SetVideoScale(value);
    player->SetVideoAdjustContrast(value);
    player->SetVideoAdjustBrightness(value);
    player->SetVideoAdjustSaturation(value);
    player->SetVideoAdjustGamma(value);
  }
  EXPECT_TRUE(fake->CallNames().empty());
  player->SetVideoScale(250.0f);
  player->SetVideoAdjustGamma(7.5f);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_scale").size(), 1u);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_adjust_float").size(), 1u);
}

// An MRL, snapshot path or logo file with a NUL inside would name another file: refused.
TEST_F(Mends, NulInsideAnMrlOrPathIsRefused) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  std::vector<std::string> errors;
  player->OnMediaPlayerEncounteredError = [&](QObject*) { errors.push_back(player->LastError()); };
  const QString nul(QChar(u'\0'));
  fake->ClearCalls();
  player->Play("/clips/clip4.mp4" + nul + "/../../etc/passwd");
  player->Play("file:///clips/clip4.mp4" + nul + "x");
  EXPECT_TRUE(fake->CallsOf("libvlc_media_new_path").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_new_location").empty());
  EXPECT_EQ(errors, std::vector<std::string>(2, kNulInMrlText));
  MARDEL_FAKE_HOOK(fake, libvlc_video_get_size,
                   [](libvlc_media_player_t*, unsigned, unsigned* w, unsigned* h) {
                     *w = 64;
                     *h = 48;
                     return 0;
                   });
  EXPECT_FALSE(player->TakeSnapshot("/tmp/a.png" + nul + ".sh"));
  player->SetLogoFile("/tmp/logo.png" + nul + "x");
  EXPECT_TRUE(fake->CallsOf("libvlc_video_take_snapshot").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_video_set_logo_string").empty());
}

}  // namespace
}  // namespace MardelPlayerTest
