/*
 * Carries the game server's calls over to the scene's GameQueue and to the tank whose turn it is.
 * The queue is looked up again on each call, so no pointer to it is kept from one scene to the
 * next; calls that find no queue or no playable tank do nothing or give an empty result. Shop
 * requests go through a catalogue loaded on first use and discarded by NextRound. Connections
 * reported as dropped are remembered until the next MatchStarted, and Update, run once per frame,
 * cuts their turns short.
 */
#include "net/session/sequencer_match.h"

#include <limits>

#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/game_queue.h"
#include "match/shop_rules.h"
#include "net/packet_builder.h"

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
  // A tank without a player, or a disabled one, counts as none, so callers may use
  // controllingPlayer unchecked.
  return tank && tank->controllingPlayer && !tank->Disabled() ? tank : nullptr;
}

}  // namespace

void SequencerMatch::MatchStarted() {
  // Numbers left from an earlier match would otherwise end turns in this one.
  dropped.clear();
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
  // The items were loaded into the between-round scene, so the next shop needs its own. This
  // applies to a host too, hence before the dedicated check.
  catalogue.reset();
  if (dedicated) engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
}

std::shared_ptr<MapPreData> SequencerMatch::Map() const {
  match::GameQueue* queue = Queue();
  if (!queue || !queue->SerializedMapData()) return nullptr;
  // The caller gets an object of its own, which does not depend on the queue staying alive.
  return std::make_shared<MapPreData>(*queue->SerializedMapData());
}

// Number 0 is a real answer, the host's own client, so "no turn" has to be nullopt.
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
  // Read after the switch, so the data describes the newly chosen weapon.
  const battlefield::Item* weapon = tank->GetWeapon();
  if (!weapon) return std::nullopt;
  return weapon->ToItemData();
}

void SequencerMatch::SetPower(float power) {
  battlefield::Tank* tank = TurnTank();
  if (!tank) return;
  tank->SetStrength(power);
  // Marks the strength as not yet sent; Fire sends it first if the mark is still set.
  tank->serverUpdatePower = true;
}

void SequencerMatch::Fire() {
  battlefield::Tank* tank = TurnTank();
  if (!tank) return;
  // The clients replay the shell with the tank's power: the newest must reach them first.
  if (tank->serverUpdatePower) {
    tank->Session().SendToClients(
        PacketBuilder::SendChangePower(PrimitiveData(foundation::Enums::DataType::Float, tank->Strength())));
    tank->serverUpdatePower = false;
  }
  tank->Fire();
}

const battlefield::Item* SequencerMatch::Offered(const std::string& itemName) {
  if (!catalogue) catalogue = match::ShopCatalogue::Load();
  // Buy and Sell receive only a name; the item they book is the one in the server's catalogue. An
  // unknown name gives null, and both then return false.
  for (const match::ShopCatalogue::Entry* entry : catalogue->BuyList()) {
    if (const battlefield::Item* item = entry->item.Get(); item && item->itemName == itemName) return item;
  }
  return nullptr;
}

bool SequencerMatch::Buy(foundation::Player& player, const std::string& itemName) {
  const battlefield::Item* item = Offered(itemName);
  return item && match::ShopRules::Buy(player, *item);
}

bool SequencerMatch::Sell(foundation::Player& player, const std::string& itemName) {
  const battlefield::Item* item = Offered(itemName);
  return item && match::ShopRules::Sell(player, *item);
}

bool SequencerMatch::Repair(foundation::Player& player) { return match::ShopRules::Repair(player); }

InventoryData SequencerMatch::Inventory(const foundation::Player& player) const {
  std::vector<ItemData> items;
  for (const auto& item : player.Inventory()) {
    // Empty entries are skipped, so positions in the result can differ from those in the
    // inventory.
    if (item) items.push_back(item->ToItemData());
  }
  return InventoryData(std::move(items));
}

void SequencerMatch::ConnectionDropped(int number) { dropped.insert(number); }

void SequencerMatch::Update() {
  match::GameQueue* queue = Queue();
  battlefield::Tank* tank = queue && queue->OnGoingGame() ? queue->CurrentTank() : nullptr;
  // TurnTank is not used here because it demands the PlayerTurn state; this check needs only a
  // round under way and a turn not yet over.
  if (!tank || tank->turnOver || !tank->controllingPlayer || !dropped.count(tank->controllingPlayer->ConnectionId())) {
    return;
  }
  // Nobody is there to play it: the turn's time is up at once.
  queue->beginTimer = -std::numeric_limits<double>::infinity();
}

}  // namespace net
