/*
 * Fills one text area with either the news or a translated lesson, and runs the invitation form.
 * The topic handle decides which is on view, with an empty one standing for the news. An
 * invitation is checked, sent by a routine and confirmed for a moment before the form empties
 * itself.
 */
#include "online/main_menu_learn.h"

#include "foundation/translator.h"
#include "foundation/utility.h"
#include "online/zarkol_api.h"

namespace online {
namespace {

constexpr std::size_t MIN_NAME_LENGTH = 2;

std::string WithLineBreaks(std::string text) {
  // "a<br>b" becomes "a\nb", and the search goes on at the b, just past the new line break.
  for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1))
    text.replace(at, 4, "\n");
  return text;
}

}  // namespace

void MainMenuLearn::Open() {
  // Later openings keep the text and topic last shown.
  if (newsShown_) return;
  newsShown_ = true;
  ZarkolAPI* api = ZarkolAPI::Instance();
  const bool news = api && api->Motd() && api->Motd()->success;
  text_ = news ? api->Motd()->message : WELCOME;
  topic_.clear();
}

void MainMenuLearn::ShowLearningMessage(const std::string& handle) {
  topic_ = handle;
  text_ = WithLineBreaks(foundation::Translator::Text("Learn." + handle));
  formMessage_.clear();
}

void MainMenuLearn::InviteFriend() {
  if (sending_) return;
  formSuccess_ = false;
  if (friendName.size() < MIN_NAME_LENGTH) {
    formMessage_ = "Messages.InputNameFirst";
    return;
  }
  if (!foundation::Utility::ValidateEmail(friendEmail)) {
    formMessage_ = "Messages.InvalidEmail";
    return;
  }
  formMessage_.clear();
  sending_ = true;
  StartRoutine(Send(friendName, friendEmail));
}

engine::Routine MainMenuLearn::Send(std::string name, std::string email) {
  if (ZarkolAPI* api = ZarkolAPI::Instance()) co_await api->InviteFriend(std::move(name), std::move(email));
  ZarkolAPI* api = ZarkolAPI::Instance();
  if (!api || !api->FriendInvite() || !api->FriendInvite()->success) {
    sending_ = false;
    formMessage_ = "Messages.UnableToSendInvitation";
    co_return;
  }
  formSuccess_ = true;
  formMessage_ = "Messages.InvitationSent";
  // sending_ stays set while the confirmation shows, so no second invitation starts before the
  // fields are emptied.
  co_await engine::Seconds(CONFIRMATION_SECONDS);
  friendName.clear();
  friendEmail.clear();
  formMessage_.clear();
  formSuccess_ = false;
  sending_ = false;
}

}  // namespace online
