#include "engine/presentation/user_interface.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/camera.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/presentation/ui_style.h"
#include "engine/presentation/window.h"
#include "engine/screen.h"
#include "engine/text3d.h"

namespace engine {
namespace {


}  // namespace

UserInterface::~UserInterface() { Shutdown(); }

bool UserInterface::Initialize(Window& window) {
  window_ = &window;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Settings of a phone game do not belong in a file beside the program.
  io.IniFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_IsTouchScreen;
  UiStyle::Apply(ImGui::GetStyle());
  if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.Context()) || !ImGui_ImplOpenGL3_Init("#version 300 es")) {
    ImGui::DestroyContext();
    return false;
  }
  UiFonts::Load(UiFonts::Script::Latin, DEFAULT_FONT, DEFAULT_FONT_SIZE);
  // Text comes in only while a field wants it (below), on desktop as on phones.
  SDL_StopTextInput();
  textInput_ = false;
  initialized_ = true;
  return true;
}

void UserInterface::Shutdown() {
  if (!initialized_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  initialized_ = false;
}

bool UserInterface::ProcessEvent(const SDL_Event& event) {
  if (!initialized_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  return ImGui::GetIO().WantTextInput && (event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN);
}

void UserInterface::Frame() {
  if (!initialized_) return;
  ApplyCursor();
  bool fontsRebuilt = UiFonts::ApplyPending(Screen::dpiScale);
  // The first call makes the device objects, the font texture among them.
  ImGui_ImplOpenGL3_NewFrame();
  if (fontsRebuilt) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
    // The texture has the pixels; the atlas's own copies (alpha and RGBA) would only sit in memory.
    ImGui::GetIO().Fonts->ClearTexData();
#ifdef __GLIBC__
    // Freed font buffers of tens of MB would otherwise stay with the process.
    malloc_trim(0);
#endif
  }
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  DrawLabels();
  Engine::RunGUI();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The game reads this next frame, before the interface has seen the new events.
  ImGuiIO& io = ImGui::GetIO();
  Input::SetPointerOverUserInterface(io.WantCaptureMouse);
  // Phones show their on-screen keyboard only while a text field has the focus.
  if (io.WantTextInput != textInput_) {
    textInput_ = io.WantTextInput;
    if (textInput_) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
}

void UserInterface::ApplyCursor() {
  ImGuiIO& io = ImGui::GetIO();
  // Shown, the interface picks the pointer's shape (a text beam over a field); hidden, it
  // must not show it again every frame.
  if (Cursor::Shown(SDL_GetTicks() / 1000.0)) {
    io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
  } else {
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    SDL_ShowCursor(SDL_DISABLE);
  }
}

void UserInterface::DrawLabels() {
  Camera* camera = Camera::Main();
  if (!camera || Text3D::All().empty()) return;
  CameraProjection projection = camera->Projection();
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  ImFont* font = UiFonts::Regular();
  for (Text3D* label : Text3D::All()) {
    if (!label->IsActiveAndEnabled() || label->text.empty()) continue;
    Vector3 at = projection.WorldToScreenPoint(label->Anchor());
    if (at.z <= projection.nearClipPlane) continue;
    float size = std::max(label->size, 1.0f);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, label->text.c_str());
    // Centred over the anchor; ImGui's y runs down the screen.
    ImVec2 corner{at.x - extent.x / 2, static_cast<float>(Screen::height) - at.y - extent.y};
    if (label->outline) {
      ImU32 shade = UiStyle::Rgba(Color{0, 0, 0, 0.75f * label->color.a});
      float d = std::max(1.0f, size / 14);
      for (ImVec2 offset : {ImVec2{-d, 0}, ImVec2{d, 0}, ImVec2{0, -d}, ImVec2{0, d}})
        draw->AddText(font, size, {corner.x + offset.x, corner.y + offset.y}, shade, label->text.c_str());
    }
    draw->AddText(font, size, corner, UiStyle::Rgba(label->color), label->text.c_str());
  }
}

}  // namespace engine
