// Play requests: dispatch by scheme and host, site pages, media start.
#include "binding/MardelUnit.h"
#include "platform/Clock.h"
#include "platform/TextEncoding.h"
#include "player/core/PlayerCore_p.h"
#include "player/core/TextSplit.h"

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

// How often, and for how long, a play request looks for libvlc's audio output to give it
// the chosen device.
constexpr int kDeviceCheckMs = 50;
constexpr int kDeviceChecks = 60;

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
  Calls("PlayerCore::PlayMedia");
  if (FDesigning || !CanShowVideo()) return;
  if (GetPlayerHandle() == nullptr) return;
  Stop(1000);
  // What the previous media raised is delivered now, in order, before the next one starts.
  DeliverQueuedEvents();
  auto media = OpenMedia(mrl);
  media->SetDeinterlaceFilter(FDeinterlaceFilter);
  media->SetDeinterlaceMode(FDeinterlaceMode);
  for (const QString& option : options) media->AddOption(option.toStdU16String());
  StartMedia(*media, 0, FVideo, true);
  // The media player holds the media now.
  media.reset();
  KeepAudioDevice(audioOutput, audioOutputDeviceId, playWait);
}

std::unique_ptr<TMardelMedia> PlayerCore::OpenMedia(const QString& mrl) {
  Calls("PlayerCore::OpenMedia");
  FLog.BeginMedia(WideToUtf8(mrl.toStdU16String()));
  return std::make_unique<TMardelMedia>(GetVlcInstance(), mrl.toStdU16String());
}

int PlayerCore::StartMedia(TMardelMedia& media, std::uint64_t request, PlayerVideoTarget* video,
                           bool titleDisplay) {
  return StartMedia(media.FHandle, request, video, titleDisplay);
}

int PlayerCore::StartMedia(libvlc_media_t* media, std::uint64_t request, PlayerVideoTarget* video,
                           bool titleDisplay) {
  Calls("PlayerCore::StartMedia");
  libvlc_media_player_set_media(FPlayer, media);
  // From here libvlc's events belong to this request; what the stop and the change of media
  // raised belongs to the one before.
  ServeRequest(request);
  if (video != nullptr) video->BindVideo(FPlayer);
  if (titleDisplay) ApplyTitleDisplay();
  return libvlc_media_player_play(FPlayer);
}

void PlayerCore::KeepAudioDevice(const QString& audioOutput, const QString& audioOutputDeviceId,
                                 std::uint32_t playWait) {
  FDeviceToKeep = false;
  FDeviceCheck.stop();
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
  // Looked at after a while: libvlc may still be applying the choice.
  FDeviceChecksLeft = kDeviceChecks;
  if (output.isEmpty()) FDeviceCheck.start(kDeviceCheckMs);
}

void PlayerCore::SetAudioOutputDevice(const QString& output, const QString& device) {
  if (FPlayer == nullptr) GetPlayerHandle();
  if (FPlayer == nullptr) return;
  const std::string deviceText = WideToUtf8(device.toStdU16String());
  if (!output.isEmpty()) {
    const std::string outputText = WideToUtf8(output.toStdU16String());
    libvlc_audio_output_device_set(FPlayer, outputText.c_str(), deviceText.c_str());
  } else {
    libvlc_audio_output_device_set(FPlayer, nullptr, deviceText.c_str());
  }
  SetLastAudioOutput(output, device);
}

}  // namespace Mardel
