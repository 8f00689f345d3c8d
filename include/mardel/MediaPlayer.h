// Mardel::MediaPlayer and Mardel::initialize().
#pragma once

#include "player/MediaPlayer.h"
