// A small player on Mardel::MediaPlayer and Mardel::VideoWidget: open, play and pause, stop,
// seek, volume, the time and the errors.
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>

using Mardel::MediaPlayer;

// The position and the duration both pass through here, so the two halves of the label share one
// format.
QString Time(qint64 ms) { return QString::fromStdString(Mardel::FormatDuration("hh:mm:ss", ms)); }

int main(int argc, char** argv) {
  Mardel::initialize();
  QApplication application(argc, argv);
  QWidget window;
  // Made without a parent; the layout below gives it to the window, which then deletes it.
  auto* video = new Mardel::VideoWidget;
  auto* open = new QPushButton("Open");
  auto* play = new QPushButton("Play");
  auto* stop = new QPushButton("Stop");
  auto* seek = new QSlider(Qt::Horizontal);
  auto* volume = new QSlider(Qt::Horizontal);
  auto* time = new QLabel(Time(0));
  volume->setRange(0, 100);
  volume->setValue(100);
  auto* controls = new QHBoxLayout;
  for (QWidget* control : QList<QWidget*>{open, play, stop, seek, time, volume})
    controls->addWidget(control);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(video, 1);
  layout->addLayout(controls);

  // Declared after the window and so destroyed first, before the video widget set as its output.
  MediaPlayer player;
  player.setVideoOutput(video);
  QObject::connect(open, &QPushButton::clicked, [&] {
    const QUrl url = QFileDialog::getOpenFileUrl(&window, "Open media");
    // An empty URL means the dialog was cancelled, so the present source is kept.
    if (url.isEmpty()) return;
    player.setSource(url);
    player.play();
  });
  QObject::connect(play, &QPushButton::clicked, [&] {
    // One button for both actions, chosen by the state at the moment of the click.
    player.playbackState() == MediaPlayer::PlayingState ? player.pause() : player.play();
  });
  QObject::connect(stop, &QPushButton::clicked, &player, &MediaPlayer::stop);
  // Sets the text from the reported state, so a change that did not come from this button shows as
  // well.
  QObject::connect(&player, &MediaPlayer::playbackStateChanged, [&](MediaPlayer::PlaybackState s) {
    play->setText(s == MediaPlayer::PlayingState ? "Pause" : "Play");
  });
  // The slider's range is the duration in milliseconds, which lets sliderMoved values go straight
  // to setPosition.
  QObject::connect(&player, &MediaPlayer::durationChanged,
                   [&](qint64 ms) { seek->setMaximum(ms); });
  QObject::connect(&player, &MediaPlayer::positionChanged, [&](qint64 ms) {
    // The handle follows playback except while it is held; the time label is updated in both
    // cases.
    if (!seek->isSliderDown()) seek->setValue(ms);
    time->setText(Time(ms) + " / " + Time(player.duration()));
  });
  // Only a drag emits sliderMoved, so the setValue above cannot lead to a seek.
  QObject::connect(seek, &QSlider::sliderMoved, &player, &MediaPlayer::setPosition);
  // Turns the slider's 0 to 100 into a fraction: 80 gives 0.8. The volume goes to the player
  // itself, as there is no separate audio output here.
  QObject::connect(volume, &QSlider::valueChanged, [&](int v) { player.setVolume(v / 100.0f); });
  QObject::connect(&player, &MediaPlayer::errorOccurred,
                   [&](MediaPlayer::Error, const QString& text) {
                     QMessageBox::warning(&window, "Error", text);
                   });

  // Only the first argument is used. It comes after the connections, so the button, slider and
  // error handlers are in place when playback is requested.
  if (argc > 1) {
    player.setSource(QUrl::fromUserInput(argv[1], QDir::currentPath(), QUrl::AssumeLocalFile));
    player.play();
  }
  window.resize(800, 500);
  window.show();
  return application.exec();
}
