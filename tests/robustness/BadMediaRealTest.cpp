// Broken and hostile media played one after another through the player with the installed
// libvlc: each ends in an error event, an end event or a bounded stop, and no call keeps
// the user-interface thread longer than the player's own waits allow.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "RealPlayerFixture.h"
#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit.h"

namespace {

using namespace Mardel;
using MardelPlayerTest::WaitFor;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Play stops the previous media for up to 1000 ms; Stop waits up to 1000 ms.
constexpr milliseconds kLongestCall(1000 + 500);
// How long a file may play before the test stops it.
constexpr milliseconds kPlayBudget(2500);

// A file that cannot be opened gives an empty array, which the size check in Damaged then reports.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed assertion leaves only this helper; the calling test goes on, with the failure
  // recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// One player serves a whole test, so each medium also meets whatever state the one before it left
// behind. The handlers only count; PlayOne compares the counts before and after to tell how a
// medium ended.
class BadMedia : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    window = std::make_unique<QWidget>();
    window->setGeometry(40, 40, 400, 300);
    player = new TMardelPlayer(window.get());
    TStringList options;
    // The dummy audio output lets the test run without a sound device.
    options.Add("--aout=adummy");
    player->SetStartOptions(options);
    player->SetBounds(10, 10, 320, 240);
    player->OnMediaPlayerEncounteredError = [this](QObject*) { ++errors; };
    player->OnMediaPlayerEndReached = [this](QObject*) { ++ends; };
    window->show();
    ASSERT_TRUE(WaitFor([&] { return window->isVisible(); }, milliseconds(2000)));
  }
  void TearDown() override {
    const auto start = Clock::now();
    // The window owns the player, so this also times the player's destruction, under the same
    // limit as Play and Stop.
    window.reset();
    Measure(start, "destroy");
    std::printf(
        "outcomes: %d error event, %d end event, %d bounded stop; longest call %lld ms (%s)\n",
        counts["error"], counts["end"], counts["stopped"], static_cast<long long>(longest.count()),
        longestCall.c_str());
  }

  void Measure(Clock::time_point start, const std::string& what) {
    const auto spent = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    // The longest call is kept for the summary even when it is within the limit.
    if (spent > longest) {
      longest = spent;
      longestCall = what;
    }
    EXPECT_LE(spent.count(), kLongestCall.count()) << what;
  }

  // A copy of the half-second sample clip in the scratch directory, under the name.
  QString Clip(const QString& name, const char* sample) {
    const QString path = scratch.filePath(name);
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(sample, path)) << name.toStdString();
    return path;
  }

  // Truncated and bit-flipped copies of the clip, with its extension.
  QStringList Damaged(const QString& clip) {
    const QByteArray whole = Read(clip);
    EXPECT_GT(whole.size(), 1000);
    // Split at the last dot: "clip.mp4" gives "clip" and "mp4", and the copies become
    // clip-cut1.mp4 to clip-cut8.mp4 and clip-flip9.mp4 to clip-flip16.mp4, since n runs on
    // through both loops.
    const QString base = clip.section('.', 0, -2), extension = clip.section('.', -1);
    QStringList made;
    int n = 0;
    // The share is rounded down: of a 20000-byte clip, 0.0005 leaves 10 bytes and 0.99 leaves
    // 19800.
    for (double part : {0.0005, 0.01, 0.1, 0.25, 0.5, 0.75, 0.9, 0.99}) {
      const QString path = QString("%1-cut%2.%3").arg(base).arg(++n).arg(extension);
      Write(path, whole.left(static_cast<qsizetype>(whole.size() * part)));
      made << path;
    }
    // Seeded with the size, so the same clip is damaged in the same way on each run.
    std::mt19937 random(static_cast<unsigned>(whole.size()));
    for (int flips : {1, 8, 64, 512}) {
      for (bool headerOnly : {true, false}) {
        QByteArray bytes = whole;
        // Flips in the first 1024 bytes mostly hit headers, flips over the whole span mostly the
        // data. The same bit can be drawn twice and so be restored, which makes the number of
        // flips an upper bound.
        const qsizetype span = headerOnly ? std::min<qsizetype>(bytes.size(), 1024) : bytes.size();
        for (int i = 0; i < flips; ++i)
          bytes[random() % span] ^= static_cast<char>(1u << (random() % 8));
        const QString path = QString("%1-flip%2.%3").arg(base).arg(++n).arg(extension);
        Write(path, bytes);
        made << path;
      }
    }
    return made;
  }

  // Plays the MRL and waits for its end: an error or end event, or else a stop after the
  // budget. The player never goes on past the budget.
  void PlayOne(const QString& mrl) {
    // Taken before Play, so that an event arriving during the call counts as well.
    const int errorsBefore = errors, endsBefore = ends;
    std::printf("playing %s\n", mrl.left(100).toUtf8().constData());
    // Flushed at once, so the log names the medium if the process dies or hangs while playing it.
    std::fflush(stdout);
    auto start = Clock::now();
    player->Play(mrl, {}, {}, 1000);
    Measure(start, "Play " + mrl.left(80).toStdString());
    const bool ended =
        WaitFor([&] { return errors > errorsBefore || ends > endsBefore; }, kPlayBudget);
    if (ended) {
      // If both events came, the medium counts as an error.
      ++counts[errors > errorsBefore ? "error" : "end"];
      // The event ended the playback: libvlc does not go on playing the file.
      EXPECT_TRUE(WaitFor(
          [&] {
            const int state = player->GetState();
            return state == libvlc_Ended || state == libvlc_Error || state == libvlc_Stopped;
          },
          milliseconds(2000)))
          << mrl.toStdString() << " state " << player->GetState();
    } else {
      start = Clock::now();
      // Without an event the medium may still be playing or just be stuck; either way Stop has to
      // return in time and leave the player not playing.
      player->Stop(1000);
      Measure(start, "Stop " + mrl.left(80).toStdString());
      ++counts["stopped"];
      EXPECT_NE(player->GetState(), libvlc_Playing) << mrl.toStdString();
    }
  }

  void PlayAll(const QStringList& mrls) {
    for (const QString& mrl : mrls) PlayOne(mrl);
  }

  QTemporaryDir scratch;
  std::unique_ptr<QWidget> window;
  // Owned by the window and invalid once TearDown has reset it.
  TMardelPlayer* player = nullptr;
  int errors = 0, ends = 0;
  std::map<std::string, int> counts;
  milliseconds longest{0};
  std::string longestCall;
};

