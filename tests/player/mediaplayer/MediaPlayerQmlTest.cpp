// The QML MediaPlayer with Qt Multimedia's own QML types: an AudioOutput taken as its
// audioOutput, and the properties of Qt's MediaPlayer readable and writable from QML.
#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>
#ifdef MARDEL_QML_STATIC
#include <QtQml/qqmlextensionplugin.h>
// In a static build nothing else refers to the plugin's code, so the linker could drop it and
// "import Mardel" would find no types. This macro keeps it in the program.
Q_IMPORT_QML_PLUGIN(MardelPlugin)
#endif

#include "player/multimedia/MediaPlayer.h"

namespace {

TEST(MediaPlayerQml, TakesQtQuicksAudioOutputAndEveryPropertyOfQtsMediaPlayer) {
  QQmlEngine engine;
  engine.addImportPath(MARDEL_QML_IMPORT_DIR);
  QQmlComponent component(&engine);
  // Reading all ten properties in one binding makes a missing name visible: the expression would
  // throw, "seen" would stay undefined, and its list below would have 0 entries instead of 10.
  component.setData(R"(
    import QtQml
    import QtMultimedia as QM
    import Mardel as M
    M.MediaPlayer {
      audioOutput: QM.AudioOutput { volume: 0.25; muted: true }
      loops: M.MediaPlayer.Infinite
      activeSubtitleTrack: -1
      property var seen: [hasAudio, hasVideo, bufferProgress, metaData, audioTracks,
                          videoTracks, subtitleTracks, activeAudioTrack, activeVideoTrack,
                          playing]
    })",
                    QUrl());
  // create() gives null when the QML has errors, so the assertion prints the component's error
  // text.
  std::unique_ptr<QObject> object(component.create());
  ASSERT_NE(object, nullptr) << component.errorString().toStdString();
  auto* player = qobject_cast<Mardel::MediaPlayer*>(object.get());
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->audioOutput(), nullptr);
  EXPECT_FLOAT_EQ(player->audioOutput()->volume(), 0.25f);
  EXPECT_TRUE(player->audioOutput()->isMuted());
  EXPECT_EQ(player->loops(), int(Mardel::MediaPlayer::Infinite));
  EXPECT_EQ(object->property("seen").toList().size(), 10);
  EXPECT_FALSE(object->property("playing").toBool());
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set before the application object is made, because Qt chooses its platform plugin in that
  // constructor.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
