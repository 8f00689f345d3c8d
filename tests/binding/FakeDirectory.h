// Temporary directories holding copies of a fake libvlc variant, to be altered by a test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "fake/FakeLibvlc.h"

namespace MardelTest {

namespace fs = std::filesystem;

inline std::string FakeVariant(const std::string& variant) {
  return MardelFake::VariantDirectory(variant);
}

class TempDirectory {
 public:
  TempDirectory() {
    static int count = 0;
    path_ = fs::temp_directory_path() /
            ("mardel-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::create_directories(path_);
  }
  ~TempDirectory() { fs::remove_all(path_); }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  std::string Path() const { return path_.string(); }
  // Copies a file of a fake variant into the directory under the name given.
  std::string CopyFrom(const std::string& variant, const std::string& file,
                       const std::string& as) const {
    const fs::path target = path_ / as;
    fs::copy_file(fs::path(FakeVariant(variant)) / file, target,
                  fs::copy_options::overwrite_existing);
    return target.string();
  }

 private:
  fs::path path_;
};

}  // namespace MardelTest
