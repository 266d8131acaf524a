#pragma once
// The registration form's local checks, made before the service is asked. The user-name
// pattern covers ASCII letters and digits, CJK ideographs, hiragana, katakana, full-width
// Latin letters and digits and a few marks; it is matched on the code points, so a
// character outside it never passes as a stray byte of one inside it.
#include <optional>
#include <string>
#include <string_view>

namespace online {

class AccountForm {
 public:
  static constexpr int MINIMUM_USERNAME = 3;
  static constexpr int MINIMUM_PASSWORD = 3;

  AccountForm() = delete;

  // Somewhere the pattern matches (unanchored, as in the service's rules), at least three
  // characters and no white space.
  static bool ValidUsername(std::string_view utf8);
  static bool ValidEmail(std::string_view text);
  // The translation key of the first failing check, none when the form may be sent.
  static std::optional<std::string> Check(std::string_view username, std::string_view email,
                                          std::string_view password, std::string_view confirmation);
};

}  // namespace online
