// The wrapper classes: enumerations, option-name tables, TStringList, TMardel,
// TMardelMedia and TMardelEqualizer.
#pragma once

#include <mardel/Mardel.h>
#include <mardel/MardelEqualizer.h>
#include <mardel/MardelMedia.h>
#include <mardel/OptionNames.h>
#include <mardel/StringList.h>
