#include "../../platform/MardelExport.h"
