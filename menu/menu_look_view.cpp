/*
 * Wraps Dear ImGui so that the menu panels share one look, in immediate mode: each call draws its
 * widget for the current frame and reports a press at once. Callers take the scale once from the
 * display size and pass it on, and sizes in design points are multiplied by it. The button
 * variants all end in one styled routine and differ in palette, size and placement. The dialog and
 * control styles are pushed in one call and popped in another, so the calls must pair up and nest,
 * with the control style closed before its dialog.
 */
#include "menu/menu_look_view.h"

#include <algorithm>

#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

// In design points, multiplied by the scale where they are used.
constexpr float FOOTER_BUTTON_WIDTH = 320;
constexpr float CENTRED_BUTTON_WIDTH = 300;

}  // namespace

// The tighter of the two ratios wins, so the layout fits both ways: 2400 x 1080 gives min(1.875,
// 1.5) = 1.5. Below half the design size the scale stays at 0.5, to keep text and buttons usable.
float MenuLook::Scale() {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  return std::max(0.5f, std::min(display.x / DESIGN_WIDTH, display.y / DESIGN_HEIGHT));
}

// Looks the text up on every call, so nothing here holds on to an old language. Without a
// Translate instance the result is empty.
std::string MenuLook::Text(std::string_view key) {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty(key) : std::string();
}

namespace {

struct ButtonColors {
  ImVec4 base, hover, active, text, border;
};

// Every push must be matched in the pops below, five colours and three variables; a new one means
// changing the count too, or the style leaks into later widgets.
bool StyledButton(const std::string& label, ImVec2 size, const ButtonColors& colors, bool enabled) {
  ImGui::PushStyleColor(ImGuiCol_Button, colors.base);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, colors.hover);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, colors.active);
  ImGui::PushStyleColor(ImGuiCol_Text, colors.text);
  ImGui::PushStyleColor(ImGuiCol_Border, colors.border);
  // Follows the button's height, so the corners keep their shape at any scale: 76 high gives about
  // 13.7.
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, size.y * 0.18f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.5f, 0.5f});
  ImGui::BeginDisabled(!enabled);
  bool pressed = ImGui::Button(label.c_str(), size);
  ImGui::EndDisabled();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(5);
  return pressed && enabled;
}

// Made on first use: the palette is another unit's static data.
const ButtonColors& Primary() {
  static const ButtonColors colors{UiStyle::ACCENT, UiStyle::ACCENT_HOVER, UiStyle::ACCENT_ACTIVE,
                                   {0.12f, 0.06f, 0.02f, 1}, {1, 0.8f, 0.5f, 0.7f}};
  return colors;
}

const ButtonColors& Secondary() {
  static const ButtonColors colors{{0.1f, 0.13f, 0.2f, 0.82f}, {0.18f, 0.23f, 0.33f, 0.92f},
                                   {0.08f, 0.1f, 0.15f, 0.95f}, UiStyle::TEXT, {1, 1, 1, 0.14f}};
  return colors;
}

}  // namespace

// `size` is in final pixels, so the caller has already applied the scale.
bool MenuLook::Button(const std::string& label, ImVec2 size, bool primary, bool enabled) {
  return StyledButton(label, size, primary ? Primary() : Secondary(), enabled);
}

bool MenuLook::ChoiceButton(const std::string& label, const char* id, float scale, bool enabled, ImVec4 text) {
  // A copy, because the shared secondary palette must keep its own text colour.
  ButtonColors colors = Secondary();
  colors.text = text;
  // ImGui does not draw what follows "##" but counts it in the widget's identity, so two choices
  // showing the same value in one window stay separate.
  return StyledButton(label + "##" + id, {ImGui::GetContentRegionAvail().x, CONTROL_HEIGHT * scale}, colors, enabled);
}

