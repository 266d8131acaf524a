/*
 * Draws the chat each frame from the state of the Chat component and passes clicks and typing back
 * to it. OnGUI chooses between the panel and the button by whether the chat is on, so a toggle
 * made while drawing changes the view in the next frame. The panel draws its lines first and the
 * input below them, and the two must agree on the height kept free for the input. Style and font
 * pushes are matched by pops within the same method.
 */
#include "menu/chat_panel.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/chat.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"

namespace menu {
namespace {

using engine::UiStyle;

// Lengths at scale 1, multiplied by the interface scale where they are used.
constexpr float EDGE = 24;
constexpr float WIDTH = 560;
constexpr float BUTTON_WIDTH = 190;
constexpr float SEND_WIDTH = 150;
// Below the battle screen's top row on the right.
constexpr float RIGHT_TOP = 84;
// Room for the longest line a player may send, in bytes of UTF-8.
constexpr std::size_t INPUT_CAPACITY = foundation::ChatRules::MAX_LENGTH * 4 + 1;

}  // namespace

std::string ChatPanel::ButtonLabel() {
  std::string label = MenuLook::Text("Menu.Chat");
  if (int unread = foundation::ChatHistory::Unread(); unread > 0) label += " (" + std::to_string(unread) + ")";
  // By Dear ImGui's convention the part from "##" on belongs to the widget's ID and is not shown.
  // Three unread lines give the translated word followed by " (3)".
  return label + "##chatButton";
}

void ChatPanel::Install() {
  engine::ComponentRegistry::Register("ChatPanel", [](engine::GameObject& object, const engine::Settings& settings) {
    auto& panel = object.AddComponent<ChatPanel>();
    // A value other than "right" means the left corner.
    panel.right = settings.Get("corner", "left") == "right";
    panel.button = settings.Get("button", true);
    return &panel;
  });
}

void ChatPanel::Awake() { chat = GetComponent<Chat>(); }

void ChatPanel::OnGUI() {
  Translate* translate = Translate::Instance();
  // A disabled chat is not shown: the room's only while the room is.
  if (!chat || !chat->enabled || !translate) return;
  float scale = MenuLook::Scale();
  MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  // However it was opened (its own button, or its holder's), the field takes the typing.
  if (chat->On() && !shownOpen) focusInput = true;
  // Updated after the comparison above, so the field is given the focus once per opening and not
  // in every frame.
  shownOpen = chat->On();
  if (chat->On()) DrawPanel(scale);
  else if (button) DrawButton(scale);
  ImGui::PopFont();
}

// The width comes in already scaled. On a display 1920 wide at scale 1, a right-hand panel of
// width 560 starts at x = 1920 - 24 - 560 = 1336 and y = 84.
ImVec2 ChatPanel::Corner(float width, float scale) const {
  if (!right) return {EDGE * scale, EDGE * scale};
  return {ImGui::GetIO().DisplaySize.x - EDGE * scale - width, RIGHT_TOP * scale};
}

void ChatPanel::DrawButton(float scale) {
  ImGui::SetNextWindowPos(Corner(BUTTON_WIDTH * scale, scale));
  ImGui::SetNextWindowBgAlpha(0);
  // Dear ImGui reads the window padding in Begin, so it is pushed before. With no padding and no
  // background, only the button itself is seen.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::Begin("##ChatButton", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize);
  bool unread = foundation::ChatHistory::Unread() > 0;
  if (MenuLook::Button(ButtonLabel(), {BUTTON_WIDTH * scale, MenuLook::CONTROL_HEIGHT * scale}, unread)) {
    chat->Toggle();
  }
  ImGui::End();
  ImGui::PopStyleVar();
}

void ChatPanel::DrawPanel(float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  // Narrow displays shrink the panel: at scale 1 and a display width of 500, it gets 500 - 48 =
  // 452 and not 560.
  float width = std::min(WIDTH * scale, display.x - 2 * EDGE * scale);
  ImGui::SetNextWindowPos(Corner(width, scale));
  ImGui::SetNextWindowSize({width, display.y * 0.62f});
  // These three style variables and the two colours below are popped after End; a push added here
  // needs its pop count raised there.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {22 * scale, 16 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 16 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1.5f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{0.06f, 0.08f, 0.13f, 0.9f});
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4{1, 0.6f, 0.2f, 0.35f});
  ImGui::Begin("##Chat", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);

