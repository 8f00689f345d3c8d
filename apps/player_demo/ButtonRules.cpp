/*
 * Works out what the controls should ask for from the current value alone, without touching the
 * player. An empty rate tells the caller to leave the rate as it is.
 */
#include "apps/player_demo/ButtonRules.h"

#include <array>

#include "apps/player_demo/LogText.h"

namespace MardelPlayerDemo {

float ScaleDownStep(float current) {
  float s = current;
  // The negated test also catches NaN. A scale of 0 counts as 100 and gives 90.
  if (!(s >= 1.0f)) s = 100.0f;
  return s - 10.0f;
}

std::optional<int> DoubledPlayRate(int current) {
  const int r = 2 * current;
  if (r <= 400) return r;
  return std::nullopt;
}

std::optional<int> HalvedPlayRate(int current) {
  const int r = current / 2;
  if (r >= 25) return r;
  return std::nullopt;
}

const SliderScale& ScaleOf(AdjustSlider slider) {
  static const std::array<SliderScale, 5> kScales = {{
      {"contrast", 0, 200, 10, 100, false},
      {"brightness", 0, 200, 10, 100, false},
      {"hue", 0, 360, 10, 0, true},
      {"saturation", 0, 300, 10, 100, false},
      {"gamma", 0, 1000, 50, 100, false},
  }};
  return kScales[static_cast<std::size_t>(slider)];
}

float SliderValue(AdjustSlider slider, int position) {
  if (ScaleOf(slider).integral) return static_cast<float>(position);
  return static_cast<float>(position) / 100.0f;
}

int SliderPosition(AdjustSlider slider, float value) {
  if (ScaleOf(slider).integral) return static_cast<int>(value);
  // Rounding matters here: 1.15f times 100 is slightly below 115, and truncation would give 114.
  return static_cast<int>(RoundHalfEven(static_cast<double>(value) * 100.0));
}

}  // namespace MardelPlayerDemo
