/*
 * Checks a registration form's fields locally, decoding names and passwords to code points so that
 * lengths count characters rather than bytes, and reports the first failure as a translation key.
 */
#include "online/account_form.h"

#include <regex>

#include "foundation/utility.h"
#include "net/text_encoding.h"

namespace online {
namespace {

// wchar_t holds one UTF-32 code unit on the platforms the game builds for.
static_assert(sizeof(wchar_t) == 4);

std::optional<std::wstring> Wide(std::string_view utf8) {
  std::optional<std::u32string> text = net::DecodeUtf8(utf8);
  if (!text) return std::nullopt;
  return std::wstring(text->begin(), text->end());
}

}  // namespace

bool AccountForm::ValidUsername(std::string_view utf8) {
  // Static, so the patterns are compiled once, on the first call.
  static const std::wregex name(L"[a-zA-Z0-9\u4E00-\u9FA0\u3041-\u3094\u30A1-\u30F4\u30FC\uFF41-\uFF5A\uFF21-\uFF3A"
                                L"\uFF10-\uFF19\u3005\u3006\u3024]+");
  static const std::wregex space(L"\\s+");
  std::optional<std::wstring> text = Wide(utf8);
  // One matching character is enough: "ab!" passes, "!!!" has no match and "ab" is too short. Text
  // that is not valid UTF-8 fails before any pattern is tried.
  return text && std::regex_search(*text, name) && static_cast<int>(text->size()) >= MINIMUM_USERNAME &&
         !std::regex_search(*text, space);
}

bool AccountForm::ValidEmail(std::string_view text) { return foundation::Utility::ValidateEmail(std::string(text)); }

std::optional<std::string> AccountForm::Check(std::string_view username, std::string_view email,
                                              std::string_view password, std::string_view confirmation) {
  if (!ValidUsername(username)) return "Messages.InvalidUsername";
  if (!ValidEmail(email)) return "Messages.InvalidEmail";
  // The minimum counts code points, so two ideographs are too short although they take six bytes.
  std::optional<std::u32string> characters = net::DecodeUtf8(password);
  if (!characters || static_cast<int>(characters->size()) < MINIMUM_PASSWORD) return "Messages.PasswordTooShort";
  if (password != confirmation) return "Messages.PasswordsDoNotMatch";
  return std::nullopt;
}

}  // namespace online
