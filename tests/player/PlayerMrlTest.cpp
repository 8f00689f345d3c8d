// Play requests: SplitFirst, dispatch by scheme and host, site pages and their sub-items,
// refused MRLs, against the fake libvlc.
#include <QTemporaryDir>
#include <chrono>
#include <fstream>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using std::chrono::milliseconds;

TEST(SplitFirstTest, SplitsAtTheFirstSeparator) {
  struct Case {
    const char* text;
    const char* separator;
    const char* head;
    const char* rest;
  };
  const Case cases[] = {
      {"http://host/path", "://", "http", "host/path"},
      {"host/a/b", "/", "host", "a/b"},
      {"no separator", "://", "no separator", ""},
      {"://lead", "://", "", "lead"},
      {"trail/", "/", "trail", ""},
      {"", "/", "", ""},
      // No separator to find: the whole text is the head.
      {"whole text", "", "whole text", ""},
  };
  for (const Case& c : cases) {
    QString text = c.text, head = "old";
    SplitFirst(text, c.separator, head);
    EXPECT_EQ(head, c.head) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

class Mrl : public FakePlayer {
 protected:
  void SetUp() override {
    FakePlayer::SetUp();
    Load("v3_0_20");
    player->SetSiteHosts("video.example", "www.video.example");
  }
  // The texts of the media created, in order.
  std::vector<std::string> MediaTexts() {
    std::vector<std::string> texts;
    for (MardelFake::Object* media : fake->ObjectsOf("media")) texts.push_back(media->text);
    return texts;
  }
  // Makes the page media end after a few state reads, with one sub-item.
  void PageEndsWithSubItem(const std::string& subItem, int pollsBeforeEnd) {
    MARDEL_FAKE_HOOK(fake, libvlc_media_player_get_state,
                     [this, subItem, pollsBeforeEnd](libvlc_media_player_t*) {
                       const std::size_t plays = fake->CallsOf("libvlc_media_player_play").size();
                       if (plays == 0) return libvlc_NothingSpecial;
                       if (plays >= 2) return static_cast<libvlc_state_t>(fake->mediaPlayerState);
                       if (++polls < pollsBeforeEnd) return libvlc_Playing;
                       if (!subItemAdded) {
                         subItemAdded = true;
                         MardelFake::Object* page = fake->ObjectsOf("media_player")[0]->media;
                         auto* page_media = reinterpret_cast<libvlc_media_t*>(page);
                         libvlc_media_list_t* items = libvlc_media_subitems(page_media);
                         libvlc_media_t* item = libvlc_media_new_location(
                             reinterpret_cast<libvlc_instance_t*>(fake->ObjectsOf("instance")[0]),
                             subItem.c_str());
                         libvlc_media_list_add_media(items, item);
                         libvlc_media_release(item);
                         libvlc_media_list_release(items);
                       }
                       return libvlc_Ended;
                     });
  }
  int polls = 0;
  bool subItemAdded = false;
};

TEST_F(Mrl, OrdinaryMrlsArePlayedAsGiven) {
  const char* mrls[] = {"file:///clip.mp4",
                        "HTTP://video.example:8080/watch",
                        "https://user@video.example/watch",
                        "http://other.example/video.example/",
                        "rtsp://video.example/stream",
                        "  http://cdn.example/x.mp4  "};
  for (const char* mrl : mrls) player->Play(mrl);
  EXPECT_EQ(MediaTexts(), std::vector<std::string>(std::begin(mrls), std::end(mrls)));
  // None of them waited for a page: one state poll series per play at most.
  EXPECT_EQ(fake->CallsOf("libvlc_media_list_lock").size(), 0u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_get_media").size(), 0u);
}

TEST_F(Mrl, ExistingLocalFileBecomesAPathMedia) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("clip.mp4").toStdString();
  std::ofstream(path) << "not really a clip";
  player->Play(QString::fromStdString(path));
  // An absolute path stays a path when it names no file (libvlc 3.0 crashes on a location
  // that begins with "/"); a relative name that names no file is a location.
  player->Play(dir.filePath("missing.mp4"));
  player->Play("missing.mp4");
  auto paths = fake->CallsOf("libvlc_media_new_path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0].args[1], "\"" + path + "\"");
  EXPECT_EQ(paths[1].args[1], "\"" + dir.filePath("missing.mp4").toStdString() + "\"");
  EXPECT_EQ(fake->CallsOf("libvlc_media_new_location").size(), 1u);
}

TEST_F(Mrl, MediaCarriesDeinterlaceOptionsThenTheCallersOptions) {
  player->SetDeinterlaceFilter(deON);
  player->SetDeinterlaceMode(dmYADIF2x);
  player->Play("file:///clip.mp4");
  ASSERT_EQ(fake->ObjectsOf("media").size(), 1u);
  EXPECT_EQ(fake->ObjectsOf("media")[0]->options,
            (std::vector<std::string>{"deinterlace=1", "deinterlace-mode=yadif2x"}));
}

TEST_F(Mrl, SitePageWithCapitalSchemeAndLeadingBlanksIsPolledThenItsSubItemPlays) {
  PageEndsWithSubItem("file:///sub-item.mp4", 4);
  const QString page = "   HTTPS://www.video.example/watch?v=1";
  player->Play(page, "", "", 5);
  // The page is played untrimmed, then its first sub-item (the second media is the fake's).
  EXPECT_EQ(MediaTexts(), (std::vector<std::string>{page.toStdString(), "file:///sub-item.mp4",
                                                    "file:///sub-item.mp4"}));
  auto plays = fake->CallsOf("libvlc_media_player_play");
  ASSERT_EQ(plays.size(), 2u);
  // The state was read every 10 ms between the two plays, until the page ended.
  std::vector<MardelFake::Call> polls;
  for (const auto& call : fake->CallsOf("libvlc_media_player_get_state"))
    if (call.time > plays[0].time && call.time < plays[1].time) polls.push_back(call);
  ASSERT_GE(polls.size(), 4u);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_GE(polls[i].time - polls[i - 1].time, milliseconds(10));
    EXPECT_LT(polls[i].time - polls[i - 1].time, milliseconds(40));
  }
  // Sub-item list walked under its lock, and every reference handed out given back.
  std::vector<std::string> walk;
  for (const std::string& name : fake->CallNames())
    if (name.rfind("libvlc_media_list_", 0) == 0 || name == "libvlc_media_player_get_media" ||
        name == "libvlc_media_subitems" || name == "libvlc_media_get_mrl" || name == "libvlc_free")
      walk.push_back(name);
  EXPECT_EQ(
      walk,
      (std::vector<std::string>{
          // the test's own sub-item
          "libvlc_media_subitems", "libvlc_media_list_add_media", "libvlc_media_list_release",
          // the player's walk
          "libvlc_media_player_get_media", "libvlc_media_subitems", "libvlc_media_list_lock",
          "libvlc_media_list_count", "libvlc_media_list_item_at_index", "libvlc_media_get_mrl",
          "libvlc_free", "libvlc_media_list_unlock", "libvlc_media_list_release"}));
  MardelFake::Object* pageMedia = fake->ObjectsOf("media")[0];
  EXPECT_EQ(pageMedia->references, 0);  // replaced by the sub-item: nothing kept
  EXPECT_EQ(fake->released["media overreleased"], 0);
  EXPECT_EQ(fake->released["media_list overreleased"], 0);
}

TEST_F(Mrl, SubItemOfAPageIsPlayedWithAPlayWaitOf1000) {
  PageEndsWithSubItem("file:///sub-item.mp4", 2);
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_is_playing, 0);
  player->Play("http://video.example/watch?v=2", "", "dev", 30);
  auto plays = fake->CallsOf("libvlc_media_player_play");
  auto devices = fake->CallsOf("libvlc_audio_output_device_set");
  ASSERT_EQ(plays.size(), 2u);
  ASSERT_EQ(devices.size(), 2u);
  // Both the page and its sub-item wait up to 1000 ms, whatever the caller asked.
  for (int start = 0; start < 2; ++start) {
    std::size_t checks = 0;
    for (const auto& call : fake->CallsOf("libvlc_media_player_is_playing"))
      if (call.time > plays[start].time && call.time < devices[start].time) ++checks;
    EXPECT_EQ(checks, 101u) << start;
  }
}

