// The main window's handlers of the player's events and of the mouse over the video.
#include <mardel/MardelUnit.h>

#include <QLocale>

#include "apps/player_demo/LogText.h"
#include "apps/player_demo/MainFormUnit.h"

namespace MardelPlayerDemo {

namespace {

// The bytes are decoded as UTF-8, so MRLs, file names and device names keep their non-ASCII
// characters in the log.
QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Duration(std::int64_t time) { return Text(Mardel::FormatDuration("hh:mm:ss.ms", time)); }

// The decimal separator follows the default locale, while the whole numbers logged through
// QString::number and arg do not depend on it.
QString Number(double value) {
  return Text(FormatLogNumber(value, QLocale().decimalPoint().toStdString()));
}

}  // namespace

// Runs in the middle of CreateComponents: the handlers only store the form's pointer here, and the
// log, labels and bar they use are created afterwards. No event may therefore be raised before
// CreateComponents has finished.
void TMainForm::WirePlayerEvents() {
  using Mardel::libvlc_track_type_t;
  Mardel::TMardelPlayer* p = MardelPlayer1;
  // Makes a handler for events that carry nothing but the sender. It keeps the pointer and not a
  // copy of the text, so pass string literals, which live as long as the program.
  const auto log = [this](const char* text) {
    return [this, text](QObject*) { AddLog(QString::fromLatin1(text)); };
  };

  p->OnMediaPlayerMediaChanged = [this](QObject*, const std::string& mrl) {
    AddLog("MediaPlayerMediaChanged: " + Text(mrl));
    setWindowTitle(Text(mrl));
  };
  p->OnMediaPlayerNothingSpecial = log("MediaPlayerNothingSpecial");
  p->OnMediaPlayerOpening = log("MediaPlayerOpening");
  p->OnMediaPlayerBuffering = [this](QObject*, float val) {
    AddLog("MediaPlayerBuffering: " + QString::number(RoundHalfEven(val)));
  };
  p->OnMediaPlayerPlaying = log("MediaPlayerPlaying");
  p->OnMediaPlayerPaused = log("MediaPlayerPaused");
  p->OnMediaPlayerStopped = log("MediaPlayerStopped");
  p->OnMediaPlayerForward = log("MediaPlayerForward");
  p->OnMediaPlayerBackward = log("MediaPlayerBackward");
  p->OnMediaPlayerEndReached = log("MediaPlayerEndReached");
  p->OnMediaPlayerEncounteredError = [this](QObject*) {
    AddLog("MediaPlayerEncounteredError");
    // Without a loaded libvlc there is no message to ask for.
    const char* message = Mardel::libvlc_errmsg != nullptr ? Mardel::libvlc_errmsg() : nullptr;
    // An error takes two log lines; the second stays empty when libvlc has no message.
    AddLog(message != nullptr ? QString::fromUtf8(message) : QString());
  };
  // The new text can change the label's width, so the controls are docked again. The bar must move
  // silently: an ordinary value change would run ProgBarChange and seek the player to the time it
  // has just reported.
  p->OnMediaPlayerTimeChanged = [this](QObject*, std::int64_t time) {
    AddLog("MediaPlayerTimeChanged: " + Duration(time));
    ProgLabel1->setText(Duration(time));
    DockProgressControls();
    SetBarSilently(false, time);
  };
  p->OnMediaPlayerPositionChanged = [this](QObject*, float position) {
    AddLog("MediaPlayerPositionChanged: " + Number(position));
  };
  p->OnMediaPlayerSeekableChanged = [this](QObject*, bool val) {
    AddLog(QString("MediaPlayerSeekableChanged: %1").arg(val ? 1 : 0));
  };
  p->OnMediaPlayerPausableChanged = [this](QObject*, bool val) {
    AddLog(QString("MediaPlayerPausableChanged: %1").arg(val ? 1 : 0));
  };
  p->OnMediaPlayerTitleChanged = [this](QObject*, std::int32_t title) {
    AddLog(QString("MediaPlayerTitleChanged: %1").arg(title));
  };
  p->OnMediaPlayerSnapshotTaken = [this](QObject*, const std::string& fileName) {
    AddLog("MediaPlayerSnapshotTaken: " + Text(fileName));
  };
  // The length becomes the bar's maximum, so later times fall on the same scale. This too is
  // silent, because lowering the maximum can move the bar's value.
  p->OnMediaPlayerLengthChanged = [this](QObject*, std::int64_t time) {
    AddLog("MediaPlayerLengthChanged: " + Duration(time));
    ProgLabel2->setText(Duration(time));
    DockProgressControls();
    SetBarSilently(true, time);
  };
  p->OnMediaPlayerVideoOutChanged = [this](QObject*, std::int32_t videoOut) {
    AddLog(QString("MediaPlayerVideoOutChanged: %1").arg(videoOut));
  };
  p->OnMediaPlayerScrambledChanged = [this](QObject*, std::int32_t scrambled) {
    AddLog(QString("MediaPlayerScrambledChanged: %1").arg(scrambled));
  };
  p->OnMediaPlayerCorked = log("MediaPlayerCorked");
  p->OnMediaPlayerUnCorked = log("MediaPlayerUnCorked");
  p->OnMediaPlayerMuted = log("MediaPlayerMuted");
  p->OnMediaPlayerUnMuted = log("MediaPlayerUnMuted");
  // Volumes are compared as formatted text, so a change too small to alter the printed number is
  // not logged again. The stored text starts empty and is updated before the line is added.
  p->OnMediaPlayerAudioVolumeChanged = [this](QObject*, float volume) {
    const QString v = Number(volume);
    if (v == FLastVolumeText) return;
    FLastVolumeText = v;
    AddLog("MediaPlayerAudioVolume: " + v);
  };
  // Like log, but for stream events: the kind of event is fixed when the handler is made, while
  // type and id arrive with the call. The id is appended to the prefix chosen from both event and
  // type.
  const auto stream = [this](StreamEvent event) {
    return [this, event](QObject*, libvlc_track_type_t type, std::int32_t id) {
      AddLog(Text(StreamPrefix(event, static_cast<int>(type))) + QString::number(id));
    };
  };
  p->OnMediaPlayerEsAdded = stream(StreamEvent::added);
  p->OnMediaPlayerEsDeleted = stream(StreamEvent::deleted);
  p->OnMediaPlayerEsSelected = stream(StreamEvent::selected);
  p->OnMediaPlayerAudioDevice = [this](QObject*, const std::string& device) {
    AddLog("MediaPlayerAudioDevice: " + Text(device));
  };
  p->OnMediaPlayerChapterChanged = [this](QObject*, std::int32_t chapter) {
    AddLog(QString("MediaPlayerChapterChanged: %1").arg(chapter));
  };
  // Only the fact is logged; the item pointer is neither used nor kept.
  p->OnRendererDiscoveredItemAdded = [this](QObject*, Mardel::libvlc_renderer_item_t*) {
    AddLog("RendererDiscoveredItemAdded");
  };
  p->OnRendererDiscoveredItemDeleted = [this](QObject*, Mardel::libvlc_renderer_item_t*) {
    AddLog("RendererDiscoveredItemDeleted");
  };

  p->OnClick = log("MouseClick");
  p->OnDblClick = log("MouseDblClick");
  // Presses on the form itself are logged by mousePressEvent as FormMouseDown, so the two sources
  // can be told apart in the log.
  p->OnMouseDown = [this](QObject*, Qt::MouseButton, Mardel::TShiftState, int x, int y) {
    AddLog(QString("MouseDown(%1, %2)").arg(x).arg(y));
  };
  p->OnMouseMove = [this](QObject*, Mardel::TShiftState, int x, int y) {
    AddLog(QString("MouseMove(%1,%2)").arg(x).arg(y));
  };
  p->OnMouseUp = [this](QObject*, Qt::MouseButton, Mardel::TShiftState, int x, int y) {
    AddLog(QString("MouseUp at %1,%2").arg(x).arg(y));
  };
}

}  // namespace MardelPlayerDemo
