// Sixteen TMardelPlayer in one window, each playing its own clip, against sixteen media
// players of a plain C program (plain_many_players), on one Xvfb: the CPU time over the same
// seconds of play and the resident memory per extra player (from runs with 1 and with 16).
//   many_players_bench [seconds]   (default 60)
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/XvfbServer.h"
#include <mardel/MediaPlayer.h>
#include <mardel/MardelPlayerUnit.h>

namespace {

constexpr int kPlayers = 16;

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

// Qt's event loop for the time, idle between events as a program's own loop is.
void RunEvents(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// The component's side, in a process of its own: "cpu_ms <n> rss_kb <n> playing <n>".
int RunComponent(int argc, char** argv, int seconds, const std::vector<std::string>& clips) {
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  Mardel::initialize();
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  (void)argc;
  QWidget window;
  window.setGeometry(20, 20, 690, 410);
  std::vector<Mardel::TMardelPlayer*> players;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    auto* player = new Mardel::TMardelPlayer(&window);
    Mardel::TStringList options;
    options.Add("--aout=adummy");
    player->SetStartOptions(options);
    player->SetBounds(10 + (i % 4) * 170, 10 + (i / 4) * 100, 160, 90);
    players.push_back(player);
  }
  window.show();
  RunEvents(100);
  for (std::size_t i = 0; i < clips.size(); ++i) players[i]->Play(QString::fromStdString(clips[i]));
  const auto playing = [&] {
    int count = 0;
    for (auto* player : players) count += player->GetState() == Mardel::libvlc_Playing;
    return count;
  };
  QElapsedTimer waited;
  waited.start();
  while (playing() < static_cast<int>(players.size())) {
    if (waited.elapsed() > 20000) return 5;
    RunEvents(10);
  }
  RunEvents(1000);
  const long cpu = CpuMilliseconds();
  RunEvents(seconds * 1000);
  std::printf("cpu_ms %ld rss_kb %ld playing %d\n", CpuMilliseconds() - cpu, ResidentKilobytes(),
              playing());
  std::fflush(stdout);
  return 0;
}

struct Figures {
  long cpu = -1;
  long rss = -1;
  int playing = -1;
};

Figures Run(const std::string& command) {
  Figures figures;
  if (FILE* output = ::popen(command.c_str(), "r")) {
    if (std::fscanf(output, "cpu_ms %ld rss_kb %ld playing %d", &figures.cpu, &figures.rss,
                    &figures.playing) != 3)
      figures = {};
    ::pclose(output);
  }
  return figures;
}

std::string Joined(const std::vector<std::string>& clips, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += " '" + clips[i] + "'";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string self = argv[0];
  if (argc >= 3 && std::string(argv[1]) == "--component") {
    std::vector<std::string> clips(argv + 3, argv + argc);
    return RunComponent(argc, argv, std::atoi(argv[2]), clips);
  }
  const int seconds = argc >= 2 ? std::atoi(argv[1]) : 60;
  XvfbServer server;
  if (!server.Started()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  std::vector<std::string> clips;
  // One 75 s clip for every player: up to 60 s of play.
  if (!HaveClip(MardelSamples::kTone160x90_75s)) return 1;
  if (seconds + 15 > 75) {
    std::fprintf(stderr, "at most 60 s of play: the sample clip lasts 75 s\n");
    return 1;
  }
  for (int i = 0; i < kPlayers; ++i) {
    clips.push_back(MardelSamples::kTone160x90_75s);
  }
  const int shortRun = seconds < 10 ? seconds : 10;
  const std::string plain = MARDEL_PLAIN_PROGRAM;
  struct Side {
    const char* name;
    std::string command;
  };
  const Side sides[] = {{"TMardelPlayer", self + " --component"},
                        {"plain, an instance each", plain + " own"},
                        {"plain, one instance", plain + " shared"}};
  Figures one[3], many[3];
  // Side by side: the three sides take turns, so a change of load touches them alike.
  for (int s = 0; s < 3; ++s)
    one[s] = Run(sides[s].command + " " + std::to_string(shortRun) + Joined(clips, 1));
  for (int s = 0; s < 3; ++s)
    many[s] = Run(sides[s].command + " " + std::to_string(seconds) + Joined(clips, kPlayers));
  std::printf("%d players, %d s of play each run\n", kPlayers, seconds);
  for (int s = 0; s < 3; ++s) {
    const long perPlayer = (many[s].rss - one[s].rss) / (kPlayers - 1);
    std::printf(
        "%-26s cpu %7ld ms (%d playing at the end), resident 1: %ld kB, %d: %ld kB, "
        "per extra player %ld kB\n",
        sides[s].name, many[s].cpu, many[s].playing, one[s].rss, kPlayers, many[s].rss, perPlayer);
  }
  for (int s = 1; s < 3; ++s) {
    const double ratio = many[s].cpu > 0 ? static_cast<double>(many[0].cpu) / many[s].cpu : 0;
    const long extra = (many[0].rss - one[0].rss - (many[s].rss - one[s].rss)) / (kPlayers - 1);
    std::printf(
        "against %-22s CPU time ratio %.3f (goal <= 1.05), memory per extra player "
        "%+ld kB (goal <= +2048 kB)\n",
        sides[s].name, ratio, extra);
  }
  return 0;
}
