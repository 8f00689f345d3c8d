// TMardel: the owner of one libvlc instance and of its start-up options.
#pragma once

#include <cstdint>
#include <string>

#include "binding/LibvlcTypes.h"
#include "classes/StringList.h"
#include "platform/MardelExport.h"

namespace Mardel {

class MARDEL_CLASSES_API TMardel {
 public:
  TMardel() = default;
  // Releases the instance while libvlc_release is bound; libvlc stays loaded.
  virtual ~TMardel();
  TMardel(const TMardel&) = delete;
  TMardel& operator=(const TMardel&) = delete;

  // Appends the option unless it is empty or already listed, ignoring letter case.
  void AddOption(const std::string& option);
  // Loads libvlc and creates the instance on first use; nil while libvlc is unavailable
  // or libvlc_new fails.
  libvlc_instance_t* GetHandle();
  // The last load failure, else libvlc's last error message, else empty.
  std::u16string GetErrorText() const;
  // The running libvlc's version as major shl 16 or minor shl 8 or patch; 0 until loaded.
  std::uint32_t GetVersion();

  // The directory to load libvlc from; empty means libvlc's installation directory.
  std::u16string LibvlcPath;
  // Shows the media title on libvlc older than 2.1.0.
  bool TitleShow = false;

 private:
  libvlc_instance_t* FHandle = nullptr;
  std::uint32_t FVersion = 0;
  TStringList FOptions;
};

}  // namespace Mardel
