#pragma once
// The chat panel's state: open or closed, the mode shown, the line being typed and why it
// was refused. Lines leave through `send`, which the game client (the room) or the presence
// client (the global chat) supplies; the rules of what is sent are foundation::ChatRules.
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "foundation/chat.h"

namespace menu {

class Chat : public engine::Behaviour {
 public:
  std::function<void(const foundation::ChatMessage&)> send;
  // The modes offered, in the list's order; the first is shown at start.
  std::vector<foundation::ChatMode> modes{foundation::ChatMode::GameRoom};
  // The input field's text.
  std::string input;
  // The translation key of why the last line was not sent; empty when it was.
  std::string refusal;

  void Awake() override;
  // While the room's lines are shown, none of them is unread.
  void Update(float deltaTime) override;

  bool On() const { return on; }
  void Toggle();
  foundation::ChatMode Mode() const { return mode; }
  // A mode that is not offered changes nothing.
  void ChooseMode(foundation::ChatMode chosen);
  // The lines of the mode shown, oldest first.
  std::vector<std::string> Lines() const;
  // The send button or the input's Enter.
  void Send();

 private:
  bool on = false;
  foundation::ChatMode mode = foundation::ChatMode::GameRoom;
};

}  // namespace menu
