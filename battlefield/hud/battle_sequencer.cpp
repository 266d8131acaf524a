#include "battlefield/hud/battle_sequencer.h"

#include "engine/game_object.h"

namespace battlefield {

// Searches the scene on each call and keeps no result.
BattleSequencer* BattleSequencer::Find() { return engine::GameObject::FindObjectOfType<BattleSequencer>(); }

}  // namespace battlefield
