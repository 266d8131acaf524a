/*
 * Stateless helpers, apart from a material and a pattern that are each built once on first use.
 * The number texts share Truncated and differ in their decimals, ending and prefix, and the colour
 * blend rests on LerpColor.
 */
#include "foundation/utility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

#include "engine/resources.h"
#include "engine/settings.h"
#include "foundation/constants.h"

namespace foundation {

namespace {

// Truncates the decimal text of the number rather than the binary value, so that 1.15 stays
// 1.15 and is not shown as 1.14. Trailing zeros go, as in the shortest text of the value.
std::string Truncated(float number, int decimals, std::string_view emptyDecimals) {
  // The longest fixed text of a float is about fifty characters, so the buffer holds any value and
  // the error code need not be read.
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed).ptr;
  std::string text(buffer, end);
  if (auto point = text.find('.'); point != std::string::npos) {
    // At one decimal 5.04 is cut to "5.0", stripped to "5" and given ".0" again below, while 12.34
    // ends as "12.3".
    text.resize(std::min(text.size(), point + 1 + decimals));
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // At one decimal -0.04 is cut to "-0.0" and stripped to "-0"; the sign would be misleading on a
  // zero.
  if (text == "-0") text = "0";
  if (text.find_first_of(".,") == std::string::npos) text += emptyDecimals;
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
  t = engine::Clamp01(t);
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
          engine::Lerp(a.a, b.a, t)};
}

// The values set first serve when there is no resource, and as fallbacks for settings it lacks.
engine::Material LoadTrailMaterial() {
  engine::Material material;
  material.shader = engine::Material::Shader::Unlit;
  material.transparent = true;
  if (const engine::Template* resource = engine::Resources::Load("Trail")) {
    engine::Settings settings(resource->data, resource->path);
    material.color = settings.Get("color", material.color);
    material.transparent = settings.Get("transparent", material.transparent);
  }
  return material;
}

}  // namespace

const engine::Material& Utility::trailMaterial() {
  static const engine::Material material = LoadTrailMaterial();
  return material;
}

void Utility::ApproximateValue(float target, float& value, float rate) {
  // Snapping when less than a step remains prevents overshoot and swinging around the target: from
  // 8 toward 10 at rate 1.5 the values are 9.5, then 10.
  if (std::fabs(value - target) < rate) value = target;
  else value += value < target ? rate : -rate;
}

std::vector<std::string> Utility::GetBracketsInString(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open)) {
    // The first closing brace ends the text, so braces do not nest, and "{}" yields an empty entry
    // that keeps later ones in position. An unclosed brace ends the search.
    std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    found.emplace_back(text.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return found;
}

std::string Utility::RoundNumber(float number) { return Truncated(number, 1, ".0"); }

std::string Utility::RoundNumber2(float number) { return Truncated(number, 2, ".00"); }

std::string Utility::Money(float number) { return "$ " + Truncated(number, 2, ".00"); }

engine::Color Utility::TripleColorLerp(engine::Color a, engine::Color b, engine::Color c, float f) {
  // Each half is stretched to 0..1: f = 0.75 gives the midpoint of b and c. LerpColor clamps, so f
  // outside 0..1 stays at a or c.
  return f <= 0.5f ? LerpColor(a, b, f * 2) : LerpColor(b, c, (f - 0.5f) * 2);
}

engine::Color Utility::NextAvailableColor(const std::vector<engine::Color>& usedColors, engine::Color currentColor) {
  const auto& swatch = Constants::ColorSwatch;
  auto current = std::find(swatch.begin(), swatch.end(), currentColor);
  if (current == swatch.end()) return swatch.front();
  std::size_t start = static_cast<std::size_t>(current - swatch.begin());
  // The last step comes back to the current colour itself, which is thus kept if it is unused and
  // all others are taken.
  for (std::size_t step = 1; step <= swatch.size(); ++step) {
    const engine::Color& candidate = swatch[(start + step) % swatch.size()];
    if (std::find(usedColors.begin(), usedColors.end(), candidate) == usedColors.end()) return candidate;
  }
  // Every colour taken: more players than colours, which a match never admits.
  return currentColor;
}

std::string Utility::ItemResourcePath(const std::string& name, Enums::ItemType type) {
  switch (type) {
    case Enums::ItemType::Weapon: return "Projectiles/" + name;
    case Enums::ItemType::Armor: return "Armor/" + name;
    case Enums::ItemType::Utility: return "Utility/" + name;
  }
  return name;
}

bool Utility::ValidateEmail(const std::string& text) {
  static const std::regex pattern{std::string(emailRegex)};
  return std::regex_search(text, pattern);
}

}  // namespace foundation
