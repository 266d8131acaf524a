#include "foundation/translator.h"

namespace foundation {

namespace {
std::shared_ptr<Translator> installed;
}

std::string Translator::Text(std::string_view key) {
  return installed ? installed->Translate(key) : std::string(key);
}

std::shared_ptr<Translator> Translator::Current() { return installed; }

void Translator::SetCurrent(std::shared_ptr<Translator> translator) { installed = std::move(translator); }

}  // namespace foundation
