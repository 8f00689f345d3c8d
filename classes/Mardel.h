// TMardel: the owner of one libvlc instance and of its start-up options.
// Threads: a TMardel is not locked; use it from one thread at a time. Its first GetHandle
// loads libvlc into the process-wide binding under the loader's lock, so TMardel objects on
// several threads may make their instances at once.
#pragma once

#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>
#include <mardel/StringList.h>

#include <cstdint>
#include <string>

namespace Mardel {

class MARDEL_CLASSES_API TMardel {
 public:
  // Loads nothing: libvlc is loaded by the first GetHandle.
  TMardel() = default;
  // Releases the instance (libvlc_release, any libvlc version) when one was made; libvlc
  // itself stays loaded. Media and equalizers made from it must be destroyed first.
  virtual ~TMardel();
  TMardel(const TMardel&) = delete;
  TMardel& operator=(const TMardel&) = delete;

  // Appends a libvlc_new argument (UTF-8, such as "--no-audio") unless it is empty or
  // already listed, ignoring ASCII letter case. Takes effect only before the first GetHandle.
  void AddOption(const std::string& option);
  // The instance, made on first use: loads libvlc from LibvlcPath (falling back to the
  // installation directory) and calls libvlc_new with the fixed arguments, then the options.
  // nullptr while libvlc cannot be loaded or libvlc_new fails; GetErrorText then says why,
  // and the next call tries again. Any libvlc from 1.0.0 on.
  libvlc_instance_t* GetHandle();
  // The load failure (LibvlcLoadError) when there is one, else libvlc_errmsg's text (libvlc
  // 1.1.0 and later; the calling thread's last error), else empty. Never calls GetHandle.
  std::u16string GetErrorText() const;
  // The running libvlc's version packed as major << 16 | minor << 8 | patch (each 0 to 255,
  // see kLibvlc3 and the other constants); 0 while libvlc is not loaded. Read once, then kept.
  std::uint32_t GetVersion();

  // The directory to load libvlc from (UTF-16); empty means libvlc's installation directory.
  // Read by the first GetHandle that loads libvlc.
  std::u16string LibvlcPath;
  // Shows the media title over the video (--video-title-show); only libvlc older than 2.1.0
  // is given the option, newer ones keep their own default.
  bool TitleShow = false;

 private:
  libvlc_instance_t* FHandle = nullptr;
  std::uint32_t FVersion = 0;
  TStringList FOptions;
};

}  // namespace Mardel
