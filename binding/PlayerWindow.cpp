#include "binding/PlayerWindow.h"

#include <cstdint>
#include <optional>
#include <string>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcLoader.h"
#include "binding/ObjectVariables.h"

namespace Mardel {

namespace {

// libvlc 3.0's set_xwindow and set_hwnd set the media player's video output back to
// automatic, whatever the instance's --vout named. The module the instance chose, to set
// again afterwards; nothing when there is none to keep.
std::optional<std::string> ChosenVideoOutput(libvlc_media_player_t* player) {
  if (LibvlcVersionNumber < kLibvlc3 || LibvlcVersionNumber >= kLibvlc4) return std::nullopt;
  std::optional<std::string> output = GetObjectText(player, "vout");
  // "vmem" is libvlc's memory output of the video callbacks, which a window replaces.
  if (!output || output->empty() || *output == "any" || *output == "vmem") return std::nullopt;
  return output;
}

}  // namespace

void SetPlayerWindow(libvlc_media_player_t* player, Platform::WindowHandle window) {
  Platform::MakeWindowClipChildren(window);
  const std::optional<std::string> output = ChosenVideoOutput(player);
  if constexpr (Platform::kWindowSystem == Platform::WindowSystem::win32)
    libvlc_media_player_set_hwnd(player, reinterpret_cast<void*>(window));
  else
    libvlc_media_player_set_xwindow(player, static_cast<std::uint32_t>(window));
  if (output) SetObjectText(player, "vout", *output);
}

}  // namespace Mardel
