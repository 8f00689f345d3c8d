// Play requests: dispatch by scheme and host, site pages, media start.
#include "binding/MardelUnit.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/core/PlayerCore_p.h"

namespace Mardel {

void SplitFirst(QString& text, const QString& separator, QString& head) {
  const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
  if (at < 0) {
    head = text;
    text.clear();
    return;
  }
  head = text.left(at);
  text.remove(0, at + separator.size());
}

namespace {

// The text with its letters A-Z lower-cased and the characters up to and including the blank
// removed at both ends.
QString DispatchCopy(const QString& mrl) {
  std::string text = Platform::Utf8ToSystem(WideToUtf8(mrl.toStdU16String()));
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return QString::fromStdU16String(
      Utf8ToWide(Platform::SystemToUtf8(text.substr(begin, end - begin))));
}

}  // namespace

void PlayerCore::Play(const QString& mrl, const QString& audioOutput,
                      const QString& audioOutputDeviceId, std::uint32_t playWait) {
  // libvlc 3.0 crashes on its own thread when it plays an empty location.
  if (mrl.trimmed().isEmpty()) {
    if (!FDesigning) ReportError(kEmptyMrlText);
    return;
  }
  if (mrl.contains(QChar(u'\0'))) {
    if (!FDesigning) ReportError(kNulInMrlText);
    return;
  }
  PlayMrl(mrl, {}, audioOutput, audioOutputDeviceId, playWait);
}

void PlayerCore::PlayMrl(const QString& mrl, const QStringList& options, const QString& audioOutput,
                         const QString& audioOutputDeviceId, std::uint32_t playWait) {
  QString rest = DispatchCopy(mrl);
  QString scheme;
  SplitFirst(rest, QStringLiteral("://"), scheme);
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    PlayMedia(mrl, options, audioOutput, audioOutputDeviceId, playWait);
    return;
  }
  QString host;
  SplitFirst(rest, QStringLiteral("/"), host);
  if (host == FSiteDomain || host == FSiteWebHost)
    PlaySitePage(mrl, options, audioOutput, audioOutputDeviceId, 1000, 10000);
  else
    PlayMedia(mrl, options, audioOutput, audioOutputDeviceId, playWait);
}

void PlayerCore::PlaySitePage(const QString& mrl, const QStringList& options,
                              const QString& audioOutput, const QString& audioOutputDeviceId,
                              std::uint32_t playWait, std::uint32_t siteWait) {
  PlayMedia(mrl, options, audioOutput, audioOutputDeviceId, playWait);
  std::uint32_t budget = siteWait;
  if (budget == 0) return;
  do {
    Platform::SleepMilliseconds(10);
    if (budget < 10) return;
    budget -= 10;
    // Nothing started, or it failed: no sub-item will come.
    const int state = GetState();
    if (FPlayer == nullptr || state == libvlc_Error) return;
    if (state == libvlc_Ended) {
      PlayFirstSubItem(options, audioOutput, audioOutputDeviceId, playWait);
      return;
    }
  } while (budget > 0);
}

void PlayerCore::PlayFirstSubItem(const QStringList& options, const QString& audioOutput,
                                  const QString& audioOutputDeviceId, std::uint32_t playWait) {
  if (FPlayer == nullptr) return;
  std::string subItem;
  // The media player hands out a reference of its own.
  if (const TMediaOwner media{libvlc_media_player_get_media(FPlayer)}) {
    if (const TMediaListOwner items{libvlc_media_subitems(media.get())}) {
      libvlc_media_list_lock(items.get());
      if (libvlc_media_list_count(items.get()) > 0) {
        if (const TMediaOwner item{libvlc_media_list_item_at_index(items.get(), 0)})
          subItem = Platform::Utf8ToSystem(TakeLibvlcText(libvlc_media_get_mrl(item.get())));
      }
      libvlc_media_list_unlock(items.get());
    }
  }
  if (!subItem.empty())
    PlayMrl(QString::fromStdU16String(Utf8ToWide(Platform::SystemToUtf8(subItem))), options,
            audioOutput, audioOutputDeviceId, playWait);
}

void PlayerCore::PlayMedia(const QString& mrl, const QStringList& options,
                           const QString& audioOutput, const QString& audioOutputDeviceId,
                           std::uint32_t playWait) {
  if (FDesigning || !CanShowVideo()) return;
  if (GetPlayerHandle() == nullptr) return;
  Stop(1000);
  // What the previous media raised is delivered now, in order, before the next one starts.
  DeliverQueuedEvents();
  FLog.BeginMedia(WideToUtf8(mrl.toStdU16String()));
  auto media = std::make_unique<TMardelMedia>(GetVlcInstance(), mrl.toStdU16String());
  media->SetDeinterlaceFilter(FDeinterlaceFilter);
  media->SetDeinterlaceMode(FDeinterlaceMode);
  for (const QString& option : options) media->AddOption(option.toStdU16String());
  StartMedia(media, audioOutput, audioOutputDeviceId, playWait);
}

void PlayerCore::StartMedia(std::unique_ptr<TMardelMedia>& media, const QString& audioOutput,
                            const QString& audioOutputDeviceId, std::uint32_t playWait) {
  libvlc_media_player_set_media(FPlayer, media->FHandle);
  if (FVideo != nullptr) FVideo->BindVideo(FPlayer);
  ApplyTitleDisplay();
  libvlc_media_player_play(FPlayer);
  // The media player holds the media now.
  media.reset();
  FDeviceToKeep = false;

  QString output, device;
  if (!audioOutput.isEmpty() || !audioOutputDeviceId.isEmpty()) {
    output = audioOutput;
    device = audioOutputDeviceId;
  } else if (!FLastAudioOutput.isEmpty() || !FLastAudioOutputDeviceId.isEmpty()) {
    output = FLastAudioOutput;
    device = FLastAudioOutputDeviceId;
  } else {
    return;
  }
  std::uint32_t budget = playWait;
  while (libvlc_media_player_is_playing(FPlayer) == 0) {
    Platform::SleepMilliseconds(10);
    if (budget < 10) break;
    budget -= 10;
  }
  SetAudioOutputDevice(output, device);
  FDeviceToKeep = true;
}

}  // namespace Mardel
