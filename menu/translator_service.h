#pragma once
// Puts the translation service behind foundation's Translator hook, so that foundation
// code (countdowns, error windows) shows translated texts without knowing the menus.
#include "foundation/translator.h"

namespace menu {

class TranslatorService : public foundation::Translator {
 public:
  std::string Translate(std::string_view key) const override;
  std::string CurrentLanguage() const override;

  // Installs the service as foundation's translator.
  static void Install();
};

}  // namespace menu
