#include "../../binding/LibvlcTypes.h"
