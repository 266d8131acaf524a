/*
 * Each GUI pass gathers the enabled overlays that are not fully transparent and fills the whole
 * display once per overlay, from an object that survives scene loads.
 */
#include "foundation/screen_overlay_view.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/game_object.h"
#include "foundation/screen_overlay.h"

namespace foundation {

void ScreenOverlayView::Install() {
  if (engine::GameObject::FindObjectOfType<ScreenOverlayView>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Screen Overlay View");
  view->AddComponent<ScreenOverlayView>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ScreenOverlayView::OnGUI() {
  std::vector<ScreenOverlay*> overlays;
  for (ScreenOverlay* overlay : ScreenOverlay::All()) {
    if (overlay->IsActiveAndEnabled() && overlay->color.a > 0) overlays.push_back(overlay);
  }
  // A later rectangle is blended over the earlier ones, so ascending depth leaves the highest in
  // front. The stable sort keeps overlays of equal depth in the order All() gave.
  std::stable_sort(overlays.begin(), overlays.end(),
                   [](const ScreenOverlay* a, const ScreenOverlay* b) { return a->depth < b->depth; });
  ImDrawList* drawList = ImGui::GetForegroundDrawList();
  ImVec2 size = ImGui::GetIO().DisplaySize;
  for (const ScreenOverlay* overlay : overlays) {
    const engine::Color& c = overlay->color;
    drawList->AddRectFilled(ImVec2(0, 0), size, ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)));
  }
}

}  // namespace foundation
