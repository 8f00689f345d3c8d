// The frames view: libvlc's pictures through its video callbacks into a Qt video sink, shown
// by a widget of the view's own or by a sink the program gives (QVideoWidget, QML VideoOutput).
#pragma once

#include <QWidget>
#include <memory>

#include "platform/MardelExport.h"
#include "player/video/VideoFrameOutput_p.h"
#include "player/video/VideoView_p.h"

class QVideoSink;

namespace Mardel {

class VideoFrameWidget;

class MARDEL_PLAYER_API FramesVideoView : public PlayerVideoView {
 public:
  // With a parent the view shows the frames in a widget of its own inside the parent, in 32-bit
  // RGB that it paints as it is; without one it hands them to the sink set with SetSink, in
  // planar YUV, which Qt's video widgets and QML's VideoOutput convert on their own.
  explicit FramesVideoView(QWidget* parent);
  ~FramesVideoView() override;

  void SetSink(QVideoSink* sink);
  QVideoSink* Sink() const { return FOutput.Sink(); }
  VideoFrameOutput& Output() { return FOutput; }

  QWidget* Window() const override;
  // The view's own widget; nil without a parent.
  VideoFrameWidget* FrameWidget() const { return FWidget; }
  Platform::WindowHandle Handle() override { return 0; }
  void SetOpenToInput(bool) override {}
  bool IsNative() const override { return false; }

  bool CanShowVideo(std::string&) override { return true; }
  void BindVideo(libvlc_media_player_t* player) override;
  void ReleaseVideo(libvlc_media_player_t* player) override;
  void ClearVideo() override;

 private:
  VideoFrameWidget* FWidget = nullptr;  // owned by its parent
  VideoFrameOutput FOutput;
};

}  // namespace Mardel
