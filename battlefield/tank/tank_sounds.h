#pragma once
// The tank's sounds, synthesised once on first use: the engine's idle and driving loops,
// the shot, the clang of a hit and the explosion of a destroyed tank.
#include <memory>

#include "engine/audio.h"

namespace battlefield {

class TankSounds {
 public:
  TankSounds() = delete;

  // Loops: a whole number of cycles of every partial, so they repeat without a click.
  static std::shared_ptr<engine::AudioClip> EngineIdle();
  static std::shared_ptr<engine::AudioClip> EngineMove();
  static std::shared_ptr<engine::AudioClip> Shot();
  static std::shared_ptr<engine::AudioClip> Hit();
  static std::shared_ptr<engine::AudioClip> Explosion();
};

}  // namespace battlefield
