// The native child window that libvlc draws the video into.
#pragma once

#include <QWidget>

namespace Mardel {

// Qt never paints it: the picture in it is libvlc's. Mouse events are left to its parent.
class TVideoWindow : public QWidget {
 public:
  explicit TVideoWindow(QWidget* parent);
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace Mardel
