#include "../../player/core/TextSplit.h"
