// The video outputs a MediaPlayer takes: Mardel::VideoWidget, a QVideoSink, and anything that
// has one (QVideoWidget, QML's VideoOutput), whose sink gets libvlc's frames.
#include <QMetaObject>
#include <QMetaProperty>
#include <QVideoSink>

#include "player/multimedia/VideoOutput_p.h"
#include "player/multimedia/VideoWidget_p.h"
#include "player/video/FramesVideoView_p.h"

namespace Mardel {

namespace {

// The frames view of an output object that has a sink, kept as a child of that object.
class SinkTarget : public QObject {
 public:
  SinkTarget(QObject* output, QVideoSink* sink) : QObject(output) {
    setObjectName(Name());
    FView.SetSink(sink);
  }
  static QString Name() { return QStringLiteral("mardel-frames-target"); }
  FramesVideoView& View() { return FView; }

 private:
  FramesVideoView FView{nullptr};
};

// The sink of the object: itself, its videoSink property (QML's VideoOutput), or its
// videoSink() method (QVideoWidget); nullptr when it has none.
QVideoSink* SinkOf(QObject* output) {
  if (auto* sink = qobject_cast<QVideoSink*>(output)) return sink;
  const QMetaObject* meta = output->metaObject();
  const int property = meta->indexOfProperty("videoSink");
  if (property >= 0)
    if (auto* sink = meta->property(property).read(output).value<QVideoSink*>()) return sink;
  QVideoSink* sink = nullptr;
  if (meta->indexOfMethod("videoSink()") >= 0 &&
      QMetaObject::invokeMethod(output, "videoSink", Qt::DirectConnection,
                                Q_RETURN_ARG(QVideoSink*, sink)))
    return sink;
  return nullptr;
}

}  // namespace

PlayerVideoTarget* VideoTargetOf(QObject* output) {
  if (output == nullptr) return nullptr;
  if (auto* widget = qobject_cast<VideoWidget*>(output)) return &VideoWidgetPrivate::Of(*widget);
  if (auto* target = dynamic_cast<SinkTarget*>(
          output->findChild<QObject*>(SinkTarget::Name(), Qt::FindDirectChildrenOnly)))
    return &target->View();
  QVideoSink* sink = SinkOf(output);
  if (sink == nullptr) return nullptr;
  return &(new SinkTarget(output, sink))->View();
}

}  // namespace Mardel
