// The window TMardelPlayer gives libvlc, against the fake libvlc on the test's X server: it
// lives through Qt's replacement of the player's native windows (a full-screen round trip as
// a top-level window and back) and sits inside the new video window, so libvlc keeps drawing
// into a live, shown window and needs no other.
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <string>

#include "tests/player/FakePlayerFixture.h"
#include "tests/player/RealPlayerFixture.h"
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace MardelPlayerTest {
namespace {

Display* QtDisplay() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

int gXErrors = 0;
int CountError(Display*, XErrorEvent*) {
  ++gXErrors;
  return 0;
}

// The window's parent and whether it is shown; parent 0 when the window is gone.
struct Placed {
  Window parent = 0;
  bool viewable = false;
};
Placed PlaceOf(Window window) {
  Display* display = QtDisplay();
  XSync(display, False);
  gXErrors = 0;
  auto* previous = XSetErrorHandler(CountError);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  XWindowAttributes attributes{};
  const bool found = XQueryTree(display, window, &root, &parent, &children, &count) != 0 &&
                     XGetWindowAttributes(display, window, &attributes) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  if (children != nullptr) XFree(children);
  if (!found || gXErrors != 0) return {};
  return {parent, attributes.map_state == IsViewable};
}

class FakeNativeWindow : public FakePlayer {};

TEST_F(FakeNativeWindow, LibvlcsWindowMovesIntoTheNewNativeWindowAndBack) {
  Load("v3_0_20");
  player->SetBounds(0, 0, 320, 200);
  window->show();
  player->Play("file:///clip.mp4");
  const auto given = fake->CallsOf("libvlc_media_player_set_xwindow");
  ASSERT_EQ(given.size(), 1u);
  const Window drawn = std::stoul(given[0].args[1]);
  const auto videoWindow = [&] { return static_cast<Window>(player->VideoWindow()->winId()); };
  ASSERT_EQ(PlaceOf(drawn).parent, videoWindow());

  // Each step makes Qt destroy or replace the player's native windows.
  struct Step {
    const char* name;
    bool topLevel;
  };
  for (const Step step : {Step{"full screen", true}, Step{"back", false},
                          Step{"full screen again", true}, Step{"back again", false}}) {
    SCOPED_TRACE(step.name);
    player->setWindowFlag(Qt::Window, step.topLevel);
    step.topLevel ? player->showFullScreen() : player->showNormal();
    ASSERT_TRUE(WaitFor([&] { return player->isVisible(); }, milliseconds(2000)));
    QCoreApplication::processEvents();
    const Placed placed = PlaceOf(drawn);
    EXPECT_NE(placed.parent, 0u) << "libvlc's window is gone";
    EXPECT_EQ(placed.parent, videoWindow()) << "libvlc's window is not in the video window";
    EXPECT_TRUE(WaitFor([&] { return PlaceOf(drawn).viewable; }, milliseconds(2000)));
  }
  // libvlc was never asked to change windows while it played.
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_set_xwindow").size(), 1u);
}

}  // namespace
}  // namespace MardelPlayerTest
