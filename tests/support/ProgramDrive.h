// Tests that drive an example program as a user would: the sample clip the programs play, and
// a fixture with an X server of its own, a fresh directory and the program ended after the test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "samples/SampleClips.h"
#include "tests/support/DesktopTools.h"
#include "tests/support/XvfbServer.h"

namespace MardelTest {

// A copy of the programs' sample clip at the path; false when there is none.
inline bool CopyProgramClip(const std::string& path) {
  std::error_code error;
  std::filesystem::copy_file(MardelSamples::kProgram320x240_20s, path,
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

class ProgramDrive : public testing::Test {
 protected:
  // Checks the X server and makes <temp>/<name>-<pid> as `dir`; call first in SetUp.
  void MakeDriveDirectory(const std::string& name) {
    ASSERT_TRUE(xvfb.Started());
    dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    EndProgram(program);
    std::filesystem::remove_all(dir);
  }

  XvfbServer xvfb;
  std::filesystem::path dir;
  pid_t program = -1;
  std::string window;  // the program's main window
  Geometry main;       // and where it is
};

}  // namespace MardelTest
