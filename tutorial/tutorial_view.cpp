#include "tutorial/tutorial_view.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battlefield/controls/powerup_ui.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "engine/time.h"
#include "tutorial/prompt_lines.h"
#include "tutorial/tutorial_overlay.h"

namespace tutorial {
namespace {

using engine::UiStyle;

// Laid out for a 1280 x 720 screen and scaled to the one in use.
constexpr float DESIGN_WIDTH = 1280;
constexpr float DESIGN_HEIGHT = 720;
constexpr float TEXT_SIZE = 30;
constexpr float MIN_TEXT = 16;
// The prompt's panel sits right of the battle display's tank panel (which ends this far
// from the left edge), below the pause button, and keeps this gap from the column of
// controls on the right.
constexpr float LEFT = 450;
constexpr float TOP = 100;
constexpr float RIGHT_GAP = 20;
constexpr float PADDING_X = 30;
constexpr float PADDING_Y = 18;
constexpr float LINE_GAP = 6;
// The finger, pointing down: its width, its length beyond the fist, and how far and how
// fast it bobs.
constexpr float FINGER_WIDTH = 20;
constexpr float FINGER_LENGTH = 52;
constexpr float FIST_WIDTH = 58;
constexpr float FIST_HEIGHT = 50;
constexpr float BOB = 10;
constexpr float BOB_SPEED = 5;
constexpr ImU32 SKIN = IM_COL32(255, 246, 235, 255);
constexpr ImU32 OUTLINE = IM_COL32(40, 30, 25, 255);
constexpr ImU32 SHADOW = IM_COL32(0, 0, 0, 90);

void DrawMessage(ImDrawList* draw, const TutorialMessage& message, ImVec2 screen, float scale) {
  if (message.text.empty() || message.alpha <= 0) return;
  ImFont* font = engine::UiFonts::Regular();
  const float pixels = std::max(TEXT_SIZE * scale, MIN_TEXT);
  const float padX = PADDING_X * scale, padY = PADDING_Y * scale;
  float right = screen.x;
  for (const battlefield::PowerupUI* power : battlefield::PowerupUI::All())
    if (power->IsActiveAndEnabled()) right = std::min(right, power->rect.x);
  right -= RIGHT_GAP * scale;
  const float left = LEFT * scale;
  const float maxWidth = right - left - 2 * padX;
  std::vector<std::string> lines = BreakLines(message.text, maxWidth, [&](std::string_view piece) {
    return font->CalcTextSizeA(pixels, FLT_MAX, 0, piece.data(), piece.data() + piece.size()).x;
  });
  float width = 0;
  for (const std::string& line : lines) width = std::max(width, font->CalcTextSizeA(pixels, FLT_MAX, 0, line.c_str()).x);
  const float lineHeight = pixels + LINE_GAP * scale;
  const float middle = (left + right) / 2;
  ImVec2 min{middle - width / 2 - padX, TOP * scale};
  ImVec2 max{middle + width / 2 + padX, min.y + lines.size() * lineHeight - LINE_GAP * scale + 2 * padY};
  const float a = std::clamp(message.alpha, 0.0f, 1.0f);
  draw->AddRectFilled(min, max, UiStyle::Rgba(UiStyle::PANEL, 0.88f * a), 18 * scale);
  draw->AddRectFilled({min.x, max.y - 5 * scale}, {max.x, max.y}, UiStyle::Rgba(UiStyle::ACCENT, a), 18 * scale,
                      ImDrawFlags_RoundCornersBottom);
  float y = min.y + padY;
  for (const std::string& line : lines) {
    float lineWidth = font->CalcTextSizeA(pixels, FLT_MAX, 0, line.c_str()).x;
    draw->AddText(font, pixels, {middle - lineWidth / 2, y}, UiStyle::Rgba(UiStyle::TEXT, a), line.c_str());
    y += lineHeight;
  }
}

// A gloved hand pointing down with its fingertip at `tip`.
void DrawFinger(ImDrawList* draw, ImVec2 tip, float scale) {
  auto s = [scale](float points) { return points * scale; };
  const float w = s(FINGER_WIDTH), length = s(FINGER_LENGTH);
  const ImVec2 fingerMin{tip.x - w / 2, tip.y - length - s(FIST_HEIGHT) / 2}, fingerMax{tip.x + w / 2, tip.y};
  const ImVec2 fistMin{tip.x - w / 2 - s(4), tip.y - length - s(FIST_HEIGHT)};
  const ImVec2 fistMax{fistMin.x + s(FIST_WIDTH), tip.y - length + s(6)};
  const float line = std::max(1.5f, s(3));
  for (int pass = 0; pass < 2; ++pass) {
    ImVec2 d = pass == 0 ? ImVec2{s(4), s(4)} : ImVec2{0, 0};
    ImU32 fill = pass == 0 ? SHADOW : SKIN;
    draw->AddRectFilled({fistMin.x + d.x, fistMin.y + d.y}, {fistMax.x + d.x, fistMax.y + d.y}, fill, s(16));
    draw->AddRectFilled({fingerMin.x + d.x, fingerMin.y + d.y}, {fingerMax.x + d.x, fingerMax.y + d.y}, fill, w / 2);
  }
  draw->AddRect(fistMin, fistMax, OUTLINE, s(16), 0, line);
  // The finger over the fist's edge, its outline unbroken.
  draw->AddRectFilled(fingerMin, fingerMax, SKIN, w / 2);
  draw->AddRect(fingerMin, fingerMax, OUTLINE, w / 2, 0, line);
  // Knuckles of the curled fingers, and the thumb along the fist's top.
  for (int k = 1; k <= 2; ++k) {
    float x = fingerMax.x + (fistMax.x - fingerMax.x) * k / 3;
    draw->AddLine({x, fistMax.y - s(18)}, {x, fistMax.y - s(2)}, OUTLINE, line);
  }
  draw->AddLine({fistMin.x + s(10), fistMin.y + s(14)}, {fistMax.x - s(8), fistMin.y + s(14)}, OUTLINE, line);
}

}  // namespace

void TutorialView::Install() {
  if (engine::GameObject::FindObjectOfType<TutorialView>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Tutorial View");
  view->AddComponent<TutorialView>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void TutorialView::OnGUI() {
  for (const TutorialOverlay* overlay : TutorialOverlay::All())
    if (overlay->IsActiveAndEnabled()) Draw(*overlay);
}

void TutorialView::Draw(const TutorialOverlay& overlay) {
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  float scale = std::max(0.5f, std::min(screen.x / DESIGN_WIDTH, screen.y / DESIGN_HEIGHT));
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  DrawMessage(draw, overlay.message, screen, scale);
  const PointingFinger& finger = overlay.pointingFinger;
  if (!finger.shown) return;
  // Input's frame has y up from the bottom; ImGui's runs down from the top.
  float bob = BOB * scale * 0.5f * (1 + std::sin(static_cast<float>(engine::Time::unscaledTime) * BOB_SPEED));
  DrawFinger(draw, {finger.tip.x, screen.y - finger.tip.y - bob}, scale);
}

}  // namespace tutorial
