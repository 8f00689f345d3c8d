// The event bridge: subscription to the media player's events and the callback that makes
// one record of each and posts it once to the face, which reads it on the thread that owns it.
#include <QCoreApplication>

#include "binding/LibvlcHandles.h"
#include "binding/MardelUnit.h"
#include "platform/Clock.h"
#include "player/core/PlayerCore_p.h"
#include "player/core/PlayerMessageEvent_p.h"

namespace Mardel {

void PlayerCore::AttachEvents() {
  Calls("PlayerCore::AttachEvents");
  bool detached = false;
  {
    std::lock_guard lock(FEventsMutex);
    // Subscribed already, to this media player (DetachEvents comes before any release): one
    // subscription per type, kept, so that no event is lost in a gap and nothing waits.
    if (FEventsClosed || (FEventManager != nullptr && FPlayer != nullptr)) return;
    detached = Unsubscribe();
  }
  if (detached) Platform::SleepMilliseconds(50);
  std::lock_guard lock(FEventsMutex);
  if (FPlayer == nullptr || FEventsClosed) return;
  FEventManager = libvlc_media_player_event_manager(FPlayer);
  if (FEventManager == nullptr) return;
  for (int type : kPlayerEventTypes)
    libvlc_event_attach(FEventManager, type, PlayerEventCallback, this);
}

bool PlayerCore::Unsubscribe() {
  if (FEventManager == nullptr) return false;
  // libvlc waits here for a callback running on another thread, so none runs afterwards.
  for (auto type = std::rbegin(kPlayerEventTypes); type != std::rend(kPlayerEventTypes); ++type)
    libvlc_event_detach(FEventManager, *type, PlayerEventCallback, this);
  FEventManager = nullptr;
  return true;
}

void PlayerCore::DetachEvents() {
  bool detached = false;
  {
    std::lock_guard lock(FEventsMutex);
    detached = Unsubscribe();
  }
  if (detached) Platform::SleepMilliseconds(50);
}

void PlayerCore::CloseEvents() {
  {
    std::lock_guard lock(FEventsMutex);
    FEventsClosed = true;
    Unsubscribe();
  }
  QCoreApplication::removePostedEvents(&FFace.EventReceiver(), TPlayerMessageEvent::EventType());
}

void PlayerCore::PlayerEventCallback(const libvlc_event_t* p_event, void* data) {
  if (data == nullptr || p_event == nullptr) return;
  auto* core = static_cast<PlayerCore*>(data);
  core->FFace.RawPlayerEvent(p_event);
  const int type = p_event->type;
  if (type < kFirstPlayerEvent || type > kLastPlayerEvent) return;
  auto* message = new TPlayerMessageEvent(WM_USER + type, EncodeEvent(*p_event));
  message->SetRequest(core->FServed.load(), core->FSeekServed.load());
  switch (type) {
    case libvlc_MediaPlayerMediaChanged:
      if (libvlc_media_t* media = p_event->u.media_player_media_changed.new_media) {
        libvlc_media_retain(media);
        message->SetMedia(media);
      }
      break;
    case libvlc_MediaPlayerSnapshotTaken:
      message->SetText(p_event->u.media_player_snapshot_taken.psz_filename);
      break;
    case libvlc_MediaPlayerAudioDevice:
      message->SetText(p_event->u.media_player_audio_device.device);
      break;
    case libvlc_MediaPlayerESAdded: {
      const int track = p_event->u.media_player_es_changed.i_type;
      if (track == libvlc_track_audio || track == libvlc_track_video) core->FLog.TrackAdded();
      break;
    }
    case libvlc_MediaPlayerEndReached:
      // Read here, before the worker may begin another media's log.
      message->SetText(core->FLog.NoTrackText());
      break;
    default:
      break;
  }
  TPlayerMessageEvent::Post(core->FFace.EventReceiver(), message);
}

bool PlayerCore::PostPlayerMessage(std::uint32_t message, std::uint32_t wParam,
                                   std::intptr_t lParam) {
  if (message != WM_RENDERER_DISCOVERER_ITEM_ADDED &&
      message != WM_RENDERER_DISCOVERER_ITEM_DELETED)
    return false;
  auto* event = new TPlayerMessageEvent(message, {wParam, static_cast<std::uint32_t>(lParam)});
  event->SetItem(reinterpret_cast<libvlc_renderer_item_t*>(lParam));
  TPlayerMessageEvent::Post(FFace.EventReceiver(), event);
  return true;
}

void PlayerCore::KeepChosenDevice(const std::string& reported) {
  // libvlc may open its output after it reports playing and then take its own default; the
  // device chosen for this play is given back to it once. libvlc drops a device given while
  // it has no open output (it reports the device of one it is still opening): then the
  // check gives it back once the output is open.
  if (!FDeviceToKeep || FPlayer == nullptr || !FLastAudioOutput.isEmpty()) return;
  const std::string chosen = WideToUtf8(FLastAudioOutputDeviceId.toStdU16String());
  if (chosen.empty() || reported == chosen) return;
  char* open = libvlc_audio_output_device_get(FPlayer);
  if (open == nullptr) {
    if (!FDeviceCheck.isActive()) FDeviceCheck.start();
    return;
  }
  libvlc_free(open);
  FDeviceToKeep = false;
  FDeviceCheck.stop();
  libvlc_audio_output_device_set(FPlayer, nullptr, chosen.c_str());
}

std::string PlayerCore::MediaErrorText(bool reportMissing) const {
  // libvlc's log lines for the current media say most; then the thread's error message.
  std::string text = FLog.ErrorLines();
  const char* message = reportMissing || MARDEL_IS_BOUND(libvlc_errmsg) ? libvlc_errmsg() : nullptr;
  if (text.empty() && message != nullptr) text = message;
  return text.empty() ? FLog.ErrorText() : text;
}

void PlayerCore::ServeRequest(std::uint64_t request) {
  FSeekServed = 0;
  FServed = request;
}

void PlayerCore::CheckChosenDevice() {
  // libvlc opens its audio output when the audio decoder starts, which may be after it
  // reports playing, and drops a device chosen while it has none.
  if (!FDeviceToKeep || FPlayer == nullptr || --FDeviceChecksLeft < 0) {
    FDeviceCheck.stop();
    return;
  }
  char* current = libvlc_audio_output_device_get(FPlayer);
  if (current == nullptr) {
    if (!FDeviceCheck.isActive()) FDeviceCheck.start();
    return;
  }
  FDeviceCheck.stop();
  KeepChosenDevice(TakeLibvlcText(current));
}

void PlayerCore::DeliverQueuedEvents() {
  QCoreApplication::sendPostedEvents(&FFace.EventReceiver(), TPlayerMessageEvent::EventType());
}

bool PlayerCore::HandleEvent(QEvent* e) {
  TPlayerMessageEvent::MarkReceived(e);
  if (e->type() != TPlayerMessageEvent::EventType()) return false;
  auto& message = static_cast<TPlayerMessageEvent&>(*e);
  const std::uint32_t number = message.Message();
  // After a stop, the end, or libvlc's last video output going (which may come after the
  // stop), the picture area shows no stale frame.
  const bool noVideo = number == WM_MEDIA_PLAYER_VOUT && DecodeInteger(message.WParam()) == 0;
  if (FVideo != nullptr &&
      (number == WM_MEDIA_PLAYER_STOPPED || number == WM_MEDIA_PLAYER_END_REACHED || noVideo))
    FVideo->ClearVideo();
  if (number == WM_MEDIA_PLAYER_AUDIO_DEVICE) KeepChosenDevice(message.Text());
  if (number == WM_MEDIA_PLAYER_ENCOUNTERED_ERROR)
    message.SetText(MediaErrorText(FFace.ReportsMissingErrorMessage()));
  FFace.PlayerMessage(message);
  return true;
}

}  // namespace Mardel
