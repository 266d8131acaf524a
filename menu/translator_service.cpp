#include "menu/translator_service.h"

#include <memory>

#include "menu/translate.h"

namespace menu {

std::string TranslatorService::Translate(std::string_view key) const {
  // No instance while the application quits; nothing is shown by then.
  menu::Translate* service = menu::Translate::Instance();
  return service ? service->GetProperty(key) : std::string();
}

std::string TranslatorService::CurrentLanguage() const {
  menu::Translate* service = menu::Translate::Instance();
  return service ? service->Language() : std::string();
}

void TranslatorService::Install() { foundation::Translator::SetCurrent(std::make_shared<TranslatorService>()); }

}  // namespace menu
