/*
 * Fills the battle HUD from the current tank and the match sequencer. Start finds or creates the
 * display and links controls the scene has not wired up; the other methods rely on that display.
 * Update then polls the round's state: before the first turn it shows the map name, during play
 * ShowTank refreshes the panel, and at the end ShowWinner puts up the result and destroys this
 * component. In the tutorial, tank figures are shown whatever the state after the beginning, and
 * match figures are left alone.
 */
#include "battlefield/hud/update_tank_ui.h"

#include <cmath>
#include <string>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/items/item.h"
#include "battlefield/tank/tank.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "foundation/fade_image.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/translator.h"
#include "foundation/utility.h"

namespace battlefield {
namespace {

using GameState = foundation::Enums::GameState;
using MobileControlMode = foundation::Enums::MobileControlMode;
using foundation::Translator;
using foundation::Utility;

constexpr engine::Color RED{1, 0, 0, 1};
constexpr engine::Color YELLOW{1, 1, 0, 1};
constexpr engine::Color GREEN{0, 1, 0, 1};

// The cast cuts the fraction and does not round: 99.9 becomes "99".
std::string Whole(float value) { return std::to_string(static_cast<long>(value)); }

// Angles above 180 read as the negative ones they are.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

// Matches what ShowHealthAndArmor sets for a tank without armour.
HudDisplay::HudDisplay() {
  armorBar.fill = HudBar::EMPTY;
}

void UpdateTankUI::SetTank(Tank* value) { tank = value; }

Tank* UpdateTankUI::GetTank() const { return tank.Get(); }

std::string UpdateTankUI::MapNameKey(int map) {
  static constexpr const char* KEYS[] = {"Maps.Hills", "Maps.Winter", "Maps.Desert", "Maps.Asteroid"};
  // The bound has to follow the size of KEYS. An unknown map gives an empty key, on which Update
  // leaves the map name as it is.
  return map >= 0 && map < 4 ? KEYS[map] : std::string();
}

void UpdateTankUI::Start() {
  // The search includes inactive objects, so a display that is switched off is reused and no
  // second one is added.
  if (!display) display = engine::GameObject::FindObjectOfType<HudDisplay>(true);
  if (!display) display = &gameObject().AddComponent<HudDisplay>();
  HudDisplay& d = *display;
  FindControls();
  if (!foreground) {
    engine::GameObject* holder = engine::GameObject::Create("Foreground");
    foreground = &holder->AddComponent<foundation::ScreenOverlay>();
  }
  // A list filled before Start is kept. The default one points at members of the display, so it is
  // valid only as long as that display exists.
  if (disableOnWin.empty())
    disableOnWin = {&d.hudPanel,   &d.timer,   &d.windText,  &d.windArrowHolder, &d.playersAlive,
                    &d.chat,       &d.gamepad, &d.mobileFire, &d.mobileSwitchWeapon, &d.mobileControlMode,
                    &d.powerUp,    &d.powerDown};
  d.winner.SetActive(false);
  d.winnerName.SetActive(false);
  if (!foundation::GameInfo::gameRules.Wind()) {
    d.windText.SetActive(false);
    d.windArrowHolder.SetActive(false);
  }
  // Only the starting state: UpdateChat decides again during play.
  if (!session->IsClient()) d.chat.SetActive(false);
  if (tutorial) {
    d.playersAlive.text.clear();
    d.windArrowHolder.SetActive(false);
  }
}

// The scene's controls and wind indicator, for those not wired up by the scene.
void UpdateTankUI::FindControls() {
  HudDisplay& d = *display;
  if (!d.gamepad.object && !GamepadUI::All().empty()) d.gamepad.object = &GamepadUI::All().front()->gameObject();
  for (InputUI* button : InputUI::All()) {
    // Whatever is neither Fire nor NextWeapon counts as the mode button. The first button of each
    // kind wins, because an element that already has an object is left alone.
    HudElement& element = button->button == InputUI::Button::Fire         ? d.mobileFire
                          : button->button == InputUI::Button::NextWeapon ? d.mobileSwitchWeapon
                                                                           : d.mobileControlMode;
    if (!element.object) element.object = &button->gameObject();
  }
  for (PowerupUI* button : PowerupUI::All()) {
    // A factor of exactly 0 counts as power up.
    HudElement& element = button->factor >= 0 ? d.powerUp : d.powerDown;
    if (!element.object) element.object = &button->gameObject();
  }
  if (!d.windArrowHolder.object) d.windArrowHolder.object = engine::GameObject::Find("Wind Pointer");
}

void UpdateTankUI::Update(float /*deltaTime*/) {
  if (!display) return;
  HudDisplay& d = *display;
  // The tutorial may run without a match sequencer: it sets the tank itself.
  BattleSequencer* sequencer = BattleSequencer::Find();
  // Without a sequencer the state is PlayerTurn, so the BeginGame branch below can use the pointer
  // without a check.
  GameState state = sequencer ? sequencer->CurrentGameState() : GameState::PlayerTurn;
  if (state == GameState::BeginGame) {
    d.hudPanel.SetActive(false);
    d.playersAlive.SetActive(true);
    // The controls wait for the first turn: the tanks are still coming down.
    ActivateMobile(false);
    if (std::string key = MapNameKey(sequencer->LoadedMap()); !key.empty()) d.mapName.text = Translator::Text(key);
    return;
  }
  Tank* shown = tank.Get();
  // The tutorial always returns here and so never reaches the winner display. In a match, EndGame
  // falls through even while a tank is still set.
  if (tutorial || (shown && state != GameState::EndGame)) {
    if (shown && (sequencer || tutorial)) ShowTank(sequencer, *shown);
    return;
  }
  if (state == GameState::EndGame && sequencer && !winnerShown) {
    ActivateMobile(false);
    ShowWinner(*sequencer);
  }
}

void UpdateTankUI::ShowTank(const BattleSequencer* sequencer, Tank& shown) {
  HudDisplay& d = *display;
  d.mapName.text.clear();
  d.hudPanel.SetActive(true);
  ShowHealthAndArmor(shown);

  d.strengthBar.fill = shown.StrengthPercentage();
  d.strengthLabel.text = Whole(shown.Strength()) + "/" + Whole(shown.MaxNominalStrength());

  // The sequencer may be null in the tutorial, so everything read from it below depends on this
  // flag.
  bool match = sequencer && !tutorial;
  if (match) {
    float maxTime = sequencer->MaxTime();
    float timeLeft = sequencer->TimeLeft();
    d.timer.text = Utility::RoundNumber(timeLeft);
    // The colour follows the share of time left: 10 of 40 seconds gives 0.25. A MaxTime of zero
    // counts as a share of 0, which avoids the division.
    d.timer.color = Utility::TripleColorLerp(RED, YELLOW, GREEN, maxTime > 0 ? timeLeft / maxTime : 0);
  }

  d.gasBar.fill = shown.GasolinePercentage();
  d.gasLabel.text = Whole(shown.Gasoline()) + "/" + Whole(shown.MaxGasoline());

  if (const auto& owner = shown.controllingPlayer) {
    d.playerLabel.text = owner->PlayerId();
    d.playerLabel.color = owner->PlayerColor();
  }
  if (match) d.playersAlive.text = std::to_string(sequencer->TanksAlive()) + " " + Translator::Text("Phrases.TanksAlive");
  ShowWeapon(shown);
  ShowInformation(shown);
  if (match && foundation::GameInfo::gameRules.Wind())
    d.windText.text = Translator::Text("Phrases.Wind") + ": " + Utility::RoundNumber(sequencer->Wind().Magnitude()) + "m/s";

  // Must come before UpdateControls. This switches the whole group on and UpdateControls then
  // hides what does not apply; the other way round, the buttons would show during a computer
  // player's turn.
  ActivateMobile(true);
  UpdateControls(shown);
  // The chat is checked at intervals, not on each frame.
  if (engine::Time::time >= periodicUpdate) {
    periodicUpdate = engine::Time::time + CHAT_CHECK_INTERVAL;
    UpdateChat();
  }
}

void UpdateTankUI::ShowHealthAndArmor(const Tank& shown) {
  HudDisplay& d = *display;
  // Armour and health take turns: while armour is left, the health bar is drawn full and its label
  // is empty, so the health figure appears only once the armour is gone.
  if (shown.Armor() <= 0) {
    d.healthBar.fill = shown.HealthPercentage();
    d.healthLabel.text = std::to_string(shown.Health()) + "/" + std::to_string(shown.MaxHealth());
    d.armorLabel.text.clear();
    d.armorBar.fill = HudBar::EMPTY;
  } else {
    d.armorBar.fill = shown.ArmorPercentage();
    d.armorLabel.text = Translator::Text("Phrases.Armor") + " " + std::to_string(shown.Armor());
    d.healthLabel.text.clear();
    d.healthBar.fill = HudBar::FULL;
  }
}

void UpdateTankUI::ShowWeapon(const Tank& shown) {
  HudText& weapon = display->weapon;
  auto describe = [](const std::string& name, int amount, bool unlimited) {
    // An amount of 3 puts "3x " before the translated name; an unlimited item gets no count.
    return (unlimited ? std::string() : std::to_string(amount) + "x ") + Translator::Text("Items." + name + ".Name");
  };
  const auto& owner = shown.controllingPlayer;
  // The inventory is preferred. A remote client whose tank has none uses the weapon figures stored
  // on the tank instead. When neither source has a weapon, the previous text stays.
  bool holdsInventory = owner && !owner->Inventory().empty();
  if (holdsInventory) {
    if (const Item* item = shown.GetWeapon()) weapon.text = describe(item->itemName, item->Amount(), item->unlimited);
  } else if (session->IsRemoteClient() && !shown.selectedWeaponName.empty()) {
    weapon.text = describe(shown.selectedWeaponName, shown.ammoAmount, shown.ammoUnlimited);
  }
}

void UpdateTankUI::ShowInformation(const Tank& shown) {
  HudDisplay& d = *display;
  // For an animated cannon, yCannon is a fraction of the range: limits of 0 and 60 with 0.5 give
  // 30. Otherwise it is an angle in degrees, taken from the cannon's transform if there is one,
  // and 350 is shown as -10.
  float elevation = shown.cannonControlledByAnimator
                        ? shown.minAngle + (shown.maxAngle - shown.minAngle) * shown.yCannon
                        : Signed(shown.cannon ? shown.cannon->LocalEulerAngles().y : shown.yCannon);
  // An animated head maps headAngle from -1..1 onto its limits, so 0 is the middle of the range.
  // With neither an animated head nor a head transform the heading stays 0.
  float heading = 0;
  if (shown.headControlledByAnimator)
    heading = shown.minHeadAngle + (shown.maxHeadAngle - shown.minHeadAngle) * (shown.headAngle + 1) / 2;
  else if (shown.head)
    heading = shown.head->LocalEulerAngles().y;
  d.angle.text = Translator::Text("Phrases.Angle") + ": " + Utility::RoundNumber(elevation) + "°";
  d.direction.text = Translator::Text("Phrases.Direction") + ": " + Utility::RoundNumber(heading) + "°";
  d.speed.text = Translator::Text("Phrases.Speed") + ": " + Utility::RoundNumber(shown.Velocity()) + "m/s";
  bool onGround = shown.OnGround();
  d.abilityToMove.text = Translator::Text(onGround ? "Phrases.AbleToMove" : "Phrases.CannotMove");
  d.abilityToMove.color = onGround ? GREEN : RED;
}

// The fire button stands for the whole group: its state alone decides whether the six elements are
// touched.
void UpdateTankUI::ActivateMobile(bool state) {
  HudDisplay& d = *display;
  // Only on a change: showing them every frame would undo what UpdateControls hid.
  if (d.mobileFire.Active() == state) return;
  for (HudElement* element : {&d.mobileControlMode, &d.mobileFire, &d.mobileSwitchWeapon, &d.gamepad, &d.powerUp, &d.powerDown})
    element->SetActive(state);
}

void UpdateTankUI::UpdateControls(const Tank& shown) {
  HudDisplay& d = *display;
  bool human = shown.controllingPlayer && shown.controllingPlayer->Human();
  // The fallback for a tank without a TankController; it keeps the pad and the power buttons
  // hidden.
  MobileControlMode mode = MobileControlMode::Camera;
  if (const TankController* controller = shown.GetComponent<TankController>()) mode = controller->GetMobileControlMode();
  d.mobileModeIcon = mode;
  d.mobileControlMode.SetActive(human);
  d.mobileFire.SetActive(human);
  d.mobileSwitchWeapon.SetActive(human);
  // The pad serves each mode except Camera, the power buttons only Aim, and none of them shows
  // unless a human controls the tank.
  d.gamepad.SetActive(human && mode != MobileControlMode::Camera);
  d.powerUp.SetActive(human && mode == MobileControlMode::Aim);
  d.powerDown.SetActive(human && mode == MobileControlMode::Aim);
}

void UpdateTankUI::UpdateChat() {
  // An unset presenceConnected counts as not connected.
  bool presence = presenceConnected && presenceConnected();
  display->chat.SetActive(presence || session->IsClient());
}

void UpdateTankUI::ShowWinner(const BattleSequencer& sequencer) {
  // Keeps Update from coming here again should it run once more before the component is gone.
  winnerShown = true;
  HudDisplay& d = *display;
  // One tank alive gives "Winner" and its owner's name; none gives a draw without a name; two or
  // more give a draw marked as a stalemate.
  bool won = sequencer.TanksAlive() == 1;
  d.winner.text = Translator::Text(won ? "Phrases.Winner" : "Phrases.Draw");
  d.winner.SetActive(true);
  d.winnerName.text.clear();
  d.winnerTank = nullptr;
  // `won` is part of the condition, so a draw skips the search and leaves winnerTank null.
  for (int i = 0; won && i < sequencer.TankCount(); ++i) {
    Tank* survivor = sequencer.TankAt(i);
    if (survivor && !survivor->Dead() && survivor->controllingPlayer) {
      d.winnerName.text = survivor->controllingPlayer->PlayerId();
      d.winnerName.color = survivor->controllingPlayer->PlayerColor();
      d.winnerTank = survivor;
      break;
    }
  }
  // Tanks still standing at a draw: the round was called off for a stalemate.
  if (sequencer.TanksAlive() > 1) {
    d.winnerName.text = Translator::Text("Phrases.Stalemate");
    d.winnerName.color = engine::Color{1, 1, 1, 1};
  }
  d.winnerName.SetActive(!d.winnerName.text.empty());
  for (HudElement* element : disableOnWin) element->SetActive(false);
  if (foreground) {
    // Put on the foreground's object, so the fade does not depend on this component, which is
    // destroyed below.
    auto& fade = foreground->gameObject().AddComponent<foundation::FadeImage>();
    fade.image = foreground;
    fade.fadeIn = false;
    fade.fadeTime = WIN_FADE_TIME;
  }
  // With the component gone, no later Update overwrites the result now on display.
  engine::Object::Destroy(this);
}

}  // namespace battlefield
