/*
 * Draws the lobby in immediate mode from what Lobby reports at that moment, and turns presses into
 * calls on it. OnGUI decides whether the room is shown, then draws the heading, the address, the
 * player table and the footer in that order. The panel keeps nothing but the handle to its Lobby,
 * so a change is seen once the lobby reports it. Fonts, styles and IDs pushed on the way must be
 * popped again in the same frame.
 */
#include "menu/lobby_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/translator.h"
#include "menu/chat_panel.h"
#include "menu/invisible_main_menu.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

// Lengths here are in design units and are multiplied by the scale at use: a swatch 84 wide is
// drawn 42 wide at a scale of 0.5.
constexpr float WIDTH = 1040;
// A row is 8 % of the design screen's height.
constexpr float ROW_HEIGHT = 0.08f * MenuLook::DESIGN_HEIGHT;
constexpr float SWATCH_WIDTH = 84;
constexpr float REMOVE_WIDTH = 140;
constexpr float FOOTER_WIDTH = 190;

// The player's colour; on one's own row a button that steps to the next free colour.
bool Swatch(const LobbyRow& row, float scale) {
  ImVec2 size{SWATCH_WIDTH * scale, ROW_HEIGHT * scale * 0.7f};
  ImVec2 min = ImGui::GetCursorScreenPos();
  // The button has the same label on each row, so the connection number is what keeps the ImGui
  // IDs apart.
  ImGui::PushID(row.connection);
  // The button call stands before the test of row.own, so it runs for other players' rows too and
  // reserves the swatch's space there; their presses are dropped.
  bool pressed = ImGui::InvisibleButton("##swatch", size) && row.own;
  ImGui::PopID();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 max{min.x + size.x, min.y + size.y};
  float rounding = size.y * 0.22f;
  draw->AddRectFilled(min, max, UiStyle::Rgba(row.color), rounding);
  // This still asks about the invisible button, because painting into the draw list adds no item.
  bool hovered = row.own && ImGui::IsItemHovered();
  draw->AddRect(min, max, UiStyle::Rgba(1, 1, 1, row.own ? (hovered ? 0.95f : 0.6f) : 0.25f), rounding, 0,
                (hovered ? 3.5f : 2.0f) * scale);
  return pressed;
}

// Text centred on the row's height.
void RowText(ImVec4 color, const std::string& text, float scale) {
  // Half the difference between the control height, 70 % of a row, and the text line: a control 60
  // high with text 24 high moves the text down by 18. Text taller than the control gives a
  // negative offset, which the max below turns into 0.
  float offset = (ROW_HEIGHT * scale * 0.7f - ImGui::GetTextLineHeight()) / 2;
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + std::max(0.0f, offset));
  // The text goes through "%s" so that a percent sign in a player's name is not read as a format.
  ImGui::TextColored(color, "%s", text.c_str());
}

}  // namespace

void LobbyPanel::Install() {
  engine::ComponentRegistry::Register("LobbyPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<LobbyPanel>();
  });
}

// The Lobby is looked for on the same game object; without one OnGUI draws nothing.
void LobbyPanel::Awake() { lobby = GetComponent<Lobby>(); }

void LobbyPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  // The rules panel and the open chat take the room's place.
  if (!lobby || !translate || !lobby->InRoom() || (lobby->rules && lobby->rules->IsOpen()) ||
      (lobby->chat && lobby->chat->On()))
    return;
  float scale = MenuLook::Scale();
  MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  MenuLook::BeginDialog("##Lobby", WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Phrases.GameRoom"));
  const std::string address = MenuLook::Text("Menu.HostAddress") + ": " + lobby->Address();
  // Right-aligned on the heading's line: with the content's right edge at 1000 and a text 260
  // wide, it starts at 740.
  ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize(address.c_str()).x);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 10 * scale);
  ImGui::TextColored(UiStyle::SKY, "%s", address.c_str());
  ImGui::Dummy({0, 4 * scale});
  DrawRows(scale);
  DrawFooter(scale);
  MenuLook::EndDialog();
  ImGui::PopFont();
}

