// What the rate, scale and video-adjust controls of the player demo ask the player for.
#pragma once

#include <cstdint>
#include <optional>

namespace MardelPlayerDemo {

// The scale "Scale -10%" asks for from the current one: anything not at least 1 counts as 100.
float ScaleDownStep(float current);

// The rate "Play Rate 2x" asks for, when it is at most 400.
std::optional<int> DoubledPlayRate(int current);
// The rate "Play Rate 1/2" asks for (truncated toward zero), when it is at least 25.
std::optional<int> HalvedPlayRate(int current);

// A slider of the video-adjust dialog: the player's value from a position and back.
struct SliderScale {
  const char* name;
  int minimum;
  int maximum;
  int tick;
  int initial;
  bool integral;  // hue: the position is the value
};

enum class AdjustSlider { contrast, brightness, hue, saturation, gamma };
const SliderScale& ScaleOf(AdjustSlider slider);
float SliderValue(AdjustSlider slider, int position);
int SliderPosition(AdjustSlider slider, float value);

}  // namespace MardelPlayerDemo
