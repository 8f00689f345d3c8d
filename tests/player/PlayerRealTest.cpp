// placeholder until the real-playback tests are written
#include <gtest/gtest.h>
