// The frames view's own widget: the pictures it asks libvlc for, and how it paints them.
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <memory>
#include <thread>

#include "player/video/FramesVideoView_p.h"
#include "player/video/VideoFrameWidget_p.h"
#include "tests/player/frames/FakeVideoOutput.h"

namespace MardelFramesTest {
namespace {

// The chroma that libvlc is asked for when it opens a video output of the source's chroma
// for the view, and the format of the frame its sink then gets.
struct Agreed {
  std::string chroma;
  // Stays invalid when the output does not open or the view has no sink, so a failed opening
  // cannot pass for an agreed format.
  QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_Invalid;
};

class FramesView : public FakeVideoTest {
 protected:
  void SetUp() override {
    LoadFake();
    // A fatal assertion in LoadFake only leaves LoadFake itself, so without this check the player
    // would be made with no fake loaded.
    if (HasFatalFailure()) return;
    player = libvlc_media_player_new(nullptr);
  }
  void TearDown() override { DropHooks(); }
  // Binds the view, plays one picture through a video output and reads what arrived. It releases
  // the view again at the end, which lets several views take turns on the one player.
  Agreed Open(FramesVideoView& view, const char* source) {
    view.BindVideo(player);
    Agreed agreed;
    // The output runs on a thread of its own. The join comes before agreed is read or the view
    // released, so the captured references stay valid and need no lock.
    std::thread([&] {
      Vout vout;
      if (!vout.Open(callbacks, source, 320, 240)) return;
      agreed.chroma = vout.chroma;
      // RV32 packs its pixels in one plane, whereas I420 has three: Y, U and V.
      vout.Show(0x40, agreed.chroma == "RV32" ? 1 : 3);
      vout.Close();
    }).join();
    // Read while the view is still bound, before the release below can affect what the sink holds.
    if (QVideoSink* sink = view.Sink()) agreed.format = sink->videoFrame().pixelFormat();
    view.ReleaseVideo(player);
    return agreed;
  }
};

TEST_F(FramesView, ItsOwnWidgetGetsRgbAndAGivenSinkPlanarYuv) {
  QWidget parent;
  FramesVideoView own(&parent);
  QVideoSink given;
  FramesVideoView forSink(nullptr);
  forSink.SetSink(&given);
  // One planar, one compressed and one RGB source. The view's own widget wants RV32 for all three;
  // a given sink gets RV32 only for RV24, and I420 for the other two.
  for (const char* source : {"I420", "h264", "RV24"}) {
    SCOPED_TRACE(source);
    const Agreed painted = Open(own, source);
    EXPECT_EQ(painted.chroma, "RV32");
    EXPECT_EQ(painted.format, QVideoFrameFormat::Format_BGRX8888);
    const Agreed sunk = Open(forSink, source);
    const bool rgbSource = std::string(source) == "RV24";
    EXPECT_EQ(sunk.chroma, rgbSource ? "RV32" : "I420");
    EXPECT_EQ(sunk.format,
              rgbSource ? QVideoFrameFormat::Format_BGRX8888 : QVideoFrameFormat::Format_YUV420P);
  }
}

// A 100 x 100 frame, red on its left half and blue on its right, in the format.
QVideoFrame HalvesFrame(QVideoFrameFormat::PixelFormat format) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::blue);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
  if (format == QVideoFrameFormat::Format_BGRX8888) {
    QVideoFrame frame(QVideoFrameFormat(image.size(), format));
    frame.map(QVideoFrame::WriteOnly);
    // Copied row by row because the frame's lines may be padded beyond the 400 bytes of 100 pixels
    // at 4 bytes each.
    for (int y = 0; y < 100; ++y)
      std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), 400);
    frame.unmap();
    return frame;
  }
  // Planar YUV 4:2:0, BT.601 limited range: red (81, 90, 240), blue (41, 240, 110).
  QVideoFrame frame(QVideoFrameFormat(image.size(), format));
  frame.map(QVideoFrame::WriteOnly);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) frame.bits(0)[y * frame.bytesPerLine(0) + x] = x < 50 ? 81 : 41;
  // Each chroma sample covers 2 x 2 pixels, so these planes are 50 x 50 and the colour edge at
  // pixel 50 falls at sample 25.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      frame.bits(1)[y * frame.bytesPerLine(1) + x] = x < 25 ? 90 : 240;
      frame.bits(2)[y * frame.bytesPerLine(2) + x] = x < 25 ? 240 : 110;
    }
  // The written pixels belong to the frame only once it is unmapped, so this must come before it
  // is handed on.
  frame.unmap();
  return frame;
}

