#include "foundation/chat.h"

#include "foundation/game_info.h"
#include "net/text_encoding.h"

namespace foundation {
namespace {

constexpr std::string_view TOO_LONG = "Messages.ChatTooLong";
constexpr std::string_view INVALID = "Messages.ChatInvalid";
constexpr std::string_view WHISPER_USAGE = "Messages.WhisperUsage";

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Letters and digits a recipient's name may hold: ASCII, CJK ideographs, kana and
// full-width letters and digits, as the presence service's names do.
bool IsNameCharacter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= U'一' && c <= U'龠') ||
         (c >= U'ぁ' && c <= U'ゔ') || (c >= U'ァ' && c <= U'ヴ') || c == U'ー' || (c >= U'ａ' && c <= U'ｚ') ||
         (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'０' && c <= U'９') || c == U'々' || c == U'〆' || c == U'〤';
}

// Reads a text character by character; the text is known to be valid UTF-8.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return at_ >= text_.size(); }
  std::size_t At() const { return at_; }
  // Moves past characters while they satisfy the test; true when it moved at all.
  template <class Test>
  bool Skip(Test test) {
    std::size_t start = at_;
    while (auto character = net::FirstCharacter(text_.substr(at_))) {
      if (!test(character->codePoint)) break;
      at_ += character->bytes;
    }
    return at_ > start;
  }
  bool SkipLiteral(std::string_view literal) {
    if (!text_.substr(at_).starts_with(literal)) return false;
    at_ += literal.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool IsBlank(std::string_view text) {
  Reader reader(text);
  reader.Skip(IsSpace);
  return reader.AtEnd();
}

// "/w" then a space (or nothing): the text means to whisper.
bool AsksToWhisper(std::string_view text) {
  Reader reader(text);
  reader.Skip(IsSpace);
  if (!reader.SkipLiteral("/w")) return false;
  return reader.AtEnd() || reader.Skip(IsSpace);
}

struct Whisper {
  std::string recipient;
  std::string text;
};

// "/w NAME TEXT", with spaces around and between; the TEXT holds something besides spaces.
std::optional<Whisper> ParseWhisper(std::string_view typed) {
  Reader reader(typed);
  reader.Skip(IsSpace);
  if (!reader.SkipLiteral("/w") || !reader.Skip(IsSpace)) return std::nullopt;
  std::size_t nameStart = reader.At();
  if (!reader.Skip(IsNameCharacter)) return std::nullopt;
  std::string_view recipient = typed.substr(nameStart, reader.At() - nameStart);
  if (!reader.Skip(IsSpace)) return std::nullopt;
  std::string_view text = typed.substr(reader.At());
  if (IsBlank(text)) return std::nullopt;
  return Whisper{std::string(recipient), std::string(text)};
}

ChatCompose Refused(std::string_view typed, std::string_view why) { return {std::nullopt, std::string(typed), std::string(why)}; }

}  // namespace

void ChatHistory::Receive(std::string line) {
  auto& lines = GameInfo::Chat();
  lines.insert(lines.begin(), std::move(line));
  if (lines.size() > MAX_LINES) lines.resize(MAX_LINES);
  GameInfo::SetNewMessages(GameInfo::GetNewMessages() + 1);
}

std::vector<std::string> ChatHistory::OldestFirst() {
  const auto& lines = GameInfo::Chat();
  return {lines.rbegin(), lines.rend()};
}

int ChatHistory::Unread() { return GameInfo::GetNewMessages(); }

void ChatHistory::MarkRead() { GameInfo::SetNewMessages(0); }

void ChatHistory::Clear() {
  GameInfo::Chat().clear();
  MarkRead();
}

std::string ChatRules::Refusal(std::string_view text) {
  std::size_t characters = 0;
  for (std::string_view rest = text; !rest.empty(); ++characters) {
    auto character = net::FirstCharacter(rest);
    if (!character) return std::string(INVALID);
    if (character->codePoint < 0x20 || character->codePoint == 0x7F) return std::string(INVALID);
    rest.remove_prefix(character->bytes);
  }
  if (IsBlank(text)) return std::string(INVALID);
  if (characters > MAX_LENGTH) return std::string(TOO_LONG);
  return "";
}

ChatCompose ChatRules::Compose(ChatMode mode, std::string_view typed) {
  // A blank line is no message, and no mistake either.
  if (IsBlank(typed)) return {std::nullopt, std::string(typed), ""};
  std::string text(typed);
  if (mode == ChatMode::Global) std::erase(text, '|');
  if (std::string why = Refusal(text); !why.empty()) return Refused(typed, why);
  if (mode == ChatMode::GameRoom) return {ChatMessage{ChatMessage::Kind::Room, text}, "", ""};
  if (!AsksToWhisper(text)) return {ChatMessage{ChatMessage::Kind::Broadcast, text + '\0'}, "", ""};
  std::optional<Whisper> whisper = ParseWhisper(text);
  if (!whisper) return Refused(typed, WHISPER_USAGE);
  return {ChatMessage{ChatMessage::Kind::Whisper, whisper->recipient + "|" + whisper->text + '\0'},
          "/w " + whisper->recipient + " ", ""};
}

}  // namespace foundation
