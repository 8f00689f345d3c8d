// A player against the fake libvlc, with helpers to read what it called.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/classic/MardelPlayerUnit.h"

namespace MardelPlayerTest {

using namespace Mardel;

// Loads the fake variant and makes a player inside a top-level window.
class FakePlayer : public ::testing::Test {
 protected:
  void Load(const std::string& variant) {
    LoadLibvlc(MardelFake::VariantDirectory(variant));
    ASSERT_EQ(LibvlcLoadError, "");
    fake = MardelFake::Attach();
    ASSERT_NE(fake, nullptr);
    fake->ClearCalls();  // the loader's own version query
  }
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(400, 300);
    player = new TMardelPlayer(window.get());
  }
  void TearDown() override {
    if (fake != nullptr) fake->Join();
    window.reset();
  }

  // The names of the calls from the index on, without the fake's own bookkeeping.
  std::vector<std::string> NamesFrom(std::size_t first) {
    std::vector<std::string> names = fake->CallNames();
    if (first > names.size()) first = names.size();
    return {names.begin() + static_cast<std::ptrdiff_t>(first), names.end()};
  }
  static std::size_t Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
  }
  // The start-up options between libvlc's fixed ones and the version-dependent ones.
  std::vector<std::string> PlayerOptions() {
    std::vector<std::string> args = fake->newArguments;
    auto begin = std::find(args.begin(), args.end(), "--quiet");
    auto end = std::find(args.begin(), args.end(), "--sub-filter=logo:marq");
    if (begin == args.end() || end == args.end() || end < begin) return {"<unexpected>"};
    return {begin + 1, end};
  }

  MardelFake::State* fake = nullptr;
  std::unique_ptr<QWidget> window;
  TMardelPlayer* player = nullptr;  // owned by the window
};

}  // namespace MardelPlayerTest
