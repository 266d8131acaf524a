// The networked shop screen: its buttons only ask the server, and what it shows changes on
// the server's confirmations.
#include "match/multiplayer_shop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/resources.h"
#include "foundation/game_info.h"
#include "foundation/scenes.h"
#include "foundation/translator.h"
#include "match/local_shop.h"
#include "match_fixture.h"

namespace match {
namespace {

using foundation::GameInfo;
using Kind = foundation::Enums::PacketType;
using Role = foundation::MatchSession::Role;

// This device's player is the third of four.
constexpr int OWN = 2;

// Four human players, with this device a remote client that owns the third. That player starts
// with $300 and armour at 45 of 80, so a full repair costs 35 at one dollar a point. Packets sent
// to the server pile up in session.toServer, where the tests read them.
class NetworkedShop : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    AddPlayers(4, true);
    session.role = Role::RemoteClient;
    session.connectionId = OWN;
    Own().SetMoney(300);
    Own().SetRemainingMaxArmor(80);
    Own().SetRemainingArmor(45);
  }

  // Looks the player up on each call, so it needs the list that SetUp fills through AddPlayers.
  static foundation::Player& Own() { return *GameInfo::players[OWN]; }

  // Inventory plays the part of the server's message that tells the client what it holds: here one
  // weapon that never runs out. The rows are then that weapon first and the remaining armour last,
  // with purchases appearing between them.
  MultiplayerShop& OpenShop() {
    MultiplayerShop& shop = MultiplayerShop::Create(session);
    shop.Open();
    net::ItemData basic;
    basic.itemName = "Basic Weapon";
    basic.unlimited = true;
    basic.amount = 1;
    shop.Inventory(net::InventoryData({basic}));
    return shop;
  }

  // Keeps the order and the repeats, so a comparison also catches a packet sent twice.
  std::vector<Kind> Sent() const {
    std::vector<Kind> kinds;
    for (const net::Packet& packet : session.toServer) kinds.push_back(packet.packetType);
    return kinds;
  }

  std::vector<std::string> Labels(const MultiplayerShop& shop) const {
    std::vector<std::string> labels;
    for (const auto& entry : shop.inventoryList) labels.push_back(entry.label);
    return labels;
  }
};

// The prices decide the cases: an Explosive Shell costs 50, a High Explosive Shell 400 and the
// repair 35. So 300 covers the first but not the second, and 30 falls short of the repair. In the
// last case the second Ready and the purchase after it must add nothing to the one ClientState
// packet.
TEST_F(NetworkedShop, ButtonsOnlyAskTheServerAndOnlyWhatTheSenderMayHave) {
  struct Case {
    const char* what;
    float money;
    std::function<void(MultiplayerShop&)> press;
    std::vector<Kind> sent;
  };
  const std::vector<Case> cases = {
      {"a purchase the money covers", 300, [](MultiplayerShop& s) { s.SelectItemToBuy("Explosive Shell"), s.BuyItem(); },
       {Kind::BuyItem}},
      {"a purchase with too little money", 300,
       [](MultiplayerShop& s) { s.SelectItemToBuy("High Explosive Shell"), s.BuyItem(); }, {}},
      {"the weapon that never runs out", 300,
       [](MultiplayerShop& s) { s.SelectItemToSell("Basic Weapon"), s.SellItem(); }, {}},
      {"a repair the money covers", 300,
       [](MultiplayerShop& s) { s.SelectItemToSell(ShopScreen::REMAINING_ARMOR), s.SellItem(); }, {Kind::RepairArmor}},
      {"a repair with too little money", 30,
       [](MultiplayerShop& s) { s.SelectItemToSell(ShopScreen::REMAINING_ARMOR), s.SellItem(); }, {}},
      {"buying after finishing", 300,
       [](MultiplayerShop& s) { s.Ready(), s.Ready(), s.SelectItemToBuy("Explosive Shell"), s.BuyItem(); },
       {Kind::ClientState}},
  };
  for (const Case& test : cases) {
    // The session outlives the shops made in this loop, so packets from the previous case would
    // otherwise be counted again.
    session.toServer.clear();
    Own().SetMoney(test.money);
    MultiplayerShop& shop = OpenShop();
    const std::vector<std::string> before = Labels(shop);
    test.press(shop);
    EXPECT_EQ(Sent(), test.sent) << test.what;
    // Until the server confirms, nothing on the screen changes.
    EXPECT_FLOAT_EQ(Own().Money(), test.money) << test.what;
    EXPECT_EQ(Labels(shop), before) << test.what;
    engine::Object::Destroy(&shop.gameObject());
  }
}

