/*
 * Holds the chat's state between the panel that draws it and the client that sends its lines.
 * Typed text goes from input through ChatRules::Compose to send, while the room's lines are read
 * from the shared ChatHistory.
 */
#include "menu/chat.h"

#include <algorithm>

#include "engine/log.h"

namespace menu {

void Chat::Awake() {
  // With no modes offered, the room stays the mode.
  if (!modes.empty()) mode = modes.front();
}

void Chat::Update(float) {
  if (on && mode == foundation::ChatMode::GameRoom) foundation::ChatHistory::MarkRead();
}

void Chat::Toggle() { on = !on; }

void Chat::ChooseMode(foundation::ChatMode chosen) {
  // An earlier refusal stays as well, since the return comes before it is cleared.
  if (std::find(modes.begin(), modes.end(), chosen) == modes.end()) return;
  mode = chosen;
  refusal.clear();
}

std::vector<std::string> Chat::Lines() const {
  // The global chat's lines come from the presence client, which brings its own list.
  if (mode != foundation::ChatMode::GameRoom) return {};
  return foundation::ChatHistory::OldestFirst();
}

void Chat::Send() {
  foundation::ChatCompose composed = foundation::ChatRules::Compose(mode, input);
  // Taken over before the check for a message, so a refused line also updates the field and gives
  // its reason.
  input = composed.input;
  refusal = composed.refusal;
  if (!composed.message) return;
  if (composed.message->kind == foundation::ChatMessage::Kind::Room)
    engine::Log::Info("Sending message: " + composed.message->payload);
  if (send) send(*composed.message);
  else engine::Log::Warning("The chat has no way to send a message");
}

}  // namespace menu
