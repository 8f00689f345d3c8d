#include "../../classes/StringList.h"
