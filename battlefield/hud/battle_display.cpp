/*
 * Assembles the battle's screen objects: touch controls, one HUD object carrying both HudDisplay
 * and UpdateTankUI, and the name labels. The shorter Create makes a camera rig and passes it to
 * the longer one. The controls are made first because the display's elements take their objects,
 * so that hiding an element hides its control.
 */
#include "battlefield/hud/battle_display.h"

#include "battlefield/camera/game_camera.h"
#include "battlefield/hud/hud_display.h"
#include "battlefield/hud/player_name_ui.h"
#include "battlefield/hud/update_tank_ui.h"
#include "engine/cursor.h"
#include "engine/game_object.h"

namespace battlefield {

BattleDisplay BattleDisplay::Create(const foundation::MatchSession& session) {
  return Create(session, GameCamera::CreateRig());
}

BattleDisplay BattleDisplay::Create(const foundation::MatchSession& session, GameCamera& camera) {
  // The battle is played on the screen's controls; the pointer only shows while the mouse moves.
  engine::Cursor::Hide();
  BattleDisplay made;
  made.camera = &camera;
  made.controls = TouchControls::Create();

  engine::GameObject* holder = engine::GameObject::Create("HUD");
  HudDisplay& display = holder->AddComponent<HudDisplay>();
  display.gamepad.object = made.controls.gamepad;
  display.powerUp.object = made.controls.powerUp;
  display.powerDown.object = made.controls.powerDown;
  display.mobileFire.object = made.controls.mobileFire;
  display.mobileSwitchWeapon.object = made.controls.mobileSwitchWeapon;
  display.mobileControlMode.object = made.controls.mobileControlMode;
  // Without a wind pointer the element has no object, and SetActive then changes only its flag.
  if (made.camera->windPointer) display.windArrowHolder.object = &made.camera->windPointer->gameObject();
  made.hud = &holder->AddComponent<UpdateTankUI>();
  made.hud->display = &display;
  made.hud->session = &session;

  made.names = &engine::GameObject::Create("Player Names")->AddComponent<PlayerNameUI>();
  return made;
}

}  // namespace battlefield
