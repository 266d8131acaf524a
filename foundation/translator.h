#pragma once
// Looks up the shown text of a translation key ("Phrases.TimeLeft") in the player's
// language. The localization service installs itself here so that foundation code can show
// translated texts without depending on the menus.
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

class Translator {
 public:
  virtual ~Translator() = default;
  virtual std::string Translate(std::string_view key) const = 0;
  // The language currently shown, as the language list names it.
  virtual std::string CurrentLanguage() const = 0;

  // The key itself while no translator is installed (dedicated server, tests).
  static std::string Text(std::string_view key);
  // A reason as the server gives one: a key, or a key followed by its arguments in braces
  // ("Messages.DifferentVersion{0.1.0}{0.2.0}"), whose translation holds {0}, {1}... where
  // they go.
  static std::string Reason(std::string_view reason);
  static std::shared_ptr<Translator> Current();
  static void SetCurrent(std::shared_ptr<Translator> translator);
};

}  // namespace foundation
