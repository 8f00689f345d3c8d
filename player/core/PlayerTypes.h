// Event types and small enumerations of the player component.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>

#include <QObject>
#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

namespace Mardel {

// Who receives mouse input over the video: the component's own events or libvlc.
enum TMardelPlayerMouseEventsHandler { mehComponent, mehVideoLAN };
constexpr bool IsInRange(TMardelPlayerMouseEventsHandler value) {
  return value == mehComponent || value == mehVideoLAN;
}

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
// The catch-all event property, which libvlc's threads call while the owner's thread may
// assign it: assigning, clearing or replacing it is safe at any time, also from inside a call,
// since each call runs a copy taken under a lock.
class MARDEL_PLAYER_API TSharedPlayerEvent {
 public:
  TSharedPlayerEvent() = default;
  TSharedPlayerEvent(const TSharedPlayerEvent&) = delete;
  TSharedPlayerEvent& operator=(const TSharedPlayerEvent&) = delete;

  template <typename Callable, typename = std::enable_if_t<
                                   !std::is_same_v<std::decay_t<Callable>, TSharedPlayerEvent>>>
  TSharedPlayerEvent& operator=(Callable&& callable) {
    Assign(TNotifyPlayerEvent(std::forward<Callable>(callable)));
    return *this;
  }
  TSharedPlayerEvent& operator=(std::nullptr_t) {
    Assign({});
    return *this;
  }
  explicit operator bool() const;
  // Calls the callable assigned at the moment of the call, if any.
  void operator()(const libvlc_event_t* p_event, void* data) const;

 private:
  void Assign(TNotifyPlayerEvent callable);
  std::shared_ptr<const TNotifyPlayerEvent> Current() const;

  mutable std::mutex FLock;
  std::shared_ptr<const TNotifyPlayerEvent> FCallable;
};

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
