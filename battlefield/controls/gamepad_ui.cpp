/*
 * Turns one finger on the pad into steering or aiming input for a human tank. Update polls the
 * touch tracker, lets Press or Hover settle the direction, then sends its vector each frame of the
 * hold; Release clears the state and sends zeros. The areas, the vector table and the direction
 * values all share one index order, which has to stay in step.
 */
#include "battlefield/controls/gamepad_ui.h"

#include "battlefield/controls/tank_controller.h"
#include "battlefield/controls/turn_source.h"
#include "battlefield/tank/tank.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "foundation/enums.h"
#include "foundation/my_engine.h"

namespace battlefield {
namespace {

using Direction = foundation::Enums::GamepadDirection;

// Indexed directly by the direction value, so the order must match GamepadDirection. Diagonals are
// not normalised: LeftUp gives full input on both axes.
constexpr std::array<engine::Vector2, 8> DIRECTION_VECTORS = {{
    {-1, 0},   // Left
    {0, 1},    // Up
    {1, 0},    // Right
    {0, -1},   // Down
    {-1, 1},   // LeftUp
    {1, 1},    // UpRight
    {1, -1},   // RightDown
    {-1, -1},  // DownLeft
}};

}  // namespace

void GamepadUI::Place(engine::Rect area) {
  rect = area;
  float w = area.width / 3, h = area.height / 3;
  // With an area of 300 by 300 at the origin each cell is 100 by 100, so cell(1, 2) for up starts
  // at (100, 200).
  auto cell = [&](int column, int row) { return engine::Rect(area.x + column * w, area.y + row * h, w, h); };
  // Rows count upwards from the bottom.
  downLeft = cell(0, 0);
  down = cell(1, 0);
  rightDown = cell(2, 0);
  left = cell(0, 1);
  right = cell(2, 1);
  leftUp = cell(0, 2);
  up = cell(1, 2);
  upRight = cell(2, 2);
}

std::array<engine::Rect, 8> GamepadUI::Areas() const {
  return {left, up, right, down, leftUp, upRight, rightDown, downLeft};
}

int GamepadUI::FindDirection(engine::Vector2 point) const {
  std::array<engine::Rect, 8> areas = Areas();
  for (int i = 0; i < static_cast<int>(areas.size()); ++i)
    if (areas[i].Contains(point)) return i;
  return NO_DIRECTION;
}

engine::Vector2 GamepadUI::DirectionVector(int value, engine::Vector2 last) {
  if (value < static_cast<int>(Direction::Left) || value > static_cast<int>(Direction::DownLeft)) return last;
  return DIRECTION_VECTORS[value];
}

void GamepadUI::Press(engine::Vector2 point) {
  pressed = true;
  int found = FindDirection(point);
  if (found == NO_DIRECTION) {
    direction = NO_DIRECTION;
    return;
  }
  SetDirection(found);
}

void GamepadUI::Hover(int index) {
  // Hover arrives every held frame; skipping an unchanged direction keeps the click from replaying
  // each time.
  if (!pressed || index == direction) return;
  SetDirection(index);
}

void GamepadUI::Release() {
  pressed = false;
  direction = NO_DIRECTION;
  picture = 0;
  x = y = 0;
  // The controller keeps the last input it was given, so the stop has to be sent.
  Send(0, 0);
}

void GamepadUI::SetDirection(int value) {
  direction = value;
  picture = value + 1;
  if (engine::AudioSource* source = clickSource_.Get(); source && clickSound) {
    foundation::MyEngine::PlayAudio(*source, {clickSound}, CLICK_VOLUME, 0);
  }
}

void GamepadUI::Send(float valueX, float valueY) const {
  if (TankController* controller = TankController::OfHuman(TurnSource::CurrentTankOr(tank.Get()))) {
    controller->SimulateControl(valueX, valueY);
  }
}

void GamepadUI::Awake() { clickSource_ = &gameObject().AddComponent<engine::AudioSource>(); }

void GamepadUI::Update(float /*deltaTime*/) {
  switch (touch_.Update(rect)) {
    case TouchPress::Event::Pressed:
      Press(touch_.Position());
      break;
    case TouchPress::Event::Held:
      // Over the centre or off the pad nothing is found, and the direction picked last stays in
      // force.
      if (int under = FindDirection(touch_.Position()); under != NO_DIRECTION) Hover(under);
      break;
    case TouchPress::Event::Released:
    case TouchPress::Event::Dropped:
      Release();
      return;
    case TouchPress::Event::None:
      return;
  }
  // A press that starts in the centre has no direction and repeats the last output, which Release
  // left at (0, 0).
  engine::Vector2 output = DirectionVector(direction, {x, y});
  x = output.x;
  y = output.y;
  Send(x, y);
}

}  // namespace battlefield
