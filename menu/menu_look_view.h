#pragma once
// The menus' shared look in the window: the layout scale, translated texts, finger-sized
// buttons and the centred dialog the panels are drawn in. Windowed game only.
#include <string>
#include <string_view>

#include <imgui.h>

namespace menu {

class MenuLook {
 public:
  // Layouts are drawn for a 1280 x 720 point screen and scaled to the real one.
  static constexpr float DESIGN_WIDTH = 1280;
  static constexpr float DESIGN_HEIGHT = 720;
  static constexpr float BUTTON_HEIGHT = 76;
  // Buttons and sliders inside a dialog.
  static constexpr float CONTROL_HEIGHT = 58;

  MenuLook() = delete;

  static float Scale();
  static std::string Text(std::string_view key);

  // A disabled button is drawn faded and never reports a press.
  static bool Button(const std::string& label, ImVec2 size, bool primary, bool enabled = true);
  // A secondary button as wide as the space left, a control's height: one that steps through
  // values, its text in `text` colour.
  static bool ChoiceButton(const std::string& label, const char* id, float scale, bool enabled = true,
                           ImVec4 text = {0.96f, 0.95f, 0.92f, 1.00f});
  // A button for a step that cannot be undone, asking for attention.
  static bool WarningButton(const std::string& label, ImVec2 size);
  // A window centred on the screen over a dimmed scene, `width` points wide and as tall as
  // its content; every Begin needs its End.
  static void BeginDialog(const char* id, float width, float scale);
  static void EndDialog();
  static void Heading(const std::string& text);
  // A control's caption above it.
  static void Caption(const std::string& text, float scale);
  // Sliders and fields with finger-sized grabs, inside a dialog; with a height, the sliders
  // are that tall (in points), to line up with buttons beside them.
  static void PushControlStyle(float scale, float height = 0);
  static void PopControlStyle();
  // A dialog's single (primary) button, centred at its foot.
  static bool CentredButton(const std::string& label, float scale);
  // Two buttons at the foot of a dialog, the first on the left, the second (primary) on the
  // right; returns 1 or 2 for the one pressed, else 0.
  static int FooterButtons(const std::string& left, const std::string& right, bool rightEnabled, float scale);
};

}  // namespace menu
