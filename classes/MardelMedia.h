// TMardelMedia: one libvlc media made from a local path or a location, with its options.
// Threads: not locked; use a media wrapper from one thread at a time, the thread that uses
// its TMardel.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/Mardel.h>
#include <mardel/MardelExport.h>
#include <mardel/OptionNames.h>

#include <string>

namespace Mardel {

class MARDEL_CLASSES_API TMardelMedia {
 public:
  // Creates the media at once (UTF-16 text): from the path when a file of that name exists
  // or the text begins with "/", else from the location ("scheme://..."). vlc is borrowed
  // and must outlive the media wrapper; with a nullptr vlc or no libvlc, FHandle stays nullptr.
  TMardelMedia(TMardel* vlc, const std::u16string& mrl);
  // Releases the media (libvlc_media_release); a media player it was handed to keeps its
  // own reference.
  virtual ~TMardelMedia();
  TMardelMedia(const TMardelMedia&) = delete;
  TMardelMedia& operator=(const TMardelMedia&) = delete;

  // Trims blanks and control characters at both ends and adds the rest to the media
  // (libvlc_media_add_option, any libvlc), when not empty; nothing without a media.
  void AddOption(const std::u16string& option);
  // Adds "deinterlace=0" (deOFF) or "deinterlace=1" (deON); another value adds nothing.
  void SetDeinterlaceFilter(TDeinterlaceFilter filter);
  // Adds "deinterlace-mode=<name>" from DeinterlaceModeNames; a value outside dmDISCARD to
  // dmIVTC adds nothing.
  void SetDeinterlaceMode(TDeinterlaceMode mode);

  // Make the media from a location (libvlc_media_new_location) or a local path
  // (libvlc_media_new_path), both libvlc 1.1.0 and later; a media held before is released
  // first. FHandle is nullptr when libvlc fails or there is no instance.
  void NewFromLocation(const std::u16string& mrl);
  void NewFromPath(const std::u16string& path);

  TMardel* FVlc = nullptr;
  // The media, nullptr when it could not be made; owned, read by the player.
  libvlc_media_t* FHandle = nullptr;

 private:
  void Release();
};

}  // namespace Mardel
