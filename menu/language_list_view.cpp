/*
 * Draws the language drop-down for one frame: the current language comes from Translate and the
 * entries from Languages(). A pick is reported through the two callbacks, which leaves the switch
 * itself to the caller.
 */
#include "menu/language_list_view.h"

#include <imgui.h>

#include "menu/languages.h"
#include "menu/menu_fonts_view.h"
#include "menu/translate.h"

namespace menu {

void LanguageListView::Draw(const char* id, float scale, const std::function<void(const std::string& code)>& choose,
                            const std::function<void()>& click) {
  Translate* translate = Translate::Instance();
  if (!translate) return;
  ImFont* names = MenuFonts::LanguageNames(scale);
  const LanguageOption* current = FindLanguage(translate->Language());
  if (names) ImGui::PushFont(names);
  std::string preview = current ? std::string(current->nativeName) : translate->Language();
  if (ImGui::BeginCombo(id, preview.c_str(), ImGuiComboFlags_HeightLargest)) {
    for (const auto& option : Languages()) {
      // Comparing addresses works because FindLanguage returns a pointer into the same table that
      // Languages() spans.
      bool selected = current == &option;
      if (ImGui::Selectable(std::string(option.nativeName).c_str(), selected, 0, {0, 44 * scale})) {
        if (click) click();
        if (!selected && choose) choose(std::string(option.code));
      }
      if (selected) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
  }
  if (names) ImGui::PopFont();
}

}  // namespace menu
