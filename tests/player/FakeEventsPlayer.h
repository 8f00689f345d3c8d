// A player against the fake libvlc whose media player has subscribed its events, with the
// fake's event manager to raise events from the fake's own thread.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "tests/player/FakePlayerFixture.h"

namespace MardelPlayerTest {

class FakeEventsPlayer : public FakePlayer {
 protected:
  // Loads the fake and creates the media player, which subscribes the events.
  void Subscribe(const std::string& variant = "v3_0_20") {
    Load(variant);
    ASSERT_NE(player->GetPlayerHandle(), nullptr);
    ASSERT_FALSE(fake->ObjectsOf("media_player").empty());
    manager = fake->ObjectsOf("media_player").back()->eventManager;
  }
  // Raises the events on the fake's thread, waits for it, then delivers what was posted.
  void RaiseAndDeliver(const std::vector<libvlc_event_t>& events) {
    fake->RaiseOnThread(manager, events);
    fake->Join();
    QCoreApplication::sendPostedEvents();
  }
  libvlc_media_t* NewMedia(const char* mrl) {
    return libvlc_media_new_location(player->GetVlcInstance()->GetHandle(), mrl);
  }
  static int References(libvlc_media_t* media) {
    return reinterpret_cast<MardelFake::Object*>(media)->references;
  }

  MardelFake::Object* manager = nullptr;
};

}  // namespace MardelPlayerTest