// Two purchases are asked for before either is confirmed, so the shop can't rely on a single
// pending request: each confirmation has to take its item from the name it carries. Explosive
// Shells take the money from 300 to 250 and then to 200.
TEST_F(NetworkedShop, EachConfirmationBooksTheItemItNames) {
  MultiplayerShop& shop = OpenShop();
  shop.SelectItemToBuy("Explosive Shell");
  shop.BuyItem();
  shop.BuyItem();
  EXPECT_EQ(Sent(), (std::vector<Kind>{Kind::BuyItem, Kind::BuyItem}));
  shop.ConfirmBuy("Explosive Shell");
  EXPECT_FLOAT_EQ(Own().Money(), 250);
  // Row 0 is the unlimited weapon and the armour comes last, so the first purchase is row 1. A
  // second shell raises the count in that row and adds no new one.
  EXPECT_EQ(Labels(shop).at(1), "1x Items.Explosive Shell.Name");
  shop.ConfirmBuy("Explosive Shell");
  EXPECT_FLOAT_EQ(Own().Money(), 200);
  EXPECT_EQ(Labels(shop).at(1), "2x Items.Explosive Shell.Name");

  // A sale credits half the cost of the item confirmed, whatever the window shows now.
  Own().SetMoney(1000);
  // 1000 - 400 = 600, booked although this item was not asked for beforehand.
  shop.ConfirmBuy("High Explosive Shell");
  EXPECT_FLOAT_EQ(Own().Money(), 600);
  shop.SelectItemToSell("Explosive Shell");
  // The Explosive Shell is selected, but the sale credits 400 / 2 = 200 for the item named, giving
  // 800. Its last piece is gone, so its row disappears, while the two selected shells stay.
  shop.ConfirmSell("High Explosive Shell");
  EXPECT_FLOAT_EQ(Own().Money(), 800);
  EXPECT_EQ(Labels(shop), (std::vector<std::string>{"Items.Basic Weapon.Name", "2x Items.Explosive Shell.Name",
                                                    "Items.RemainingArmor.Name 45/80"}));

  // 80 - 45 = 35 points at one dollar each: 800 - 35 = 765. With nothing left to repair, the price
  // shown drops to zero.
  shop.SelectItemToSell(ShopScreen::REMAINING_ARMOR);
  shop.ConfirmRepair();
  EXPECT_FLOAT_EQ(Own().Money(), 765);
  EXPECT_EQ(Own().RemainingArmor(), 80);
  EXPECT_EQ(shop.priceText, "$ 0.00");
}

// On the host a confirmation still adds the row but must leave the money at 300; taking the 50
// here as well would charge the player twice.
TEST_F(NetworkedShop, OnTheHostTheServerHasAlreadyBookedTheMoney) {
  session.role = Role::Host;
  MultiplayerShop& shop = OpenShop();
  shop.ConfirmBuy("Explosive Shell");
  EXPECT_FLOAT_EQ(Own().Money(), 300);
  EXPECT_EQ(Labels(shop).at(1), "1x Items.Explosive Shell.Name");
}

// The game's own table, one language at a time.
class TableTranslator : public foundation::Translator {
 public:
  // Holds a reference to the table, not a copy, so the table must outlive the translator.
  TableTranslator(const nlohmann::json& table, std::string language) : table(table), language(std::move(language)) {}
  // Splits at the first dot only, so "Items.Explosive Shell.Name" is looked up as "Explosive
  // Shell.Name" in the group "Items". A key without a text comes back unchanged, which is how a
  // test can tell that a text is missing. A language that is not in the table makes at() throw.
  std::string Translate(std::string_view key) const override {
    const auto dot = key.find('.');
    const nlohmann::json& texts = table.at(language);
    const std::string group(key.substr(0, dot)), name(key.substr(dot + 1));
    if (!texts.contains(group) || !texts[group].contains(name)) return std::string(key);
    return texts[group][name].get<std::string>();
  }
  std::string CurrentLanguage() const override { return language; }

