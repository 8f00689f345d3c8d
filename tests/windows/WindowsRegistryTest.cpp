/*
 * Checks how libvlc's directory is found through the InstallDir registry value and how the library
 * is then loaded from it. Tests write the value with the external reg tool and then call the
 * lookup or the loader. The fixture deletes the whole VLC key before and after each test, so no
 * entry carries over to the next.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

#include "WindowsFakes.h"
#include "binding/MardelUnit.h"

namespace Mardel {
namespace {

using MardelTest::FakeDll;

// Sets or removes libvlc's install directory with Wine's reg tool.
void RegTool(const std::string& arguments) {
  // Output and exit status are dropped because deleting a key that is not there fails, which is
  // normal in SetUp.
  const std::string command = "reg " + arguments + " >NUL 2>&1";
  std::system(command.c_str());
}

void SetInstallDir(const char* type, const std::string& value) {
  RegTool("add \"HKLM\\Software\\VideoLAN\\VLC\" /v InstallDir /t " + std::string(type) + " /d \"" +
          value + "\" /f");
}

class InstallDirRegistry : public ::testing::Test {
 protected:
  void SetUp() override { RegTool("delete \"HKLM\\Software\\VideoLAN\\VLC\" /f"); }
  void TearDown() override { RegTool("delete \"HKLM\\Software\\VideoLAN\\VLC\" /f"); }
};

TEST_F(InstallDirRegistry, LoadsFromAStringValue) {
  const std::string dir = FakeDll("v3_0_20");
  SetInstallDir("REG_SZ", dir);
  EXPECT_EQ(FindLibvlcInstallDir(), dir);
  LoadLibvlcFromInstallDir();
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcDirectory, dir);
  EXPECT_EQ(MardelTest::ModulePath(LibvlcHandle), dir + "\\libvlc.dll");
}

TEST_F(InstallDirRegistry, IgnoresOtherTypesMissingKeysAndValuesTooLong) {
  EXPECT_EQ(FindLibvlcInstallDir(), "");
  // The directory itself is the one that loads in the test above, so only the value's type can
  // cause the rejection.
  SetInstallDir("REG_EXPAND_SZ", FakeDll("v3_0_20"));
  EXPECT_EQ(FindLibvlcInstallDir(), "");
  // 2047 characters and the terminating zero fill the buffer; one more does not fit.
  const std::string fits = "C:\\" + std::string(2044, 'a');
  // The prefix has 3 characters, and 3 + 2044 = 2047. The directory need not exist, as only the
  // lookup runs.
  SetInstallDir("REG_SZ", fits);
  EXPECT_EQ(FindLibvlcInstallDir(), fits);
  SetInstallDir("REG_SZ", fits + "a");
  EXPECT_EQ(FindLibvlcInstallDir(), "");
}

TEST_F(InstallDirRegistry, ReportsTheEmptyPathWhenThereIsNoEntry) {
  LoadLibvlcFromInstallDir();
  EXPECT_EQ(LibvlcDirectory, "");
  // A missing entry shows up as a load error with code 126, naming libvlccore.
  EXPECT_EQ(LibvlcLoadError, "Library not found libvlccore, GetLastError() = " +
                                 std::to_string(ERROR_MOD_NOT_FOUND));
}

}  // namespace
}  // namespace Mardel
