#include "../../platform/ModuleLoader.h"
