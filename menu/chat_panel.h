#pragma once
// The chat in the window: a chat button with the unread count while closed, and while open
// the lines (the room's in green), the input field and the send button. Windowed game only.
#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/chat.h"

namespace menu {

class ChatPanel : public engine::Behaviour {
 public:
  engine::Handle<Chat> chat;

  void Awake() override;
  void OnGUI() override;

  // Registers the view as "ChatPanel", for objects that hold a Chat.
  static void Install();

 private:
  void DrawButton(float scale);
  void DrawPanel(float scale);
  void DrawLines(float scale);
  void DrawInput(float scale);

  // Lines shown in the last frame: more now scrolls to the newest.
  std::size_t shownLines = 0;
  bool focusInput = false;
};

}  // namespace menu
