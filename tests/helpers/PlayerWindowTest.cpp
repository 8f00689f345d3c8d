#include <gtest/gtest.h>

#include "binding/LibvlcEntryPoints.h"
#include "binding/LibvlcLoader.h"
#include "binding/PlayerWindow.h"
#include "fake/FakeLibvlc.h"

namespace {

TEST(PlayerWindow, HandsTheX11WindowIdToThePlayer) {
  Mardel::LoadLibvlc(MARDEL_FAKE_ROOT "/v3_0_20");
  ASSERT_EQ(Mardel::LibvlcLoadError, "");
  MardelFake::State* fake = MardelFake::Attach();
  ASSERT_NE(fake, nullptr);
  Mardel::libvlc_instance_t* instance = Mardel::libvlc_new(0, nullptr);
  Mardel::libvlc_media_player_t* player = Mardel::libvlc_media_player_new(instance);
  fake->ClearCalls();

  Mardel::SetPlayerWindow(player, 0x04a00007);

  ASSERT_EQ(fake->CallNames(), std::vector<std::string>{"libvlc_media_player_set_xwindow"});
  const MardelFake::Call call = fake->CallsOf("libvlc_media_player_set_xwindow")[0];
  EXPECT_EQ(call.args,
            (std::vector<std::string>{"#" + std::to_string(fake->ObjectsOf("media_player")[0]->id),
                                      std::to_string(0x04a00007)}));
}

}  // namespace
