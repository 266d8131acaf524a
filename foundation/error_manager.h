#pragma once
// Shows, once, the error a broken-off match left for the main menu.
#include <functional>
#include <optional>
#include <string>

#include "engine/behaviour.h"

namespace foundation {

class ErrorManager : public engine::Behaviour {
 public:
  // Scene setting: the menu opens its error window with the text, with the main panel to
  // follow when it is closed.
  std::function<void(const std::string& text)> showError;

  // Read on creation, before the start-up's login can clear it.
  void Awake() override;
  void Start() override;

 private:
  std::optional<std::string> pendingMessage;
};

}  // namespace foundation
