/*
 * Shows a player's video in a native window kept inside an ordinary Qt widget. CanShowVideo
 * prepares that window and stores its handle, and BindVideo later hands the handle to the player,
 * so they must run in that order.
 */
#include "player/VideoWidget.h"

#include <QResizeEvent>

#include "binding/PlayerWindow.h"
#include "player/VideoOutput_p.h"
#include "player/VideoWidget_p.h"

namespace Mardel {

VideoWidgetPrivate::VideoWidgetPrivate(VideoWidget& widget) : FView(&widget) {}

bool VideoWidgetPrivate::CanShowVideo(std::string& reason) {
  if (!FView.CanShowVideo(reason)) return false;
  FWindow = FView.Handle();
  return true;
}

void VideoWidgetPrivate::BindVideo(libvlc_media_player_t* player) {
  SetPlayerWindow(player, FWindow);
}

VideoWidget::VideoWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<VideoWidgetPrivate>(*this)) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::black);
  setPalette(colours);
  // The inner window covers the widget, so it needs the same black.
  d->View().Window()->setPalette(colours);
}

VideoWidget::~VideoWidget() {
  // libvlc stops drawing into the native window before it is destroyed.
  if (d->Releasing) d->Releasing();
}

QSize VideoWidget::sizeHint() const { return {640, 360}; }

void VideoWidget::resizeEvent(QResizeEvent* e) {
  d->View().Window()->setGeometry(0, 0, e->size().width(), e->size().height());
  QWidget::resizeEvent(e);
}

PlayerVideoTarget* VideoTargetOf(QObject* output) {
  // The cast gives null for a null pointer or another kind of object, so the caller must check the
  // result.
  if (auto* widget = qobject_cast<VideoWidget*>(output)) return &VideoWidgetPrivate::Of(*widget);
  return nullptr;
}

}  // namespace Mardel
