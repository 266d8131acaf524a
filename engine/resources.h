#pragma once
// Game content by resource path: "Items/BasicProjectile" is assets/Items/BasicProjectile.json.
// The assets folder is $ZARKOL_ASSETS, else ../assets beside the executable, else the source
// tree's. Every path is checked before use, so one that came over the network cannot reach
// outside the assets folder.
//
// A template describes an object tree:
//   {"name": "...", "tag": "...", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "RegisteredType", ...settings}],
//    "children": [{...same again...}, {"template": "Other/Path", "position": [...]}]}
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace engine {

class GameObject;
class Transform;

struct Template {
  std::string path;
  nlohmann::json data;
};

class Resources {
 public:
  // Templates are parsed once and kept; the pointer stays valid until ClearCache.
  // Null for an unsafe, missing or broken resource, with an error line the first time only:
  // the failure is remembered until ClearCache.
  static const Template* Load(std::string_view path);
  // Every template under a folder ("Items/" or "Items"), sorted by path; subfolders too.
  static std::vector<const Template*> LoadAll(std::string_view folder);
  // Whole file contents; `extension` includes the dot (".txt").
  static std::optional<std::string> ReadText(std::string_view path, std::string_view extension);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path, std::string_view extension);

  // Builds the template's object tree in the scene; null (logged) when the path does not load.
  static GameObject* Instantiate(std::string_view path);
  static GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& resource);
  static GameObject* Instantiate(const Template& resource, Vector3 position, Quaternion rotation,
                                 Transform* parent = nullptr);

  // A relative path of names separated by "/": no "..", ".", empty names, backslashes,
  // drive letters, NUL or other control characters, and not absolute.
  static bool IsSafePath(std::string_view path);
  // `path` (with `extension`) inside `root`, or empty when unsafe or when links lead outside.
  static std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                            std::string_view path,
                                                            std::string_view extension = {});

  static std::filesystem::path AssetsFolder();
  // For tests and tools: use another assets folder (clears the cache).
  static void SetAssetsFolder(std::filesystem::path folder);
  static void ClearCache();
};

}  // namespace engine
