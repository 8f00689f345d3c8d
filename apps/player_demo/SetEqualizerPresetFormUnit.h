// TSetEqualizerPresetForm: the equalizer presets and the bands of the selected one.
#pragma once

#include <mardel/MardelClassUnit.h>

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace MardelPlayerDemo {

class TSetEqualizerPresetForm : public QDialog {
 public:
  explicit TSetEqualizerPresetForm(QWidget* owner);

  // The player's instance wrapper, set by the opener; not owned.
  Mardel::TMardel* Vlc = nullptr;

  QLabel* PresetListLabel;
  QLabel* BandInfoLabel;
  // Each entry carries its preset index as Qt::UserRole.
  QListWidget* PresetListLB;
  QListWidget* BandInfoLB;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

  void PresetListLBClick();
};

}  // namespace MardelPlayerDemo
