// TMardelPlayer, the Qt panel that plays media.
#pragma once

#include "player/classic/MardelPlayerUnit.h"
