// On Qt's xcb platform the frames path, when asked for, shows the same picture as libvlc's own
// X11 window: two players side by side, paused at the same time of the same clip, compared by
// content on a screenshot. Its widget paints without OpenGL.
#include <QColor>
#include <QFile>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "player/classic/MardelPlayerUnit_p.h"
#include "player/video/FramesVideoView_p.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/support/ScreenCompare.h"

namespace MardelPlayerTest {
namespace {

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// The mean difference of the two areas' colours, 0 to 255, over a grid of 32 x 18 samples
// each averaged over its cell.
double MeanDifference(const QImage& image, const QRect& a, const QRect& b) {
  const QImage left = image.copy(a).scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage right =
      image.copy(b).scaled(32, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 32; ++x) {
      const QColor p = left.pixelColor(x, y), q = right.pixelColor(x, y);
      sum += (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
              std::abs(p.blue() - q.blue())) /
             3.0;
    }
  return sum / (32 * 18);
}

TEST(FramesOnXcb, TheFramesPathShowsWhatLibvlcsWindowShows) {
  const QString clip = SampleClip(MardelSamples::kFrames320x180_20s);
  ASSERT_FALSE(clip.isEmpty());
  QWidget window;
  window.setGeometry(20, 20, 700, 220);
  TMardelPlayer* native = NewRealPlayer(&window);
  native->SetBounds(10, 10, 320, 180);
  ::setenv("MARDEL_VIDEO_PATH", "frames", 1);
  TMardelPlayer* frames = NewRealPlayer(&window);
  ::unsetenv("MARDEL_VIDEO_PATH");
  frames->SetBounds(360, 10, 320, 180);
  ASSERT_NE(native->VideoWindowHandle(), 0u);
  EXPECT_EQ(frames->VideoWindowHandle(), 0u);  // no window for libvlc: frames
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }, milliseconds(2000)));

  for (TMardelPlayer* player : {native, frames}) {
    StartPlaying(player, clip);
    ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 300; }, milliseconds(5000)));
    player->Pause();
  }
  for (TMardelPlayer* player : {native, frames}) {
    ASSERT_TRUE(WaitFor([&] { return player->GetState() == libvlc_Paused; }, milliseconds(3000)));
    player->SetTime(5000);
  }
  const QRect left(native->mapToGlobal(QPoint(0, 0)), native->size());
  const QRect right(frames->mapToGlobal(QPoint(0, 0)), frames->size());
  // Both show the picture at 5 s once each has served its seek (later on a loaded machine).
  QImage shot;
  double difference = 255;
  WaitFor(
      [&] {
        shot = Screenshot(kOutput + "/xcb-native-and-frames.png");
        if (shot.isNull()) return false;
        difference = MeanDifference(shot, left, right);
        return difference < 12.0;
      },
      milliseconds(10000));
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(MardelTest::SaturatedHues(shot, left), 5);
  EXPECT_GE(MardelTest::SaturatedHues(shot, right), 5);
  // The same picture, up to scaling and colour conversion.
  EXPECT_LT(difference, 12.0);
}

// The libraries of an OpenGL driver this process has loaded (Mesa's software one here).
QStringList OpenGlDrivers() {
  QFile maps("/proc/self/maps");
  if (!maps.open(QIODevice::ReadOnly)) return {"/proc/self/maps unreadable"};
  QStringList drivers;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/dri/") || line.contains("libLLVM"))
      drivers << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
  drivers.removeDuplicates();
  return drivers;
}

TEST(FramesOnXcb, TheFramesWidgetPaintsWithoutOpenGl) {
  const QString clip = SampleClip(MardelSamples::kFrames320x180_10s);
  ASSERT_FALSE(clip.isEmpty());
  ASSERT_TRUE(OpenGlDrivers().isEmpty()) << OpenGlDrivers().join(' ').toStdString();
  QWidget window;
  window.setGeometry(20, 20, 400, 260);
  ::setenv("MARDEL_VIDEO_PATH", "frames", 1);
  TMardelPlayer* player = NewRealPlayer(&window);
  ::unsetenv("MARDEL_VIDEO_PATH");
  player->SetBounds(10, 10, 380, 240);  // scaled, with bars
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }, milliseconds(2000)));
  auto* frames = dynamic_cast<FramesVideoView*>(TMardelPlayerPrivate::Of(*player).FVideo.get());
  ASSERT_NE(frames, nullptr);
  StartPlaying(player, clip);
  ASSERT_TRUE(
      WaitFor([&] { return frames->Output().Statistics().delivered >= 25; }, milliseconds(8000)));
  const QImage shot = Screenshot(kOutput + "/xcb-frames-painted.png");
  ASSERT_FALSE(shot.isNull());
  EXPECT_GE(MardelTest::SaturatedHues(shot, {player->mapToGlobal(QPoint(0, 0)), player->size()}),
            5);
  player->Stop(2000);
  const QStringList drivers = OpenGlDrivers();
  EXPECT_TRUE(drivers.isEmpty()) << drivers.join(' ').toStdString();
}

}  // namespace
}  // namespace MardelPlayerTest
