/*
 * Stages a battle scene so that the HUD can be looked at without a match being played. Build
 * installs the views, generates terrain, seats the tanks with their players and gives them to a
 * sequencer that answers with fixed values. The tank figures, the HUD's tank and the state of the
 * round are set later, in a callback that the sequencer runs on its first Update and then drops.
 * After that the HUD goes on polling the sequencer and finds the same moment each frame.
 */
#include "battlefield/hud/hud_preview_view.h"

#include "battlefield/hud/info_window_panel.h"
#include "battlefield/hud/info_window_ui.h"
#include "foundation/translator.h"

#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "battlefield/camera/game_camera.h"
#include "battlefield/controls/controls_view.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/battle_display.h"
#include "battlefield/hud/battle_hud_view.h"
#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/hud/player_name_ui.h"
#include "battlefield/hud/update_tank_ui.h"
#include "battlefield/items/item.h"
#include "battlefield/items/ordnance_components.h"
#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_templates.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "battlefield/terrain/terrain_builder.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "foundation/game_info.h"
#include "foundation/player.h"
#include "foundation/screen_overlay_view.h"

namespace battlefield {
namespace {

using GameState = foundation::Enums::GameState;

// Holds the round in the chosen stage.
class PreviewSequencer : public engine::Behaviour, public BattleSequencer {
 public:
  // Stays BeginGame until setUp has run, so a HUD update that comes before it takes the begin
  // branch, with the panel hidden and the controls off.
  GameState state = GameState::BeginGame;
  std::vector<engine::Handle<Tank>> tanks;
  int current = 0;
  // A plain number, not counted from the tanks: the end stages set it together with the tanks'
  // health so that the two agree.
  int alive = 3;
  // Put in place on the first frame, once the tanks have started.
  std::function<void()> setUp;

  void Update(float /*deltaTime*/) override {
    // The exchange empties the member before the call, so the callback runs once and later frames
    // find nothing to do.
    if (setUp) std::exchange(setUp, nullptr)();
  }

