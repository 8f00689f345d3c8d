// The inside of TMardelPlayer: its core, its native video view and its mouse routing.
#pragma once

#include <memory>

#include "platform/MardelExport.h"
#include "player/classic/MardelPlayerUnit.h"
#include "player/classic/MouseInput_p.h"
#include "player/core/PlayerCore_p.h"
#include "player/video/VideoView_p.h"

namespace Mardel {

class TMardelPlayerPrivate : public PlayerCoreFace, public TMouseReceiver {
 public:
  TMardelPlayerPrivate(TMardelPlayer& player, bool designing);

  static TMardelPlayerPrivate& Of(TMardelPlayer& player) { return *player.d; }
  PlayerCore& Core() { return FCore; }

  // The face of the core.
  void RawPlayerEvent(const libvlc_event_t* event) override;
  QObject& EventReceiver() override { return q; }
  void PlayerMessage(TPlayerMessageEvent& message) override;
  void PlayerError() override;
  bool ErrorListened() const override;
  bool ReportsMissingErrorMessage() const override { return true; }
  void TimeSet(std::int64_t time) override;

  // The player's mouse events, raised with the player as sender.
  void Click() override;
  void DblClick() override;
  void MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y) override;
  bool DragOver(QObject* source, int x, int y, TDragState state) override;
  // The drag event with the answer so far, which the handler may change.
  void RaiseDragOver(QObject* source, int x, int y, TDragState state, bool& accept);
  void DragDrop(QObject* source, int x, int y) override;

  void CreateChildren();
  void LayoutChildren();

  TMardelPlayer& q;
  PlayerCore FCore;
  std::unique_ptr<PlayerVideoView> FVideo;  // nil while designing
  TMardelMouseEventWinCtrl* FMouseOverlay = nullptr;
  bool FTeletext = false;     // toggled only, so it records what was last done
  bool FLeftPressed = false;  // a left press inside the panel that a release turns into a click
};

// The core of a player, for the bridge's tests.
MARDEL_PLAYER_API PlayerCore& CoreOf(TMardelPlayer& player);

}  // namespace Mardel
