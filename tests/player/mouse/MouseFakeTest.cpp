// The overlay, the layout of the two children and libvlc's own mouse and key handling,
// against the fake libvlc.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <tuple>

#include "binding/PlaceholderReports.h"
#include "player/classic/MouseOverlay.h"
#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Mouse = FakePlayer;

// One pixel just above and left of the parent's origin, so the overlay keeps a valid size yet
// covers no point of the player.
const QRect kHidden(-1, -1, 1, 1);

// The recorded calls of libvlc's two input switches, as "name(args)".
std::vector<std::string> InputCalls(MardelFake::State* fake) {
  std::vector<std::string> found;
  // The calls are read under the fake's mutex and copied out as text, so the result stays usable
  // after the lock is released or the recorded calls are cleared.
  std::lock_guard lock(fake->mutex);
  for (const MardelFake::Call& call : fake->calls) {
    if (call.name != "libvlc_video_set_mouse_input" && call.name != "libvlc_video_set_key_input")
      continue;
    std::string text = call.name + "(";
    // The separator goes before each argument except the first, so the arguments "#3" and "0"
    // become "libvlc_video_set_mouse_input(#3, 0)".
    for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? ", " : "") + call.args[i];
    found.push_back(text + ")");
  }
  return found;
}

// The expected counterpart of InputCalls: mouse switch first, then key switch, both with the same
// player and value. Comparing the whole vectors also catches a swapped order or a surplus call.
std::vector<std::string> Inputs(const std::string& player, int on) {
  const std::string args = "(" + player + ", " + std::to_string(on) + ")";
  return {"libvlc_video_set_mouse_input" + args, "libvlc_video_set_key_input" + args};
}

std::string PlayerId(MardelFake::State* fake) {
  const auto players = fake->ObjectsOf("media_player");
  return players.empty() ? "<none>" : "#" + std::to_string(players.back()->id);
}

TEST_F(Mouse, NewPlayerCoversItsVideoWithTheOverlay) {
  // The overlay sits inside the video window, at its origin, so that it stays a widget
  // without a native window of its own.
  const QList<QWidget*> children = player->findChildren<QWidget*>();
  // findChildren searches recursively and lists a parent before its own children, so the overlay,
  // a grandchild of the player, is counted and comes second.
  ASSERT_EQ(children.size(), 2);
  EXPECT_EQ(children[0], player->VideoWindow());
  EXPECT_EQ(children[1], player->MouseOverlay());
  EXPECT_EQ(player->MouseOverlay()->parentWidget(), player->VideoWindow());
  EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 0, 320, 240));
  EXPECT_EQ(player->MouseOverlay()->geometry(), QRect(0, 0, 320, 240));
  // childAt returns the deepest child at a point. The two points lie near opposite corners of the
  // 320 x 240 player, so the overlay must span the whole of it.
  EXPECT_EQ(player->childAt(5, 5), player->MouseOverlay());
  EXPECT_EQ(player->childAt(315, 235), player->MouseOverlay());
  // An overlay that declared itself opaque or filled its own background would hide the video
  // window beneath it.
  EXPECT_FALSE(player->MouseOverlay()->testAttribute(Qt::WA_OpaquePaintEvent));
  EXPECT_FALSE(player->MouseOverlay()->autoFillBackground());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // internalWinId only reads the id, whereas winId would create a native window and spoil the
  // check. It is asked after the window is exposed, because showing is when native windows come
  // into being.
  EXPECT_EQ(player->MouseOverlay()->internalWinId(), 0u);
}

