// TMardelMedia: one libvlc media made from a local path or a location, with its options.
#pragma once

#include <string>

#include "binding/LibvlcTypes.h"
#include "classes/Mardel.h"
#include "classes/OptionNames.h"
#include "platform/MardelExport.h"

namespace Mardel {

class MARDEL_CLASSES_API TMardelMedia {
 public:
  // Creates the media at once: from the path when a file of that name exists, else from
  // the location. vlc is borrowed and must outlive the media wrapper.
  TMardelMedia(TMardel* vlc, const std::u16string& mrl);
  // Releases the media; a media player it was handed to keeps its own reference.
  virtual ~TMardelMedia();
  TMardelMedia(const TMardelMedia&) = delete;
  TMardelMedia& operator=(const TMardelMedia&) = delete;

  // Trims blanks and control characters at both ends and adds the rest, when not empty.
  void AddOption(const std::u16string& option);
  void SetDeinterlaceFilter(TDeinterlaceFilter filter);
  void SetDeinterlaceMode(TDeinterlaceMode mode);

  void NewFromLocation(const std::u16string& mrl);
  void NewFromPath(const std::u16string& path);

  TMardel* FVlc = nullptr;
  // The media, nil when it could not be made; owned, read by the player.
  libvlc_media_t* FHandle = nullptr;
};

}  // namespace Mardel
