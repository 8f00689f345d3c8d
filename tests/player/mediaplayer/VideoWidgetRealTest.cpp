// VideoWidget with MediaPlayer and the installed libvlc on the test's X server, seen in
// screenshots: full screen and back with the picture kept on the native path, the mouse and
// the keys over libvlc's window reaching the widget, and the three aspect ratio modes on both
// paths.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QUrl>
#include <QVBoxLayout>

#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "tests/player/RealPlayerFixture.h"
#include "tests/player/ScreenBars.h"
#include "tests/player/mediaplayer/RealMediaPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

using MP = MediaPlayer;

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// A VideoWidget that counts the input it gets.
class InputWidget : public VideoWidget {
 public:
  using VideoWidget::VideoWidget;
  int presses = 0, doubleClicks = 0, moves = 0, keys = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

bool XdoTool(const QStringList& arguments) { return QProcess::execute("xdotool", arguments) == 0; }

class RealVideoWidget : public RealMediaPlayerTest {
 protected:
  void Open(VideoWidget::VideoPath path) {
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 700, 420);
    video = new InputWidget(window.get(), path);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(30, 30, 30, 30);
    layout->addWidget(video);
    MakePlayer({"--aout=adummy"});
    player->setVideoOutput(video);
    ShowWindow();
  }
  void Play(const QString& clip) {
    ASSERT_FALSE(clip.isEmpty()) << "ffmpeg could not make the clip";
    player->setSource(QUrl::fromLocalFile(clip));
    player->play();
    ASSERT_TRUE(WaitFor([&] { return player->position() > 300; }, milliseconds(8000)))
        << qPrintable(player->errorString());
  }
  QRect Area() const { return {video->mapToGlobal(QPoint(0, 0)), video->size()}; }
  // Waits until the screenshot holds testsrc2's bars in the area; how many it saw.
  int BarsIn(const QRect& area, const QString& name) {
    return BarsOnScreen(area, kOutput + "/" + name + ".png");
  }

  InputWidget* video = nullptr;  // owned by the window
};

QString BarsClip() { return SampleClip(MardelSamples::kTone640x360_20s); }

TEST_F(RealVideoWidget, FullScreenAndBackKeepThePictureOnTheNativePath) {
  Open(VideoWidget::NativeWindowPath);
  ASSERT_EQ(video->videoPath(), VideoWidget::NativeWindowPath);
  Play(BarsClip());
  ASSERT_FALSE(HasFatalFailure());
  const QRect before = video->geometry();
  ASSERT_GE(BarsIn(Area(), "widget-before"), 5);

  QSignalSpy changed(video, &VideoWidget::fullScreenChanged);
  video->setFullScreen(true);
  EXPECT_TRUE(video->isFullScreen());
  EXPECT_TRUE(video->isWindow());
  ASSERT_EQ(changed.count(), 1);
  EXPECT_TRUE(changed.at(0).at(0).toBool());
  // No window manager here to make it cover the screen: done as one would.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  video->setGeometry(screen);
  ASSERT_TRUE(WaitFor([&] { return video->geometry() == screen; }, milliseconds(2000)));
  // The picture fills the screen: bars at both ends, far outside the widget's old place.
  EXPECT_GE(BarsIn(screen, "widget-full-screen"), 5);
  EXPECT_GE(BarsIn(QRect(screen.width() - 200, 0, 200, screen.height()), "widget-full-right"), 1);

  video->setFullScreen(false);
  EXPECT_FALSE(video->isFullScreen());
  EXPECT_FALSE(video->isWindow());
  ASSERT_EQ(changed.count(), 2);
  EXPECT_FALSE(changed.at(1).at(0).toBool());
  ASSERT_TRUE(WaitFor([&] { return video->geometry() == before; }, milliseconds(2000)));
  EXPECT_GE(BarsIn(Area(), "widget-after"), 5) << "black after the round trip";
  EXPECT_EQ(player->playbackState(), MP::PlayingState);
  video->setFullScreen(false);
  EXPECT_EQ(changed.count(), 2) << "no change, no signal";
}