  Tank* CurrentTank() const override { return TankAt(current); }
  bool OnGoingGame() const override { return state != GameState::BeginGame; }
  GameState CurrentGameState() const override { return state; }
  int TankCount() const override { return static_cast<int>(tanks.size()); }
  // An index outside the list gives null, so CurrentTank also gives null while the list is empty.
  Tank* TankAt(int index) const override { return index >= 0 && index < TankCount() ? tanks[index].Get() : nullptr; }
  Projectile* ActiveProjectile() const override { return nullptr; }
  // With MaxTime at 40 the HUD colours its timer for a share of 27.4 / 40 = 0.685.
  float TimeLeft() const override { return 27.4f; }
  float MaxTime() const override { return 40; }
  // The HUD's wind text uses only the length of this vector: the root of 4.2² + 5.1², about 6.6.
  engine::Vector3 Wind() const override { return {4.2f, 0, -5.1f}; }
  int LoadedMap() const override { return 0; }
  int TanksAlive() const override { return alive; }
};

// One player and the place of their tank. The color is an index into Constants::ColorSwatch, and
// the y of `at` is not used: Build takes the height from the terrain.
struct Seat {
  const char* name;
  int color;
  bool human;
  engine::Vector3 at;
  float yaw;
};

}  // namespace

// The match is exact and case-sensitive, so "Turn" or an empty name gives nullopt.
std::optional<HudPreview::Stage> HudPreview::ParseStage(std::string_view name) {
  if (name == "begin") return Stage::Begin;
  if (name == "turn") return Stage::Turn;
  if (name == "winner") return Stage::Winner;
  if (name == "stalemate") return Stage::Stalemate;
  if (name == "message") return Stage::Message;
  return std::nullopt;
}

void HudPreview::Build(Stage stage) {
  engine::Time::targetFrameRate = 60;
  TankTemplates::Register();
  RegisterOrdnanceComponents();
  foundation::ScreenOverlayView::Install();
  BattleHudView::Install();
  ControlsView::Install();
  InfoWindowPanel::Install();

  BattlefieldTerrain* terrain = TerrainBuilder::Generate();
  terrain->scenery.CreateSky();
  terrain->scenery.CreateSun();

  auto& sequencer = engine::GameObject::Create("Preview Sequencer")->AddComponent<PreviewSequencer>();
  // Near the middle of the generated land, which spans 0..WIDTH and 0..LENGTH.
  const Seat seats[] = {{"Rook", 0, true, {92, 0, 96}, 30},
                        {"Bishop", 3, false, {114, 0, 118}, 210},
                        {"Knight", 6, false, {76, 0, 128}, 150}};
  foundation::GameInfo::Reset();
  for (const Seat& seat : seats) {
    auto player = std::make_shared<foundation::Player>();
    player->SetPlayerId(seat.name);
    player->SetPlayerColor(foundation::Constants::ColorSwatch[seat.color]);
    player->SetHuman(seat.human);
    if (Item* shell = Item::Create("Items/Explosive Shell")) {
      shell->SetAmount(3);
      Item::AddItem(*shell, player->Inventory());
    }
    foundation::GameInfo::players.push_back(player);
    // Sampled for each seat, because the land is uneven: where the ground is at 10, the tank is
    // created at 11.5.
    float ground = terrain->Data()->GetHeight(seat.at.x, seat.at.z);
    engine::GameObject* object = engine::Resources::Instantiate(
        "Tanks/Basic Tank", {seat.at.x, ground + 1.5f, seat.at.z}, engine::Quaternion::Euler(0, seat.yaw, 0));
    Tank* tank = object ? object->GetComponent<Tank>() : nullptr;
    if (!tank) continue;
    tank->controllingPlayer = player;
    // The HUD shows its power buttons only for a human in Aim mode, so this mode brings out the
    // full set of touch controls.
    if (seat.human) object->AddComponent<TankController>().SetMobileControlMode(TankController::MobileControlMode::Aim);
    sequencer.tanks.push_back(tank);
  }

  BattleDisplay display = BattleDisplay::Create(foundation::NullSession::Local());
  if (Tank* shooter = sequencer.TankAt(0)) {
    display.camera->transform().SetPosition(shooter->transform().Position());
    // Over the shooter's shoulder towards the others.
    shooter->storeCameraRoll = {22, 40, 0};
    shooter->storeCameraZ = {0, 0, -16};
  }
  UpdateTankUI* hud = display.hud;
  // Runs on the sequencer's first Update, not here. The sequencer may be captured by reference
  // because it holds this closure itself; `hud` is a plain pointer and must still exist on that
  // frame.
  sequencer.setUp = [&sequencer, hud, stage] {
    Tank* shooter = sequencer.TankAt(0);
    if (!shooter) return;
    // Armour above zero makes the HUD draw its armour bar and leave the health label empty.
    shooter->armor = 60;
    shooter->currentArmor = 35;
    // Shown as a client shows a tank's figures from the server.
    net::TankFullData figures = shooter->ToTankFullData();
    figures.strength = 62.7f;
    shooter->UpdateTankWithTankData(figures);
    shooter->yCannon = 32;
    hud->SetTank(shooter);
    switch (stage) {
      case Stage::Begin: sequencer.state = GameState::BeginGame; break;
      case Stage::Turn: sequencer.state = GameState::PlayerTurn; break;
      case Stage::Message: {
        sequencer.state = GameState::PlayerTurn;
        engine::GameObject* holder = engine::GameObject::Create("Info Window");
        holder->SetActive(false);
        // With no windows given and no panels to hide, either answer simply closes the window.
        // Passing an action, even an empty one, selects the question form with its Yes and No
        // buttons.
        holder->AddComponent<InfoWindowUI>().Open(nullptr, nullptr, foundation::Translator::Text("Messages.LogoutQuery"), [] {});
        break;
      }
      case Stage::Winner:
      case Stage::Stalemate: {
        // The first `standing` tanks keep their health. A winner stage clears tanks 1 and 2 and
        // leaves tank 0 to be named; a stalemate clears only tank 2, so two remain and the HUD
        // reports a draw.
        const int standing = stage == Stage::Winner ? 1 : 2;
        sequencer.state = GameState::EndGame;
        sequencer.alive = standing;
        for (int i = standing; i < sequencer.TankCount(); ++i) sequencer.TankAt(i)->currentHealth = 0;
        break;
      }
    }
  };
}

}  // namespace battlefield
