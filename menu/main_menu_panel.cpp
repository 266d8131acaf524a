#include "menu/main_menu_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>

#include <SDL.h>
#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/languages.h"
#include "menu/main_menu_config.h"
#include "menu/menu_fonts_view.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

// The layout is drawn for a 1280 x 720 point screen and scaled to the real one.
constexpr float DESIGN_WIDTH = 1280;
constexpr float DESIGN_HEIGHT = 720;
constexpr float MARGIN = 64;
constexpr float BUTTON_WIDTH = 400;
constexpr float BUTTON_HEIGHT = 80;
constexpr float BUTTON_GAP = 18;
constexpr float LOGO_SIZE = 150;
constexpr const char* LOGO_TEXT = "ZARKOL";

ImU32 Rgba(float r, float g, float b, float a) { return ImGui::ColorConvertFloat4ToU32({r, g, b, a}); }
ImU32 Rgba(ImVec4 c, float alpha = 1) { return ImGui::ColorConvertFloat4ToU32({c.x, c.y, c.z, c.w * alpha}); }

std::string Text(std::string_view key) {
  Translate* translate = Translate::Instance();
  return translate ? translate->GetProperty(key) : std::string();
}

// A little globe beside the language list, so it reads as such in any language.
void DrawGlobe(ImVec2 center, float radius) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImU32 shadow = Rgba(0, 0, 0, 0.5f), line = Rgba(0.96f, 0.95f, 0.92f, 1);
  float thickness = std::max(1.5f, radius * 0.12f);
  for (auto [offset, color] : {std::pair{2.0f, shadow}, std::pair{0.0f, line}}) {
    ImVec2 c{center.x + offset, center.y + offset};
    draw->AddCircle(c, radius, color, 32, thickness);
    for (int i = 0; i <= 32; ++i) {
      float angle = 2.0f * engine::PI * static_cast<float>(i) / 32.0f;
      draw->PathLineTo({c.x + radius * 0.45f * std::sin(angle), c.y + radius * std::cos(angle)});
    }
    draw->PathStroke(color, 0, thickness);
    draw->AddLine({c.x, c.y - radius}, {c.x, c.y + radius}, color, thickness);
    draw->AddLine({c.x - radius, c.y}, {c.x + radius, c.y}, color, thickness);
  }
}

std::string DeviceLocale() {
  std::string locale;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      locale = locales[0].language;
      if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return locale;
}

}  // namespace

void MainMenuPanel::Install() {
  engine::ComponentRegistry::Register("MainMenuPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<MainMenuPanel>();
  });
  Translate::SetDeviceLocale(&DeviceLocale);
}

void MainMenuPanel::Awake() { menu = GetComponent<InvisibleMainMenu>(); }

void MainMenuPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  if (!menu || !translate) return;
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float scale = std::max(0.5f, std::min(display.x / DESIGN_WIDTH, display.y / DESIGN_HEIGHT));
  MenuFonts::UseLanguage(translate->Language(), scale);

  DrawBackdropShade(scale);
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(display);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::Begin("##MainMenu", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PushFont(engine::UiFonts::Regular());
  DrawLogo(scale);
  DrawVersion(scale);
  if (menu->OpenPanel() == InvisibleMainMenu::Panel::Main) {
    DrawMainButtons(scale);
    DrawLanguageList(scale);
  }
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();

  if (menu->OpenPanel() == InvisibleMainMenu::Panel::Options) DrawOptions(scale);
}

void MainMenuPanel::DrawBackdropShade(float scale) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // Darkens the left of the picture under the buttons, fading into the scene.
  float shadeWidth = std::min(display.x, (MARGIN + BUTTON_WIDTH + 260) * scale);
  ImU32 dark = Rgba(0.02f, 0.03f, 0.06f, 0.78f), clear = Rgba(0.02f, 0.03f, 0.06f, 0.0f);
  draw->AddRectFilledMultiColor({0, 0}, {shadeWidth, display.y}, dark, clear, clear, dark);
  draw->AddRectFilledMultiColor({0, display.y * 0.72f}, display, clear, clear, Rgba(0, 0, 0, 0.45f),
                                Rgba(0, 0, 0, 0.45f));
}

