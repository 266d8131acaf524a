#include "battlefield/controls/controls_view.h"

#include <imgui.h>

#include <array>
#include <cmath>
#include <string>

#include "battlefield/controls/gamepad_ui.h"
#include "battlefield/controls/input_ui.h"
#include "battlefield/controls/powerup_ui.h"
#include "engine/game_object.h"
#include "engine/screen.h"

namespace battlefield {
namespace {

constexpr ImU32 FACE = IM_COL32(20, 24, 28, 110);
constexpr ImU32 LINE = IM_COL32(235, 235, 235, 200);
constexpr ImU32 LIT = IM_COL32(255, 196, 64, 230);
constexpr ImU32 FIRE = IM_COL32(210, 48, 36, 200);
constexpr float OUTLINE = 2;
// The pad's arrows sit at this share of its radius from the centre.
constexpr float RING = 0.7f;

struct Box {
  ImVec2 min, max;
  ImVec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  float Radius() const { return (max.x - min.x) / 2; }
  // Pulled in by half the outline, so the outline's stroke stays inside the control.
  Box Inset() const {
    constexpr float HALF = OUTLINE / 2;
    return {{min.x + HALF, min.y + HALF}, {max.x - HALF, max.y - HALF}};
  }
};

// Input's frame has y up from the bottom; ImGui's runs down from the top.
Box ToScreen(engine::Rect rect) {
  float top = static_cast<float>(engine::Screen::height) - rect.y - rect.height;
  return {{rect.x, top}, {rect.x + rect.width, top + rect.height}};
}

// An invisible interface window over the control, so touches there count as the interface's.
// The window's own clip rectangle leaves out its padding, which would cut the control's
// sides off: drawing is clipped to the whole control instead. Pair with Unclaim.
ImDrawList* Claim(const std::string& id, const Box& box) {
  ImGui::SetNextWindowPos(box.min);
  ImGui::SetNextWindowSize({box.max.x - box.min.x, box.max.y - box.min.y});
  constexpr ImGuiWindowFlags FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                     ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::Begin(id.c_str(), nullptr, FLAGS);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  draw->PushClipRect(box.min, box.max, false);
  return draw;
}

void Unclaim(ImDrawList* draw) {
  draw->PopClipRect();
  ImGui::End();
}

void Arrow(ImDrawList* draw, ImVec2 center, float size, float dx, float dy, ImU32 color) {
  // dy points up on screen, so it is negated for ImGui.
  float length = std::sqrt(dx * dx + dy * dy);
  ImVec2 d{dx / length, -dy / length}, n{-d.y, d.x};
  ImVec2 tip{center.x + d.x * size, center.y + d.y * size};
  ImVec2 a{center.x + n.x * size * 0.6f, center.y + n.y * size * 0.6f};
  ImVec2 b{center.x - n.x * size * 0.6f, center.y - n.y * size * 0.6f};
  draw->AddTriangleFilled(tip, a, b, color);
}

void DrawPad(const GamepadUI& pad, int index) {
  Box box = ToScreen(pad.rect);
  ImDrawList* draw = Claim("##gamepad" + std::to_string(index), box);
  Box face = box.Inset();
  ImVec2 c = face.Center();
  float r = face.Radius();
  draw->AddCircleFilled(c, r, FACE, 48);
  draw->AddCircle(c, r, LINE, 48, OUTLINE);
  // Arrows on a ring inside the face: the diagonal cells' centres would put theirs on the rim.
  constexpr int DIRECTIONS = std::tuple_size_v<decltype(pad.Areas())>;
  for (int direction = 0; direction < DIRECTIONS; ++direction) {
    engine::Vector2 v = GamepadUI::DirectionVector(direction, {});
    float reach = r * RING / v.Magnitude();
    ImVec2 at{c.x + v.x * reach, c.y - v.y * reach};
    bool lit = pad.picture == direction + 1;
    Arrow(draw, at, r * (lit ? 0.18f : 0.13f), v.x, v.y, lit ? LIT : LINE);
  }
  Unclaim(draw);
}

void DrawPower(const PowerupUI& power, int index) {
  Box box = ToScreen(power.rect);
  ImDrawList* draw = Claim("##power" + std::to_string(index), box);
  Box face = box.Inset();
  ImVec2 c = face.Center();
  float r = face.Radius();
  draw->AddRectFilled(face.min, face.max, power.Held() ? LIT : FACE, r * 0.3f);
  draw->AddRect(face.min, face.max, LINE, r * 0.3f, 0, OUTLINE);
  float arm = r * 0.5f, thickness = r * 0.18f;
  draw->AddLine({c.x - arm, c.y}, {c.x + arm, c.y}, LINE, thickness);
  if (power.factor > 0) draw->AddLine({c.x, c.y - arm}, {c.x, c.y + arm}, LINE, thickness);
  Unclaim(draw);
}

void DrawButton(const InputUI& button, int index) {
  Box box = ToScreen(button.rect);
  ImDrawList* draw = Claim("##button" + std::to_string(index), box);
  Box inset = box.Inset();
  ImVec2 c = inset.Center();
  float r = inset.Radius();
  ImU32 face = button.Pressed() ? LIT : (button.button == InputUI::Button::Fire ? FIRE : FACE);
  draw->AddCircleFilled(c, r, face, 40);
  draw->AddCircle(c, r, LINE, 40, OUTLINE);
  switch (button.button) {
    case InputUI::Button::Fire:
      draw->AddCircleFilled(c, r * 0.35f, LINE, 24);
      break;
    case InputUI::Button::NextWeapon:
      Arrow(draw, {c.x - r * 0.2f, c.y}, r * 0.35f, 1, 0, LINE);
      Arrow(draw, {c.x + r * 0.25f, c.y}, r * 0.35f, 1, 0, LINE);
      break;
    case InputUI::Button::Mode:
      draw->AddCircle(c, r * 0.45f, LINE, 24, r * 0.12f);
      Arrow(draw, {c.x + r * 0.45f, c.y}, r * 0.25f, 0, -1, LINE);
      break;
  }
  Unclaim(draw);
}

}  // namespace

void ControlsView::Install() {
  if (engine::GameObject::FindObjectOfType<ControlsView>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Controls View");
  view->AddComponent<ControlsView>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void ControlsView::OnGUI() {
  int index = 0;
  for (const GamepadUI* pad : GamepadUI::All())
    if (pad->IsActiveAndEnabled()) DrawPad(*pad, index++);
  for (const PowerupUI* power : PowerupUI::All())
    if (power->IsActiveAndEnabled()) DrawPower(*power, index++);
  for (const InputUI* button : InputUI::All())
    if (button->IsActiveAndEnabled()) DrawButton(*button, index++);
}

}  // namespace battlefield
