/*
 * Draws the title screen anew each frame from the state of InvisibleMainMenu and passes presses
 * back to it. OnGUI first shades the backdrop, then fills one full-screen window with the logo,
 * version, buttons and language list, and last draws the open dialog in a window of its own. This
 * class keeps no state but the handle to the menu: which panel shows is read from OpenPanel, and a
 * press changes it through the menu's methods. Install has to run before a scene can create the
 * panel by its registered name.
 */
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
#include "menu/chat_panel.h"
#include "menu/credits_view.h"
#include "menu/game_rules_panel.h"
#include "menu/ingame_options_panel.h"
#include "menu/language_list_view.h"
#include "menu/languages.h"
#include "menu/lobby_panel.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/multiplayer_panel.h"
#include "menu/new_game_panel.h"
#include "menu/options_view.h"
#include "menu/players_setup_panel.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

// Sizes at scale 1; the drawing code multiplies them by the current scale.
constexpr float MARGIN = 64;
constexpr float BUTTON_WIDTH = 400;
// Five buttons fit above the version text of a 720-point screen.
constexpr float BUTTON_HEIGHT = 66;
constexpr float BUTTON_GAP = 12;
// At scale 1 the fifth button ends at 276 + 5 * 66 + 4 * 12 = 654, while the version text ends 28
// above the bottom edge, at 692 on a 720-point screen.
constexpr float BUTTONS_TOP = 276;
constexpr float LOGO_SIZE = 150;
constexpr float CREDITS_WIDTH = 220;
constexpr const char* LOGO_TEXT = "ZARKOL";
// Handed to BeginDialog unscaled, together with the scale.
constexpr float MESSAGE_WIDTH = 620;

using Panel = InvisibleMainMenu::Panel;

// A little globe beside the language list, so it reads as such in any language.
void DrawGlobe(ImVec2 center, float radius) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImU32 shadow = UiStyle::Rgba(0, 0, 0, 0.5f), line = UiStyle::Rgba(0.96f, 0.95f, 0.92f, 1);
  float thickness = std::max(1.5f, radius * 0.12f);
  // Two passes over the same shape: a dark one shifted by 2 as a shadow, then the light lines on
  // top. The order matters, as later drawing covers earlier.
  for (auto [offset, color] : {std::pair{2.0f, shadow}, std::pair{0.0f, line}}) {
    ImVec2 c{center.x + offset, center.y + offset};
    draw->AddCircle(c, radius, color, 32, thickness);
    // Traces an ellipse 0.45 of the radius wide, the globe's curved meridian. The 33rd point falls
    // on the first, so the path closes although it is stroked as an open line.
    for (int i = 0; i <= 32; ++i) {
      float angle = 2.0f * engine::PI * static_cast<float>(i) / 32.0f;
      draw->PathLineTo({c.x + radius * 0.45f * std::sin(angle), c.y + radius * std::cos(angle)});
    }
    draw->PathStroke(color, 0, thickness);
    draw->AddLine({c.x, c.y - radius}, {c.x, c.y + radius}, color, thickness);
    draw->AddLine({c.x - radius, c.y}, {c.x + radius, c.y}, color, thickness);
  }
}

// Gives the system's first preferred language, such as "pt_BR", or "pt" when no country is known;
// empty when SDL reports none.
std::string DeviceLocale() {
  std::string locale;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, so this check also covers an empty
    // list.
    if (locales[0].language) {
      locale = locales[0].language;
      if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    // The list belongs to the caller. It is freed after its strings have been copied into the
    // result.
    SDL_free(locales);
  }
  return locale;
}

}  // namespace

void MainMenuPanel::Install() {
  engine::ComponentRegistry::Register("MainMenuPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<MainMenuPanel>();
  });
  // The menus' views go in together: the battlefield's options menu is one of them.
  InGameOptionsPanel::Install();
  GameRulesPanel::Install();
  ChatPanel::Install();
  LobbyPanel::Install();
  Translate::SetDeviceLocale(&DeviceLocale);
}

