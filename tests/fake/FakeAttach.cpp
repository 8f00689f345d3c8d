/*
 * Looks up the fake's accessor by name in the loaded library, to reach that library's own state.
 */
#include "binding/LibvlcLoader.h"
#include "fake/FakeLibvlc.h"
#include "platform/ModuleLoader.h"

namespace MardelFake {

State* Attach() {
  auto* state = reinterpret_cast<State* (*)()>(
      Mardel::Platform::FindModuleSymbol(Mardel::LibvlcHandle, "MardelFakeState"));
  return state != nullptr ? state() : nullptr;
}

}  // namespace MardelFake
