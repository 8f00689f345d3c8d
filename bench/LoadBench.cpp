// Compares a first LoadLibvlc of the installed libvlc with a bare program that only loads
// its two libraries and looks up libvlc_get_version. Each run is a fresh process, so both
// pay for mapping libvlc; the runs alternate and the medians are compared.
#include <dlfcn.h>
#include <mardel/MardelUnit.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/Rounds.h"

// Times the same load in two ways and judges one by the other. Started with a mode word, the
// program does one load and prints its microseconds; otherwise it starts itself again through
// RunChild for each measurement and reads that number from the child's stdout over a pipe. A child
// reports failure by its exit status, and main then gives up. The ratio of the medians decides the
// result; the spread of the pairs is only printed.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

long Microseconds(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

int RunBinding(const std::string& dir) {
  const auto start = Clock::now();
  Mardel::LoadLibvlc(dir);
  const long elapsed = Microseconds(start);
  if (!Mardel::LibvlcLoadError.empty()) return 1;
  std::printf("%ld\n", elapsed);
  return 0;
}

int RunBare(const std::string& dir) {
  const auto start = Clock::now();
  // The core library goes first, by its full path, because libvlc depends on it and the loader
  // then finds it already loaded. Finding the file names is timed too.
  void* core = dlopen((dir + "/" + Mardel::FindLibraryFile(dir, "libvlccore")).c_str(),
                      RTLD_NOW | RTLD_LOCAL);
  void* main =
      dlopen((dir + "/" + Mardel::FindLibraryFile(dir, "libvlc")).c_str(), RTLD_NOW | RTLD_LOCAL);
  // A null handle must not reach dlsym, which would search the global scope instead. A failure
  // passes on as null to the check after the clock has stopped.
  auto version =
      main ? reinterpret_cast<const char* (*)()>(dlsym(main, "libvlc_get_version")) : nullptr;
  const char* text = version ? version() : nullptr;
  const long elapsed = Microseconds(start);
  if (core == nullptr || text == nullptr) return 1;
  std::printf("%ld\n", elapsed);
  return 0;
}

long RunChild(const char* self, const char* mode, const std::string& dir) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const char* argv[] = {self, mode, dir.c_str(), nullptr};
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, self, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before the read: while it is open, a child that dies
  // without printing would leave read waiting for ever.
  close(pipeEnds[1]);
  char buffer[64] = {};
  const ssize_t got = failed ? 0 : read(pipeEnds[0], buffer, sizeof buffer - 1);
  close(pipeEnds[0]);
  int status = 0;
  if (!failed) waitpid(child, &status, 0);
  if (failed || got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::stol(buffer);
}

// Takes the upper middle of an even count: four values give index 2, the third smallest. The list
// must not be empty.
long Median(std::vector<long> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = argc > 2 ? argv[2] : Mardel::FindLibvlcInstallDir();
  // The mode words are tested before the run count: a child that read "bare" as a number would get
  // 0, raise it to 1 and start children of its own.
  if (argc > 1 && std::string(argv[1]) == "binding") return RunBinding(dir);
  if (argc > 1 && std::string(argv[1]) == "bare") return RunBare(dir);

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
  std::vector<long> binding, bare;
  for (int i = 0; i < runs; ++i) {
    const long a = RunChild(argv[0], "binding", dir);
    const long b = RunChild(argv[0], "bare", dir);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a run failed to load libvlc from %s\n", dir.c_str());
      return 1;
    }
    binding.push_back(a);
    bare.push_back(b);
  }
  const long mBinding = Median(binding), mBare = Median(bare);
  std::printf("libvlc from %s, %d alternating runs each\n", dir.c_str(), runs);
  const double ratio = static_cast<double>(mBinding) / static_cast<double>(mBare);
  std::printf("LoadLibvlc median: %ld us\nbare load median:  %ld us\nratio of medians: %.3f\n",
              mBinding, mBare, ratio);
  const std::vector<double> a(binding.begin(), binding.end()), b(bare.begin(), bare.end());
  MardelBench::PrintSpread("LoadLibvlc / bare load, per run pair", MardelBench::Ratios(a, b));
  MardelBench::Goals goals;
  goals.Check(ratio <= 1.05, "LoadLibvlc at most 1.05 times the bare load (medians)");
  return goals.ExitStatus();
}
