// The native child window that libvlc draws the video into.
#pragma once

#include <QWidget>

namespace Mardel {

// The picture in it is libvlc's; Qt paints nothing over it.
class TVideoWindow : public QWidget {
 public:
  explicit TVideoWindow(QWidget* parent);
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace Mardel
