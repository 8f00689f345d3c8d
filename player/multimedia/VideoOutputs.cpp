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
class SinkTarget : public QObject, public SharedVideoTarget {
 public:
  SinkTarget(QObject* output, QVideoSink* sink) : QObject(output) {
    setObjectName(Name());
    FView.SetSink(sink);
  }
  ~SinkTarget() override { ReleaseUsers(); }
  static QString Name() { return QStringLiteral("mardel-frames-target"); }

  bool DrawsIntoWindow() const override { return false; }
  bool CanShowVideo(std::string& reason) override { return FView.CanShowVideo(reason); }
  void BindVideo(libvlc_media_player_t* player) override { FView.BindVideo(player); }
  void ReleaseVideo(libvlc_media_player_t* player) override { FView.ReleaseVideo(player); }
  void ClearVideo() override { FView.ClearVideo(); }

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

void SharedVideoTarget::AddUser(const void* user, std::function<void()> gone,
                                std::function<bool()> spent) {
  std::erase_if(FUsers, [](const User& known) { return known.spent && known.spent(); });
  for (const User& known : FUsers)
    if (known.key == user) return;
  FUsers.push_back({user, std::move(gone), std::move(spent)});
}

void SharedVideoTarget::RemoveUser(const void* user) {
  std::erase_if(FUsers, [user](const User& known) { return known.key == user; });
}

void SharedVideoTarget::ReleaseUsers() {
  // A user lets go while it is told: it removes itself, so the list is taken first.
  auto users = std::move(FUsers);
  FUsers.clear();
  for (User& user : users) user.gone();
}

std::mutex& VideoBindMutex() {
  static std::mutex mutex;
  return mutex;
}

SharedVideoTarget* VideoTargetOf(QObject* output) {
  if (output == nullptr) return nullptr;
  if (auto* widget = qobject_cast<VideoWidget*>(output)) return &VideoWidgetPrivate::Of(*widget);
  if (auto* target = dynamic_cast<SinkTarget*>(
          output->findChild<QObject*>(SinkTarget::Name(), Qt::FindDirectChildrenOnly)))
    return target;
  QVideoSink* sink = SinkOf(output);
  if (sink == nullptr) return nullptr;
  return new SinkTarget(output, sink);
}

}  // namespace Mardel
