/*
 * Builds a fixed-size dialog in which the selected preset decides what the band list shows. The
 * constructor leaves both lists empty and connects the preset list's selection to
 * PresetListLBClick, which rebuilds the band list from a temporary equalizer. OK and Cancel only
 * close the dialog with their result; no preset is applied to a player here.
 */
#include "apps/player_demo/SetEqualizerPresetFormUnit.h"

#include <QStyledItemDelegate>

#include "apps/player_demo/DemoFont.h"
#include "apps/player_demo/LogText.h"

namespace MardelPlayerDemo {
namespace {

// Every entry of the two lists is 13 pixels high.
class FixedHeightDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 13};
  }
};

}  // namespace

TSetEqualizerPresetForm::TSetEqualizerPresetForm(QWidget* owner) : QDialog(owner) {
  setObjectName("SetEqualizerPresetForm");
  setWindowTitle("Set Equalizer Preset");
  setFont(DemoFont());
  setFixedSize(470, 295);

  PresetListLB = new QListWidget(this);
  PresetListLB->setObjectName("PresetListLB");
  PresetListLB->setGeometry(16, 32, 105, 245);
  PresetListLB->setUniformItemSizes(true);
  // A view does not own its delegate, so the list is also made its parent and destroys it.
  PresetListLB->setItemDelegate(new FixedHeightDelegate(PresetListLB));
  BandInfoLB = new QListWidget(this);
  BandInfoLB->setObjectName("BandInfoLB");
  BandInfoLB->setGeometry(140, 32, 221, 245);
  BandInfoLB->setUniformItemSizes(true);
  BandInfoLB->setItemDelegate(new FixedHeightDelegate(BandInfoLB));
  PresetListLabel = new QLabel("Presets:", this);
  PresetListLabel->move(16, 13);
  PresetListLabel->setBuddy(PresetListLB);
  BandInfoLabel = new QLabel("Preset band info:", this);
  BandInfoLabel->move(140, 13);
  BandInfoLabel->setBuddy(BandInfoLB);

  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setGeometry(380, 13, 75, 25);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(380, 44, 75, 25);
  // Keeps Enter on OK while Cancel has the focus; an auto-default button would take it over.
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(PresetListLB, &QListWidget::itemSelectionChanged, this, [this] { PresetListLBClick(); });
}

void TSetEqualizerPresetForm::PresetListLBClick() {
  // Clearing comes before the early return, so losing the selection also empties the band list.
  BandInfoLB->clear();
  const QList<QListWidgetItem*> selected = PresetListLB->selectedItems();
  if (selected.isEmpty()) return;
  // An entry without Qt::UserRole data reads as 0 and would show preset 0.
  const auto preset = static_cast<std::uint16_t>(selected.first()->data(Qt::UserRole).toUInt());
  // Vlc must be set before an entry is selected. The equalizer lives only for this call.
  Mardel::TMardelEqualizer equalizer(Vlc, preset);
  BandInfoLB->addItem(QString("PreAmp: %1").arg(RoundHalfEven(equalizer.GetPreamp())));
  const std::uint32_t bands = equalizer.GetBandCount();
  // Bands are read from index 0 but shown from 1: index 0 appears as "Band no: 1".
  for (std::uint32_t i = 0; i < bands; ++i)
    BandInfoLB->addItem(QString("Band no: %1, freq.: %2Hz, amp.:%3")
                            .arg(i + 1)
                            .arg(RoundHalfEven(equalizer.GetBandFrequency(i)))
                            .arg(RoundHalfEven(equalizer.GetAmpAtIndex(i))));
}

}  // namespace MardelPlayerDemo
