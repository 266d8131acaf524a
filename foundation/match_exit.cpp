/*
 * Holds a process-wide list of named teardown steps and runs them in order when a match is left.
 */
#include "foundation/match_exit.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace foundation {

namespace {

struct Handler {
  std::string name;
  std::function<void()> run;
};

// Built on first use, so a handler can be added even while other static objects are still being
// set up.
std::vector<Handler>& Handlers() {
  static std::vector<Handler> handlers;
  return handlers;
}

}  // namespace

void MatchExit::AddHandler(std::string name, std::function<void()> handler) {
  auto& handlers = Handlers();
  // A replaced handler keeps its old place in the order; a new name goes to the end.
  auto existing = std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.name == name; });
  if (existing != handlers.end()) existing->run = std::move(handler);
  else handlers.push_back({std::move(name), std::move(handler)});
}

void MatchExit::RemoveHandler(const std::string& name) {
  std::erase_if(Handlers(), [&](const Handler& h) { return h.name == name; });
}

void MatchExit::Run() {
  // A copy, so a handler may remove itself.
  std::vector<Handler> handlers = Handlers();
  // A handler that an earlier one removes during this run is still called, because the loop walks
  // the copy.
  for (const Handler& handler : handlers) {
    // One failing step must not keep the others from tearing down.
    try {
      handler.run();
    } catch (const std::exception& error) {
      engine::Log::Error("Leaving the match, " + handler.name + " failed: " + error.what());
    }
  }
}

}  // namespace foundation
