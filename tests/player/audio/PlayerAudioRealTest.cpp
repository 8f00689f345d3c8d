// Audio operations of the player with the installed libvlc and a clip with one audio track.
#include <algorithm>
#include <cmath>

#include "tests/player/RealPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Texts = std::vector<std::string>;

// Runs the player's audio methods against the installed libvlc, from lists of outputs, devices,
// presets and filters to the sound that comes out. Lists that need no media are read first;
// tracks, stereo mode and the playing output's devices need a clip that plays. The equalizer is
// judged by its effect: libvlc writes the sound to a WAV file, and the loudness of that file is
// compared with and without a preset. Tests that need a real output replace the fixture's silent
// one through SetStartOptions before their first play. Since libvlc applies many changes late,
// results are polled with a time limit.
const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

QString ClipWithSound() { return SampleClip(MardelSamples::kTone320x240_10s_mkv); }

// Returns a copy as a plain vector, for the standard algorithms and GoogleTest's printing. As it
// is a value, a range-for over the result keeps it alive for the whole loop.
Texts Items(const TStringList& list) { return list; }

bool Contains(const Texts& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

using RealAudio = RealPlayer;

TEST_F(RealAudio, OutputsAndTheirDevices) {
  // The caller owns the returned list, hence the unique_ptr here and below.
  std::unique_ptr<TStringList> names(player->GetAudioOutputList(false, "|"));
  for (const char* output : {"adummy", "pulse", "alsa", "afile"})
    EXPECT_TRUE(Contains(Items(*names), output)) << output;

  // Each output with its description after the separator.
  std::unique_ptr<TStringList> described(player->GetAudioOutputList(true, "|"));
  ASSERT_EQ(described->Count(), names->Count());
  for (int i = 0; i < names->Count(); ++i) {
    const std::string& item = described->Strings(i);
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(item.rfind(names->Strings(i) + "|", 0), 0u) << item;
    // Requires a description that is not empty: "alsa|" has 5 characters and fails, as more than 4
    // + 1 are needed.
    EXPECT_GT(item.size(), names->Strings(i).size() + 1) << item;
  }

  // ALSA always knows its null and default devices, with descriptions.
  std::unique_ptr<TStringList> alsa(player->GetAudioOutputDeviceList("alsa", true, "|"));
  ASSERT_GT(alsa->Count(), 0);
  for (const std::string& item : Items(*alsa)) {
    const auto bar = item.find('|');
    ASSERT_NE(bar, std::string::npos) << item;
    EXPECT_GT(bar, 0u) << item;
  }
  std::unique_ptr<TStringList> ids(player->GetAudioOutputDeviceList("alsa", false, "|"));
  ASSERT_EQ(ids->Count(), alsa->Count());
  // The text before the separator must equal the bare id at the same index, so both forms of the
  // list keep one order.
  EXPECT_EQ(alsa->Strings(0).substr(0, alsa->Strings(0).find('|')), ids->Strings(0));
  EXPECT_TRUE(Contains(Items(*ids), "null")) << ::testing::PrintToString(Items(*ids));
}

TEST_F(RealAudio, EighteenPresetsAndTenBands) {
  std::unique_ptr<TStringList> presets(player->GetEqualizerPresetList());
  ASSERT_EQ(presets->Count(), 18);
  EXPECT_EQ(presets->Strings(0), "Flat");
  EXPECT_EQ(presets->Strings(17), "Techno");
  EXPECT_TRUE(Contains(Items(*presets), "Full bass"));
  // The number stored with each name is the preset's index, the value that SetEqualizerPreset
  // takes.
  for (int i = 0; i < presets->Count(); ++i) EXPECT_EQ(presets->Objects(i), i);

  ASSERT_EQ(player->GetEqualizerBandCount(), 10);
  std::vector<float> frequencies;
  for (std::uint32_t band = 0; band < 10; ++band)
    frequencies.push_back(player->GetEqualizerBandFrequency(band));
  // Each band doubles the one before, from 31.25 Hz to 16 kHz in nine steps. These values are
  // exact as floats, so comparing for equality is sound.
  EXPECT_EQ(frequencies, (std::vector<float>{31.25f, 62.5f, 125.0f, 250.0f, 500.0f, 1000.0f,
                                             2000.0f, 4000.0f, 8000.0f, 16000.0f}));
  // libvlc's answer for a band it does not have.
  EXPECT_EQ(player->GetEqualizerBandFrequency(10), -1.0f);
}

TEST_F(RealAudio, WhilePlayingTrackListFilterListsAndChannel) {
  PlayClip(ClipWithSound());

  // The audio track list: libvlc's "Disable" entry and the clip's one track.
  std::unique_ptr<TStringList> tracks;
  // The tracks become known some time after playing starts. Each poll replaces the list, and the
  // last one is used by the checks below.
  ASSERT_TRUE(WaitFor(
      [&] {
        tracks = player->GetAudioTrackList();
        return tracks->Count() == 2;
      },
      milliseconds(3000)));
  EXPECT_EQ(tracks->Strings(0), "Disable");
  EXPECT_EQ(tracks->Objects(0), -1);
  EXPECT_EQ(tracks->Strings(1), "Track 1");
  EXPECT_GE(tracks->Objects(1), 0);

  std::unique_ptr<TStringList> audioFilters(player->GetAudioFilterList(0));
  std::unique_ptr<TStringList> videoFilters(player->GetVideoFilterList(0));
  std::unique_ptr<TStringList> longNames(player->GetVideoFilterList(2));
  EXPECT_TRUE(Contains(Items(*audioFilters), "equalizer"));
  EXPECT_TRUE(Contains(Items(*videoFilters), "adjust"));
  EXPECT_FALSE(Contains(Items(*videoFilters), "equalizer"));
  EXPECT_EQ(longNames->Count(), videoFilters->Count());
  // An index past the known texts gives an empty list, not null, so Count can be called on it.
  std::unique_ptr<TStringList> none(player->GetAudioFilterList(4));
  EXPECT_EQ(none->Count(), 0);

  // The stereo mode, set and read back.
  for (std::int32_t channel : {2, 3, 4, 1}) {
    player->SetAudioChannel(channel);
    EXPECT_TRUE(WaitFor([&] { return player->GetAudioChannel() == channel; }, milliseconds(2000)))
        << channel << " read " << player->GetAudioChannel();
  }
  EXPECT_EQ(player->GetState(), libvlc_Playing);
}

// The RMS of the 16-bit mono samples of a WAV file that libvlc's file output wrote; -1 when
// the file holds less than a quarter second.
double Loudness(const QString& file) {
  QFile wav(file);
  if (!wav.open(QIODevice::ReadOnly)) return -1;
  // The 44 bytes skipped are the header of a plain PCM WAV file; read as samples they would
  // distort the result.
  const QByteArray data = wav.readAll().mid(44);
  const auto* samples = reinterpret_cast<const std::int16_t*>(data.constData());
  const qsizetype count = data.size() / 2;
  // At 44100 samples a second, a quarter second is 11025 samples. Less than that says too little
  // about the tone.
  if (count < 44100 / 4) return -1;
  double sum = 0;
  // The first factor is made a double so that the product and the sum are not integers. Samples 3
  // and -4 give 25, then 12.5 as the mean and about 3.5 as the result.
  for (qsizetype i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST_F(RealAudio, PresetAppliedWhilePlayingShapesTheSoundAndNoneRemovesIt) {
  // libvlc's file output starts its file anew whenever the equalizer changes.
  const QString wav =
      kOutput + QString("/equalized-%1.wav").arg(QCoreApplication::applicationPid());
  TStringList options;
  options.Add("--aout=afile");
  options.Add("--audiofile-file=" + wav.toStdString());
  // Loudness reads 16-bit mono, so this format and the single channel must match what it expects.
  options.Add("--audiofile-format=s16");
  options.Add("--audiofile-channels=1");
  player->SetStartOptions(options);
  const QString tone = SampleClip(MardelSamples::kSound8000Hz_6s_mka);
  auto playUntil = [&](std::int64_t time) {
    EXPECT_TRUE(WaitFor([&] { return player->GetTime() > time; }, milliseconds(5000)));
  };

  PlayClip(tone);
  playUntil(800);
  player->Stop(1000);
  const double plain = Loudness(wav);
  // Makes sure that there is real sound to compare with; against near silence the later ratios
  // would mean nothing.
  ASSERT_GT(plain, 1000.0);

  // "Full bass" cuts the 8 kHz band hard.
  PlayClip(tone);
  player->SetEqualizerPreset(4);
  // The file starts anew at the preset, so enough must play after it for Loudness to have its
  // quarter second.
  playUntil(1500);
  EXPECT_EQ(player->GetState(), libvlc_Playing);
  player->Stop(1000);
  const double equalized = Loudness(wav);
  // Rules out the -1 of a missing or short file, which would pass the next check.
  EXPECT_GT(equalized, 0.0);
  // A tenth of the amplitude is a cut of 20 dB.
  EXPECT_LT(equalized, plain / 10) << plain;

  PlayClip(tone);
  player->SetEqualizerPreset(4);
  playUntil(1000);
  // 0xFFFF stands for no preset. Removing it restarts the file once more, so what is measured is
  // the sound after the removal, which must be within a tenth of the plain loudness.
  player->SetEqualizerPreset(0xFFFF);
  playUntil(2000);
  player->Stop(1000);
  EXPECT_NEAR(Loudness(wav), plain, plain / 10);
  QFile::remove(wav);
}

TEST_F(RealAudio, DevicesOfThePlayingOutputAndTheChosenOneNowOrOnTheNextPlay) {
  TStringList options;
  options.Add("--aout=alsa");
  player->SetStartOptions(options);
  PlayClip(ClipWithSound());
  // Takes no output name, as it asks the output that is playing; the clip must therefore run
  // first.
  std::unique_ptr<TStringList> devices(player->GetAudioOutputDeviceEnum(true, "|"));
  const Texts items = Items(*devices);
  EXPECT_TRUE(Contains(items, "default|Default")) << ::testing::PrintToString(items);
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const std::string& item) {
    return item.rfind("null|", 0) == 0;
  })) << ::testing::PrintToString(items);

  // Taken once and used again after the second play, so the player has to keep the same media
  // player across Stop and Play.
  libvlc_media_player_t* handle = player->GetPlayerHandle();
  auto device = [&] {
    // The text belongs to the caller and is copied before libvlc_free releases it; null becomes
    // "nil" so that a failure prints readably.
    char* id = libvlc_audio_output_device_get(handle);
    const std::string text = id == nullptr ? "nil" : id;
    libvlc_free(id);
    return text;
  };
  // Without a module libvlc switches the playing output at once.
  player->SetAudioOutputDeviceId("null");
  EXPECT_EQ(player->LastAudioOutput(), "");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "null");
  EXPECT_TRUE(WaitFor([&] { return device() == "null"; }, milliseconds(2000))) << device();

  // With a module libvlc takes the device when that output opens next: on the next play.
  player->SetAudioOutputDevice("alsa", "null");
  EXPECT_EQ(player->LastAudioOutput(), "alsa");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "null");
  player->Stop(1000);
  PlayClip(ClipWithSound());
  EXPECT_TRUE(WaitFor([&] { return device() == "null"; }, milliseconds(2000))) << device();
  EXPECT_EQ(player->LastAudioOutput(), "alsa");
}

TEST_F(RealAudio, TheDeviceChosenWithThePlayRequestHoldsWhilePlaying) {
  TStringList options;
  // The variable, when set, replaces the whole option and so must contain "--aout=" too.
  options.Add(std::getenv("MARDEL_T_AOUT") ? std::getenv("MARDEL_T_AOUT") : "--aout=alsa");
  player->SetStartOptions(options);
  const QString clip = ClipWithSound();
  auto device = [&] {
    return TakeLibvlcText(libvlc_audio_output_device_get(player->GetPlayerHandle()));
  };
  // libvlc may open its output after it says it plays; the choice must outlast that.
  for (const char* chosen : {"null", "default", "null"}) {
    player->Play(clip, "", chosen, 1000);
    EXPECT_TRUE(WaitFor([&] { return player->GetState() == libvlc_Playing; }, milliseconds(5000)));
    // The condition never holds, so this waits the full 1500 ms and gives a late output time to
    // open before the device is read.
    WaitFor([] { return false; }, milliseconds(1500));
    EXPECT_EQ(device(), chosen);
    EXPECT_EQ(player->LastAudioOutputDeviceId(), chosen);
  }
  player->Stop(1000);
}

}  // namespace
}  // namespace MardelPlayerTest
