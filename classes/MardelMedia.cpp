#include "classes/MardelMedia.h"

#include "binding/LibvlcEntryPoints.h"
#include "binding/WideText.h"
#include "platform/LibraryFiles.h"
#include "platform/TextEncoding.h"

namespace Mardel {
namespace {

// Drops blanks and control characters (codes up to 32) at both ends.
std::u16string Trimmed(const std::u16string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] <= 32) ++first;
  while (last > first && text[last - 1] <= 32) --last;
  return text.substr(first, last - first);
}

}  // namespace

TMardelMedia::TMardelMedia(TMardel* vlc, const std::u16string& mrl) : FVlc(vlc) {
  // libvlc 3.0 crashes when it plays a location that begins with "/", so an absolute path
  // that names no file (a missing file, a directory) also takes the path route, where
  // libvlc reports its error.
  if (Platform::FileExists(Platform::Utf8ToSystem(WideToUtf8(mrl))) ||
      (!mrl.empty() && mrl.front() == u'/'))
    NewFromPath(mrl);
  else
    NewFromLocation(mrl);
}

TMardelMedia::~TMardelMedia() { Release(); }

void TMardelMedia::Release() {
  if (FHandle != nullptr && libvlc_media_release != nullptr) libvlc_media_release(FHandle);
  FHandle = nullptr;
}

void TMardelMedia::NewFromLocation(const std::u16string& mrl) {
  Release();
  libvlc_instance_t* instance = FVlc != nullptr ? FVlc->GetHandle() : nullptr;
  if (instance == nullptr) return;
  FHandle = libvlc_media_new_location(instance, WideToUtf8(mrl).c_str());
}

void TMardelMedia::NewFromPath(const std::u16string& path) {
  Release();
  libvlc_instance_t* instance = FVlc != nullptr ? FVlc->GetHandle() : nullptr;
  if (instance == nullptr) return;
  FHandle = libvlc_media_new_path(instance, WideToUtf8(path).c_str());
}

void TMardelMedia::AddOption(const std::u16string& option) {
  if (FHandle == nullptr) return;
  const std::string text = WideToUtf8(Trimmed(option));
  if (!text.empty()) libvlc_media_add_option(FHandle, text.c_str());
}

void TMardelMedia::SetDeinterlaceFilter(TDeinterlaceFilter filter) {
  if (filter == deOFF)
    AddOption(u"deinterlace=0");
  else if (filter == deON)
    AddOption(u"deinterlace=1");
}

void TMardelMedia::SetDeinterlaceMode(TDeinterlaceMode mode) {
  if (mode < 0 || static_cast<std::size_t>(mode) >= DeinterlaceModeNames.size()) return;
  AddOption(u"deinterlace-mode=" + Utf8ToWide(DeinterlaceModeNames[mode]));
}

}  // namespace Mardel
