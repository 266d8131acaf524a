// The battle HUD: the current tank's figures, the wind rule, which touch controls show, the
// map name before the first turn and the winner at the end.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/items/item.h"
#include "foundation/fade_image.h"
#include "foundation/game_info.h"
#include "hud_sequencer_fixture.h"

namespace battlefield {
namespace {

using GameState = foundation::Enums::GameState;
using MobileControlMode = foundation::Enums::MobileControlMode;

// Sets up a match of two tanks, of which the first, index 0, is the one shown. The HUD is created
// after the tanks and the controls, and its display is read only after one frame has run. The
// state is still the one before the first turn until Play is called.
class BattleHudTest : public SequencerFixture {
 protected:
  void SetUp() override {
    SequencerFixture::SetUp();
    shown = &AddTank(owner, {0, 10, 0});
    AddTank(other, {30, 10, 0});
    shown->gameObject().AddComponent<TankController>();
    pad = &engine::GameObject::Create("Pad")->AddComponent<GamepadUI>();
    fire = &engine::GameObject::Create("Fire")->AddComponent<InputUI>();
    raise = &engine::GameObject::Create("Power Up")->AddComponent<PowerupUI>();
    hud = &engine::GameObject::Create("HUD")->AddComponent<UpdateTankUI>();
    hud->session = &session;
    Frame();
    display = hud->display.Get();
  }
  void TearDown() override {
    // The wind rule is global and outlives the engine, so it is put back here for the tests that
    // follow one that turned it off.
    foundation::GameInfo::gameRules.SetWind(true);
    SequencerFixture::TearDown();
  }

  // Starts the turn of tank 0, whatever tank is passed, so the two agree only when the caller
  // passes the first one added.
  void Play(Tank& tank) {
    hud->SetTank(&tank);
    sequencer->Turn(0);
    Frame();
  }

