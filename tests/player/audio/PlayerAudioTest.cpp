// Audio operations of the player against the fake libvlc.
#include <cstdlib>
#include <memory>
#include <sstream>

#include "binding/PlaceholderReports.h"
#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using Audio = FakePlayer;
using Texts = std::vector<std::string>;

// How the fake records a pointer that is not one of its objects.
std::string Recorded(const void* pointer) {
  if (pointer == nullptr) return "nil";
  std::ostringstream text;
  text << pointer;
  return text.str();
}

Texts Items(const TStringList& list) { return list; }

// Reads the integer stored beside each text, index by index, so a test can compare the numbers
// apart from the texts that Items returns.
std::vector<int> Objects(const TStringList& list) {
  std::vector<int> objects;
  for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Objects(i));
  return objects;
}

// Three filter modules; the second has no short name and no help.
char kEq[] = "equalizer", kEqShort[] = "EQ", kEqLong[] = "Equalizer \xC3\xA9", kEqHelp[] = "bands";
char kGain[] = "gain", kGainLong[] = "Gain";
char kNorm[] = "normvol", kNormShort[] = "Norm", kNormLong[] = "Normalizer", kNormHelp[] = "h";
// The records are defined from the tail up, since each initializer takes the address of the record
// after it. Walked from the head kFilters, the order is equalizer, gain, normvol.
libvlc_module_description_t kNormRecord{kNorm, kNormShort, kNormLong, kNormHelp, nullptr};
libvlc_module_description_t kGainRecord{kGain, nullptr, kGainLong, nullptr, &kNormRecord};
libvlc_module_description_t kFilters{kEq, kEqShort, kEqLong, kEqHelp, &kGainRecord};

struct FilterCase {
  bool video;
  // Selects the text taken from each module record: 0 the name, 1 the short name, 2 the long name,
  // 3 the help. The cases with 4 and -1 expect an empty list.
  std::int32_t field;
  Texts items;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
  *os << (c.video ? "video" : "audio") << " field " << c.field;
}

class FilterLists : public FakePlayer, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterLists, TakeTheFieldSkipNilTextsAndGiveTheListBack) {
  const FilterCase& c = GetParam();
  Load("v3_0_20");
  // The media player has to exist first: without it the getters return an empty list and never
  // reach the hook, as the test of lists before playing shows.
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  auto hook = [](libvlc_instance_t*) { return &kFilters; };
  if (c.video)
    MARDEL_FAKE_HOOK(fake, libvlc_video_filter_list_get, hook);
  else
    MARDEL_FAKE_HOOK(fake, libvlc_audio_filter_list_get, hook);
  // Forgets the calls made while the media player was created, so the exact comparison of call
  // names below sees the list calls alone.
  fake->ClearCalls();
  std::unique_ptr<TStringList> list(c.video ? player->GetVideoFilterList(c.field)
                                            : player->GetAudioFilterList(c.field));
  ASSERT_NE(list, nullptr);
  // With field 1 the walk gives EQ, finds no short name on gain and goes on to Norm, so a nil text
  // drops its item and does not end the walk.
  EXPECT_EQ(Items(*list), c.items);
  EXPECT_EQ(Objects(*list), std::vector<int>(c.items.size(), 0));
  const char* get = c.video ? "libvlc_video_filter_list_get" : "libvlc_audio_filter_list_get";
  // Holds for fields 4 and -1 as well: the list is fetched and released even when no text can come
  // out of it.
  EXPECT_EQ(fake->CallNames(), (Texts{get, "libvlc_module_description_list_release"}));
  // The release must get the head of the chain, not the record where the walk ended, because
  // libvlc frees the chain from the pointer it is given.
  EXPECT_EQ(fake->CallsOf("libvlc_module_description_list_release")[0].args,
            Texts{Recorded(&kFilters)});
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FilterLists,
    ::testing::Values(FilterCase{false, 0, {"equalizer", "gain", "normvol"}},
                      FilterCase{false, 1, {"EQ", "Norm"}},
                      FilterCase{false, 2, {"Equalizer \xC3\xA9", "Gain", "Normalizer"}},
                      FilterCase{false, 3, {"bands", "h"}}, FilterCase{false, 4, {}},
                      FilterCase{false, -1, {}},
                      FilterCase{true, 0, {"equalizer", "gain", "normvol"}},
                      FilterCase{true, 1, {"EQ", "Norm"}}, FilterCase{true, 4, {}}));

