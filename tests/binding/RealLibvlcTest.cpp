// The binding against this machine's libvlc.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "binding/MardelUnit.h"

namespace Mardel {
namespace {

// The version the installed libvlc reports, read without the binding.
std::uint32_t InstalledVersion(std::string* text) {
  const std::string dir = FindLibvlcInstallDir();
  // The core is opened first because the main library depends on it. Neither handle is closed, so
  // both libraries stay mapped while the binding loads them again.
  void* core = dlopen((dir + "/" + FindLibraryFile(dir, "libvlccore")).c_str(), RTLD_NOW);
  void* main = dlopen((dir + "/" + FindLibraryFile(dir, "libvlc")).c_str(), RTLD_NOW);
  EXPECT_NE(core, nullptr);
  EXPECT_NE(main, nullptr);
  auto getVersion = reinterpret_cast<const char* (*)()>(dlsym(main, "libvlc_get_version"));
  EXPECT_NE(getVersion, nullptr);
  *text = getVersion();
  unsigned major = 0, minor = 0, patch = 0;
  // Parsing stops after the third number, so "3.0.20 Vetinari" gives 3, 0 and 20, which the next
  // line packs into 0x00030014.
  EXPECT_EQ(std::sscanf(text->c_str(), "%u.%u.%u", &major, &minor, &patch), 3);
  return (major & 0xFF) << 16 | (minor & 0xFF) << 8 | (patch & 0xFF);
}

void ExpectBoundThrough3() {
  for (int i = 0; i < kEntryPointCount; ++i) {
    const EntryPointRecord& record = EntryPointTable()[i];
    const EntryAddress held = record.read();
    // Groups up to 8 belong to versions through 3.0; group 9 needs 4.0.0 and must hold its version
    // placeholder.
    if (record.group <= 8) {
      EXPECT_NE(held, nullptr) << record.name;
      EXPECT_NE(held, record.versionPlaceholder) << record.name;
      EXPECT_NE(held, record.removalPlaceholder) << record.name;
    } else {
      EXPECT_EQ(held, record.versionPlaceholder) << record.name;
    }
  }
}

// Expected values come from the library itself, so the test accepts any installed 3.x release.
TEST(RealLibvlc, LoadsAndBindsGroupsUpTo3) {
  std::string text;
  const std::uint32_t expected = InstalledVersion(&text);
  LoadLibvlcFromInstallDir();
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionText, text);
  EXPECT_EQ(LibvlcVersionNumber, expected);
  EXPECT_GE(LibvlcVersionNumber, kLibvlc3);
  EXPECT_LT(LibvlcVersionNumber, kLibvlc4);
  EXPECT_EQ(LibvlcFileName, FindLibraryFile(LibvlcDirectory, "libvlc"));
  ExpectBoundThrough3();
  EXPECT_STREQ(libvlc_get_version(), text.c_str());

  UnloadLibvlc();
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(LibvlcCoreHandle, nullptr);
  // libvlc_new is in group 1, which resets to nil and not to a placeholder.
  EXPECT_EQ(libvlc_new, nullptr);

  // Loading again is allowed because the install directory is the same as before.
  LoadLibvlcFromInstallDir();
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionNumber, expected);
  ExpectBoundThrough3();
}

}  // namespace
}  // namespace Mardel
