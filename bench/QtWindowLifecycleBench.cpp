// The windows of player_lifecycle_bench's cycle without the player and without libvlc, as
// the Qt baseline for its resident memory: per cycle a black panel holding a native video
// window (with a bare X11 child and its input shape set) and a mouse widget over it, shown,
// then destroyed.
//   qt_window_lifecycle_bench [cycles]   (default 1000)
#include <QtGui/qguiapplication_platform.h>

#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/BenchStage.h"
#include "bench/MemoryFigures.h"
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace {

Display* QtDisplay() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

// What the player's video window is to Qt: native, painted by nobody but its background.
class VideoWindow : public QWidget {
 public:
  explicit VideoWindow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setMouseTracking(true);
    setAutoFillBackground(true);
  }
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// The bare X11 child inside the video window, with the video window's input shape emptied.
class Surface {
 public:
  explicit Surface(QWidget* videoWindow) : display_(QtDisplay()), videoWindow_(videoWindow) {
    const auto parent = static_cast<Window>(videoWindow->winId());
    const unsigned long black = BlackPixel(display_, DefaultScreen(display_));
    window_ = XCreateSimpleWindow(
        display_, parent, 0, 0, static_cast<unsigned>(std::max(1, videoWindow->width())),
        static_cast<unsigned>(std::max(1, videoWindow->height())), 0, black, black);
    XMapWindow(display_, window_);
    XFlush(display_);
    SetInputShape();
  }
  ~Surface() {
    XDestroyWindow(display_, window_);
    XFlush(display_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  void SetInputShape() {
    int eventBase = 0, errorBase = 0;
    if (XShapeQueryExtension(display_, &eventBase, &errorBase) == 0) return;
    XShapeCombineRectangles(display_, static_cast<Window>(videoWindow_->internalWinId()),
                            ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    XFlush(display_);
  }

 private:
  Display* display_;
  QWidget* videoWindow_;
  Window window_ = 0;
};

void Cycle(QWidget& window) {
  auto* panel = new QWidget(&window);
  QPalette black = panel->palette();
  black.setColor(QPalette::Window, Qt::black);
  panel->setPalette(black);
  panel->setAutoFillBackground(true);
  panel->setMouseTracking(true);
  panel->setGeometry(0, 0, 320, 180);
  auto* video = new VideoWindow(panel);
  video->setGeometry(0, 0, 320, 180);
  auto* mouse = new QWidget(video);
  mouse->setAttribute(Qt::WA_NoSystemBackground);
  mouse->setMouseTracking(true);
  mouse->setAcceptDrops(true);
  mouse->setGeometry(0, 0, 320, 180);
  panel->show();
  {
    Surface surface(video);
    // As long as the player takes to start its clip, with Qt's events handled meanwhile.
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(2);
    }
    surface.SetInputShape();
  }
  delete panel;
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_ARENA_MAX, 1);  // as player_lifecycle_bench does
  const int cycles = argc >= 2 ? std::atoi(argv[1]) : 1000;
  const char* const who = "Qt windows only";
  BenchStage stage(
      argv, [] { XInitThreads(); }, 320, 180);
  if (!stage.Started()) return 1;
  MemoryCycles run = StartMemoryCycles(who, cycles);
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    Cycle(stage.Window());
    AfterMemoryCycle(&run, cycle);
  }
  EndMemoryCycles(&run);
  return 0;
}