// Mouse and keys over the picture: on the native path they cross libvlc's window.
TEST_F(RealVideoWidget, MouseAndKeysOverThePictureReachTheWidgetOnBothPaths) {
  for (const auto path : {VideoWidget::NativeWindowPath, VideoWidget::FramesPath}) {
    SCOPED_TRACE(path == VideoWidget::NativeWindowPath ? "native" : "frames");
    Open(path);
    video->setMouseTracking(true);
    Play(BarsClip());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(BarsIn(Area(), "widget-input"), 5);
    // The pointer comes in as a user's does, then double-clicks.
    const QPoint centre = Area().center();
    ASSERT_TRUE(
        XdoTool({"mousemove", QString::number(centre.x() + 40), QString::number(centre.y() + 20)}));
    EXPECT_TRUE(WaitFor([&] { return video->moves > 0; }, milliseconds(3000)));
    ASSERT_TRUE(XdoTool({"mousemove", QString::number(centre.x()), QString::number(centre.y()),
                         "click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(WaitFor([&] { return video->doubleClicks == 1; }, milliseconds(3000)))
        << video->presses << " presses, " << video->doubleClicks << " double clicks";
    video->activateWindow();
    video->setFocus();
    ASSERT_TRUE(XdoTool({"key", "a"}));
    EXPECT_TRUE(WaitFor([&] { return video->keys >= 1; }, milliseconds(3000)));
    EXPECT_EQ(player->playbackState(), MP::PlayingState) << "libvlc took no input";
    TearDown();
  }
}

// A 4:3 blue picture with a red band along its top, in a 16:9 widget.
QString BandClip() { return SampleClip(MardelSamples::kBand320x240_20s); }

struct Picture {
  QRect lit;    // the non-black part of the area, in the area's coordinates
  int redRows;  // rows of the red band in the middle column
};

Picture PictureIn(const QImage& shot, const QRect& area) {
  Picture picture{{}, 0};
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = shot.pixelColor(x, y);
      if (colour.value() > 60) picture.lit |= QRect(x - area.left(), y - area.top(), 1, 1);
      if (x == area.center().x() && colour.red() > 150 && colour.blue() < 100) ++picture.redRows;
    }
  return picture;
}

TEST_F(RealVideoWidget, AspectRatioModesShapeThePictureOnBothPaths) {
  struct Case {
    Qt::AspectRatioMode mode;
    QSize lit;    // in the 640 x 360 widget
    int redRows;  // the 24-row band scaled, or cut away
  };
  const Case cases[] = {
      {Qt::IgnoreAspectRatio, {640, 360}, 36},
      {Qt::KeepAspectRatioByExpanding, {640, 360}, 0},
      {Qt::KeepAspectRatio, {480, 360}, 36},
  };
  const QString clip = BandClip();
  for (const auto path : {VideoWidget::NativeWindowPath, VideoWidget::FramesPath}) {
    SCOPED_TRACE(path == VideoWidget::NativeWindowPath ? "native" : "frames");
    Open(path);
    window->resize(700, 420);
    ASSERT_TRUE(WaitFor([&] { return video->size() == QSize(640, 360); }, milliseconds(2000)));
    Play(clip);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
      SCOPED_TRACE(int(c.mode));
      QSignalSpy changed(video, &VideoWidget::aspectRatioModeChanged);
      video->setAspectRatioMode(c.mode);
      EXPECT_EQ(video->aspectRatioMode(), c.mode);
      EXPECT_EQ(changed.count(), 1);
      Picture seen{{}, -1};
      const bool shaped = WaitFor(
          [&] {
            const QImage shot = Screenshot(
                QString("%1/widget-aspect-%2-%3.png").arg(kOutput).arg(path).arg(c.mode));
            if (shot.isNull()) return false;
            seen = PictureIn(shot, Area());
            return std::abs(seen.lit.width() - c.lit.width()) <= 6 &&
                   std::abs(seen.lit.height() - c.lit.height()) <= 4 &&
                   std::abs(seen.redRows - c.redRows) <= 4;
          },
          milliseconds(5000));
      EXPECT_TRUE(shaped) << "lit " << seen.lit.width() << "x" << seen.lit.height() << " at "
                          << seen.lit.x() << ", red rows " << seen.redRows;
      if (c.mode == Qt::KeepAspectRatio) {
        EXPECT_NEAR(seen.lit.x(), 80, 6) << "centred";
      }
    }
    TearDown();
  }
}

}  // namespace
}  // namespace MardelPlayerTest
