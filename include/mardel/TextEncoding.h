#include "../../platform/TextEncoding.h"
