// Starts the Qt Quick player: qml-player [file or MRL].
#include <mardel/MediaPlayer.h>

#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QUrl>

#ifdef MARDEL_QML_STATIC_PLUGIN
#include <QtQml/QQmlExtensionPlugin>
// A statically linked QML plugin is not found at run time, so it has to be named here to be linked
// in and registered.
Q_IMPORT_QML_PLUGIN(MardelPlugin)
#endif

int main(int argc, char** argv) {
  Mardel::initialize();
  QGuiApplication application(argc, argv);
  QQmlApplicationEngine engine;
  const QUrl source =
      argc > 1 ? QUrl::fromUserInput(argv[1], QDir::currentPath(), QUrl::AssumeLocalFile) : QUrl();
  // Set before load, so that Main.qml's bindings find it when they are first evaluated; empty
  // without an argument.
  engine.rootContext()->setContextProperty("initialSource", source);
  engine.load(QUrl("qrc:/Main.qml"));
  // A failed load leaves no root object.
  if (engine.rootObjects().isEmpty()) return 1;
  return application.exec();
}
