// What the comparing benchmarks share: sides run in turn for several rounds (A B A B ...),
// figures spread as min / median / max, per-round ratios and differences, and stated goals
// that make the program's exit status.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace MardelBench {

struct Spread {
  double min = 0, median = 0, max = 0;
  std::size_t count = 0;  // the figures that are numbers
};

// The spread of the figures, leaving out those that are not numbers (a failed run); zeros
// when none is left.
inline Spread SpreadOf(std::vector<double> figures) {
  figures.erase(
      std::remove_if(figures.begin(), figures.end(), [](double f) { return !std::isfinite(f); }),
      figures.end());
  if (figures.empty()) return {};
  std::sort(figures.begin(), figures.end());
  const std::size_t n = figures.size();
  const double median = n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
  return {figures.front(), median, figures.back(), n};
}

// The figure at the fraction (0.99 for p99) of the sorted figures; 0 when there are none.
inline double Percentile(std::vector<double> figures, double fraction) {
  if (figures.empty()) return 0;
  std::sort(figures.begin(), figures.end());
  const auto at =
      static_cast<std::size_t>(fraction * static_cast<double>(figures.size() - 1) + 0.5);
  return figures[std::min(at, figures.size() - 1)];
}

// Runs every side once per round, in turn: run(side, round) gives that run's figure.
// figures[side][round] is what it gave.
inline std::vector<std::vector<double>> Interleave(int sides, int rounds,
                                                   const std::function<double(int, int)>& run) {
  std::vector<std::vector<double>> figures(static_cast<std::size_t>(sides));
  for (int round = 0; round < rounds; ++round)
    for (int side = 0; side < sides; ++side)
      figures[static_cast<std::size_t>(side)].push_back(run(side, round));
  return figures;
}

// a[i] / b[i] for every round where b[i] is not zero.
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (b[i] != 0) ratios.push_back(a[i] / b[i]);
  return ratios;
}

// a[i] - b[i] for every round.
inline std::vector<double> Differences(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> differences;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differences.push_back(a[i] - b[i]);
  return differences;
}

// One line: the label, then min / median / max of the figures.
inline void PrintSpread(const std::string& label, const std::vector<double>& figures,
                        const char* unit = "") {
  const Spread s = SpreadOf(figures);
  std::printf("%-52s min %9.3f  median %9.3f  max %9.3f %s (%zu rounds)\n", label.c_str(), s.min,
              s.median, s.max, unit, s.count);
  std::fflush(stdout);
}

// Whether the median of the figures is at most the bound; false when no figure is a number.
inline bool MedianAtMost(const std::vector<double>& figures, double bound) {
  const Spread s = SpreadOf(figures);
  return s.count > 0 && s.median <= bound;
}

// The stated goals of one benchmark: each is printed as met or missed; the exit status is 0
// when all were met, 1 otherwise.
class Goals {
 public:
  void Check(bool met, const std::string& goal) {
    std::printf("goal %-6s %s\n", met ? "met:" : "MISSED:", goal.c_str());
    std::fflush(stdout);
    missed_ = missed_ || !met;
  }
  int ExitStatus() const { return missed_ ? 1 : 0; }

 private:
  bool missed_ = false;
};

}  // namespace MardelBench
