// The video output chosen through the player's property or its start options is the one
// libvlc opens on X11, as its log says.
#include <QStringList>
#include <mutex>

#include "player/classic/MardelPlayerUnit_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/multimedia/MediaPlayer_p.h"
#include "player/multimedia/VideoWidget.h"
#include "tests/player/RealPlayerFixture.h"

namespace MardelPlayerTest {
namespace {

// Plays a clip with a chosen video output, once through TMardelPlayer and once through
// MediaPlayer, and reads from libvlc's log which display module was opened. Each test attaches its
// log receiver and makes its choice before playback starts, so that the opening is neither missed
// nor already decided. OpenedOutputs collects the module names while the test waits for the first
// one. After stopping, each collected name must be the expected one.
const QString kOpened = QStringLiteral("using vout display module \"");

QString Clip() { return SampleClip(MardelSamples::kFrames320x180_10s); }

// The modules of libvlc's "using vout display module" lines, from any thread.
class OpenedOutputs {
 public:
  // The prefix ends with the opening quote and chopped(1) removes the closing one, so a line
  // ending in "xcb_x11" with its quotes yields xcb_x11. Other log lines are dropped before the
  // lock is taken.
  void Add(const QString& text) {
    if (!text.startsWith(kOpened)) return;
    std::lock_guard lock(FMutex);
    FModules << text.mid(kOpened.size()).chopped(1);
  }
  // Returns a copy made under the lock, so the caller can go through it while libvlc still logs.
  QStringList Modules() {
    std::lock_guard lock(FMutex);
    return FModules;
  }

 private:
  std::mutex FMutex;
  QStringList FModules;
};

struct OutputCase {
  const char* name;
  TVideoOutput property;
  const char* startOption;  // nil for none
  QString module;           // the one libvlc opens
};

void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }

class ChosenVideoOutput : public RealPlayer, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(ChosenVideoOutput, ReachesLibvlcThroughTheX11Window) {
  const OutputCase& c = GetParam();
  const QString clip = Clip();
  ASSERT_FALSE(clip.isEmpty());
  OpenedOutputs opened;
  CoreOf(*player).Log().SetListener([&opened](int, const std::string&, const std::string& text) {
    opened.Add(QString::fromStdString(text));
  });
  player->SetVideoOutput(c.property);
  if (c.startOption != nullptr) {
    TStringList options;
    // The dummy audio output keeps the test independent of a sound device.
    options.Add("--aout=adummy");
    options.Add(c.startOption);
    player->SetStartOptions(options);
  }
  ASSERT_NE(player->VideoWindowHandle(), 0u);  // libvlc gets a window: the native path
  StartPlaying(player, clip);
  // The line comes from a libvlc thread some time after playback was requested, hence the wait.
  EXPECT_TRUE(WaitFor([&] { return !opened.Modules().isEmpty(); }, milliseconds(8000)));
  player->Stop(2000);
  const QStringList modules = opened.Modules();
  ASSERT_FALSE(modules.isEmpty());
  // Checks each entry, since an output opened a second time must be the chosen one too.
  for (const QString& module : modules)
    EXPECT_EQ(module, c.module) << modules.join(' ').toStdString();
}

// The first row leaves the property at its default, so only the start option can decide; the other
// two rely on the property alone. voWinGdi leads to plain X11 output here.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChosenVideoOutput,
    ::testing::Values(OutputCase{"StartOption", voDefault, "--vout=xcb_x11", "xcb_x11"},
                      OutputCase{"PlainX11Property", voWinGdi, nullptr, "xcb_x11"},
                      OutputCase{"DummyProperty", voDummy, nullptr, "vdummy"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return info.param.name; });

TEST(ChosenVideoOutputOfMediaPlayer, ReachesLibvlcThroughTheX11Window) {
  const QString clip = Clip();
  ASSERT_FALSE(clip.isEmpty());
  QWidget window;
  window.setGeometry(40, 40, 400, 260);
  auto* video = new VideoWidget(&window, VideoWidget::NativeWindowPath);
  video->setGeometry(20, 20, 320, 180);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return window.isVisible(); }, milliseconds(2000)));
  MediaPlayer media;
  // The options go straight into the core's list, before the source is set and play is called.
  MediaPlayerPrivate::Of(media).Core().FStartOptions->Add("--aout=adummy");
  MediaPlayerPrivate::Of(media).Core().FStartOptions->Add("--vout=xcb_x11");
  OpenedOutputs opened;
  QObject::connect(&media, &MediaPlayer::logMessage,
                   [&opened](int, const QString&, const QString& text) { opened.Add(text); });
  media.setVideoOutput(video);
  media.setSource(QUrl::fromLocalFile(clip));
  media.play();
  EXPECT_TRUE(WaitFor([&] { return !opened.Modules().isEmpty(); }, milliseconds(8000)));
  media.stop();
  const QStringList modules = opened.Modules();
  ASSERT_FALSE(modules.isEmpty());
  for (const QString& module : modules)
    EXPECT_EQ(module, "xcb_x11") << modules.join(' ').toStdString();
}

}  // namespace
}  // namespace MardelPlayerTest
