/*
 * Tests TMardel, which loads libvlc, builds the argument vector, calls libvlc_new and keeps the
 * instance, all inside the first successful GetHandle. Options, TitleShow and LibvlcPath therefore
 * have to be set before that call. The loaded libvlc and its version are shared by all wrappers in
 * the process, while each wrapper releases its own instance. A failed GetHandle is not remembered,
 * so the next call tries again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ClassesFake.h"

namespace Mardel {
namespace {

using MardelTest::ClassesFake;
using MardelTest::FakePath;
using Arguments = std::vector<std::string>;

// Options of a caller: mixed case, empty, blank only, surrounded by blanks, a fixed one.
void AddCallerOptions(TMardel& vlc) {
  // Of these eight, three reach libvlc_new: "--osd", "  --spu  " with its blanks, and "--no-Osd".
  // Blank entries are dropped, and so is a text that differs from an earlier one just in case, or
  // repeats a fixed option such as "--quiet".
  vlc.AddOption("--osd");
  vlc.AddOption("--OSD");
  vlc.AddOption("");
  vlc.AddOption("   ");
  vlc.AddOption("  --spu  ");
  vlc.AddOption("--quiet");
  vlc.AddOption("--no-Osd");
  vlc.AddOption("--no-osd");
}

struct VersionCase {
  const char* variant;
  bool titleShow;
  std::uint32_t version;
  Arguments tail;  // what follows the caller's options
};

// googletest finds this by argument-dependent lookup and uses it to show the parameter in its
// messages.
void PrintTo(const VersionCase& c, std::ostream* out) {
  *out << c.variant << (c.titleShow ? " with title" : "");
}

// Joins the fixture to the parameter, so each version case also gets the check for placeholder
// reports in TearDown.
class ArgumentsByVersion : public ClassesFake, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ArgumentsByVersion, ExactVectorHandedToLibvlcNew) {
  const VersionCase& c = GetParam();
  vlc.TitleShow = c.titleShow;
  AddCallerOptions(vlc);
  vlc.LibvlcPath = FakePath(c.variant);
  libvlc_instance_t* handle = vlc.GetHandle();
  ASSERT_NE(handle, nullptr);
  // Attached after GetHandle, since that call is what loads the variant.
  MardelFake::State* fake = MardelFake::Attach();
  ASSERT_NE(fake, nullptr);

  // The order is the directory, the fixed options, the caller's options, then the tail that
  // depends on version and title.
  Arguments expected = {MardelFake::VariantDirectory(c.variant),
                        "--ignore-config",
                        "--intf=dummy",
                        "--quiet",
                        "--osd",
                        "  --spu  ",
                        "--no-Osd"};
  expected.insert(expected.end(), c.tail.begin(), c.tail.end());
  EXPECT_EQ(fake->newArguments, expected);
  ASSERT_EQ(fake->CallsOf("libvlc_new").size(), 1u);
  // The logged count includes the directory: for v1_0_5 it is 7 + 1 = 8.
  EXPECT_EQ(fake->CallsOf("libvlc_new")[0].args[0], std::to_string(expected.size()));
  EXPECT_EQ(vlc.GetVersion(), c.version);
  EXPECT_EQ(vlc.GetErrorText(), u"");
}

// Among these variants the title switch is passed up to 2.0.8 and left out from 2.1.5, where
// TitleShow has no effect. The sub-filter option starts with 1.1.1 and the sub-source option with
// 2.0.8.
INSTANTIATE_TEST_SUITE_P(
    Versions, ArgumentsByVersion,
    ::testing::Values(
        VersionCase{"v1_0_5", false, 0x00010005, {"--no-video-title-show"}},
        VersionCase{"v1_0_5", true, 0x00010005, {"--video-title-show"}},
        VersionCase{
            "v1_1_1", false, 0x00010101, {"--no-video-title-show", "--sub-filter=logo:marq"}},
        VersionCase{"v2_0_8",
                    true,
                    0x00020008,
                    {"--video-title-show", "--sub-filter=logo:marq", "--sub-source=marq"}},
        VersionCase{"v2_1_5", true, 0x00020105, {"--sub-filter=logo:marq", "--sub-source=marq"}},
        VersionCase{"v3_0_20", false, 0x00030014, {"--sub-filter=logo:marq", "--sub-source=marq"}}),
    [](const auto& info) {
      // Test names must be unique within the suite, and v1_0_5 occurs twice, hence the suffix.
      return std::string(info.param.variant) + (info.param.titleShow ? "_title" : "");
    });

TEST_F(ClassesFake, CallersOptionTakesTheFixedOnesPlace) {
  // The text equals a fixed option, so it appears once, at the caller's position and thus ahead of
  // "--sub-filter=logo:marq".
  vlc.AddOption("--sub-source=marq");
  Loaded("v3_0_20");
  EXPECT_EQ(fake->newArguments,
            (Arguments{MardelFake::VariantDirectory("v3_0_20"), "--ignore-config", "--intf=dummy",
                       "--quiet", "--sub-source=marq", "--sub-filter=logo:marq"}));
}

TEST_F(ClassesFake, SecondGetHandleBuildsNothing) {
  libvlc_instance_t* first = Loaded("v3_0_20").GetHandle();
  const std::size_t callsBefore = fake->calls.size();
  // Changes made after the instance exists have no effect on it: the argument vector still ends
  // with the old last entry.
  vlc.AddOption("--no-audio");
  vlc.TitleShow = true;
  EXPECT_EQ(vlc.GetHandle(), first);
  EXPECT_EQ(vlc.GetVersion(), 0x00030014u);
  EXPECT_EQ(fake->calls.size(), callsBefore);  // no libvlc_new, no version read
  EXPECT_EQ(fake->created["instance"], 1);
  EXPECT_EQ(fake->newArguments.back(), "--sub-source=marq");
}

TEST_F(ClassesFake, DestructionReleasesTheInstanceOnce) {
  libvlc_instance_t* handle = nullptr;
  {
    TMardel other;
    other.LibvlcPath = FakePath("v3_0_20");
    handle = other.GetHandle();
    ASSERT_NE(handle, nullptr);
    fake = MardelFake::Attach();
    EXPECT_EQ(fake->released["instance"], 0);
  }
  // The fixture's own wrapper never made an instance here, so this single release can only come
  // from the inner one.
  ASSERT_EQ(fake->CallsOf("libvlc_release").size(), 1u);
  EXPECT_EQ(fake->CallsOf("libvlc_release")[0].args[0], MardelTest::Id(handle));
  EXPECT_EQ(fake->released["instance"], 1);
  EXPECT_EQ(fake->released.count("instance overreleased"), 0u);
  EXPECT_NE(LibvlcHandle, nullptr);  // libvlc stays loaded
}

TEST_F(ClassesFake, WrapperWithoutInstanceReleasesNothing) {
  { TMardel unused; }
  // One unused wrapper dies before libvlc is loaded and one after. The fixture's wrapper is still
  // alive at the check, so its own release is not in the count.
  Loaded("v3_0_20");
  { TMardel unused; }
  EXPECT_EQ(fake->CallsOf("libvlc_release").size(), 0u);
}

TEST_F(ClassesFake, MissingLibvlcGivesNilAndTheLoadFailure) {
  vlc.LibvlcPath = u"/nonexistent/mardel-fake";
  EXPECT_EQ(vlc.GetVersion(), 0u);
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  const std::string failure = LibvlcLoadError;
  EXPECT_FALSE(failure.empty());
  EXPECT_EQ(vlc.GetErrorText(), Utf8ToWide(failure));
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetErrorText(), Utf8ToWide(LibvlcLoadError));
  EXPECT_EQ(vlc.GetVersion(), 0u);
  EXPECT_EQ(LibvlcHandle, nullptr);
}

TEST_F(ClassesFake, FallsBackToTheInstallDirectory) {
  // Replaces the directory set by SetUp, which sets it again before the next test.
  setenv("MARDEL_LIBVLC_DIR", MARDEL_FAKE_ROOT "/v2_1_5", 1);
  vlc.LibvlcPath = u"/nonexistent/mardel-fake";
  ASSERT_NE(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetVersion(), 0x00020105u);
  // The first argument names the directory libvlc was really loaded from, not the LibvlcPath that
  // failed.
  EXPECT_EQ(MardelFake::Attach()->newArguments[0], MARDEL_FAKE_ROOT "/v2_1_5");
}

TEST_F(ClassesFake, EmptyPathLoadsFromTheInstallDirectory) {
  setenv("MARDEL_LIBVLC_DIR", MARDEL_FAKE_ROOT "/v2_0_8", 1);
  ASSERT_NE(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetVersion(), 0x00020008u);
}

TEST_F(ClassesFake, VersionIsZeroBeforeLoadingAndRealAfterwards) {
  EXPECT_EQ(vlc.GetVersion(), 0u);
  Loaded("v3_0_20");
  EXPECT_EQ(vlc.GetVersion(), 0x00030014u);
  // A second wrapper reads the running libvlc too.
  TMardel other;
  EXPECT_EQ(other.GetVersion(), 0x00030014u);
}

TEST_F(ClassesFake, FailedLibvlcNewGivesLibvlcsMessageAndRetries) {
  // Loaded ahead of GetHandle so that the overrides are in place before libvlc_new is first
  // called; otherwise the first call would succeed.
  LoadLibvlc(MARDEL_FAKE_ROOT "/v3_0_20");
  fake = MardelFake::Attach();
  MARDEL_FAKE_RETURN(fake, libvlc_new, nullptr);
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, "caf\xc3\xa9 module missing");
  vlc.LibvlcPath = FakePath("v3_0_20");
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetErrorText(), u"caf\u00e9 module missing");
  // The message is fetched on each GetErrorText call rather than stored, so it turns empty without
  // another GetHandle.
  MARDEL_FAKE_RETURN(fake, libvlc_errmsg, nullptr);
  EXPECT_EQ(vlc.GetErrorText(), u"");
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  EXPECT_EQ(fake->CallsOf("libvlc_new").size(), 2u);
}

TEST_F(ClassesFake, ErrorTextNeverCallsAPlaceholder) {
  // Before loading, and on libvlc 1.0.x, libvlc_errmsg is a version placeholder: the text
  // stays empty and nothing is reported (the fixture checks the reports).
  EXPECT_EQ(vlc.GetErrorText(), u"");
  LoadLibvlc(MARDEL_FAKE_ROOT "/v1_0_5");
  fake = MardelFake::Attach();
  MARDEL_FAKE_RETURN(fake, libvlc_new, nullptr);
  vlc.LibvlcPath = FakePath("v1_0_5");
  EXPECT_EQ(vlc.GetHandle(), nullptr);
  EXPECT_EQ(vlc.GetErrorText(), u"");
  EXPECT_EQ(fake->CallsOf("libvlc_errmsg").size(), 0u);
}

// Instances made on eight threads at once, each first loading libvlc: every one gets its
// instance, and the binding is complete for each (no thread sees a half-bound table).
TEST_F(ClassesFake, InstancesMadeOnManyThreadsAtOnceAllLoad) {
  constexpr int kThreads = 8;
  for (int round = 0; round < 40; ++round) {
    // Without the unload, just the first round would have threads competing to load; the others
    // would find libvlc ready.
    Mardel::UnloadLibvlc();
    std::atomic<int> ready{0};
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
      threads.emplace_back([&] {
        // Each thread has its own wrapper, so what they share is the loading and the bound entry
        // points. The wait on ready lets them start GetHandle close together.
        TMardel own;
        own.LibvlcPath = FakePath("v3_0_20");
        ++ready;
        while (ready.load() < kThreads) std::this_thread::yield();
        if (own.GetHandle() != nullptr) ++made;
      });
    // The results are counted in an atomic and judged once all threads have ended.
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(made.load(), kThreads) << "round " << round << ": " << LibvlcLoadError;
  }
}

}  // namespace
}  // namespace Mardel
