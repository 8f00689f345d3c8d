// A QIODevice that libvlc reads through its media callbacks, on libvlc's threads.
#pragma once

#include <QIODevice>
#include <QPointer>
#include <memory>
#include <mutex>

#include "binding/LibvlcTypes.h"

namespace Mardel {

class DeviceSource : public std::enable_shared_from_this<DeviceSource> {
 public:
  // On the device's thread. Once the device closes or is destroyed, reads end.
  static std::shared_ptr<DeviceSource> Make(QIODevice* device);
  ~DeviceSource();
  DeviceSource(const DeviceSource&) = delete;
  DeviceSource& operator=(const DeviceSource&) = delete;

  // A media of the instance whose callbacks read the device; the source must outlive it.
  libvlc_media_t* NewMedia(libvlc_instance_t* instance);
  // Whether the device reads in order only (no seek, no second reader).
  bool Sequential() const { return FSequential; }
  // Reads end from here on; waits for a read in progress. Any thread.
  void Cut();

 private:
  explicit DeviceSource(QIODevice* device);
  struct Stream;
  static int Open(void* opaque, void** data, std::uint64_t* size);
  static std::ptrdiff_t Read(void* data, unsigned char* buffer, std::size_t length);
  static int Seek(void* data, std::uint64_t offset);
  static void Close(void* data);

  std::mutex FMutex;   // held while the device is used
  QIODevice* FDevice;  // nullptr once cut
  bool FSequential = false;
  QMetaObject::Connection FClosing, FDestroyed;
};

}  // namespace Mardel