void MainMenuPanel::Awake() { menu = GetComponent<InvisibleMainMenu>(); }

void MainMenuPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  // Nothing is drawn without the menu, whose state decides what shows, or without a Translate to
  // name the language for the fonts.
  if (!menu || !translate) return;
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float scale = MenuLook::Scale();
  // Comes before the first PushFont, since the fonts are chosen by language and scale.
  MenuFonts::UseLanguage(translate->Language(), scale);

  DrawBackdropShade(scale);
  // The window starts at 0, 0 and covers the display, so the positions given to SetCursorPos and
  // those given to the draw list are the same numbers.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(display);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  // NoBringToFrontOnFocus keeps a click on this full-screen window from raising it over the
  // dialogs.
  ImGui::Begin("##MainMenu", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
  ImGui::PushFont(engine::UiFonts::Regular());
  // The set-up's and the networked games' dialogs fill the screen; the title would only show
  // through them.
  bool settingUp = menu->OpenPanel() != Panel::Main && menu->OpenPanel() != Panel::Options;
  // settingUp is true for each panel but the main page and the options, so the credits and the
  // message window hide the title too.
  if (!settingUp) {
    DrawLogo(scale);
    DrawVersion(scale);
  }
  // With the options open the logo and version stay, but the buttons and the language list go.
  if (menu->OpenPanel() == Panel::Main) {
    DrawMainButtons(scale);
    DrawCreditsButton(scale);
    DrawLanguageList(scale);
  }
  ImGui::PopFont();
  ImGui::End();
  ImGui::PopStyleVar();

  // Dialogs are windows of their own, so they come after the title window has ended, and the font
  // popped inside it is pushed again.
  ImGui::PushFont(engine::UiFonts::Regular());
  // The panel is read again here: a press handled above may have changed it, and the new dialog
  // then shows in the same frame.
  switch (menu->OpenPanel()) {
    case Panel::Main: break;
    case Panel::Options: DrawOptions(scale); break;
    case Panel::NewGame: NewGamePanel::Draw(*menu, scale); break;
    case Panel::Players: PlayersSetupPanel::Draw(*menu, scale); break;
    case Panel::Credits:
      // A true result from Draw means the view wants to close.
      if (menu->credits && CreditsView::Draw(*menu->credits, scale, [this] { menu->PlayClick(); })) menu->OpenMainMenu();
      break;
    case Panel::Multiplayer: MultiplayerPanel::DrawChoice(*menu, scale); break;
    case Panel::Host: MultiplayerPanel::DrawHost(*menu, scale); break;
    case Panel::Join: MultiplayerPanel::DrawJoin(*menu, scale); break;
    // The room's own panels draw it.
    case Panel::Room: break;
    case Panel::Message: DrawMessage(scale); break;
    // The account and public servers panels (online/) draw these.
    case Panel::PublicServers:
    case Panel::Login:
    case Panel::Register:
    case Panel::LogoutQuery:
    case Panel::Profile:
    case Panel::Learn:
    case Panel::AccountError: break;
  }
  ImGui::PopFont();
}

// Uses the background draw list, which lies behind all windows, so the order of this call among
// them does not matter.
void MainMenuPanel::DrawBackdropShade(float scale) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // Darkens the left of the picture under the buttons, fading into the scene.
  float shadeWidth = std::min(display.x, (MARGIN + BUTTON_WIDTH + 260) * scale);
  ImU32 dark = UiStyle::Rgba(0.02f, 0.03f, 0.06f, 0.78f), clear = UiStyle::Rgba(0.02f, 0.03f, 0.06f, 0.0f);
  // Colours go clockwise from the top left corner, so the left side is dark and the right side
  // clear.
  draw->AddRectFilledMultiColor({0, 0}, {shadeWidth, display.y}, dark, clear, clear, dark);
  // A second gradient darkens the lowest 28 percent of the screen towards the bottom edge, behind
  // the version text.
  draw->AddRectFilledMultiColor({0, display.y * 0.72f}, display, clear, clear, UiStyle::Rgba(0, 0, 0, 0.45f),
                                UiStyle::Rgba(0, 0, 0, 0.45f));
}

