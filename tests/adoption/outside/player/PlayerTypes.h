// The outside project's own header, named as one of Mardel's sources is: Mardel's installed
// headers must not pick it up.
#pragma once

namespace Outside {

enum class PlayerKind { widget, quick };

}  // namespace Outside
