/*
 * Draws each active InfoWindowUI with ImGui and passes the button presses back to it. OnGUI looks
 * the windows up afresh each time, and Draw lays a shade over the screen with a centred box on
 * top. A press calls Confirm, Cancel or Close on the window, which switches itself off, so the
 * panel keeps no state between frames.
 */
#include "battlefield/hud/info_window_panel.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "battlefield/hud/info_window_ui.h"
#include "engine/game_object.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "foundation/translator.h"

namespace battlefield {
namespace {

constexpr float DESIGN_WIDTH = 1280;
constexpr float DESIGN_HEIGHT = 720;
constexpr float WINDOW_WIDTH = 620;
constexpr float BUTTON_WIDTH = 210;
constexpr float BUTTON_HEIGHT = 76;

// The push and the pop hang on the same flag, which keeps ImGui's style stack balanced.
bool Button(const std::string& label, float scale, bool primary) {
  if (!primary) ImGui::PushStyleColor(ImGuiCol_Button, engine::UiStyle::PANEL_LIGHT);
  bool pressed = ImGui::Button(label.c_str(), {BUTTON_WIDTH * scale, BUTTON_HEIGHT * scale});
  if (!primary) ImGui::PopStyleColor();
  return pressed;
}

void Draw(InfoWindowUI& window, int index) {
  ImVec2 screen = ImGui::GetIO().DisplaySize;
  // The tighter side decides: 2400x1080 gives min(1.875, 1.5) = 1.5. Below half the design size
  // the scale stops at 0.5, so 480x270 gets 0.5 and not 0.375.
  float scale = std::max(0.5f, std::min(screen.x / DESIGN_WIDTH, screen.y / DESIGN_HEIGHT));
  // A shade over everything behind, which also takes the touches: the window wants an answer first.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(screen);
  // Replaces the alpha of the opaque black pushed below, which gives a 45% shade.
  ImGui::SetNextWindowBgAlpha(0.45f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, {0, 0, 0, 1});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  // ImGui tells windows apart by name, so the index keeps several open messages from being merged
  // into one.
  std::string shade = "##infoshade" + std::to_string(index);
  ImGui::Begin(shade.c_str(), nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav);
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  ImGui::SetNextWindowPos({screen.x / 2, screen.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  // A height of 0 lets ImGui fit the box to its text.
  ImGui::SetNextWindowSize({WINDOW_WIDTH * scale, 0});
  // Asked for on each frame, so that a touch on the shade cannot leave it lying in front of the
  // box.
  ImGui::SetNextWindowFocus();
  constexpr ImGuiWindowFlags FLAGS = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  std::string id = "##info" + std::to_string(index);
  if (ImGui::Begin(id.c_str(), nullptr, FLAGS)) {
    ImGui::PushFont(engine::UiFonts::Regular());
    ImGui::PushTextWrapPos(ImGui::GetContentRegionAvail().x);
    ImGui::Dummy({0, 8 * scale});
    // Unformatted, so a percent sign in a message is not read as a format.
    ImGui::TextUnformatted(window.text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Dummy({0, 14 * scale});
    // The row's full width, needed to centre it. At scale 1 with a spacing of 8, two buttons take
    // 428, and the row starts at (620 - 428) / 2 = 96.
    float buttons = window.IsQuestion() ? 2 * BUTTON_WIDTH * scale + ImGui::GetStyle().ItemSpacing.x : BUTTON_WIDTH * scale;
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - buttons) / 2);
    if (window.IsQuestion()) {
      if (Button(foundation::Translator::Text("Phrases.Yes"), scale, true)) window.Confirm();
      ImGui::SameLine();
      if (Button(foundation::Translator::Text("Phrases.No"), scale, false)) window.Cancel();
    } else if (Button(foundation::Translator::Text("Phrases.Ok"), scale, true)) {
      window.Close();
    }
    ImGui::PopFont();
  }
  // ImGui wants End after every Begin, even one that returned false.
  ImGui::End();
}

}  // namespace

void InfoWindowPanel::Install() {
  if (engine::GameObject::FindObjectOfType<InfoWindowPanel>(true)) return;
  engine::GameObject* view = engine::GameObject::Create("Info Window Panel");
  view->AddComponent<InfoWindowPanel>();
  engine::GameObject::DontDestroyOnLoad(view);
}

void InfoWindowPanel::OnGUI() {
  // Counts only the windows drawn, so closed ones use up no number.
  int index = 0;
  // The windows found inactive too: a closed one simply is not drawn.
  for (InfoWindowUI* window : engine::GameObject::FindObjectsOfType<InfoWindowUI>(true))
    if (window->gameObject().ActiveInHierarchy()) Draw(*window, index++);
}

}  // namespace battlefield
