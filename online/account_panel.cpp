/*
 * Draws whichever account screen the main menu has open. Each frame OnGUI makes sure the menu, its
 * account and both forms exist, selects the language's fonts and hands over to one drawing
 * function. Those functions keep no state of their own: typed text goes straight into the login or
 * registration object, and button presses become calls on the menu or the form. Pushed ImGui
 * styles, colours and fonts have to be popped in equal number, and a window's own style has to be
 * pushed before the window begins.
 */
#include "online/account_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <imgui.h>

#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "menu/menu_fonts_view.h"
#include "menu/menu_look_view.h"
#include "menu/translate.h"

namespace online {
namespace {

using engine::UiStyle;
using menu::MenuLook;
using Panel = menu::InvisibleMainMenu::Panel;

constexpr float CORNER_WIDTH = 330;
constexpr float CORNER_TOP = 118;
constexpr float DIALOG_WIDTH = 620;
constexpr float WIDE_DIALOG_WIDTH = 940;
// Includes the closing zero, so a field holds up to 127 bytes of UTF-8, which is fewer characters
// when the text is not ASCII.
constexpr std::size_t FIELD_BYTES = 128;

std::string Text(const char* key) { return MenuLook::Text(key); }

// A labelled one-line field, `width` wide (0: the rest of the line); true when Enter was
// pressed in it.
bool Field(const char* id, const char* caption, std::string& value, bool secret, float scale, float width = 0) {
  // The group turns caption and input into one item, which lets FieldPair's SameLine put the next
  // field beside the whole of it.
  ImGui::BeginGroup();
  MenuLook::Caption(Text(caption), scale);
  char buffer[FIELD_BYTES] = {};
  // At most 127 bytes go into the zeroed buffer, so the last byte stays zero and the text is
  // terminated whatever the value's length.
  std::memcpy(buffer, value.data(), std::min(value.size(), FIELD_BYTES - 1));
  ImGui::SetNextItemWidth(width > 0 ? width : ImGui::GetContentRegionAvail().x);
  // ImGui makes a frame as tall as the font plus twice the vertical padding, so half the
  // difference gives exactly the control height: 60 pixels with a 24 pixel font need 18 above and
  // below.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {16 * scale, (MenuLook::CONTROL_HEIGHT * scale - ImGui::GetFontSize()) / 2});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10 * scale);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4{0.13f, 0.17f, 0.25f, 1});
  // With EnterReturnsTrue the call returns true for Enter and not for ordinary edits, so edits are
  // found below by comparing the buffer with the value.
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | (secret ? ImGuiInputTextFlags_Password : 0);
  bool entered = ImGui::InputText(id, buffer, sizeof buffer, flags);
  if (std::strcmp(buffer, value.c_str()) != 0) value = buffer;
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  ImGui::EndGroup();
  return entered;
}

// Two fields side by side.
bool FieldPair(const char* firstId, const char* firstCaption, std::string& first, const char* secondId,
               const char* secondCaption, std::string& second, bool secret, float scale) {
  float gap = 24 * scale;
  // Measured before the first field is placed, while the whole row is still free: 924 pixels with
  // a gap of 24 leave 450 for each field.
  float width = (ImGui::GetContentRegionAvail().x - gap) / 2;
  bool entered = Field(firstId, firstCaption, first, secret, scale, width);
  ImGui::SameLine(0, gap);
  // The |= still calls Field when the first one reported Enter; a short-circuiting || would leave
  // the second field undrawn for that frame.
  entered |= Field(secondId, secondCaption, second, secret, scale, width);
  return entered;
}

// The outcome line under the fields: red for a refusal, green for a success, a dim
// "waiting" while the service is asked.
void Outcome(const std::string& message, bool success, bool loading, float scale) {
  ImGui::Dummy({0, 8 * scale});
  ImGui::PushTextWrapPos(0);
  if (loading) {
    // Cycles through one, two and three dots, three steps a second: at 0.5 s the product 1.5
    // truncates to 1, giving two dots, and at 1 s it is back to one.
    int dots = 1 + static_cast<int>(ImGui::GetTime() * 3) % 3;
    ImGui::TextColored(UiStyle::TEXT_DIM, "%s%s", Text("Menu.Connecting").c_str(), std::string(dots, '.').c_str());
  } else if (!message.empty()) {
    ImGui::TextColored(success ? UiStyle::GOOD : UiStyle::BAD, "%s", Text(message.c_str()).c_str());
  } else {
    // A blank line holds the place, so a one-line message can appear without changing the dialog's
    // height.
    ImGui::TextUnformatted(" ");
  }
  ImGui::PopTextWrapPos();
}

void DrawCoin(ImVec2 center, float radius) {
  ImDrawList* draw = ImGui::GetWindowDrawList();
  // The draw list paints in call order, so the offset shadow comes first and the coin covers most
  // of it.
  draw->AddCircleFilled({center.x + 1.5f, center.y + 2}, radius, UiStyle::Rgba(0, 0, 0, 0.45f));
  draw->AddCircleFilled(center, radius, UiStyle::Rgba(0.98f, 0.78f, 0.22f, 1));
  // The inner ring scales with the coin but is at least 1.5 pixels thick, which keeps it visible
  // on small coins.
  draw->AddCircle(center, radius * 0.68f, UiStyle::Rgba(0.72f, 0.45f, 0.05f, 1), 24, std::max(1.5f, radius * 0.16f));
}

void DrawLogin(menu::InvisibleMainMenu& menu, MainMenuLogin& login, float scale) {
  MenuLook::BeginDialog("##Login", DIALOG_WIDTH, scale);
  MenuLook::Heading(Text("Menu.Login"));
  bool entered = Field("##account", "Menu.Username", login.account, false, scale);
  entered |= Field("##password", "Menu.Password", login.password, true, scale);
  Outcome(login.Message(), login.MessageIsSuccess(), login.Loading(), scale);
  ImGui::Dummy({0, 4 * scale});
  ImGui::TextColored(UiStyle::TEXT_DIM, "%s", Text("Menu.NoAccount").c_str());
  ImGui::SameLine();
  // Blue text on a transparent button reads as a link; only hovering gives it a faint background.
  ImGui::PushStyleColor(ImGuiCol_Text, UiStyle::SKY);
  ImGui::PushStyleColor(ImGuiCol_Button, ImVec4{0, 0, 0, 0});
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4{1, 1, 1, 0.08f});
  // ImGui hides what follows "##" but includes it in the widget's ID, which keeps buttons with
  // equal captions apart. The press is ignored while a login is under way, so the player stays on
  // this dialog until the answer comes.
  if (ImGui::SmallButton((Text("Menu.CreateAccount") + "##register").c_str()) && !login.Loading()) {
    menu.PlayClick();
    menu.OpenRegister();
  }
  ImGui::PopStyleColor(3);
  // The result is 1 for the first button, 2 for the second and 0 when neither was pressed.
  int pressed = MenuLook::FooterButtons(Text("Menu.Back") + "##back", Text("Menu.Login") + "##login", login.CanLogin(), scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1 && !login.Loading()) menu.OpenMainMenu();
  // Enter in a field does not pass through the footer button, so CanLogin is asked again for it
  // here.
  if (pressed == 2 || (entered && login.CanLogin())) login.Login();
  MenuLook::EndDialog();
}

void DrawRegister(menu::InvisibleMainMenu& menu, MainMenuCreateAccount& form, float scale) {
  // Two fields a row, so the form fits a landscape phone.
  MenuLook::BeginDialog("##Register", WIDE_DIALOG_WIDTH, scale);
  MenuLook::Heading(Text("Menu.CreateAccount"));
  bool entered = FieldPair("##username", "Menu.Username", form.username, "##email", "Menu.Email", form.email, false, scale);
  entered |= FieldPair("##newpassword", "Menu.Password", form.password, "##confirmation", "Menu.ConfirmPassword",
                       form.confirmation, true, scale);
  // Success is passed as false, so whatever message the form holds is drawn in red as a refusal.
  Outcome(form.Message(), false, form.Loading(), scale);
  int pressed = MenuLook::FooterButtons(Text("Menu.Back") + "##back", Text("Menu.Register") + "##create",
                                        !form.Loading(), scale);
  if (pressed) menu.PlayClick();
  // Going back is held off while the request is running, as in the login dialog.
  if (pressed == 1 && !form.Loading()) menu.OpenLogin();
  if (pressed == 2 || entered) form.CreateAccount();
  MenuLook::EndDialog();
}

// Why the service turned the player away; OK closes it.
void DrawKick(menu::InvisibleMainMenu& menu, menu::MainMenuAccount& account, float scale) {
  MenuLook::BeginDialog("##Kicked", 560, scale);
  ImGui::Dummy({0, 6 * scale});
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(UiStyle::TEXT, "%s", Text(account.errorMessage.c_str()).c_str());
  ImGui::PopTextWrapPos();
  ImGui::Dummy({0, 14 * scale});
  float width = std::min(320 * scale, ImGui::GetContentRegionAvail().x);
  // Centres the button by moving it half the space left over: 500 pixels available and a width of
  // 320 shift it by 90.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (ImGui::GetContentRegionAvail().x - width) / 2);
  if (MenuLook::Button(Text("Phrases.Ok") + "##ok", {width, MenuLook::BUTTON_HEIGHT * scale}, true)) {
    menu.PlayClick();
    account.errorMessage.clear();
    menu.OpenMainMenu();
  }
  MenuLook::EndDialog();
}

void DrawQuestion(menu::InvisibleMainMenu& menu, const std::string& question, float scale) {
  MenuLook::BeginDialog("##LogoutQuery", 560, scale);
  ImGui::Dummy({0, 6 * scale});
  ImGui::PushTextWrapPos(0);
  // The question arrives already translated, unlike the kick message, which is a key looked up
  // when drawn. The "%s" keeps a percent sign in the text from being read as a format.
  ImGui::TextColored(UiStyle::TEXT, "%s", question.c_str());
  ImGui::PopTextWrapPos();
  int pressed = MenuLook::FooterButtons(Text("Phrases.No") + "##no", Text("Phrases.Yes") + "##yes", true, scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.OpenMainMenu();
  if (pressed == 2) menu.ConfirmLogout();
  MenuLook::EndDialog();
}

// The top right corner of the main panel, under the language list.
void DrawCorner(menu::InvisibleMainMenu& menu, menu::MainMenuAccount& account, float scale) {
  ImVec2 display = ImGui::GetIO().DisplaySize;
  float width = CORNER_WIDTH * scale;
  // Puts the card's right edge 40 scaled points from the screen's right side. The height of 0 in
  // the size below lets ImGui fit it to the content.
  ImGui::SetNextWindowPos({display.x - width - 40 * scale, CORNER_TOP * scale});
  ImGui::SetNextWindowSize({width, 0});
  // A dark card, so the texts stay readable over a bright sky.
  float padding = 14 * scale;
  // Begin reads padding, rounding, border and background, so they are pushed ahead of it and
  // popped after End.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {padding, padding});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8 * scale, 10 * scale});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14 * scale);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{0.04f, 0.06f, 0.1f, 0.62f});
  ImGui::Begin("##Account", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_AlwaysAutoResize);
  // Fills the card between its paddings: at scale 1 that is 330 less twice 14, or 302.
  ImVec2 button{width - 2 * padding, MenuLook::CONTROL_HEIGHT * scale};
  if (account.Online()) {
    ImGui::PushTextWrapPos(width - padding);
    ImGui::TextColored(UiStyle::TEXT, "%s", account.accountText.c_str());
    ImGui::PopTextWrapPos();
    float radius = ImGui::GetFontSize() * 0.42f;
    ImVec2 at = ImGui::GetCursorScreenPos();
    DrawCoin({at.x + radius, at.y + ImGui::GetFontSize() / 2}, radius);
    // Drawing on the draw list does not move the layout cursor, so it is moved past the coin by
    // hand: with a 20 pixel font at scale 1 the radius is 8.4 and the text starts 26.8 to the
    // right.
    ImGui::SetCursorScreenPos({at.x + radius * 2 + 10 * scale, at.y});
    ImGui::TextColored(UiStyle::WARNING, "%s", account.creditsText.c_str());
    if (MenuLook::Button(Text("Menu.Logout") + "##logout", button, false)) {
      menu.PlayClick();
      menu.AskLogout();
    }
  } else {
    if (MenuLook::Button(Text("Menu.Login") + "##openlogin", button, true)) {
      menu.PlayClick();
      menu.OpenLogin();
    }
    if (MenuLook::Button(Text("Menu.CreateAccount") + "##openregister", button, false)) {
      menu.PlayClick();
      menu.OpenRegister();
    }
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(4);
}

}  // namespace

void AccountPanel::Install() {
  engine::ComponentRegistry::Register("AccountPanel", [](engine::GameObject& object, const engine::Settings&) {
    return &object.AddComponent<AccountPanel>();
  });
}

// Looks for the menu on the same object; if there is none the handle stays empty and OnGUI draws
// nothing.
void AccountPanel::Awake() { menu = GetComponent<menu::InvisibleMainMenu>(); }

void AccountPanel::OnGUI() {
  menu::Translate* translate = menu::Translate::Instance();
  // The cases below dereference these handles without further tests, so all of them are checked
  // before anything is pushed.
  if (!menu || !menu->account || !menu->login || !menu->createAccount || !translate) return;
  float scale = MenuLook::Scale();
  // The language is set before the regular font is fetched, so the font pushed is the one in use
  // for that language and scale.
  menu::MenuFonts::UseLanguage(translate->Language(), scale);
  ImGui::PushFont(engine::UiFonts::Regular());
  switch (menu->OpenPanel()) {
    case Panel::Main: DrawCorner(*menu, *menu->account, scale); break;
    case Panel::AccountError: DrawKick(*menu, *menu->account, scale); break;
    case Panel::Login: DrawLogin(*menu, *menu->login, scale); break;
    case Panel::Register: DrawRegister(*menu, *menu->createAccount, scale); break;
    case Panel::LogoutQuery: DrawQuestion(*menu, Text("Messages.LogoutQuery"), scale); break;
    default: break;
  }
  ImGui::PopFont();
}

}  // namespace online
