// A player with the installed libvlc inside a shown window on the test's X server, with
// clips that ffmpeg makes and screenshots of the server's screen.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QWidget>
#include <chrono>
#include <memory>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"
#include "tests/support/QtTestTools.h"

namespace MardelPlayerTest {

using namespace Mardel;
using std::chrono::milliseconds;

using MardelQtTest::CopyOfClip;
using MardelQtTest::SampleClip;
using MardelQtTest::WaitFor;

// The whole screen of the test's X server, also saved as the file.
inline QImage Screenshot(const QString& file) {
  QFile::remove(file);
  if (QProcess::execute(
          "import", {"-display", qEnvironmentVariable("DISPLAY"), "-window", "root", file}) != 0)
    return {};
  return QImage(file);
}

// A player with the installed libvlc that plays no sound (there is no sound server under
// Xvfb), inside the parent when one is given.
inline TMardelPlayer* NewRealPlayer(QWidget* parent) {
  auto* created = new TMardelPlayer(parent);
  TStringList options;
  options.Add("--aout=adummy");
  created->SetStartOptions(options);
  return created;
}

// Plays the clip and waits for the playing state.
inline void StartPlaying(TMardelPlayer* target, const QString& clip) {
  ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
  target->Play(clip);
  ASSERT_TRUE(WaitFor([&] { return target->GetState() == libvlc_Playing; }, milliseconds(5000)))
      << "state " << target->GetState() << ", last error " << target->LastError();
}

// A 700 x 420 window at (40, 40) with the 640 x 360 player at (30, 30) inside, shown.
class RealPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 700, 420);
    player = NewRealPlayer(window.get());
    player->SetBounds(30, 30, 640, 360);
    BeforeShow();
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(2000)));
  }
  void TearDown() override { window.reset(); }
  // What a test suite sets up on the player before its window is shown.
  virtual void BeforeShow() {}

  // Plays the clip and waits until its first pictures are shown.
  void PlayClip(const QString& clip) {
    StartPlaying(player, clip);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([&] { return player->GetTime() > 300; }, milliseconds(5000)));
  }
  // The player's area on the screen.
  QRect Area() const { return {player->mapToGlobal(QPoint(0, 0)), player->size()}; }

  std::unique_ptr<QWidget> window;
  TMardelPlayer* player = nullptr;  // owned by the window
};

}  // namespace MardelPlayerTest
