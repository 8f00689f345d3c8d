// FormatDuration: milliseconds written into a pattern.
#pragma once

#include "binding/DurationFormat.h"
