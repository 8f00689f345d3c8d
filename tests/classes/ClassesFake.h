// A fixture for the wrapper classes against the fake libvlc.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "binding/MardelUnit.h"
#include "classes/MardelClassUnit.h"
#include "fake/FakeLibvlc.h"

namespace MardelTest {

inline std::u16string FakePath(const std::string& variant) {
  return Mardel::Utf8ToWide(MardelFake::VariantDirectory(variant));
}

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

inline std::string Id(const void* handle) {
  return "#" + std::to_string(reinterpret_cast<const MardelFake::Object*>(handle)->id);
}

class ClassesFake : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installation directory is never this machine's libvlc here.
    setenv("MARDEL_LIBVLC_DIR", "/nonexistent/mardel-libvlc", 1);
    Mardel::SetPlaceholderReporter([this](const std::string& line) { reports.push_back(line); });
  }
  void TearDown() override { EXPECT_EQ(reports, std::vector<std::string>{}); }

  // A wrapper whose instance comes from the fake variant; the fake is attached.
  Mardel::TMardel& Loaded(const std::string& variant) {
    vlc.LibvlcPath = FakePath(variant);
    EXPECT_NE(vlc.GetHandle(), nullptr) << variant;
    fake = MardelFake::Attach();
    EXPECT_NE(fake, nullptr);
    return vlc;
  }
  // A wrapper whose libvlc_new fails.
  Mardel::TMardel& WithoutInstance() {
    Mardel::LoadLibvlc(MARDEL_FAKE_ROOT "/v3_0_20");
    fake = MardelFake::Attach();
    MARDEL_FAKE_RETURN(fake, libvlc_new, nullptr);
    vlc.LibvlcPath = FakePath("v3_0_20");
    EXPECT_EQ(vlc.GetHandle(), nullptr);
    return vlc;
  }

  std::vector<std::string> reports;  // placeholder messages
  Mardel::TMardel vlc;
  MardelFake::State* fake = nullptr;
};

}  // namespace MardelTest
