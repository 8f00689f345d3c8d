/*
 * Lets libvlc read a QIODevice through media callbacks. Make ties the source to the device's
 * closing and destruction, and NewMedia hands libvlc the callbacks. Each opening gets its own
 * Stream with its own position, while one mutex guards the shared device.
 */
#include <limits>

#include "binding/LibvlcEntryPoints.h"
#include "player/core/DeviceSource_p.h"

namespace Mardel {

// One opening of the media by libvlc: its own position in the device.
struct DeviceSource::Stream {
  // Keeps the source alive until Close, even if its other owners let go.
  std::shared_ptr<DeviceSource> source;
  qint64 position = 0;
};

std::shared_ptr<DeviceSource> DeviceSource::Make(QIODevice* device) {
  std::shared_ptr<DeviceSource> source(new DeviceSource(device));
  // Weak, so the connections do not keep the source alive.
  std::weak_ptr<DeviceSource> weak = source;
  const auto cut = [weak] {
    if (auto held = weak.lock()) held->Cut();
  };
  // Direct: the device is still whole while it closes, and not yet freed when destroyed.
  source->FClosing = QObject::connect(device, &QIODevice::aboutToClose, cut);
  source->FDestroyed = QObject::connect(device, &QObject::destroyed, cut);
  return source;
}

DeviceSource::DeviceSource(QIODevice* device)
    : FDevice(device), FSequential(device->isSequential()) {}

DeviceSource::~DeviceSource() {
  QObject::disconnect(FClosing);
  QObject::disconnect(FDestroyed);
}

libvlc_media_t* DeviceSource::NewMedia(libvlc_instance_t* instance) {
  // Without a seek callback libvlc treats the media as not seekable.
  return libvlc_media_new_callbacks(instance, &Open, &Read, FSequential ? nullptr : &Seek, &Close,
                                    this);
}

void DeviceSource::Cut() {
  std::lock_guard lock(FMutex);
  FDevice = nullptr;
}

int DeviceSource::Open(void* opaque, void** data, std::uint64_t* size) {
  auto* source = static_cast<DeviceSource*>(opaque);
  std::lock_guard lock(source->FMutex);
  if (source->FDevice == nullptr || !source->FDevice->isReadable()) return -1;
  *size = source->FSequential ? std::numeric_limits<std::uint64_t>::max()
                              : static_cast<std::uint64_t>(source->FDevice->size());
  *data = new Stream{source->shared_from_this(), 0};
  return 0;
}

std::ptrdiff_t DeviceSource::Read(void* data, unsigned char* buffer, std::size_t length) {
  auto* stream = static_cast<Stream*>(data);
  DeviceSource& source = *stream->source;
  std::lock_guard lock(source.FMutex);
  QIODevice* device = source.FDevice;
  if (device == nullptr) return -1;
  // Another stream may have moved the device, so it is first put back to this stream's position.
  if (!source.FSequential && device->pos() != stream->position && !device->seek(stream->position))
    return -1;
  const qint64 read = device->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(length));
  if (read < 0) return -1;
  stream->position += read;
  return static_cast<std::ptrdiff_t>(read);
}

int DeviceSource::Seek(void* data, std::uint64_t offset) {
  auto* stream = static_cast<Stream*>(data);
  std::lock_guard lock(stream->source->FMutex);
  QIODevice* device = stream->source->FDevice;
  // An offset equal to the size is allowed and means the end.
  if (device == nullptr || offset > static_cast<std::uint64_t>(device->size())) return -1;
  // Only noted here; the next Read moves the device.
  stream->position = static_cast<qint64>(offset);
  return 0;
}

// Also drops the stream's share in the source, which may be the last.
void DeviceSource::Close(void* data) { delete static_cast<Stream*>(data); }

}  // namespace Mardel
