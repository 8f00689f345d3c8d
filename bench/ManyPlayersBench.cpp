// Sixteen TMardelPlayer in one window, each playing a clip, against sixteen media players of
// a plain C program (plain_many_players), on one Xvfb, the sides in turn for several rounds:
// the CPU time over the same seconds of play and the resident memory per extra player (from
// runs with 1 and with 16).
// Goals: CPU time at most 1.05 times plain libvlc's, at most 2 MiB more per extra player.
//   many_players_bench [seconds] [rounds]   (default 20 s, 3 rounds; at most 60 s)
#include <mardel/MardelPlayerUnit.h>
#include <mardel/MediaPlayer.h>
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

#include "bench/Rounds.h"
#include "bench/XvfbServer.h"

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
  const int seconds = argc >= 2 ? std::atoi(argv[1]) : 20;
  const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 3;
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
  // The three sides take turns, round after round, so a change of load touches them alike.
  std::vector<Figures> one[3], many[3];
  for (int round = 0; round < rounds; ++round)
    for (int s = 0; s < 3; ++s) {
      one[s].push_back(Run(sides[s].command + " " + std::to_string(shortRun) + Joined(clips, 1)));
      many[s].push_back(
          Run(sides[s].command + " " + std::to_string(seconds) + Joined(clips, kPlayers)));
    }
  std::printf("%d players, %d s of play each run, %d rounds\n", kPlayers, seconds, rounds);
  for (int s = 0; s < 3; ++s)
    for (int round = 0; round < rounds; ++round) {
      const Figures& m = many[s][round];
      const Figures& o = one[s][round];
      std::printf(
          "%-26s cpu %7ld ms (%d playing at the end), resident 1: %ld kB, %d: %ld kB, "
          "per extra player %ld kB\n",
          sides[s].name, m.cpu, m.playing, o.rss, kPlayers, m.rss,
          (m.rss - o.rss) / (kPlayers - 1));
    }
  MardelBench::Goals goals;
  for (int s = 1; s < 3; ++s) {
    std::vector<double> ratios, extras;
    for (int round = 0; round < rounds; ++round) {
      const Figures &ours = many[0][round], &theirs = many[s][round];
      ratios.push_back(theirs.cpu > 0 ? static_cast<double>(ours.cpu) / theirs.cpu : NAN);
      extras.push_back(
          static_cast<double>(ours.rss - one[0][round].rss - (theirs.rss - one[s][round].rss)) /
          (kPlayers - 1));
    }
    const std::string against = std::string("against ") + sides[s].name;
    MardelBench::PrintSpread(against + ", CPU time ratio", ratios);
    MardelBench::PrintSpread(against + ", memory per extra player", extras, "kB");
    goals.Check(MardelBench::MedianAtMost(ratios, 1.05), against + ": CPU time ratio <= 1.05");
    goals.Check(MardelBench::MedianAtMost(extras, 2048),
                against + ": memory per extra player <= +2048 kB");
  }
  return goals.ExitStatus();
}
