#pragma once
// What the battlefield scene shows besides the world: the game camera, the touch controls,
// the HUD and the name labels over the tanks, made together and wired to each other. The
// match sequencer hands the HUD each turn's tank (UpdateTankUI::SetTank) and has the name
// labels made once its tanks are spawned (PlayerNameUI::CreateLabels).
#include "battlefield/controls/touch_controls.h"
#include "foundation/match_session.h"

namespace battlefield {

class GameCamera;
class PlayerNameUI;
class UpdateTankUI;

struct BattleDisplay {
  GameCamera* camera = nullptr;
  TouchControls controls;
  UpdateTankUI* hud = nullptr;
  PlayerNameUI* names = nullptr;

  // New objects of the current scene, for a match in `session`, which outlives them.
  static BattleDisplay Create(const foundation::MatchSession& session);
  // The same around a camera already made (a camera of another kind on the rig).
  static BattleDisplay Create(const foundation::MatchSession& session, GameCamera& camera);
};

}  // namespace battlefield
