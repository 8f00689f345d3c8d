// Sixteen players in one window, each playing a clip of its own with the installed libvlc,
// destroyed in random order while they play; and the same with a switch of clip every
// 500 ms. MARDEL_MANY_SECONDS sets how long they play (default 3; 60 for the long run).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "RealPlayerFixture.h"

namespace {

using namespace Mardel;
using MardelPlayerTest::WaitFor;
using std::chrono::milliseconds;

constexpr int kPlayers = 16;
// Play stops the previous clip (up to 1000 ms) and starts the next; destruction stops with
// a 1000 ms time-out and sleeps 50 ms; each gets 500 ms for the rest on a loaded machine.
constexpr qint64 kPlayBound = 1000 + 500;
constexpr qint64 kDestroyBound = 1000 + 50 + 500;

int PlaySeconds() {
  const char* text = std::getenv("MARDEL_MANY_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 3;
}

// Clip i: testsrc2 turned by its own hue, 70 s long: enough for the long run's 60 s of play.
QString ClipFor(int i, int seconds) {
  static const char* const clips[] = {
      MardelSamples::kHue0,  MardelSamples::kHue1,  MardelSamples::kHue2,  MardelSamples::kHue3,
      MardelSamples::kHue4,  MardelSamples::kHue5,  MardelSamples::kHue6,  MardelSamples::kHue7,
      MardelSamples::kHue8,  MardelSamples::kHue9,  MardelSamples::kHue10, MardelSamples::kHue11,
      MardelSamples::kHue12, MardelSamples::kHue13, MardelSamples::kHue14, MardelSamples::kHue15};
  if (seconds + 10 > 70) return {};
  return MardelPlayerTest::SampleClip(clips[i]);
}

class ManyPlayers : public ::testing::Test {
 protected:
  void SetUp() override {
    seconds = PlaySeconds();
    for (int i = 0; i < kPlayers; ++i) {
      clips.push_back(ClipFor(i, seconds));
      ASSERT_FALSE(clips.back().isEmpty()) << "no sample clip for player " << i;
    }
    window = std::make_unique<QWidget>();
    window->setGeometry(20, 20, 4 * 170 + 10, 4 * 100 + 10);
    for (int i = 0; i < kPlayers; ++i) {
      auto* player = new TMardelPlayer(window.get());
      TStringList options;
      options.Add("--aout=adummy");
      // libvlc's OpenGL output crashes inside Mesa's glXCreateWindow when many media players
      // open their video at once on Xvfb; its plain X11 output tests the players themselves.
      options.Add("--vout=xcb_x11");
      player->SetStartOptions(options);
      player->SetBounds(10 + (i % 4) * 170, 10 + (i / 4) * 100, 160, 90);
      player->OnMediaPlayerEncounteredError = [this](QObject*) { ++errors; };
      players.push_back(player);
    }
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(2000)));
    const unsigned seed = std::random_device{}();
    std::printf("seed %u, %d s of play\n", seed, seconds);
    random.seed(seed);
  }
  void TearDown() override { window.reset(); }

  void Play(int player, int clip) {
    QElapsedTimer timer;
    timer.start();
    players[player]->Play(clips[clip]);
    longestPlay = std::max(longestPlay, timer.elapsed());
    EXPECT_LE(timer.elapsed(), kPlayBound) << "player " << player;
  }
  bool AllPlaying() {
    for (TMardelPlayer* player : players)
      if (player != nullptr && player->GetState() != libvlc_Playing) return false;
    return true;
  }
  void StartAll() {
    for (int i = 0; i < kPlayers; ++i) Play(i, i);
    ASSERT_TRUE(WaitFor([&] { return AllPlaying(); }, milliseconds(20000)));
  }
  // Runs events for the time, doing the step every 500 ms; every player keeps playing.
  void PlayFor(int total, const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    qint64 next = 500;
    while (timer.elapsed() < total * 1000) {
      WaitFor([&] { return timer.elapsed() >= next; }, milliseconds(600));
      next += 500;
      if (step) step();
      EXPECT_TRUE(WaitFor([&] { return AllPlaying(); }, milliseconds(5000)));
    }
  }
  // Destroys every player in random order while the others play.
  void DestroyInRandomOrder() {
    std::vector<int> order(kPlayers);
    for (int i = 0; i < kPlayers; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), random);
    qint64 longest = 0;
    for (int i : order) {
      QElapsedTimer timer;
      timer.start();
      delete players[i];
      players[i] = nullptr;
      longest = std::max(longest, timer.elapsed());
      EXPECT_LE(timer.elapsed(), kDestroyBound) << "player " << i;
      QCoreApplication::processEvents();
      EXPECT_TRUE(AllPlaying());
    }
    std::printf("longest play %lld ms, longest destruction %lld ms, %d error events\n", longestPlay,
                longest, errors);
    EXPECT_EQ(errors, 0);
  }

  int seconds = 3;
  std::vector<QString> clips;
  std::unique_ptr<QWidget> window;
  std::vector<TMardelPlayer*> players;  // owned by the window until destroyed
  std::mt19937 random;
  qint64 longestPlay = 0;
  int errors = 0;
};

TEST_F(ManyPlayers, SixteenPlayThenGoInRandomOrderWhilePlaying) {
  StartAll();
  PlayFor(seconds, nullptr);
  DestroyInRandomOrder();
}

TEST_F(ManyPlayers, SixteenWithASwitchOfClipEvery500ms) {
  StartAll();
  int switches = 0;
  PlayFor(seconds, [&] {
    const int player = static_cast<int>(random() % kPlayers);
    Play(player, static_cast<int>(random() % kPlayers));
    ++switches;
  });
  std::printf("%d switches\n", switches);
  EXPECT_GE(switches, 2 * seconds - 1);
  DestroyInRandomOrder();
}

}  // namespace
