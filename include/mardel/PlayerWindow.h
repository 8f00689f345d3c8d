#include "../../binding/PlayerWindow.h"
