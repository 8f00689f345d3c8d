/*
 * Pins the option text tables and the ordinals of the enumerations. An enumeration value is used
 * directly as an index, so a table and its enumeration have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/OptionNames.h"

namespace Mardel {
namespace {

// Copies the entries into strings so that EXPECT_EQ compares their characters, not their
// addresses. Every entry must be non-null; a choice without a text is "".
template <std::size_t N>
std::vector<std::string> Texts(const std::array<const char*, N>& table) {
  return std::vector<std::string>(table.begin(), table.end());
}

using Names = std::vector<std::string>;

TEST(OptionNames, TablesHoldExactlyTheirTexts) {
  EXPECT_EQ(Texts(DeinterlaceModeNames), (Names{"discard", "blend", "mean", "bob", "linear", "x",
                                                "yadif", "yadif2x", "phosphor", "ivtc"}));
  EXPECT_EQ(Texts(MuxNames), (Names{"ts", "ps", "mp4", "ogg", "avi"}));
  EXPECT_EQ(Texts(VideoOutputNames),
            (Names{"default", "wingdi", "directx", "direct3d", "opengl", "dummy"}));
  EXPECT_EQ(Texts(AudioOutputNames), (Names{"default", "directx", "waveout", "dummy"}));
  EXPECT_EQ(Texts(AspectRatioNames), (Names{"", "16:9", "16:10", "185:100", "221:100", "235:100",
                                            "239:100", "4:3", "5:4", "5:3", "1:1"}));
  // "mp4v" stands at both 2 and 3, so a text can't be turned back into a single index.
  EXPECT_EQ(Texts(VideoCodecNames), (Names{"", "mpgv", "mp4v", "mp4v", "theora"}));
  EXPECT_EQ(Texts(AudioCodecNames), (Names{"", "mpga", "mp3", "mp4a", "vorb", "flac"}));

  // Each enumeration indexes its table by ordinal.
  EXPECT_STREQ(DeinterlaceModeNames[dmYADIF2x], "yadif2x");
  EXPECT_STREQ(DeinterlaceModeNames[dmIVTC], "ivtc");
  EXPECT_STREQ(VideoOutputNames[voDummy], "dummy");
  EXPECT_STREQ(AudioOutputNames[aoWaveOut], "waveout");
}

TEST(OptionNames, EnumerationOrdinals) {
  EXPECT_EQ((std::vector<int>{deOFF, deON}), (std::vector<int>{0, 1}));
  // A value inserted before dmYADIF2x would move it from 7 to 8, where the table holds "phosphor".
  // The extra parentheses keep the macro from splitting the list at its commas.
  EXPECT_EQ((std::vector<int>{dmDISCARD, dmBLEND, dmMEAN, dmBOB, dmLINEAR, dmX, dmYADIF, dmYADIF2x,
                              dmPHOSPHOR, dmIVTC}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ((std::vector<int>{mdlPosCenter, mdlPosLeft, mdlPosRight, mdlPosTop, mdlPosTopLeft,
                              mdlPosTopRight, mdlPosBottom, mdlPosBottomLeft, mdlPosBottomRight}),
            (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ((std::vector<int>{voDefault, voWinGdi, voDirectX, voDirect3d, voOpenGl, voDummy}),
            (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ((std::vector<int>{aoDefault, aoDirectX, aoWaveOut, aoDummy}),
            (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace Mardel