// No hook is set here, so the fake's getter hands back nil. The filter lists pass that nil on to
// the release call, unlike the track, output and device lists, which skip the release.
TEST_F(Audio, FilterListWithoutModulesStillGivesBackTheNilHead) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  std::unique_ptr<TStringList> list(player->GetVideoFilterList(0));
  EXPECT_EQ(list->Count(), 0);
  auto release = fake->CallsOf("libvlc_module_description_list_release");
  ASSERT_EQ(release.size(), 1u);
  EXPECT_EQ(release[0].args, Texts{"nil"});
}

// Before the media player exists the list getters still return an empty list object, not nil, and
// neither reading nor setting the channel creates the player.
TEST_F(Audio, ListsThatNeedTheMediaPlayerAreEmptyBeforePlayingWithoutAskingLibvlc) {
  Load("v3_0_20");
  std::unique_ptr<TStringList> audio(player->GetAudioFilterList(0));
  std::unique_ptr<TStringList> video(player->GetVideoFilterList(0));
  std::unique_ptr<TStringList> tracks(player->GetAudioTrackList());
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(video, nullptr);
  ASSERT_NE(tracks, nullptr);
  EXPECT_EQ(audio->Count() + video->Count() + tracks->Count(), 0);
  // Without a media player to ask, the answer is -1, the value libvlc itself uses for a channel
  // error.
  EXPECT_EQ(player->GetAudioChannel(), -1);
  player->SetAudioChannel(2);
  EXPECT_TRUE(fake->CallNames().empty());
}

// Tracks, among them one with a negative id and one without a name.
char kDisable[] = "Disable", kTrack1[] = "Track 1 - [English]", kTrack2[] = "Track 2";
// Again defined from the tail up: the ids run -1, 1, 3, 7 from the head kTracks, and the record
// with id 3 has no name.
libvlc_track_description_t kTrack2Record{7, kTrack2, nullptr};
libvlc_track_description_t kNoName{3, nullptr, &kTrack2Record};
libvlc_track_description_t kTrack1Record{1, kTrack1, &kNoName};
libvlc_track_description_t kTracks{-1, kDisable, &kTrack1Record};

struct TrackCase {
  const char* variant;
  const char* release;
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.variant; }

class TrackList : public FakePlayer, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackList, NamesWithTheirIdsAndTheListGivenBackByTheVersionsCall) {
  Load(GetParam().variant);
  std::vector<std::string> reports;
  SetPlaceholderReporter([&](const std::string& message) { reports.push_back(message); });
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  MARDEL_FAKE_HOOK(fake, libvlc_audio_get_track_description,
                   [](libvlc_media_player_t*) { return &kTracks; });
  fake->ClearCalls();
  std::unique_ptr<TStringList> list(player->GetAudioTrackList());
  EXPECT_EQ(Items(*list), (Texts{"Disable", "Track 1 - [English]", "Track 2"}));
  // The ids are stored beside the names, not the positions: Track 2 is the third item but carries
  // 7. The negative id of Disable is kept, and 3 goes with its nameless record.
  EXPECT_EQ(Objects(*list), (std::vector<int>{-1, 1, 7}));
  const std::string playerArg = "#" + std::to_string(fake->ObjectsOf("media_player")[0]->id);
  auto names = fake->CallNames();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], GetParam().release);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_get_track_description")[0].args, Texts{playerArg});
  EXPECT_EQ(fake->CallsOf(GetParam().release)[0].args, Texts{Recorded(&kTracks)});
  EXPECT_TRUE(reports.empty());
  SetPlaceholderReporter({});
}

