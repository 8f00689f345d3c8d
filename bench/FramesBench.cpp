// The frames path against libvlc's own X11 output, side by side on one Xvfb: a 1280 x 720
// 30 fps H.264 clip through VideoFrameOutput into a QVideoSink, and the same clip drawn by
// libvlc into an Xvfb window; then a 1920 x 1080 60 fps clip both ways. For each run: frames
// lost (libvlc's statistics and the sink's count), CPU time of the program and of the X server,
// the time from libvlc's display callback to the sink, and resident memory after 1 s and at
// the end. Each run is a process of its own.
//   frames_bench [seconds]                      default 60
//   frames_bench --child <frames|native> <clip> <seconds> <fps>
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QVideoSink>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench/XvfbServer.h"
#include "binding/MardelUnit.h"
#include "player/video/VideoFrameOutput_p.h"
#include "tests/support/InstalledLibvlc.h"

// After Qt, whose headers X11's macros break.
#include <X11/Xlib.h>

extern char** environ;

namespace {

using namespace Mardel;
using Clock = std::chrono::steady_clock;

// libvlc 3.0's libvlc_media_stats_t.
struct MediaStats {
  int i_read_bytes;
  float f_input_bitrate;
  int i_demux_read_bytes;
  float f_demux_bitrate;
  int i_demux_corrupted;
  int i_demux_discontinuity;
  int i_decoded_video;
  int i_decoded_audio;
  int i_displayed_pictures;
  int i_lost_pictures;
  int i_played_abuffers;
  int i_lost_abuffers;
  int i_sent_packets;
  int i_sent_bytes;
  float f_send_bitrate;
};

// utime + stime of the process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double ResidentMiB() {
  std::ifstream file("/proc/self/statm");
  unsigned long long size = 0, resident = 0;
  file >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The Xvfb that XvfbServer started as this program's child.
pid_t XvfbPid() {
  pid_t found = -1;
  if (DIR* proc = ::opendir("/proc")) {
    while (dirent* entry = ::readdir(proc)) {
      const pid_t pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      std::ifstream file(std::string("/proc/") + entry->d_name + "/stat");
      std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      const std::size_t end = text.rfind(')');
      if (end == std::string::npos || text.find("(Xvfb)") == std::string::npos) continue;
      std::istringstream fields(text.substr(end + 2));
      std::string state;
      pid_t parent = 0;
      fields >> state >> parent;
      if (parent == ::getpid()) found = pid;
    }
    ::closedir(proc);
  }
  return found;
}

bool MakeClip(const std::string& path, const std::string& size, int fps, int seconds) {
  if (::access(path.c_str(), R_OK) == 0) return true;
  const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc2=size=" + size +
                              ":rate=" + std::to_string(fps) +
                              ":duration=" + std::to_string(seconds) +
                              " -c:v libx264 -preset ultrafast -pix_fmt yuv420p '" + path +
                              ".part.mp4' && mv '" + path + ".part.mp4' '" + path + "'";
  return std::system(command.c_str()) == 0;
}

int Child(const std::string& mode, const char* clip, double seconds, int fps) {
  libvlc_instance_t* instance =
      MardelTest::NewInstalledInstance({"--quiet", "--no-audio", "--no-video-title-show"});
  if (instance == nullptr) return 1;
  libvlc_media_player_t* player = MardelTest::NewFilePlayer(instance, clip);
  if (player == nullptr) return 1;
  libvlc_media_t* media = libvlc_media_player_get_media(player);

  int argc = 1;
  char name[] = "frames_bench";
  char* argv[] = {name, nullptr};
  std::unique_ptr<QGuiApplication> application;
  QVideoSink sink;
  VideoFrameOutput output;
  Display* display = nullptr;
  if (mode == "frames") {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    application = std::make_unique<QGuiApplication>(argc, argv);
    output.SetSink(&sink);
    if (!output.Attach(player)) return 1;
  } else {
    ::XInitThreads();
    display = ::XOpenDisplay(nullptr);
    if (display == nullptr) return 1;
    const Window window =
        ::XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1280, 720, 0, 0, 0);
    ::XMapWindow(display, window);
    ::XSync(display, False);
    libvlc_media_player_set_xwindow(player, static_cast<uint32_t>(window));
  }
  const double cpuStart = CpuSeconds(::getpid());
  const auto start = Clock::now();
  if (libvlc_media_player_play(player) != 0) return 1;
  double residentAfter1s = -1;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (residentAfter1s < 0 && Clock::now() - start >= std::chrono::seconds(1))
      residentAfter1s = ResidentMiB();
  }
  MediaStats stats{};
  libvlc_media_get_stats(media, reinterpret_cast<libvlc_media_stats_t*>(&stats));
  const double cpu = CpuSeconds(::getpid()) - cpuStart;
  const double residentEnd = ResidentMiB();
  libvlc_media_player_stop(player);
  output.Detach();
  const VideoFrameOutput::Stats sinkStats = output.Statistics();
  libvlc_media_player_release(player);
  libvlc_media_release(media);
  libvlc_release(instance);
  if (display != nullptr) ::XCloseDisplay(display);
  std::printf(
      "expected=%.0f decoded=%d displayed=%d lost=%d delivered=%llu dropped=%llu cpu=%.3f "
      "p50_us=%lld p99_us=%lld max_us=%lld rss1_mib=%.1f rss_end_mib=%.1f\n",
      seconds * fps, stats.i_decoded_video, stats.i_displayed_pictures, stats.i_lost_pictures,
      static_cast<unsigned long long>(sinkStats.delivered),
      static_cast<unsigned long long>(sinkStats.dropped), cpu,
      static_cast<long long>(sinkStats.latencyP50Us),
      static_cast<long long>(sinkStats.latencyP99Us),
      static_cast<long long>(sinkStats.latencyMaxUs), residentAfter1s, residentEnd);
  return 0;
}

