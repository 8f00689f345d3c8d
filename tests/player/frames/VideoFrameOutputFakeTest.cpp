// The frames path against the fake libvlc: the format it agrees, the pictures it hands to a
// sink from libvlc's video thread, and what is left once it is detached.
#include <QImage>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

#include "player/video/VideoFrameOutput_p.h"
#include "tests/player/frames/FakeVideoOutput.h"

namespace MardelFramesTest {
namespace {

// Drives a VideoFrameOutput the way libvlc would, but from a fake library whose recorded calls and
// callbacks the tests can inspect. Typically a test loads the fake, attaches the output to the
// player, and opens a Vout with the callbacks that Attach registered. The Vout then pushes
// pictures from a separate thread. Results are read from the sink, the recorder connected to it,
// the output's statistics and the fake's call list. Load has to come before Attach because it
// creates the player, and the callbacks change again on Detach, so tests that need the old ones
// copy them first.
class FramesFake : public FakeVideoTest {
 protected:
  // A fatal failure in LoadFake returns only from LoadFake, so it is checked here before libvlc is
  // called. Clearing the calls at the end removes the player's creation from the record, so a
  // test's call list starts with its own first action.
  void Load(const std::string& variant = "v3_0_20") {
    LoadFake(variant);
    if (HasFatalFailure()) return;
    player = libvlc_media_player_new(nullptr);
    ASSERT_NE(player, nullptr);
    fake->ClearCalls();
  }
  // The output goes first because destroying one that is still attached calls libvlc again to
  // detach.
  void TearDown() override {
    output.reset();
    DropHooks();
  }
  // Runs the work on a thread of its own, as libvlc's video output thread.
  template <typename Work>
  static void OnVideoThread(Work work) {
    // Joining at once lets the work capture the test's locals by reference and makes its results
    // visible to the checks that follow. A failed ASSERT inside the work ends only the work, not
    // the test.
    std::thread thread(work);
    thread.join();
  }
  // How the fake shows the handle in recorded arguments.
  static std::string Shown(libvlc_media_player_t* handle) {
    return "#" + std::to_string(reinterpret_cast<MardelFake::Object*>(handle)->id);
  }
  // Reads the fake's own object instead of asking libvlc for the event manager, because that call
  // would be recorded and would upset the checks on the call list.
  MardelFake::Object* EventManager() {
    return reinterpret_cast<MardelFake::Object*>(player)->eventManager;
  }
  // Delivers a media time in milliseconds to the listeners, on the calling thread.
  void RaiseTime(libvlc_time_t ms) {
    libvlc_event_t event{};
    event.type = libvlc_MediaPlayerTimeChanged;
    event.u.media_player_time_changed.new_time = ms;
    fake->Raise(EventManager(), event);
  }

