/*
 * Keeps a text label over each living tank. Start takes the size limits from the screen and makes
 * a template if the scene has none; CreateLabels copies it once per tank, and LateUpdate calls it
 * again until the tanks are there. A label finds its tank through its object's name, which is the
 * tank's index. Each LateUpdate sizes the labels by distance, asks ScreenPlacement for a free box
 * and turns that box back into a world position, hiding a label that gets none.
 */
#include "battlefield/hud/player_name_ui.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/hud/hud_display.h"
#include "battlefield/hud/screen_placement.h"
#include "battlefield/tank/tank.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "foundation/player.h"

namespace battlefield {
namespace {

// The tank index a label is named by; -1 for a name that is not one.
int LabelIndex(const std::string& name) {
  // The whole name has to be a number: "3" gives 3, while "3a" stops early and an empty name is an
  // error, so both give -1.
  int index = -1;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

// Characters, not bytes, of a UTF-8 text.
int Characters(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a character and are skipped, so a two-byte "é" counts as
  // one.
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// What labels must leave uncovered: the display's panels and the controls shown.
std::vector<engine::Rect> CoveredAreas() {
  std::vector<engine::Rect> areas;
  for (const HudDisplay* display : HudDisplay::All())
    if (display->IsActiveAndEnabled()) areas.insert(areas.end(), display->panelAreas.begin(), display->panelAreas.end());
  auto shown = [](const engine::Component* control) { return control->gameObject().ActiveInHierarchy(); };
  for (const GamepadUI* pad : GamepadUI::All())
    if (shown(pad)) areas.push_back(pad->rect);
  for (const InputUI* button : InputUI::All())
    if (shown(button)) areas.push_back(button->rect);
  for (const PowerupUI* button : PowerupUI::All())
    if (shown(button)) areas.push_back(button->rect);
  return areas;
}

}  // namespace

void PlayerNameUI::Start() {
  float width = static_cast<float>(engine::Screen::width), height = static_cast<float>(engine::Screen::height);
  // On a 1280x720 screen a label's box runs from 448x72 close by to 128x14.4 at maxDistance.
  maxWidth = 0.35f * width;
  minWidth = 0.1f * width;
  maxHeight = 0.1f * height;
  minHeight = 0.02f * height;
  if (!nameSpawner) {
    engine::GameObject* spawner = engine::GameObject::Create("Name Spawner");
    spawner->transform().SetParent(&transform(), false);
    nameSpawner = &spawner->AddComponent<engine::Text3D>();
    spawner->SetActive(false);
  }
  CreateLabels();
}

void PlayerNameUI::CreateLabels() {
  BattleSequencer* sequencer = BattleSequencer::Find();
  // Returns without setting the flag while the sequencer, template or tanks are missing, so a
  // later call can try again. Once it is set, labels of destroyed tanks are not made anew.
  if (labelsMade_ || !sequencer || !nameSpawner || sequencer->TankCount() == 0) return;
  labelsMade_ = true;
  const engine::Text3D& spawner = *nameSpawner;
  for (int i = 0; i < sequencer->TankCount(); ++i) {
    Tank* tank = sequencer->TankAt(i);
    if (!tank) continue;
    // The name carries the tank's index, because a position in playerNames shifts when a missing
    // tank is skipped or a dead one's label is erased.
    engine::GameObject* holder = engine::GameObject::Create(std::to_string(i));
    // Placed beside the template, not under it: children of an inactive object would be inactive
    // too.
    holder->transform().SetParent(spawner.transform().Parent(), false);
    auto& label = holder->AddComponent<engine::Text3D>();
    label.size = spawner.size;
    label.outline = spawner.outline;
    if (const auto& owner = tank->controllingPlayer) {
      label.text = owner->PlayerId();
      engine::Color color = owner->PlayerColor();
      label.color = {color.r, color.g, color.b, 1};
    }
    playerNames.push_back(&label);
  }
}

void PlayerNameUI::LateUpdate(float /*deltaTime*/) {
  BattleSequencer* sequencer = BattleSequencer::Find();
  engine::Camera* camera = engine::Camera::Main();
  if (!sequencer || !camera) return;
  if (sequencer->CurrentGameState() == BattleSequencer::GameState::EndGame) {
    HideAll();
    return;
  }
  CreateLabels();
  engine::CameraProjection projection = camera->Projection();
  auto frustum = projection.FrustumPlanes();
  engine::Vector2 screen{projection.screenWidth, projection.screenHeight};
  std::vector<engine::Rect> covered = CoveredAreas();
  // Runs backwards so that erasing is harmless: the entries that move down have already been
  // handled.
  for (int i = static_cast<int>(playerNames.size()) - 1; i >= 0; --i) {
    engine::Text3D* label = playerNames[i].Get();
    if (!label) {
      playerNames.erase(playerNames.begin() + i);
      continue;
    }
    Tank* tank = sequencer->TankAt(LabelIndex(label->gameObject().name));
    if (!tank) continue;
    if (tank->Dead()) {
      engine::Object::Destroy(&label->gameObject());
      playerNames.erase(playerNames.begin() + i);
      continue;
    }
    engine::Vector3 center = tank->Center();
    const engine::Collider* collider = tank->Collider();
    // The bounds keep the label while any part of the tank may be in view; without a collider only
    // the centre point counts.
    bool visible = collider ? engine::CameraProjection::Intersects(frustum, collider->GetBounds())
                            : engine::CameraProjection::Inside(frustum, center);
    float t = engine::Clamp01(engine::Vector3::Distance(projection.position, center) / maxDistance);
    // Falls in a straight line with distance. On a 720-point-high screen a tank at 100 of 200 has
    // t = 0.5 and a height of 43.2.
    float height = maxHeight + (minHeight - maxHeight) * t;
    float width = maxWidth + (minWidth - maxWidth) * t;
    // At least 1, so an empty name does not divide by zero below.
    int characters = std::max(1, Characters(label->text));
    // The stricter of height and width wins. With a box of 288x43.2, ten characters are held by
    // the height at 19.4, thirty by the width at 288 / 18 = 16. The minimum comes last and may let
    // a long name outgrow its box.
    label->size = std::max(MIN_TEXT_SIZE, std::min(height * LETTER_SHARE, width / (LETTER_WIDTH * characters)));

    float overTop = collider ? collider->GetBounds().extents.y : 0;
    // Rises along the tank's own up direction, so the label follows a tilted tank. The z of the
    // result is the depth in front of the camera.
    engine::Vector3 foot = projection.WorldToScreenPoint(center + tank->transform().Up() * (overTop + LABEL_RISE));
    std::optional<engine::Rect> box;
    // A point behind the camera can still project to coordinates on the screen, so the depth is
    // checked before x and y are used.
    if (visible && foot.z > projection.nearClipPlane)
      box = ScreenPlacement::PlaceLabel({foot.x, foot.y + LABEL_LIFT}, {label->size * LETTER_WIDTH * characters, label->size},
                                        screen, covered, EDGE_MARGIN);
    label->gameObject().SetActive(box.has_value());
    // Uses the box's bottom centre, which may have been pushed in from the screen's edge, at the
    // depth of the original foot.
    if (box) label->transform().SetPosition(ScreenPlacement::Unproject(projection, {box->Center().x, box->y}, foot.z));
  }
}

void PlayerNameUI::HideAll() {
  for (const auto& label : playerNames)
    if (label) label->gameObject().SetActive(false);
}

}  // namespace battlefield
