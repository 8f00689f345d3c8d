// MediaPlayer against the fake libvlc: the fake loaded and attached, helpers that wait for
// the worker, and a check that no libvlc call names a media player after its release.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUrl>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "binding/MardelUnit.h"
#include "fake/FakeLibvlc.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/support/QtTestTools.h"

namespace MardelPlayerTest {

using namespace Mardel;
using MardelQtTest::WaitFor;
using std::chrono::milliseconds;

class MediaPlayerFake : public ::testing::Test {
 protected:
  void SetUp() override {
    AttachFake();
    if (fake == nullptr) return;
    fake->mediaPlayerState = libvlc_Playing;
    fake->ClearCalls();
  }
  // Loads the fake libvlc and reaches it as `fake`, which stays nil when that fails.
  void AttachFake() {
    LoadLibvlc(MardelFake::VariantDirectory("v3_0_20"));
    ASSERT_EQ(LibvlcLoadError, "");
    fake = MardelFake::Attach();
    ASSERT_NE(fake, nullptr);
  }
  void TearDown() override {
    // Deleted players release libvlc on their workers: the hooks stay until they did.
    EXPECT_TRUE(WaitForReleasedPlayers());
    if (fake == nullptr) return;
    fake->Join();
    QCoreApplication::sendPostedEvents();
    ExpectNoCallAfterRelease();
    std::lock_guard lock(fake->mutex);
    fake->hooks.clear();
  }

  std::size_t Count(const std::string& name) { return fake->CallsOf(name).size(); }
  // Waits until the worker made the count of calls of the entry point.
  void WaitForCalls(const std::string& name, std::size_t count) {
    ASSERT_TRUE(WaitFor([&] { return Count(name) >= count; }, milliseconds(5000)))
        << name << " " << Count(name);
  }
  // Plays the source and waits until libvlc was asked to play it.
  void Start(MediaPlayer& player, const QString& source = "file:///clips/a.mp4") {
    const std::size_t before = Count("libvlc_media_player_play");
    player.setSource(QUrl(source));
    player.play();
    ASSERT_TRUE(
        WaitFor([&] { return Count("libvlc_media_player_play") > before; }, milliseconds(5000)));
  }
  // The options of the last media made.
  std::vector<std::string> LastMediaOptions() {
    const auto media = fake->ObjectsOf("media");
    return media.empty() ? std::vector<std::string>{} : media.back()->options;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  static std::string Id(const MardelFake::Object* object) {
    return "#" + std::to_string(object->id);
  }

  // No call names a media player, or its event manager, once its last reference is given
  // back (a native VideoWidget holds one of its own while libvlc draws into it).
  void ExpectNoCallAfterRelease() {
    std::lock_guard lock(fake->mutex);
    std::set<std::string> gone;
    std::map<std::string, int> references;  // from 1 when first named
    for (const MardelFake::Call& call : fake->calls) {
      for (const std::string& arg : call.args)
        EXPECT_EQ(gone.count(arg), 0u) << call.name << " names " << arg << " after its release";
      if (call.args.empty()) continue;
      const bool retain = call.name == "libvlc_media_player_retain";
      if (!retain && call.name != "libvlc_media_player_release") continue;
      int& count = references.try_emplace(call.args[0], 1).first->second;
      count += retain ? 1 : -1;
      if (count > 0) continue;
      for (MardelFake::Object* object : fake->objects)
        if (Id(object) == call.args[0] && object->kind == "media_player" &&
            object->references <= 0) {
          gone.insert(Id(object));
          if (object->eventManager != nullptr) gone.insert(Id(object->eventManager));
        }
    }
  }

  MardelFake::State* fake = nullptr;
};

}  // namespace MardelPlayerTest
