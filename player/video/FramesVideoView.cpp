/*
 * Connects a player to a Qt video sink through VideoFrameOutput, with a widget of its own when it
 * has a parent.
 */
#include <QVideoFrame>
#include <QVideoSink>

#include "player/video/FramesVideoView_p.h"
#include "player/video/VideoFrameWidget_p.h"

namespace Mardel {

FramesVideoView::FramesVideoView(QWidget* parent) {
  if (parent == nullptr) return;
  FWidget = new VideoFrameWidget(parent);
  FOutput.SetSink(FWidget->Sink());
  FOutput.SetPixels(VideoFrameOutput::Pixels::Rgb);
}

QWidget* FramesVideoView::Window() const { return FWidget; }

FramesVideoView::~FramesVideoView() { FOutput.SetSink(nullptr); }

void FramesVideoView::SetSink(QVideoSink* sink) { FOutput.SetSink(sink); }

void FramesVideoView::BindVideo(libvlc_media_player_t* player) {
  // Attach would detach first even from the same player, so a repeated bind is skipped to leave
  // its callbacks in place.
  if (FOutput.Player() != player) FOutput.Attach(player);
}

void FramesVideoView::ReleaseVideo(libvlc_media_player_t* player) {
  // A late release of an earlier player must not detach the current one.
  if (FOutput.Player() == player) FOutput.Detach();
}

void FramesVideoView::ClearVideo() {
  if (QVideoSink* sink = FOutput.Sink()) sink->setVideoFrame(QVideoFrame());
}

}  // namespace Mardel
