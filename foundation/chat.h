#pragma once
// The chat's rules, with no networking: the game room's history as a client keeps it (in
// GameInfo), what a typed line becomes before it is sent, and which texts are refused. The
// client, the server and the chat panel share them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class ChatHistory {
 public:
  static constexpr std::size_t MAX_LINES = 25;

  ChatHistory() = delete;

  // A line from the server: newest first, one more unread; beyond 25 lines the oldest goes.
  static void Receive(std::string line);
  // As the panel lists them: the oldest at the top.
  static std::vector<std::string> OldestFirst();
  static int Unread();
  // The panel has shown every line.
  static void MarkRead();
  // A new room: no lines, none unread.
  static void Clear();
};

// Where a chat line goes: the players of this match, or the presence service's global chat
// (to everyone, or whispered to one player).
enum class ChatMode { GameRoom, Global };

struct ChatMessage {
  enum class Kind { Room, Broadcast, Whisper };
  Kind kind = Kind::Room;
  // What is sent: the room's text; the global text and one NUL; "recipient|text" and one NUL.
  std::string payload;
};

struct ChatCompose {
  // None: nothing is sent.
  std::optional<ChatMessage> message;
  // What the input field holds afterwards.
  std::string input;
  // When a text is refused, the translation key of why; empty when sent or simply blank.
  std::string refusal;
};

class ChatRules {
 public:
  // Characters, not bytes: a line of the room's list on a phone, in any script.
  static constexpr std::size_t MAX_LENGTH = 150;

  ChatRules() = delete;

  // The translation key of why a text may not be sent or relayed: blank, longer than
  // MAX_LENGTH, not UTF-8, or holding control characters (a line break would tear the
  // list apart). Empty when it may.
  static std::string Refusal(std::string_view text);

  // The typed line on pressing send, in that mode. Global texts lose every "|" (the presence
  // service's separator); one starting with "/w" must be "/w NAME TEXT" and is whispered
  // to NAME, leaving "/w NAME " in the input for the next line.
  static ChatCompose Compose(ChatMode mode, std::string_view typed);
};

}  // namespace foundation
