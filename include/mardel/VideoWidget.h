// Mardel::VideoWidget, the video output of a MediaPlayer.
#pragma once

#include "player/multimedia/VideoWidget.h"
