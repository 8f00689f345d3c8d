// The same small player on Qt Multimedia's QMediaPlayer and QVideoWidget, to compare.
#include <QApplication>
#include <QAudioOutput>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTime>
#include <QVideoWidget>

// Milliseconds since midnight shown as a clock time: 65000 gives "00:01:05".
QString Time(qint64 ms) { return QTime::fromMSecsSinceStartOfDay(ms).toString("hh:mm:ss"); }

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  auto* video = new QVideoWidget;
  auto* open = new QPushButton("Open");
  auto* play = new QPushButton("Play");
  auto* stop = new QPushButton("Stop");
  auto* seek = new QSlider(Qt::Horizontal);
  auto* volume = new QSlider(Qt::Horizontal);
  auto* time = new QLabel(Time(0));
  // Range and value are set before the volume handler is connected; 100 stands for the full volume
  // a QAudioOutput begins with.
  volume->setRange(0, 100);
  volume->setValue(100);
  auto* controls = new QHBoxLayout;
  for (QWidget* control : QList<QWidget*>{open, play, stop, seek, time, volume})
    controls->addWidget(control);
  // The layout is built on the window, which thereby becomes the parent and owner of the widgets
  // made with new.
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(video, 1);
  layout->addLayout(controls);

  // These live on main's stack, below the window, and so go before the window deletes the video
  // widget.
  QMediaPlayer player;
  QAudioOutput audio;
  player.setAudioOutput(&audio);
  player.setVideoOutput(video);
  QObject::connect(open, &QPushButton::clicked, [&] {
    const QUrl url = QFileDialog::getOpenFileUrl(&window, "Open media");
    // Cancelling gives an empty URL; returning here keeps the current media playing.
    if (url.isEmpty()) return;
    player.setSource(url);
    player.play();
  });
  QObject::connect(play, &QPushButton::clicked, [&] {
    // Only a playing player is paused; from paused it resumes, from stopped it starts the source.
    player.playbackState() == QMediaPlayer::PlayingState ? player.pause() : player.play();
  });
  QObject::connect(stop, &QPushButton::clicked, &player, &QMediaPlayer::stop);
  // Stop and the end of the media change the state too, so the text is set here and not in the
  // click handler.
  QObject::connect(&player, &QMediaPlayer::playbackStateChanged,
                   [&](QMediaPlayer::PlaybackState s) {
                     play->setText(s == QMediaPlayer::PlayingState ? "Pause" : "Play");
                   });
  QObject::connect(&player, &QMediaPlayer::durationChanged,
                   [&](qint64 ms) { seek->setMaximum(ms); });
  QObject::connect(&player, &QMediaPlayer::positionChanged, [&](qint64 ms) {
    // Skipped during a drag, so the handle stays under the mouse until it is let go.
    if (!seek->isSliderDown()) seek->setValue(ms);
    time->setText(Time(ms) + " / " + Time(player.duration()));
  });
  // Connected to sliderMoved and not valueChanged, because setValue above emits valueChanged and
  // each position update would then cause a seek.
  QObject::connect(seek, &QSlider::sliderMoved, &player, &QMediaPlayer::setPosition);
  // 25 on the slider becomes 0.25.
  QObject::connect(volume, &QSlider::valueChanged, [&](int v) { audio.setVolume(v / 100.0f); });
  QObject::connect(&player, &QMediaPlayer::errorOccurred,
                   [&](QMediaPlayer::Error, const QString& text) {
                     QMessageBox::warning(&window, "Error", text);
                   });

  if (argc > 1) {
    // Accepts a path, relative to the working directory if need be, or a full URL.
    player.setSource(QUrl::fromUserInput(argv[1], QDir::currentPath(), QUrl::AssumeLocalFile));
    player.play();
  }
  window.resize(800, 500);
  window.show();
  return application.exec();
}
