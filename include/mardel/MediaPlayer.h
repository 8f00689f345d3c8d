// Mardel::MediaPlayer and Mardel::initialize().
#pragma once

#include "player/multimedia/MediaPlayer.h"
