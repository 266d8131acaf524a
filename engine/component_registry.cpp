/*
 * Maps type names to factories and builds components through them. Every access goes through one
 * function, which adds the engine's own types on first use, so they are present before any lookup
 * or outside registration completes.
 */
#include "engine/component_registry.h"

#include <algorithm>
#include <exception>
#include <map>

#include "engine/engine_components.h"
#include "engine/log.h"

namespace engine {
namespace {

std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
  // Built on first call, so code registering during static initialisation does not depend on the
  // order in which files are initialised.
  static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  static bool engineTypesAdded = false;
  if (!engineTypesAdded) {
    // Set first: registering comes back here.
    engineTypesAdded = true;
    RegisterEngineComponents();
  }
  return factories;
}

}  // namespace

void ComponentRegistry::Register(std::string typeName, Factory factory) {
  Factories()[std::move(typeName)] = std::move(factory);
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) { return Factories().contains(typeName); }

Component* ComponentRegistry::Create(std::string_view typeName, GameObject& object, const Settings& settings) {
  auto found = Factories().find(typeName);
  if (found == Factories().end()) {
    Log::Error("Unknown component type " + std::string(typeName) + " in template " + settings.TemplateName());
    return nullptr;
  }
  // A factory's standard exception becomes a logged null, so a bad component does not unwind into
  // the caller. A null the factory returns itself passes through without a log here.
  try {
    return found->second(object, settings);
  } catch (const std::exception& error) {
    Log::Error("Component " + std::string(typeName) + " of template " + settings.TemplateName() +
               " failed: " + error.what());
    return nullptr;
  }
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

}  // namespace engine
