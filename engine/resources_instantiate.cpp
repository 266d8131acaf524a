// Building object trees from templates.
#include <algorithm>
#include <string>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object_registry.h"
#include "engine/resources.h"
#include "engine/settings.h"

namespace engine {
namespace {

// Templates may nest other templates; a loop must not recurse forever.
constexpr int MAX_TEMPLATE_DEPTH = 32;

// "Items/BasicProjectile" gives "BasicProjectile"; a path without a slash comes back whole.
std::string LastName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Declared ahead because Build and BuildNested call each other.
GameObject* Build(const nlohmann::json& node, const std::string& templateName, Transform* parent,
                  std::string defaultName, int depth);

// The object's present values serve as the defaults. That lets BuildNested run this a second time
// on a finished object and change only the fields the referring node gives.
void ApplyObjectSettings(GameObject& object, const nlohmann::json& node, const std::string& templateName) {
  object.name = Settings::Get<std::string>(node, "name", object.name, templateName);
  object.tag = Settings::Get<std::string>(node, "tag", object.tag, templateName);
  // Layers stay within 0 to 31: 40 becomes 31 and -3 becomes 0.
  object.layer = std::clamp(Settings::Get<int>(node, "layer", object.layer, templateName), 0, 31);
  Transform& transform = object.transform();
  transform.localPosition = Settings::Get<Vector3>(node, "position", transform.localPosition, templateName);
  transform.localRotation = Settings::Get<Quaternion>(node, "rotation", transform.localRotation, templateName);
  transform.localScale = Settings::Get<Vector3>(node, "scale", transform.localScale, templateName);
}

void AddComponents(GameObject& object, const nlohmann::json& node, const std::string& templateName) {
  auto found = node.find("components");
  if (found == node.end()) return;
  if (!found->is_array()) {
    Log::Warning("Template " + templateName + ": components is not a list; none added");
    return;
  }
  for (const nlohmann::json& entry : *found) {
    // The key is checked first because operator[] on a const json must not be used with a missing
    // key. A non-object entry, a missing type and a type that is not a string all end as an empty
    // optional and share one warning.
    auto type = Settings::Convert<std::string>(entry.is_object() && entry.contains("type") ? entry["type"] : nlohmann::json());
    if (!type) {
      Log::Warning("Template " + templateName + ": a component without a type name was skipped");
      continue;
    }
    // The component gets its whole entry as settings, so "type" is among the fields it sees.
    ComponentRegistry::Create(*type, object, Settings(entry, templateName));
  }
}

// Builds the other template under the same parent, then lays the referring node's own name, tag,
// layer and placement over the result. With references inside references the innermost settings
// are applied first, so the outermost node wins.
GameObject* BuildNested(const nlohmann::json& node, const std::string& templateName, Transform* parent, int depth) {
  // Build has already checked that the key exists, which this const lookup relies on.
  auto path = Settings::Convert<std::string>(node["template"]);
  const Template* nested = path ? Resources::Load(*path) : nullptr;
  if (!nested) {
    Log::Warning("Template " + templateName + ": nested template could not be loaded; skipped");
    return nullptr;
  }
  // Passing depth + 1 is what stops a template that refers to itself: each round counts towards
  // the limit in Build.
  GameObject* object = Build(nested->data, nested->path, parent, LastName(nested->path), depth + 1);
  if (object) ApplyObjectSettings(*object, node, templateName);
  return object;
}

// Creates one object with its components and children, depth first. Null means that this node was
// skipped; objects already built above it stay.
GameObject* Build(const nlohmann::json& node, const std::string& templateName, Transform* parent,
                  std::string defaultName, int depth) {
  // Child levels and nested templates share one count. The root is depth 0, so depths 0 to 32 are
  // built and 33 is refused.
  if (depth > MAX_TEMPLATE_DEPTH) {
    Log::Error("Template " + templateName + " nests too deeply; the rest was skipped");
    return nullptr;
  }
  if (!node.is_object()) {
    Log::Error("Template " + templateName + " is not an object description");
    return nullptr;
  }
  if (node.contains("template")) return BuildNested(node, templateName, parent, depth);

  GameObject* object = GameObject::Create(std::move(defaultName));
  // The parent is set before the settings are applied, so the local position, rotation and scale
  // from the template are written last.
  if (parent) object->transform().SetParent(parent, false);
  ApplyObjectSettings(*object, node, templateName);
  // Components are created before the child objects exist, so code that runs during creation
  // cannot find those children yet.
  AddComponents(*object, node, templateName);
  if (auto children = node.find("children"); children != node.end()) {
    if (children->is_array()) {
      // The result is ignored on purpose: a child that fails has logged its reason, and its
      // siblings are still built.
      for (const nlohmann::json& child : *children)
        Build(child, templateName, &object->transform(), "GameObject", depth + 1);
    } else {
      Log::Warning("Template " + templateName + ": children is not a list; none added");
    }
  }
  // Switched off last, once the components and the whole subtree are in place.
  if (!Settings::Get<bool>(node, "active", true, templateName)) object->SetActive(false);
  return object;
}

// Null position or rotation keeps what the template says. The root is placed before the awake
// batch ends, and the batch is also ended when Build returns null, so each begin meets its end.
GameObject* BuildTree(const Template& resource, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  ObjectRegistry& registry = ObjectRegistry::Instance();
  registry.BeginAwakeBatch();
  GameObject* root = Build(resource.data, resource.path, parent, LastName(resource.path), 0);
  if (root && position) root->transform().SetPosition(*position);
  if (root && rotation) root->transform().SetRotation(*rotation);
  registry.EndAwakeBatch();
  return root;
}

}  // namespace

GameObject* Resources::Instantiate(std::string_view path) {
  const Template* resource = Load(path);
  return resource ? Instantiate(*resource) : nullptr;
}

GameObject* Resources::Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent) {
  const Template* resource = Load(path);
  return resource ? Instantiate(*resource, position, rotation, parent) : nullptr;
}

GameObject* Resources::Instantiate(const Template& resource) { return BuildTree(resource, nullptr, nullptr, nullptr); }

// The addresses point at this call's own parameters, which outlive BuildTree; it must not keep
// them.
GameObject* Resources::Instantiate(const Template& resource, Vector3 position, Quaternion rotation, Transform* parent) {
  return BuildTree(resource, parent, &position, &rotation);
}

}  // namespace engine
