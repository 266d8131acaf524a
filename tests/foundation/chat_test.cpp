/*
 * Checks two parts of the chat: the history, which keeps the newest lines and an unread count in
 * GameInfo, and the rules that turn a typed line into a message. For the rules, a table pairs a
 * mode and a typed line with the message expected, the text left in the input field and the
 * refusal key. The loop runs Compose on the rows and compares all three results. The history is
 * static state, so its test empties it before and after.
 */
#include "foundation/chat.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/game_info.h"

namespace foundation {
namespace {

TEST(ChatHistory, KeepsTheNewest25LinesAndCountsTheUnread) {
  GameInfo::Chat().clear();
  GameInfo::SetNewMessages(0);
  for (int line = 1; line <= 3; ++line) ChatHistory::Receive("line " + std::to_string(line));
  EXPECT_EQ(ChatHistory::OldestFirst(), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
  EXPECT_EQ(ChatHistory::Unread(), 3);
  ChatHistory::MarkRead();
  for (int line = 4; line <= 30; ++line) ChatHistory::Receive("line " + std::to_string(line));
  std::vector<std::string> lines = ChatHistory::OldestFirst();
  ASSERT_EQ(lines.size(), ChatHistory::MAX_LINES);
  EXPECT_EQ(lines.front(), "line 6");
  EXPECT_EQ(lines.back(), "line 30");
  EXPECT_EQ(ChatHistory::Unread(), 27);
  GameInfo::Chat().clear();
  GameInfo::SetNewMessages(0);
}

TEST(ChatRules, WhatATypedLineBecomes) {
  using Kind = ChatMessage::Kind;
  constexpr ChatMode ROOM = ChatMode::GameRoom, GLOBAL = ChatMode::Global;
  struct Case {
    ChatMode mode;
    std::string typed;
    // None: nothing is sent.
    std::optional<ChatMessage> sent;
    std::string input, refusal;
  };
  std::string longest(ChatRules::MAX_LENGTH, 'a');
  // 150 characters of three bytes each are within the limit.
  std::string longestKana;
  for (std::size_t i = 0; i < ChatRules::MAX_LENGTH; ++i) longestKana += "あ";
  // The global payloads end in a zero byte and use '|' between a whisper's name and text, so pipes
  // typed by the player are dropped: "hello | all" keeps both spaces, and "|||" leaves nothing to
  // send. A room line keeps its pipes and its "/w". Refused text stays in the input, and a whisper
  // leaves "/w Ana " there for the next one.
  const std::vector<Case> cases{
      {ROOM, "good shot", ChatMessage{Kind::Room, "good shot"}, "", ""},
      {ROOM, "a|b /w Ana hi", ChatMessage{Kind::Room, "a|b /w Ana hi"}, "", ""},
      {ROOM, "", std::nullopt, "", ""},
      {ROOM, "   ", std::nullopt, "   ", ""},
      {ROOM, longest, ChatMessage{Kind::Room, longest}, "", ""},
      {ROOM, longestKana, ChatMessage{Kind::Room, longestKana}, "", ""},
      {ROOM, longest + "a", std::nullopt, longest + "a", "Messages.ChatTooLong"},
      {ROOM, "two\nlines", std::nullopt, "two\nlines", "Messages.ChatInvalid"},
      {ROOM, "bad \xff byte", std::nullopt, "bad \xff byte", "Messages.ChatInvalid"},
      {GLOBAL, "hello | all", ChatMessage{Kind::Broadcast, std::string("hello  all") + '\0'}, "", ""},
      {GLOBAL, "|||", std::nullopt, "|||", "Messages.ChatInvalid"},
      {GLOBAL, "/w Ana hello there", ChatMessage{Kind::Whisper, std::string("Ana|hello there") + '\0'}, "/w Ana ", ""},
      {GLOBAL, "  /w   Ana|  hi", ChatMessage{Kind::Whisper, std::string("Ana|hi") + '\0'}, "/w Ana ", ""},
      {GLOBAL, "/w 山田ｔａｒｏ 元気?", ChatMessage{Kind::Whisper, std::string("山田ｔａｒｏ|元気?") + '\0'}, "/w 山田ｔａｒｏ ", ""},
      {GLOBAL, "/w Ana", std::nullopt, "/w Ana", "Messages.WhisperUsage"},
      {GLOBAL, "/w Ana   ", std::nullopt, "/w Ana   ", "Messages.WhisperUsage"},
      {GLOBAL, "/w Ana-Maria hi", std::nullopt, "/w Ana-Maria hi", "Messages.WhisperUsage"},
      {GLOBAL, "/w", std::nullopt, "/w", "Messages.WhisperUsage"},
      // "/w" inside a sentence, or a word that merely starts with it, is no whisper.
      {GLOBAL, "type /w to whisper", ChatMessage{Kind::Broadcast, std::string("type /w to whisper") + '\0'}, "", ""},
      {GLOBAL, "/wave", ChatMessage{Kind::Broadcast, std::string("/wave") + '\0'}, "", ""},
  };
  for (const Case& c : cases) {
    ChatCompose composed = ChatRules::Compose(c.mode, c.typed);
    // A mismatch ends the test here, since reading kind or payload from an empty optional would be
    // undefined.
    ASSERT_EQ(composed.message.has_value(), c.sent.has_value()) << c.typed;
    if (c.sent) {
      EXPECT_EQ(composed.message->kind, c.sent->kind) << c.typed;
      EXPECT_EQ(composed.message->payload, c.sent->payload) << c.typed;
    }
    EXPECT_EQ(composed.input, c.input) << c.typed;
    EXPECT_EQ(composed.refusal, c.refusal) << c.typed;
  }
}

}  // namespace
}  // namespace foundation
