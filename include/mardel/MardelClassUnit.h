#include "../../classes/MardelClassUnit.h"
