#pragma once
// What the service accepts as an account name, an e-mail address and a password. The game
// checks the same before it sends (its registration screen); the service checks again because
// anything may send.
#include <string_view>

namespace account {

// 3 to 32 characters of valid UTF-8, no white space or control characters, and at least one
// letter or digit of the sets the game's name pattern accepts (ASCII, CJK ideographs, kana,
// full-width Latin).
bool ValidAccountName(std::string_view name);
// The game's e-mail pattern, found anywhere in an address of at most 254 bytes.
bool ValidEmail(std::string_view email);

constexpr std::size_t MINIMUM_PASSWORD_CHARACTERS = 3;
constexpr std::size_t MAXIMUM_PASSWORD_BYTES = 256;
std::size_t CharacterCount(std::string_view utf8);

}  // namespace account
