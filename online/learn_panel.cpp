/*
 * Draws the learning dialog: a column of topic buttons on the left, the chosen lesson on the right
 * and, when the lesson calls for it, a form for inviting a friend. MainMenuLearn holds the topic,
 * the texts and the sending state, so each frame is drawn afresh from it and presses are passed
 * back to it.
 */
#include "online/learn_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <imgui.h>

#include "engine/presentation/ui_style.h"
#include "menu/invisible_main_menu.h"
#include "menu/menu_look_view.h"
#include "online/main_menu_learn.h"

namespace online {
namespace {

using engine::UiStyle;
using menu::MenuLook;

constexpr float DIALOG_WIDTH = 1000;
constexpr float TOPICS_WIDTH = 280;
constexpr float TEXT_HEIGHT = 300;
constexpr std::size_t FIELD_BYTES = 128;

void Field(const char* id, const char* hint, std::string& value, float width) {
  char buffer[FIELD_BYTES] = {};
  // Leaves the last of the 128 bytes zero, so the copied text is terminated.
  std::memcpy(buffer, value.data(), std::min(value.size(), FIELD_BYTES - 1));
  ImGui::SetNextItemWidth(width);
  ImGui::InputTextWithHint(id, MenuLook::Text(hint).c_str(), buffer, sizeof buffer);
  // Writes back only after a change, which leaves the string alone on idle frames.
  if (std::strcmp(buffer, value.c_str()) != 0) value = buffer;
}

void Form(MainMenuLearn& learn, float scale) {
  ImGui::Dummy({0, 6 * scale});
  float gap = 12 * scale;
  float width = (ImGui::GetContentRegionAvail().x - gap) / 2;
  MenuLook::PushControlStyle(scale, MenuLook::CONTROL_HEIGHT);
  // Locks both fields while an invitation is being sent, so the names stay as they were submitted;
  // the button below is disabled by the same test.
  ImGui::BeginDisabled(learn.Sending());
  Field("##friend", "Menu.FriendName", learn.friendName, width);
  ImGui::SameLine(0, gap);
  Field("##friendemail", "Menu.Email", learn.friendEmail, width);
  ImGui::EndDisabled();
  MenuLook::PopControlStyle();
  if (MenuLook::Button(MenuLook::Text("Phrases.Invite") + "##invite", {width, MenuLook::CONTROL_HEIGHT * scale}, true,
                       !learn.Sending()))
    learn.InviteFriend();
  if (!learn.FormMessage().empty()) {
    ImGui::SameLine(0, gap);
    ImGui::TextColored(learn.FormMessageIsSuccess() ? UiStyle::GOOD : UiStyle::BAD, "%s",
                       MenuLook::Text(learn.FormMessage()).c_str());
  }
}

}  // namespace

void LearnPanel::Draw(menu::InvisibleMainMenu& menu, MainMenuLearn& learn, float scale) {
  MenuLook::BeginDialog("##Learn", DIALOG_WIDTH, scale);
  MenuLook::Heading(MenuLook::Text("Menu.Learn"));
  ImGui::BeginGroup();
  for (const char* topic : MainMenuLearn::TOPICS) {
    std::string key = std::string("Learn.Topics.") + topic;
    // The topic after "##" gives each button its own ID even if two translations are alike. The
    // last argument marks the topic now shown.
    if (MenuLook::Button(MenuLook::Text(key) + "##" + topic, {TOPICS_WIDTH * scale, MenuLook::CONTROL_HEIGHT * scale},
                         learn.Topic() == topic)) {
      menu.PlayClick();
      learn.ShowLearningMessage(topic);
    }
  }
  // Closing the group makes the column a single item, so SameLine places the lesson beside all the
  // buttons and not just the last.
  ImGui::EndGroup();
  ImGui::SameLine(0, 24 * scale);
  ImGui::BeginGroup();
  // The lesson scrolls inside its own area, which shrinks from 300 to 150 scaled points when the
  // form needs the room below.
  ImGui::BeginChild("##lesson", {ImGui::GetContentRegionAvail().x, TEXT_HEIGHT * scale * (learn.FormShown() ? 0.5f : 1)});
  ImGui::PushTextWrapPos(0);
  ImGui::TextColored(UiStyle::TEXT, "%s", learn.Text().c_str());
  ImGui::PopTextWrapPos();
  ImGui::EndChild();
  if (learn.FormShown()) Form(learn, scale);
  ImGui::EndGroup();
  if (MenuLook::CentredButton(MenuLook::Text("Menu.Back") + "##back", scale)) {
    menu.PlayClick();
    menu.OpenMainMenu();
  }
  MenuLook::EndDialog();
}

}  // namespace online
