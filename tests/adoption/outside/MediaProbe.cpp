// Plays the clip named on the command line with Mardel::MediaPlayer in a VideoWidget,
// included as <mardel/...>, and succeeds once it played to the end.
#include <mardel/MediaPlayer.h>
#include <mardel/VideoWidget.h>

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: media_probe <clip>\n");
    return 2;
  }
  Mardel::initialize();
  QApplication application(argc, argv);
  Mardel::VideoWidget video;
  Mardel::MediaPlayer player;
  player.setVideoOutput(&video);
  bool playing = false;
  QObject::connect(&player, &Mardel::MediaPlayer::playbackStateChanged, [&](auto state) {
    playing = playing || state == Mardel::MediaPlayer::PlayingState;
  });
  QObject::connect(&player, &Mardel::MediaPlayer::mediaStatusChanged, [&](auto status) {
    if (status == Mardel::MediaPlayer::EndOfMedia) application.exit(playing ? 0 : 1);
  });
  QObject::connect(&player, &Mardel::MediaPlayer::errorOccurred, [&](auto, const QString& text) {
    std::printf("error: %s\n", qPrintable(text));
    application.exit(1);
  });
  video.show();
  player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  player.play();
  const int result = application.exec();
  if (result == 0) std::printf("media played\n");
  return result;
}
