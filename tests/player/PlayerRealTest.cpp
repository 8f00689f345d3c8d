// The player with the installed libvlc, on the test's own X server, with a clip that ffmpeg
// makes: playing inside the widget, length, size, snapshot, pause, stop, seek, and the
// window paths (deleting, re-parenting, hiding) while a media plays.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"
#include "tests/player/RealPlayerFixture.h"

namespace {

using namespace Mardel;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// The 20-second 640 x 360 clip with sound, made once for every test of the build.
QString Clip() { return MardelPlayerTest::SampleClip(MardelSamples::kTone640x360_20s); }

using MardelPlayerTest::NewRealPlayer;
using MardelPlayerTest::WaitFor;

class RealPlayer : public MardelPlayerTest::RealPlayer {
 protected:
  void SetUp() override {
    clip = Clip();
    ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
    MardelPlayerTest::RealPlayer::SetUp();
  }
  void BeforeShow() override { window->setWindowTitle("player test"); }

  // Plays the clip and waits for the playing state.
  void PlayClip(TMardelPlayer* target) { MardelPlayerTest::StartPlaying(target, clip); }

  QString clip;
};

// The share of pixels in the rectangle whose colour is neither black nor grey.
double ColourfulShare(const QImage& image, const QRect& area) {
  int colourful = 0, total = 0;
  for (int y = area.top(); y <= area.bottom(); y += 4)
    for (int x = area.left(); x <= area.right(); x += 4) {
      const QColor c = image.pixelColor(x, y);
      ++total;
      if (c.hsvSaturation() > 80 && c.value() > 40) ++colourful;
    }
  return total == 0 ? 0.0 : static_cast<double>(colourful) / total;
}

TEST_F(RealPlayer, PlaysTheClipInsideItsWidget) {
  PlayClip(player);
  ASSERT_TRUE(WaitFor([&] { return player->GetVideoWidth() != 0; }, milliseconds(3000)));
  EXPECT_EQ(player->GetVideoWidth(), 640u);
  EXPECT_EQ(player->GetVideoHeight(), 360u);
  ASSERT_TRUE(WaitFor([&] { return player->GetLength() > 0; }, milliseconds(3000)));
  EXPECT_NEAR(static_cast<double>(player->GetLength()), 20000.0, 300.0);
  EXPECT_TRUE(player->IsSeekable());
  ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 700; }, milliseconds(3000)));

  // The screen shows the picture inside the widget and nothing of it outside.
  const QString shot = kOutput + "/player-screenshot.png";
  QFile::remove(shot);
  ASSERT_EQ(QProcess::execute(
                "import", {"-display", qEnvironmentVariable("DISPLAY"), "-window", "root", shot}),
            0);
  QImage screen(shot);
  ASSERT_FALSE(screen.isNull());
  const QRect inside(player->mapToGlobal(QPoint(0, 0)), player->size());
  EXPECT_GT(ColourfulShare(screen, inside.adjusted(8, 8, -8, -8)), 0.3);
  const QRect above(window->mapToGlobal(QPoint(0, 0)), QSize(window->width(), 25));
  EXPECT_LT(ColourfulShare(screen, above), 0.01);

  // A snapshot in the video's own size.
  const QString snapshot = kOutput + "/player-snapshot.png";
  QFile::remove(snapshot);
  EXPECT_TRUE(player->TakeSnapshot(snapshot));
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(snapshot); }, milliseconds(3000)));
  QImage taken;
  ASSERT_TRUE(WaitFor([&] { return taken.load(snapshot); }, milliseconds(2000)));
  EXPECT_EQ(taken.size(), QSize(640, 360));

  // Pause, a stop that leaves a paused media alone, and a seek reported at once.
  player->Pause();
  ASSERT_TRUE(WaitFor([&] { return player->GetState() == libvlc_Paused; }, milliseconds(2000)));
  auto start = Clock::now();
  EXPECT_FALSE(player->Stop(1000));
  EXPECT_LT(Clock::now() - start, milliseconds(100));
  EXPECT_EQ(player->GetState(), libvlc_Paused);
  std::vector<std::int64_t> times;
  player->OnMediaPlayerTimeChanged = [&](QObject*, std::int64_t time) { times.push_back(time); };
  player->SetTime(5000);
  EXPECT_EQ(times, std::vector<std::int64_t>{5000});

  // Playing again, then deleting the player while it plays.
  player->Resume();
  ASSERT_TRUE(WaitFor([&] { return player->GetState() == libvlc_Playing; }, milliseconds(2000)));
  start = Clock::now();
  delete player;
  player = nullptr;
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  std::printf("deleting the playing player took %lld ms\n", static_cast<long long>(took.count()));
  EXPECT_LT(took, milliseconds(1500));
}

TEST_F(RealPlayer, AfterAStopTheVideoAreaShowsThePlayersColourNotTheLastPicture) {
  PlayClip(player);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 500; }, milliseconds(5000)));
  EXPECT_FALSE(player->Stop(1000));
  // The stopped event clears the area once it is delivered (later on a loaded machine).
  int coloured = -1;
  WaitFor(
      [&] {
        const QImage shot = MardelPlayerTest::Screenshot(kOutput + "/player-after-stop.png");
        if (shot.isNull()) return false;
        const QImage area = shot.copy(Area());
        coloured = 0;
        for (int y = 0; y < area.height(); y += 4)
          for (int x = 0; x < area.width(); x += 4)
            coloured += QColor(area.pixel(x, y)).value() > 40 ? 1 : 0;
        return coloured == 0;
      },
      milliseconds(5000));
  EXPECT_EQ(coloured, 0) << "pixels of the last picture are left";
}

TEST_F(RealPlayer, DeletingTheWindowWhilePlayingReturnsCleanly) {
  PlayClip(player);
  ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 300; }, milliseconds(3000)));
  const auto start = Clock::now();
  window.reset();
  EXPECT_LT(Clock::now() - start, milliseconds(1500));
}

TEST_F(RealPlayer, ClosingAndHidingKeepTheWindowValid) {
  PlayClip(player);
  window->hide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(WaitFor([&] { return player->GetTime() > 500; }, milliseconds(3000)));
  window->show();
  window->close();
  QCoreApplication::processEvents();
  window->show();
  EXPECT_TRUE(WaitFor([&] { return player->GetState() == libvlc_Playing; }, milliseconds(1000)));
}

TEST_F(RealPlayer, ReparentingWhilePlayingStopsFirstAndPlaysAgainAfterwards) {
  PlayClip(player);
  auto other = std::make_unique<QWidget>();
  other->setGeometry(100, 100, 700, 420);
  other->show();
  player->setParent(other.get());
  player->show();
  EXPECT_NE(player->GetState(), libvlc_Playing);
  PlayClip(player);
  EXPECT_TRUE(WaitFor([&] { return player->GetTime() > 300; }, milliseconds(3000)));
  other.reset();  // deletes the player while it plays
}

TEST_F(RealPlayer, TopLevelPlayerPlaysInItsOwnWindow) {
  std::unique_ptr<TMardelPlayer> alone(NewRealPlayer(nullptr));
  alone->show();
  PlayClip(alone.get());
  EXPECT_TRUE(WaitFor([&] { return alone->GetTime() > 300; }, milliseconds(3000)));
}

}  // namespace