bool MenuLook::WarningButton(const std::string& label, ImVec2 size) {
  static const ButtonColors WARNING{{0.62f, 0.13f, 0.1f, 0.95f}, {0.78f, 0.2f, 0.16f, 1}, {0.5f, 0.1f, 0.08f, 1},
                                    UiStyle::TEXT, {1, 0.6f, 0.5f, 0.6f}};
  return StyledButton(label, size, WARNING, true);
}

void MenuLook::BeginDialog(const char* id, float width, float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // The background list is drawn behind all windows, so this dims the scene but not the dialog.
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, display, UiStyle::Rgba(0, 0, 0, 0.35f));
  ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  // A height of 0 lets ImGui fit the window to its content, while the width is fixed and capped at
  // the display's.
  ImGui::SetNextWindowSize({std::min(width * scale, display.x), 0});
  // Pushed before Begin, which reads the padding, rounding and border when it opens the window.
  // They stay in force until EndDialog.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {44 * scale, 26 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{0.06f, 0.08f, 0.13f, 0.94f});
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4{1, 0.6f, 0.2f, 0.35f});
  ImGui::Begin(id, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                ImGuiWindowFlags_AlwaysAutoResize);
}

void MenuLook::EndDialog() {
  // ImGui requires End whatever Begin returned; the pops then match BeginDialog's two colours and
  // three variables.
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

void MenuLook::Heading(const std::string& text) {
  ImGui::PushFont(engine::UiFonts::Heading());
  // The text goes through "%s" so that a percent sign in a translation is not taken as a format.
  ImGui::TextColored(UiStyle::ACCENT, "%s", text.c_str());
  ImGui::PopFont();
}

void MenuLook::Caption(const std::string& text, float scale) {
  ImGui::Dummy({0, 2 * scale});
  ImGui::TextColored(UiStyle::TEXT, "%s", text.c_str());
}

void MenuLook::PushControlStyle(float scale, float height) {
  // A frame is as tall as its font plus twice the padding: height 58 at scale 1 with a 27 pixel
  // font gives 15.5 above and below. The current font is measured, so push the one the controls
  // will use first. A font taller than the height gets no padding rather than a negative one.
  float padding = height > 0 ? std::max(0.0f, (height * scale - ImGui::GetFontSize()) / 2) : 9 * scale;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {16 * scale, padding});
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 34 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 10 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10 * scale);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4{0.13f, 0.17f, 0.25f, 1});
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, UiStyle::ACCENT);
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, UiStyle::ACCENT_HOVER);
}

void MenuLook::PopControlStyle() {
  // The counts match the three colours and four variables of PushControlStyle.
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(4);
}

bool MenuLook::CentredButton(const std::string& label, float scale) {
  float width = CENTRED_BUTTON_WIDTH * scale;
  ImGui::Dummy({0, 14 * scale});
  // The cursor is relative to the window, so a 640 wide dialog at scale 1 starts the button at
  // (640 - 300) / 2 = 170.
  ImGui::SetCursorPosX((ImGui::GetWindowWidth() - width) / 2);
  return Button(label, {width, BUTTON_HEIGHT * scale}, true);
}

// Both buttons shrink together when space is short, keeping a gap of 20: with 600 free at scale 1
// each is 290 wide, with 800 the full 320. Their labels must differ, as ImGui tells them apart by
// label alone.
int MenuLook::FooterButtons(const std::string& left, const std::string& right, bool rightEnabled, float scale) {
  float width = std::min(FOOTER_BUTTON_WIDTH * scale, (ImGui::GetContentRegionAvail().x - 20 * scale) / 2);
  ImVec2 size{width, BUTTON_HEIGHT * scale};
  ImGui::Dummy({0, 14 * scale});
  int pressed = Button(left, size, false) ? 1 : 0;
  // The offset counts from the window's left edge, so the second button ends exactly at the
  // content's right edge.
  ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - width);
  if (Button(right, size, true, rightEnabled)) pressed = 2;
  return pressed;
}

}  // namespace menu
