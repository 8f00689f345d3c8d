#include "../../binding/LibvlcEntryPoints.h"
