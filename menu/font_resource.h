#pragma once
// A font resource names the installed font files that draw a language: candidate faces
// (the first one present on the machine is used) and fallback faces merged in for the
// glyphs the main face lacks.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace menu {

struct FontFace {
  std::string file;
  int index = 0;  // face number inside a collection (.ttc)
  bool operator==(const FontFace&) const = default;
};

class FontResource {
 public:
  std::vector<FontFace> faces;
  std::vector<FontFace> fallbacks;

  // None, with a log line naming the resource, when the description is malformed.
  static std::optional<FontResource> Parse(const nlohmann::json& description, std::string_view path);

  // The first candidate face whose file exists, or none.
  std::optional<FontFace> MainFace() const;
  // Fallback faces whose files exist, in order.
  std::vector<FontFace> AvailableFallbacks() const;
};

}  // namespace menu
