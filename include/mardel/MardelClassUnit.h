// TMardel, TMardelMedia and TMardelEqualizer.
#pragma once

#include "classes/MardelClassUnit.h"
