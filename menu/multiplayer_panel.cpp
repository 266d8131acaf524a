/*
 * Draws the dialogs for choosing, hosting and joining a networked game. They are redrawn each
 * frame from the state of the menu's components, and a press is acted on in the same frame. Moving
 * between screens goes through the menu, while joining calls the connect component directly.
 */
#include "menu/multiplayer_panel.h"

#include <string>

#include <imgui.h>

#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/network_constants.h"
#include "foundation/translator.h"
#include "menu/invisible_main_menu.h"
#include "menu/main_menu_account.h"
#include "menu/menu_look_view.h"

namespace menu {
namespace {

using engine::UiStyle;

constexpr float CHOICE_WIDTH = 760;
constexpr float PANEL_WIDTH = 760;
constexpr std::size_t ADDRESS_CAPACITY = 128;

// A wide button with a line under it that says what it leads to.
bool ChoiceWithDescription(const char* titleKey, const char* descriptionKey, bool primary, float scale) {
  float width = ImGui::GetContentRegionAvail().x;
  // ImGui hides what follows "##" but uses it in the button's identity, so two titles with the
  // same translation stay separate buttons.
  bool pressed = MenuLook::Button(MenuLook::Text(titleKey) + "##" + titleKey, {width, MenuLook::BUTTON_HEIGHT * scale},
                                  primary);
  // The wrap position counts from the window's left edge, not from the cursor, so the cursor's own
  // offset is added to the width.
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::TextColored(UiStyle::TEXT_DIM, "%s", MenuLook::Text(descriptionKey).c_str());
  ImGui::PopTextWrapPos();
  ImGui::Dummy({0, 4 * scale});
  return pressed;
}

void WrappedText(ImVec4 color, const std::string& text) {
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(color, "%s", text.c_str());
  ImGui::PopTextWrapPos();
}

}  // namespace

void MultiplayerPanel::DrawChoice(InvisibleMainMenu& menu, float scale) {
  MenuLook::BeginDialog("##Multiplayer", CHOICE_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.Multiplayer"));
  ImGui::Dummy({0, 2 * scale});
  if (ChoiceWithDescription("Menu.Host", "Menu.HostDescription", true, scale)) {
    menu.PlayClick();
    menu.OpenHost();
  }
  if (ChoiceWithDescription("Menu.Join", "Menu.JoinDescription", false, scale)) {
    menu.PlayClick();
    menu.OpenJoin();
  }
  // The call both draws the button and reports the press, so the tests before it keep the button
  // off the screen while the player is not online.
  if (menu.account && menu.account->Online() &&
      ChoiceWithDescription("Menu.PublicServers", "Menu.PublicServersDescription", false, scale)) {
    menu.PlayClick();
    menu.OpenPublicServers();
  }
  if (MenuLook::CentredButton(MenuLook::Text("Menu.Back") + "##back", scale)) {
    menu.PlayClick();
    menu.OpenMainMenu();
  }
  MenuLook::EndDialog();
}

void MultiplayerPanel::DrawHost(InvisibleMainMenu& menu, float scale) {
  MainMenuHost* host = menu.host.Get();
  if (!host) return;
  MenuLook::BeginDialog("##Host", PANEL_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.Host"));
  ImGui::Dummy({0, 6 * scale});
  // The notice replaces the rest of the dialog until it is confirmed. EndDialog is still called
  // before the early return, to match BeginDialog.
  if (host->NoticeOpen()) {
    WrappedText(UiStyle::WARNING, MenuLook::Text("Messages.PrivateNetworkOnly"));
    if (MenuLook::CentredButton(MenuLook::Text("Phrases.Ok") + "##ok", scale)) {
      menu.PlayClick();
      menu.CloseHostNotice();
    }
    MenuLook::EndDialog();
    return;
  }
  MenuLook::Caption(MenuLook::Text("Menu.YourAddress"), scale);
  ImGui::PushFont(engine::UiFonts::Heading());
  std::string address = host->Address().empty()
                            ? MenuLook::Text("Menu.NoAddress")
                            : host->Address() + ":" + std::to_string(foundation::NetworkConstants::GAME_PORT);
  ImGui::TextColored(host->Address().empty() ? UiStyle::TEXT_DIM : UiStyle::SKY, "%s", address.c_str());
  ImGui::PopFont();
  ImGui::Dummy({0, 6 * scale});
  WrappedText(UiStyle::TEXT_DIM, MenuLook::Text("Menu.HostHint"));
  // Left out while there is no address, where the text above already says so.
  if (!host->Address().empty() && !host->PrivateNetwork()) WrappedText(UiStyle::WARNING, MenuLook::Text("Menu.NotPrivate"));
  if (!host->Error().empty()) WrappedText(UiStyle::BAD, MenuLook::Text(host->Error()));
  // Returns 1 for the left button, 2 for the right one and 0 for neither; CanHost decides whether
  // the right one can be used.
  int pressed = MenuLook::FooterButtons(MenuLook::Text("Menu.Back") + "##back",
                                        MenuLook::Text("Menu.HostStart") + "##host", host->CanHost(), scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.OpenMultiplayer();
  if (pressed == 2) menu.HostGame();
  MenuLook::EndDialog();
}

void MultiplayerPanel::DrawJoin(InvisibleMainMenu& menu, float scale) {
  MainMenuConnect* connect = menu.connect.Get();
  if (!connect) return;
  MenuLook::BeginDialog("##Join", PANEL_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.Join"));
  ImGui::Dummy({0, 6 * scale});
  MenuLook::Caption(MenuLook::Text("Menu.HostAddress"), scale);

  MenuLook::PushControlStyle(scale, MenuLook::CONTROL_HEIGHT);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  char buffer[ADDRESS_CAPACITY] = {};
  // copy() adds no terminator, so the buffer is zeroed and its last byte left alone. An address
  // over 127 characters is cut, and the cut text is stored back below.
  connect->address.copy(buffer, sizeof buffer - 1);
  // Locked while connecting, so the address shown stays the one being tried.
  ImGui::BeginDisabled(connect->GetStatus() == MainMenuConnect::Status::Connecting);
  // With these flags the field returns true on Enter, not on each edit, and takes no spaces or
  // tabs.
  bool submitted = ImGui::InputTextWithHint("##address", "192.168.1.20:8888", buffer, sizeof buffer,
                                            ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CharsNoBlank);
  ImGui::EndDisabled();
  // Stored before the buttons are handled, so ConnectToHost uses the text typed in this very
  // frame.
  connect->address = buffer;
  MenuLook::PopControlStyle();

  ImGui::Dummy({0, 4 * scale});
  ImVec4 color = connect->GetStatus() == MainMenuConnect::Status::Failed ? UiStyle::BAD : UiStyle::TEXT;
  WrappedText(color, foundation::Translator::Reason(connect->StatusKey()));

  int pressed = MenuLook::FooterButtons(MenuLook::Text("Menu.Back") + "##back", MenuLook::Text("Menu.JoinStart") + "##join",
                                        connect->JoinUsable(), scale);
  if (pressed) menu.PlayClick();
  if (pressed == 1) menu.OpenMultiplayer();
  // Enter does not pass through the button, so it needs its own JoinUsable test to obey the same
  // condition.
  if (pressed == 2 || (submitted && connect->JoinUsable())) connect->ConnectToHost();
  MenuLook::EndDialog();
}

}  // namespace menu
