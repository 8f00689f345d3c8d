/*
 * Creates a libvlc instance on first demand and releases it on destruction. GetHandle loads libvlc
 * if needed, joins fixed switches, the collected options and switches chosen by version, and keeps
 * what libvlc_new returns. Options must be added before that, since an existing handle is returned
 * as it is.
 */
#include "classes/Mardel.h"

#include <vector>

#include "binding/ArgcArgs.h"
#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcHandles.h"
#include "binding/LibvlcLoader.h"
#include "binding/VersionNumbers.h"
#include "binding/WideText.h"
#include "platform/TextEncoding.h"

namespace Mardel {
namespace {

std::u16string SystemToWide(const std::string& text) {
  return Utf8ToWide(Platform::SystemToUtf8(text));
}

}  // namespace

TMardel::~TMardel() {
  // Once libvlc is unloaded there is no entry point left to call, so the handle is then left
  // alone.
  if (MARDEL_IS_BOUND(libvlc_release) && FHandle != nullptr) {
    libvlc_release(FHandle);
    FHandle = nullptr;
  }
}

void TMardel::AddOption(const std::string& option) {
  if (option.empty()) return;
  if (FOptions.IndexOf(option) < 0) FOptions.Add(option);
}

libvlc_instance_t* TMardel::GetHandle() {
  if (FHandle != nullptr) return FHandle;

  {
    // Another thread's load neither interleaves with this one nor changes what it reads.
    const auto lock = LibvlcLoadLock();
    if (!LibvlcPath.empty()) {
      LoadLibvlc(Platform::Utf8ToSystem(WideToUtf8(LibvlcPath)));
      // The second load sets LibvlcLoadError anew, so the check below judges the fallback.
      if (!LibvlcLoadError.empty()) LoadLibvlcFromInstallDir();
    } else {
      LoadLibvlcFromInstallDir();
    }
    // Nothing is stored on failure, so the next call tries again.
    if (!LibvlcLoadError.empty() || !MARDEL_IS_BOUND(libvlc_new)) return nullptr;
  }

  TArgcArgs args({SystemToWide(LibvlcDirectory), u"--ignore-config", u"--intf=dummy", u"--quiet"},
                 true, false);
  const std::uint32_t version = GetVersion();
  // libvlc 3.0 no longer knows the overlay switches and warns about them on every start.
  TStringList options;
  for (int i = 0; i < FOptions.Count(); ++i) {
    const std::string& option = FOptions.Strings(i);
    if (version < kLibvlc3 || (option != "--overlay" && option != "--no-overlay"))
      options.AddObject(option, FOptions.Objects(i));
  }
  args.AddStrings(options, true, false);
  if (version < kLibvlc2_1)
    args.Add(TitleShow ? "--video-title-show" : "--no-video-title-show", true, false);
  // With libvlc 3.0 this switch and the next are added, the title switch is not.
  if (version >= kLibvlc1_1) args.Add("--sub-filter=logo:marq", true, false);
  if (version >= kLibvlc2) args.Add("--sub-source=marq", true, false);

  FHandle = libvlc_new(args.GetArgc(), args.GetArgv());
  return FHandle;
}

std::u16string TMardel::GetErrorText() const {
  // A load failure goes first and is in the system's encoding; libvlc's own message is UTF-8 and
  // skips that step.
  if (!LibvlcLoadError.empty()) return SystemToWide(LibvlcLoadError);
  if (MARDEL_IS_BOUND(libvlc_errmsg)) {
    const char* message = libvlc_errmsg();
    if (message != nullptr) return Utf8ToWide(message);
  }
  return {};
}

std::uint32_t TMardel::GetVersion() {
  // 0 means not read yet, so asking before libvlc is loaded doesn't fix the answer.
  if (FVersion != 0) return FVersion;
  if (!MARDEL_IS_BOUND(libvlc_get_version)) return 0;
  const char* text = libvlc_get_version();
  FVersion = PackLibvlcVersion(text != nullptr ? text : "");
  return FVersion;
}

}  // namespace Mardel
