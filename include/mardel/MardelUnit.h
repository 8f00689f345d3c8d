// The libvlc binding: every entry point as a variable, the loader.
#pragma once

#include "binding/MardelUnit.h"
