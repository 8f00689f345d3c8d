/*
 * Checks LoadLibvlc, UnloadLibvlc and the entry point table against fake libvlc variants, with an
 * expected state computed for every entry point from the version. The loader keeps its results in
 * globals, and the first main library loaded ties the process to its directory, so each test needs
 * a process of its own. HeldBy classifies what a variable holds, ResetValue gives its value
 * without a library, and ExpectEntryPoints compares the whole table with the binding rules. The
 * other tests cover file lookup, load failures, the retry from the install directory and
 * reloading.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdlib>
#include <fstream>

#include "FakeDirectory.h"
#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "platform/ModuleLoader.h"

namespace Mardel {
namespace {

using MardelTest::FakeVariant;
using MardelTest::TempDirectory;

// The four states a variable can be in: no address, the library's own function, or one of the two
// placeholders kept in its record.
enum class Held { Nil, Bound, VersionPlaceholder, RemovalPlaceholder };

// Nil is tested first, so a null placeholder in a record could not match a nil variable. An
// address that is neither nil nor a placeholder must equal the loaded library's symbol, so a stray
// pointer fails here and is not merely reported as Bound.
Held HeldBy(const EntryPointRecord& record) {
  const EntryAddress address = record.read();
  if (address == nullptr) return Held::Nil;
  if (address == record.versionPlaceholder) return Held::VersionPlaceholder;
  if (address == record.removalPlaceholder) return Held::RemovalPlaceholder;
  // A bound variable holds exactly what the library exports under its name.
  EXPECT_EQ(reinterpret_cast<void*>(address), Platform::FindModuleSymbol(LibvlcHandle, record.name))
      << record.name;
  return Held::Bound;
}

// Group 1 has no version placeholder to fall back on after a reset: its variables become nil,
// while those of the later groups report the version they need.
Held ResetValue(const EntryPointRecord& record) {
  return record.group == 1 ? Held::Nil : Held::VersionPlaceholder;
}

// What each variable holds after loading a libvlc of the version; binding stops at the
// entry point named failing (nil) when given, or after libvlc_get_version when the version
// is below 1.0.0.
void ExpectEntryPoints(std::uint32_t version, const std::string& failing = {}) {
  const EntryPointRecord* table = EntryPointTable();
  bool stopped = false;
  for (int i = 0; i < kEntryPointCount; ++i) {
    const EntryPointRecord& record = table[i];
    Held expected;
    // The first record is libvlc_get_version, which must be bound before any version is known, so
    // it is Bound even for 0.9.10.
    if (i == 0) {
      expected = Held::Bound;
    } else if (stopped || version < kLibvlc1) {
      expected = ResetValue(record);
    } else if (record.name == failing) {
      // The failed lookup leaves nil even in a group that resets to a placeholder, and all later
      // records keep their reset values. An empty failing name matches no record.
      expected = Held::Nil;
      stopped = true;
    } else if (version < GroupThreshold(record.group)) {
      // For 3.0.20 this branch takes group 9, whose entry points need 4.0.0. It comes before the
      // removal check, so an entry point above the loaded version is never expected to hold the
      // removal placeholder.
      expected = ResetValue(record);
    } else if (record.removedIn4 && version >= kLibvlc4) {
      expected = Held::RemovalPlaceholder;
    } else {
      expected = Held::Bound;
    }
    EXPECT_EQ(HeldBy(record), expected) << record.name;
  }
}

struct VariantCase {
  const char* variant;
  const char* versionText;
  std::uint32_t versionNumber;
  // An entry point failure leaves this empty and sets failing instead, because that message
  // contains the variant's directory, which is only known when the test runs.
  const char* error;  // "" for a complete load; the failing entry point's name follows it
  const char* failing;
};

// Makes GoogleTest show the variant's name in its output instead of the raw bytes of the struct.
void PrintTo(const VariantCase& c, std::ostream* out) { *out << c.variant; }

class LoadVariant : public ::testing::TestWithParam<VariantCase> {};

// Even a failed version or entry point leaves both libraries loaded and the globals filled in, so
// the same checks serve complete and failed loads.
TEST_P(LoadVariant, SetsGlobalsAndBindsByVersion) {
  const VariantCase& c = GetParam();
  const std::string dir = FakeVariant(c.variant);
  LoadLibvlc(dir);
  std::string error = c.error;
  if (*c.failing != '\0')
    error = std::string("Entry point \"") + c.failing + "\" not found!\r\nLibrary: \"" + dir +
            "/libvlc.so\"\r\nGetLastError() = 127";
  EXPECT_EQ(LibvlcLoadError, error);
  EXPECT_EQ(LibvlcVersionText, c.versionText);
  EXPECT_EQ(LibvlcVersionNumber, c.versionNumber);
  EXPECT_EQ(LibvlcDirectory, dir);
  EXPECT_EQ(LibvlcFileName, "libvlc.so");
  EXPECT_NE(LibvlcHandle, nullptr);
  EXPECT_NE(LibvlcCoreHandle, nullptr);
  // ELF libraries carry no version resource.
  EXPECT_EQ(LibvlcFileVersion, "");
  EXPECT_EQ(LibvlcProductVersion, "");
  EXPECT_EQ(LibvlcFileVersionNumber, 0u);
  EXPECT_EQ(LibvlcProductVersionNumber, 0u);
  ExpectEntryPoints(c.versionNumber, c.failing);

  // A later load changes nothing, whatever the directory.
  LoadLibvlc(FakeVariant("v4_0_0"));
  EXPECT_EQ(LibvlcLoadError, error);
  EXPECT_EQ(LibvlcDirectory, dir);
  EXPECT_EQ(LibvlcVersionNumber, c.versionNumber);
}

// Each number holds major, minor and patch in one byte each: 2.2.8 gives 0x00020208. Only the low
// byte of a part counts, so minor 256 becomes 0 and 1.256.3 is bound like 1.0.3. The variant names
// also become the test names, so they must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Variants, LoadVariant,
    ::testing::Values(
        VariantCase{"v0_9_10", "0.9.10", 0x0000090A,
                    "Current libvlc version: 0.9.10, minimum supported version is 1.0.0", ""},
        VariantCase{"vnil", "", 0,
                    "Current libvlc version: 0.0.0, minimum supported version is 1.0.0", ""},
        VariantCase{"v1_0_5", "1.0.5", 0x00010005, "", ""},
        VariantCase{"v1_1_1", "1.1.1", 0x00010101, "", ""},
        VariantCase{"v1_256_3", "1.256.3", 0x00010003, "", ""},
        VariantCase{"v2_0_8", "2.0.8", 0x00020008, "", ""},
        VariantCase{"v2_1_5", "2.1.5", 0x00020105, "", ""},
        VariantCase{"v2_2_0_noeq", "2.2.0", 0x00020200, "", "libvlc_audio_equalizer_new"},
        VariantCase{"v2_2_8", "2.2.8", 0x00020208, "", ""},
        VariantCase{"v3_0_20", "3.0.20 Vetinari", 0x00030014, "", ""},
        VariantCase{"v4_0_0", "4.0.0", 0x00040000, "", ""}),
    [](const auto& info) { return std::string(info.param.variant); });

TEST(LoadLibvlc, TrailingSeparatorsAreDropped) {
  const std::string dir = FakeVariant("v3_0_20");
  LoadLibvlc(dir + "//");
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcDirectory, dir);
}

// The majors are compared as numbers: as text, "4" would sort after "12". The name must match up
// to ".so", so asking for libvlcx finds nothing.
TEST(LoadLibvlc, VersionedFileNamesTakeTheHighestMajor) {
  TempDirectory dir;
  dir.CopyFrom("v3_0_20", "libvlc.so", "libvlc.so.4");
  dir.CopyFrom("v3_0_20", "libvlc.so", "libvlc.so.12");
  dir.CopyFrom("v3_0_20", "libvlccore.so", "libvlccore.so.9");
  EXPECT_EQ(FindLibraryFile(dir.Path(), "libvlc"), "libvlc.so.12");
  EXPECT_EQ(FindLibraryFile(dir.Path(), "libvlccore"), "libvlccore.so.9");
  EXPECT_EQ(FindLibraryFile(dir.Path(), "libvlcx"), "");
  EXPECT_EQ(FindLibraryFile("", "libvlc"), "");
  EXPECT_EQ(FindLibraryFile(dir.Path() + "/missing", "libvlc"), "");
  LoadLibvlc(dir.Path());
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcFileName, "libvlc.so.12");
}

// Loads from a directory that holds only the fake's library of that file name: the main
// library is not loaded, the error is the one given, and the core stays loaded or not.
void ExpectOneLibraryLoad(const char* library, const std::string& error, bool coreLoaded) {
  TempDirectory dir;
  dir.CopyFrom("v3_0_20", library, library);
  LoadLibvlc(dir.Path());
  EXPECT_EQ(LibvlcLoadError, error);
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle != nullptr, coreLoaded) << "the core library loaded";
}

// The core library is loaded first, so its absence ends the load although libvlc.so is there.
TEST(LoadLibvlc, DirectoryWithoutCoreLoadsNothing) {
  ExpectOneLibraryLoad("libvlc.so", "Library not found libvlccore, GetLastError() = 2", false);
  EXPECT_NE(LibvlcLoaderReason, "");
}

// With no main library loaded yet, the process is not tied to the first directory, and a second
// attempt may use another one. The core that stayed loaded does not stand in the way.
TEST(LoadLibvlc, DirectoryWithoutMainKeepsCoreAndRetriesFromInstallDir) {
  ExpectOneLibraryLoad("libvlccore.so", "Library not found libvlc, GetLastError() = 2", true);
  // The plain name is kept when no main library was found.
  EXPECT_EQ(LibvlcFileName, "libvlc.so");

  // The setting directs the fallback to a fake; without it the search would go on to the system's
  // directories.
  setenv("MARDEL_LIBVLC_DIR", FakeVariant("v2_2_8").c_str(), 1);
  LoadLibvlcFromInstallDir();
  unsetenv("MARDEL_LIBVLC_DIR");
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionNumber, 0x00020208u);
  EXPECT_EQ(LibvlcDirectory, FakeVariant("v2_2_8"));
}

// An empty path must not fall back to the system's library search, which could find an installed
// libvlc.
TEST(LoadLibvlc, EmptyDirectoryFailsLikeAMissingFile) {
  LoadLibvlc("");
  EXPECT_EQ(LibvlcLoadError, "Library not found libvlccore, GetLastError() = 2");
  EXPECT_EQ(LibvlcDirectory, "");
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
  // Only separators leave nothing either.
  LoadLibvlc("///");
  EXPECT_EQ(LibvlcDirectory, "");
  EXPECT_EQ(LibvlcLoadError, "Library not found libvlccore, GetLastError() = 2");
}

TEST(LoadLibvlc, LibraryOfOtherBitnessIsRefusedBeforeLoading) {
  TempDirectory dir;
  const std::string main = dir.CopyFrom("v3_0_20", "libvlc.so", "libvlc.so");
  dir.CopyFrom("v3_0_20", "libvlccore.so", "libvlccore.so");
  {
    // Byte 4 of an ELF file is its class, so this one byte turns the 64-bit fake into a 32-bit
    // one. The block closes the stream, so the change is on disk before the load.
    std::fstream file(main, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(4);
    file.put(1);  // ELFCLASS32
  }
  LoadLibvlc(dir.Path());
  EXPECT_EQ(LibvlcLoadError, "Application is 64 bit, but libvlc.so library is 32 bit");
  EXPECT_EQ(LibvlcHandle, nullptr);
  // The core library itself is valid; that it is not loaded shows that the main library's bitness
  // is checked before either is opened.
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
}

TEST(LoadLibvlc, NonLibraryFileKeepsTheLoadersReason) {
  TempDirectory dir;
  dir.CopyFrom("v3_0_20", "libvlccore.so", "libvlccore.so");
  std::ofstream text(dir.Path() + "/libvlc.so");
  // Forty lines of 22 bytes make 880 bytes, well over the 64 of an ELF header, so the dynamic
  // loader complains about the content and not about a file that is too short.
  for (int i = 0; i < 40; ++i) text << "this is not a library\n";
  text.close();
  LoadLibvlc(dir.Path());
  EXPECT_EQ(LibvlcLoadError, "Library not found libvlc, GetLastError() = 8");
  EXPECT_NE(LibvlcLoaderReason.find("invalid ELF header"), std::string::npos) << LibvlcLoaderReason;
  // Text has no ELF class, so the bitness check does not refuse it; the core is loaded before the
  // main library fails.
  EXPECT_NE(LibvlcCoreHandle, nullptr);
  EXPECT_EQ(LibvlcHandle, nullptr);
}

TEST(LoadLibvlc, MasksInvalidAndInexactOnly) {
  // All three traps are switched on first, so the test can tell masking two of them from masking
  // everything.
  feenableexcept(FE_INVALID | FE_INEXACT | FE_DIVBYZERO);
  LoadLibvlc(FakeVariant("v3_0_20"));
  // The traps are read before they are switched off again; switching them off keeps the checks
  // below from running with division by zero still trapping.
  const int enabled = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(enabled & (FE_INVALID | FE_INEXACT), 0);
  EXPECT_EQ(enabled & FE_DIVBYZERO, FE_DIVBYZERO);
}

// The fallback does not replace a main library that loaded and then proved too old: the handle is
// still set, so the second call leaves the first error in place.
TEST(LoadLibvlc, FailedVersionKeepsItsTextOnLaterLoads) {
  LoadLibvlc(FakeVariant("v0_9_10"));
  LoadLibvlcFromInstallDir();
  EXPECT_EQ(LibvlcLoadError, "Current libvlc version: 0.9.10, minimum supported version is 1.0.0");
}

TEST(UnloadLibvlc, ResetsEntryPointsAndLoadsAfresh) {
  LoadLibvlc(FakeVariant("v3_0_20"));
  ASSERT_EQ(LibvlcLoadError, "");
  ResetEntryPoints(false);  // changes nothing while loaded
  ExpectEntryPoints(0x00030014);

  UnloadLibvlc();
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
  // Unloading clears the handles but keeps the text and directory of the last load.
  EXPECT_EQ(LibvlcVersionText, "3.0.20 Vetinari");
  EXPECT_EQ(LibvlcDirectory, FakeVariant("v3_0_20"));
  for (int i = 0; i < kEntryPointCount; ++i)
    EXPECT_EQ(HeldBy(EntryPointTable()[i]), ResetValue(EntryPointTable()[i]))
        << EntryPointTable()[i].name;

  // The same directory, spelt with a trailing separator, loads again.
  LoadLibvlc(FakeVariant("v3_0_20") + "/");
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionNumber, 0x00030014u);
  ExpectEntryPoints(0x00030014);
}

// Released libraries stay mapped here: another libvlc would run beside the first one.
TEST(UnloadLibvlc, AnotherDirectoryAfterAnUnloadIsRefused) {
  LoadLibvlc(FakeVariant("v0_9_10"));  // a main library that loads and then fails counts too
  UnloadLibvlc();
  ASSERT_EQ(LibvlcHandle, nullptr);

  LoadLibvlc(FakeVariant("v2_1_5"));
  EXPECT_EQ(LibvlcLoadError, "libvlc from \"" + FakeVariant("v0_9_10") +
                                 "\" stays loaded in this process; libvlc from \"" +
                                 FakeVariant("v2_1_5") + "\" cannot be loaded beside it");
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
  // The refusal leaves no trace of 0.9.10 here, whose number would be 0x0000090A.
  EXPECT_EQ(LibvlcVersionNumber, 0u);
  // RTLD_NOLOAD returns a handle only for a library that is already mapped, so null shows that the
  // refused file was never opened.
  EXPECT_EQ(dlopen((FakeVariant("v2_1_5") + "/libvlc.so").c_str(), RTLD_NOW | RTLD_NOLOAD),
            nullptr);
  for (int i = 0; i < kEntryPointCount; ++i)
    EXPECT_EQ(HeldBy(EntryPointTable()[i]), ResetValue(EntryPointTable()[i]))
        << EntryPointTable()[i].name;

  // The install directory's fallback meets the same rule.
  setenv("MARDEL_LIBVLC_DIR", FakeVariant("v2_2_8").c_str(), 1);
  LoadLibvlcFromInstallDir();
  unsetenv("MARDEL_LIBVLC_DIR");
  EXPECT_NE(LibvlcLoadError.find(FakeVariant("v2_2_8") + "\" cannot be loaded"), std::string::npos)
      << LibvlcLoadError;
  EXPECT_EQ(LibvlcHandle, nullptr);
}

// Before anything is called all variables are nil, also those of the later groups; the
// placeholders first appear with the reset. This holds only in a process where no other test has
// loaded or unloaded.
TEST(UnloadLibvlc, WithNothingLoadedOnlyResets) {
  for (int i = 0; i < kEntryPointCount; ++i) EXPECT_EQ(EntryPointTable()[i].read(), nullptr);
  UnloadLibvlc();
  for (int i = 0; i < kEntryPointCount; ++i)
    EXPECT_EQ(HeldBy(EntryPointTable()[i]), ResetValue(EntryPointTable()[i]));
  EXPECT_EQ(LibvlcLoadError, "");
}

// A directory from the setting is returned without a check that it exists, as /some/where shows.
// An empty setting counts as none.
TEST(FindLibvlcInstallDir, SettingFirstThenTheStandardDirectories) {
  setenv("MARDEL_LIBVLC_DIR", "/some/where", 1);
  EXPECT_EQ(FindLibvlcInstallDir(), "/some/where");
  setenv("MARDEL_LIBVLC_DIR", "", 1);
  const std::string found = FindLibvlcInstallDir();
  unsetenv("MARDEL_LIBVLC_DIR");
  // This machine has libvlc in its multiarch directory.
  EXPECT_EQ(found, "/usr/lib/x86_64-linux-gnu");
  EXPECT_FALSE(FindLibraryFile(found, "libvlc").empty());
}

TEST(EntryPointTable, GroupsAndMarksAsListed) {
  // Groups count from 1, so index 0 stays unused and the arrays have one element more than there
  // are groups.
  int perGroup[kEntryGroupCount + 1] = {};
  int removed = 0;
  for (int i = 0; i < kEntryPointCount; ++i) {
    ++perGroup[EntryPointTable()[i].group];
    removed += EntryPointTable()[i].removedIn4;
    // Finding each name must lead back to the same record, so a name listed twice would fail for
    // one of the two.
    EXPECT_EQ(FindEntryPoint(EntryPointTable()[i].name), &EntryPointTable()[i]);
  }
  const int expected[kEntryGroupCount + 1] = {0, 164, 31, 10, 1, 15, 11, 14, 48, 2};
  for (int g = 1; g <= kEntryGroupCount; ++g) EXPECT_EQ(perGroup[g], expected[g]) << g;
  EXPECT_EQ(removed, 47);
  // The order matters: ExpectEntryPoints relies on the version function being the first record.
  EXPECT_STREQ(EntryPointTable()[0].name, "libvlc_get_version");
  EXPECT_STREQ(EntryPointTable()[1].name, "libvlc_new");
}

}  // namespace
}  // namespace Mardel
