// The outside project's own binding types, named as Mardel's are: Mardel's installed headers
// must not pick them up.
#pragma once

namespace Outside {

struct Binding {
  int version = 1;
};

}  // namespace Outside
