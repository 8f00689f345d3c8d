#include "../../classes/OptionNames.h"
