#pragma once
// Floating name labels over every tank of the round, in the owner's colour: shown just over
// the tank's top, smaller with distance, kept inside the screen and off the battle display's
// panels and controls, hidden while the tank is out of view and removed for good once the
// tank is destroyed.
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/text3d.h"

namespace battlefield {

class UpdateTankUI;

class PlayerNameUI : public engine::Behaviour {
 public:
  // A label's foot: this far over the tank's top in the world, then this many points up on
  // screen, so it clears the turret at any distance.
  static constexpr float LABEL_RISE = 0.6f;
  static constexpr float LABEL_LIFT = 6;
  // Room kept between a label and the screen's edges, in points.
  static constexpr float EDGE_MARGIN = 4;
  // The letters fill this share of a label's box in height; a letter is about this share
  // of its height wide, which keeps a long name inside the box's width.
  static constexpr float LETTER_SHARE = 0.45f;
  static constexpr float LETTER_WIDTH = 0.6f;
  // However far the tank or long the name, a label's letters stay this tall (points): any
  // smaller and a phone's screen shows a smudge.
  static constexpr float MIN_TEXT_SIZE = 14;

  // The template label, copied once per tank; inactive itself.
  engine::Handle<engine::Text3D> nameSpawner;
  std::vector<engine::Handle<engine::Text3D>> playerNames;
  float maxDistance = 200;
  // Screen shares, taken from the screen at start: a near label's box, and a far one's.
  float maxWidth = 0, minWidth = 0, maxHeight = 0, minHeight = 0;

  // One label per tank of the round, in turn order; only the first call that finds the
  // round's tanks makes them (the sequencer calls it once they are spawned).
  void CreateLabels();

  void Start() override;
  void LateUpdate(float deltaTime) override;

 private:
  // Hides the labels once the round is over: the winner display names the survivor.
  void HideAll();

  bool labelsMade_ = false;
};

}  // namespace battlefield
