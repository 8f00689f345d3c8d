#include "../../classes/Mardel.h"
