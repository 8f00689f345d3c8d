// Event types and small enumerations of the player component.
#pragma once

#include <QObject>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <string>

#include "binding/LibvlcTypes.h"

namespace Mardel {

// Who receives mouse input over the video: the component's own events or libvlc.
enum TMardelPlayerMouseEventsHandler { mehComponent, mehVideoLAN };

// The modifier keys and mouse buttons held during a mouse event.
struct TShiftState {
  Qt::KeyboardModifiers keys;
  Qt::MouseButtons buttons;
  bool doubleClick = false;
  bool operator==(const TShiftState&) const = default;
};

enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Plain notification: the sender is always the player.
using TNotifyEvent = std::function<void(QObject* Sender)>;

// Mouse and drag events of the panel; coordinates are the player's client coordinates.
using TMouseEvent =
    std::function<void(QObject* Sender, Qt::MouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragOverEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(QObject* Sender, QObject* Source, int X, int Y)>;

// Events of the media player; texts are 8-bit text.
using TNotifyPlayerEvent = std::function<void(const libvlc_event_t* p_event, void* data)>;
using TNotifyMediaChanged = std::function<void(QObject* Sender, const std::string& mrl)>;
using TNotifyMediaBuffering = std::function<void(QObject* Sender, float val)>;
using TNotifyTimeChanged = std::function<void(QObject* Sender, std::int64_t time)>;
using TNotifyLengthChanged = std::function<void(QObject* Sender, std::int64_t time)>;
using TNotifyPositionChanged = std::function<void(QObject* Sender, float position)>;
using TNotifySeekableChanged = std::function<void(QObject* Sender, bool val)>;
using TNotifyPausableChanged = std::function<void(QObject* Sender, bool val)>;
using TNotifyTitleChanged = std::function<void(QObject* Sender, std::int32_t title)>;
using TNotifySnapshotTaken = std::function<void(QObject* Sender, const std::string& fileName)>;
using TNotifyVideoOutChanged = std::function<void(QObject* Sender, std::int32_t video_out)>;
using TNotifyScrambledChanged = std::function<void(QObject* Sender, std::int32_t scrambled)>;
using TNotifyAudioVolumeChanged = std::function<void(QObject* Sender, float volume)>;
using TNotifyMediaPlayerEsAdded =
    std::function<void(QObject* Sender, libvlc_track_type_t i_type, std::int32_t i_id)>;
using TNotifyMediaPlayerEsDeleted = TNotifyMediaPlayerEsAdded;
using TNotifyMediaPlayerEsSelected = TNotifyMediaPlayerEsAdded;
using TNotifyMediaPlayerAudioDevice =
    std::function<void(QObject* Sender, const std::string& audio_device)>;
using TNotifyMediaPlayerChapterChanged = std::function<void(QObject* Sender, std::int32_t chapter)>;
using TNotifyRendererDiscoveredItemAdded =
    std::function<void(QObject* Sender, libvlc_renderer_item_t* item)>;
using TNotifyRendererDiscoveredItemDeleted = TNotifyRendererDiscoveredItemAdded;

}  // namespace Mardel
