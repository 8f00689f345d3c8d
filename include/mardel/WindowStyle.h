#include "../../platform/WindowStyle.h"
