#pragma once
// Floating name labels over every tank of the round, in the owner's colour: shown at the
// tank's screen position, smaller with distance, hidden while the tank is out of view and
// removed for good once the tank is destroyed.
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/text3d.h"

namespace battlefield {

class UpdateTankUI;

class PlayerNameUI : public engine::Behaviour {
 public:
  // Height of a label above the tank's centre.
  static constexpr float LABEL_RISE = 3.5f;
  // The letters fill this share of a label's box in height; a letter is about this share
  // of its height wide, which keeps a long name inside the box's width.
  static constexpr float LETTER_SHARE = 0.45f;
  static constexpr float LETTER_WIDTH = 0.6f;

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
  bool labelsMade_ = false;
};

}  // namespace battlefield