// The window routes a click at a point of the player to the overlay, which raises the
// player's events with the player as sender and the player's coordinates.
TEST_F(Mouse, ClickOverTheVideoRaisesThePlayersEvents) {
  // Away from the origin, the window's and the player's coordinates differ, so a handler given the
  // wrong ones is noticed.
  player->move(20, 30);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  std::vector<std::string> seen;
  player->OnClick = [&](QObject* sender) {
    seen.push_back(sender == player ? "click by player" : "click by another");
  };
  player->OnMouseDown = [&](QObject* sender, Qt::MouseButton button, TShiftState, int x, int y) {
    seen.push_back((sender == player ? "down by player " : "down by another ") +
                   std::to_string(button) + " at " + std::to_string(x) + "," + std::to_string(y));
  };
  player->OnMouseUp = [&](QObject* sender, Qt::MouseButton button, TShiftState, int x, int y) {
    seen.push_back((sender == player ? "up by player " : "up by another ") +
                   std::to_string(button) + " at " + std::to_string(x) + "," + std::to_string(y));
  };
  // The click goes to the native window, not to the overlay, so Qt's own hit testing has to find
  // the target. The window point 120,90 less the player's position 20,30 gives the expected
  // 100,60.
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(20 + 100, 30 + 60));
  // The click is raised between down and up, so OnClick runs before OnMouseUp when the button is
  // released. The 1 is the value of Qt::LeftButton.
  EXPECT_EQ(seen, (std::vector<std::string>{"down by player 1 at 100,60", "click by player",
                                            "up by player 1 at 100,60"}));
}

TEST_F(Mouse, ForwardersPassButtonShiftStateAndCoordinatesOn) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QObject* downSender = nullptr;
  Qt::MouseButton downButton = Qt::NoButton;
  TShiftState downShift;
  // The start value of move lies outside the player. It is overwritten only when sender and
  // modifier are right, so the one comparison below checks those as well as the point.
  QPoint down, move(-5, -5);
  int doubleClicks = 0;
  bool doubleDown = false;
  player->OnMouseDown = [&](QObject* sender, Qt::MouseButton button, TShiftState shift, int x,
                            int y) {
    downSender = sender;
    downButton = button;
    downShift = shift;
    down = QPoint(x, y);
    // Stays true once a down has carried the flag, so further downs of the same double click
    // cannot erase it.
    doubleDown = doubleDown || shift.doubleClick;
  };
  player->OnMouseMove = [&](QObject* sender, TShiftState shift, int x, int y) {
    if (sender == player && shift.keys == Qt::ControlModifier) move = QPoint(x, y);
  };
  // A wrong sender adds 100, so a total of 1 means exactly one event, raised by the player.
  player->OnDblClick = [&](QObject* sender) { doubleClicks += sender == player ? 1 : 100; };

  QTest::mousePress(window->windowHandle(), Qt::RightButton, Qt::ShiftModifier, QPoint(123, 45));
  EXPECT_EQ(downSender, player);
  EXPECT_EQ(downButton, Qt::RightButton);
  EXPECT_EQ(downShift.keys, Qt::ShiftModifier);
  EXPECT_EQ(downShift.buttons, Qt::RightButton);
  EXPECT_FALSE(downShift.doubleClick);
  EXPECT_EQ(down, QPoint(123, 45));
  QTest::mouseRelease(window->windowHandle(), Qt::RightButton, Qt::ShiftModifier, QPoint(123, 45));

  // Built by hand with no button held and sent straight to the overlay, past the window's routing.
  // The local point equals the player's because the overlay starts at the player's origin.
  QMouseEvent moved(QEvent::MouseMove, QPointF(77, 88),
                    player->MouseOverlay()->mapToGlobal(QPointF(77, 88)), Qt::NoButton,
                    Qt::NoButton, Qt::ControlModifier);
  QApplication::sendEvent(player->MouseOverlay(), &moved);
  EXPECT_EQ(move, QPoint(77, 88));

  QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_TRUE(doubleDown);
  EXPECT_EQ(down, QPoint(10, 20));
}

