/*
 * Connects a checkbox and five sliders to the video adjustment of the main form's player. Showing
 * the dialog runs FormShow, which sends the checkbox state to the player and then moves the
 * sliders to the player's current values. After that, each slider movement goes through
 * SliderChange to the matching setter. FReady separates the two directions: while it is false,
 * slider changes are not sent to the player.
 */
#include "apps/player_demo/VideoAdjustFormUnit.h"

#include <algorithm>

#include "apps/player_demo/DemoFont.h"
#include "apps/player_demo/MainFormUnit.h"

namespace MardelPlayerDemo {

namespace {

struct SliderPlace {
  const char* label;
  const char* labelName;
  const char* sliderName;
  int labelTop;
};

// The index of a row is cast to AdjustSlider, so the rows must keep that enum's order, as must
// Sliders, Labels and the values array in FormShow. Each slider sits 24 pixels below its label:
// contrast has its label at 52 and its slider at 76.
const std::array<SliderPlace, 5> kPlaces = {{
    {"Adjust Contrast", "labVideoAdjustContrast", "tbVideoAdjustContrast", 52},
    {"Adjust Brightness", "labVideoAdjustBrightness", "tbVideoAdjustBrightness", 140},
    {"Adjust Hue", "labVideoAdjustHue", "tbVideoAdjustHue", 228},
    {"Adjust Saturation", "labVideoAdjustSaturation", "tbVideoAdjustSaturation", 316},
    {"AdjustGamma", "labVideoAdjustGamma", "tbVideoAdjustGamma", 408},
}};

// Looked up anew for each use; null without a main form or while its player pointer is null, so
// callers must check.
Mardel::TMardelPlayer* Player() {
  return MainForm() != nullptr ? MainForm()->MardelPlayer1 : nullptr;
}

}  // namespace

TVideoAdjustForm::TVideoAdjustForm(QWidget* owner) : QDialog(owner) {
  setObjectName("VideoAdjustForm");
  setWindowTitle("Video Adjust");
  setFont(DemoFont());
  setFixedSize(337, 509);

  chkVideoAdjustEnable = new QCheckBox("Video Adjust Enable", this);
  chkVideoAdjustEnable->setObjectName("chkVideoAdjustEnable");
  // 113 wide, or as wide as the caption needs in a font wider than Tahoma.
  chkVideoAdjustEnable->setGeometry(20, 16, std::max(113, chkVideoAdjustEnable->sizeHint().width()),
                                    17);
  chkVideoAdjustEnable->setChecked(false);
  // The clicked signal does not fire on setChecked, so code that sets the box must call
  // chkVideoAdjustEnableClick itself.
  connect(chkVideoAdjustEnable, &QCheckBox::clicked, this, [this] { chkVideoAdjustEnableClick(); });

  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    const auto which = static_cast<AdjustSlider>(i);
    const SliderScale& scale = ScaleOf(which);
    QSlider* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(kPlaces[i].sliderName);
    slider->setGeometry(20, kPlaces[i].labelTop + 24, 293, 45);
    // The range goes before the value, which would otherwise be clamped to the slider's default
    // range of 0 to 99.
    slider->setRange(scale.minimum, scale.maximum);
    slider->setTickInterval(scale.tick);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(0);
    slider->setValue(scale.initial);
    QLabel* label = new QLabel(kPlaces[i].label, this);
    label->setObjectName(kPlaces[i].labelName);
    label->move(20, kPlaces[i].labelTop);
    label->setBuddy(slider);
    Sliders[i] = slider;
    Labels[i] = label;
    connect(slider, &QSlider::valueChanged, this, [this, which] { SliderChange(which); });
  }
}

void TVideoAdjustForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TVideoAdjustForm::FormShow() {
  // setValue raises valueChanged at once, inside the loop below. With FReady false, SliderChange
  // drops those calls, so positions rounded to slider steps are not written back over the player's
  // values.
  FReady = false;
  chkVideoAdjustEnableClick();
  Mardel::TMardelPlayer* player = Player();
  if (player != nullptr) {
    const std::array<float, 5> values = {
        player->GetVideoAdjustContrast(), player->GetVideoAdjustBrightness(),
        static_cast<float>(player->GetVideoAdjustHue()), player->GetVideoAdjustSaturation(),
        player->GetVideoAdjustGamma()};
    for (std::size_t i = 0; i < Sliders.size(); ++i)
      Sliders[i]->setValue(SliderPosition(static_cast<AdjustSlider>(i), values[i]));
  }
  FReady = true;
}

void TVideoAdjustForm::chkVideoAdjustEnableClick() {
  const bool on = chkVideoAdjustEnable->isChecked();
  if (Mardel::TMardelPlayer* player = Player()) player->SetVideoAdjustEnable(on);
  // The controls follow the checkbox even when there is no player.
  for (QSlider* slider : Sliders) slider->setEnabled(on);
  for (QLabel* label : Labels) label->setEnabled(on);
}

void TVideoAdjustForm::SliderChange(AdjustSlider slider) {
  if (!FReady) return;
  Mardel::TMardelPlayer* player = Player();
  if (player == nullptr) return;
  const int position = Sliders[static_cast<std::size_t>(slider)]->value();
  const float value = SliderValue(slider, position);
  switch (slider) {
    case AdjustSlider::contrast:
      player->SetVideoAdjustContrast(value);
      break;
    case AdjustSlider::brightness:
      player->SetVideoAdjustBrightness(value);
      break;
    case AdjustSlider::hue:
      // Hue takes the slider position itself, not the converted value the other four setters get.
      player->SetVideoAdjustHue(position);
      break;
    case AdjustSlider::saturation:
      player->SetVideoAdjustSaturation(value);
      break;
    case AdjustSlider::gamma:
      player->SetVideoAdjustGamma(value);
      break;
  }
}

}  // namespace MardelPlayerDemo