struct PaintCase {
  const char* what;
  QVideoFrameFormat::PixelFormat format;
  Qt::AspectRatioMode mode;
  std::vector<std::pair<QPoint, QColor>> expected;  // in the 200 x 100 widget
};

// Each channel may be off by up to 39, which leaves room for rounding in the YUV conversion yet
// still tells red, blue and black apart.
bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

TEST(FramesWidget, PaintsTheFrameIntoItsPictureRectOnTheBackground) {
  const QColor black(Qt::black), red(Qt::red), blue(Qt::blue);
  // The square frame meets a 200 x 100 widget. Kept whole, it covers x 50 to 149, red up to 99,
  // with a 50 pixel bar on each side. Expanded, it becomes 200 x 200 and loses 50 rows at the top
  // and bottom. Stretched, it fills the widget. In all three the colours meet at x = 100.
  const PaintCase cases[] = {
      {"RGB, aspect kept: bars on both sides",
       QVideoFrameFormat::Format_BGRX8888,
       Qt::KeepAspectRatio,
       {{{10, 50}, black}, {{60, 50}, red}, {{140, 50}, blue}, {{190, 50}, black}}},
      {"RGB, expanding: no bar",
       QVideoFrameFormat::Format_BGRX8888,
       Qt::KeepAspectRatioByExpanding,
       {{{10, 50}, red}, {{190, 50}, blue}}},
      {"RGB, stretched",
       QVideoFrameFormat::Format_BGRX8888,
       Qt::IgnoreAspectRatio,
       {{{10, 10}, red}, {{90, 90}, red}, {{110, 10}, blue}, {{190, 90}, blue}}},
      {"YUV through Qt's conversion",
       QVideoFrameFormat::Format_YUV420P,
       Qt::KeepAspectRatio,
       {{{10, 50}, black}, {{60, 50}, red}, {{140, 50}, blue}, {{190, 50}, black}}},
  };
  for (const PaintCase& c : cases) {
    SCOPED_TRACE(c.what);
    VideoFrameWidget widget(nullptr);
    QPalette colours = widget.palette();
    // The bars take the palette's window colour; setting it makes the expected black independent
    // of the desktop's theme.
    colours.setColor(QPalette::Window, Qt::black);
    widget.setPalette(colours);
    widget.resize(200, 100);
    widget.SetAspectRatioMode(c.mode);
    widget.Sink()->setVideoFrame(HalvesFrame(c.format));
    // Grabbing renders the widget directly, so it need not be shown and no event loop has to run.
    const QImage shot = widget.grab().toImage();
    for (const auto& [point, colour] : c.expected)
      EXPECT_TRUE(Near(shot.pixelColor(point), colour))
          << point.x() << "," << point.y() << " is " << shot.pixelColor(point).name().toStdString()
          << ", not " << colour.name().toStdString();
  }
  // No frame: the background only.
  VideoFrameWidget empty(nullptr);
  QPalette colours = empty.palette();
  colours.setColor(QPalette::Window, Qt::black);
  empty.setPalette(colours);
  empty.resize(200, 100);
  EXPECT_EQ(empty.grab().toImage().pixelColor(100, 50), black);
}

}  // namespace
}  // namespace MardelFramesTest
