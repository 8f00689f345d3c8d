// MediaPlayer's choice of tracks, external subtitles, loops and libvlc's availability.
#include <QDebug>
#include <array>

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
  FWorker.Post([this, g = FGeneration, ids = std::to_array(ids)] {
    if (!Current(g)) return;
    for (int kind = 0; kind < kTrackKinds; ++kind)
      if (ids[kind] != kNoChoice) FCore.SelectTrack(kind, ids[kind]);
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
    if (source != FLoad.Source() || FLoad.Media() == nullptr) return;
    // Taken by every later play of the source, and by the one playing now.
    FLoad.AddSubtitle(uri);
    if (Current(g) && Current(FGenerationServed.load())) FCore.AddSubtitle(uri, select);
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