void MainMenuPanel::DrawLogo(float scale) {
  ImFont* font = MenuFonts::Logo(scale);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 origin{MARGIN * scale, 34 * scale};
  float size = LOGO_SIZE * scale;
  ImVec2 extent = font ? font->CalcTextSizeA(size, FLT_MAX, 0, LOGO_TEXT) : ImVec2{0, 0};
  if (font) {
    // The logo's glyphs live in their own texture.
    draw->PushTextureID(font->ContainerAtlas->TexID);
    float outline = 3.0f * scale;
    draw->AddText(font, size, {origin.x + 6 * scale, origin.y + 8 * scale}, Rgba(0, 0, 0, 0.55f), LOGO_TEXT);
    for (float dx : {-outline, 0.0f, outline})
      for (float dy : {-outline, 0.0f, outline})
        if (dx != 0 || dy != 0)
          draw->AddText(font, size, {origin.x + dx, origin.y + dy}, Rgba(0.22f, 0.1f, 0.02f, 1), LOGO_TEXT);
    // Two-tone fill, like a stencil on hot metal: pale gold above, deep orange below.
    float middle = origin.y + extent.y * 0.56f;
    draw->PushClipRect({origin.x - 10, origin.y - 10}, {origin.x + extent.x + 10, middle}, true);
    draw->AddText(font, size, origin, Rgba(1.0f, 0.84f, 0.45f, 1), LOGO_TEXT);
    draw->PopClipRect();
    draw->PushClipRect({origin.x - 10, middle}, {origin.x + extent.x + 10, origin.y + extent.y + 10}, true);
    draw->AddText(font, size, origin, Rgba(UiStyle::ACCENT), LOGO_TEXT);
    draw->PopClipRect();
    draw->PopTextureID();
  } else {
    ImGui::SetCursorPos(origin);
    ImGui::PushFont(engine::UiFonts::Heading());
    ImGui::TextColored(UiStyle::ACCENT, "%s", LOGO_TEXT);
    ImGui::PopFont();
    extent = ImGui::GetItemRectSize();
  }
  // An accent rule and the tagline under the name.
  float ruleY = origin.y + extent.y * 0.98f;
  draw->AddRectFilled({origin.x + 4 * scale, ruleY}, {origin.x + extent.x, ruleY + 5 * scale}, Rgba(UiStyle::ACCENT),
                      2 * scale);
  ImGui::SetCursorPos({origin.x + 6 * scale, ruleY + 16 * scale});
  ImGui::TextColored({0.93f, 0.9f, 0.82f, 0.95f}, "%s", Text("Menu.Tagline").c_str());
}

bool MainMenuPanel::MenuButton(const std::string& label, float width, float height, bool primary) {
  ImVec4 base = primary ? UiStyle::ACCENT : ImVec4{0.1f, 0.13f, 0.2f, 0.82f};
  ImVec4 hover = primary ? UiStyle::ACCENT_HOVER : ImVec4{0.18f, 0.23f, 0.33f, 0.92f};
  ImVec4 active = primary ? UiStyle::ACCENT_ACTIVE : ImVec4{0.08f, 0.1f, 0.15f, 0.95f};
  ImGui::PushStyleColor(ImGuiCol_Button, base);
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, hover);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, active);
  ImGui::PushStyleColor(ImGuiCol_Text, primary ? ImVec4{0.12f, 0.06f, 0.02f, 1} : UiStyle::TEXT);
  ImGui::PushStyleColor(ImGuiCol_Border, primary ? ImVec4{1, 0.8f, 0.5f, 0.7f} : ImVec4{1, 1, 1, 0.14f});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, height * 0.18f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
  ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0.5f, 0.5f});
  bool pressed = ImGui::Button(label.c_str(), {width, height});
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(5);
  if (pressed && menu) menu->PlayClick();
  return pressed;
}

void MainMenuPanel::DrawMainButtons(float scale) {
  float width = BUTTON_WIDTH * scale, height = BUTTON_HEIGHT * scale;
  float x = MARGIN * scale;
  float y = 318 * scale;
  struct Entry {
    const char* key;
    const char* id;
    bool primary;
  };
  for (const Entry& entry : {Entry{"Menu.Play", "##play", true}, Entry{"Menu.Options", "##options", false},
                             Entry{"Menu.Quit", "##quit", false}}) {
    ImGui::SetCursorPos({x, y});
    if (MenuButton(Text(entry.key) + entry.id, width, height, entry.primary)) {
      std::string_view id = entry.id;
      if (id == "##play") menu->Play();
      else if (id == "##options") menu->OpenOptions();
      else menu->QuitGame();
    }
    y += height + BUTTON_GAP * scale;
  }
}