// Builds the name from layers of the same text, back to front: shadow, outline, then the two
// halves of the fill. Without the logo font it falls back to one line in the heading font.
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
    draw->AddText(font, size, {origin.x + 6 * scale, origin.y + 8 * scale}, UiStyle::Rgba(0, 0, 0, 0.55f), LOGO_TEXT);
    // Eight copies shifted around the centre make the outline; the unshifted place is skipped
    // because the fill covers it.
    for (float dx : {-outline, 0.0f, outline})
      for (float dy : {-outline, 0.0f, outline})
        if (dx != 0 || dy != 0)
          draw->AddText(font, size, {origin.x + dx, origin.y + dy}, UiStyle::Rgba(0.22f, 0.1f, 0.02f, 1), LOGO_TEXT);
    // Two-tone fill, like a stencil on hot metal: pale gold above, deep orange below.
    float middle = origin.y + extent.y * 0.56f;
    // The full text is drawn twice, clipped above and below the same height, so the colours meet
    // without a gap. At scale 1 the split lies at 34 + 150 * 0.56 = 118.
    draw->PushClipRect({origin.x - 10, origin.y - 10}, {origin.x + extent.x + 10, middle}, true);
    draw->AddText(font, size, origin, UiStyle::Rgba(1.0f, 0.84f, 0.45f, 1), LOGO_TEXT);
    draw->PopClipRect();
    draw->PushClipRect({origin.x - 10, middle}, {origin.x + extent.x + 10, origin.y + extent.y + 10}, true);
    draw->AddText(font, size, origin, UiStyle::Rgba(UiStyle::ACCENT), LOGO_TEXT);
    draw->PopClipRect();
    // Must match the push above, or the text that follows in this window would be drawn from the
    // logo's texture.
    draw->PopTextureID();
  } else {
    ImGui::SetCursorPos(origin);
    ImGui::PushFont(engine::UiFonts::Heading());
    ImGui::TextColored(UiStyle::ACCENT, "%s", LOGO_TEXT);
    ImGui::PopFont();
    // The rule and tagline are placed by this size, so the fallback takes it from the text it has
    // just drawn.
    extent = ImGui::GetItemRectSize();
  }
  // An accent rule and the tagline under the name.
  float ruleY = origin.y + extent.y * 0.98f;
  draw->AddRectFilled({origin.x + 4 * scale, ruleY}, {origin.x + extent.x, ruleY + 5 * scale}, UiStyle::Rgba(UiStyle::ACCENT),
                      2 * scale);
  ImGui::SetCursorPos({origin.x + 6 * scale, ruleY + 16 * scale});
  ImGui::TextColored({0.93f, 0.9f, 0.82f, 0.95f}, "%s", MenuLook::Text("Menu.Tagline").c_str());
}

// Joins the click sound to the press, so callers handle just the action.
bool MainMenuPanel::MenuButton(const std::string& label, float width, float height, bool primary) {
  bool pressed = MenuLook::Button(label, {width, height}, primary);
  if (pressed && menu) menu->PlayClick();
  return pressed;
}

