// The shop's packets between rounds go to the player's shop, not to the match mirror.
#include "engine/game_object.h"
#include "engine/log.h"
#include "match/multiplayer_shop.h"
#include "net/primitive_data.h"
#include "net/session/game_client.h"

namespace net {

// Returns whether the packet is of a shop kind, not whether a shop received it. Decode forwards
// the rest to the match, but for FinishShopping and StartMapAgain it ignores the result and gives
// the match the packet as well.
bool GameClient::HandToShop(const Packet& packet) {
  using Kind = foundation::Enums::PacketType;
  const Kind kind = packet.packetType;
  const bool shopKind = kind == Kind::InventoryData || kind == Kind::BuyItem || kind == Kind::SellItem ||
                        kind == Kind::RepairArmor || kind == Kind::UpdatePlayersFinishedShopping ||
                        kind == Kind::UpdateCountdown || kind == Kind::FinishShopping || kind == Kind::StartMapAgain;
  if (!shopKind) return false;
  // The screen lives in the between-round scene, so it is looked up each time rather than kept.
  match::ShopReceiver* receiver = shop ? shop : engine::GameObject::FindObjectOfType<match::MultiplayerShop>();
  const auto* value = packet.MessageAs<PrimitiveData>();
  // Null unless the message holds a string; a purchase or sale without a name is then skipped.
  const std::string* name = value ? value->Get<std::string>() : nullptr;
  switch (kind) {
    case Kind::InventoryData:
      engine::Log::Info("Received inventory data");
      if (const auto* inventory = packet.MessageAs<InventoryData>(); inventory && receiver) receiver->Inventory(*inventory);
      break;
    case Kind::BuyItem:
      if (name && receiver) receiver->ConfirmBuy(*name);
      break;
    case Kind::SellItem:
      if (name && receiver) receiver->ConfirmSell(*name);
      break;
    case Kind::RepairArmor:
      if (receiver) receiver->ConfirmRepair();
      break;
    case Kind::UpdatePlayersFinishedShopping:
      // The count is logged even when no shop is there to show it.
      if (auto count = value ? value->ToByte() : std::nullopt) {
        engine::Log::Info(std::to_string(*count) + " players remaining");
        if (receiver) receiver->PlayersRemaining(*count);
      }
      break;
    case Kind::UpdateCountdown:
      if (auto seconds = value ? value->ToFloat() : std::nullopt; seconds && receiver) receiver->Countdown(*seconds);
      break;
    case Kind::FinishShopping:
      if (receiver) receiver->ShopClosed();
      break;
    // The check at the top lets eight kinds through and seven have their own case, so only
    // StartMapAgain gets here. A new kind added to that check without a case would start the next
    // round.
    default:  // StartMapAgain
      if (receiver) {
        receiver->PlayersRemaining(0);
        receiver->NextRound();
      }
      break;
  }
  // Also true when no receiver was found: the packet is dropped instead of reaching the match.
  return true;
}

}  // namespace net
