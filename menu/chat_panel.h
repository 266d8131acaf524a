#pragma once
// The chat in the window: a chat button with the unread count while closed, and while open
// the lines (the room's in green), the input field and the send button. Windowed game only.
#include <string>

#include <imgui.h>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "menu/chat.h"

namespace menu {

class ChatPanel : public engine::Behaviour {
 public:
  engine::Handle<Chat> chat;
  // Drawn from the top right corner, below the battle screen's top row, instead of the top
  // left one.
  bool right = false;
  // Draws its own open button while closed; without, whoever holds the chat offers one.
  bool button = true;

  void Awake() override;
  void OnGUI() override;
  // "Chat" with the count of unread lines, for a chat button.
  static std::string ButtonLabel();

  // Registers the view as "ChatPanel", for objects that hold a Chat; its settings: "corner",
  // "left" (by default) or "right", and "button", true by default.
  static void Install();

 private:
  // Where the button's or the panel's top left corner goes.
  ImVec2 Corner(float width, float scale) const;
  void DrawButton(float scale);
  void DrawPanel(float scale);
  void DrawLines(float scale);
  void DrawInput(float scale);

  // Lines shown in the last frame: more now scrolls to the newest.
  std::size_t shownLines = 0;
  bool focusInput = false;
  // The panel was open in the last frame.
  bool shownOpen = false;
};

}  // namespace menu