INSTANTIATE_TEST_SUITE_P(
    Versions, TrackList,
    ::testing::Values(TrackCase{"v1_1_1", "libvlc_track_description_release"},
                      TrackCase{"v2_0_8", "libvlc_track_description_list_release"},
                      TrackCase{"v3_0_20", "libvlc_track_description_list_release"}));

// The fake answers nil without a hook. Here nil means no release call at all, so the getter is the
// one call recorded.
TEST_F(Audio, TrackListOfAMediaWithoutTracksReleasesNothing) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  std::unique_ptr<TStringList> list(player->GetAudioTrackList());
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(fake->CallNames(), Texts{"libvlc_audio_get_track_description"});
}

TEST_F(Audio, EqualizerPresetsBandsAndFrequencies) {
  Load("v3_0_20");
  // A count beyond 16 bits is truncated: 0x10003 presets are 3.
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_preset_count, 0x10003u);
  // The full count would be 65539. Any index from 3 on answers beyond, so a loop over the
  // untruncated count would put that text into the list.
  MARDEL_FAKE_HOOK(fake, libvlc_audio_equalizer_get_preset_name, [](unsigned index) {
    static const char* names[] = {"Flat", nullptr, "Rock"};
    return index < 3 ? names[index] : "beyond";
  });
  MARDEL_FAKE_RETURN(fake, libvlc_audio_equalizer_get_band_count, 0x1000Au);
  // Doubles per band from 31.25, so band 5 gives 31.25 * 32 = 1000, which a float holds exactly
  // and EXPECT_EQ can compare.
  MARDEL_FAKE_HOOK(fake, libvlc_audio_equalizer_get_band_frequency,
                   [](unsigned band) { return 31.25f * static_cast<float>(1u << band); });
  std::unique_ptr<TStringList> presets(player->GetEqualizerPresetList());
  EXPECT_EQ(Items(*presets), (Texts{"Flat", "Rock"}));
  // The stored number is the preset's index in libvlc, not its place in the list: the nameless
  // preset 1 is dropped, yet Rock keeps 2.
  EXPECT_EQ(Objects(*presets), (std::vector<int>{0, 2}));
  Texts asked;
  for (const auto& call : fake->CallsOf("libvlc_audio_equalizer_get_preset_name"))
    asked.push_back(call.args[0]);
  EXPECT_EQ(asked, (Texts{"0", "1", "2"}));
  // The count 0x1000A is cut to its low 16 bits, 0x000A, which is 10.
  EXPECT_EQ(player->GetEqualizerBandCount(), 10);
  EXPECT_EQ(player->GetEqualizerBandFrequency(5), 1000.0f);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_equalizer_get_band_frequency").back().args, Texts{"5"});
  // None of these needs the media player.
  EXPECT_EQ(fake->created["media_player"], 0);
}

// Points the loader at a directory that does not exist, then checks that queries come back empty
// or neutral and that the setters return without effect.
TEST_F(Audio, WithLibvlcUnavailableEqualizerAndOutputQueriesAreNeutral) {
  ::setenv("MARDEL_LIBVLC_DIR", "/nonexistent/mardel-libvlc", 1);
  std::unique_ptr<TStringList> presets(player->GetEqualizerPresetList());
  std::unique_ptr<TStringList> outputs(player->GetAudioOutputList(true, "|"));
  std::unique_ptr<TStringList> devices(player->GetAudioOutputDeviceList("pulse", true, "|"));
  std::unique_ptr<TStringList> enumerated(player->GetAudioOutputDeviceEnum(true, "|"));
  // A load error shows that loading was tried and failed, so the empty results below come from the
  // missing library and not from a player that never looked.
  EXPECT_NE(LibvlcLoadError, "");
  EXPECT_EQ(presets->Count() + outputs->Count() + devices->Count() + enumerated->Count(), 0);
  EXPECT_EQ(player->GetEqualizerBandCount(), 0);
  EXPECT_EQ(player->GetEqualizerBandFrequency(0), 0.0f);
  player->SetEqualizerPreset(1);
  player->SetAudioOutputDevice("pulse", "sink");
  EXPECT_EQ(player->LastAudioOutput(), "");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "");
  EXPECT_EQ(player->GetAudioChannel(), -1);
  ::unsetenv("MARDEL_LIBVLC_DIR");
}

