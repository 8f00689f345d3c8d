// The wrapper classes: enumerations, option-name tables, TStringList, TMardel,
// TMardelMedia and TMardelEqualizer.
#pragma once

#include "classes/Mardel.h"
#include "classes/MardelEqualizer.h"
#include "classes/MardelMedia.h"
#include "classes/OptionNames.h"
#include "classes/StringList.h"
