// MediaPlayer's choice of tracks, external subtitles, loops and libvlc's availability.
#include <QDebug>

#include "binding/LibvlcLoader.h"
#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

void MediaPlayerPrivate::SetActiveTrack(TrackKind kind, int index) {
  const int count = int(FInfo.tracks.lists[kind].size());
  if (index < -1 || index >= count) {
    qWarning("Mardel::MediaPlayer: no track %d among %d", index, count);
    return;
  }
  if (FActive[kind] == index) return;
  FActive[kind] = index;
  emit q.activeTracksChanged();
  if (FStarted && !FPlayRequested) ApplyActiveTracks();
}

void MediaPlayerPrivate::ApplyActiveTracks() {
  int ids[kTrackKinds];
  for (int kind = 0; kind < kTrackKinds; ++kind)
    ids[kind] = FActive[kind] >= 0 && FActive[kind] < int(FInfo.tracks.ids[kind].size())
                    ? FInfo.tracks.ids[kind][FActive[kind]]
                    : -1;
  FWorker.Post([this, g = FGeneration, audio = ids[kAudioTracks], video = ids[kVideoTracks],
                subtitle = ids[kSubtitleTracks]] {
    libvlc_media_player_t* player = FCore.Handle();
    if (!Current(g) || player == nullptr) return;
    if (libvlc_audio_get_track(player) != audio) libvlc_audio_set_track(player, audio);
    if (libvlc_video_get_track(player) != video) libvlc_video_set_track(player, video);
    if (libvlc_video_get_spu(player) != subtitle) libvlc_video_set_spu(player, subtitle);
  });
}

void MediaPlayerPrivate::SelectedTrack(int type, int id) {
  if (type < kAudioTracks || type >= kTrackKinds) return;
  const int index = int(FInfo.tracks.ids[type].indexOf(id));
  if (index < 0 && id != -1) return;  // a track not read yet
  if (FActive[type] == index) return;
  FActive[type] = index;
  emit q.activeTracksChanged();
}

void MediaPlayerPrivate::AddSubtitle(const QUrl& file, bool select) {
  if (FSourceSerial == 0 || file.isEmpty()) return;
  const std::string uri = (file.scheme().isEmpty() ? QUrl::fromLocalFile(file.path()) : file)
                              .toString(QUrl::FullyEncoded)
                              .toStdString();
  FWorker.Post([this, source = FSourceSerial, g = FGeneration, uri, select] {
    if (source != FLoad.source || !FLoad.media) return;
    // Taken by every later play of the source, and by the one playing now.
    if (MARDEL_IS_BOUND(libvlc_media_slaves_add))
      libvlc_media_slaves_add(FLoad.media.get(), libvlc_media_slave_type_subtitle, 4, uri.c_str());
    if (Current(g) && Current(FGenerationServed.load()) && FCore.Handle() != nullptr &&
        MARDEL_IS_BOUND(libvlc_media_player_add_slave))
      libvlc_media_player_add_slave(FCore.Handle(), libvlc_media_slave_type_subtitle, uri.c_str(),
                                    select);
  });
}

void MediaPlayerPrivate::SetLoops(int loops) {
  if (loops == 0 || loops < MediaPlayer::Infinite || loops == FLoops) return;
  FLoops = loops;
  emit q.loopsChanged();
}

bool MediaPlayerPrivate::Available() {
  if (FAvailable) return true;
  // Loaded on the worker, which loads it for the player too.
  bool loaded = false;
  FWorker.PostAndWait([&loaded] {
    LoadLibvlcFromInstallDir();
    loaded = LibvlcHandle != nullptr;
  });
  FAvailable = loaded;
  return loaded;
}

}  // namespace Mardel
