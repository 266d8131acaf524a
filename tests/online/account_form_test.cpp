/*
 * Checks the sign-up rules of AccountForm on their own, without a form on screen or a service:
 * which user names are valid, and which message key Check returns when several fields are wrong at
 * once.
 */
#include <gtest/gtest.h>

#include "online/account_form.h"

namespace online {
namespace {

TEST(AccountFormTest, UserNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  // "ab" is too short but "ab!" passes, so punctuation counts towards the length, though "!!!"
  // shows it is not enough alone. The last literal but one is split because "\xfe" would otherwise
  // take the following a, b and c as hex digits.
  for (const Case& c : {Case{"ab", false}, Case{"a b c", false}, Case{"ab!", true}, Case{"Gunner7", true},
                        Case{"!!!", false}, Case{"abc\tdef", false}, Case{"たなか", true}, Case{"タナカ", true},
                        Case{"田中太", true}, Case{"ＡＢ１", true}, Case{"々〆〤", true}, Case{"ーー", false},
                        Case{"Ωμέγα", false}, Case{"é!é", false}, Case{"\xff\xfe" "abc", false}, Case{"", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AccountForm::ValidUsername(c.name), c.valid);
  }
}

TEST(AccountFormTest, FirstFailingCheckDecides) {
  struct Case {
    const char *username, *email, *password, *confirmation;
    std::optional<std::string> refusal;
  };
  // Each refused row leaves later fields wrong as well, so the result shows the order: name,
  // email, password length, confirmation. "密码" is six bytes but two characters and still too
  // short, so length is counted in characters. No value means the form is accepted.
  for (const Case& c : {Case{"ab", "x@y", "12", "34", "Messages.InvalidUsername"},
                        Case{"abc", "a@b", "12", "34", "Messages.InvalidEmail"},
                        Case{"abc", "a@b.c", "12", "34", "Messages.PasswordTooShort"},
                        Case{"abc", "a@b.c", "密码", "密码", "Messages.PasswordTooShort"},
                        Case{"abc", "a@b.c", "123", "124", "Messages.PasswordsDoNotMatch"},
                        Case{"abc", "a@b.c", "123", "123", std::nullopt}}) {
    SCOPED_TRACE(std::string(c.username) + " " + c.email + " " + c.password);
    EXPECT_EQ(AccountForm::Check(c.username, c.email, c.password, c.confirmation), c.refusal);
  }
}

}  // namespace
}  // namespace online
