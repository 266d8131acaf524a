/*
 * Paints the credit coin and the level bar straight into the current window's draw list. Coin
 * leaves the layout cursor alone, so its caller must keep room for it, while LevelBar claims its
 * own space.
 */
#include "online/reward_look_view.h"

#include <algorithm>

#include "engine/presentation/ui_style.h"

namespace online {

using engine::UiStyle;

namespace {

constexpr float BAR_HEIGHT = 22;

}  // namespace

void RewardLook::Coin(ImVec2 centre, float radius, float alpha) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // The shadow goes first, as later shapes cover earlier ones.
  draw->AddCircleFilled({centre.x + 1.5f, centre.y + 2}, radius, UiStyle::Rgba(0, 0, 0, 0.45f * alpha));
  draw->AddCircleFilled(centre, radius, UiStyle::Rgba(0.98f, 0.78f, 0.22f, alpha));
  draw->AddCircle(centre, radius * 0.68f, UiStyle::Rgba(0.72f, 0.45f, 0.05f, alpha), 24, std::max(1.5f, radius * 0.16f));
}

void RewardLook::LevelBar(float fill, float scale) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  float width = ImGui::GetContentRegionAvail().x;
  float height = BAR_HEIGHT * scale;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->AddRectFilled(at, {at.x + width, at.y + height}, UiStyle::Rgba(1, 1, 1, 0.12f), height / 2);
  fill = std::clamp(fill, 0.0f, 1.0f);
  // Zero draws no fill. Anything more is at least as wide as the bar is high, to keep its round
  // ends: 1 % of 400 would be 4, but 22 is drawn at scale 1.
  if (fill > 0)
    draw->AddRectFilled(at, {at.x + std::max(height, width * fill), at.y + height}, UiStyle::Rgba(UiStyle::SKY), height / 2);
  ImGui::Dummy({width, height});
}

}  // namespace online