  MenuLook::Heading(MenuLook::Text(chat->Mode() == foundation::ChatMode::GameRoom ? "Phrases.GameRoom" : "Phrases.GlobalChat"));
  float closeWidth = 150 * scale;
  // The offset is measured from the window's left edge, which puts the close button flush with the
  // right end of the content.
  ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - closeWidth);
  if (MenuLook::Button(MenuLook::Text("Menu.Close") + "##close", {closeWidth, 0}, false)) chat->Toggle();

  DrawLines(scale);
  DrawInput(scale);
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

void ChatPanel::DrawLines(float scale) {
  // Room for what DrawInput draws: the control row, the refusal's text line and the spacing
  // between them. A change to DrawInput's layout has to be matched here.
  float inputHeight = MenuLook::CONTROL_HEIGHT * scale + ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4{0.03f, 0.04f, 0.07f, 0.6f});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 10 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {12 * scale, 8 * scale});
  // A negative height means all the space left except that much. Without the flag, a child window
  // with no border would ignore the padding pushed above.
  ImGui::BeginChild("##lines", {0, -inputHeight}, false, ImGuiWindowFlags_AlwaysUseWindowPadding);
  std::vector<std::string> lines = chat->Lines();
  ImGui::PushTextWrapPos(0);
  if (lines.empty()) ImGui::TextColored(UiStyle::TEXT_DIM, "%s", MenuLook::Text("Menu.NoChatYet").c_str());
  // The line goes through "%s" because a percent sign typed by a player would otherwise be read as
  // a format.
  for (const std::string& line : lines) ImGui::TextColored(UiStyle::GOOD, "%s", line.c_str());
  ImGui::PopTextWrapPos();
  // Scrolls only in a frame with more lines than the last one drawn, so a player reading further
  // up is not pulled down all the time.
  if (lines.size() > shownLines) ImGui::SetScrollHereY(1.0f);
  shownLines = lines.size();
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}

void ChatPanel::DrawInput(float scale) {
  const std::string& refusal = chat->refusal;
  // Drawn even when empty: the blank text still takes up a line, so the field does not jump when a
  // refusal appears.
  ImGui::TextColored(UiStyle::BAD, "%s", refusal.empty() ? "" : MenuLook::Text(refusal).c_str());
  MenuLook::PushControlStyle(scale, MenuLook::CONTROL_HEIGHT);
  float sendWidth = SEND_WIDTH * scale;
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - sendWidth - ImGui::GetStyle().ItemSpacing.x);
  std::string buffer = chat->input;
  // InputText edits the characters in place and needs the whole capacity allocated, including the
  // final null.
  buffer.resize(INPUT_CAPACITY, '\0');
  // Applies to the next widget, so it has to stand directly before the input field.
  if (focusInput) ImGui::SetKeyboardFocusHere();
  focusInput = false;
  bool submitted = ImGui::InputTextWithHint("##message", MenuLook::Text("Menu.TypeMessage").c_str(), buffer.data(),
                                            buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue);
  // Going through c_str cuts the text at its first null and drops the padding. This comes before
  // the send button, whose enabled state depends on the new text, and before Send, which reads it.
  chat->input = buffer.c_str();
  MenuLook::PopControlStyle();
  ImGui::SameLine();
  bool pressed = MenuLook::Button(MenuLook::Text("Menu.Send") + "##send", {sendWidth, MenuLook::CONTROL_HEIGHT * scale},
                                  true, !chat->input.empty());
  // Enter also gets here with an empty field; Compose decides what becomes of it.
  if (submitted || pressed) {
    chat->Send();
    // Enter leaves the field; the next line goes on being typed there.
    focusInput = true;
  }
}

}  // namespace menu
