#include "../../binding/MardelUnit.h"
