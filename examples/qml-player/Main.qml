import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia as QM
import Mardel as Mardel

ApplicationWindow {
    width: 800
    height: 500
    visible: true
    title: "Mardel QML player"

    function time(ms) {
        const s = Math.floor(ms / 1000)
        const two = n => (n < 10 ? "0" : "") + n
        return two(Math.floor(s / 3600)) + ":" + two(Math.floor(s / 60) % 60) + ":" + two(s % 60)
    }

    Mardel.MediaPlayer {
        id: player
        source: initialSource
        videoOutput: video
        Component.onCompleted: if (source != "") play()
    }

    ColumnLayout {
        anchors.fill: parent

        QM.VideoOutput {
            id: video
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        RowLayout {
            Button {
                text: player.playbackState === Mardel.MediaPlayer.PlayingState ? "Pause" : "Play"
                onClicked: player.playbackState === Mardel.MediaPlayer.PlayingState ? player.pause()
                                                                                    : player.play()
            }
            Slider {
                id: seek
                Layout.fillWidth: true
                from: 0
                to: player.duration
                value: player.position
                onMoved: player.position = value
            }
            Label { text: time(player.position) + " / " + time(player.duration) }
        }
    }
}
