#pragma once
// Small shared helpers: stepping a value toward a target, number and money texts, colour
// choice from the player palette, item resource paths and the e-mail check.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/mesh_renderer.h"
#include "foundation/enums.h"

namespace foundation {

class Utility {
 public:
  static constexpr std::string_view emailRegex = R"([a-zA-Z0-9]+@([a-zA-Z0-9]+\.)+[a-zA-Z0-9]+)";

  Utility() = delete;

  // The look of projectile trails, from the resource "Trail" on first use.
  static const engine::Material& trailMaterial();

  // One step of at most `rate` from `value` toward `target`.
  static void ApproximateValue(float target, float& value, float rate);
  // The texts between "{" and "}", in order ("a {x} b {y}" gives x, y).
  static std::vector<std::string> GetBracketsInString(std::string_view text);
  // Truncated toward zero: one decimal ("12.3", "5.0"), two decimals ("5.00"), and money
  // ("$ 1234.00", "$ 1234.5"). The point is always ".".
  static std::string RoundNumber(float number);
  static std::string RoundNumber2(float number);
  static std::string Money(float number);
  // a to b over the first half of f, b to c over the second.
  static engine::Color TripleColorLerp(engine::Color a, engine::Color b, engine::Color c, float f);
  // The palette colour after `currentColor` that nobody uses, walking round the palette;
  // the first palette colour when `currentColor` is not in it.
  static engine::Color NextAvailableColor(const std::vector<engine::Color>& usedColors, engine::Color currentColor);
  static std::string ItemResourcePath(const std::string& name, Enums::ItemType type);
  static bool ValidateEmail(const std::string& text);
};

}  // namespace foundation
