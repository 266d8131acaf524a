/*
 * Draws the server browser each frame from the state of the menu's publicServers object and passes
 * the player's clicks back to it. OnGUI decides whether the panel is due and sets up the fonts,
 * DrawBrowser lays out the dialog from top to bottom, and DrawList fills the scrolling part.
 * RowTexts serves both the header and the server rows, which keeps their columns in line. The view
 * stores only the handle to the menu, so a change in the browser's state shows in the next frame.
 */
#include "online/public_servers_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/invisible_main_menu.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"
#include "online/main_menu_public_servers.h"

namespace online {
namespace {

using engine::UiStyle;
using menu::MenuLook;
using Tone = MainMenuPublicServers::Tone;

constexpr float DIALOG_WIDTH = 980;
// A row is 8 % of the screen's height; the list shows five at most before it scrolls.
constexpr float ROW_SHARE = 0.08f;
// Five rows of 8 % take 40 % of the screen's height; the header above them adds one row more.
constexpr int ROWS_SHOWN = 5;
// Where the columns start, as shares of the list's width.
constexpr float PLAYERS_COLUMN = 0.52f;
constexpr float STATUS_COLUMN = 0.66f;
constexpr float JOIN_COLUMN = 0.80f;

ImVec4 Colour(Tone tone) {
  switch (tone) {
    case Tone::Good: return UiStyle::GOOD;
    case Tone::Bad: return UiStyle::BAD;
    case Tone::Plain: return UiStyle::TEXT;
  }
  // Reached only by a value outside the named tones, which then reads as plain text.
  return UiStyle::TEXT;
}

// An empty key still draws a space, so the line keeps its height and the list below does not jump
// when a message comes or goes.
void ShowLine(const MainMenuPublicServers::Line& line) {
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(Colour(line.tone), "%s", line.key.empty() ? " " : MenuLook::Text(line.key).c_str());
  ImGui::PopTextWrapPos();
}

// The loading sign: an arc turning once a second.
void Spinner(float radius) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 centre{at.x + radius, at.y + ImGui::GetFontSize() / 2};
  constexpr float PI = 3.14159265f;
  float start = static_cast<float>(ImGui::GetTime()) * 2 * PI;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // Three quarters of a circle in 24 segments. The start angle grows by a full turn each second,
  // so the gap travels round.
  draw->PathArcTo(centre, radius, start, start + PI * 1.5f, 24);
  draw->PathStroke(UiStyle::Rgba(UiStyle::GOOD), 0, std::max(2.0f, radius * 0.3f));
  // Draw list shapes take no room in the layout; this claims the spinner's space.
  ImGui::Dummy({radius * 2, ImGui::GetFontSize()});
}

// Texts of one row, centred in its height.
void RowTexts(float width, float height, const std::string& name, const std::string& players, const std::string& status,
              ImVec4 nameColour, ImVec4 statusColour) {
  // Remembered because the texts are placed by hand: the cursor goes back here at the end, and the
  // caller itself moves past the row.
  float left = ImGui::GetCursorPosX(), top = ImGui::GetCursorPosY();
  float textTop = top + (height - ImGui::GetFontSize()) / 2;
  ImGui::SetCursorPos({left + 12, textTop});
  // A long name is cut off before the players column. With a width of 900 that column starts at
  // 468, and the clip runs from 12 to 456, which leaves a gap of 12.
  ImGui::PushClipRect(ImGui::GetCursorScreenPos(),
                      {ImGui::GetCursorScreenPos().x + width * PLAYERS_COLUMN - 24, ImGui::GetCursorScreenPos().y + height},
                      true);
  ImGui::TextColored(nameColour, "%s", name.c_str());
  ImGui::PopClipRect();
  ImGui::SetCursorPos({left + width * PLAYERS_COLUMN, textTop});
  ImGui::TextColored(nameColour, "%s", players.c_str());
  ImGui::SetCursorPos({left + width * STATUS_COLUMN, textTop});
  ImGui::TextColored(statusColour, "%s", status.c_str());
  ImGui::SetCursorPos({left, top});
}

void DrawList(MainMenuPublicServers& browser, float scale) {
  float rowHeight = ImGui::GetIO().DisplaySize.y * ROW_SHARE;
  float width = ImGui::GetContentRegionAvail().x;
  RowTexts(width, rowHeight, MenuLook::Text("Phrases.ServerName"), MenuLook::Text("Phrases.Players"),
           MenuLook::Text("Phrases.Status"), UiStyle::TEXT_DIM, UiStyle::TEXT_DIM);
  // RowTexts left the cursor at the row's top, so this moves the layout below the header.
  ImGui::Dummy({width, rowHeight});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4{0.04f, 0.06f, 0.1f, 0.45f});
  ImGui::BeginChild("##servers", {width, rowHeight * ROWS_SHOWN}, false);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const auto& servers = browser.Servers();
  for (int row = 0; row < static_cast<int>(servers.size()); ++row) {
    const ServerInfo& server = servers[row];
    const bool closed = MainMenuPublicServers::Closed(server);
    ImVec2 at = ImGui::GetCursorScreenPos();
    // Every second row gets a faint stripe. It is drawn before the texts because later shapes
    // cover earlier ones.
    if (row % 2 == 1) draw->AddRectFilled(at, {at.x + width, at.y + rowHeight}, UiStyle::Rgba(1, 1, 1, 0.04f));
    RowTexts(width, rowHeight, server.ServerName,
             std::to_string(server.Players) + "/" + std::to_string(server.MaxPlayers),
             MenuLook::Text(closed ? "Phrases.Closed" : "Phrases.Open"), closed ? UiStyle::TEXT_DIM : UiStyle::TEXT,
             closed ? UiStyle::BAD : UiStyle::GOOD);
    float top = ImGui::GetCursorPosY();
    // The button follows the interface scale but stays at least 8 pixels lower than the row, so it
    // fits on a small screen.
    float buttonHeight = std::min(MenuLook::CONTROL_HEIGHT * scale, rowHeight - 8);
    ImGui::SetCursorPos({width * JOIN_COLUMN, top + (rowHeight - buttonHeight) / 2});
    // Joining holds the row of the join under way, so just that row's button changes its text.
    const bool joining = browser.Joining() == row;
    // The row number in the hidden part keeps the buttons apart for ImGui, which would otherwise
    // see the same label, and so the same identity, in several rows.
    std::string label = MenuLook::Text(joining ? "Menu.Connecting" : "Menu.JoinStart") + "##join" + std::to_string(row);
    if (MenuLook::Button(label, {width * (1 - JOIN_COLUMN) - 12, buttonHeight}, !closed, browser.JoinUsable(row)))
      browser.Connect(row);
    // Sets the next row's start outright, whatever height the button took.
    ImGui::SetCursorPos({0, top + rowHeight});
  }
  // Moving the cursor alone does not reliably extend a window's content; an empty item after the
  // last move makes the final row count for scrolling.
  ImGui::Dummy({0, 0});
  ImGui::EndChild();
  ImGui::PopStyleColor();
}