void MainMenuPanel::DrawLanguageList(float scale) {
  Translate* translate = Translate::Instance();
  ImFont* names = MenuFonts::LanguageNames(scale);
  const LanguageOption* current = FindLanguage(translate->Language());
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float width = 270 * scale;
  ImVec2 position{display.x - width - 40 * scale, 36 * scale};

  DrawGlobe({position.x - 34 * scale, position.y + 27 * scale}, 17 * scale);

  ImGui::SetCursorPos(position);
  ImGui::SetNextItemWidth(width);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {18 * scale, 14 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8 * scale, 10 * scale});
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4{0.08f, 0.11f, 0.17f, 0.85f});
  ImGui::PushStyleColor(ImGuiCol_PopupBg, ImVec4{0.07f, 0.1f, 0.15f, 0.97f});
  if (names) ImGui::PushFont(names);
  std::string preview = current ? std::string(current->nativeName) : translate->Language();
  if (ImGui::BeginCombo("##language", preview.c_str(), ImGuiComboFlags_HeightLargest)) {
    for (const auto& option : Languages()) {
      bool selected = current == &option;
      if (ImGui::Selectable(std::string(option.nativeName).c_str(), selected, 0, {0, 44 * scale})) {
        menu->PlayClick();
        if (!selected) menu->ChangeLanguage(std::string(option.code));
      }
      if (selected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
  }
  if (names) ImGui::PopFont();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

void MainMenuPanel::DrawVersion(float scale) {
  std::string version = menu->startup ? menu->startup->versionText : menu->VersionText();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetCursorPos({MARGIN * scale, display.y - ImGui::GetFontSize() - 28 * scale});
  ImGui::TextColored(UiStyle::TEXT_DIM, "%s", version.c_str());
}

void MainMenuPanel::DrawOptions(float scale) {
  MainMenuConfig* config = menu->config.Get();
  if (!config) return;
  Mixer* mixer = config->mixer.Get();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::GetBackgroundDrawList()->AddRectFilled({0, 0}, display, Rgba(0, 0, 0, 0.35f));

  // As tall as its content, which varies with the language's font.
  ImVec2 size{680 * scale, 0};
  ImGui::SetNextWindowPos({display.x / 2, display.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {44 * scale, 26 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 18 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{0.06f, 0.08f, 0.13f, 0.94f});
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4{1, 0.6f, 0.2f, 0.35f});
  ImGui::Begin("##Options", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::PushFont(engine::UiFonts::Heading());
  ImGui::TextColored(UiStyle::ACCENT, "%s", Text("Menu.Options").c_str());
  ImGui::PopFont();
  ImGui::Dummy({0, 10 * scale});

  float width = size.x - 88 * scale;
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {16 * scale, 9 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, 34 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 10 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10 * scale);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4{0.13f, 0.17f, 0.25f, 1});
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, UiStyle::ACCENT);
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, UiStyle::ACCENT_HOVER);

  auto label = [scale](const std::string& text) {
    ImGui::Dummy({0, 2 * scale});
    ImGui::TextColored(UiStyle::TEXT, "%s", text.c_str());
  };
  label(SliderLabel("Menu.Sensitivity", config->sensitivitySlider, false, true, "x"));
  ImGui::SetNextItemWidth(width);
  float sensitivity = config->sensitivitySlider;
  if (ImGui::SliderFloat("##sensitivity", &sensitivity, MainMenuConfig::MIN_SENSITIVITY,
                         MainMenuConfig::MAX_SENSITIVITY, ""))
    config->ChangeSensitivity(sensitivity);

  label(config->GFXQualityLabel());
  ImGui::SetNextItemWidth(width);
  int quality = config->gfxQualitySlider;
  if (ImGui::SliderInt("##quality", &quality, 0, MainMenuConfig::MAX_QUALITY, "")) config->ChangeGFXQuality(quality);

  if (mixer) {
    label(SliderLabel("Menu.SoundVolume", static_cast<float>(mixer->sfxSlider), true, true, " %"));
    ImGui::SetNextItemWidth(width);
    int sound = mixer->sfxSlider;
    if (ImGui::SliderInt("##sound", &sound, 0, 100, "")) mixer->SetSFXVolume(sound);
    if (ImGui::IsItemDeactivatedAfterEdit()) menu->PlayClick();

    label(SliderLabel("Menu.MusicVolume", static_cast<float>(mixer->musicSlider), true, true, " %"));
    ImGui::SetNextItemWidth(width);
    int music = mixer->musicSlider;
    if (ImGui::SliderInt("##music", &music, 0, 100, "")) mixer->SetMusicVolume(music);
  }
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(4);

  ImGui::Dummy({0, 14 * scale});
  ImGui::SetCursorPosX((size.x - BUTTON_WIDTH * 0.75f * scale) / 2);
  if (MenuButton(Text("Menu.Done") + "##done", BUTTON_WIDTH * 0.75f * scale, BUTTON_HEIGHT * scale, true))
    menu->OpenMainMenu();
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

}  // namespace menu
