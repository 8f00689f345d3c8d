// Loading this machine's libvlc again after an unload, from two copies in two directories.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FakeDirectory.h"
#include "binding/MardelUnit.h"

namespace Mardel {
namespace {

namespace fs = std::filesystem;
using MardelTest::TempDirectory;

const char* const kSystemDir = "/usr/lib/x86_64-linux-gnu";

// A copy of the installed libvlc.so.5 and libvlccore.so.9 (their real files, not the links).
void CopyLibvlc(const TempDirectory& dir) {
  for (const char* name : {"libvlc.so.5", "libvlccore.so.9"})
    fs::copy_file(fs::canonical(fs::path(kSystemDir) / name), fs::path(dir.Path()) / name);
}

// The files of this process's mapped libraries that lie in the directory.
std::vector<std::string> MappedFrom(const std::string& directory) {
  struct Search {
    std::string prefix;
    std::vector<std::string> found;
  } search{directory + "/", {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
        if (name.compare(0, s->prefix.size(), s->prefix) == 0) s->found.push_back(name);
        return 0;
      },
      &search);
  return search.found;
}

// The file that holds the libvlccore function the main library calls to make an instance.
std::string CoreBoundTo(Platform::ModuleHandle main) {
  Dl_info info{};
  void* address = dlsym(main, "libvlc_InternalCreate");
  if (address == nullptr || dladdr(address, &info) == 0) return "";
  return info.dli_fname;
}

void ReloadFromTwoCopies() {
  TempDirectory first;
  TempDirectory second;
  CopyLibvlc(first);
  CopyLibvlc(second);

  LoadLibvlc(first.Path());
  ASSERT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(CoreBoundTo(LibvlcHandle), first.Path() + "/libvlccore.so.9");
  const std::uint32_t version = LibvlcVersionNumber;
  UnloadLibvlc();
  ASSERT_EQ(LibvlcHandle, nullptr);

  LoadLibvlc(first.Path() + "/");
  EXPECT_EQ(LibvlcLoadError, "");
  EXPECT_EQ(LibvlcVersionNumber, version);
  EXPECT_NE(libvlc_get_version, nullptr);
  UnloadLibvlc();
  ASSERT_EQ(LibvlcHandle, nullptr);

  LoadLibvlc(second.Path());
  EXPECT_EQ(LibvlcLoadError, "libvlc from \"" + first.Path() +
                                 "\" stays loaded in this process; libvlc from \"" + second.Path() +
                                 "\" cannot be loaded beside it");
  EXPECT_EQ(LibvlcHandle, nullptr);
  EXPECT_EQ(MappedFrom(second.Path()), std::vector<std::string>{});
  // Loaded anyway, the second libvlc would call into the first one's libvlccore.
  if (LibvlcHandle != nullptr) {
    EXPECT_EQ(CoreBoundTo(LibvlcHandle), second.Path() + "/libvlccore.so.9");
  }
}

// The first directory libvlc is loaded from is the process's own: the check runs in a
// process started for it, whatever the tests before it loaded.
TEST(ReloadReal, SameDirectoryLoadsAgainAnotherIsRefusedAndNeverMapped) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ReloadFromTwoCopies();
        if (::testing::Test::HasFailure()) std::fprintf(stderr, "reload checks failed\n");
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Mardel