void DrawBrowser(menu::InvisibleMainMenu& menu, MainMenuPublicServers& browser, float scale) {
  MenuLook::BeginDialog("##PublicServers", DIALOG_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.PublicServers"));
  if (browser.PlayersOnline()) {
    ImGui::SameLine();
    // A fixed sample text sets the room kept at the right edge, so the start of the line stays put
    // while the count gains digits.
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize("0000000000000000000000").x);
    ImGui::TextColored(UiStyle::GOOD, "%s: %d", MenuLook::Text("Phrases.PlayersOnline").c_str(), *browser.PlayersOnline());
  }
  ShowLine(browser.Status());
  if (browser.Loading()) {
    ImGui::SameLine(0, 16 * scale);
    Spinner(ImGui::GetFontSize() * 0.4f);
  }
  DrawList(browser, scale);
  ImGui::Dummy({0, 4 * scale});
  ShowLine(browser.LogLine());
  // The result is 1 for Back, 2 for Refresh and zero when neither was pressed.
  int pressed = MenuLook::FooterButtons(MenuLook::Text("Menu.Back") + "##back", MenuLook::Text("Menu.Refresh") + "##refresh",
                                        !browser.Joining(), scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.OpenMultiplayer();
  if (pressed == 2) browser.Refresh();
  MenuLook::EndDialog();
}

}  // namespace

void PublicServersPanel::Install() {
  engine::ComponentRegistry::Register("PublicServersPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<PublicServersPanel>();
  });
}

// The menu must sit on the same game object; without it the handle stays empty and OnGUI draws
// nothing.
void PublicServersPanel::Awake() { menu = GetComponent<menu::InvisibleMainMenu>(); }

void PublicServersPanel::OnGUI() {
  menu::Translate* translate = menu::Translate::Instance();
  // The tests run in this order because the later ones go through the menu pointer. The panel
  // stays hidden until the menu, its browser and the translations exist and this panel is the open
  // one.
  if (!menu || !menu->publicServers || !translate || menu->OpenPanel() != menu::InvisibleMainMenu::Panel::PublicServers)
    return;
  float scale = MenuLook::Scale();
  menu::MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  DrawBrowser(*menu, *menu->publicServers, scale);
  ImGui::PopFont();
}

}  // namespace online
