// The video outputs a MediaPlayer takes, mapped to the targets its core binds.
#pragma once

#include <QObject>
#include <functional>
#include <mutex>
#include <vector>

#include "player/core/PlayerCore_p.h"

namespace Mardel {

// The target of a video output object, which any number of players may take, in any order
// relative to the object's own life. Each player that took it is a user until it lets go;
// before the target goes, each user is told on the UI thread and lets go there, while the
// target still works.
class SharedVideoTarget : public PlayerVideoTarget {
 public:
  // Whether libvlc draws into a native window of the target (else it takes its frames).
  virtual bool DrawsIntoWindow() const = 0;

  // Once per user; the call comes before the target goes. A user that is spent is dropped
  // when the next one comes.
  void AddUser(const void* user, std::function<void()> gone, std::function<bool()> spent = {});
  void RemoveUser(const void* user);

 protected:
  // First in the destructor of the class that owns the view.
  void ReleaseUsers();

 private:
  struct User {
    const void* key;
    std::function<void()> gone;
    std::function<bool()> spent;
  };
  std::vector<User> FUsers;
};

// Held while a player binds a target to its media player or lets a target go: every
// player's worker and UI thread, as several players may share one target. Held briefly.
std::mutex& VideoBindMutex();

// The target of a video output object, owned by that object; nullptr for nullptr and for an
// object not supported (yet). A MediaPlayer calls the target's CanShowVideo and ClearVideo on
// the UI thread, before each play and after a stop, BindVideo on its worker thread, where
// no Qt call is made, and ReleaseVideo on either; BindVideo and ReleaseVideo under
// VideoBindMutex.
// Mardel::VideoWidget, a QVideoSink, and any object with a sink (QVideoWidget's videoSink(),
// QML VideoOutput's videoSink), which then gets libvlc's frames.
SharedVideoTarget* VideoTargetOf(QObject* output);

}  // namespace Mardel
