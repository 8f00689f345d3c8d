/*
 * Builds the texts of the demo's log lines and messages, along with the logo and snapshot paths.
 * The functions keep no state between calls. Codes outside the known range get an "unknown" text
 * instead of indexing past a table.
 */
#include "apps/player_demo/LogText.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace MardelPlayerDemo {

std::uint32_t ElapsedTicks(std::uint32_t base, std::uint32_t now) {
  if (now >= base) return now - base;
  return (4294967295u - base) + now;
}

std::string StampedLine(std::uint32_t elapsed, const std::string& text) {
  return std::to_string(elapsed) + " ms  " + text;
}

namespace {

void StripTrailingZeros(std::string& digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

}  // namespace

std::string FormatLogNumber(double value, const std::string& decimalSeparator) {
  if (value == 0.0) return "0";
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // 15 significant digits as d.dddddddddddddde±x.
  char buffer[64];
  // The sign is left out here and put back later, so the first character is a digit and the second
  // the point.
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // without the point
  const int exponent = std::atoi(text.c_str() + e + 1);
  StripTrailingZeros(digits);

  std::string out = value < 0 ? "-" : "";
  // 0.00001 has exponent -5 and stays plain; 1E15 has exponent 15 and turns scientific.
  if (exponent < -5 || exponent >= 15) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
    out += "E" + std::to_string(exponent);
    return out;
  }
  if (exponent < 0) {
    out += "0";
    out += decimalSeparator;
    // For 0.00012 the exponent is -4, which puts three zeros between the separator and the digits
    // 12.
    out += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    return out;
  }
  const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
  // Trailing zeros were stripped, so whole numbers get them back: 1500 has digits 15 and needs two
  // more.
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + decimalSeparator + digits.substr(whole);
}

std::int64_t RoundHalfEven(double value) {
  // NaN is 0 and values beyond the 64-bit range stay at its ends.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (std::isnan(value)) return 0;
  // 2^63 itself does not fit the result type, so the upper test includes the limit; -2^63 fits, so
  // the lower one does not.
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
  const double floor = std::floor(value);
  const double rest = value - floor;
  std::int64_t result = static_cast<std::int64_t>(floor);
  // floor rounds down for negative values too, so a half only moves up from an odd floor: 2.5
  // gives 2, 3.5 gives 4, and -2.5 has floor -3 and gives -2.
  if (rest > 0.5 || (rest == 0.5 && (result % 2) != 0)) ++result;
  return result;
}

std::string StreamPrefix(StreamEvent event, int trackType) {
  static const std::array<std::array<const char*, 4>, 3> kPrefixes = {{
      {"MediaPlayerEsAdded (audio), id = ", "MediaPlayerEsAdded (video), id = ",
       "MediaPlayerEsAdded (text),  id = ", "MediaPlayerEsAdded (unknown),  id = "},
      {"PlayerEsDeleted (audio), id = ", "PlayerEsDeleted (video), id = ",
       "PlayerEsDeleted (text),  id = ", "MediaPlayerEsDeleted (unknown),  id = "},
      {"PlayerEsSelected (audio), id = ", "PlayerEsSelected (video), id = ",
       "PlayerEsSelected (text),  id = ", "MediaPlayerEsSelected (unknown),  id = "},
  }};
  const std::size_t kind =
      trackType >= 0 && trackType <= 2 ? static_cast<std::size_t>(trackType) : 3;
  return kPrefixes[static_cast<std::size_t>(event)][kind];
}

std::string StateName(int state) {
  static const std::array<const char*, 8> kNames = {"Idle",   "Opening", "Buffering", "Playing",
                                                    "Paused", "Stopped", "Ended",     "Error"};
  if (state < 0 || state >= static_cast<int>(kNames.size())) return "Unknown";
  return kNames[static_cast<std::size_t>(state)];
}

std::string ChannelName(int channel) {
  static const std::array<const char*, 7> kNames = {"Error", "Not availiable", "Stereo", "RStereo",
                                                    "Left",  "Right",          "Dolbys"};
  if (channel < -1 || channel > 5) return "Unknown";
  // Channels start at -1, the error value, so the index is shifted by one: channel 3 is entry 4,
  // "Left".
  return kNames[static_cast<std::size_t>(channel + 1)];
}

std::string LogoDirectory(const std::string& programDirectory) {
  std::string directory = programDirectory;
  if (directory.empty() || directory.back() != '/') directory += '/';
  // The steps up are left in the path for the file system to resolve: "/opt/demo/bin" gives
  // "/opt/demo/bin/../../".
  return directory + "../../";
}

std::string SnapshotPath(const std::string& programPath) {
  const std::size_t slash = programPath.find_last_of('/');
  const std::size_t dot = programPath.find_last_of('.');
  // A dot counts only after the last slash, so "/opt/app.d/player" becomes "/opt/app.d/player.png"
  // and the directory name stays whole.
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? programPath.substr(0, dot) : programPath) + ".png";
}

}  // namespace MardelPlayerDemo
