// MediaPlayer with the installed libvlc: the player a test makes, with the audio output that
// suits a machine without a sound server, the window or the sink it shows in, the testsrc clips
// by length and waits for the player's state and status.
#pragma once

#include <gtest/gtest.h>

#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>
#include <initializer_list>
#include <memory>

#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/player/RealPlayerFixture.h"

namespace MardelPlayerTest {

// The testsrc clip (320x240, MPEG-4, with a 440 Hz tone) of that length: 1, 3, 6, 7 or 8 s.
inline QString TestsrcClip(int seconds) {
  switch (seconds) {
    case 1:
      return SampleClip(MardelSamples::kTestsrc320x240_1s);
    case 3:
      return SampleClip(MardelSamples::kTestsrc320x240_3s);
    case 6:
      return SampleClip(MardelSamples::kTestsrc320x240_6s);
    case 7:
      return SampleClip(MardelSamples::kTestsrc320x240_7s);
    case 8:
      return SampleClip(MardelSamples::kTestsrc320x240_8s);
  }
  return {};
}

// `player`, made by MakePlayer, and `window` when the test makes one; TearDown deletes the
// player first.
class RealMediaPlayerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    player.reset();
    window.reset();
  }
  // No sound server under Xvfb: by default ALSA's null device, with libvlc's software volume.
  void MakePlayer(std::initializer_list<const char*> audio = {"--aout=alsa",
                                                              "--alsa-audio-device=null"}) {
    player = std::make_unique<MediaPlayer>();
    TStringList& options = *MediaPlayerPrivate::Of(*player).Core().FStartOptions;
    for (const char* option : audio) options.Add(option);
  }
  // Shows the window and waits until it is visible.
  void ShowWindow() {
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(2000)));
  }
  bool WaitForState(MediaPlayer::PlaybackState state, int ms = 8000) {
    return WaitFor([&] { return player->playbackState() == state; }, milliseconds(ms));
  }
  bool WaitForStatus(MediaPlayer::MediaStatus status, int ms = 8000) {
    return WaitFor([&] { return player->mediaStatus() == status; }, milliseconds(ms));
  }
  libvlc_media_player_t* Handle() { return MediaPlayerPrivate::Of(*player).Core().Handle(); }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<MediaPlayer> player;
};

// The player made in SetUp with a sink as its video output: the sink's valid frames counted
// and the last one kept.
class SinkMediaPlayerTest : public RealMediaPlayerTest {
 protected:
  void SetUp() override {
    MakePlayer();
    player->setVideoOutput(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, [this](const QVideoFrame& frame) {
      if (!frame.isValid()) return;
      ++frames;
      last = frame;
    });
  }

  QVideoSink sink;
  int frames = 0;
  QVideoFrame last;
};

}  // namespace MardelPlayerTest