TEST_F(BadMedia, DamagedMp4) {
  const QString clip = Clip("clip.mp4", MardelSamples::kHalfH264Aac);
  // The intact clip goes first, then its 16 damaged copies. Damaged copies may reach an end event
  // too, so the count below is a minimum.
  PlayAll(QStringList{clip} + Damaged(clip));
  EXPECT_GE(counts["end"], 1) << "the whole clip plays to its end";
}

TEST_F(BadMedia, DamagedMatroska) {
  const QString clip = Clip("clip.mkv", MardelSamples::kHalfMpeg4Flac_mkv);
  PlayAll(QStringList{clip} + Damaged(clip));
  EXPECT_GE(counts["end"], 1);
}

TEST_F(BadMedia, DamagedAviAndTransportStream) {
  const QString avi = Clip("clip.avi", MardelSamples::kHalfMpeg4Pcm_avi);
  const QString ts = Clip("clip.ts", MardelSamples::kHalfMpeg2Mp2_ts);
  PlayAll(QStringList{avi, ts} + Damaged(avi) + Damaged(ts));
  EXPECT_GE(counts["end"], 2);
}

TEST_F(BadMedia, DamagedWaveAndOgg) {
  const QString wav = Clip("sound.wav", MardelSamples::kHalfPcm_wav);
  const QString ogg = Clip("sound.ogg", MardelSamples::kHalfFlac_ogg);
  PlayAll(QStringList{wav, ogg} + Damaged(wav) + Damaged(ogg));
  EXPECT_GE(counts["end"], 2);
}

TEST_F(BadMedia, HostileFilesAndLocations) {
  const QString good = Clip("good.mp4", MardelSamples::kHalfH264Aac);
  QStringList mrls;
  // Empty, random and plain text files all carry a video's extension, so the name promises what
  // the content does not hold.
  Write(scratch.filePath("empty.mp4"), {});
  mrls << scratch.filePath("empty.mp4");
  std::mt19937 random(11);
  for (int size : {1, 100, 4096, 300000}) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const QString path = scratch.filePath(QString("random%1.mp4").arg(size));
    Write(path, bytes);
    mrls << path;
  }
  Write(scratch.filePath("text.mp4"), QByteArray("This is not a video.\n").repeated(50));
  mrls << scratch.filePath("text.mp4");
  // A directory with the name of a video.
  QDir(scratch.path()).mkdir("folder.mp4");
  mrls << scratch.filePath("folder.mp4");
  mrls << scratch.filePath("missing.mp4");
  mrls << "file://" + scratch.filePath("missing-too.mp4");
  // The name fills the path up to 10000 characters: the directory, one separator and the rest in
  // x, far beyond what Linux accepts as a path.
  mrls << scratch.filePath(QString(10000 - scratch.path().size() - 1, 'x'));
  mrls << "http://127.0.0.1:9/clip.mp4";  // the discard port, closed here
  mrls << "http://127.0.0.1:1/" + QString(10000, 'y');
  // In a URL a percent sign starts an escape, # a fragment and ? a query. These plain paths have
  // to reach libvlc with such characters still part of the file name, or the good copies would not
  // be found.
  for (const QString& name :
       {QStringLiteral("a name with spaces.mp4"), QStringLiteral("médias ünï 動画.mp4"),
        QStringLiteral("100% #?&=;.mp4")}) {
    const QString path = scratch.filePath(name);
    QFile::copy(good, path);
    mrls << path;
  }
  mrls << "nothing://at all"
       << "   "
       << ":"
       << "file:///"
       << "/dev/null";
  PlayAll(mrls);
  EXPECT_GE(counts["end"], 3) << "the copies of the good clip under odd names play";
  EXPECT_GE(counts["error"], 5);
}

}  // namespace
