#pragma once
// The news and learning panel: the service's news the first time it opens in a run, a short
// lesson a topic, and, under the "InviteFriend" topic, a form that invites a friend by e-mail.
#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace online {

class MainMenuLearn : public engine::Behaviour {
 public:
  static constexpr const char* WELCOME = "Welcome to Zarkol!";
  static constexpr const char* INVITE_FRIEND = "InviteFriend";
  static constexpr double CONFIRMATION_SECONDS = 1;
  // The topics, each "Learn." + handle in the translations.
  static constexpr std::array<const char*, 4> TOPICS = {"Controls", "Weapons", "Online", INVITE_FRIEND};

  std::string friendName, friendEmail;

  // The panel opens; the news shows the first time in a run.
  void Open();
  // The lesson of a topic; the invitation form shows with "InviteFriend" alone.
  void ShowLearningMessage(const std::string& handle);
  void InviteFriend();

  // The news as it came, or a lesson's translated text with its line breaks.
  const std::string& Text() const { return text_; }
  // The topic shown; empty for the news.
  const std::string& Topic() const { return topic_; }
  bool FormShown() const { return topic_ == INVITE_FRIEND; }
  bool Sending() const { return sending_; }
  // A translation key under the form, and whether it is good news.
  const std::string& FormMessage() const { return formMessage_; }
  bool FormMessageIsSuccess() const { return formSuccess_; }

 private:
  engine::Routine Send(std::string name, std::string email);

  bool newsShown_ = false;
  std::string text_, topic_, formMessage_;
  bool sending_ = false, formSuccess_ = false;
};

}  // namespace online
