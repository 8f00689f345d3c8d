// The player's Qt signals against the fake libvlc: each right after its event property's
// callable with the same arguments, also with no callable assigned; the notify signals of the
// properties that change by themselves; the mouse signals over the video and the panel.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>

#include "adoption/EventLog.h"
#include "player/FakeEventsPlayer.h"
#include "player/SampleEvents.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/classic/MouseOverlay.h"
#include "player/core/PlayerMessages_p.h"

namespace MardelAdoptionTest {
namespace {

using namespace Mardel;
using MardelPlayerTest::Event;
using MardelPlayerTest::SampleEvents;

// Raises events through the fake libvlc, lets the player deliver them and compares the shared log
// with the exact expected order. Some tests fill the log from event properties and signals
// together, others from signals alone, to show that neither depends on the other. Further tests
// reach the signals without a raised event: through a failing load, a direct setter call or mouse
// input. The log is a member, so callables and slots that capture the fixture can write to it.
class Signals : public MardelPlayerTest::FakeEventsPlayer {
 protected:
  Log log;
};

TEST_F(Signals, EachSignalFollowsItsEventPropertyWithTheSameArguments) {
  Subscribe();
  RecordEventProperties(player, log);
  SignalRecorder recorder(player, log, {"mediaPlayer", "renderer"});
  // Guards the comparison below: a signal that is renamed or dropped shows up here as a wrong
  // count.
  EXPECT_EQ(recorder.Count(), 32);
  // The non-ASCII letter, two bytes in UTF-8, checks that the text reaches LastError unchanged;
  // the snapshot path below does the same for a signal argument.
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "Cannot open: \xc3\xa9");
  libvlc_media_t* media = NewMedia("file:///clip%20one.mp4");
  char shot[] = "/tmp/shot \xc3\xa9.png";
  char device[] = "alsa/hw:0";

  std::vector<libvlc_event_t> events = SampleEvents(media, shot, device);
  // A second Playing goes in last, after the chapter event, so a delivery that sorted or merged
  // events by type would fail the comparison.
  events.push_back(Event(libvlc_MediaPlayerPlaying));  // order of posting, not of type
  RaiseAndDeliver(events);
  // The address is just compared as a pointer by this test; there is no renderer item behind it.
  auto* item = reinterpret_cast<libvlc_renderer_item_t*>(std::uintptr_t{0x5eed});
  // Renderer events are posted straight into the core's message path instead of being raised by
  // the fake player, so they need the sendPostedEvents call below before they appear in the log.
  CoreOf(*player).PostPlayerMessage(WM_RENDERER_DISCOVERER_ITEM_ADDED, 0, std::intptr_t{0x5eed});
  CoreOf(*player).PostPlayerMessage(WM_RENDERER_DISCOVERER_ITEM_DELETED, 0, std::intptr_t{0x5eed});
  QCoreApplication::sendPostedEvents();

