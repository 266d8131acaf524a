/*
 * Creates objects from templates and adds the short-lived presentation around them: effects,
 * damage popups, sounds and fades. The presenting flag turns effects, popups and sounds off in one
 * place, while plain Instantiate calls and the two fades ignore it. Popups, one-shot speakers and
 * effects with a particle duration are given a timed Destroy on creation, so callers need not
 * clean them up.
 */
#include "foundation/my_engine.h"

#include "engine/camera.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/text3d.h"
#include "foundation/constants.h"
#include "foundation/fade_audio.h"
#include "foundation/fade_image.h"
#include "foundation/rising_label.h"

namespace foundation {

namespace {

bool presenting = true;

constexpr float POPUP_SECONDS = 3.0f;

}  // namespace

engine::GameObject* MyEngine::Instantiate(const engine::Template& resource, engine::Vector3 position,
                                          engine::Vector3 direction) {
  return Instantiate(resource, position, engine::LookRotation(direction));
}

engine::GameObject* MyEngine::Instantiate(const engine::Template& resource, engine::Vector3 position,
                                          engine::Quaternion rotation) {
  return engine::Resources::Instantiate(resource, position, rotation);
}

// A null object is passed back without being parented, so callers have to check the result.
engine::GameObject* MyEngine::InstantiateAndParent(const engine::Template& resource, engine::Vector3 position,
                                                   engine::Vector3 direction, engine::Transform& parent) {
  engine::GameObject* object = Instantiate(resource, position, direction);
  if (object) object->transform().SetParent(&parent);
  return object;
}

// Null comes back when presenting is off, no effect is given or nothing could be created.
engine::GameObject* MyEngine::PlayEffect(const engine::Template* effect, engine::Vector3 position,
                                         engine::Vector3 direction) {
  if (!presenting || !effect) return nullptr;
  engine::GameObject* object = Instantiate(*effect, position, direction);
  if (!object) return nullptr;
  // The first particle system found sets the lifetime. Without one, or with a duration of 0, no
  // Destroy is scheduled and the object stays until something else removes it.
  if (auto* particles = object->GetComponentInChildren<engine::ParticleSystem>(); particles && particles->duration > 0) {
    engine::Object::Destroy(object, particles->duration);
  }
  return object;
}

void MyEngine::PopupDamage(const std::string& text, engine::Vector3 position, engine::Color color) {
  if (!presenting) return;
  engine::Quaternion rotation;
  if (engine::Camera* camera = engine::Camera::Main()) {
    // The direction runs from the camera to the popup: a camera at z -10 and a popup at z 0 give
    // +10 along z. Without a main camera the default rotation stays.
    rotation = engine::LookRotation(position - camera->transform().Position());
  }
  engine::GameObject* popup = engine::Resources::Instantiate(Constants::UI_POPUP_DAMAGE, position, rotation);
  if (!popup) return;
  auto* label = popup->GetComponentInChildren<engine::Text3D>();
  // The template may come without a label or a RisingLabel; each is added only when absent, so it
  // is not doubled.
  if (!label) label = &popup->AddComponent<engine::Text3D>();
  label->text = text;
  label->color = color;
  if (!popup->GetComponent<RisingLabel>()) popup->AddComponent<RisingLabel>();
  engine::Object::Destroy(popup, POPUP_SECONDS);
}

void MyEngine::PlayAudio(engine::AudioSource& source, const AudioClips& clips, float volume, float pitchVariation) {
  if (clips.empty() || !presenting) return;
  source.volume = volume;
  // A pitchVariation of 0.1 gives a pitch between 0.9 and 1.1.
  source.pitch = engine::Random::Presentation().Range(1.0f - pitchVariation, 1.0f + pitchVariation);
  // Relies on Range leaving out its upper bound: with three clips the index has to stay within 0
  // to 2.
  source.clip = clips[engine::Random::Presentation().Range(0, static_cast<int>(clips.size()))];
  source.Play();
}

void MyEngine::PlayAudioAtLocation(const AudioClips& clips, engine::Vector3 position, float volume,
                                   float pitchVariation, float radius) {
  // Tested here as well as in PlayAudio, so that no speaker object is created when there is
  // nothing to play.
  if (clips.empty() || !presenting) return;
  engine::GameObject* speaker = engine::GameObject::Create("One shot audio");
  speaker->transform().SetPosition(position);
  auto& source = speaker->AddComponent<engine::AudioSource>();
  source.spatialBlend = 1;
  source.minDistance = radius;
  PlayAudio(source, clips, volume, pitchVariation);
  // Has to follow PlayAudio, which picks the clip whose length sets the speaker's lifetime.
  engine::Object::Destroy(speaker, source.clip ? source.clip->Length() : 0.0f);
}

void MyEngine::FadeInOutAudio(engine::AudioSource& source, bool fadeIn, float seconds) {
  auto& fade = source.gameObject().AddComponent<FadeAudio>();
  fade.fadeIn = fadeIn;
  // The length goes into fadeInTime for both directions, fading out included.
  fade.fadeInTime = seconds;
}

void MyEngine::FadeInOutImage(ScreenOverlay& image, bool fadeIn, float seconds) {
  auto& fade = image.gameObject().AddComponent<FadeImage>();
  // The fields are filled in after the component is added and must be in place before its Start,
  // which reads fadeIn. waitFor stays unset, so the fade begins without a hold.
  fade.image = &image;
  fade.fadeIn = fadeIn;
  fade.fadeTime = seconds;
}

bool MyEngine::Presenting() { return presenting; }

void MyEngine::SetPresenting(bool value) { presenting = value; }

}  // namespace foundation
