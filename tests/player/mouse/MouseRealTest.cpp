// Real mouse input over a playing video, with the installed libvlc on the test's own X
// server: xdotool drives the pointer, ffmpeg makes the clip.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MouseOverlay.h"
#include "tests/player/RealPlayerFixture.h"
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace MardelPlayerTest {
namespace {

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// A 20-second clip whose picture moves everywhere: waves of colour, 16:9 like the player.
QString Clip() { return SampleClip(MardelSamples::kWaves320x180_20s); }

bool Xdotool(const QStringList& args) { return QProcess::execute("xdotool", args) == 0; }

// The event masks that all clients and that this program select on the window.
struct Selection {
  long all = 0;
  long ours = 0;
};
Selection SelectionOf(unsigned long window) {
  Display* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  return {attributes.all_event_masks, attributes.your_event_mask};
}

struct Seen {
  std::string kind;
  bool byPlayer = false;
  Qt::MouseButton button = Qt::NoButton;
  Qt::KeyboardModifiers keys;
  QPoint at;
};

class RealMouse : public RealPlayer {
 protected:
  void SetUp() override {
    clip = Clip();
    ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
    RealPlayer::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void BeforeShow() override {
    window->setWindowTitle("mouse test");
    Record();
  }

  void Record() {
    player->OnClick = [this](QObject* sender) {
      seen.push_back({"click", sender == player, Qt::NoButton, {}, {}});
    };
    player->OnDblClick = [this](QObject* sender) {
      seen.push_back({"double click", sender == player, Qt::NoButton, {}, {}});
    };
    player->OnMouseDown = [this](QObject* sender, Qt::MouseButton button, TShiftState shift, int x,
                                 int y) {
      seen.push_back({"down", sender == player, button, shift.keys, {x, y}});
    };
    player->OnMouseUp = [this](QObject* sender, Qt::MouseButton button, TShiftState shift, int x,
                               int y) {
      seen.push_back({"up", sender == player, button, shift.keys, {x, y}});
    };
    player->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
      seen.push_back({"move", sender == player, Qt::NoButton, shift.keys, {x, y}});
    };
  }
  const Seen* Find(const std::string& kind) const {
    for (const Seen& s : seen)
      if (s.kind == kind) return &s;
    return nullptr;
  }
  bool WaitForSeen(const std::string& kind) {
    return WaitFor([&] { return Find(kind) != nullptr; }, milliseconds(3000));
  }

  void PlayClip() {
    StartPlaying(player, clip);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 500; }, milliseconds(5000)));
    mediaPlayer = player->GetPlayerHandle();
  }
  // Moves the pointer to the point of the player.
  bool MoveTo(QPoint at) {
    const QPoint global = player->mapToGlobal(at);
    return Xdotool(
        {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
  }
  // Moves, clicks, double clicks and presses the right button with Shift held; waits for
  // each event on the way when the player is to see them.
  void DriveTheMouse(bool playerSees) {
    ASSERT_TRUE(MoveTo(kFirst));
    if (playerSees) WaitForSeen("move");
    ASSERT_TRUE(Xdotool({"click", "1"}));
    if (playerSees) WaitForSeen("click");
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    if (playerSees) WaitForSeen("double click");
    ASSERT_TRUE(MoveTo(kSecond));
    ASSERT_TRUE(Xdotool({"keydown", "shift", "mousedown", "3", "mouseup", "3", "keyup", "shift"}));
  }
  // Where libvlc saw the pointer last, in the picture's pixels.
  QPoint LibvlcCursor() {
    int x = -1, y = -1;
    libvlc_video_get_cursor(mediaPlayer, 0, &x, &y);
    return {x, y};
  }
  // A screenshot of the player's area.
  QImage Shot(const QString& name) {
    const QImage screen = Screenshot(kOutput + "/" + name + ".png");
    return screen.isNull() ? QImage() : screen.copy(Area());
  }

  static constexpr QPoint kFirst{200, 150};
  static constexpr QPoint kSecond{400, 250};
  QString clip;
  libvlc_media_player_t* mediaPlayer = nullptr;
  std::vector<Seen> seen;
};

// Mean brightness of a cell, and mean difference of the cell between two images, 0 to 255.
double Brightness(const QImage& image, const QRect& cell) {
  double sum = 0;
  int n = 0;
  for (int y = cell.top(); y <= cell.bottom(); y += 2)
    for (int x = cell.left(); x <= cell.right(); x += 2, ++n) sum += qGray(image.pixel(x, y));
  return n == 0 ? 0 : sum / n;
}
double Difference(const QImage& a, const QImage& b, const QRect& cell) {
  double sum = 0;
  int n = 0;
  for (int y = cell.top(); y <= cell.bottom(); y += 2)
    for (int x = cell.left(); x <= cell.right(); x += 2, ++n) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
              std::abs(qBlue(p) - qBlue(q))) /
             3.0;
    }
  return n == 0 ? 0 : sum / n;
}

