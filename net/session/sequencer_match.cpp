#include "net/session/sequencer_match.h"

#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/game_queue.h"

namespace net {
namespace {

match::GameQueue* Queue() { return engine::GameObject::FindObjectOfType<match::GameQueue>(); }

// The tank whose player has the turn, while the round is in a turn.
battlefield::Tank* TurnTank() {
  match::GameQueue* queue = Queue();
  if (!queue || !queue->OnGoingGame() || queue->CurrentGameState() != foundation::Enums::GameState::PlayerTurn) {
    return nullptr;
  }
  battlefield::Tank* tank = queue->CurrentTank();
  return tank && tank->controllingPlayer && !tank->Disabled() ? tank : nullptr;
}

}  // namespace

void SequencerMatch::MatchStarted() {
  // Everyone starts with the basic shell, as in a local match.
  for (const auto& player : foundation::GameInfo::players) {
    if (battlefield::Item* weapon = battlefield::Item::Create(foundation::Constants::BASIC_PROJECTILE)) {
      battlefield::Item::AddItem(*weapon, player->Inventory());
    }
  }
  if (dedicated) engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
}

void SequencerMatch::RoundStarted() {
  if (match::GameQueue* queue = Queue()) queue->StartRoundClient();
}

void SequencerMatch::NextRound() {
  if (dedicated) engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
}

std::shared_ptr<MapPreData> SequencerMatch::Map() const {
  match::GameQueue* queue = Queue();
  if (!queue || !queue->SerializedMapData()) return nullptr;
  return std::make_shared<MapPreData>(*queue->SerializedMapData());
}

std::optional<int> SequencerMatch::CurrentConnection() const {
  battlefield::Tank* tank = TurnTank();
  if (!tank) return std::nullopt;
  return tank->controllingPlayer->ConnectionId();
}

void SequencerMatch::DriveCurrentTank(const ClientInputData& input) {
  if (match::GameQueue* queue = Queue()) queue->UpdateTankMovement(input);
}

std::optional<ItemData> SequencerMatch::ChangeWeapon(int direction) {
  battlefield::Tank* tank = TurnTank();
  if (!tank) return std::nullopt;
  if (direction > 0) {
    tank->NextWeapon();
  } else {
    tank->PreviousWeapon();
  }
  const battlefield::Item* weapon = tank->GetWeapon();
  if (!weapon) return std::nullopt;
  return weapon->ToItemData();
}

void SequencerMatch::SetPower(float power) {
  battlefield::Tank* tank = TurnTank();
  if (!tank) return;
  tank->SetStrength(power);
  tank->serverUpdatePower = true;
}

void SequencerMatch::Fire() {
  if (battlefield::Tank* tank = TurnTank()) tank->Fire();
}

}  // namespace net