// The directory set here holds a usable fake, so loading would succeed if any call tried it. The
// results are empty because a designed player does not try.
TEST_F(Audio, DesignedPlayerLoadsNoLibvlc) {
  ::setenv("MARDEL_LIBVLC_DIR", MARDEL_FAKE_ROOT "/v3_0_20", 1);
  TMardelPlayer designed(window.get(), true);
  std::unique_ptr<TStringList> presets(designed.GetEqualizerPresetList());
  std::unique_ptr<TStringList> outputs(designed.GetAudioOutputList(false, "|"));
  std::unique_ptr<TStringList> devices(designed.GetAudioOutputDeviceList("alsa", false, "|"));
  std::unique_ptr<TStringList> enumerated(designed.GetAudioOutputDeviceEnum(false, "|"));
  designed.SetEqualizerPreset(2);
  designed.SetAudioOutputDevice("alsa", "hw:0");
  EXPECT_EQ(presets->Count() + outputs->Count() + devices->Count() + enumerated->Count(), 0);
  EXPECT_EQ(designed.GetEqualizerBandCount(), 0);
  EXPECT_EQ(designed.LastAudioOutputDeviceId(), "");
  // Attach finds the fake in a loaded library, so nil here shows that none of the calls above
  // loaded one.
  EXPECT_EQ(MardelFake::Attach(), nullptr);
  ::unsetenv("MARDEL_LIBVLC_DIR");
}

struct PresetCase {
  std::uint32_t preset;
  const char* fromPreset;  // the preset libvlc is asked for, or nil for none
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << "preset " << c.preset; }

class EqualizerPreset : public FakePlayer, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(EqualizerPreset, CreatesTheMediaPlayerAndSetsTheEqualizerThenReleasesIt) {
  Load("v3_0_20");
  player->SetEqualizerPreset(GetParam().preset);
  // Nothing has asked for the media player before, so the count of 1 shows that setting a preset
  // creates it by itself.
  ASSERT_EQ(fake->created["media_player"], 1);
  const std::string playerArg = "#" + std::to_string(fake->ObjectsOf("media_player")[0]->id);
  auto set = fake->CallsOf("libvlc_media_player_set_equalizer");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].args[0], playerArg);
  // The value 0xFFFF means no preset: libvlc gets a nil equalizer, which switches the equalizer
  // off, and no equalizer object is made.
  if (GetParam().fromPreset == nullptr) {
    EXPECT_EQ(set[0].args[1], "nil");
    EXPECT_EQ(fake->created["equalizer"], 0);
    return;
  }
  auto made = fake->CallsOf("libvlc_audio_equalizer_new_from_preset");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].args, Texts{GetParam().fromPreset});
  const std::string equalizer = "#" + std::to_string(fake->ObjectsOf("equalizer")[0]->id);
  EXPECT_EQ(set[0].args[1], equalizer);
  // Given back at once, after libvlc took its settings.
  auto names = fake->CallNames();
  // The search for the release starts at the set call, so a release recorded before it would not
  // be found; the count of 1 below rules out a second one.
  auto setAt = std::find(names.begin(), names.end(), "libvlc_media_player_set_equalizer");
  EXPECT_NE(std::find(setAt, names.end(), "libvlc_audio_equalizer_release"), names.end());
  EXPECT_EQ(fake->released["equalizer"], 1);
}

// A too large preset is held at 65534, the highest number below the no-preset value 0xFFFF.
// Cutting 0x10000 to 16 bits, as is done for the counts, would give 0 and select the first preset.
INSTANTIATE_TEST_SUITE_P(Presets, EqualizerPreset,
                         ::testing::Values(PresetCase{0xFFFF, nullptr}, PresetCase{0, "0"},
                                           PresetCase{17, "17"},
                                           // no preset lies beyond 16 bits
                                           PresetCase{0x10000, "65534"}));

