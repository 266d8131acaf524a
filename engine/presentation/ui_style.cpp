/*
 * Overwrites a whole ImGui style with the game's spacing, rounding and colours. Most colours come
 * from the UiStyle palette in the header, some with another alpha through WithAlpha, and a few are
 * literal values for hover, active and grab states. Apply reads nothing from the style it is
 * given, so running it again gives the same result.
 */
#include "engine/presentation/ui_style.h"

namespace engine {
namespace {

// Replaces the alpha, where UiStyle::Rgba scales it: PANEL_LIGHT has 0.95 of its own and still
// comes out at 0.98 for popups.
ImVec4 WithAlpha(ImVec4 c, float a) { return {c.x, c.y, c.z, a}; }

}  // namespace

void UiStyle::Apply(ImGuiStyle& style) {
  // Back to ImGui's defaults first: sizes and colours not set below keep those defaults, and
  // whatever the caller had changed before is lost.
  style = ImGuiStyle();
  style.WindowPadding = {20, 18};
  // The vertical padding counts twice: with the default 24-point font a button is 24 + 2 * 12 = 48
  // points high.
  style.FramePadding = {18, 12};
  style.ItemSpacing = {14, 12};
  style.ItemInnerSpacing = {10, 8};
  // Fingers are less exact than a mouse: accept touches a little outside each control.
  style.TouchExtraPadding = {6, 6};
  style.IndentSpacing = 24;
  style.ScrollbarSize = 26;
  style.GrabMinSize = 30;
  style.WindowBorderSize = 0;
  style.ChildBorderSize = 0;
  style.PopupBorderSize = 0;
  style.FrameBorderSize = 0;
  style.WindowRounding = 18;
  style.ChildRounding = 14;
  style.FrameRounding = 12;
  style.PopupRounding = 14;
  style.ScrollbarRounding = 12;
  style.GrabRounding = 12;
  style.TabRounding = 12;
  style.WindowTitleAlign = {0.5f, 0.5f};
  style.ButtonTextAlign = {0.5f, 0.5f};
  style.AntiAliasedLines = true;
  style.AntiAliasedFill = true;

  ImVec4* c = style.Colors;
  c[ImGuiCol_Text] = TEXT;
  c[ImGuiCol_TextDisabled] = TEXT_DIM;
  c[ImGuiCol_WindowBg] = PANEL;
  // A child is drawn over its window's background, so at 0.55 some of PANEL shows through.
  c[ImGuiCol_ChildBg] = WithAlpha(PANEL_LIGHT, 0.55f);
  c[ImGuiCol_PopupBg] = WithAlpha(PANEL_LIGHT, 0.98f);
  c[ImGuiCol_Border] = WithAlpha(SKY, 0.25f);
  c[ImGuiCol_BorderShadow] = {0, 0, 0, 0};
  c[ImGuiCol_FrameBg] = PANEL_LIGHT;
  c[ImGuiCol_FrameBgHovered] = {0.18f, 0.25f, 0.36f, 1};
  c[ImGuiCol_FrameBgActive] = {0.22f, 0.30f, 0.43f, 1};
  c[ImGuiCol_TitleBg] = PANEL_LIGHT;
  c[ImGuiCol_TitleBgActive] = PANEL_LIGHT;
  c[ImGuiCol_TitleBgCollapsed] = WithAlpha(PANEL_LIGHT, 0.7f);
  c[ImGuiCol_MenuBarBg] = PANEL_LIGHT;
  c[ImGuiCol_ScrollbarBg] = WithAlpha(PANEL, 0.4f);
  c[ImGuiCol_ScrollbarGrab] = {0.30f, 0.37f, 0.48f, 1};
  c[ImGuiCol_ScrollbarGrabHovered] = {0.38f, 0.45f, 0.57f, 1};
  c[ImGuiCol_ScrollbarGrabActive] = ACCENT;
  c[ImGuiCol_CheckMark] = ACCENT;
  c[ImGuiCol_SliderGrab] = ACCENT;
  c[ImGuiCol_SliderGrabActive] = ACCENT_HOVER;
  c[ImGuiCol_Button] = ACCENT;
  c[ImGuiCol_ButtonHovered] = ACCENT_HOVER;
  c[ImGuiCol_ButtonActive] = ACCENT_ACTIVE;
  c[ImGuiCol_Header] = WithAlpha(SKY, 0.35f);
  c[ImGuiCol_HeaderHovered] = WithAlpha(SKY, 0.55f);
  c[ImGuiCol_HeaderActive] = WithAlpha(SKY, 0.75f);
  c[ImGuiCol_Separator] = WithAlpha(SKY, 0.25f);
  c[ImGuiCol_SeparatorHovered] = WithAlpha(SKY, 0.6f);
  c[ImGuiCol_SeparatorActive] = SKY;
  c[ImGuiCol_ResizeGrip] = WithAlpha(SKY, 0.2f);
  c[ImGuiCol_ResizeGripHovered] = WithAlpha(SKY, 0.5f);
  c[ImGuiCol_ResizeGripActive] = SKY;
  c[ImGuiCol_Tab] = PANEL_LIGHT;
  c[ImGuiCol_TabHovered] = ACCENT_HOVER;
  c[ImGuiCol_TabActive] = ACCENT;
  c[ImGuiCol_TabUnfocused] = PANEL_LIGHT;
  c[ImGuiCol_TabUnfocusedActive] = WithAlpha(ACCENT, 0.7f);
  c[ImGuiCol_PlotHistogram] = ACCENT;
  c[ImGuiCol_TextSelectedBg] = WithAlpha(SKY, 0.4f);
  c[ImGuiCol_NavHighlight] = ACCENT_HOVER;
  // Drawn over what lies behind a modal window: at 0.6 alpha, 40 percent of it still shows.
  c[ImGuiCol_ModalWindowDimBg] = {0.02f, 0.03f, 0.06f, 0.6f};
}

}  // namespace engine
