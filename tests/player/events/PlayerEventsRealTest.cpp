// The event bridge with the installed libvlc, on the test's own X server: the events of a
// short clip that ffmpeg makes, in order, and the error of a file libvlc cannot open.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"
#include "tests/player/RealPlayerFixture.h"

namespace {

using namespace Mardel;
using std::chrono::milliseconds;

const QString kOutput = QStringLiteral(MARDEL_TEST_OUTPUT);

// The 2-second clip with sound, made once for every test of the build.
QString Clip() { return MardelPlayerTest::SampleClip(MardelSamples::kTone320x240_2s); }

using MardelPlayerTest::WaitFor;

struct Raised {
  std::string name;
  std::int64_t value = 0;  // times in ms, positions in thousandths
  std::string text;
};

// The shown real player with a handler on each event it raises, noting them in order.
class RealEvents : public MardelPlayerTest::RealPlayer {
 protected:
  void SetUp() override {
    MardelPlayerTest::RealPlayer::SetUp();
    if (HasFatalFailure()) return;
    auto note = [this](std::string name, std::int64_t value = 0, std::string text = {}) {
      if (std::this_thread::get_id() != mainThread) offThread = true;
      raised.push_back({std::move(name), value, std::move(text)});
    };
    player->OnMediaPlayerMediaChanged = [note](QObject*, const std::string& mrl) {
      note("MediaChanged", 0, mrl);
    };
    player->OnMediaPlayerOpening = [note](QObject*) { note("Opening"); };
    player->OnMediaPlayerPlaying = [note](QObject*) { note("Playing"); };
    player->OnMediaPlayerLengthChanged = [note](QObject*, std::int64_t t) {
      note("LengthChanged", t);
    };
    player->OnMediaPlayerTimeChanged = [note](QObject*, std::int64_t t) { note("TimeChanged", t); };
    player->OnMediaPlayerPositionChanged = [note](QObject*, float p) {
      note("PositionChanged", static_cast<std::int64_t>(p * 1000.0f + 0.5f));
    };
    player->OnMediaPlayerEndReached = [note](QObject*) { note("EndReached"); };
    player->OnMediaPlayerEncounteredError = [this, note](QObject*) {
      note("EncounteredError", 0, player->LastError());
    };
  }

  bool Seen(const std::string& name) {
    return std::any_of(raised.begin(), raised.end(),
                       [&](const Raised& r) { return r.name == name; });
  }
  std::vector<std::int64_t> Values(const std::string& name) {
    std::vector<std::int64_t> values;
    for (const Raised& r : raised)
      if (r.name == name) values.push_back(r.value);
    return values;
  }
  std::size_t First(const std::string& name) {
    for (std::size_t i = 0; i < raised.size(); ++i)
      if (raised[i].name == name) return i;
    return raised.size();
  }
  std::size_t Last(const std::string& name) {
    for (std::size_t i = raised.size(); i > 0; --i)
      if (raised[i - 1].name == name) return i - 1;
    return raised.size();
  }
  std::string Names() {
    std::string names;
    for (const Raised& r : raised) names += r.name + " ";
    return names;
  }

  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<Raised> raised;
  bool offThread = false;
};

TEST_F(RealEvents, PlayingAClipRaisesItsEventsInOrder) {
  const QString clip = Clip();
  ASSERT_FALSE(clip.isEmpty()) << "no sample clip";
  player->Play(clip);
  ASSERT_TRUE(WaitFor([&] { return Seen("EndReached"); }, milliseconds(15000))) << Names();
  EXPECT_FALSE(Seen("EncounteredError")) << player->LastError();
  EXPECT_FALSE(offThread);

  ASSERT_EQ(First("MediaChanged"), 0u) << Names();
  EXPECT_EQ(raised[0].text, "file://" + clip.toStdString());
  EXPECT_LT(First("MediaChanged"), First("Opening")) << Names();
  EXPECT_LT(First("Opening"), First("Playing")) << Names();
  // libvlc 3.0 reports the length while opening, before Playing.
  EXPECT_LT(First("Opening"), First("LengthChanged")) << Names();
  EXPECT_LT(First("Playing"), First("TimeChanged")) << Names();
  EXPECT_LT(First("Playing"), First("PositionChanged")) << Names();
  EXPECT_EQ(Last("EndReached"), raised.size() - 1) << Names();

  const std::vector<std::int64_t> lengths = Values("LengthChanged");
  ASSERT_FALSE(lengths.empty());
  EXPECT_NEAR(static_cast<double>(lengths.back()), 2000.0, 150.0);

  for (const char* name : {"TimeChanged", "PositionChanged"}) {
    SCOPED_TRACE(name);
    const std::vector<std::int64_t> values = Values(name);
    ASSERT_GE(values.size(), 3u) << Names();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(values.back(), values.front());
    EXPECT_LT(Last(name), Last("EndReached"));
  }
  EXPECT_LE(Values("TimeChanged").back(), lengths.back() + 100);
  EXPECT_LE(Values("PositionChanged").back(), 1000);
}

// Writes a file of the given size of random bytes into the build tree.
QString RandomFile(const QString& name, int size) {
  const QString path =
      kOutput + QString("/%1-%2").arg(QCoreApplication::applicationPid()).arg(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  std::mt19937 random(20261222);
  QByteArray bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  file.write(bytes);
  return path;
}

TEST_F(RealEvents, AFileLibvlcCannotOpenRaisesEncounteredError) {
  // An empty .mp4: no demuxer takes it.
  const QString bad = RandomFile("empty.mp4", 0);
  ASSERT_FALSE(bad.isEmpty());
  player->SetLastError("earlier text");
  player->Play(bad);
  const bool error = WaitFor([&] { return Seen("EncounteredError"); }, milliseconds(10000));
  QFile::remove(bad);
  ASSERT_TRUE(error) << Names();
  EXPECT_FALSE(Seen("Playing")) << Names();
  EXPECT_FALSE(offThread);
  // LastError holds libvlc's own error lines for this media, from its log, set before the
  // handler ran (libvlc_errmsg is empty on this thread: the error arose on its input thread).
  EXPECT_NE(player->LastError().find("unable to open the MRL"), std::string::npos)
      << player->LastError();
  EXPECT_NE(player->LastError().find("empty.mp4"), std::string::npos) << player->LastError();
  EXPECT_EQ(raised[First("EncounteredError")].text, player->LastError());
  window.reset();
}

TEST_F(RealEvents, RandomBytesNamedMp4EndWithoutACrash) {
  // libvlc 3.0 finds a demuxer for 64 KiB of random bytes and plays them to the end.
  const QString bad = RandomFile("random.mp4", 64 * 1024);
  ASSERT_FALSE(bad.isEmpty());
  player->Play(bad);
  const bool ended =
      WaitFor([&] { return Seen("EndReached") || Seen("EncounteredError"); }, milliseconds(10000));
  QFile::remove(bad);
  ASSERT_TRUE(ended) << Names();
  EXPECT_EQ(First("MediaChanged"), 0u) << Names();
  EXPECT_FALSE(offThread);
  window.reset();
}

}  // namespace