TEST_F(Audio, EqualizerPresetGetsTheMediaPlayerAgainWhenItExists) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  fake->ClearCalls();
  player->SetEqualizerPreset(0xFFFF);
  // GetPlayerHandle sets the title display again, which shows it ran.
  EXPECT_GT(Count(fake->CallNames(), "libvlc_media_player_set_video_title_display"), 0u);
  // The count survives ClearCalls, so it includes the creation above and shows that no second
  // media player was made.
  EXPECT_EQ(fake->created["media_player"], 1);
}

// Outputs and devices: one with a description, one without, one without a name.
char kA[] = "a", kB[] = "b", kC[] = "c", kOrphan[] = "orphan";
// Has a description but no name. It must be left out entirely, so the text orphan appears in none
// of the expected lists.
libvlc_audio_output_t kOutputNoName{nullptr, kOrphan, nullptr};
libvlc_audio_output_t kOutputC{kC, nullptr, &kOutputNoName};
libvlc_audio_output_t kOutputs{kA, kB, &kOutputC};
char kId[] = "id", kSink[] = "sink-1", kSinkText[] = "Speakers \xC3\xA9";
// Device records put the link to the next record first, unlike output records, which end with it.
libvlc_audio_output_device_t kDeviceNoId{nullptr, nullptr, kOrphan};
libvlc_audio_output_device_t kDeviceId{&kDeviceNoId, kId, nullptr};
libvlc_audio_output_device_t kDevices{&kDeviceId, kSink, kSinkText};

struct OutputCase {
  bool withDescription;
  std::string separator;
  Texts outputs;
  Texts devices;
};
void PrintTo(const OutputCase& c, std::ostream* os) {
  *os << (c.withDescription ? "with description" : "names only") << " separator [" << c.separator
      << "]";
}

class OutputLists : public FakePlayer, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputLists, JoinNameSeparatorAndDescriptionAndGiveEachListBack) {
  const OutputCase& c = GetParam();
  Load("v3_0_20");
  MARDEL_FAKE_HOOK(fake, libvlc_audio_output_list_get,
                   [](libvlc_instance_t*) { return &kOutputs; });
  MARDEL_FAKE_HOOK(fake, libvlc_audio_output_device_list_get,
                   [](libvlc_instance_t*, const char*) { return &kDevices; });
  MARDEL_FAKE_HOOK(fake, libvlc_audio_output_device_enum,
                   [](libvlc_media_player_t*) { return &kDevices; });

  std::unique_ptr<TStringList> outputs(player->GetAudioOutputList(c.withDescription, c.separator));
  EXPECT_EQ(Items(*outputs), c.outputs);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_output_list_release").at(0).args,
            Texts{Recorded(&kOutputs)});

  std::unique_ptr<TStringList> devices(
      player->GetAudioOutputDeviceList("pulse", c.withDescription, c.separator));
  EXPECT_EQ(Items(*devices), c.devices);
  EXPECT_EQ(fake->CallsOf("libvlc_audio_output_device_list_get").at(0).args[1], "\"pulse\"");
  // The output list and the device list by module need the libvlc instance alone; the enumeration
  // further down is what creates the media player.
  EXPECT_EQ(fake->created["media_player"], 0);

  std::unique_ptr<TStringList> enumerated(
      player->GetAudioOutputDeviceEnum(c.withDescription, c.separator));
  EXPECT_EQ(Items(*enumerated), c.devices);
  EXPECT_EQ(fake->created["media_player"], 1);
  auto release = fake->CallsOf("libvlc_audio_output_device_list_release");
  ASSERT_EQ(release.size(), 2u);
  EXPECT_EQ(release[0].args, Texts{Recorded(&kDevices)});
  EXPECT_EQ(release[1].args, Texts{Recorded(&kDevices)});
}

