// Time from a play request to the playing state: TMardelPlayer against libvlc called
// directly (plain_libvlc_start), alternating in fresh processes on one X server.
//   player_start_bench [runs]        runs both, prints both medians and their difference
//   player_start_bench --child clip  one component run: prints first_ms and later_ms
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MediaPlayer.h>

#include <QApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/PlayerBench.h"
#include "bench/Rounds.h"

namespace {

using Clock = std::chrono::steady_clock;

// Steady clock, so a change of the system time cannot distort a figure.
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Plays and returns the milliseconds until the playing state, or -1.
double TimePlay(Mardel::TMardelPlayer& player, const QString& clip) {
  // The clock starts before Play, so whatever Play does before returning counts. The loop then
  // polls about once per millisecond, which bounds the resolution, and it handles no Qt events:
  // the state has to reach playing without them.
  const auto start = Clock::now();
  player.Play(clip);
  while (player.GetState() != Mardel::libvlc_Playing) {
    if (MsSince(start) > 10000) return -1;
    QThread::usleep(1000);
  }
  return MsSince(start);
}

// Runs in its own process, so the first play finds nothing left over from earlier runs. The
// platform variable is set before QApplication is constructed, because that is when Qt reads it.
int Child(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  Mardel::initialize();
  QApplication application(argc, argv);
  QWidget window;
  window.setGeometry(40, 40, 640, 360);
  auto* player = NewSilentPlayer(window, 640, 360);
  window.show();
  while (!window.isVisible()) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  const QString clip = QString::fromLocal8Bit(argv[2]);
  const double first = TimePlay(*player, clip);
  // Requested while the first play may still be running, on the same player, so the cost of
  // replacing a medium is included.
  const double later = TimePlay(*player, clip);
  std::printf("first_ms=%.1f\nlater_ms=%.1f\n", first, later);
  // A timeout is printed as -1.0 as well, and that is how the parent notices it: RunFor does not
  // look at the exit status.
  return first < 0 || later < 0 ? 1 : 0;
}

// Runs the command and reads "key=value" from its output; -1 when missing.
double RunFor(const std::string& command, const char* key) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double value = -1;
  char line[256];
  const std::string prefix = std::string(key) + "=";
  std::string all;
  while (std::fgets(line, sizeof line, pipe) != nullptr) all += line;
  ::pclose(pipe);
  // Takes the first match; atof stops at the line's end. From "first_ms=412.3", newline,
  // "later_ms=95.0", the key later_ms gives 95.0.
  for (std::size_t at = all.find(prefix); at != std::string::npos; at = std::string::npos)
    value = std::atof(all.c_str() + at + prefix.size());
  return value;
}

double Median(const std::vector<double>& values) { return MardelBench::SpreadOf(values).median; }

}  // namespace

int main(int argc, char** argv) {
  // Decided before XvfbServer is constructed, so a child does not start another server.
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
  const int runs = argc >= 2 ? std::atoi(argv[1]) : 20;
  XvfbServer server;
  if (!server.Started()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  const std::string clip = MardelSamples::kTone640x360_20s;
  if (!HaveClip(clip.c_str())) return 1;
  // The shell that popen starts needs the quotes around the path; stderr is dropped so that log
  // output stays out of the way.
  const std::string self = std::string(argv[0]) + " --child '" + clip + "' 2>/dev/null";
  const std::string plain = std::string(MARDEL_PLAIN_PROGRAM) + " '" + clip + "' 2>/dev/null";
  std::vector<double> component, direct, later;
  for (int run = 0; run < runs; ++run) {
    const std::string out = self;
    const double c = RunFor(self, "first_ms");
    const double p = RunFor(plain, "first_ms");
    // A failed run becomes NaN instead of being skipped, so that index i stays the same run in
    // both vectors. Differences pairs them by index, and SpreadOf leaves NaN out.
    component.push_back(c >= 0 ? c : NAN);
    direct.push_back(p >= 0 ? p : NAN);
    std::printf("run %2d: component %7.1f ms, libvlc directly %7.1f ms\n", run + 1, c, p);
    std::fflush(stdout);
  }
  for (int run = 0; run < std::min(runs, 5); ++run) later.push_back(RunFor(self, "later_ms"));
  const double mc = Median(component), md = Median(direct);
  std::printf("median first play, TMardelPlayer:     %7.1f ms (%zu runs)\n", mc, component.size());
  std::printf("median first play, libvlc directly:   %7.1f ms (%zu runs)\n", md, direct.size());
  std::printf("difference (component - direct):      %7.1f ms (goal: at most 60 ms)\n", mc - md);
  // The goal uses these paired differences, not the difference of medians above. Component 100,
  // 200, 300 against direct 90, 150, 290 gives medians 50 apart, but a median difference of 10.
  const auto differences = MardelBench::Differences(component, direct);
  MardelBench::PrintSpread("component - direct, per run", differences, "ms");
  MardelBench::PrintSpread("component / direct, per run", MardelBench::Ratios(component, direct));
  std::printf(
      "median later play of the same player: %7.1f ms (includes the specified 50 ms "
      "pause of renewing the event subscription and the stop of the playing media)\n",
      Median(later));
  MardelBench::Goals goals;
  goals.Check(MardelBench::MedianAtMost(differences, 60),
              "first play at most 60 ms after libvlc called directly (median per run)");
  return goals.ExitStatus();
}