// The drag answer is the player's handler's; without a handler the drag is refused.
TEST_F(Mouse, DragOverIsAnsweredByThePlayersHandler) {
  QMimeData data;
  data.setText("clip");
  QWidget* overlay = player->MouseOverlay();
  for (const bool answer : {true, false}) {
    SCOPED_TRACE(answer);
    // Fresh in each pass, so the size check counts just this pass's enter and move. The two events
    // use different points to show that each passes on its own position.
    std::vector<std::tuple<QObject*, int, int, TDragState>> overs;
    player->OnDragOver = [&](QObject* sender, QObject*, int x, int y, TDragState state,
                             bool& accept) {
      overs.emplace_back(sender, x, y, state);
      accept = answer;
    };
    QDragEnterEvent enter(QPoint(40, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(overlay, &enter);
    EXPECT_EQ(enter.isAccepted(), answer);
    QDragMoveEvent over(QPoint(41, 52), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(overlay, &over);
    EXPECT_EQ(over.isAccepted(), answer);
    ASSERT_EQ(overs.size(), 2u);
    EXPECT_EQ(overs[0], std::make_tuple(static_cast<QObject*>(player), 40, 50, dsDragEnter));
    EXPECT_EQ(overs[1], std::make_tuple(static_cast<QObject*>(player), 41, 52, dsDragMove));
  }
  // The old handler refers to locals of the finished loop, so it must be gone before another drag
  // event is sent. Clearing it also sets up the case without a handler.
  player->OnDragOver = nullptr;
  QDragEnterEvent unanswered(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(overlay, &unanswered);
  EXPECT_FALSE(unanswered.isAccepted());

  QPoint dropped;
  QObject* dropSender = nullptr;
  player->OnDragDrop = [&](QObject* sender, QObject*, int x, int y) {
    dropSender = sender;
    dropped = QPoint(x, y);
  };
  QDropEvent drop(QPointF(60, 70), Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(overlay, &drop);
  EXPECT_EQ(dropSender, player);
  EXPECT_EQ(dropped, QPoint(60, 70));
}

using Layout = std::tuple<TMardelPlayerMouseEventsHandler, bool /* through SetBounds */>;
// Runs each handler with both ways of resizing, SetBounds and resize, which makes four cases.
class MouseLayout : public Mouse, public ::testing::WithParamInterface<Layout> {};

TEST_P(MouseLayout, ResizingKeepsTheLayout) {
  const auto [handler, setBounds] = GetParam();
  window->show();
  // Set before the resize, so the new layout has to respect the stored handler and must not
  // stretch a hidden overlay over the video.
  player->SetMouseEventsHandler(handler);
  if (setBounds)
    player->SetBounds(7, 9, 640, 360);
  else
    player->resize(640, 360);
  EXPECT_EQ(player->size(), QSize(640, 360));
  // Child geometry is relative to the parent, so it starts at 0,0 even when SetBounds moves the
  // player to 7,9.
  EXPECT_EQ(player->VideoWindow()->geometry(), QRect(0, 0, 640, 360));
  EXPECT_EQ(player->MouseOverlay()->geometry(),
            handler == mehComponent ? QRect(0, 0, 640, 360) : kHidden);
  // With the overlay hidden, the middle of the player hits the video window instead. The cast
  // gives both branches of the conditional the same pointer type.
  EXPECT_EQ(player->childAt(320, 180), handler == mehComponent
                                           ? static_cast<QWidget*>(player->MouseOverlay())
                                           : player->VideoWindow());
}

INSTANTIATE_TEST_SUITE_P(BothHandlers, MouseLayout,
                         ::testing::Combine(::testing::Values(mehComponent, mehVideoLAN),
                                            ::testing::Bool()));

TEST_F(Mouse, SettingTheHandlerBeforeAMediaPlayerCallsNoLibvlc) {
  Load("v3_0_20");
  // The library is loaded but GetPlayerHandle has not been called, so there is no media player
  // yet, and the setter must not create one.
  player->SetMouseEventsHandler(mehVideoLAN);
  EXPECT_EQ(player->MouseEventsHandler(), mehVideoLAN);
  EXPECT_EQ(player->MouseOverlay()->geometry(), kHidden);
  EXPECT_TRUE(fake->CallNames().empty());
  player->SetMouseEventsHandler(mehComponent);
  EXPECT_EQ(player->MouseOverlay()->geometry(), QRect(0, 0, 320, 240));
  // The calls are not cleared in between, so this covers both setter calls.
  EXPECT_TRUE(fake->CallNames().empty());
}

// The media player starts with libvlc's input as the property says, right after creation.
TEST_F(Mouse, NewMediaPlayerGetsTheHandlersInput) {
  for (const auto& [handler, on] : {std::pair{mehVideoLAN, 1}, std::pair{mehComponent, 0}}) {
    SCOPED_TRACE(on);
    Load("v3_0_20");
    auto* target = new TMardelPlayer(window.get());
    target->SetMouseEventsHandler(handler);
    ASSERT_NE(target->GetPlayerHandle(), nullptr);
    const std::vector<std::string> names = fake->CallNames();
    const auto created = std::find(names.begin(), names.end(), "libvlc_media_player_new");
    ASSERT_NE(created, names.end());
    // Guards the two indexed reads below: counting from the creation call, created[1] and
    // created[2] need at least three entries.
    ASSERT_GE(names.end() - created, 3);
    EXPECT_EQ(created[1], "libvlc_video_set_mouse_input");
    EXPECT_EQ(created[2], "libvlc_video_set_key_input");
    EXPECT_EQ(InputCalls(fake), Inputs(PlayerId(fake), on));
    // Later calls of GetPlayerHandle leave the input alone.
    target->GetPlayerHandle();
    EXPECT_EQ(InputCalls(fake), Inputs(PlayerId(fake), on));
    // The player is deleted while the library is still loaded, then the fake is joined, and
    // unloading comes last so that the next pass can load afresh.
    delete target;
    fake->Join();
    UnloadLibvlc();
  }
}

TEST_F(Mouse, ChangingTheHandlerSwitchesLibvlcsInputEachTime) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  const std::string id = PlayerId(fake);
  // Drops the calls made on creation, which include the two input switches, so that what follows
  // comes from the setter alone.
  fake->ClearCalls();
  player->SetMouseEventsHandler(mehVideoLAN);
  EXPECT_EQ(fake->CallNames(), (std::vector<std::string>{"libvlc_video_set_mouse_input",
                                                         "libvlc_video_set_key_input"}));
  EXPECT_EQ(InputCalls(fake), Inputs(id, 1));
  player->SetMouseEventsHandler(mehVideoLAN);  // the same value again
  // Setting an equal value is not skipped: the list must hold the pair for "on" twice, four calls
  // in all.
  std::vector<std::string> twice = Inputs(id, 1);
  const std::vector<std::string> again = Inputs(id, 1);
  twice.insert(twice.end(), again.begin(), again.end());
  EXPECT_EQ(InputCalls(fake), twice);
  EXPECT_EQ(player->MouseOverlay()->geometry(), kHidden);
  fake->ClearCalls();
  player->SetMouseEventsHandler(mehComponent);
  EXPECT_EQ(InputCalls(fake), Inputs(id, 0));
  EXPECT_EQ(player->MouseOverlay()->geometry(), QRect(0, 0, 320, 240));
}

TEST_F(Mouse, DesignedPlayerOnlyStoresTheHandlerAndResizesItself) {
  Load("v3_0_20");
  // The second constructor argument makes this a designed player, which has no video window or
  // overlay, so the setter and SetBounds must work without them.
  TMardelPlayer designed(window.get(), true);
  EXPECT_TRUE(designed.findChildren<QWidget*>().isEmpty());
  designed.SetMouseEventsHandler(mehVideoLAN);
  EXPECT_EQ(designed.MouseEventsHandler(), mehVideoLAN);
  designed.SetBounds(3, 4, 640, 360);
  EXPECT_EQ(designed.geometry(), QRect(3, 4, 640, 360));
  EXPECT_TRUE(designed.findChildren<QWidget*>().isEmpty());
  // The library was loaded, so an empty list shows that neither the setter nor the resize called
  // it.
  EXPECT_TRUE(fake->CallNames().empty());
}

// Before 1.1.0 the two switches are placeholders that say so; the overlay still moves.
TEST_F(Mouse, OldLibvlcReportsTheMissingSwitchesAndTheOverlayStillMoves) {
  std::vector<std::string> reports;
  SetPlaceholderReporter([&](const std::string& message) { reports.push_back(message); });
  Load("v1_0_5");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  // Creating the media player already sets the input and so reports the missing switches. Those
  // messages are dropped to leave only the setter's.
  reports.clear();
  player->SetMouseEventsHandler(mehVideoLAN);
  EXPECT_EQ(reports, (std::vector<std::string>{"libvlc_video_set_mouse_input require libvlc 1.1.0",
                                               "libvlc_video_set_key_input require libvlc 1.1.0"}));
  EXPECT_EQ(player->MouseOverlay()->geometry(), kHidden);
  // The reporter refers to the local vector, so it is replaced before that vector is destroyed.
  SetPlaceholderReporter({});
}

}  // namespace
}  // namespace MardelPlayerTest