  // The order of these members matters: the recorder connects to the sink, so the sink is built
  // first. Destruction runs the other way, and the output is gone before the sink it may point to.
  QVideoSink sink;
  SinkRecorder recorder{&sink};
  std::unique_ptr<VideoFrameOutput> output = std::make_unique<VideoFrameOutput>();
};

TEST_F(FramesFake, AttachSetsBothCallbacksAndListensForTheMediaTime) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  EXPECT_EQ(output->Player(), player);
  const auto set = fake->CallsOf("libvlc_video_set_callbacks");
  ASSERT_EQ(set.size(), 1u);
  // The arguments follow libvlc's signature: the player, then lock, unlock, display and the opaque
  // pointer, which must not be null because the callbacks find their state through it.
  EXPECT_EQ(set[0].args[0], Shown(player));
  EXPECT_EQ(set[0].args[1], "function");
  EXPECT_EQ(set[0].args[2], "function");
  EXPECT_EQ(set[0].args[3], "function");
  EXPECT_NE(set[0].args[4], "nil");
  const auto format = fake->CallsOf("libvlc_video_set_format_callbacks");
  ASSERT_EQ(format.size(), 1u);
  EXPECT_EQ(format[0].args[1], "function");
  EXPECT_EQ(format[0].args[2], "function");
  EXPECT_EQ(fake->ListenerCount(EventManager(), libvlc_MediaPlayerTimeChanged), 1);
  // The whole sequence is compared, so an added or reordered call fails. Both listeners are in
  // place before libvlc gets any video callback.
  const std::vector<std::string> expected = {
      "libvlc_media_player_event_manager", "libvlc_event_attach", "libvlc_event_attach",
      "libvlc_video_set_callbacks", "libvlc_video_set_format_callbacks"};
  EXPECT_EQ(fake->CallNames(), expected);
}

// One format negotiation: what libvlc offers, the chroma and Qt pixel format expected back, and
// the least bytes per row and rows that each plane needs. The length of rowBytes is also the
// number of planes.
struct FormatCase {
  const char* source;
  unsigned width, height;
  const char* chroma;
  QVideoFrameFormat::PixelFormat pixelFormat;
  std::vector<unsigned> rowBytes, rows;  // of each plane
};

// Odd sizes round the chroma planes up: 321x241 needs 161x121 for each. Rounded up to multiples of
// 32, that is a pitch of at least 352 and 256 lines for the first plane, and 192 and 128 for the
// others. RGB takes four bytes a pixel, so a width of 33 needs 132 bytes and a pitch of at least
// 160.
TEST_F(FramesFake, FormatTakesTheSizeAsAskedWithPitchesAndLinesAlignedTo32) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  const FormatCase cases[] = {
      {"I420",
       320,
       240,
       "I420",
       QVideoFrameFormat::Format_YUV420P,
       {320, 160, 160},
       {240, 120, 120}},
      {"J420",
       321,
       241,
       "I420",
       QVideoFrameFormat::Format_YUV420P,
       {321, 161, 161},
       {241, 121, 121}},
      {"h264",
       1920,
       1080,
       "I420",
       QVideoFrameFormat::Format_YUV420P,
       {1920, 960, 960},
       {1080, 540, 540}},
      {"I422", 2, 2, "I420", QVideoFrameFormat::Format_YUV420P, {2, 1, 1}, {2, 1, 1}},
      {"RV24", 100, 50, "RV32", QVideoFrameFormat::Format_BGRX8888, {400}, {50}},
      {"RGBA", 33, 7, "RV32", QVideoFrameFormat::Format_BGRX8888, {132}, {7}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    Vout vout;
    OnVideoThread([&] {
      ASSERT_TRUE(vout.Open(callbacks, c.source, c.width, c.height));
      EXPECT_STREQ(vout.chroma, c.chroma);
      EXPECT_EQ(vout.width, c.width);
      EXPECT_EQ(vout.height, c.height);
      for (std::size_t p = 0; p < c.rowBytes.size(); ++p) {
        EXPECT_GE(vout.pitches[p], c.rowBytes[p]) << p;
        EXPECT_GE(vout.lines[p], c.rows[p]) << p;
        EXPECT_EQ(vout.pitches[p] % 32, 0u) << p;
        EXPECT_EQ(vout.lines[p] % 32, 0u) << p;
      }
      // libvlc may write every allocated line of every plane, many times over.
      for (unsigned i = 0; i < vout.count * 3; ++i)
        vout.Show(static_cast<unsigned char>(i), static_cast<int>(c.rowBytes.size()));
      vout.Close();
    });
    // The frame has the size asked for, not the padded size of the buffers.
    const QVideoFrame last = sink.videoFrame();
    EXPECT_EQ(last.size(), QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
    EXPECT_EQ(last.pixelFormat(), c.pixelFormat);
  }
  // The statistics add up over all the cases: each Open counts one format, and each Close takes
  // back its open output.
  EXPECT_EQ(output->Statistics().formats, std::size(cases));
  EXPECT_EQ(output->Statistics().openOutputs, 0);
}

TEST_F(FramesFake, FormatRefusesAnEmptySize) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  // Besides a zero width or height, a width of 100000 is refused too, although neither of its
  // sides is empty. A refused format must not count as an open output, since these cases never
  // call Close.
  for (auto [w, h] : {std::pair{0u, 240u}, {320u, 0u}, {100000u, 10u}}) {
    Vout vout;
    EXPECT_FALSE(vout.Open(callbacks, "I420", w, h)) << w << "x" << h;
  }
  EXPECT_EQ(output->Statistics().openOutputs, 0);
}

TEST_F(FramesFake, PicturesReachTheSinkWithTheirContentFromAFewReusedBuffers) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  Vout vout;
  constexpr int kFrames = 40;
  OnVideoThread([&] {
    ASSERT_TRUE(vout.Open(callbacks, "I420", 320, 240));
    for (int i = 0; i < kFrames; ++i) vout.Show(static_cast<unsigned char>(10 + i), 3);
  });
  const auto frames = recorder.Frames();
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].size(), QSize(320, 240));
    EXPECT_EQ(frames[i].pixelFormat(), QVideoFrameFormat::Format_YUV420P);
    // Show fills each plane with its value plus the plane's index, so the last picture, i = 39,
    // has 49, 50 and 51 in its planes. Swapped planes or a buffer overwritten by a later picture
    // would show up here.
    EXPECT_TRUE(PlaneIsFilledWith(frames[i], 0, 320, 240, static_cast<unsigned char>(10 + i)));
    EXPECT_TRUE(PlaneIsFilledWith(frames[i], 1, 160, 120, static_cast<unsigned char>(11 + i)));
    EXPECT_TRUE(PlaneIsFilledWith(frames[i], 2, 160, 120, static_cast<unsigned char>(12 + i)));
  }
  // No buffer per picture: the planes come from the agreed few.
  const std::set<void*> buffers(vout.planesSeen.begin(), vout.planesSeen.end());
  // Forty pictures with three planes each would give up to 120 addresses if each had its own
  // memory. The set keeps the distinct ones, at most three for each agreed buffer.
  EXPECT_LE(buffers.size(), 3u * vout.count);
  const auto stats = output->Statistics();
  EXPECT_EQ(stats.delivered, static_cast<quint64>(kFrames));
  EXPECT_EQ(stats.dropped, 0u);
  EXPECT_EQ(stats.latencySamples, static_cast<quint64>(kFrames));
  EXPECT_LE(stats.latencyP50Us, stats.latencyP99Us);
  EXPECT_LE(stats.latencyP99Us, stats.latencyMaxUs);
  OnVideoThread([&] { vout.Close(); });
}

