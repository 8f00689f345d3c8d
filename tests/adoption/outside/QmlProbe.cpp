// A Qt Quick program that finds the QML module Mardel where Qt finds its own modules, links
// nothing of Mardel's, and plays the clip named on the command line to its end.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: qml_probe <clip>\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
    import QtQml
    import Mardel
    MediaPlayer {
      id: player
      property bool played: false
      onPlaybackStateChanged: played = played || playbackState === MediaPlayer.PlayingState
      onMediaStatusChanged: if (mediaStatus === MediaPlayer.EndOfMedia) Qt.exit(played ? 0 : 1)
      onErrorOccurred: (error, text) => { console.log("error: " + text); Qt.exit(1) }
    })",
                    QUrl());
  std::unique_ptr<QObject> player(component.create());
  if (player == nullptr) {
    std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
    return 1;
  }
  QObject::connect(&engine, &QQmlEngine::exit, &application, &QCoreApplication::exit);
  player->setProperty("source", QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  QMetaObject::invokeMethod(player.get(), "play");
  QTimer::singleShot(30000, &application, [&] { application.exit(3); });
  const int result = application.exec();
  std::printf("qml probe: %d\n", result);
  return result;
}
