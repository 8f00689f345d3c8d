// The window that libvlc draws the video into, inside the player's video window.
#pragma once

#include <QObject>

#include "platform/WindowStyle.h"

class QWidget;

namespace Mardel {

// On X11 a bare child window of the video window, sized with it, on which nobody selects
// input: libvlc can then take the mouse buttons and keys for itself when told to. While it
// is closed to input, the video window and everything in it let the pointer through to the
// widgets around them. Elsewhere the video window itself. The bare child lives as long as
// this object: when Qt replaces the video window's native window, the child moves into the
// new one, and libvlc goes on drawing into it.
class TVideoSurface : public QObject {
 public:
  explicit TVideoSurface(QWidget* videoWindow);
  ~TVideoSurface() override;
  TVideoSurface(const TVideoSurface&) = delete;
  TVideoSurface& operator=(const TVideoSurface&) = delete;

  // Creates the window when needed.
  Platform::WindowHandle Handle();
  // Whether pointer input over the video goes to the window libvlc draws into.
  void SetOpenToInput(bool open);
  bool OpenToInput() const { return FOpenToInput; }
  // Paints the window in its background colour, over a picture libvlc left in it.
  void Clear();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ApplyInputShape();
  void Resize();
  // Takes libvlc's window out of the video window before Qt destroys that, and puts it into
  // the video window's new native window.
  void Park();
  void Adopt();

  QWidget* FVideoWindow;
  unsigned long FWindow = 0;  // the bare X11 child; 0 until made
  bool FOpenToInput = true;
};

}  // namespace Mardel
