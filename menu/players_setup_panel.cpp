/*
 * Draws the players page, where one player at a time is edited while a strip of chips shows the
 * whole line-up. Edits go into the fields of MainMenuPlayers, and the strip reads the edited
 * player from those fields and the others from the stored players. The footer steps through the
 * players by way of the menu. When the set-up asks whether to start with more than one player, a
 * second dialog is drawn after the page, which is disabled meanwhile.
 */
#include "menu/players_setup_panel.h"

#include <algorithm>
#include <cstring>

#include <imgui.h>

#include "engine/presentation/ui_style.h"
#include "menu/invisible_main_menu.h"
#include "menu/menu_look_view.h"

namespace menu {
namespace {

using engine::UiStyle;

constexpr float WIDTH = 1040;
constexpr float QUESTION_WIDTH = 760;
constexpr float CHIP_HEIGHT = 54;
constexpr float CHIP_GAP = 10;
constexpr float COLUMN_GAP = 48;
// Room for a name of a couple of dozen letters in any script.
constexpr std::size_t NAME_BYTES = 64;


// A computer's level under its name, in smaller letters.
constexpr float LEVEL_TEXT_SHARE = 0.72f;

// One chip per player, the edited one outlined, so the whole line-up stays in view; a
// computer's chip names its level.
void DrawRoster(const MainMenuPlayers& setup, float scale) {
  int count = static_cast<int>(setup.players.size());
  if (count == 0) return;
  float gap = CHIP_GAP * scale;
  // The chips share what is left after the gaps. With 1000 units, scale 1 and 4 players that is
  // (1000 - 3 * 10) / 4 = 242.5 each.
  float width = (ImGui::GetContentRegionAvail().x - gap * static_cast<float>(count - 1)) / static_cast<float>(count);
  float height = CHIP_HEIGHT * scale;
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  for (int index = 0; index < count; ++index) {
    // currentPlayer counts from 1, the index from 0.
    bool edited = index == setup.currentPlayer - 1;
    const foundation::Player& player = setup.players[index];
    // The edited player's values come from the editing fields, so the chip shows what is being
    // entered rather than what was last stored.
    engine::Color color = edited ? setup.swatch : player.PlayerColor();
    std::string name = edited ? setup.nameField : player.PlayerId();
    bool human = edited ? setup.EditedIsHuman() : player.Human();
    foundation::Enums::CPULevel level = edited ? setup.cpuLevel : player.CPULevel();

    ImVec2 min{origin.x + static_cast<float>(index) * (width + gap), origin.y};
    ImVec2 max{min.x + width, min.y + height};
    float rounding = 10 * scale;
    draw->AddRectFilled(min, max, UiStyle::Rgba(edited ? UiStyle::PANEL_LIGHT : ImVec4{0.1f, 0.13f, 0.2f, 0.9f}),
                        rounding);
    // A stripe in the player's colour along the left edge; only its left corners are rounded, to
    // match the chip behind it.
    draw->AddRectFilled(min, {min.x + 12 * scale, max.y}, UiStyle::Rgba(color), rounding,
                        ImDrawFlags_RoundCornersLeft);
    if (edited) draw->AddRect(min, max, UiStyle::Rgba(UiStyle::ACCENT), rounding, 0, 3 * scale);

    ImVec2 textMin{min.x + 22 * scale, min.y};
    std::string label = std::to_string(index + 1) + "  " + name;
    float font = ImGui::GetFontSize(), small = font * LEVEL_TEXT_SHARE;
    // Centres one line for a human, and the name plus the smaller level line for a computer. With
    // a height of 54 and a font of 24, a human's name starts 15 below the top; a computer's starts
    // at (54 - 24 - 17.28) / 2 = 6.36.
    float textY = min.y + (height - (human ? font : font + small)) / 2;
    // Cuts a long name off inside its chip instead of letting it run into the next one. The clip
    // rectangle must be popped before the next chip.
    draw->PushClipRect(textMin, {max.x - 8 * scale, max.y}, true);
    draw->AddText({textMin.x, textY}, UiStyle::Rgba(human ? UiStyle::TEXT : UiStyle::TEXT_DIM), label.c_str());
    if (!human) {
      std::string levelText = MainMenuPlayers::LevelText(level);
      draw->AddText(ImGui::GetFont(), small, {textMin.x, textY + font}, UiStyle::Rgba(UiStyle::ACCENT),
                    levelText.c_str());
    }
    draw->PopClipRect();
  }
  // Draw list calls do not move the layout cursor, so this reserves the strip's space for whatever
  // follows.
  ImGui::Dummy({ImGui::GetContentRegionAvail().x, height});
}

// The text after ## is not shown but is part of the ImGui id, which keeps two buttons with the
// same label apart.
bool ControlButton(const std::string& label, const char* id, float scale, bool enabled = true) {
  return MenuLook::Button(label + "##" + id, {ImGui::GetContentRegionAvail().x, MenuLook::CONTROL_HEIGHT * scale}, false,
                          enabled);
}

// The swatch: a button filled with the colour; each press steps to the next free one.
bool SwatchButton(const engine::Color& color, float scale) {
  ImVec2 size{ImGui::GetContentRegionAvail().x, MenuLook::CONTROL_HEIGHT * scale};
  // Taken before the button is submitted, because that moves the cursor on.
  ImVec2 min = ImGui::GetCursorScreenPos();
  // Supplies only the hit area; the look is painted over it below. Drawing adds no items, so
  // IsItemHovered keeps referring to this button.
  bool pressed = ImGui::InvisibleButton("##swatch", size);
  float rounding = MenuLook::CONTROL_HEIGHT * scale * 0.18f;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 max{min.x + size.x, min.y + size.y};
  draw->AddRectFilled(min, max, UiStyle::Rgba(color), rounding);
  float border = ImGui::IsItemHovered() ? 3.5f : 2.0f;
  draw->AddRect(min, max, UiStyle::Rgba(1, 1, 1, ImGui::IsItemHovered() ? 0.9f : 0.5f), rounding, 0, border * scale);
  // Two little arrows say that pressing it changes the colour.
  float arrow = size.y * 0.2f, middle = (min.y + max.y) / 2, right = max.x - size.y * 0.45f;
  ImU32 shade = UiStyle::Rgba(0, 0, 0, 0.55f);
  draw->AddTriangleFilled({right, middle - arrow}, {right + arrow * 1.2f, middle}, {right, middle + arrow}, shade);
  draw->AddTriangleFilled({right - arrow * 0.6f, middle - arrow}, {right + arrow * 0.6f, middle},
                          {right - arrow * 0.6f, middle + arrow}, shade);
  return pressed;
}

// ImGui edits a plain character buffer, so the name is copied in each frame and copied back only
// when the text was edited. At most 63 bytes are copied into the zeroed buffer, which leaves a
// terminating zero.
void NameField(MainMenuPlayers& setup, float scale) {
  char buffer[NAME_BYTES] = {};
  std::size_t length = std::min(setup.nameField.size(), NAME_BYTES - 1);
  std::memcpy(buffer, setup.nameField.data(), length);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  // Makes the field as high as the buttons: with a control height of 60 and a font of 24, the
  // padding is 18 above and below.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                      {16 * scale, (MenuLook::CONTROL_HEIGHT * scale - ImGui::GetFontSize()) / 2});
  if (ImGui::InputText("##name", buffer, sizeof buffer)) setup.nameField = buffer;
  ImGui::PopStyleVar();
}

// The question is answered through the set-up itself: Back withdraws the start and the other
// button confirms it. Both play the click first.
void DrawQuestion(InvisibleMainMenu& menu, MainMenuPlayers& setup, float scale) {
  MenuLook::BeginDialog("##MoreThanOnePlayer", QUESTION_WIDTH, scale);
  ImGui::Dummy({0, 6 * scale});
  // A wrap position of 0 wraps the text at the right edge of the dialog.
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(MenuLook::Text("Messages.MoreThanOnePlayer").c_str());
  ImGui::PopTextWrapPos();
  int pressed = MenuLook::FooterButtons(MenuLook::Text("Menu.Back") + "##cancel",
                                        MenuLook::Text("Menu.StartGame") + "##confirm", true, scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1) setup.CancelStart();
  if (pressed == 2) setup.ConfirmStart();
  MenuLook::EndDialog();
}

}  // namespace

void PlayersSetupPanel::Draw(InvisibleMainMenu& menu, float scale) {
  MainMenuPlayers* setup = menu.players.Get();
  // The controls below edit one of the players, so without any there is nothing to draw.
  if (!setup || setup->players.empty()) return;
  MenuLook::BeginDialog("##Players", WIDTH, scale);
  // Keeps the page visible but inert behind the question and while the match is starting.
  ImGui::BeginDisabled(setup->askingMoreThanOnePlayer || setup->Starting());
  MenuLook::Heading(setup->Title());
  ImGui::Dummy({0, 2 * scale});
  DrawRoster(*setup, scale);
  ImGui::Dummy({0, 6 * scale});

  MenuLook::PushControlStyle(scale);
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {COLUMN_GAP * scale / 2, 4 * scale});
  if (ImGui::BeginTable("##player", 2, ImGuiTableFlags_SizingStretchSame)) {
    ImGui::TableNextColumn();
    MenuLook::Caption(MenuLook::Text("Menu.Name"), scale);
    NameField(*setup, scale);
    MenuLook::Caption(MenuLook::Text("Menu.ControlledBy"), scale);
    if (ControlButton(setup->toggle.childText, "control", scale)) {
      menu.PlayClick();
      setup->ChangeControl();
    }

    ImGui::TableNextColumn();
    MenuLook::Caption(MenuLook::Text("Menu.Color"), scale);
    if (SwatchButton(setup->swatch, scale)) {
      menu.PlayClick();
      setup->RandomizeColor();
    }
    // Asked after the control button was handled, so a switch between human and computer can
    // already choose the matching control in this frame.
    if (setup->EditedIsHuman()) {
      MenuLook::Caption(MenuLook::Text("Menu.Tank"), scale);
      // With one tank to choose from, the button only names it.
      bool tankChoice = setup->tankButtonUsable && setup->availableModels.size() > 1;
      if (ControlButton(setup->TankTitle(), "tank", scale, tankChoice)) {
        menu.PlayClick();
        setup->ChangeTank();
      }
    } else {
      // A computer always drives the standard tank; what it chooses is how well it plays.
      MenuLook::Caption(MenuLook::Text("Menu.CPULevel"), scale);
      if (ControlButton(MainMenuPlayers::LevelText(setup->cpuLevel), "level", scale)) {
        menu.PlayClick();
        setup->ChangeLevel();
      }
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
  MenuLook::PopControlStyle();

  // Only the last player's page can be blocked: before that, a later player may still be made
  // human.
  bool blocked = setup->AtLastPlayer() && !setup->AnyHuman();
  ImGui::Dummy({0, 8 * scale});
  // Always the same height, so the buttons do not jump when the message comes and goes.
  std::string message = blocked ? MenuLook::Text("Messages.NeedsHuman") : std::string();
  float messageWidth = ImGui::CalcTextSize(message.c_str()).x;
  // Centres the message, but never starts it left of the normal margin when it is wider than the
  // dialog.
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), (ImGui::GetWindowWidth() - messageWidth) / 2));
  // The text goes through "%s" so that a percent sign in a translation is not read as a format.
  ImGui::TextColored(UiStyle::WARNING, "%s", message.empty() ? " " : message.c_str());

  int pressed = MenuLook::FooterButtons(setup->PreviousText() + "##previous", setup->NextText() + "##next",
                                        setup->nextButtonUsable && !blocked, scale);
  // Closed before the presses are handled and the question is drawn, so the question's own buttons
  // stay usable.
  ImGui::EndDisabled();
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.PreviousPlayer();
  if (pressed == 2) menu.NextPlayer();
  MenuLook::EndDialog();

  // Tested again after the footer, so a question raised by NextPlayer shows in the same frame. It
  // is a dialog of its own and must come after EndDialog.
  if (setup->askingMoreThanOnePlayer) DrawQuestion(menu, *setup, scale);
}

}  // namespace menu
