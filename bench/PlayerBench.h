// What the player benchmarks share: the X server and clips, a silent player, the wait for
// playing, and the resident memory.
#pragma once

#include <mardel/MardelPlayerUnit.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <chrono>
#include <fstream>

#include "bench/MemoryFigures.h"
#include "bench/XvfbServer.h"

// Runs Qt's events until the player plays; false after 10 s.
inline bool WaitPlaying(Mardel::TMardelPlayer& player) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (player.GetState() != Mardel::libvlc_Playing) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents();
    QThread::msleep(2);
  }
  return true;
}

// A player filling width x height of the window's top left, with no sound output (there is
// no sound server under Xvfb) and then the extra start options.
inline Mardel::TMardelPlayer* NewSilentPlayer(QWidget& window, int width, int height,
                                              const Mardel::TStringList& extra = {}) {
  auto* player = new Mardel::TMardelPlayer(&window);
  player->SetBounds(0, 0, width, height);
  Mardel::TStringList options;
  options.Add("--aout=adummy");
  for (int i = 0; i < extra.Count(); ++i) options.Add(extra[i]);
  player->SetStartOptions(options);
  return player;
}
