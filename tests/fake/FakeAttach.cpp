#include "binding/LibvlcLoader.h"
#include "fake/FakeLibvlc.h"
#include "platform/ModuleLoader.h"

namespace MardelFake {

State* Attach() {
  auto* state = reinterpret_cast<State* (*)()>(
      Mardel::Platform::FindModuleSymbol(Mardel::LibvlcHandle, "MardelFakeState"));
  return state != nullptr ? state() : nullptr;
}

std::string VariantDirectory(const std::string& variant) {
  return std::string(MARDEL_FAKE_ROOT) + "/" + variant;
}

}  // namespace MardelFake
