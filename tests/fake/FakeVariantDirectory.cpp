// Where the build puts the fake's variants (MARDEL_FAKE_ROOT, tests/fake/FakeControl.cmake).
#include "fake/FakeLibvlc.h"

namespace MardelFake {

std::string VariantDirectory(const std::string& variant) {
  return std::string(MARDEL_FAKE_ROOT) + "/" + variant;
}

}  // namespace MardelFake
