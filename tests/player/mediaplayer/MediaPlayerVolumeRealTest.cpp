// The same QAudioOutput volume gives the same level at the output with Mardel as with Qt's
// QMediaPlayer: both play a tone into a PulseAudio null sink of the test's own, whose monitor
// is recorded.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QGuiApplication>
#include <QMediaPlayer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "tests/support/QtTestTools.h"

namespace {

using MardelQtTest::WaitFor;
using std::chrono::milliseconds;

// The level of what the sink plays next, over the second after the first one of sound, in dB of
// full scale: libvlc's sound starts lower for a moment, and a busy machine may start it later
// than the player says it plays. The null sink's silence is zeros.
double RecordLevel() {
  constexpr qsizetype kSecond = 44100 * 2 * 2;
  constexpr qsizetype kSampleSecond = kSecond / 2;  // 16-bit samples of both channels
  QProcess record;
  record.start("parec", {"-d", "mardel.monitor", "--raw", "--format=s16le", "--rate=44100",
                         "--channels=2", "--latency-msec=20"});
  if (!record.waitForStarted(3000)) return NAN;
  QByteArray data;
  qsizetype start = -1;
  WaitFor(
      [&] {
        data += record.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const std::int16_t*>(data.constData());
        const qsizetype count = data.size() / 2;
        if (start < 0)
          for (qsizetype i = 0; i < count; ++i)
            if (std::abs(samples[i]) > 16) {
              start = i + kSampleSecond;
              break;
            }
        return start >= 0 && count >= start + kSampleSecond;
      },
      milliseconds(8000));
  record.kill();
  record.waitForFinished(3000);
  if (start < 0 || data.size() / 2 < start + kSampleSecond) {
    std::fprintf(stderr, "  recorded %lld bytes, sound from sample %lld\n",
                 static_cast<long long>(data.size()), static_cast<long long>(start));
    return NAN;
  }
  const auto* samples = reinterpret_cast<const std::int16_t*>(data.constData()) + start;
  double sum = 0;
  for (qsizetype i = 0; i < kSampleSecond; ++i) sum += double(samples[i]) * samples[i];
  const double rms = std::sqrt(sum / kSampleSecond);
  return rms > 0 ? 20 * std::log10(rms / 32768) : -200;
}

QString Tone() { return MardelQtTest::SampleClip(MardelSamples::kTone440_30s_wav); }

double MardelLevel(const QString& tone, float volume) {
  Mardel::MediaPlayer player;
  Mardel::MediaPlayerPrivate::Of(player).Core().FStartOptions->Add("--aout=pulse");
  QAudioOutput output;
  output.setVolume(volume);
  player.setAudioOutput(&output);
  player.setSource(QUrl::fromLocalFile(tone));
  player.play();
  if (!WaitFor([&] { return player.playbackState() == Mardel::MediaPlayer::PlayingState; },
               milliseconds(8000)))
    return NAN;
  return RecordLevel();
}

double QtLevel(const QString& tone, float volume) {
  QMediaPlayer player;
  QAudioOutput output;
  output.setVolume(volume);
  player.setAudioOutput(&output);
  player.setSource(QUrl::fromLocalFile(tone));
  player.play();
  if (!WaitFor([&] { return player.playbackState() == QMediaPlayer::PlayingState; },
               milliseconds(8000)))
    return NAN;
  return RecordLevel();
}

TEST(MediaPlayerVolume, TheSameVolumeGivesTheSameLevelAsQtMultimedia) {
  const QString tone = Tone();
  ASSERT_FALSE(tone.isEmpty());
  const double mardelFull = MardelLevel(tone, 1.0f);
  const double qtFull = QtLevel(tone, 1.0f);
  ASSERT_FALSE(std::isnan(mardelFull) || std::isnan(qtFull)) << mardelFull << " " << qtFull;
  // At full volume the engines differ a little (libvlc's mixing, not the volume).
  std::printf("  volume 1.00: Mardel %.1f dBFS, Qt %.1f dBFS\n", mardelFull, qtFull);
  EXPECT_NEAR(mardelFull, qtFull, 3.0);
  for (float volume : {0.7f, 0.29f, 0.1f}) {
    const double mardel = MardelLevel(tone, volume);
    const double qt = QtLevel(tone, volume);
    const double linear = 20 * std::log10(volume);
    std::printf("  volume %.2f: Mardel %+.1f dB, Qt %+.1f dB, linear %+.1f dB\n", volume,
                mardel - mardelFull, qt - qtFull, linear);
    // libvlc's own curve gave -32 dB for 0.29.
    EXPECT_NEAR(mardel - mardelFull, qt - qtFull, 1.5) << volume;
    EXPECT_NEAR(mardel - mardelFull, linear, 1.5) << volume;
  }
}

}  // namespace

// A PulseAudio server of the test's own with one null sink, the default of both players.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QTemporaryDir runtime;
  QFile::setPermissions(runtime.path(),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString socket = runtime.path() + "/native";
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  qputenv("HOME", runtime.path().toUtf8());
  qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QProcess server;
  server.start("pulseaudio",
               {"--daemonize=no", "--exit-idle-time=-1", "-n", "--disable-shm=yes",
                "--load=module-null-sink sink_name=mardel",
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
  if (!server.waitForStarted(5000)) {
    std::fprintf(stderr, "pulseaudio does not start\n");
    return 1;
  }
  int code = 1;
  {
    Mardel::initialize();
    QGuiApplication application(argc, argv);
    if (WaitFor([] { return QProcess::execute("pactl", {"info"}) == 0; }, milliseconds(5000)))
      code = RUN_ALL_TESTS();
    else
      std::fprintf(stderr, "pulseaudio does not answer\n");
  }
  server.terminate();
  if (!server.waitForFinished(3000)) server.kill();
  return code;
}
