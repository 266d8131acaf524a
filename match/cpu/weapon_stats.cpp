/*
 * Gives the CPU opponent figures to compare by loading the template an item refers to, searching
 * its object tree for a projectile and letting a temporary projectile parse the settings found.
 */
#include "match/cpu/weapon_stats.h"

#include "battlefield/items/item.h"
#include "battlefield/projectiles/projectile.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace match {
namespace {

constexpr const char* PROJECTILE_TYPE = "Projectile";

// Searches depth first, a node's own components before its children, and stops at the first match.
// The pointer leads into the template's data and is valid only while that data stays in place.
const nlohmann::json* FindProjectile(const nlohmann::json& node) {
  if (!node.is_object()) return nullptr;
  if (auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (engine::Settings::Text(component, "type") == PROJECTILE_TYPE) return &component;
    }
  }
  if (auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const nlohmann::json& child : *children)
      if (const nlohmann::json* found = FindProjectile(child)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<CPUAim::WeaponOption> WeaponStats::Of(const battlefield::Item& item) {
  const std::string path = item.ReferencePath();
  const engine::Template* resource = engine::Resources::Load(path);
  if (!resource) return std::nullopt;
  const nlohmann::json* settings = FindProjectile(resource->data);
  if (!settings) {
    engine::Log::Warning("Weapon " + item.itemName + " fires " + path + ", which holds no projectile");
    return std::nullopt;
  }
  // Read exactly as the projectile reads its own template.
  battlefield::Projectile projectile;
  // This projectile is a local that only parses; its values are copied out before it goes out of
  // scope.
  projectile.Configure(engine::Settings(*settings, path));
  return CPUAim::WeaponOption{item.itemName, projectile.hitRadius, projectile.damage, projectile.weaponType};
}

}  // namespace match
