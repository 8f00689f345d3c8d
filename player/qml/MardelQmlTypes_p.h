// The QML types of the module Mardel.
#pragma once

#include <QtQml/qqml.h>

#include <QObject>

#include "player/multimedia/MediaPlayer.h"

// MediaPlayer as QML sees it: `import Mardel`, then MediaPlayer { source: ...; videoOutput:
// aVideoOutput }, with the enumerations as MediaPlayer.PlayingState and so on.
struct MardelMediaPlayerForeign {
  Q_GADGET
  QML_FOREIGN(Mardel::MediaPlayer)
  QML_NAMED_ELEMENT(MediaPlayer)
};
