#include "../../platform/NativeDisplay.h"
