// A test suite that drives a program as a user would: a directory of its own holding the clip
// that the program plays, an X server of its own, and the program ended after each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "samples/SampleClips.h"
#include "tests/support/DesktopTools.h"
#include "tests/support/XvfbServer.h"

namespace MardelTest {

class ProgramSuite : public testing::Test {
 protected:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  // Makes <temp>/<name>-<pid> with a copy of the sample clip the programs play (20 s of 320 x
  // 240 MPEG-4 video with a 440 Hz tone in AAC) as clip.mp4, and starts Xvfb on a kScreenWidth x
  // kScreenHeight screen logging into xvfb.log there; call from SetUpTestSuite.
  static void SetUpProgramSuite(const std::string& name) {
    dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    clip_ = (dir_ / "clip.mp4").string();
    std::error_code error;
    std::filesystem::copy_file(MardelSamples::kProgram320x240_20s, clip_, error);
    ASSERT_FALSE(error) << "no sample clip " << MardelSamples::kProgram320x240_20s;
    xvfb_ = std::make_unique<XvfbServer>(kScreenWidth, kScreenHeight, (dir_ / "xvfb.log").string());
    ASSERT_TRUE(xvfb_->Started()) << "Xvfb gave no display number";
  }
  static void TearDownTestSuite() {
    xvfb_.reset();
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { EndProgram(demo_); }

  static inline std::filesystem::path dir_;
  static inline std::string clip_;
  static inline std::unique_ptr<XvfbServer> xvfb_;
  pid_t demo_ = -1;  // the program's process, -1 once it has ended
};

}  // namespace MardelTest
