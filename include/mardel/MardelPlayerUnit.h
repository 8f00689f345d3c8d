#include "../../player/classic/MardelPlayerUnit.h"
