// A window that shows a clip through the frames path: libvlc's media player into a
// VideoFrameOutput, into a QVideoWidget ("videowidget") or a plain widget that paints the sink's
// frames ("widget"). Runs on whichever Qt platform is chosen; quits after the seconds given.
//   frames_window_program <widget|videowidget|player|mediaplayer> <clip> <seconds>
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "binding/MardelUnit.h"
#include "player/classic/MardelPlayerUnit_p.h"
#include "player/multimedia/MediaPlayer.h"
#include "player/video/FramesVideoView_p.h"
#include "player/video/VideoFrameOutput_p.h"
#include "tests/support/InstalledLibvlc.h"

namespace {

using namespace Mardel;

// Paints the last frame of its sink over the whole widget.
class FrameView : public QWidget {
 public:
  FrameView() {
    connect(
        &sink_, &QVideoSink::videoFrameChanged, this, [this] { update(); }, Qt::QueuedConnection);
  }
  QVideoSink* Sink() { return &sink_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QImage image = sink_.videoFrame().toImage();
    if (image.isNull())
      painter.fillRect(rect(), Qt::black);
    else
      painter.drawImage(rect(), image);
  }

 private:
  QVideoSink sink_;
};

// Shows the top window the tests look for, titled and 640 x 360, with the view (when given)
// filling it.
void ShowFilled(QWidget& window, QWidget* view = nullptr) {
  window.setWindowTitle("frames window");
  window.resize(640, 360);
  if (view != nullptr) view->setGeometry(0, 0, 640, 360);
  window.show();
}

// Runs Qt's events for the seconds, then prints the platform and the frames counted.
int RunFor(QApplication& application, double seconds,
           const std::function<unsigned long long()>& frames) {
  QTimer::singleShot(static_cast<int>(seconds * 1000), &application, &QApplication::quit);
  const int result = application.exec();
  std::printf("platform %s frames %llu\n", qPrintable(QGuiApplication::platformName()), frames());
  return result;
}

// TMardelPlayer, which takes the frames path by itself where there is no X11 window.
int PlayInPlayer(QApplication& application, const char* clip, double seconds) {
  QWidget window;
  auto* player = new TMardelPlayer(&window);
  TStringList options;
  options.Add("--aout=adummy");
  player->SetStartOptions(options);
  ShowFilled(window, player);
  QTimer::singleShot(0, player, [player, clip] { player->Play(QString::fromLocal8Bit(clip)); });
  const int result = RunFor(application, seconds, [player]() -> unsigned long long {
    auto* frames = dynamic_cast<FramesVideoView*>(TMardelPlayerPrivate::Of(*player).FVideo.get());
    return frames != nullptr ? frames->Output().Statistics().delivered : 0;
  });
  player->Stop(1000);
  return result;
}

// Mardel::MediaPlayer with Qt Multimedia's own QVideoWidget, as a QMediaPlayer program has it.
int PlayInQVideoWidget(QApplication& application, const char* clip, double seconds) {
  // Inside a window, as programs place it.
  QWidget window;
  auto* video = new QVideoWidget(&window);
  MediaPlayer player;
  player.setVideoOutput(video);
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(clip)));
  ShowFilled(window, video);
  player.play();
  unsigned long long frames = 0;
  QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged,
                   [&frames](const QVideoFrame& frame) { frames += frame.isValid() ? 1 : 0; });
  const int result = RunFor(application, seconds, [&frames] { return frames; });
  player.stop();
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  initialize();
  QApplication application(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <widget|videowidget|player|mediaplayer> <clip> <seconds>\n",
                 argv[0]);
    return 2;
  }
  const QString mode = argv[1];
  if (mode == "player") return PlayInPlayer(application, argv[2], std::atof(argv[3]));
  if (mode == "mediaplayer") return PlayInQVideoWidget(application, argv[2], std::atof(argv[3]));
  libvlc_instance_t* instance =
      MardelTest::NewInstalledInstance({"--quiet", "--aout=adummy", "--no-video-title-show"});
  if (instance == nullptr) return 1;
  libvlc_media_player_t* player = MardelTest::NewFilePlayer(instance, argv[2]);
  if (player == nullptr) return 1;

  std::unique_ptr<QWidget> window;
  QWidget* video = nullptr;
  VideoFrameOutput output;
  if (mode == "videowidget") {
    // Inside a window, as programs place it.
    window = std::make_unique<QWidget>();
    auto* widget = new QVideoWidget(window.get());
    output.SetSink(widget->videoSink());
    video = widget;
  } else {
    auto* view = new FrameView;
    output.SetSink(view->Sink());
    window.reset(view);
  }
  ShowFilled(*window, video);
  if (!output.Attach(player) || libvlc_media_player_play(player) != 0) {
    std::fprintf(stderr, "no frames path\n");
    return 1;
  }
  const int result = RunFor(application, std::atof(argv[3]), [&output] {
    return static_cast<unsigned long long>(output.Statistics().delivered);
  });
  libvlc_media_player_stop(player);
  output.SetSink(nullptr);
  output.Detach();
  libvlc_media_player_release(player);
  libvlc_release(instance);
  return result;
}
