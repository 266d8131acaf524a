#pragma once
// Scene operations many behaviours share: placing objects from templates, effects, damage
// numbers, sounds at a place, fades. In a program that presents nothing (the dedicated
// server) the purely visible and audible ones do nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/resources.h"
#include "foundation/screen_overlay.h"

namespace engine {
class HeightfieldCollider;
}

namespace foundation {

class MyEngine {
 public:
  using AudioClips = std::vector<std::shared_ptr<engine::AudioClip>>;
  MyEngine() = delete;

  // A copy of the template at `position`, looking along `direction`.
  static engine::GameObject* Instantiate(const engine::Template& resource, engine::Vector3 position,
                                         engine::Vector3 direction);
  static engine::GameObject* Instantiate(const engine::Template& resource, engine::Vector3 position,
                                         engine::Quaternion rotation);
  static engine::GameObject* InstantiateAndParent(const engine::Template& resource, engine::Vector3 position,
                                                  engine::Vector3 direction, engine::Transform& parent);
  // Null on a dedicated server or without an effect. An effect with a particle system of
  // positive duration removes itself after it.
  static engine::GameObject* PlayEffect(const engine::Template* effect, engine::Vector3 position,
                                        engine::Vector3 direction);
  // The rising number over a hit tank, facing away from the main camera, gone after 3 s.
  static void PopupDamage(const std::string& text, engine::Vector3 position, engine::Color color);
  // One of the clips at random, at `volume`, pitch within 1 +- pitchVariation.
  static void PlayAudio(engine::AudioSource& source, const AudioClips& clips, float volume, float pitchVariation);
  // A positional sound from a temporary object, full loudness within `radius`.
  static void PlayAudioAtLocation(const AudioClips& clips, engine::Vector3 position, float volume,
                                  float pitchVariation, float radius);
  // Fades the source's volume in (0 to 1) or out over `seconds` of engine time.
  static void FadeInOutAudio(engine::AudioSource& source, bool fadeIn, float seconds);
  // fadeIn: opaque to clear; otherwise clear to opaque.
  static void FadeInOutImage(ScreenOverlay& image, bool fadeIn, float seconds);
  // Digs a crater into the terrain's heights under the collider.
  static void TerrainDamage(engine::HeightfieldCollider& collider, engine::Vector3 position, float radius);

  // Whether anybody watches and listens: the program decides once, before the first scene
  // (true unless told otherwise; the dedicated server presents nothing).
  static bool Presenting();
  static void SetPresenting(bool presenting);
};

}  // namespace foundation
