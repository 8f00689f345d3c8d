/*
 * Runs LoadLibvlc on directories of fake DLLs and checks the process-wide globals it leaves:
 * module handles, error text, version values and entry-point pointers. A failed load is told by
 * LibvlcLoadError, and how much stays loaded depends on the step that failed, so the failure tests
 * check the handles too. The globals hold one load at a time and have to be read before the next.
 * Other tests call the version-resource, bitness and text-encoding helpers directly. The
 * expectations hold for a 32-bit test program.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "WindowsFakes.h"
#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "platform/TextEncoding.h"

namespace Mardel {
namespace {

using MardelTest::FakeDll;
using MardelTest::ModulePath;
using MardelTest::ScratchDirectory;

// The version globals of a load without an error: libvlc's number and the file's resource.
struct Versions {
  // One byte for each part below the major number: 3.0.20 is 0x00030014, as 20 is 0x14.
  unsigned number;
  std::string file;
  unsigned fileNumber;
  std::string product;
  unsigned productNumber;
};
// EXPECT rather than ASSERT, so one run shows every global that differs.
void ExpectLoadedWith(const Versions& expected) {
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionNumber, expected.number);
  EXPECT_EQ(LibvlcFileVersion, expected.file);
  EXPECT_EQ(LibvlcFileVersionNumber, expected.fileNumber);
  EXPECT_EQ(LibvlcProductVersion, expected.product);
  EXPECT_EQ(LibvlcProductVersionNumber, expected.productNumber);
}

TEST(WindowsLoad, FillsTheVersionGlobalsFromTheVersionResource) {
  const std::string dir = FakeDll("v3_0_20");
  LoadLibvlc(dir);
  ExpectLoadedWith({0x00030014u, "3.0.20.0", 0x03001400u, "3,0,20,0", 0x03001400u});
  EXPECT_EQ(LibvlcDirectory, dir);
  EXPECT_EQ(LibvlcFileName, "libvlc.dll");
  EXPECT_EQ(LibvlcVersionText, "3.0.20 Vetinari");
  // The full paths prove that both modules came from this directory and not from another place on
  // the DLL search path.
  EXPECT_EQ(ModulePath(LibvlcHandle), dir + "\\libvlc.dll");
  EXPECT_EQ(ModulePath(LibvlcCoreHandle), dir + "\\libvlccore.dll");
  ASSERT_NE(MardelFake::Attach(), nullptr);
}

TEST(WindowsLoad, ReadsVersionValuesByTheTranslationKey) {
  const std::string translated = FakeDll("v3_0_20") + "\\libvlc.dll";
  EXPECT_EQ(GetFileVersionText(translated, "FileDescription"), "Fake libvlc for the tests");
  // A value that the resource lacks reads as empty, and so do a file without a resource and a
  // missing file below; the result alone does not tell these apart.
  EXPECT_EQ(GetFileVersionText(translated, "CompanyName"), "");
  // Without a translation entry the language-neutral table "00000000" is read.
  EXPECT_EQ(GetFileVersionText(FakeDll("v2_2_8") + "\\libvlc.dll", "FileVersion"), "2.2.8.1");
  EXPECT_EQ(GetFileVersionText(FakeDll("v1_0_5") + "\\libvlc.dll", "FileVersion"), "");
  EXPECT_EQ(GetFileVersionText(FakeDll("v1_0_5") + "\\missing.dll", "FileVersion"), "");
}

// The libvlc number is still filled here, 0x00010005 for 1.0.5, so it does not depend on the
// file's resource.
TEST(WindowsLoad, LeavesTheVersionGlobalsEmptyWithoutAResource) {
  LoadLibvlc(FakeDll("v1_0_5"));
  ExpectLoadedWith({0x00010005u, "", 0u, "", 0u});
}

TEST(WindowsLoad, RefusesA64BitLibraryBeforeLoadingAnything) {
  LoadLibvlc(FakeDll("x64"));
  EXPECT_EQ(LibvlcLoadError, "Application is 32 bit, but libvlc.dll library is 64 bit");
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
  // GetModuleHandleA finds a module by its base name whatever its directory, so this holds only
  // while no other libvlc is loaded in the process.
  EXPECT_EQ(GetModuleHandleA("libvlccore.dll"), nullptr);
  EXPECT_EQ(GetModuleHandleA("libvlc.dll"), nullptr);
  EXPECT_EQ(LibvlcFileVersion, "");
}

TEST(WindowsLoad, DropsTrailingBackslashesOfTheDirectory) {
  const std::string dir = FakeDll("v2_2_8");
  // The literal adds two backslashes, and both have to go for the directory to equal dir.
  LoadLibvlc(dir + "\\\\");
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcDirectory, dir);
  EXPECT_EQ(ModulePath(LibvlcHandle), dir + "\\libvlc.dll");
  // Forward slashes are not separators to drop.
  UnloadLibvlc();
  ASSERT_EQ(LibvlcHandle, nullptr);
  LoadLibvlc(dir + "/");
  EXPECT_EQ(LibvlcDirectory, dir + "/");
}

// The error names libvlccore although both files are missing, since the core library is loaded
// first.
TEST(WindowsLoad, ReportsAMissingCoreLibraryWithTheSystemCode) {
  ScratchDirectory empty;
  LoadLibvlc(empty.Path());
  EXPECT_EQ(LibvlcLoadError, "Library not found libvlccore, GetLastError() = " +
                                 std::to_string(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
}

TEST(WindowsLoad, ReportsAMissingMainLibraryWithTheSystemCode) {
  ScratchDirectory dir;
  dir.Copy("v3_0_20", "libvlccore.dll");
  LoadLibvlc(dir.Path());
  EXPECT_EQ(LibvlcLoadError,
            "Library not found libvlc, GetLastError() = " + std::to_string(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LibvlcHandle, nullptr);
  // The core library loaded before the failure stays loaded, and its handle stays set.
  ASSERT_NE(LibvlcCoreHandle, nullptr);
  EXPECT_EQ(ModulePath(LibvlcCoreHandle), dir.Path() + "\\libvlccore.dll");
}

TEST(WindowsLoad, ReportsAMissingEntryPointWithTheSystemCode) {
  const std::string dir = FakeDll("v2_2_0_noeq");
  LoadLibvlc(dir);
  EXPECT_EQ(LibvlcLoadError,
            "Entry point \"libvlc_audio_equalizer_new\" not found!\r\nLibrary: \"" + dir +
                "\\libvlc.dll\"\r\nGetLastError() = " + std::to_string(ERROR_PROC_NOT_FOUND));
  // Only the missing function's pointer is expected to be null; its neighbour stays set and the
  // library stays loaded.
  EXPECT_EQ(libvlc_audio_equalizer_new, nullptr);
  EXPECT_NE(libvlc_audio_equalizer_get_band_frequency, nullptr);
  EXPECT_NE(LibvlcHandle, nullptr);
}

// GetPeBitness answers 32 or 64, 0 for a file that is no complete PE image, and -1 for one that
// cannot be found. "MZ short" has the right first two bytes but ends long before a full DOS
// header. ModulePath(nullptr) is the test program itself.
TEST(WindowsLoad, TellsTheBitnessOfRealLibraries) {
  ScratchDirectory dir;
  struct Case {
    std::string path;
    int bitness;
  } const cases[] = {
      {FakeDll("v3_0_20") + "\\libvlc.dll", 32},
      {FakeDll("v3_0_20") + "\\libvlccore.dll", 32},
      {FakeDll("x64") + "\\libvlc.dll", 64},
      {FakeDll("x64") + "\\libvlccore.dll", 64},
      {ModulePath(nullptr), 32},
      {dir.Write("short.dll", "MZ short"), 0},
      {dir.Path() + "\\missing.dll", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPeBitness(c.path), c.bitness) << c.path;
}

unsigned short ControlWord() {
  unsigned short control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  return control;
}

// Clears pending exception flags first: a flag left set would raise its exception at a following
// x87 instruction once the new word unmasks it.
void SetControlWord(unsigned short control) {
  __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(control));
}

TEST(WindowsLoad, MasksX87ExceptionsAndSetsTheErrorMode) {
  // Starts with no flags, so the mode checked below can only come from the load.
  SetErrorMode(0);
  // Invalid operation and precision unmasked, 53-bit precision, the rest masked.
  const unsigned short before = 0x027F & ~0x0021;
  SetControlWord(before);
  LoadLibvlc(FakeDll("v3_0_20"));
  const unsigned short after = ControlWord();
  // The word goes from 0x025E to 0x027F: the two mask bits are added and the precision and
  // rounding fields stay as they were.
  EXPECT_EQ(after, before | 0x0021);
  EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
                                              SEM_NOALIGNMENTFAULTEXCEPT));
  EXPECT_EQ(LibvlcLoadError, "");
}

}  // namespace
}  // namespace Mardel

namespace Mardel {
namespace {

struct VariantCase {
  const char* variant;
  std::uint32_t versionNumber;
  // Empty when the version is accepted.
  const char* error;
};

class WindowsVariant : public ::testing::TestWithParam<VariantCase> {};

TEST_P(WindowsVariant, LoadsByItsVersion) {
  const VariantCase& c = GetParam();
  LoadLibvlc(MardelTest::FakeDll(c.variant));
  EXPECT_EQ(LibvlcVersionNumber, c.versionNumber);
  EXPECT_EQ(LibvlcLoadError, c.error);
  // Holds for the refused versions too: they are turned down after loading, and both libraries
  // stay in the process.
  EXPECT_NE(LibvlcHandle, nullptr);
  EXPECT_NE(LibvlcCoreHandle, nullptr);
}

// 0.9.10 packs to 0x0000090A and falls below the minimum, while vnil yields number 0 and is
// reported as 0.0.0. For v1_256_3 the result is 0x00010003: a minor number of 256 does not fit its
// byte and must not raise the major number to 2. The variant names become the test names, so they
// have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Fakes, WindowsVariant,
    ::testing::Values(
        VariantCase{"v0_9_10", 0x0000090A,
                    "Current libvlc version: 0.9.10, minimum supported version is 1.0.0"},
        VariantCase{"vnil", 0, "Current libvlc version: 0.0.0, minimum supported version is 1.0.0"},
        VariantCase{"v1_256_3", 0x00010003, ""}, VariantCase{"v2_1_5", 0x00020105, ""},
        VariantCase{"v4_0_0", 0x00040000, ""}),
    [](const auto& info) { return std::string(info.param.variant); });

TEST(WindowsLoad, BindsByVersionOnLibvlc4) {
  LoadLibvlc(MardelTest::FakeDll("v4_0_0"));
  ASSERT_EQ(LibvlcLoadError, "");
  const EntryPointRecord* stop = FindEntryPoint("libvlc_media_player_stop");
  ASSERT_NE(stop, nullptr);
  // On this version the old name leads to its record's removal placeholder, while stop_async is
  // bound to the address the DLL exports.
  EXPECT_EQ(reinterpret_cast<EntryAddress>(libvlc_media_player_stop), stop->removalPlaceholder);
  EXPECT_EQ(reinterpret_cast<void*>(libvlc_media_player_stop_async),
            Platform::FindModuleSymbol(LibvlcHandle, "libvlc_media_player_stop_async"));
}

TEST(WindowsText, ConvertsBetweenUtf8AndTheAnsiCodePage) {
  // The single bytes expected below, FC and DF, are the letters' codes in code page 1252, so
  // another code page would give other results.
  if (GetACP() != 1252) GTEST_SKIP() << "the ANSI code page is " << GetACP();
  // The literal is split before the last letter because a hex escape takes in every hex digit that
  // follows, and "e" is one.
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e";  // five letters, two of them beyond ASCII
  EXPECT_EQ(Platform::Utf8ToSystem(utf8),
            "Gr\xFC\xDF"
            "e");
  EXPECT_EQ(Platform::SystemToUtf8("Gr\xFC\xDF"
                                   "e"),
            utf8);
  EXPECT_EQ(Platform::Utf8ToSystem(""), "");
}

}  // namespace
}  // namespace Mardel
