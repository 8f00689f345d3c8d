// An X server of the test's own (samples/XvfbServer.h, shared with the benchmarks).
#pragma once

#include "samples/XvfbServer.h"