  Tank* shown = nullptr;
  GamepadUI* pad = nullptr;
  InputUI* fire = nullptr;
  PowerupUI* raise = nullptr;
  UpdateTankUI* hud = nullptr;
  HudDisplay* display = nullptr;
};

TEST_F(BattleHudTest, ArmourCoversHealthUntilItIsGone) {
  shown->health = 500;
  shown->currentHealth = 480;
  shown->armor = 40;
  shown->currentArmor = 20;
  Play(*shown);
  // Half of the armour is left, 20 of 40. While there is some, the health bar is drawn full and
  // without figures, although the health is really 480 of 500.
  EXPECT_FLOAT_EQ(display->armorBar.fill, 0.5f);
  EXPECT_EQ(display->armorLabel.text, "Phrases.Armor 20");
  EXPECT_EQ(display->healthLabel.text, "");
  EXPECT_FLOAT_EQ(display->healthBar.fill, HudBar::FULL);

  // With the armour gone the real health shows: 480 / 500 = 0.96.
  shown->currentArmor = 0;
  Frame();
  EXPECT_FLOAT_EQ(display->armorBar.fill, HudBar::EMPTY);
  EXPECT_EQ(display->armorLabel.text, "");
  EXPECT_EQ(display->healthLabel.text, "480/500");
  EXPECT_FLOAT_EQ(display->healthBar.fill, 0.96f);
}

TEST_F(BattleHudTest, FiguresOfTheTurn) {
  shown->SetDisabled(false);
  // The labels cut off the fraction, so 62.7 reads 62 and 123.9 reads 123, while the strength bar
  // keeps it and fills to 0.627.
  shown->SetStrength(62.7f);
  shown->gasoline = 200;
  shown->gas = 123.9f;
  sequencer->timeLeft = 10;
  sequencer->maxTime = 40;
  // The wind text gives the length of the vector: the root of 9 + 16 is 5.
  sequencer->wind = {3, 0, 4};
  sequencer->alive = 2;
  Play(*shown);
  EXPECT_EQ(display->strengthLabel.text, "62/100");
  EXPECT_FLOAT_EQ(display->strengthBar.fill, 0.627f);
  EXPECT_EQ(display->gasLabel.text, "123/200");
  EXPECT_EQ(display->playerLabel.text, "Owner");
  EXPECT_EQ(display->playersAlive.text, "2 Phrases.TanksAlive");
  EXPECT_EQ(display->windText.text, "Phrases.Wind: 5.0m/s");
  EXPECT_EQ(display->timer.text, "10.0");
  // A quarter of the time left is halfway from red to yellow.
  EXPECT_EQ(display->timer.color, (engine::Color{1, 0.5f, 0, 1}));
  EXPECT_TRUE(display->hudPanel.Active());
  EXPECT_EQ(display->mapName.text, "");
}

TEST_F(BattleHudTest, WeaponNamesItsAmountUnlessUnlimited) {
  Item* shell = Item::Create("Items/Explosive Shell");
  ASSERT_NE(shell, nullptr);
  shell->SetAmount(3);
  shell->unlimited = false;
  Item::AddItem(*shell, owner->Inventory());
  // The selection is an index into the owner's inventory, where the shell is put first.
  shown->selectedWeapon = 0;
  Play(*shown);
  EXPECT_EQ(display->weapon.text, "3x Items." + shell->itemName + ".Name");
  // The amount is still 3, but an unlimited weapon drops the count from its text.
  shell->unlimited = true;
  Frame();
  EXPECT_EQ(display->weapon.text, "Items." + shell->itemName + ".Name");

  // A networked client holds no inventory of the tank: it shows what the server sent.
  owner->Inventory().clear();
  session.role = foundation::MatchSession::Role::RemoteClient;
  shown->selectedWeaponName = "Airstrike";
  shown->ammoAmount = 2;
  shown->ammoUnlimited = false;
  Frame();
  EXPECT_EQ(display->weapon.text, "2x Items.Airstrike.Name");
}

TEST_F(BattleHudTest, WindOffShowsNoWindAtAll) {
  // The HUD made by SetUp started with the wind on, so the engine is restarted and the rule
  // switched off before a new one is made. Every pointer into the old scene is dead from here on.
  // The sequencer, the tank and the HUD are replaced, and the display is reached through the new
  // HUD and not through the fixture's field.
  engine::Engine::Shutdown();
  engine::Engine::Start(engine::EngineOptions::Simulated());
  foundation::GameInfo::gameRules.SetWind(false);
  sequencer = &engine::GameObject::Create("Sequencer")->AddComponent<FakeSequencer>();
  shown = &AddTank(owner, {0, 10, 0});
  // Made before the HUD, so it is already in the scene when the HUD starts.
  engine::GameObject* pointer = engine::GameObject::Create("Wind Pointer");
  hud = &engine::GameObject::Create("HUD")->AddComponent<UpdateTankUI>();
  sequencer->wind = {3, 0, 4};
  Frame();
  Play(*shown);
  // Half a minute of nothing would prove no more: these frames are enough to show that no later
  // update turns the wind display back on.
  Frames(30);
  EXPECT_FALSE(hud->display->windText.Active());
  EXPECT_EQ(hud->display->windText.text, "");
  EXPECT_FALSE(hud->display->windArrowHolder.Active());
  EXPECT_FALSE(pointer->ActiveSelf());
}

TEST_F(BattleHudTest, TouchControlsFollowTheOwnerAndMode) {
  struct Case {
    bool human;
    MobileControlMode mode;
    bool fire, pad, power;
  };
  // A human owner gets the fire button in each mode, the pad for moving and aiming, and the power
  // control for aiming only. An owner who is not human gets none of them, though the mode icon
  // still follows the mode.
  const Case cases[] = {
      {true, MobileControlMode::Camera, true, false, false},
      {true, MobileControlMode::Move, true, true, false},
      {true, MobileControlMode::Aim, true, true, true},
      {false, MobileControlMode::Aim, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("human " + std::to_string(c.human) + " mode " + std::to_string(static_cast<int>(c.mode)));
    owner->SetHuman(c.human);
    shown->GetComponent<TankController>()->SetMobileControlMode(c.mode);
    Play(*shown);
    EXPECT_EQ(fire->gameObject().ActiveSelf(), c.fire);
    EXPECT_EQ(pad->gameObject().ActiveSelf(), c.pad);
    EXPECT_EQ(raise->gameObject().ActiveSelf(), c.power);
    EXPECT_EQ(display->mobileModeIcon, c.mode);
  }
}

TEST_F(BattleHudTest, TutorialShowsTheTankWithoutTheMatch) {
  // The sequencer goes for good, and the frame lets that take effect. Its pointer is dead
  // afterwards, so this test sets the tank directly and cannot use Play, which starts a turn.
  engine::Object::Destroy(&sequencer->gameObject());
  Frame();
  hud->TutorialMode(true);
  hud->SetTank(shown);
  shown->SetDisabled(false);
  shown->SetStrength(40);
  Frame();
  EXPECT_TRUE(display->hudPanel.Active());
  EXPECT_EQ(display->strengthLabel.text, "40/100");
  // The time, the count of tanks and the wind come from the match, so without one they stay empty
  // while the tank's own figures show.
  EXPECT_EQ(display->timer.text, "");
  EXPECT_EQ(display->playersAlive.text, "");
  EXPECT_EQ(display->windText.text, "");
}

TEST_F(BattleHudTest, MapNameShowsBeforeTheFirstTurn) {
  // No turn has been started, so the name is showing and the panel with the figures is hidden.
  for (int map : {0, 1, 2, 3}) {
    sequencer->map = map;
    Frame();
    EXPECT_EQ(display->mapName.text, UpdateTankUI::MapNameKey(map));
    EXPECT_FALSE(display->hudPanel.Active());
  }
  // The loop ended on map 3, so its name is the text that must still be there for a number without
  // a name.
  sequencer->map = 7;
  Frame();
  EXPECT_EQ(display->mapName.text, "Maps.Asteroid") << "an unknown landscape leaves the text";
  // The first turn clears the map name.
  Play(*shown);
  EXPECT_EQ(display->mapName.text, "");
}

TEST_F(BattleHudTest, EndOfMatchShowsWinnerOrDraw) {
  struct Case {
    int alive;
    std::string text, name;
  };
  // Two still standing: a round called off for a stalemate.
  for (const Case& c : {Case{1, "Phrases.Winner", "Other"}, Case{0, "Phrases.Draw", ""},
                        Case{2, "Phrases.Draw", "Phrases.Stalemate"}}) {
    SCOPED_TRACE(c.text);
    // The HUD is gone at the end of a case, so the next one needs a fresh battlefield. Taking down
    // first keeps the calls paired: the framework has made the first SetUp and will make the last
    // TearDown.
    TearDown();
    SetUp();
    Play(*shown);
    // The button must be showing beforehand, or finding it hidden at the end would prove nothing.
    ASSERT_TRUE(fire->gameObject().ActiveSelf());
    // The shown tank loses its health so that the survivor, and so the winner's name, is the other
    // player. In the draws the count alone decides, as both tanks keep their health.
    if (c.alive == 1) shown->currentHealth = 0;
    sequencer->alive = c.alive;
    sequencer->state = GameState::EndGame;
    // The HUD removes itself in this frame; the overlay it fades stays.
    engine::Handle<foundation::ScreenOverlay> foreground = hud->foreground;
    Frame();
    EXPECT_EQ(display->winner.text, c.text);
    EXPECT_TRUE(display->winner.Active());
    EXPECT_EQ(display->winnerName.text, c.name);
    EXPECT_FALSE(display->hudPanel.Active());
    EXPECT_FALSE(display->timer.Active());
    EXPECT_FALSE(fire->gameObject().ActiveSelf()) << "the controls go";
    ASSERT_TRUE(foreground);
    Frame();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<UpdateTankUI>(), nullptr) << "the HUD removes itself";
    // The fade takes about six seconds: half of it is done after 3, and 6.5 seconds is past its
    // end, where the overlay must be fully opaque.
    engine::Engine::TickFor(3);
    EXPECT_NEAR(foreground->color.a, 0.5f, 0.02f);
    engine::Engine::TickFor(3.5);
    EXPECT_FLOAT_EQ(foreground->color.a, 1);
    EXPECT_EQ(display->winner.text, c.text) << "the winner stays on screen";
  }
}

}  // namespace
}  // namespace battlefield
