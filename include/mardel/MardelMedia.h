#include "../../classes/MardelMedia.h"
