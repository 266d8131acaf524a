#pragma once
// The five scenes by number. Foundation builds each scene's base (the scene changer with its
// black foreground; in the main menu also the start-up and the error manager); every
// subsystem adds its own pieces through AddBuilder, so foundation depends on none of them.
#include <functional>

namespace foundation {

class Scenes {
 public:
  static constexpr int MAIN_MENU = 0;
  static constexpr int BATTLEFIELD = 1;
  static constexpr int SHOP = 2;
  static constexpr int RESULTS = 3;
  static constexpr int TUTORIAL = 4;
  static constexpr int COUNT = 5;

  using Builder = std::function<void()>;

  Scenes() = delete;

  // Runs after the base and the builders added before it; an unknown scene is logged.
  static void AddBuilder(int scene, Builder builder);
  static void ClearBuilders();
  // Registers the five scenes with the engine's scene manager (again after an engine restart).
  static void Register();
};

}  // namespace foundation
