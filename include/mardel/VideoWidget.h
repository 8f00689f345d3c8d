#include "../../player/multimedia/VideoWidget.h"
