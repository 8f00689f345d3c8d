#include "../../binding/LibvlcHandles.h"
