#include "../../binding/LibraryBitness.h"
