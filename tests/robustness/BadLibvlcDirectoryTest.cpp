// Bad libvlc directories, each in a process of its own: the binding's load error, the same
// text from TMardel and in the player's error event, and a later load from a good directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QWidget>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "binding/MardelUnit.h"
#include "classes/MardelClassUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/classic/MardelPlayerUnit.h"

namespace {

using namespace Mardel;
namespace fs = std::filesystem;

std::string Fake(const std::string& variant) { return MardelFake::VariantDirectory(variant); }

// A scratch directory for one case, removed afterwards.
fs::path Scratch() {
  // The process id keeps test processes that run side by side out of each other's files. The path
  // is fixed at the first call, but the directory is made on every call, so it is there again
  // after a TearDown removed it.
  static const fs::path root =
      fs::temp_directory_path() / ("mardel-bad-dirs-" + std::to_string(::getpid()));
  fs::create_directories(root);
  return root;
}

fs::path Dir(const std::string& name) {
  const fs::path path = Scratch() / name;
  fs::create_directories(path);
  return path;
}

void CopyFake(const fs::path& to, const std::string& file, const std::string& as) {
  fs::copy_file(fs::path(Fake("v3_0_20")) / file, to / as, fs::copy_options::overwrite_existing);
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written before a
  // load opens the file. An empty string still creates the file, which EmptyMainFile needs.
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string RandomBytes(std::size_t count) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The fake's core library with a main library of the bytes given.
std::string WithMain(const std::string& name, const std::string& mainBytes) {
  // The core library is a good one, so the load gets past it and the error expected is about the
  // main library.
  const fs::path dir = Dir(name);
  CopyFake(dir, "libvlccore.so", "libvlccore.so");
  WriteBytes(dir / "libvlc.so", mainBytes);
  return dir.string();
}

// The fake's main library changed at one offset.
std::string PatchedMain(std::size_t offset, const std::string& bytes) {
  // As many bytes are replaced as are put in, so the size and all later offsets stay. In an ELF
  // header, offset 4 holds the 32-bit or 64-bit class and offset 18 the machine.
  std::string main = ReadBytes(fs::path(Fake("v3_0_20")) / "libvlc.so");
  main.replace(offset, bytes.size(), bytes);
  return main;
}

// A directory path at the length limit: the core library's full path is PATH_MAX - 1 long.
std::string LongDirectory() {
  fs::path dir = Scratch() / "long";
  // PATH_MAX counts the terminating null. With 4096, the directory has to be 4096 - 1 - 14 = 4081
  // bytes long.
  const std::size_t want = PATH_MAX - 1 - std::string("/libvlccore.so").size();
  while (dir.string().size() < want) {
    // The 1 is the separator that /= inserts. Names of 200 bytes stay under the usual limit of 255
    // for one name, and the last name takes the rest: at 3981 of 4081 bytes, left is 99, and 3981
    // + 1 + 99 = 4081.
    const std::size_t left = want - dir.string().size() - 1;
    dir /= std::string(left < 200 ? left : 200, 'd');
    if (left < 200 && left == 0) break;
  }
  fs::create_directories(dir);
  CopyFake(dir, "libvlc.so", "libvlc.so");
  CopyFake(dir, "libvlccore.so", "libvlccore.so");
  return dir.string();
}

constexpr const char* kNoCore = "Library not found libvlccore, GetLastError() = ";
constexpr const char* kNoMain = "Library not found libvlc, GetLastError() = ";
constexpr const char* kTooOld = "Current libvlc version: 0.0.0, minimum supported version is 1.0.0";

struct BadDirectory {
  std::string name;
  std::function<std::string()> make;  // the directory to load from
  std::string error;                  // exact, or the beginning when prefix is set
  bool prefix = false;
  std::string version = "";  // the fake's version text, when given
  // Kept apart from the text because an empty version is a case too: VersionEmpty sets the
  // variable to nothing, while VersionNil does not set it.
  bool giveVersion = false;
};

// GoogleTest prints the parameter with this in its messages.
std::ostream& operator<<(std::ostream& out, const BadDirectory& c) { return out << c.name; }

// The directories are made by functions, not here, because this table is built at start-up in
// every process, also for cases that do not run. Only the case being run creates its files.
const BadDirectory kCases[] = {
    {"MissingDirectory", [] { return (Scratch() / "not-there").string(); },
     std::string(kNoCore) + "2"},
    {"FileAsDirectory",
     [] {
       WriteBytes(Scratch() / "plain-file", "text");
       return (Scratch() / "plain-file").string();
     },
     std::string(kNoCore) + "2"},
    {"EmptyDirectory", [] { return Dir("empty").string(); }, std::string(kNoCore) + "2"},
    {"RandomBytesBoth",
     [] {
       // With both libraries unusable the expected text names the core library, so that one has to
       // be tried first.
       const fs::path dir = Dir("random");
       WriteBytes(dir / "libvlc.so", RandomBytes(8192));
       WriteBytes(dir / "libvlccore.so", RandomBytes(8192));
       return dir.string();
     },
     kNoCore, true},
    {"RandomBytesMain", [] { return WithMain("random-main", RandomBytes(65536)); }, kNoMain, true},
    {"EmptyMainFile", [] { return WithMain("empty-main", ""); }, kNoMain, true},
    {"TruncatedElf",
     [] {
       // 300 bytes hold the whole 64-byte ELF header, so the file still looks like a library, but
       // the contents it describes are cut off.
       return WithMain("truncated",
                       ReadBytes(fs::path(Fake("v3_0_20")) / "libvlc.so").substr(0, 300));
     },
     kNoMain, true},
    {"TruncatedElfHalf",
     [] {
       const std::string whole = ReadBytes(fs::path(Fake("v3_0_20")) / "libvlc.so");
       return WithMain("truncated-half", whole.substr(0, whole.size() / 2));
     },
     kNoMain, true},
    {"OtherMachine",
     [] { return WithMain("aarch64", PatchedMain(18, std::string("\xB7\x00", 2))); }, kNoMain,
     true},
    {"ThirtyTwoBitElf", [] { return WithMain("elf32", PatchedMain(4, "\x01")); },
     "Application is 64 bit, but libvlc.so library is 32 bit"},
    {"MissingDependency",
     [] { return WithMain("needs-gone", ReadBytes(MARDEL_NEEDS_MISSING_LIBRARY)); }, kNoMain, true},
    {"SymbolicLinkLoop",
     [] {
       const fs::path dir = Dir("link-loop");
       CopyFake(dir, "libvlccore.so", "libvlccore.so");
       // Each link names the other, relative to this directory, so opening either never reaches a
       // file. The expected code is 2, the same as for a missing file.
       fs::create_symlink("loop-b.so", dir / "libvlc.so");
       fs::create_symlink("libvlc.so", dir / "loop-b.so");
       return dir.string();
     },
     std::string(kNoMain) + "2"},
    {"DirectoryLinkLoop",
     [] {
       fs::create_symlink("dir-loop", Scratch() / "dir-loop");
       return (Scratch() / "dir-loop").string();
     },
     std::string(kNoCore) + "2"},
    {"VersionNil", [] { return Fake("vnil"); }, kTooOld},
    {"VersionEmpty", [] { return Fake("v3_0_20"); }, kTooOld, false, "", true},
    {"VersionWord", [] { return Fake("v3_0_20"); },
     "Current libvlc version: 0.0.0, minimum supported version is 1.0.0", false, "Vetinari 3.0",
     true},
};

class BadLibvlcDirectory : public ::testing::TestWithParam<BadDirectory> {
 protected:
  // remove_all deletes a symbolic link itself and does not follow it, so the link loops can be
  // removed too.
  void TearDown() override { fs::remove_all(Scratch()); }
};

void ExpectError(const BadDirectory& c, const std::string& text) {
  // A prefix case leaves the code after the text open, but some code has to be there, hence the
  // check on the length.
  if (c.prefix) {
    EXPECT_EQ(text.substr(0, c.error.size()), c.error) << text;
    EXPECT_GT(text.size(), c.error.size()) << "the code follows";
  } else {
    EXPECT_EQ(text, c.error);
  }
}

TEST_P(BadLibvlcDirectory, ReportsTheTextEverywhereAndAGoodLoadStillWorks) {
  const BadDirectory& c = GetParam();
  // The variable has to be set before the load below, which is where the fake's version is judged.
  if (c.giveVersion) ::setenv("MARDEL_FAKE_VERSION", c.version.c_str(), 1);
  const std::string directory = c.make();

  LoadLibvlc(directory);
  ExpectError(c, LibvlcLoadError);
  // A copy, because the later loads write the global again and the texts below are compared with
  // this first one.
  const std::string bindingText = LibvlcLoadError;
  if (c.prefix && LibvlcHandle == nullptr) {
    EXPECT_NE(LibvlcLoaderReason, "");
  }

  // The instance wrapper falls back to the installation directory, here the same one.
  ::setenv("MARDEL_LIBVLC_DIR", directory.c_str(), 1);
  {
    TMardel vlc;
    vlc.LibvlcPath = Utf8ToWide(directory);
    EXPECT_EQ(vlc.GetHandle(), nullptr);
    EXPECT_EQ(WideToUtf8(vlc.GetErrorText()), bindingText);
  }
  {
    // The window owns the player, so both are gone at the end of this block, before the good
    // directory is loaded.
    QWidget window;
    auto* player = new TMardelPlayer(&window);
    int errors = 0;
    player->OnMediaPlayerEncounteredError = [&errors](QObject*) { ++errors; };
    player->Play(QStringLiteral("/tmp/any.mp4"), {}, {}, 1000);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(player->LastError(), bindingText);
  }

  // A good directory loads afterwards while the main library was not loaded; once it was,
  // loading stays as it ended.
  const bool mainLoaded = LibvlcHandle != nullptr;
  ::unsetenv("MARDEL_FAKE_VERSION");
  LoadLibvlc(Fake("v3_0_20"));
  if (mainLoaded) {
    EXPECT_EQ(LibvlcLoadError, bindingText);
  } else {
    EXPECT_EQ(LibvlcLoadError, "");
    // Version 3.0.20: the 3 stands above the low 16 bits, and 0x14 is 20.
    EXPECT_EQ(LibvlcVersionNumber, 0x0003'0014u);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadLibvlcDirectory, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Directories and version texts that are odd but good.
struct OddDirectory {
  std::string name;
  std::function<std::string()> make;
  std::string version;
  bool giveVersion = false;
  std::uint32_t number = 0x0003'0014;
};

std::ostream& operator<<(std::ostream& out, const OddDirectory& c) { return out << c.name; }

const OddDirectory kOdd[] = {
    {"TrailingSeparators", [] { return Fake("v3_0_20") + "///"; }, ""},
    {"NonAsciiName",
     [] {
       const fs::path dir = Dir("médias ünï 動画");
       CopyFake(dir, "libvlc.so", "libvlc.so");
       CopyFake(dir, "libvlccore.so", "libvlccore.so");
       return dir.string();
     },
     ""},
    {"AtThePathLengthLimit", LongDirectory, ""},
    {"VersionWithoutPatch", [] { return Fake("v3_0_20"); }, "1.0", true, 0x0001'0000},
    {"VeryLongVersion", [] { return Fake("v3_0_20"); }, "3.0.20 " + std::string(100000, 'x'), true},
    {"VersionOfHugeNumbers", [] { return Fake("v3_0_20"); }, "4294967299.256.99999999999999999999",
     true, 0x0003'00FF},
};

class OddLibvlcDirectory : public ::testing::TestWithParam<OddDirectory> {
 protected:
  void TearDown() override { fs::remove_all(Scratch()); }
};

TEST_P(OddLibvlcDirectory, Loads) {
  const OddDirectory& c = GetParam();
  if (c.giveVersion) ::setenv("MARDEL_FAKE_VERSION", c.version.c_str(), 1);
  const std::string directory = c.make();
  LoadLibvlc(directory);
  EXPECT_EQ(LibvlcLoadError, "");
  // Parts too large for their place still give a defined number. For
  // 4294967299.256.99999999999999999999 the low eight bits of the parts are 3, 0 and 255, which is
  // the 0x000300FF expected; "1.0" counts its absent patch as 0.
  EXPECT_EQ(LibvlcVersionNumber, c.number);
  // The binding has to store the directory without trailing separators, so "v3_0_20///" is
  // expected back as "v3_0_20".
  std::string stripped = directory;
  while (stripped.back() == '/') stripped.pop_back();
  EXPECT_EQ(LibvlcDirectory, stripped);
  if (c.giveVersion) {
    // The text is kept whole, even the one of 100007 characters, although the number comes from
    // its beginning.
    EXPECT_EQ(LibvlcVersionText, c.version);
  }
  TMardel vlc;
  EXPECT_NE(vlc.GetHandle(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddLibvlcDirectory, ::testing::ValuesIn(kOdd),
                         [](const auto& info) { return info.param.name; });

}  // namespace
