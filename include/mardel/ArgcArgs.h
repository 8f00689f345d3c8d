#include "../../binding/ArgcArgs.h"
