#include "../../classes/MardelEqualizer.h"
