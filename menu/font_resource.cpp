/*
 * Turns a JSON description into lists of font faces and later picks out those whose files are on
 * disk. Parse checks the shape alone, so a well-formed font can still have no usable face;
 * MainFace and AvailableFallbacks look at the disk when called.
 */
#include "menu/font_resource.h"

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace menu {
namespace {

bool Exists(const FontFace& face) {
  // With an error code the query does not throw, and a file that cannot be examined counts as
  // absent.
  std::error_code error;
  return std::filesystem::is_regular_file(face.file, error);
}

bool ReadFaces(const nlohmann::json& list, std::vector<FontFace>& faces) {
  if (!list.is_array()) return false;
  for (const auto& entry : list) {
    // One bad entry fails the whole list. Faces read before it stay in the vector, which Parse
    // then drops with the font.
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) return false;
    FontFace face{entry["file"].get<std::string>(), 0};
    if (entry.contains("index")) {
      if (!entry["index"].is_number_integer() || entry["index"].get<int>() < 0) return false;
      face.index = entry["index"].get<int>();
    }
    faces.push_back(std::move(face));
  }
  return true;
}

}  // namespace

std::optional<FontResource> FontResource::Parse(const nlohmann::json& description, std::string_view path) {
  FontResource font;
  // The key checks come before the lookups because indexing a const object with a missing key is
  // not allowed.
  bool valid = description.is_object() && description.contains("faces") &&
               ReadFaces(description["faces"], font.faces) && !font.faces.empty() &&
               (!description.contains("fallbacks") || ReadFaces(description["fallbacks"], font.fallbacks));
  if (!valid) {
    engine::Log::Error("Font resource is malformed: " + std::string(path));
    return std::nullopt;
  }
  return font;
}

std::optional<FontFace> FontResource::MainFace() const {
  for (const auto& face : faces)
    if (Exists(face)) return face;
  return std::nullopt;
}

std::vector<FontFace> FontResource::AvailableFallbacks() const {
  std::vector<FontFace> available;
  for (const auto& face : fallbacks)
    if (Exists(face)) available.push_back(face);
  return available;
}

}  // namespace menu
