#pragma once
// Makes components by their type name, for templates: each subsystem registers the
// component types its templates name ("Tank", "Projectile", ...).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings.h"

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
 public:
  // Adds the component to the object and applies the settings. May return null when it
  // refuses the settings (after logging why).
  using Factory = std::function<Component*(GameObject& object, const Settings& settings)>;

  // A later registration under the same name replaces the earlier one.
  static void Register(std::string typeName, Factory factory);
  static bool IsRegistered(std::string_view typeName);
  // Null when the type is unknown or the factory fails; both are logged.
  static Component* Create(std::string_view typeName, GameObject& object, const Settings& settings);
  static std::vector<std::string> TypeNames();
};

}  // namespace engine
