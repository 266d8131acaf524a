#pragma once
// A player's record from the account service, as the profile screen shows it: name, level
// and its bar, matches and rounds won, kills, kill/death ratio, damage and accuracy. The
// figures of an earlier look-up are hidden until the new answer arrives.
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "online/web_records.h"

namespace online {

class MainMenuProfile : public engine::Behaviour {
 public:
  struct Figures {
    std::string name, level, matches, rounds, kills, ratio, damage, accuracy;
    // 0 to 1 within the level.
    float fill = 0;
  };

  // The account to show; set before the panel opens.
  std::string LookForUser;

  // The texts in the current language.
  static Figures FillPlayerInfo(const PlayerInfo& record);

  // The panel opens: the figures go and the service is asked.
  void Open();
  void Show(const PlayerInfo& record);

  bool Loading() const { return loading_; }
  const std::optional<Figures>& Shown() const { return figures_; }
  // A translation key when the service could not be asked.
  const std::string& Message() const { return message_; }

 private:
  engine::Routine LookUp(std::string account);
  void Display(const PlayerInfo& record);

  bool loading_ = false;
  std::optional<Figures> figures_;
  std::string message_;
  engine::RoutineHandle lookUp_{};
};

}  // namespace online
