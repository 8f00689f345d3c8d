// Writing the published properties.
#include "player/MardelPlayerUnit.h"

namespace Mardel {

// This setter and the six after it only store the value. Unlike the title and deinterlace setters
// below, they apply nothing to a running player.
void TMardelPlayer::SetSpuShow(bool value) { FSpuShow = value; }
void TMardelPlayer::SetOsdShow(bool value) { FOsdShow = value; }
void TMardelPlayer::SetVideoOutput(TVideoOutput value) { FVideoOutput = value; }
void TMardelPlayer::SetAudioOutput(TAudioOutput value) { FAudioOutput = value; }
void TMardelPlayer::SetVideoOnTop(bool value) { FVideoOnTop = value; }
void TMardelPlayer::SetUseOverlay(bool value) { FUseOverlay = value; }
void TMardelPlayer::SetSnapshotPrv(bool value) { FSnapshotPrv = value; }

void TMardelPlayer::SetLastError(const std::string& value) {
  // An unchanged text emits nothing. The field is written before the signal, so a slot that reads
  // it back gets the new text.
  if (value == FLastError) return;
  FLastError = value;
  emit lastErrorChanged();
}

void TMardelPlayer::SetLastAudioOutput(const QString& output, const QString& device) {
  // Output and device are compared separately, so each signal reports only its own change. When
  // both change, the first signal goes out while the device field still holds the old value.
  if (output != FLastAudioOutput) {
    FLastAudioOutput = output;
    emit lastAudioOutputChanged();
  }
  if (device != FLastAudioOutputDeviceId) {
    FLastAudioOutputDeviceId = device;
    emit lastAudioOutputDeviceIdChanged();
  }
}

void TMardelPlayer::SetTitleShow(bool value) {
  if (value == FTitleShow) return;
  FTitleShow = value;
  // ApplyTitleDisplay takes no arguments, so the field has to be stored before the call; the next
  // two setters keep the same order.
  ApplyTitleDisplay();
}

void TMardelPlayer::SetTitleShowPos(TMardelTitlePosition value) {
  if (value == FTitleShowPos) return;
  FTitleShowPos = value;
  ApplyTitleDisplay();
}

void TMardelPlayer::SetTitleShowTimeOut(std::uint32_t value) {
  if (value == FTitleShowTimeOut) return;
  FTitleShowTimeOut = value;
  ApplyTitleDisplay();
}

void TMardelPlayer::SetSnapShotFmt(const std::string& value) {
  // Set first as the fallback, so an unknown format replaces the earlier choice: "JPG" gives jpg,
  // while "jpeg" and "bmp" give png.
  FSnapShotFmt = "png";
  std::string lower = value;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "png" || lower == "jpg") FSnapShotFmt = lower;
}

void TMardelPlayer::SetDeinterlaceFilter(TDeinterlaceFilter value) {
  if (value == FDeinterlaceFilter) return;
  FDeinterlaceFilter = value;
  ApplyDeinterlace();
}

void TMardelPlayer::SetDeinterlaceMode(TDeinterlaceMode value) {
  if (value == FDeinterlaceMode) return;
  FDeinterlaceMode = value;
  ApplyDeinterlace();
}

QString TMardelPlayer::DeinterlaceModeName() const {
  // The mode is used directly as an index, so the name table must keep the order of the
  // TDeinterlaceMode values.
  return QString::fromLatin1(DeinterlaceModeNames[FDeinterlaceMode]);
}

void TMardelPlayer::SetViewTeletext(bool value) {
  // FTeletext is not written here: ShowTeletext and HideTeletext change it only when they really
  // toggle. Setting true with nothing playing therefore leaves the property false.
  if (value == FTeletext) return;
  if (value)
    ShowTeletext();
  else
    HideTeletext();
}

void TMardelPlayer::SetStartOptions(const TStringList& value) {
  // Assigning the list to itself must stop here, since Clear would empty the source before it is
  // read.
  if (&value == FStartOptions.get()) return;
  FStartOptions->Clear();
  for (int i = 0; i < value.Count(); ++i) FStartOptions->AddObject(value[i], value.Objects(i));
}

void TMardelPlayer::SetSiteHosts(const QString& domain, const QString& webHost) {
  // The hosts are compared with an MRL's host after its letters A-Z are lower-cased.
  auto lower = [](QString text) {
    // 32 is the distance between the ASCII cases, so A (65) becomes a (97). Letters outside A-Z
    // stay as they are, and the caller's string is untouched because text is passed by value.
    for (QChar& c : text)
      if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return text;
  };
  FSiteDomain = lower(domain);
  FSiteWebHost = lower(webHost);
}

}  // namespace Mardel