TEST_F(RealMouse, OverlayGetsTheMouseOverThePlayingVideo) {
  PlayClip();
  // libvlc draws into a bare child of the video window and takes no button from it.
  const auto surface = static_cast<unsigned long>(player->VideoWindowHandle());
  EXPECT_NE(surface, static_cast<unsigned long>(player->VideoWindow()->winId()));
  const Selection selection = SelectionOf(surface);
  EXPECT_NE(selection.all & PointerMotionMask, 0) << "libvlc watches the pointer";
  EXPECT_EQ(selection.all & (ButtonPressMask | KeyPressMask), 0);
  EXPECT_EQ(selection.ours, 0);

  DriveTheMouse(true);
  ASSERT_TRUE(
      WaitFor([&] { return seen.size() > 0 && seen.back().kind == "up"; }, milliseconds(3000)));
  std::vector<std::string> kinds;
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.byPlayer) << s.kind;
    if (s.kind != "move") kinds.push_back(s.kind);
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"down", "click", "up", "down", "click", "up", "down",
                                             "double click", "up", "down", "up"}));
  const Seen* move = Find("move");
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->at, kFirst);
  const Seen* click = Find("down");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->button, Qt::LeftButton);
  EXPECT_EQ(click->at, kFirst);
  const Seen& right = seen[seen.size() - 2];
  EXPECT_EQ(right.kind, "down");
  EXPECT_EQ(right.button, Qt::RightButton);
  EXPECT_EQ(right.keys, Qt::ShiftModifier);
  EXPECT_EQ(right.at, kSecond);
  // The pointer never reached libvlc's window.
  EXPECT_NE(LibvlcCursor(), kFirst / 2);
  EXPECT_NE(LibvlcCursor(), kSecond / 2);
}

// With the overlay in place the moving picture fills the whole widget.
TEST_F(RealMouse, VideoShowsEverywhereUnderTheOverlay) {
  PlayClip();
  ASSERT_EQ(player->MouseOverlay()->geometry(), QRect(0, 0, 640, 360));
  ASSERT_TRUE(player->MouseOverlay()->isVisible());
  ASSERT_TRUE(MoveTo(kFirst));
  const QImage first = Shot("mouse-overlay-1");
  QTest::qWait(300);
  const QImage second = Shot("mouse-overlay-2");
  ASSERT_EQ(first.size(), QSize(640, 360));
  ASSERT_EQ(second.size(), QSize(640, 360));
  constexpr int kColumns = 8, kRows = 6;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const QRect cell(column * 80 + 4, row * 60 + 4, 72, 52);
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      EXPECT_GT(Brightness(first, cell), 40.0);
      EXPECT_GT(Difference(first, second, cell), 8.0);
    }
}

// Set before the media starts, libvlc takes the buttons and keys and the player sees none.
TEST_F(RealMouse, VideoLanGetsTheMouseAndKeys) {
  player->SetMouseEventsHandler(mehVideoLAN);
  PlayClip();
  EXPECT_EQ(player->MouseOverlay()->geometry(), QRect(-1, -1, 1, 1));
  const auto surface = static_cast<unsigned long>(player->VideoWindowHandle());
  const Selection selection = SelectionOf(surface);
  EXPECT_EQ(selection.all & (ButtonPressMask | KeyPressMask), ButtonPressMask | KeyPressMask)
      << "libvlc takes the buttons and keys";
  EXPECT_EQ(selection.ours, 0);

  DriveTheMouse(false);
  QTest::qWait(500);
  for (const Seen& s : seen) ADD_FAILURE() << "the player raised " << s.kind;
  // libvlc follows the pointer over its picture, which is half the player's size.
  ASSERT_TRUE(MoveTo(kFirst));
  EXPECT_TRUE(WaitFor([&] { return LibvlcCursor() == kFirst / 2; }, milliseconds(3000)))
      << LibvlcCursor().x() << "," << LibvlcCursor().y();
  EXPECT_TRUE(seen.empty());
}

// libvlc keeps the buttons it took until its next media, yet the pointer passes through its
// window to the overlay as soon as the player has the mouse again.
TEST_F(RealMouse, OverlayTakesTheMouseBackWhilePlaying) {
  player->SetMouseEventsHandler(mehVideoLAN);
  PlayClip();
  player->SetMouseEventsHandler(mehComponent);
  const auto surface = static_cast<unsigned long>(player->VideoWindowHandle());
  EXPECT_NE(SelectionOf(surface).all & ButtonPressMask, 0);
  ASSERT_TRUE(MoveTo(kSecond));
  ASSERT_TRUE(Xdotool({"click", "1"}));
  ASSERT_TRUE(WaitForSeen("click"));
  const Seen* down = Find("down");
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->at, kSecond);
}

}  // namespace
}  // namespace MardelPlayerTest
