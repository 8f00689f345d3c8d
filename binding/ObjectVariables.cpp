#include "binding/ObjectVariables.h"

#include <cstdint>
#include <cstdlib>

#include "binding/LibvlcLoader.h"

namespace Mardel {
namespace {

// libvlccore's vlc_value_t and its type code for text (vlc_variables.h, libvlc 2.0 to 3.0).
union VariableValue {
  std::int64_t integer;
  bool boolean;
  float real;
  char* text;
  void* address;
  struct {
    std::int32_t x, y;
  } coords;
};
constexpr int kStringType = 0x0040;

using GetChecked = int (*)(void* object, const char* name, int type, VariableValue* value);
using SetChecked = int (*)(void* object, const char* name, int type, VariableValue value);

// In libvlccore, or in libvlc, which links it.
void* CoreSymbol(const char* name) {
  for (Platform::ModuleHandle module : {LibvlcCoreHandle, LibvlcHandle})
    if (module != nullptr)
      if (void* symbol = Platform::FindModuleSymbol(module, name)) return symbol;
  return nullptr;
}

}  // namespace

std::optional<std::string> GetObjectText(void* object, const char* name) {
  auto get = reinterpret_cast<GetChecked>(CoreSymbol("var_GetChecked"));
  if (get == nullptr || object == nullptr) return std::nullopt;
  VariableValue value{};
  if (get(object, name, kStringType, &value) != 0) return std::nullopt;
  std::string text = value.text != nullptr ? value.text : "";
  std::free(value.text);  // a copy made for the caller
  return text;
}

bool SetObjectText(void* object, const char* name, const std::string& value) {
  auto set = reinterpret_cast<SetChecked>(CoreSymbol("var_SetChecked"));
  if (set == nullptr || object == nullptr) return false;
  VariableValue copy{};
  copy.text = const_cast<char*>(value.c_str());  // libvlccore copies it
  return set(object, name, kStringType, copy) == 0;
}

}  // namespace Mardel
