// The player's Qt signals with the installed libvlc: for a real clip each signal comes right
// after its event property's callable, so both run in the same order.
#include <QApplication>

#include "adoption/EventLog.h"
#include "player/RealPlayerFixture.h"

namespace MardelAdoptionTest {
namespace {

using namespace Mardel;
using MardelPlayerTest::SampleClip;
using MardelPlayerTest::WaitFor;
using std::chrono::milliseconds;

// Plays a sample clip while the callables and the signal recorder write into one log, then reads
// that log as pairs of a callable and its signal. The callables' half is afterwards searched for
// the events that a normal playback must contain.
class RealSignals : public MardelPlayerTest::RealPlayer {};

TEST_F(RealSignals, SignalsRunInTheOrderOfTheEventPropertiesForAClip) {
  const QString clip = SampleClip(MardelSamples::kTone320x240_1_5s);
  ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
  Log log;
  RecordEventProperties(player, log);
  SignalRecorder recorder(player, log, {"mediaPlayer"});
  bool ended = false;
  // Connected after the recorder, so the end signal is already in the log when the flag is set and
  // the last pair is complete.
  QObject::connect(player, &TMardelPlayer::mediaPlayerEndReached, [&] { ended = true; });

  player->Play(clip);
  ASSERT_TRUE(WaitFor([&] { return ended; }, milliseconds(15000))) << "the clip did not end";

  // An odd count would mean a half pair; it also keeps log[i + 1] below within range.
  ASSERT_EQ(log.size() % 2, 0u);
  Log properties, signalsSeen;
  for (std::size_t i = 0; i < log.size(); i += 2) {
    ASSERT_EQ(log[i].rfind("On", 0), 0u) << "a signal came before its callable at " << i;
    EXPECT_EQ(log[i + 1], SignalName(log[i])) << "not right after its callable";
    properties.push_back(log[i]);
    signalsSeen.push_back(log[i + 1]);
  }
  // What a clip's playback raises, in libvlc's order.
  auto position = [&](const std::string& entry) {
    // A missing entry gives properties.size(), which is larger than any real position.
    return std::find(properties.begin(), properties.end(), entry) - properties.begin();
  };
  const auto opening = position("OnMediaPlayerOpening()");
  const auto playing = position("OnMediaPlayerPlaying()");
  const auto end = position("OnMediaPlayerEndReached()");
  EXPECT_LT(opening, playing);
  EXPECT_LT(playing, end);
  // Proves that the end was found; with the two comparisons above, opening and playing were found
  // too.
  EXPECT_LT(end, static_cast<std::ptrdiff_t>(properties.size()));
  EXPECT_NE(std::find_if(properties.begin(), properties.end(),
                         [](const std::string& e) {
                           return e.rfind("OnMediaPlayerTimeChanged(", 0) == 0 &&
                                  e != "OnMediaPlayerTimeChanged(0)";
                         }),
            properties.end());
  // The clip lasts about 1.5 s.
  EXPECT_NE(std::find_if(properties.begin(), properties.end(),
                         [](const std::string& e) {
                           if (e.rfind("OnMediaPlayerLengthChanged(", 0) != 0) return false;
                           // The prefix is 27 characters long and stol stops at the bracket, so
                           // "OnMediaPlayerLengthChanged(1500)" gives 1500.
                           const long length = std::stol(e.substr(27));
                           return length >= 1400 && length <= 1700;
                         }),
            properties.end());
  std::printf("%zu events, each followed by its signal\n", properties.size());
}

}  // namespace
}  // namespace MardelAdoptionTest
