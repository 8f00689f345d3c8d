// The player demo's log numbers and stamps for any value.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "apps/player_demo/LogText.h"
#include "fuzz/FuzzInput.h"

using MardelFuzz::Require;
using namespace MardelPlayerDemo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MardelFuzz::Input input(data, size);
  const auto value = input.Take<double>();
  const auto base = input.Take<std::uint32_t>();
  const auto now = input.Take<std::uint32_t>();
  const std::string separator = input.Bytes(3);

  const std::string text = FormatLogNumber(value);
  Require(!text.empty() && text.size() <= 32, "a number is short text");
  if (std::isfinite(value)) {
    // The text reads back as the value rounded to 15 significant digits.
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.14e", value);
    Require(std::strtod(text.c_str(), nullptr) == std::strtod(rounded, nullptr),
            "a number reads back as its 15 digits");
    Require(text.back() != '.', "no point without decimals");
  }
  // The separator stands where the point stood.
  std::string withSeparator = FormatLogNumber(value, separator);
  Require(withSeparator.size() + (text.find('.') != std::string::npos ? 1 : 0) ==
              text.size() + (text.find('.') != std::string::npos ? separator.size() : 0),
          "the separator replaces the point");

  // Rounding is defined for the values an integer can hold.
  if (std::isfinite(value) && std::fabs(value) < 9e18) {
    const double whole = static_cast<double>(RoundHalfEven(value));
    Require(std::fabs(whole - value) <= 0.5, "rounding moves by half at most");
  }

  const std::uint32_t elapsed = ElapsedTicks(base, now);
  if (now >= base) Require(elapsed == now - base, "elapsed time without a wrap");
  Require(StampedLine(elapsed, "x") == std::to_string(elapsed) + " ms  x", "a stamped line");
  return 0;
}
