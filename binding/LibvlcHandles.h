// Owners of libvlc's handles and texts, and the one test whether an entry point is bound.
#pragma once

#include <mardel/LibvlcEntryPoints.h>
#include <mardel/LibvlcTypes.h>
#include <mardel/MardelExport.h>

#include <string>
#include <utility>

namespace Mardel {

// True when the variable holds an entry point of the loaded libvlc: not nil and not a
// placeholder that would report a missing version or a removal. Any thread.
MARDEL_BINDING_API bool IsEntryPointBound(EntryAddress address, const char* name);

template <typename Function>
bool IsEntryPointBound(Function variable, const char* name) {
  return IsEntryPointBound(reinterpret_cast<EntryAddress>(variable), name);
}

// IsEntryPointBound for the entry point of that name.
#define MARDEL_IS_BOUND(entryPoint) ::Mardel::IsEntryPointBound(entryPoint, #entryPoint)

// Holds one handle and gives it back with libvlc's release call when it goes; nothing is
// given back once libvlc is unloaded (the call is nil then, and the object gone with it).
template <typename Handle, void (*&Release)(Handle*)>
class TLibvlcOwner {
 public:
  TLibvlcOwner() = default;
  explicit TLibvlcOwner(Handle* handle) : FHandle(handle) {}
  ~TLibvlcOwner() { reset(); }
  TLibvlcOwner(TLibvlcOwner&& other) noexcept : FHandle(other.release()) {}
  TLibvlcOwner& operator=(TLibvlcOwner&& other) noexcept {
    reset(other.release());
    return *this;
  }
  TLibvlcOwner(const TLibvlcOwner&) = delete;
  TLibvlcOwner& operator=(const TLibvlcOwner&) = delete;

  Handle* get() const { return FHandle; }
  explicit operator bool() const { return FHandle != nullptr; }
  // Hands the handle over to the caller, who gives it back.
  Handle* release() { return std::exchange(FHandle, nullptr); }
  void reset(Handle* handle = nullptr) {
    Handle* old = std::exchange(FHandle, handle);
    if (old != nullptr && Release != nullptr) Release(old);
  }

 private:
  Handle* FHandle = nullptr;
};

using TMediaOwner = TLibvlcOwner<libvlc_media_t, libvlc_media_release>;
using TMediaListOwner = TLibvlcOwner<libvlc_media_list_t, libvlc_media_list_release>;
using TAudioOutputListOwner = TLibvlcOwner<libvlc_audio_output_t, libvlc_audio_output_list_release>;
using TAudioDeviceListOwner =
    TLibvlcOwner<libvlc_audio_output_device_t, libvlc_audio_output_device_list_release>;
using TMediaPlayerOwner = TLibvlcOwner<libvlc_media_player_t, libvlc_media_player_release>;

// A reference of the caller's to the media player.
MARDEL_BINDING_API TMediaPlayerOwner RetainMediaPlayer(libvlc_media_player_t* player);

// A copy of a text that libvlc allocated, which is then freed with libvlc_free; nullptr gives
// the empty text.
MARDEL_BINDING_API std::string TakeLibvlcText(char* text);

}  // namespace Mardel
