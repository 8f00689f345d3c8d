// TSelectOutputDeviceForm: the audio output devices, shown by their descriptions.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace MardelPlayerDemo {

// What an entry "identifier|description" shows: the part after its first bar, or all of it.
QString DeviceEntryText(const QString& entry);

class TSelectOutputDeviceForm : public QDialog {
 public:
  explicit TSelectOutputDeviceForm(QWidget* owner);

  QLabel* OutputDevicesLabel;
  QListWidget* OutputDevicesLB;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

  void OkBtnClick();
  void OutputDevicesLBDblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace MardelPlayerDemo
