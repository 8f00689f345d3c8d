#include "../../binding/VersionNumbers.h"