// With descriptions on, the separator is written even when the description is nil, which gives c|
// and id|. An empty separator joins a and b to ab. Without descriptions the separator is ignored.
INSTANTIATE_TEST_SUITE_P(
    Joins, OutputLists,
    ::testing::Values(OutputCase{false, "|", {"a", "c"}, {"sink-1", "id"}},
                      OutputCase{true, "|", {"a|b", "c|"}, {"sink-1|Speakers \xC3\xA9", "id|"}},
                      OutputCase{
                          true, " - ", {"a - b", "c - "}, {"sink-1 - Speakers \xC3\xA9", "id - "}},
                      OutputCase{true, "", {"ab", "c"}, {"sink-1Speakers \xC3\xA9", "id"}}));

TEST_F(Audio, OutputListsWithoutRecordsReleaseNothing) {
  Load("v3_0_20");
  std::unique_ptr<TStringList> outputs(player->GetAudioOutputList(true, "|"));
  std::unique_ptr<TStringList> devices(player->GetAudioOutputDeviceList("", true, "|"));
  std::unique_ptr<TStringList> enumerated(player->GetAudioOutputDeviceEnum(true, "|"));
  EXPECT_EQ(outputs->Count() + devices->Count() + enumerated->Count(), 0);
  EXPECT_TRUE(fake->CallsOf("libvlc_audio_output_list_release").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_audio_output_device_list_release").empty());
  // An empty module name travels as an empty text, not as nil.
  EXPECT_EQ(fake->CallsOf("libvlc_audio_output_device_list_get").at(0).args[1], "\"\"");
}

// One step of the device rules: the call, what libvlc receives, what is remembered.
struct DeviceStep {
  const char* output;  // nil calls SetAudioOutputDeviceId
  const char* device;
  const char* module;  // as recorded by the fake
  const char* deviceArg;
  const char* lastOutput;
  const char* lastDevice;
};

TEST_F(Audio, OutputDeviceIsSetClearedAndRememberedThenReappliedOnTheNextPlay) {
  Load("v3_0_20");
  // The steps share one player, so each also checks that it replaces what the step before
  // remembered: setting hw:1 by identifier clears the output pulse. An empty output becomes nil,
  // while an empty device is sent as an empty text.
  const DeviceStep steps[] = {
      {"", "", "nil", "\"\"", "", ""},
      {"pulse", "sink-1", "\"pulse\"", "\"sink-1\"", "pulse", "sink-1"},
      {nullptr, "hw:1", "nil", "\"hw:1\"", "", "hw:1"},
      {"alsa", "", "\"alsa\"", "\"\"", "alsa", ""},
      {nullptr, "d\xC3\xA9v", "nil", "\"d\xC3\xA9v\"", "", "d\xC3\xA9v"},
  };
  for (const DeviceStep& step : steps) {
    fake->ClearCalls();
    if (step.output == nullptr)
      player->SetAudioOutputDeviceId(QString::fromUtf8(step.device));
    else
      player->SetAudioOutputDevice(QString::fromUtf8(step.output), QString::fromUtf8(step.device));
    auto set = fake->CallsOf("libvlc_audio_output_device_set");
    ASSERT_EQ(set.size(), 1u) << step.device;
    EXPECT_EQ(set[0].args[1], step.module) << step.device;
    EXPECT_EQ(set[0].args[2], step.deviceArg) << step.device;
    EXPECT_EQ(player->LastAudioOutput(), QString::fromUtf8(step.lastOutput)) << step.device;
    EXPECT_EQ(player->LastAudioOutputDeviceId(), QString::fromUtf8(step.lastDevice)) << step.device;
  }
  EXPECT_EQ(fake->created["media_player"], 1);

  // The remembered identifier is applied again when the next media starts.
  fake->ClearCalls();
  player->Play("file:///clip.mp4");
  auto set = fake->CallsOf("libvlc_audio_output_device_set");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].args[1], "nil");
  EXPECT_EQ(set[0].args[2], "\"d\xC3\xA9v\"");
  auto names = fake->CallNames();
  EXPECT_LT(std::find(names.begin(), names.end(), "libvlc_media_player_play"),
            std::find(names.begin(), names.end(), "libvlc_audio_output_device_set"));

  // A play request naming a device wins and becomes the remembered one.
  fake->ClearCalls();
  player->Play("file:///clip.mp4", "pulse", "sink-2");
  set = fake->CallsOf("libvlc_audio_output_device_set");
  // One call shows that the remembered device is not applied first and then overridden.
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].args[1], "\"pulse\"");
  EXPECT_EQ(set[0].args[2], "\"sink-2\"");
  EXPECT_EQ(player->LastAudioOutput(), "pulse");
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "sink-2");

  // Stopping keeps the remembered device.
  player->Stop(1000);
  EXPECT_EQ(player->LastAudioOutputDeviceId(), "sink-2");
}

