// Texts of the player demo's log lines: stamps, numbers, stream prefixes and names.
#pragma once

#include <cstdint>
#include <string>

namespace MardelPlayerDemo {

// Milliseconds from the base to now on a 32-bit tick counter; a counter that wrapped round
// gives (4294967295 - base) + now.
std::uint32_t ElapsedTicks(std::uint32_t base, std::uint32_t now);

// One log line: the stamp in decimal, " ms  " and the text.
std::string StampedLine(std::uint32_t elapsed, const std::string& text);

// A number with at most 15 significant digits and no trailing zeros: plain from 0.00001 on
// (and below 1E15), scientific such as 1E-6 otherwise; zero is "0".
std::string FormatLogNumber(double value, const std::string& decimalSeparator = ".");

// Rounds to the nearest integer, halves to even.
std::int64_t RoundHalfEven(double value);

enum class StreamEvent { added, deleted, selected };

// The text in front of the stream identifier, by event and track type (0 audio, 1 video,
// 2 text, anything else unknown).
std::string StreamPrefix(StreamEvent event, int trackType);

// The names shown for a player state and for an audio channel.
std::string StateName(int state);
std::string ChannelName(int channel);

// The logo files two directory levels above the program's directory.
std::string LogoDirectory(const std::string& programDirectory);

// The program's path with its extension replaced by ".png".
std::string SnapshotPath(const std::string& programPath);

}  // namespace MardelPlayerDemo
