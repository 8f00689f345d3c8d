/*
 * Drives TMardelEqualizer against the fake libvlc and judges it by the fake's call log and its
 * created and released counts. The equalizer is made on the first call that needs its handle and
 * given back when the wrapper is destroyed, so the wrappers mostly live in an inner block that
 * ends before the counts are read. Each test starts with Loaded or WithoutInstance, because these
 * also set the fixture's fake pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ClassesFake.h"

namespace Mardel {
namespace {

using MardelTest::ClassesFake;
using MardelTest::Id;

using EqualizerFake = ClassesFake;

// Keeps call order but drops the calls made for loading and for the instance, so the tests can
// compare exact lists.
std::vector<std::string> EqualizerCalls(MardelFake::State* fake) {
  std::vector<std::string> names;
  for (const std::string& name : fake->CallNames())
    if (name.find("equalizer") != std::string::npos) names.push_back(name);
  return names;
}

TEST_F(EqualizerFake, PresetIsMadeOnceAndReleasedOnce) {
  Loaded("v3_0_20");
  void* handle = nullptr;
  {
    TMardelEqualizer equalizer(&vlc, 3);
    EXPECT_EQ(fake->created["equalizer"], 0);  // nothing before the first need
    handle = equalizer.GetHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(equalizer.GetHandle(), handle);
    EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(handle)->text, "3");
    EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_new_from_preset")[0].args,
              std::vector<std::string>{"3"});
  }
  EXPECT_EQ(EqualizerCalls(fake),
            (std::vector<std::string>{"libvlc_audio_equalizer_new_from_preset",
                                      "libvlc_audio_equalizer_release"}));
  // The id is read through the handle after the wrapper has gone, which relies on the fake keeping
  // released objects readable.
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_release")[0].args[0], Id(handle));
  EXPECT_EQ(fake->created["equalizer"], 1);
  EXPECT_EQ(fake->released["equalizer"], 1);
}

TEST_F(EqualizerFake, NoPresetIsBlank) {
  Loaded("v3_0_20");
  {
    TMardelEqualizer equalizer(&vlc, NoPreset);
    ASSERT_NE(equalizer.GetHandle(), nullptr);
    EXPECT_EQ(reinterpret_cast<MardelFake::Object*>(equalizer.GetHandle())->text, "");
  }
  EXPECT_EQ(EqualizerCalls(fake), (std::vector<std::string>{"libvlc_audio_equalizer_new",
                                                            "libvlc_audio_equalizer_release"}));
  EXPECT_EQ(fake->released["equalizer"], 1);
}

TEST_F(EqualizerFake, UnknownPresetFallsBackToBlank) {
  Loaded("v3_0_20");
  // The override makes the preset call return null, but the call is still logged, so the list
  // below shows the failed attempt before the blank equalizer.
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_new_from_preset, nullptr);
  {
    TMardelEqualizer equalizer(&vlc, 99);
    ASSERT_NE(equalizer.GetHandle(), nullptr);
  }
  EXPECT_EQ(
      EqualizerCalls(fake),
      (std::vector<std::string>{"libvlc_audio_equalizer_new_from_preset",
                                "libvlc_audio_equalizer_new", "libvlc_audio_equalizer_release"}));
  // One, not two: the overridden preset call made no object.
  EXPECT_EQ(fake->created["equalizer"], 1);
  EXPECT_EQ(fake->released["equalizer"], 1);
}

TEST_F(EqualizerFake, BandQueriesNeverMakeTheEqualizer) {
  Loaded("v3_0_20");
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_band_count, 10u);
  // Band 3 gives 60 + 0.5 * 3 = 61.5. The hook takes just the index, so the query needs no
  // equalizer handle.
  MARDEL_FAKE_HOOK(fake, libvlc_audio_equalizer_get_band_frequency,
                   [](unsigned index) { return 60.0f + 0.5f * index; });
  {
    TMardelEqualizer equalizer(&vlc, 0);
    EXPECT_EQ(equalizer.GetBandCount(), 10u);
    EXPECT_FLOAT_EQ(equalizer.GetBandFrequency(3), 61.5f);
    EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_get_band_frequency")[0].args,
              std::vector<std::string>{"3"});
  }
  EXPECT_EQ(EqualizerCalls(fake),
            (std::vector<std::string>{"libvlc_audio_equalizer_get_band_count",
                                      "libvlc_audio_equalizer_get_band_frequency"}));
  EXPECT_EQ(fake->created["equalizer"], 0);
  EXPECT_EQ(fake->released["equalizer"], 0);
}

TEST_F(EqualizerFake, AmplificationsComeFromTheEqualizer) {
  Loaded("v3_0_20");
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_preamp, 12.0f);
  // Band 4 gives -1.25 * 4 = -5.
  MARDEL_FAKE_HOOK(fake, libvlc_audio_equalizer_get_amp_at_index,
                   [](libvlc_equalizer_t*, unsigned band) { return -1.25f * band; });
  TMardelEqualizer equalizer(&vlc, 5);
  EXPECT_FLOAT_EQ(equalizer.GetPreamp(), 12.0f);  // makes the equalizer
  EXPECT_FLOAT_EQ(equalizer.GetAmpAtIndex(4), -5.0f);
  // Taken after both reads: the ids in the log must match this handle, which shows that the reads
  // shared one equalizer.
  const std::string id = Id(equalizer.GetHandle());
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_get_preamp")[0].args,
            std::vector<std::string>{id});
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_get_amp_at_index")[0].args,
            (std::vector<std::string>{id, "4"}));
  EXPECT_EQ(fake->created["equalizer"], 1);
}

// After an unload the release entry point holds a placeholder; nothing is given back.
TEST_F(EqualizerFake, OutlivingLibvlcReleasesNothingAndReportsNothing) {
  Loaded("v3_0_20");
  // Held by pointer so that it can be destroyed after the unload, while the fixture is still alive
  // to check the result.
  auto equalizer = std::make_unique<TMardelEqualizer>(&vlc, 3);
  ASSERT_NE(equalizer->GetHandle(), nullptr);
  UnloadLibvlc();
  ASSERT_EQ(LibvlcHandle, nullptr);
  equalizer.reset();
  EXPECT_EQ(fake->released["equalizer"], 0);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_release").size(), 0u);
  // TearDown checks that no placeholder reported.
}

TEST_F(EqualizerFake, NeutralWithoutInstance) {
  WithoutInstance();
  fake->ClearCalls();
  {
    TMardelEqualizer equalizer(&vlc, 0);
    EXPECT_EQ(equalizer.GetHandle(), nullptr);
    EXPECT_EQ(equalizer.GetPreamp(), 0.0f);
    EXPECT_EQ(equalizer.GetAmpAtIndex(0), 0.0f);
    // libvlc is loaded here and the band queries take no equalizer, yet without an instance they
    // too return zero and leave no call in the log.
    EXPECT_EQ(equalizer.GetBandCount(), 0u);
    EXPECT_EQ(equalizer.GetBandFrequency(0), 0.0f);
  }
  EXPECT_EQ(EqualizerCalls(fake), std::vector<std::string>{});
}

}  // namespace
}  // namespace Mardel