TEST_F(Audio, ChannelIsReadAndSetUnchangedOnTheMediaPlayer) {
  Load("v3_0_20");
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  const std::string playerArg = "#" + std::to_string(fake->ObjectsOf("media_player")[0]->id);
  // The values 1 to 5 are libvlc's channel modes and -1 its error value; even -1 is passed through
  // both ways without a check.
  for (int channel : {-1, 1, 2, 3, 4, 5}) {
    MARDEL_FAKE_RETURN(fake, libvlc_audio_get_channel, channel);
    EXPECT_EQ(player->GetAudioChannel(), channel);
    fake->ClearCalls();
    player->SetAudioChannel(channel);
    EXPECT_EQ(fake->CallsOf("libvlc_audio_set_channel").at(0).args,
              (Texts{playerArg, std::to_string(channel)}));
  }
}

struct MissingCase {
  const char* variant;
  const char* operation;
  Texts reports;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.operation << " on " << c.variant; }

class MissingEntryPoints : public FakePlayer, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEntryPoints, GiveAnEmptyResultAfterTheirReports) {
  const MissingCase& c = GetParam();
  Load(c.variant);
  std::vector<std::string> reports;
  SetPlaceholderReporter([&](const std::string& message) { reports.push_back(message); });
  // The filter list needs a media player, or it would return before looking for the missing
  // function. Its creation is covered by the reporter too, and adds no line for the variants used
  // here.
  ASSERT_NE(player->GetPlayerHandle(), nullptr);
  const std::string operation = c.operation;
  std::unique_ptr<TStringList> list;
  if (operation == "filters") list = player->GetAudioFilterList(0);
  if (operation == "devices") list = player->GetAudioOutputDeviceList("alsa", false, "|");
  if (operation == "enum") list = player->GetAudioOutputDeviceEnum(false, "|");
  if (operation == "presets") list = player->GetEqualizerPresetList();
  // Also stops a case whose operation matches none of the names above, which would leave the list
  // nil.
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(reports, c.reports);
  SetPlaceholderReporter({});
}

// The filters case reports two functions because the nil result of the missing getter still goes
// to the release call. The device cases report one, since a nil list is not released there, and a
// missing preset count gives 0, so no name is asked for.
INSTANTIATE_TEST_SUITE_P(
    Versions, MissingEntryPoints,
    ::testing::Values(
        MissingCase{"v1_1_1",
                    "filters",
                    {"libvlc_audio_filter_list_get require libvlc 2.0.0",
                     "libvlc_module_description_list_release require libvlc 2.0.0"}},
        MissingCase{
            "v2_0_8", "devices", {"libvlc_audio_output_device_list_get require libvlc 2.1.0"}},
        MissingCase{"v2_1_5", "enum", {"libvlc_audio_output_device_enum require libvlc 2.2.0"}},
        MissingCase{"v2_1_5",
                    "presets",
                    {"libvlc_audio_equalizer_get_preset_count require libvlc 2.2.0"}}));

}  // namespace
}  // namespace MardelPlayerTest