 private:
  const nlohmann::json& table;
  std::string language;
};

// The armour row is picked by its fixed identifier and not by the label on screen, so the repair
// request must go out whatever the label reads in the current language.
TEST_F(NetworkedShop, RepairWorksInEveryLanguage) {
  std::ifstream file(engine::Resources::AssetsFolder() / "translation.json");
  const nlohmann::json table = nlohmann::json::parse(file);
  ASSERT_EQ(table.size(), 10u);
  for (const auto& [language, texts] : table.items()) {
    foundation::Translator::SetCurrent(std::make_shared<TableTranslator>(table, language));
    session.toServer.clear();
    MultiplayerShop& shop = OpenShop();
    shop.SelectItemToSell(ShopScreen::REMAINING_ARMOR);
    shop.SellItem();
    EXPECT_EQ(Sent(), std::vector<Kind>{Kind::RepairArmor}) << language;
    // A missing text would come back as its own key, so a difference shows that this language has
    // one.
    EXPECT_NE(foundation::Translator::Text("Shop.Ready"), "Shop.Ready") << language;
    engine::Object::Destroy(&shop.gameObject());
  }
  // The last translator refers to the local table, so it is dropped before the table goes out of
  // scope. Tests that expect raw keys as labels also need it gone.
  foundation::Translator::SetCurrent(nullptr);
}

// With no count received yet, the label starts from all four players. At zero it switches to
// another text instead of showing "0".
TEST_F(NetworkedShop, TheLabelCountsThePlayersStillShopping) {
  MultiplayerShop& shop = OpenShop();
  const MultiplayerShopInfo& info = *shop.info;
  EXPECT_TRUE(info.visible);
  EXPECT_EQ(info.playersRemaining, "4 Phrases.PlayersRemaining");
  shop.PlayersRemaining(2);
  EXPECT_EQ(info.playersRemaining, "2 Phrases.PlayersRemaining");
  shop.PlayersRemaining(0);
  EXPECT_EQ(info.playersRemaining, "Phrases.StartingGame");
}

TEST_F(NetworkedShop, ACountThatCameBeforeTheShopOpenedIsKept) {
  // The others finished while this player was still reading the round's results.
  MultiplayerShop& shop = MultiplayerShop::Create(session);
  // The count comes in between Create and Open, so Open must not put it back to the four players
  // of the match.
  shop.PlayersRemaining(1);
  shop.Open();
  EXPECT_EQ(shop.info->playersRemaining, "1 Phrases.PlayersRemaining");
}

TEST_F(NetworkedShop, TheBetweenRoundSceneHasTheShopOfTheSessionsRole) {
  const std::pair<Role, const char*> cases[] = {
      {Role::Local, "local"}, {Role::RemoteClient, "networked"}, {Role::Host, "networked"}, {Role::Dedicated, "none"}};
  // The builders are registered once; the role is changed before each load, so the scene has to
  // read it when it is built.
  foundation::Scenes::Register();
  for (auto [role, shop] : cases) {
    session.role = role;
    engine::SceneManager::LoadScene(foundation::Scenes::SHOP);
    // Runs a frame so that the load is through, and the previous role's shop is gone, before the
    // search.
    engine::Engine::Tick();
    const bool local = engine::GameObject::FindObjectOfType<LocalShop>() != nullptr;
    const bool networked = engine::GameObject::FindObjectOfType<MultiplayerShop>() != nullptr;
    EXPECT_EQ(local ? "local" : networked ? "networked" : "none", std::string(shop)) << static_cast<int>(role);
    // The expression above names the local shop even if both exist, so having both needs a check
    // of its own.
    EXPECT_FALSE(local && networked);
  }
}

}  // namespace
}  // namespace match
