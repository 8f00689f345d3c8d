// The size the frames path asks libvlc for, from the media's tracks as libvlc reports them:
// at once, after a wait while a stream's decoder reports its size, or not at all.
#include <atomic>
#include <memory>

#include "player/video/VideoFrameOutput_p.h"
#include "tests/player/frames/FakeVideoOutput.h"
#include "tests/player/frames/LibvlcTrackRecords.h"

namespace MardelFramesTest {
namespace {

class FrameTracks : public FakeVideoTest {
 protected:
  void SetUp() override {
    LoadFake();
    if (HasFatalFailure()) return;
    player = libvlc_media_player_new_from_media(libvlc_media_new_path(nullptr, "/clip.ts"));
    MARDEL_FAKE_HOOK(fake, libvlc_media_tracks_release, [](libvlc_media_track_t**, unsigned) {});
    ASSERT_TRUE(output.Attach(player));
  }
  void TearDown() override {
    output.Detach();
    DropHooks({"libvlc_media_tracks_get", "libvlc_media_tracks_release"});
  }
  // The tracks libvlc reports from the call with the index on (counted from 0).
  void ReportTracks(std::vector<VideoTrackSize> video, int fromCall = 0) {
    libvlc_media_track_t** records = MakeTrackRecords(video);
    libvlc_media_track_t** old = MakeTrackRecords({{320, 240, 1, 1}});  // the stream's old size
    const unsigned count = static_cast<unsigned>(video.size() + 1);
    MARDEL_FAKE_HOOK(
        fake, libvlc_media_tracks_get,
        [this, records, old, count, fromCall](libvlc_media_t*, libvlc_media_track_t*** out) {
          if (calls++ < fromCall) {
            *out = old;
            return 2u;
          }
          *out = records;
          return count;
        });
  }
  Vout Open(unsigned width, unsigned height) {
    Vout vout;
    std::thread thread([&] { EXPECT_TRUE(vout.Open(callbacks, "I420", width, height)); });
    thread.join();
    return vout;
  }

  VideoFrameOutput output;
  std::atomic<int> calls{0};
};

TEST_F(FrameTracks, TheVideoTrackGivesThePicturesOwnSizeInsteadOfTheDecodersPadded) {
  ReportTracks({{320, 240, 1, 1}});
  Vout vout = Open(320, 258);
  EXPECT_EQ(vout.width, 320u);
  EXPECT_EQ(vout.height, 240u);
  EXPECT_GE(vout.lines[0], 240u);
  vout.Close();
}

TEST_F(FrameTracks, ASampleAspectRatioWidensThePicture) {
  ReportTracks({{720, 576, 16, 11}});
  Vout vout = Open(720, 578);
  EXPECT_EQ(vout.width, 1048u);
  EXPECT_EQ(vout.height, 576u);
  vout.Close();
}

TEST_F(FrameTracks, ANewSizeThatTheTracksLearnLateIsWaitedFor) {
  ReportTracks({{640, 360, 1, 1}}, 3);
  Vout vout = Open(640, 386);
  EXPECT_EQ(vout.height, 360u);
  EXPECT_GE(calls.load(), 4);
  vout.Close();
}

TEST_F(FrameTracks, WithoutAFittingTrackTheOfferedSizeStands) {
  ReportTracks({{320, 240, 1, 1}}, 1000000);  // never the new size
  Vout vout = Open(640, 386);
  EXPECT_EQ(vout.width, 640u);
  EXPECT_EQ(vout.height, 386u);
  vout.Close();
}

}  // namespace
}  // namespace MardelFramesTest
