// TVideoAdjustForm: the switch and five sliders of the video adjustment filter.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QSlider>
#include <array>

#include "apps/player_demo/ButtonRules.h"

namespace MardelPlayerDemo {

class TVideoAdjustForm : public QDialog {
 public:
  explicit TVideoAdjustForm(QWidget* owner);

  QCheckBox* chkVideoAdjustEnable;
  // In the order contrast, brightness, hue, saturation, gamma.
  std::array<QLabel*, 5> Labels{};
  std::array<QSlider*, 5> Sliders{};
  QSlider* tbVideoAdjustContrast() const { return Sliders[0]; }
  QSlider* tbVideoAdjustBrightness() const { return Sliders[1]; }
  QSlider* tbVideoAdjustHue() const { return Sliders[2]; }
  QSlider* tbVideoAdjustSaturation() const { return Sliders[3]; }
  QSlider* tbVideoAdjustGamma() const { return Sliders[4]; }

  bool Ready() const { return FReady; }
  void FormShow();
  void chkVideoAdjustEnableClick();
  void SliderChange(AdjustSlider slider);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool FReady = false;
};

}  // namespace MardelPlayerDemo
