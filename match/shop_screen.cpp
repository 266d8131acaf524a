/*
 * Fills the fields that the shop's view reads: the two lists, the item window, and the shopper's
 * name and money. ShowForSale, ShowHeld and ShowRepair share one set of window fields, and each
 * opens its own window and shuts the other, so they leave just one open. The texts are fixed when
 * a method runs, so after a trade the methods must be called again for the screen to follow.
 */
#include "match/shop_screen.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "foundation/scene_changer.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "foundation/utility.h"
#include "match/shop_rules.h"

namespace match {
namespace {

using foundation::Translator;

// An item named "Shell" with the part "Name" looks up "Items.Shell.Name".
std::string ItemText(const std::string& itemName, const char* part) {
  return Translator::Text("Items." + itemName + "." + part);
}

}  // namespace

// No flag marks a repair: the button's label does, so the texts for Shop.Sell and Shop.Fix have to
// differ in every language.
bool ShopScreen::RepairSelected() const { return sellWindowOpen && sellLabel == Translator::Text("Shop.Fix"); }

void ShopScreen::FillBuyList() {
  catalogue = ShopCatalogue::Load();
  buyList.clear();
  for (const ShopCatalogue::Entry* entry : catalogue->BuyList()) {
    const battlefield::Item& item = *entry->item;
    // Entries for sale are named by resource, held ones by item name; the selected name must be
    // looked up accordingly.
    buyList.push_back(ListEntry{entry->resource, ItemText(item.itemName, "Name"), item.itemType, item.cost, false});
  }
}

void ShopScreen::ShowForSale(const std::string& resource, const battlefield::Item& item, float money) {
  sellWindowOpen = false;
  buyWindowOpen = true;
  windowEntry = resource;
  windowType = item.itemType;
  windowTitle = ItemText(item.itemName, "Name");
  windowDescription = ItemText(item.itemName, "Description");
  priceText = foundation::Utility::Money(item.cost);
  // The same test as in ShopRules::Buy: money equal to the cost is enough.
  buyUsable = money >= item.cost;
}

void ShopScreen::ShowHeld(const std::string& itemName, ItemType type, float cost, bool unlimited) {
  buyWindowOpen = false;
  sellWindowOpen = true;
  windowEntry = itemName;
  windowType = type;
  windowTitle = ItemText(itemName, "Name");
  windowDescription = ItemText(itemName, "Description");
  priceText = foundation::Utility::Money(cost * ShopRules::SELL_SHARE);
  sellLabel = Translator::Text("Shop.Sell");
  // Matches ShopRules::Sell, which refuses items that never run out.
  sellUsable = !unlimited;
}

void ShopScreen::ShowRepair(const foundation::Player& player) {
  buyWindowOpen = false;
  sellWindowOpen = true;
  windowEntry = REMAINING_ARMOR;
  windowType = ItemType::Armor;
  windowTitle = Translator::Text("Items.RemainingArmor.Name");
  windowDescription = Translator::Text("Items.RemainingArmor.Description");
  priceText = foundation::Utility::Money(static_cast<float>(ShopRules::RepairPrice(player)));
  sellLabel = Translator::Text("Shop.Fix");
  sellUsable = true;
  // The carried armour is no item, so one shown earlier must not stay selected behind this window.
  displayedItem = nullptr;
}

void ShopScreen::CloseWindows() {
  buyWindowOpen = false;
  sellWindowOpen = false;
  windowEntry.clear();
  displayedItem = nullptr;
}

void ShopScreen::ListHeld(const std::string& itemName, ItemType type, int amount, float cost, bool unlimited) {
  std::string name = ItemText(itemName, "Name");
  // Three shells costing 300 are listed as "3x Shell" at 150 for one; the price is per unit, not
  // for the stack.
  inventoryList.push_back(ListEntry{itemName, unlimited ? name : std::to_string(amount) + "x " + name, type,
                                    cost * ShopRules::SELL_SHARE, unlimited});
}

void ShopScreen::ListArmor(const foundation::Player& player) {
  // Armour that is used up gets no row, so it cannot be picked for repair.
  if (player.RemainingArmor() <= 0) return;
  inventoryList.push_back(ListEntry{REMAINING_ARMOR,
                                    Translator::Text("Items.RemainingArmor.Name") + " " +
                                        std::to_string(player.RemainingArmor()) + "/" +
                                        std::to_string(player.RemainingMaxArmor()),
                                    ItemType::Armor, static_cast<float>(ShopRules::RepairPrice(player)), false});
}

void ShopScreen::ShowShopper(const foundation::Player& player) {
  playerName = player.PlayerId();
  moneyText = foundation::Utility::Money(player.Money());
}

void ShopScreen::Play(engine::Handle<engine::AudioSource>& sound) {
  // A sound that is not set is passed over silently.
  if (engine::AudioSource* source = sound.Get()) source->Play();
}

void ShopScreen::LeaveForBattlefield() {
  // Goes through the scene changer where the scene has one, and loads the battlefield directly
  // otherwise.
  if (auto* changer = engine::GameObject::FindObjectOfType<foundation::SceneChanger>()) {
    changer->ChangeScene(foundation::Scenes::BATTLEFIELD);
  } else {
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  }
}

}  // namespace match