// libvlc's video output shows each picture at its time and skips one whose time went by
// while the display callback still ran: at a 720p clip's 30 pictures a second, the display
// callback keeps up and no picture is lost.
TEST_F(FramesFake, AtThirtyPicturesASecondNoneIsLost) {
  Load();
  output->SetSink(&sink);
  SinkLog<qint64> received(&sink, [](const QVideoFrame& frame) { return frame.startTime(); });
  ASSERT_TRUE(output->Attach(player));
  constexpr int kPictures = 60;
  // The period is 33333 microseconds. Picture i is due i periods after the start and counts as
  // lost if the loop wakes more than one period late: picture 3, due at about 100 ms, is lost
  // after about 133 ms.
  const auto period = std::chrono::microseconds(1000000 / 30);
  int lost = 0;
  OnVideoThread([&] {
    Vout vout;
    ASSERT_TRUE(vout.Open(callbacks, "I420", 1280, 720));
    // The first picture is shown as soon as it is decoded; the clock starts with it.
    vout.Show(0, 3);
    const auto start = std::chrono::steady_clock::now() + period;
    for (int i = 0; i < kPictures; ++i) {
      const auto due = start + i * period;
      std::this_thread::sleep_until(due);
      if (std::chrono::steady_clock::now() > due + period) {
        ++lost;
        continue;
      }
      vout.Show(static_cast<unsigned char>(i), 3);
    }
    vout.Close();
  });
  EXPECT_EQ(lost, 0);
  // The first picture is shown outside the loop, hence the one added: 61 frames when nothing is
  // lost. Subtracting the lost ones keeps this check about delivery alone, even if the timing
  // check above has failed.
  EXPECT_EQ(received.Count(), static_cast<std::size_t>(1 + kPictures - lost));
  EXPECT_EQ(output->Statistics().delivered, static_cast<quint64>(1 + kPictures - lost));
  EXPECT_EQ(output->Statistics().dropped, 0u);
}

TEST_F(FramesFake, RgbPicturesShowTheirColours) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  OnVideoThread([&] {
    Vout vout;
    ASSERT_TRUE(vout.Open(callbacks, "RV24", 64, 16));
    // The callbacks are called directly because each colour channel needs its own value here,
    // which a plane filled with one byte cannot give.
    void* buffers[3] = {};
    void* picture = callbacks.lock(vout.opaque, buffers);
    auto* pixels = static_cast<unsigned char*>(buffers[0]);
    for (unsigned row = 0; row < 16; ++row)
      for (unsigned x = 0; x < 64; ++x) {
        // Rows are found through the agreed pitch, which may be wider than the 64 * 4 = 256 bytes
        // that the pixels take.
        unsigned char* pixel = pixels + row * vout.pitches[0] + x * 4;
        pixel[0] = 0x20;  // blue, green, red, unused
        pixel[1] = 0x40;
        pixel[2] = 0xF0;
        pixel[3] = 0;
      }
    callbacks.unlock(vout.opaque, picture, buffers);
    callbacks.display(vout.opaque, picture);
    vout.Close();
  });
  const QImage image = sink.videoFrame().toImage();
  ASSERT_EQ(image.size(), QSize(64, 16));
  const QColor colour = image.pixelColor(10, 5);
  // The three channels differ so that a wrong byte order is noticed: with red and blue swapped,
  // red would read 0x20.
  EXPECT_EQ(colour.red(), 0xF0);
  EXPECT_EQ(colour.green(), 0x40);
  EXPECT_EQ(colour.blue(), 0x20);
}

