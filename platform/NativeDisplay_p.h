// The native display's calls, under the name the benchmarks still include.
#pragma once

#include "platform/NativeDisplay.h"
