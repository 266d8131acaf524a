/*
 * Passes lookups to the one installed translator, which is shared by the whole process and kept
 * alive here until it is replaced. Reason builds on Text by filling numbered slots.
 */
#include "foundation/translator.h"

#include <vector>

#include "foundation/utility.h"

namespace foundation {

namespace {
std::shared_ptr<Translator> installed;
}

std::string Translator::Text(std::string_view key) {
  return installed ? installed->Translate(key) : std::string(key);
}

std::string Translator::Reason(std::string_view reason) {
  const std::size_t brace = reason.find('{');
  // Without a brace the length is npos, so the whole reason is the key.
  std::string text = Text(reason.substr(0, brace));
  if (brace == std::string_view::npos) return text;
  const std::vector<std::string> arguments = Utility::GetBracketsInString(reason.substr(brace));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string slot = "{" + std::to_string(i) + "}";
    // Only the first occurrence of a slot is filled; an argument without a slot is dropped.
    if (const std::size_t at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), arguments[i]);
  }
  return text;
}

std::shared_ptr<Translator> Translator::Current() { return installed; }

void Translator::SetCurrent(std::shared_ptr<Translator> translator) { installed = std::move(translator); }

}  // namespace foundation
