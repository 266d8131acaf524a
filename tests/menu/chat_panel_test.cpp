// The chat panel's state: what reaches the send hook, what stays in the input, and when the
// room's lines count as read.
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/chat.h"
#include "foundation/game_info.h"
#include "menu/chat.h"
#include "tests/menu/menu_fixture.h"

namespace menu {
namespace {

// Runs a chat panel alone, without a room. The lines and the unread count are static in GameInfo,
// so they are cleared before and after each test.
class ChatPanelState : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Clear();
    chat = &engine::GameObject::Create("Chat")->AddComponent<Chat>();
    // The hook only records the text, so a line missing from the list was held back by the panel
    // itself.
    chat->send = [this](const foundation::ChatMessage& message) { sent.push_back(message.payload); };
  }
  void TearDown() override {
    Clear();
    MenuFixture::TearDown();
  }
  static void Clear() {
    foundation::GameInfo::Chat().clear();
    foundation::GameInfo::SetNewMessages(0);
  }
  Chat* chat = nullptr;
  std::vector<std::string> sent;
};

TEST_F(ChatPanelState, SendsThroughTheHookAndKeepsARefusedLine) {
  chat->input = "hello";
  chat->Send();
  chat->input = "";
  chat->Send();
  // One character over the limit. Neither this line nor the empty one before it reaches the hook,
  // so "hello" stays the only entry.
  chat->input = std::string(foundation::ChatRules::MAX_LENGTH + 1, 'x');
  chat->Send();
  EXPECT_EQ(sent, std::vector<std::string>{"hello"});
  EXPECT_EQ(chat->input.size(), foundation::ChatRules::MAX_LENGTH + 1) << "the player may shorten it";
  EXPECT_EQ(chat->refusal, "Messages.ChatTooLong");
  // An accepted line also takes away the refusal left by the one before.
  chat->input = "ok";
  chat->Send();
  EXPECT_TRUE(chat->refusal.empty());
  // Global chat is not offered here.
  chat->ChooseMode(foundation::ChatMode::Global);
  EXPECT_EQ(chat->Mode(), foundation::ChatMode::GameRoom);
}

TEST_F(ChatPanelState, TheRoomsLinesAreReadOnlyWhileShown) {
  foundation::ChatHistory::Receive("Ana: hi");
  foundation::ChatHistory::Receive("Kenji: hello");
  // Frames pass with the panel closed, so merely running does not mark the two lines as read.
  engine::Engine::TickFor(0.1);
  EXPECT_EQ(foundation::ChatHistory::Unread(), 2) << "closed: still unread";
  chat->Toggle();
  engine::Engine::TickFor(0.1);
  EXPECT_EQ(foundation::ChatHistory::Unread(), 0);
  EXPECT_EQ(chat->Lines(), (std::vector<std::string>{"Ana: hi", "Kenji: hello"}));
}

}  // namespace
}  // namespace menu