double Field(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=") != std::string::npos
                             ? line.find(" " + key + "=") + 1
                             : (line.rfind(key + "=", 0) == 0 ? 0 : std::string::npos);
  return at == std::string::npos ? -1 : std::atof(line.c_str() + at + key.size() + 1);
}

// Runs one child and prints its line with the X server's CPU time over the same run.
std::string Run(const char* self, const std::string& mode, const std::string& clip, double seconds,
                int fps, pid_t xvfb) {
  const std::string command = std::string("'") + self + "' --child " + mode + " '" + clip + "' " +
                              std::to_string(seconds) + " " + std::to_string(fps);
  const double xStart = CpuSeconds(xvfb);
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string line;
  char buffer[1024];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) line += buffer;
  if (pipe != nullptr) ::pclose(pipe);
  const double xCpu = CpuSeconds(xvfb) - xStart;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  const double cpu = Field(line, "cpu");
  std::printf("%-7s %s xvfb_cpu=%.3f total_cpu=%.3f\n", mode.c_str(), line.c_str(), xCpu,
              cpu + xCpu);
  std::fflush(stdout);
  std::ostringstream total;
  total << cpu + xCpu;
  return total.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 6 && std::strcmp(argv[1], "--child") == 0)
    return Child(argv[2], argv[3], std::atof(argv[4]), std::atoi(argv[5]));
  const double seconds = argc >= 2 ? std::atof(argv[1]) : 60;
  XvfbServer xvfb;
  if (!xvfb.Started()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  const pid_t server = XvfbPid();
  const std::string folder = "/tmp/mardel-frames-bench";
  ::mkdir(folder.c_str(), 0700);
  const int length = static_cast<int>(seconds) + 2;
  const std::string hd = folder + "/1280x720-30-" + std::to_string(length) + "s.mp4";
  const std::string fullHd = folder + "/1920x1080-60-" + std::to_string(length) + "s.mp4";
  if (!MakeClip(hd, "1280x720", 30, length) || !MakeClip(fullHd, "1920x1080", 60, length)) {
    std::fprintf(stderr, "ffmpeg could not make the clips\n");
    return 1;
  }
  std::printf("%.0f s per run; cpu in seconds of utime + stime\n1280x720 30 fps:\n", seconds);
  const double frames = std::atof(Run(argv[0], "frames", hd, seconds, 30, server).c_str());
  const double native = std::atof(Run(argv[0], "native", hd, seconds, 30, server).c_str());
  std::printf("cpu ratio frames / native (program + X server): %.3f\n1920x1080 60 fps:\n",
              native > 0 ? frames / native : -1);
  const double frames60 = std::atof(Run(argv[0], "frames", fullHd, seconds, 60, server).c_str());
  const double native60 = std::atof(Run(argv[0], "native", fullHd, seconds, 60, server).c_str());
  std::printf("cpu ratio frames / native (program + X server): %.3f\n",
              native60 > 0 ? frames60 / native60 : -1);
  return 0;
}
