// Text variables of libvlc's objects, through libvlccore, for settings that libvlc's own API
// resets and has no call to set.
#pragma once

#include <optional>
#include <string>

namespace Mardel {

// The object is a libvlc handle that is a libvlccore object (a media player of libvlc 3.0).
// Nothing when libvlc is not loaded, libvlccore lacks the variable calls, or the object has
// no such text variable.
std::optional<std::string> GetObjectText(void* object, const char* name);
// False when it could not be set.
bool SetObjectText(void* object, const char* name, const std::string& value);

}  // namespace Mardel
