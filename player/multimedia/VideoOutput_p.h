// The video outputs a MediaPlayer takes, mapped to the targets its core binds.
#pragma once

#include <QObject>

#include "player/core/PlayerCore_p.h"

namespace Mardel {

// The target of a video output object, owned by that object; nullptr for nullptr and for an
// object not supported (yet). A MediaPlayer calls the target's CanShowVideo and ClearVideo on
// the UI thread, before each play and after a stop, and BindVideo on its worker thread, where
// no Qt call is made.
// Mardel::VideoWidget, a QVideoSink, and any object with a sink (QVideoWidget's videoSink(),
// QML VideoOutput's videoSink), which then gets libvlc's frames.
PlayerVideoTarget* VideoTargetOf(QObject* output);

}  // namespace Mardel