void MainMenuPanel::DrawMainButtons(float scale) {
  float width = BUTTON_WIDTH * scale, height = BUTTON_HEIGHT * scale;
  float x = MARGIN * scale;
  float y = BUTTONS_TOP * scale;
  // One row of the column: the translation key, the menu method a press calls, and whether the
  // button has the primary look.
  struct Entry {
    const char* key;
    void (InvisibleMainMenu::*action)();
    bool primary;
  };
  for (const Entry& entry : {Entry{"Menu.NewGame", &InvisibleMainMenu::OpenNewGame, true},
                             Entry{"Menu.Multiplayer", &InvisibleMainMenu::OpenMultiplayer, false},
                             Entry{"Menu.Tutorial", &InvisibleMainMenu::Tutorial, false},
                             Entry{"Menu.Options", &InvisibleMainMenu::OpenOptions, false},
                             Entry{"Menu.Quit", &InvisibleMainMenu::QuitGame, false}}) {
    ImGui::SetCursorPos({x, y});
    // ImGui hides what follows "##" but counts it in the button's identity, so two labels with the
    // same translation remain separate buttons.
    if (MenuButton(MenuLook::Text(entry.key) + "##" + entry.key, width, height, entry.primary)) (menu.Get()->*entry.action)();
    y += height + BUTTON_GAP * scale;
  }
}

// In the corner opposite the version, out of the way of the main column.
void MainMenuPanel::DrawCreditsButton(float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float width = CREDITS_WIDTH * scale, height = MenuLook::CONTROL_HEIGHT * scale;
  // Measured back from the bottom right corner, so the button stays there at any display size.
  ImGui::SetCursorPos({display.x - width - 40 * scale, display.y - height - 24 * scale});
  if (MenuButton(MenuLook::Text("Menu.Credits") + "##Menu.Credits", width, height, false)) menu->OpenCredits();
}

void MainMenuPanel::DrawLanguageList(float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float width = 270 * scale;
  ImVec2 position{display.x - width - 40 * scale, 36 * scale};

  // The centre lies 34 left of the list and the radius is 17, which leaves a gap of 17 between
  // them at scale 1.
  DrawGlobe({position.x - 34 * scale, position.y + 27 * scale}, 17 * scale);

  ImGui::SetCursorPos(position);
  ImGui::SetNextItemWidth(width);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {18 * scale, 14 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8 * scale, 10 * scale});
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4{0.08f, 0.11f, 0.17f, 0.85f});
  ImGui::PushStyleColor(ImGuiCol_PopupBg, ImVec4{0.07f, 0.1f, 0.15f, 0.97f});
  LanguageListView::Draw("##language", scale, [this](const std::string& code) { menu->ChangeLanguage(code); },
                         [this] { menu->PlayClick(); });
  // The counts must equal the two colours and three variables pushed above; a leftover would
  // restyle whatever is drawn next.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

void MainMenuPanel::DrawVersion(float scale) {
  // The start-up component's text wins when there is one; otherwise the menu supplies it.
  std::string version = menu->startup ? menu->startup->versionText : menu->VersionText();
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetCursorPos({MARGIN * scale, display.y - ImGui::GetFontSize() - 28 * scale});
  ImGui::TextColored(UiStyle::TEXT_DIM, "%s", version.c_str());
}

void MainMenuPanel::DrawMessage(float scale) {
  MenuLook::BeginDialog("##Message", MESSAGE_WIDTH, scale);
  ImGui::Dummy({0, 6 * scale});
  // Zero wraps the text at the right edge of the dialog's content.
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(UiStyle::TEXT, "%s", menu->MessageText().c_str());
  ImGui::PopTextWrapPos();
  ImGui::Dummy({0, 8 * scale});
  if (MenuLook::CentredButton(MenuLook::Text("Phrases.Ok") + "##ok", scale)) {
    menu->PlayClick();
    menu->CloseMessage();
  }
  MenuLook::EndDialog();
}

void MainMenuPanel::DrawOptions(float scale) {
  // With no config component the options panel draws nothing.
  if (!menu->config) return;
  if (OptionsView::Draw(*menu->config, scale, [this] { menu->PlayClick(); },
                        [this](const std::string& code) { menu->ChangeLanguage(code); }))
    menu->OpenMainMenu();
}

}  // namespace menu
