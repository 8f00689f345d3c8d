// Watches the X server's screen for the first picture of a testsrc2 clip: a thread of its own,
// on a display connection of its own, reads a strip of the root window through the top bars
// (red, green, yellow, blue, magenta, cyan at a quarter of the picture's height) until most
// of its pixels are saturated colours. Grey window backgrounds and black never pass.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace MardelBench {

class ScreenWatch {
 public:
  // The strip: x from 0 to width, rows y to y + 4 of the screen.
  ScreenWatch(int width, int y) : width_(width), y_(y) {}
  ~ScreenWatch() { Stop(); }
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Starts watching; false when the display does not open.
  bool Start() {
    display_ = ::XOpenDisplay(nullptr);
    if (display_ == nullptr) return false;
    thread_ = std::thread([this] { Watch(); });
    return true;
  }
  // Ends the watch (also once the picture was seen).
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (display_ != nullptr) ::XCloseDisplay(display_);
    display_ = nullptr;
  }
  // The steady clock's time at which the picture was first seen, in nanoseconds since its
  // epoch; 0 while it has not been seen.
  std::int64_t SeenAt() const { return seen_.load(); }
  // Waits until the picture is seen or the time is up; SeenAt().
  std::int64_t WaitSeen(std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (seen_.load() == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return seen_.load();
  }

 private:
  void Watch() {
    const Window root = DefaultRootWindow(display_);
    while (!stop_) {
      XImage* image =
          ::XGetImage(display_, root, 0, y_, static_cast<unsigned>(width_), 4, AllPlanes, ZPixmap);
      const auto now = std::chrono::steady_clock::now();
      if (image != nullptr) {
        int saturated = 0, all = 0;
        for (int y = 0; y < 4; ++y)
          for (int x = 0; x < width_; x += 2, ++all) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const int r = static_cast<int>((pixel >> 16) & 0xff);
            const int g = static_cast<int>((pixel >> 8) & 0xff);
            const int b = static_cast<int>(pixel & 0xff);
            const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
            const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
            if (high - low > 100) ++saturated;
          }
        XDestroyImage(image);
        if (saturated * 10 > all * 6) {
          seen_ =
              std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
          return;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  int width_, y_;
  Display* display_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> seen_{0};
};

// The steady clock's time now, in nanoseconds since its epoch (one clock for all processes).
inline std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace MardelBench