TEST_F(FramesFake, ASizeChangeMidStreamGivesFramesOfTheNewSize) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  OnVideoThread([&] {
    Vout first;
    ASSERT_TRUE(first.Open(callbacks, "I420", 320, 240));
    first.Show(50, 3);
    first.Show(51, 3);
    // The first output is closed before the second opens, as the counts check: open outputs go
    // from 0 to 1 again, while the formats add up to 2.
    first.Close();
    EXPECT_EQ(output->Statistics().openOutputs, 0);
    Vout second;
    ASSERT_TRUE(second.Open(callbacks, "I420", 640, 360));
    EXPECT_EQ(output->Statistics().openOutputs, 1);
    second.Show(60, 3);
    second.Close();
  });
  const auto frames = recorder.Frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1].size(), QSize(320, 240));
  EXPECT_EQ(frames[2].size(), QSize(640, 360));
  EXPECT_TRUE(PlaneIsFilledWith(frames[2], 0, 640, 360, 60));
  EXPECT_EQ(output->Statistics().formats, 2u);
  EXPECT_EQ(output->Statistics().openOutputs, 0);
}

// libvlc documents unlock before display; a display first, or a picture dropped after its
// unlock, must not wear the pool out either.
TEST_F(FramesFake, EitherCallbackOrderAndDroppedPicturesKeepBuffersCirculating) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  Vout vout;
  OnVideoThread([&] {
    ASSERT_TRUE(vout.Open(callbacks, "I420", 64, 64));
    for (int i = 0; i < 20; ++i) {
      void* picture = vout.Fill(static_cast<unsigned char>(i), 3);
      vout.Display(picture);
      vout.Unlock(picture);
    }
    // These pictures are filled and unlocked but never displayed. They count neither as delivered
    // nor as dropped, so the totals below are 20 displayed early, none from this loop and the last
    // one: 21.
    for (int i = 0; i < 20; ++i) vout.Unlock(vout.Fill(static_cast<unsigned char>(i), 3));
    vout.Show(99, 3);
  });
  EXPECT_EQ(output->Statistics().delivered, 21u);
  EXPECT_EQ(output->Statistics().dropped, 0u);
  EXPECT_TRUE(PlaneIsFilledWith(sink.videoFrame(), 0, 64, 64, 99));
  const std::set<void*> buffers(vout.planesSeen.begin(), vout.planesSeen.end());
  EXPECT_LE(buffers.size(), 3u * vout.count);
  OnVideoThread([&] { vout.Close(); });
}

TEST_F(FramesFake, FramesCarryTheMediaTimeOfTheTimeEvents) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  Vout vout;
  OnVideoThread([&] { ASSERT_TRUE(vout.Open(callbacks, "I420", 32, 32)); });
  RaiseTime(5000);
  OnVideoThread([&] { vout.Show(1, 3); });
  // The event's milliseconds become microseconds in the frame: 5000 gives 5000000. The upper bound
  // leaves one second for the time that passes between the event and the picture.
  EXPECT_GE(sink.videoFrame().startTime(), 5000000);
  EXPECT_LE(sink.videoFrame().startTime(), 6000000);
  RaiseTime(1200);  // a seek back
  OnVideoThread([&] { vout.Show(2, 3); });
  EXPECT_GE(sink.videoFrame().startTime(), 1200000);
  // The bound lies below the earlier 5000000, so an output that only let its time move forward
  // would fail here.
  EXPECT_LE(sink.videoFrame().startTime(), 2200000);
  OnVideoThread([&] { vout.Close(); });
}

