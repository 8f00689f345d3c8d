#include "../../player/multimedia/MediaPlayer.h"