TEST_F(Mrl, PageWithoutSubItemEndsQuietly) {
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_state, libvlc_Ended);
  player->Play("http://video.example/empty");
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_play").size(), 1u);
  EXPECT_EQ(fake->CallsOf("libvlc_media_list_count").size(), 1u);
  // The player gave back its reference: only the media's own remains.
  ASSERT_EQ(fake->ObjectsOf("media_list").size(), 1u);
  EXPECT_EQ(fake->ObjectsOf("media_list")[0]->references, 1);
  EXPECT_EQ(fake->ObjectsOf("media")[0]->references, 1);
}

TEST_F(Mrl, RefusedMrlGivesANilMediaAndNothingBreaks) {
  MARDEL_FAKE_RETURN(fake, libvlc_media_new_location, nullptr);
  player->Play("bogus:://nothing");
  auto set = fake->CallsOf("libvlc_media_player_set_media");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].args[1], "nil");
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_play").size(), 1u);
  EXPECT_TRUE(fake->CallsOf("libvlc_media_add_option").empty());
  EXPECT_TRUE(fake->CallsOf("libvlc_media_release").empty());
  // A page whose media was refused has no sub-items to walk.
  MARDEL_FAKE_RETURN(fake, libvlc_media_player_get_state, libvlc_Ended);
  player->Play("http://video.example/refused");
  EXPECT_EQ(fake->CallsOf("libvlc_media_player_get_media").size(), 1u);
  EXPECT_TRUE(fake->CallsOf("libvlc_media_subitems").empty());
}

}  // namespace
}  // namespace MardelPlayerTest