  // Several values are chosen to expose a wrong conversion. 3000000000 does not fit a signed
  // 32-bit integer and 4294967296 would become 0 in 32 bits; -3 and -1 would show a lost sign, and
  // 0.457 and 0.001 a loss of precision.
  const Log properties = {"OnMediaPlayerMediaChanged(\"file:///clip%20one.mp4\")",
                          "OnMediaPlayerNothingSpecial()",
                          "OnMediaPlayerOpening()",
                          "OnMediaPlayerBuffering(100)",
                          "OnMediaPlayerPlaying()",
                          "OnMediaPlayerPaused()",
                          "OnMediaPlayerStopped()",
                          "OnMediaPlayerForward()",
                          "OnMediaPlayerBackward()",
                          "OnMediaPlayerEndReached()",
                          "OnMediaPlayerEncounteredError()",
                          "OnMediaPlayerTimeChanged(3000000000)",
                          "OnMediaPlayerPositionChanged(0.457)",
                          "OnMediaPlayerSeekableChanged(true)",
                          "OnMediaPlayerPausableChanged(false)",
                          "OnMediaPlayerTitleChanged(-3)",
                          "OnMediaPlayerSnapshotTaken(\"/tmp/shot \xc3\xa9.png\")",
                          "OnMediaPlayerLengthChanged(4294967296)",
                          "OnMediaPlayerVideoOutChanged(2)",
                          "OnMediaPlayerScrambledChanged(1)",
                          "OnMediaPlayerEsAdded(1, 3)",
                          "OnMediaPlayerEsDeleted(2, -1)",
                          "OnMediaPlayerEsSelected(0, 7)",
                          "OnMediaPlayerCorked()",
                          "OnMediaPlayerUnCorked()",
                          "OnMediaPlayerMuted()",
                          "OnMediaPlayerUnMuted()",
                          "OnMediaPlayerAudioVolumeChanged(0.001)",
                          "OnMediaPlayerAudioDevice(\"alsa/hw:0\")",
                          "OnMediaPlayerChapterChanged(4)",
                          "OnMediaPlayerPlaying()",
                          "OnRendererDiscoveredItemAdded(" + Pointer(item) + ")",
                          "OnRendererDiscoveredItemDeleted(" + Pointer(item) + ")"};
  // Each property entry is followed by its signal, so one comparison covers order, names and
  // arguments.
  Log expected;
  for (const std::string& entry : properties) {
    expected.push_back(entry);
    expected.push_back(SignalName(entry));
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(player->LastError(), "Cannot open: \xc3\xa9");
  // The remaining reference is the test's own from NewMedia, released on the next line. A higher
  // number would mean that the player kept the media after delivering the event.
  EXPECT_EQ(References(media), 1) << "the bridge's reference is given back";
  libvlc_media_release(media);
}

TEST_F(Signals, SignalsFireWithoutCallablesAndTheMrlIsReadOnlyForAListener) {
  Subscribe();
  libvlc_media_t* media = NewMedia("file:///a.mp4");
  libvlc_event_t changed = Event(libvlc_MediaPlayerMediaChanged);
  changed.u.media_player_media_changed.new_media = media;
  libvlc_event_t time = Event(libvlc_MediaPlayerTimeChanged);
  time.u.media_player_time_changed.new_time = 5000;

  // Clears the recorded calls, so the counts below cover just the deliveries of this test.
  fake->ClearCalls();
  RaiseAndDeliver({changed});
  EXPECT_EQ(fake->CallsOf("libvlc_media_get_mrl").size(), 0u) << "nobody listens";

  // Created after the first delivery on purpose: until here there is neither a callable nor a
  // listener.
  SignalRecorder recorder(player, log, {"mediaPlayer"});
  RaiseAndDeliver(
      {Event(libvlc_MediaPlayerOpening), changed, time, Event(libvlc_MediaPlayerPlaying)});
  EXPECT_EQ(log, (Log{"mediaPlayerOpening()", "mediaPlayerMediaChanged(\"file:///a.mp4\")",
                      "mediaPlayerTimeChanged(5000)", "mediaPlayerPlaying()"}));
  // The count still includes the first delivery, so one call in total means that the MRL was read
  // for the second one alone, and once.
  EXPECT_EQ(fake->CallsOf("libvlc_media_get_mrl").size(), 1u);
  EXPECT_EQ(References(media), 1);
  libvlc_media_release(media);
}

TEST_F(Signals, ErrorTextIsNotifiedBeforeTheErrorSignal) {
  Subscribe();
  // The callable writes LastError at the moment it runs, which shows that the new text is already
  // in place by then.
  player->OnMediaPlayerEncounteredError = [this](QObject*) {
    log.push_back("OnMediaPlayerEncounteredError(" + player->LastError() + ")");
  };
  SignalRecorder recorder(player, log, {"mediaPlayerEncountered", "lastError"});
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "first");
  RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
  // The same text again changes nothing, so nothing is notified.
  RaiseAndDeliver({Event(libvlc_MediaPlayerEncounteredError)});
  // The first error gives three entries and the second two, because the text "first" was already
  // stored.
  EXPECT_EQ(log, (Log{"lastErrorChanged()", "OnMediaPlayerEncounteredError(first)",
                      "mediaPlayerEncounteredError()", "OnMediaPlayerEncounteredError(first)",
                      "mediaPlayerEncounteredError()"}));
}

TEST_F(Signals, ALoadFailureEmitsTheErrorSignalAfterTheCallable) {
  player->OnMediaPlayerEncounteredError = [this](QObject*) {
    log.push_back("OnMediaPlayerEncounteredError()");
  };
  SignalRecorder recorder(player, log, {"mediaPlayerEncountered", "lastError"});
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/libvlc", 1);
  // The load starts inside this call and fails there. The log is checked straight afterwards with
  // no posted events delivered by the test, so the notifications have to come before the call
  // returns.
  EXPECT_EQ(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(log, (Log{"lastErrorChanged()", "OnMediaPlayerEncounteredError()",
                      "mediaPlayerEncounteredError()"}));
  EXPECT_FALSE(player->LastError().empty());
}

TEST_F(Signals, ALoadFailureReachesASlotWithoutCallable) {
  SignalRecorder recorder(player, log, {"mediaPlayerEncountered"});
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/libvlc", 1);
  EXPECT_EQ(player->GetPlayerHandle(), nullptr);
  // A failed load is not remembered as final: asking again tries again, and reports again.
  EXPECT_EQ(player->GetPlayerHandle(), nullptr);
  EXPECT_EQ(log, (Log{"mediaPlayerEncounteredError()", "mediaPlayerEncounteredError()"}))
      << "once per attempt";
  // Compares the beginning alone, since the rest of the message may carry details of the system.
  EXPECT_EQ(player->LastError().rfind("Library not found libvlc", 0), 0u) << player->LastError();
}

TEST_F(Signals, SetTimeWhileNotPlayingEmitsTheTimeSignal) {
  Subscribe();
  // With the state reported as paused, the test raises no time event, so both log entries must
  // come from SetTime itself.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_state, libvlc_Paused);
  player->OnMediaPlayerTimeChanged = [this](QObject*, std::int64_t time) {
    log.push_back("OnMediaPlayerTimeChanged(" + std::to_string(time) + ")");
  };
  SignalRecorder recorder(player, log, {"mediaPlayerTime"});
  player->SetTime(1234);
  EXPECT_EQ(log, (Log{"OnMediaPlayerTimeChanged(1234)", "mediaPlayerTimeChanged(1234)"}));
}

TEST_F(Signals, AudioDeviceChoiceNotifiesOnlyWhatChanged) {
  Subscribe();
  SignalRecorder recorder(player, log, {"lastAudio"});
  player->SetAudioOutputDevice("pulse", "sink-1");
  player->SetAudioOutputDevice("pulse", "sink-2");
  player->SetAudioOutputDeviceId("sink-2");
  // The first call changes output and device and gives two entries. The second keeps "pulse" and
  // changes the device, one entry. The third keeps "sink-2" but clears the output, which gives the
  // last entry and the empty LastAudioOutput below.
  EXPECT_EQ(log, (Log{"lastAudioOutputChanged()", "lastAudioOutputDeviceIdChanged()",
                      "lastAudioOutputDeviceIdChanged()", "lastAudioOutputChanged()"}));
  EXPECT_EQ(player->LastAudioOutput(), "");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "sink-2");
}

TEST_F(Signals, TeletextNotifiesWhenItIsToggled) {
  Subscribe();
  SignalRecorder recorder(player, log, {"viewTeletext"});
  player->SetViewTeletext(true);  // nothing plays: no toggle, no notification
  EXPECT_TRUE(log.empty());
  // From here the fake reports a playing clip, so both following calls toggle and notify.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_playing, 1);
  player->SetViewTeletext(true);
  player->SetViewTeletext(false);
  EXPECT_EQ(log, (Log{"viewTeletextChanged(true)", "viewTeletextChanged(false)"}));
}

// Mouse signals over the video (the overlay) and over the panel itself, each after its
// callable, with the player's coordinates.
TEST_F(Signals, MouseSignalsFollowTheCallablesOverTheVideoAndThePanel) {
  window->resize(400, 300);
  player->SetBounds(20, 30, 320, 240);
  window->show();
  // The click below goes through the native window, which has to be on screen first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  player->OnClick = [this](QObject*) { log.push_back("OnClick"); };
  player->OnMouseDown = [this](QObject*, Qt::MouseButton, TShiftState, int, int) {
    log.push_back("OnMouseDown");
  };
  player->OnMouseUp = [this](QObject*, Qt::MouseButton, TShiftState, int, int) {
    log.push_back("OnMouseUp");
  };
  auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  QObject::connect(player, &TMardelPlayer::clicked, [this] { log.push_back("clicked"); });
  QObject::connect(player, &TMardelPlayer::doubleClicked,
                   [this] { log.push_back("doubleClicked"); });
  QObject::connect(player, &TMardelPlayer::mouseDown,
                   [&](Qt::MouseButton button, TShiftState shift, int x, int y) {
                     log.push_back("mouseDown " + std::to_string(button) + " " + at(x, y) +
                                   (shift.keys == Qt::ShiftModifier ? " shift" : ""));
                   });
  QObject::connect(player, &TMardelPlayer::mouseUp,
                   [&](Qt::MouseButton button, TShiftState, int x, int y) {
                     log.push_back("mouseUp " + std::to_string(button) + " " + at(x, y));
                   });
  bool answered = false;
  QObject::connect(player, &TMardelPlayer::dragOver,
                   [&](QObject*, int, int, TDragState, bool& accept) {
                     answered = true;
                     accept = true;
                   });

  // The point is in window coordinates. The player sits at 20,30, so 120,90 in the window has to
  // arrive as 100,60 in the player.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::ShiftModifier,
                    QPoint(20 + 100, 30 + 60));
  // The click is reported on release, before the mouse-up pair. Button 1 is Qt::LeftButton, and no
  // doubleClicked may appear.
  EXPECT_EQ(log, (Log{"OnMouseDown", "mouseDown 1 100,60 shift", "OnClick", "clicked", "OnMouseUp",
                      "mouseUp 1 100,60"}));

  log.clear();
  // Connected after the click has been checked, so a move that comes along with the click cannot
  // enter that log.
  QObject::connect(player, &TMardelPlayer::mouseMove,
                   [&](TShiftState, int x, int y) { log.push_back("mouseMove " + at(x, y)); });
  QMouseEvent moved(QEvent::MouseMove, QPointF(7, 8), player->mapToGlobal(QPointF(7, 8)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(player, &moved);  // the panel itself, as with the overlay hidden
  // The same event with the same local position goes to the overlay, which must report it in the
  // player's coordinates and once.
  QApplication::sendEvent(player->MouseOverlay(), &moved);
  EXPECT_EQ(log, (Log{"mouseMove 7,8", "mouseMove 7,8"}));

  // Starts as false, so a true afterwards can only come from the slot.
  bool accept = false;
  player->MouseOverlay()->OnDragOver(player->MouseOverlay(), nullptr, 1, 2, dsDragMove, accept);
  EXPECT_TRUE(answered);
  EXPECT_TRUE(accept) << "a slot's answer reaches the drag";
}

}  // namespace
}  // namespace MardelAdoptionTest