TEST_F(FramesFake, WithoutASinkFramesAreCountedAsDropped) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  Vout vout;
  OnVideoThread([&] {
    ASSERT_TRUE(vout.Open(callbacks, "I420", 32, 32));
    vout.Show(1, 3);
  });
  // A picture with no sink to go to is still taken and counted. Of the three pictures shown in
  // this test, the first and last are dropped and only the middle one is delivered.
  EXPECT_EQ(output->Statistics().dropped, 1u);
  output->SetSink(&sink);
  EXPECT_EQ(output->Sink(), &sink);
  OnVideoThread([&] { vout.Show(2, 3); });
  output->SetSink(nullptr);
  OnVideoThread([&] { vout.Show(3, 3); });
  EXPECT_EQ(recorder.Count(), 1u);
  EXPECT_EQ(output->Statistics().delivered, 1u);
  EXPECT_EQ(output->Statistics().dropped, 2u);
  OnVideoThread([&] { vout.Close(); });
}

// Once SetSink returns, the sink it replaced receives nothing more, while libvlc's thread
// displays all along.
TEST_F(FramesFake, ASinkReplacedWhileFramesFlowReceivesNoFurtherFrame) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  Vout vout;
  std::atomic<bool> stop{false};
  // Opened before the thread starts, so the loop can show pictures from its first turn.
  ASSERT_TRUE(vout.Open(callbacks, "I420", 64, 32));
  std::thread video([&] {
    for (int i = 0; !stop; ++i) vout.Show(static_cast<unsigned char>(i), 3);
  });
  for (int round = 0; round < 200; ++round) {
    auto other = std::make_unique<QVideoSink>();
    SinkRecorder otherFrames(other.get());
    output->SetSink(other.get());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the new sink has a frame, so that the swap back happens while pictures really
    // are flowing. The ten seconds only keep a stalled output from hanging the test.
    while (otherFrames.Count() == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::yield();
    ASSERT_GT(otherFrames.Count(), 0u);
    output->SetSink(&sink);
    // The count is read after SetSink has returned, so any rise from here on is a late delivery.
    // The recorder keeps its own list and can still be read once its sink is destroyed.
    const std::size_t count = otherFrames.Count();
    other.reset();  // would crash a late delivery
    EXPECT_EQ(otherFrames.Count(), count);
  }
  stop = true;
  video.join();
  // Closing waits for the join, because the loop uses the buffers until it ends.
  vout.Close();
  EXPECT_GT(recorder.Count(), 0u);
}

TEST_F(FramesFake, ASinkDestroyedWhileSetIsLetGo) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  {
    QVideoSink gone;
    output->SetSink(&gone);
  }
  // The output notices the sink's destruction by itself, without a SetSink(nullptr), and the next
  // picture counts as dropped instead of going to a dead object.
  EXPECT_EQ(output->Sink(), nullptr);
  Vout vout;
  OnVideoThread([&] {
    ASSERT_TRUE(vout.Open(callbacks, "I420", 32, 32));
    vout.Show(1, 3);
    vout.Close();
  });
  EXPECT_EQ(output->Statistics().dropped, 1u);
}

TEST_F(FramesFake, DetachLeavesLibvlcWithCallbacksThatRefuseVideo) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  // Copied because Detach registers other callbacks, while a video output that is already running
  // goes on with the ones it was opened with.
  const VideoCallbacks attached = callbacks;
  Vout running;  // a video output that libvlc still runs at Detach
  OnVideoThread([&] {
    ASSERT_TRUE(running.Open(attached, "I420", 32, 32));
    running.Show(1, 3);
  });
  ASSERT_EQ(recorder.Count(), 1u);
  fake->ClearCalls();
  output->Detach();
  EXPECT_EQ(output->Player(), nullptr);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_callbacks").size(), 1u);
  EXPECT_EQ(fake->CallsOf("libvlc_video_set_format_callbacks").size(), 1u);
  EXPECT_EQ(fake->ListenerCount(EventManager(), libvlc_MediaPlayerTimeChanged), 0);
  EXPECT_EQ(fake->ListenerCount(EventManager(), libvlc_MediaPlayerStopped), 0);
  EXPECT_NE(callbacks.format, attached.format);
  // The opaque pointer changes along with the functions, so what stays registered with libvlc no
  // longer leads to the state used while attached.
  EXPECT_NE(callbacks.opaque, attached.opaque);
  // A new video output gets no format and so no picture.
  Vout refused;
  EXPECT_FALSE(refused.Open(callbacks, "I420", 32, 32));
  // The running one keeps valid buffers until libvlc closes it; its frames go nowhere.
  OnVideoThread([&] {
    running.Show(2, 3);
    running.Close();
  });
  EXPECT_EQ(recorder.Count(), 1u);
  // The running video output was closed through the old callbacks after Detach, and its Close is
  // still counted.
  EXPECT_EQ(output->Statistics().openOutputs, 0);
  // The sink stays chosen for the next media player.
  EXPECT_EQ(output->Sink(), &sink);
  fake->ClearCalls();
  output.reset();  // already detached: libvlc is not called again
  EXPECT_TRUE(fake->CallNames().empty());
}

