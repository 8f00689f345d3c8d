// A Qt Quick program that imports the QML module Mardel and plays the clip named on the
// command line to its end. Against a shared Mardel it links nothing of Mardel's and finds the
// module where Qt finds its own; against a static one the module is linked in.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <memory>

#ifdef MARDEL_STATIC_QML
#include <QtQml/QQmlExtensionPlugin>
Q_IMPORT_QML_PLUGIN(MardelPlugin)
#endif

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
