#include "../../platform/Clock.h"
