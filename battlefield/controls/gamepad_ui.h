#pragma once
// The on-screen eight-way direction pad. A finger that comes down on the pad picks the
// direction area under it and may slide onto others; every frame while it is held the
// direction goes to the current human tank's controller, and lifting it stops the input.
// Areas are in screen points (engine::Input's frame: origin bottom left, y up).
#include <array>
#include <memory>

#include "battlefield/controls/touch_press.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/registered.h"

namespace engine {
class AudioSource;
}

namespace battlefield {

class Tank;

class GamepadUI : public engine::Behaviour, public engine::Registered<GamepadUI> {
 public:
  static constexpr int NO_DIRECTION = -1;
  static constexpr float CLICK_VOLUME = 0.5f;

  // The pad's whole image; a press anywhere on it counts, even outside every direction.
  engine::Rect rect;
  // The direction areas, by name of their direction.
  engine::Rect left, leftUp, up, upRight, right, rightDown, down, downLeft;
  std::shared_ptr<engine::AudioClip> clickSound;
  // Acted on when there is no turn source in the scene.
  engine::Handle<Tank> tank;

  bool pressed = false;
  // A GamepadDirection value, or NO_DIRECTION.
  int direction = NO_DIRECTION;
  // The picture shown: 0 at rest, direction + 1 while a direction is held.
  int picture = 0;
  // The pad's last output.
  float x = 0, y = 0;

  // The pad over `area`, cut into a three-by-three grid: the corners are the diagonals, the
  // edges the four straight directions, and the centre belongs to no direction.
  void Place(engine::Rect area);
  // The areas in GamepadDirection order.
  std::array<engine::Rect, 8> Areas() const;
  // The first direction, in GamepadDirection order, whose area holds the point; NO_DIRECTION if none.
  int FindDirection(engine::Vector2 point) const;
  // (x, y) of a direction; any other value keeps `last`.
  static engine::Vector2 DirectionVector(int direction, engine::Vector2 last);

  void Press(engine::Vector2 point);
  // The finger entered the area of `index` while pressed.
  void Hover(int index);
  void Release();

  void Awake() override;
  void Update(float deltaTime) override;

 private:
  void SetDirection(int value);
  void Send(float valueX, float valueY) const;

  TouchPress touch_;
  engine::Handle<engine::AudioSource> clickSource_;
};

}  // namespace battlefield