// A video output that libvlc opens while the output detaches read the old callbacks: its
// format call after the detach (and after the output is gone) gets no format.
TEST_F(FramesFake, AVideoOutputOpeningAcrossTheDetachGetsNoFormat) {
  Load();
  output->SetSink(&sink);
  ASSERT_TRUE(output->Attach(player));
  const VideoCallbacks attached = callbacks;
  output->Detach();
  Vout late;
  OnVideoThread([&] { EXPECT_FALSE(late.Open(attached, "I420", 32, 32)); });
  // The old callbacks still carry the old opaque pointer, so the state behind it has to outlive
  // the output itself for this second call to be refused rather than crash.
  output.reset();
  OnVideoThread([&] { EXPECT_FALSE(late.Open(attached, "I420", 32, 32)); });
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(FramesFake, DestroyingAnAttachedOutputDetachesIt) {
  Load();
  ASSERT_TRUE(output->Attach(player));
  const VideoCallbacks attached = callbacks;
  // The destructor has to do the work of Detach: otherwise libvlc would keep callbacks and a time
  // listener belonging to a destroyed output.
  output.reset();
  EXPECT_NE(callbacks.format, attached.format);
  EXPECT_EQ(fake->ListenerCount(EventManager(), libvlc_MediaPlayerTimeChanged), 0);
}

TEST_F(FramesFake, AttachingToAnotherPlayerDetachesTheFirst) {
  Load();
  libvlc_media_player_t* second = libvlc_media_player_new(nullptr);
  ASSERT_TRUE(output->Attach(player));
  fake->ClearCalls();
  ASSERT_TRUE(output->Attach(second));
  const auto set = fake->CallsOf("libvlc_video_set_callbacks");
  // Attach first withdraws from the old player, with a null unlock callback, and then registers
  // with the new one. The order of the two records shows that the output never serves both
  // players.
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set[0].args[0], Shown(player));  // the first one's refusal
  EXPECT_EQ(set[0].args[2], "nil");
  EXPECT_EQ(set[1].args[0], Shown(second));
  EXPECT_EQ(set[1].args[2], "function");
  EXPECT_EQ(output->Player(), second);
}

// Before libvlc 2.0 the format callbacks are placeholders: nothing is set, nothing reported.
TEST_F(FramesFake, OlderLibvlcWithoutTheFormatCallbacksIsRefused) {
  std::vector<std::string> reports;
  // The reporter holds the local list by reference, so it is replaced with an empty one before the
  // test ends.
  SetPlaceholderReporter([&](const std::string& message) { reports.push_back(message); });
  // 1.1.1 has the picture callbacks but not the format ones; one libvlc per process.
  for (const char* variant : {"v1_1_1"}) {
    SCOPED_TRACE(variant);
    UnloadLibvlc();
    LoadLibvlc(MardelFake::VariantDirectory(variant));
    ASSERT_EQ(LibvlcLoadError, "");
    fake = MardelFake::Attach();
    ASSERT_NE(fake, nullptr);
    libvlc_media_player_t* oldPlayer = libvlc_media_player_new(nullptr);
    // Drops the record of the player's creation, so an empty list afterwards proves that the
    // refused Attach called nothing in libvlc.
    fake->ClearCalls();
    VideoFrameOutput old;
    EXPECT_FALSE(old.Attach(oldPlayer));
    EXPECT_EQ(old.Player(), nullptr);
    EXPECT_TRUE(fake->CallNames().empty());
  }
  EXPECT_TRUE(reports.empty());
  SetPlaceholderReporter({});
  fake = nullptr;
}

TEST_F(FramesFake, AttachRefusesNoPlayer) {
  Load();
  EXPECT_FALSE(output->Attach(nullptr));
  // The null player is turned down before any libvlc function is reached.
  EXPECT_TRUE(fake->CallNames().empty());
}

}  // namespace
}  // namespace MardelFramesTest
