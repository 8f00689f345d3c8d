// The wrapper classes against this machine's libvlc, with the sample clips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "binding/MardelUnit.h"
#include "classes/MardelClassUnit.h"
#include "samples/SampleClips.h"

namespace Mardel {
namespace {

namespace fs = std::filesystem;

// A one-second sample clip, copied into a directory of the test's own.
class RealClasses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory = fs::temp_directory_path() / ("mardel-classes-" + std::to_string(getpid()));
    fs::create_directories(directory);
  }
  static void TearDownTestSuite() { fs::remove_all(directory); }

  // A copy of the one-second sample clip (MPEG-4, AAC) under the name, in that directory.
  static std::string MakeClip(const std::string& name) {
    const fs::path path = directory / name;
    std::error_code error;
    fs::copy_file(MardelSamples::kClasses160x120_1s, path, fs::copy_options::overwrite_existing,
                  error);
    EXPECT_FALSE(error) << error.message();
    return path.string();
  }

  // The media's MRL as libvlc reports it.
  static std::string MrlOf(libvlc_media_t* media) {
    char* mrl = libvlc_media_get_mrl(media);
    std::string text = mrl != nullptr ? mrl : "";
    libvlc_free(mrl);
    return text;
  }

  static fs::path directory;
  TMardel vlc;
};

fs::path RealClasses::directory;

TEST_F(RealClasses, InstanceFromTheInstalledLibvlc) {
  vlc.AddOption("--no-osd");
  vlc.AddOption("  ");
  vlc.AddOption("--quiet");
  libvlc_instance_t* handle = vlc.GetHandle();
  ASSERT_NE(handle, nullptr) << WideToUtf8(vlc.GetErrorText());
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(vlc.GetHandle(), handle);
  EXPECT_EQ(vlc.GetVersion(), LibvlcVersionNumber);
  EXPECT_GE(vlc.GetVersion(), Mardel::kLibvlc3);
  EXPECT_LT(vlc.GetVersion(), Mardel::kLibvlc4);
}

TEST_F(RealClasses, MediaFromAClipAndFromALocation) {
  const std::string clip = MakeClip("clip.mp4");
  const std::string accented = MakeClip("clip-\xc3\xa9t\xc3\xa9.mp4");
  {
    TMardelMedia media(&vlc, Utf8ToWide(clip));
    ASSERT_NE(media.FHandle, nullptr) << WideToUtf8(vlc.GetErrorText());
    EXPECT_EQ(MrlOf(media.FHandle), "file://" + clip);
    media.SetDeinterlaceFilter(deOFF);
    media.SetDeinterlaceMode(dmBLEND);
    libvlc_media_parse(media.FHandle);
    EXPECT_NEAR(static_cast<double>(libvlc_media_get_duration(media.FHandle)), 1000.0, 100.0);
  }
  {
    TMardelMedia media(&vlc, Utf8ToWide(accented));
    ASSERT_NE(media.FHandle, nullptr);
    // libvlc turns a path into a file:// location with the name percent-encoded.
    EXPECT_EQ(MrlOf(media.FHandle), "file://" + directory.string() + "/clip-%C3%A9t%C3%A9.mp4");
  }
  {
    TMardelMedia media(&vlc, u"http://example.com/clip.mp4");
    ASSERT_NE(media.FHandle, nullptr);
    EXPECT_EQ(MrlOf(media.FHandle), "http://example.com/clip.mp4");
  }
}

TEST_F(RealClasses, EqualizerFromPresetZero) {
  TMardelEqualizer equalizer(&vlc, 0);
  EXPECT_EQ(equalizer.GetBandCount(), 10u);
  // libvlc 3.0 uses octave bands from 31.25 Hz to 16 kHz.
  const float expected[] = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
  for (std::uint32_t band = 0; band < 10; ++band)
    EXPECT_FLOAT_EQ(equalizer.GetBandFrequency(band), expected[band]) << band;
  ASSERT_NE(equalizer.GetHandle(), nullptr);
  // Preset 0 is libvlc's flat preset: every band at 0 dB.
  EXPECT_STREQ(libvlc_audio_equalizer_get_preset_name(0), "Flat");
  for (std::uint32_t band = 0; band < 10; ++band)
    EXPECT_FLOAT_EQ(equalizer.GetAmpAtIndex(band), 0.0f) << band;
  EXPECT_GT(equalizer.GetPreamp(), 0.0f);
}

}  // namespace
}  // namespace Mardel
