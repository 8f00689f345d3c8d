// The cycle of player_lifecycle_bench with libvlc called directly inside a Qt program,
// without the player: per cycle a new instance with the player's arguments and a media
// player drawing into a bare X11 child of a new native Qt window, play until playing, stop,
// release all. It tells what libvlc's cycle costs once Qt's libraries (GL, EGL, D-Bus,
// fontconfig) stay loaded in the process, as they do under the player.
//   qt_libvlc_lifecycle_bench [cycles] [--qt-window] [--trim] [--keep-instance] [libvlc options]
// With --qt-window libvlc draws into the native Qt window itself; --trim gives the free heap
// back to the system after each cycle (malloc_trim); --keep-instance holds one more instance
// for the whole run; any other argument goes to libvlc_new. 1000 cycles by default.
#include <QtGui/qguiapplication_platform.h>
#include <vlc/vlc.h>

#include <QThread>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchStage.h"
#include "bench/MemoryFigures.h"
#include "bench/XvfbServer.h"
// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

#include "bench/PlainLibvlc.h"

namespace {

using Clock = std::chrono::steady_clock;

Display* QtDisplay() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

bool Cycle(QWidget& window, const std::string& clip, bool qtWindow,
           const std::vector<const char*>& extra) {
  const char* const fixed[] = {LIBVLC_DIRECTORY, PLAIN_LIBVLC_OPTIONS};
  std::vector<const char*> args(std::begin(fixed), std::end(fixed));
  args.insert(args.end(), extra.begin(), extra.end());
  libvlc_instance_t* vlc = libvlc_new(static_cast<int>(args.size()), args.data());
  if (vlc == nullptr) return false;
  libvlc_media_player_t* player = libvlc_media_player_new(vlc);
  libvlc_video_set_mouse_input(player, 0);
  libvlc_video_set_key_input(player, 0);
  auto* video = new QWidget(&window);
  video->setAttribute(Qt::WA_DontCreateNativeAncestors);
  video->setAttribute(Qt::WA_NativeWindow);
  video->setGeometry(0, 0, 320, 180);
  video->show();
  Display* display = QtDisplay();
  Window target = static_cast<Window>(video->winId());
  Window child = 0;
  if (!qtWindow) {
    const unsigned long black = BlackPixel(display, DefaultScreen(display));
    child = XCreateSimpleWindow(display, target, 0, 0, 320, 180, 0, black, black);
    XMapWindow(display, child);
    XFlush(display);
    target = child;
  }
  libvlc_media_t* media = libvlc_media_new_path(vlc, clip.c_str());
  libvlc_media_add_option(media, "deinterlace=0");
  libvlc_media_add_option(media, "deinterlace-mode=discard");
  libvlc_media_player_set_media(player, media);
  libvlc_media_release(media);
  libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(target));
  libvlc_media_player_set_video_title_display(player, libvlc_position_disable, 2000);
  libvlc_media_player_play(player);
  bool played = true;
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (libvlc_media_player_get_state(player) != libvlc_Playing) {
    if (Clock::now() > end) {
      played = false;
      break;
    }
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
  // The player's Stop pauses first.
  libvlc_media_player_pause(player);
  libvlc_media_player_stop(player);
  libvlc_media_player_release(player);
  libvlc_release(vlc);
  if (child != 0) {
    XDestroyWindow(display, child);
    XFlush(display);
  }
  delete video;
  QCoreApplication::processEvents();
  return played;
}

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_ARENA_MAX, 1);  // as player_lifecycle_bench does
  const int cycles = argc >= 2 ? std::atoi(argv[1]) : 1000;
  bool qtWindow = false, trim = false, keep = false;
  std::vector<const char*> extra;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--qt-window") == 0)
      qtWindow = true;
    else if (std::strcmp(argv[i], "--trim") == 0)
      trim = true;
    else if (std::strcmp(argv[i], "--keep-instance") == 0)
      keep = true;
    else
      extra.push_back(argv[i]);
  }
  const std::string name = std::string("libvlc in Qt, ") +
                           (qtWindow ? "Qt window" : "bare window") + (trim ? ", trimmed" : "") +
                           (keep ? ", instance kept" : "");
  const char* const who = name.c_str();
  BenchStage stage(
      argv, [] { XInitThreads(); }, 320, 180);
  if (!stage.Started()) return 1;
  const std::string clip = MardelSamples::kTone320x180_5s;
  if (!HaveClip(clip.c_str())) return 1;
  const char* const keeperArgs[] = {"--ignore-config", "--intf=dummy", "--quiet"};
  libvlc_instance_t* keeper = keep ? libvlc_new(3, keeperArgs) : nullptr;
  MemoryCycles run = StartMemoryCycles(who, cycles);
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    if (!Cycle(stage.Window(), clip, qtWindow, extra)) {
      std::fprintf(stderr, "cycle %d: the clip did not play\n", cycle);
      return 1;
    }
    if (trim) malloc_trim(0);
    AfterMemoryCycle(&run, cycle);
  }
  EndMemoryCycles(&run);
  if (keeper != nullptr) libvlc_release(keeper);
  return 0;
}
