// The enumerations of the wrapper classes and the option-name tables they index.
#pragma once

#include <array>

namespace Mardel {

enum TDeinterlaceFilter : int { deOFF, deON };

// Values index DeinterlaceModeNames, so this order and that table must change together: dmYADIF is
// 6 and picks "yadif".
enum TDeinterlaceMode : int {
  dmDISCARD,
  dmBLEND,
  dmMEAN,
  dmBOB,
  dmLINEAR,
  dmX,
  dmYADIF,
  dmYADIF2x,
  dmPHOSPHOR,
  dmIVTC
};

// Counted from 0 (mdlPosCenter) to 8 (mdlPosBottomRight); IsInRange relies on these two staying
// first and last.
enum TMardelTitlePosition : int {
  mdlPosCenter,
  mdlPosLeft,
  mdlPosRight,
  mdlPosTop,
  mdlPosTopLeft,
  mdlPosTopRight,
  mdlPosBottom,
  mdlPosBottomLeft,
  mdlPosBottomRight
};

// Same order as VideoOutputNames: voOpenGl is 4, the index of "opengl".
enum TVideoOutput : int { voDefault, voWinGdi, voDirectX, voDirect3d, voOpenGl, voDummy };

// Same order as AudioOutputNames: aoWaveOut is 2, the index of "waveout".
enum TAudioOutput : int { aoDefault, aoDirectX, aoWaveOut, aoDummy };

// Whether a value names a member of its enumeration: a cast or an int may hold any number.
constexpr bool IsInRange(TDeinterlaceFilter value) { return value == deOFF || value == deON; }
// Tests only the two ends, which works because the members have no gaps: 9 passes, while -1 and 10
// fail. A member added after dmIVTC is refused until this bound moves.
constexpr bool IsInRange(TDeinterlaceMode value) { return value >= dmDISCARD && value <= dmIVTC; }
constexpr bool IsInRange(TMardelTitlePosition value) {
  return value >= mdlPosCenter && value <= mdlPosBottomRight;
}
constexpr bool IsInRange(TVideoOutput value) { return value >= voDefault && value <= voDummy; }
constexpr bool IsInRange(TAudioOutput value) { return value >= aoDefault && value <= aoDummy; }

inline constexpr std::array<const char*, 10> DeinterlaceModeNames = {
    "discard", "blend", "mean", "bob", "linear", "x", "yadif", "yadif2x", "phosphor", "ivtc"};

inline constexpr std::array<const char*, 5> MuxNames = {"ts", "ps", "mp4", "ogg", "avi"};

inline constexpr std::array<const char*, 6> VideoOutputNames = {"default",  "wingdi", "directx",
                                                                "direct3d", "opengl", "dummy"};

inline constexpr std::array<const char*, 4> AudioOutputNames = {"default", "directx", "waveout",
                                                                "dummy"};

// Ratios with a fraction are written in hundredths to keep both sides whole: 235:100 means 2.35 to
// 1.
inline constexpr std::array<const char*, 11> AspectRatioNames = {
    "", "16:9", "16:10", "185:100", "221:100", "235:100", "239:100", "4:3", "5:4", "5:3", "1:1"};

// Indexes 2 and 3 both give "mp4v", so a name does not lead back to one index.
inline constexpr std::array<const char*, 5> VideoCodecNames = {"", "mpgv", "mp4v", "mp4v",
                                                               "theora"};

inline constexpr std::array<const char*, 6> AudioCodecNames = {"",     "mpga", "mp3",
                                                               "mp4a", "vorb", "flac"};

}  // namespace Mardel
