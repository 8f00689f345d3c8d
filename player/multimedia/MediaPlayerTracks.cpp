// MediaPlayer's choice of tracks, external subtitles, loops and libvlc's availability.
#include <QDebug>

#include "binding/LibvlcLoader.h"
#include "binding/MardelUnit.h"
#include "player/multimedia/MediaPlayer_p.h"

namespace Mardel {

namespace {

// Whether libvlc offers the track id now (-1, none, always); the list is given back.
bool Offered(libvlc_track_description_t* list, int id) {
  bool found = id == -1;
  for (auto* track = list; track != nullptr && !found; track = track->p_next)
    found = track->i_id == id;
  if (list != nullptr) {
    if (MARDEL_IS_BOUND(libvlc_track_description_list_release))
      libvlc_track_description_list_release(list);
    else
      libvlc_track_description_release(list);
  }
  return found;
}

}  // namespace

void MediaPlayerPrivate::SetActiveTrack(TrackKind kind, int index) {
  const int count = int(FInfo.tracks.lists[kind].size());
  if (index < -1 || index >= count) {
    qWarning("Mardel::MediaPlayer: no track %d among %d", index, count);
    return;
  }
  // From here the choice is the user's, over libvlc's own.
  FChosen[kind] = true;
  if (FActive[kind] == index) return;
  FActive[kind] = index;
  emit q.activeTracksChanged();
  if (FStarted) ApplyActiveTracks();
}

void MediaPlayerPrivate::ApplyActiveTracks() {
  // The user's choices; libvlc keeps its own for the kinds nobody chose. kNoChoice leaves it.
  constexpr int kNoChoice = -2;
  int ids[kTrackKinds];
  for (int kind = 0; kind < kTrackKinds; ++kind)
    ids[kind] = !FChosen[kind] ? kNoChoice
                : FActive[kind] >= 0 && FActive[kind] < int(FInfo.tracks.ids[kind].size())
                    ? FInfo.tracks.ids[kind][FActive[kind]]
                    : -1;
  if (ids[kAudioTracks] == kNoChoice && ids[kVideoTracks] == kNoChoice &&
      ids[kSubtitleTracks] == kNoChoice)
    return;
  FWorker.Post([this, g = FGeneration, audio = ids[kAudioTracks], video = ids[kVideoTracks],
                subtitle = ids[kSubtitleTracks]] {
    libvlc_media_player_t* player = FCore.Handle();
    if (!Current(g) || player == nullptr) return;
    // A track is chosen once libvlc has it: a choice of a track to come would lose them all.
    if (audio != kNoChoice && libvlc_audio_get_track(player) != audio &&
        Offered(libvlc_audio_get_track_description(player), audio))
      libvlc_audio_set_track(player, audio);
    if (video != kNoChoice && libvlc_video_get_track(player) != video &&
        Offered(libvlc_video_get_track_description(player), video))
      libvlc_video_set_track(player, video);
    if (subtitle != kNoChoice && libvlc_video_get_spu(player) != subtitle &&
        Offered(libvlc_video_get_spu_description(player), subtitle))
      libvlc_video_set_spu(player, subtitle);
  });
}

void MediaPlayerPrivate::SelectedTrack(int type, int id) {
  if (type < kAudioTracks || type >= kTrackKinds) return;
  // libvlc's own choice, as its tracks come: the user's stands.
  if (FChosen[type]) {
    ApplyActiveTracks();
    return;
  }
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
