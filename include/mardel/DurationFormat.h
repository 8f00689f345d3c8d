#include "../../binding/DurationFormat.h"
