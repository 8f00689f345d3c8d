#include "../../player/core/PlayerTypes.h"
