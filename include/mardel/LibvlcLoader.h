#include "../../binding/LibvlcLoader.h"
