#include "../../player/core/Initialize.h"
