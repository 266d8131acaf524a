#pragma once
// The game's look for ImGui: a dark slate panel palette with a warm orange accent, rounded
// shapes, and hit areas large enough for fingers. Views use the palette for their own
// highlights so every screen matches.
#include <imgui.h>

#include "engine/math.h"

namespace engine {

struct UiStyle {
  static inline const ImVec4 PANEL{0.07f, 0.10f, 0.16f, 0.90f};
  static inline const ImVec4 PANEL_LIGHT{0.13f, 0.18f, 0.27f, 0.95f};
  static inline const ImVec4 ACCENT{0.98f, 0.56f, 0.13f, 1.00f};
  static inline const ImVec4 ACCENT_HOVER{1.00f, 0.68f, 0.30f, 1.00f};
  static inline const ImVec4 ACCENT_ACTIVE{0.85f, 0.42f, 0.05f, 1.00f};
  static inline const ImVec4 SKY{0.30f, 0.68f, 0.95f, 1.00f};
  static inline const ImVec4 TEXT{0.96f, 0.95f, 0.92f, 1.00f};
  static inline const ImVec4 TEXT_DIM{0.64f, 0.68f, 0.75f, 1.00f};
  static inline const ImVec4 GOOD{0.36f, 0.85f, 0.38f, 1.00f};
  static inline const ImVec4 BAD{0.93f, 0.26f, 0.22f, 1.00f};
  static inline const ImVec4 WARNING{0.98f, 0.84f, 0.25f, 1.00f};

  // Sizes in points, so a phone's high-density screen keeps them finger-sized.
  static void Apply(ImGuiStyle& style);

  // Packed colours for draw lists; `alpha` scales the colour's own.
  static ImU32 Rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32({r, g, b, a}); }
  static ImU32 Rgba(ImVec4 c, float alpha = 1) { return Rgba(c.x, c.y, c.z, c.w * alpha); }
  static ImU32 Rgba(const Color& c, float alpha = 1) { return Rgba(c.r, c.g, c.b, c.a * alpha); }
  static ImVec4 ToImVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
};

}  // namespace engine
