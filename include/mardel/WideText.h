#include "../../binding/WideText.h"