void LobbyPanel::DrawRows(float scale) {
  // One copy of the list serves both the table and the count of open places, so the two agree
  // within a frame, and the calls made inside the loop cannot disturb it.
  const std::vector<LobbyRow> rows = lobby->Rows();
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {12 * scale, 6 * scale});
  constexpr ImGuiTableFlags FLAGS = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingFixedFit;
  // Both colours and the padding are popped after the table whether or not BeginTable succeeds;
  // EndTable belongs only inside the successful branch.
  ImGui::PushStyleColor(ImGuiCol_TableRowBg, ImVec4{0.10f, 0.13f, 0.20f, 0.55f});
  ImGui::PushStyleColor(ImGuiCol_TableRowBgAlt, ImVec4{0.08f, 0.11f, 0.17f, 0.55f});
  if (ImGui::BeginTable("##players", 5, FLAGS)) {
    ImGui::TableSetupColumn("##colour", ImGuiTableColumnFlags_WidthFixed, SWATCH_WIDTH * scale);
    // The name takes whatever width the four fixed columns leave.
    ImGui::TableSetupColumn("##name", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableSetupColumn("##tank", ImGuiTableColumnFlags_WidthFixed, 130 * scale);
    ImGui::TableSetupColumn("##ready", ImGuiTableColumnFlags_WidthFixed, 140 * scale);
    ImGui::TableSetupColumn("##remove", ImGuiTableColumnFlags_WidthFixed, REMOVE_WIDTH * scale);
    for (const LobbyRow& row : rows) {
      ImGui::TableNextRow(0, ROW_HEIGHT * scale);
      ImGui::TableNextColumn();
      if (Swatch(row, scale)) {
        lobby->menu->PlayClick();
        lobby->ChangeColor();
      }
      ImGui::TableNextColumn();
      std::string name = row.name;
      if (row.own) name += "  (" + MenuLook::Text("Menu.You") + ")";
      RowText(row.own ? UiStyle::TEXT : UiStyle::TEXT, name, scale);
      ImGui::TableNextColumn();
      RowText(UiStyle::TEXT_DIM, row.tank, scale);
      ImGui::TableNextColumn();
      RowText(row.ready ? UiStyle::GOOD : UiStyle::TEXT_DIM, MenuLook::Text(row.ready ? "Menu.Ready" : "Menu.NotReady"),
              scale);
      ImGui::TableNextColumn();
      if (row.removable) {
        ImGui::PushID(row.connection);
        if (MenuLook::WarningButton(MenuLook::Text("Menu.Remove") + "##remove",
                                    {REMOVE_WIDTH * scale, ROW_HEIGHT * scale * 0.7f})) {
          lobby->menu->PlayClick();
          lobby->Kick(row.connection);
        }
        ImGui::PopID();
      }
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar();
  // The places still open, up to the rules' most players, and what the start waits for.
  ImGui::Dummy({0, 2 * scale});
  const int open = lobby->Seats() - static_cast<int>(rows.size());
  // With 4 seats and 3 players the key is "Menu.PlacesOpen{1}". When no place is open a blank line
  // stands in, so the footer below keeps its position.
  const std::string places = open > 0 ? foundation::Translator::Reason("Menu.PlacesOpen{" + std::to_string(open) + "}") : " ";
  ImGui::TextColored(UiStyle::TEXT_DIM, "%s", places.c_str());
  // Starting() makes StartShown() false, so the text for a starting game still gets past this
  // return.
  if (lobby->StartShown()) return;
  const std::string waiting = MenuLook::Text(lobby->Starting()    ? "Phrases.StartingGame"
                                             : lobby->LobbyHost() ? "Phrases.WaitForPlayers"
                                                                  : "Menu.WaitForHost");
  ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - ImGui::CalcTextSize(waiting.c_str()).x);
  ImGui::TextColored(UiStyle::WARNING, "%s", waiting.c_str());
}

void LobbyPanel::DrawFooter(float scale) {
  ImGui::Dummy({0, 6 * scale});
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  // Room for five buttons with four gaps between them: at scale 1, with 960 free and gaps of 10,
  // each gets (960 - 40) / 5 = 184, just under the limit of 190.
  const float width = std::min(FOOTER_WIDTH * scale, (ImGui::GetContentRegionAvail().x - 4 * gap) / 5);
  // As wide as the others, or as its label in a longer language.
  const auto button = [&](const std::string& label, bool primary) {
    // The true argument leaves out everything from "##" on, which is part of the ImGui ID and not
    // of the visible label.
    const float fitted = ImGui::CalcTextSize(label.c_str(), nullptr, true).x + 36 * scale;
    return MenuLook::Button(label, {std::max(width, fitted), MenuLook::BUTTON_HEIGHT * scale}, primary);
  };
  InvisibleMainMenu& menu = *lobby->menu;
  if (button(MenuLook::Text("Menu.LeaveRoom") + "##leave", false)) {
    menu.PlayClick();
    lobby->Leave();
    // The room has just been left, so the remaining buttons are not drawn for it.
    return;
  }
  ImGui::SameLine();
  if (button(MenuLook::Text("Menu.GameRules") + "##rules", false)) {
    menu.PlayClick();
    lobby->OpenRules();
  }
  ImGui::SameLine();
  if (lobby->chat && button(ChatPanel::ButtonLabel(), false)) {
    menu.PlayClick();
    lobby->chat->Toggle();
  }
  ImGui::SameLine();
  // The button names the state a press leads to, so a ready player sees "Menu.NotReady", and it is
  // highlighted only while the player is not ready.
  const bool ready = lobby->Ready();
  if (button(MenuLook::Text(ready ? "Menu.NotReady" : "Menu.Ready") + "##ready", !ready)) {
    menu.PlayClick();
    lobby->ToggleReady();
  }
  if (!lobby->StartShown()) return;
  const std::string start = MenuLook::Text("Menu.StartGame") + "##start";
  // The width must follow the same formula as the button helper above, or the start button would
  // not end at the right edge.
  ImGui::SameLine(ImGui::GetWindowContentRegionMax().x -
                  std::max(width, ImGui::CalcTextSize(start.c_str(), nullptr, true).x + 36 * scale));
  if (button(start, true)) {
    menu.PlayClick();
    lobby->StartGame();
  }
}

}  // namespace menu
