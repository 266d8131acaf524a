/*
 * Keeps a list of builders for each scene and registers a callback that makes the scene's base and
 * then runs that list. The list is read when the callback runs, so builders added after Register
 * still take part. ClearBuilders empties the lists but leaves the registrations, after which a
 * scene gets its base alone.
 */
#include "foundation/scenes.h"

#include <array>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/dispatcher.h"
#include "foundation/error_manager.h"
#include "foundation/scene_changer.h"
#include "foundation/screen_overlay.h"
#include "foundation/startup.h"

namespace foundation {

namespace {

std::array<std::vector<Scenes::Builder>, Scenes::COUNT>& Builders() {
  // Created on first use, so a builder can be added even while other globals are still being
  // initialised.
  static std::array<std::vector<Scenes::Builder>, Scenes::COUNT> builders;
  return builders;
}

constexpr int FOREGROUND_DEPTH = 1000;

ScreenOverlay& AddOverlay(engine::GameObject& object, float alpha) {
  auto& overlay = object.AddComponent<ScreenOverlay>();
  overlay.color = {0, 0, 0, alpha};
  overlay.depth = FOREGROUND_DEPTH;
  return overlay;
}

void BuildBase(int scene) {
  Dispatcher::Initialize();
  engine::GameObject* changer = engine::GameObject::Create("Scene Changer");
  // Starts clear, because the scene changer darkens it on the way out.
  changer->AddComponent<SceneChanger>().foreground = &AddOverlay(*changer, 0);
  if (scene != Scenes::MAIN_MENU) return;

  engine::GameObject* startup = engine::GameObject::Create("Startup");
  // The menu appears out of black once the start-up lets it.
  startup->AddComponent<Startup>().fadeInOverlay = &AddOverlay(*startup, 1);
  engine::GameObject::Create("Error Manager")->AddComponent<ErrorManager>();
}

}  // namespace

void Scenes::AddBuilder(int scene, Builder builder) {
  // The number indexes a fixed array of COUNT lists, so it is checked first.
  if (scene < 0 || scene >= COUNT) {
    engine::Log::Error("No scene " + std::to_string(scene) + " to add to");
    return;
  }
  Builders()[scene].push_back(std::move(builder));
}

void Scenes::ClearBuilders() {
  for (auto& list : Builders()) list.clear();
}

void Scenes::Register() {
  for (int scene = 0; scene < COUNT; ++scene) {
    // The number is captured by value, since the loop variable is gone when the callback runs.
    engine::SceneManager::Register(scene, [scene] {
      BuildBase(scene);
      for (const Builder& builder : Builders()[scene]) builder();
    });
  }
}

}  // namespace foundation
