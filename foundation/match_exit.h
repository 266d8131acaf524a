#pragma once
// What must end when the player leaves a match: the network subsystem stops its server and
// disconnects its client here, the battlefield destroys the item objects kept across scenes.
#include <functional>
#include <string>

namespace foundation {

class MatchExit {
 public:
  MatchExit() = delete;

  // Handlers run in the order they were added; a name added again replaces the handler.
  static void AddHandler(std::string name, std::function<void()> handler);
  static void RemoveHandler(const std::string& name);
  static void Run();
};

}  // namespace foundation
