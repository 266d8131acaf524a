/*
 * Renders small scenes in a real window and judges the pixels read back, along with the renderer's
 * own statistics. The fixture opens the presentation, starts the engine, and offers Scene and Box
 * to fill the world; Frame then runs one full turn of events, engine tick, drawing, reading and
 * showing. Tests change a mesh, a font, the pointer or the quality level between frames and
 * compare what the next frame gives. Where no display or suitable OpenGL context exists, the
 * window tests are skipped; the grid test at the end needs no window.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "battlefield/sandbox/sandbox.h"
#include "engine/camera.h"
#include "engine/cursor.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/graphics_quality.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/presentation/presentation.h"
#include "engine/presentation/screenshot.h"
#include "engine/presentation/ui_fonts.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "foundation/scenes.h"
#include "menu/main_menu_config.h"

namespace engine {
namespace {

constexpr int WIDTH = 320, HEIGHT = 240;

struct Pixel {
  int r, g, b;
};

// A real window under the display (Xvfb in CI) with a camera at the origin looking along +z.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Looks for a display server first, so that a machine without one skips before any window is
    // attempted.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    PresentationOptions options;
    options.window.width = WIDTH;
    options.window.height = HEIGHT;
    options.window.resizable = false;
    // These tests listen to nothing, so no sound device is required.
    options.audio = false;
    if (!presentation_.Open(options)) GTEST_SKIP() << "no OpenGL ES 3.0 window here";
    Engine::Start(EngineOptions::Simulated());
  }
  void TearDown() override {
    GraphicsQuality::Set(GraphicsQuality::HIGHEST);
    // TearDown also runs after a skip in SetUp. The engine starts only once the window is open, so
    // a closed window means there is nothing to shut down.
    if (!presentation_.GetWindow().IsOpen()) return;
    Engine::Shutdown();
    presentation_.Close();
  }

  static void Scene() {
    GameObject* eye = GameObject::Create("eye");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    // Pitched by 30 degrees and turned by 20, so the light falls at a slant and a box throws its
    // shadow beside itself, which the quality test relies on.
    GameObject::Create("sun")->AddComponent<Light>().transform().localRotation = Quaternion::Euler(30, 20, 0);
    Material sky;
    sky.shader = Material::Shader::Sky;
    sky.layerColors = {Color{0.1f, 0.3f, 0.9f, 1}, Color{0.8f, 0.85f, 0.9f, 1}, Color{0.3f, 0.3f, 0.3f, 1}};
    GameObject::Create("sky")->AddComponent<MeshRenderer>(Mesh::Sphere(1, 16, 8), sky);
  }

  // The box is two units wide, so one placed at z = 6 has its near face at z = 5. The reference
  // lets tests edit its mesh or position between frames.
  static MeshRenderer& Box(Vector3 at, Color color) {
    Material material;
    material.color = color;
    auto& box = GameObject::Create("box")->AddComponent<MeshRenderer>(Mesh::Box({2, 2, 2}), material);
    box.transform().localPosition = at;
    return box;
  }

  std::vector<uint8_t> Frame() {
    presentation_.PollEvents();
    Engine::Tick();
    presentation_.Draw();
    // Read between Draw and Show, because the content of the back buffer is undefined once the
    // buffers have been swapped.
    std::vector<uint8_t> pixels = Screenshot::Read(presentation_.GetWindow().PixelWidth(),
                                                   presentation_.GetWindow().PixelHeight());
    presentation_.Show();
    return pixels;
  }

  // x, y from the top left of the picture, in pixels.
  Pixel At(const std::vector<uint8_t>& pixels, int x, int y) const {
    // Four bytes for each pixel, rows running from the top. The position is not checked, so
    // callers must keep x and y inside the picture.
    size_t i = (static_cast<size_t>(y) * presentation_.GetWindow().PixelWidth() + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // Tests measure in real pixels through these two and not with WIDTH and HEIGHT, since a dense
  // display can give the window more pixels than its nominal size.
  int Width() { return presentation_.GetWindow().PixelWidth(); }
  int Height() { return presentation_.GetWindow().PixelHeight(); }

  Presentation presentation_;
};

TEST_F(WindowTest, DrawsLitMeshesInFrontOfTheSky) {
  Scene();
  Box({0, 0, 6}, {0.9f, 0.1f, 0.1f, 1});
  auto pixels = Frame();
  Pixel centre = At(pixels, Width() / 2, Height() / 2);
  EXPECT_GT(centre.r, 60);
  // Ratios between channels show that the box is red without fixing how brightly the sun lights
  // it.
  EXPECT_GT(centre.r, 2 * centre.g);
  EXPECT_GT(centre.r, 2 * centre.b);
  Pixel top = At(pixels, Width() / 2, 2);
  EXPECT_GT(top.b, top.r + 30) << "sky towards the zenith";
  Pixel bottom = At(pixels, Width() / 2, Height() - 3);
  EXPECT_LT(bottom.b, top.b) << "below the horizon";
  // One call for the box and one for the sky.
  EXPECT_EQ(presentation_.GetRenderer().LastFrame().drawCalls, 2);
}

TEST_F(WindowTest, ChangedVerticesAloneGoBackToTheGpu) {
  Scene();
  MeshRenderer& box = Box({0, 0, 6}, {1, 1, 1, 1});
  Box({0, 0, -6}, {1, 1, 1, 1});
  const Renderer& renderer = presentation_.GetRenderer();
  Frame();
  EXPECT_EQ(renderer.LastFrame().culled, 1) << "the box behind the camera";
  int whole = box.mesh->VertexCount();
  // With nothing changed since the first frame, no vertex may be sent again; this is the baseline
  // for the partial upload below.
  Frame();
  EXPECT_EQ(renderer.LastFrame().uploadedVertices, 0);

  // Move the front face's four vertices: only they are sent.
  for (int i = 0; i < whole; ++i)
    if (box.mesh->normals[i].z < -0.5f) box.mesh->vertices[i].z = 0.9f;
  // A box stores four consecutive vertices with one shared normal for each face, so steps of four
  // visit a face once. The face towards the camera has a normal along -z, and marking its four
  // vertices must lead to an upload of exactly four.
  for (int i = 0; i < whole; i += 4)
    if (box.mesh->normals[i].z < -0.5f) box.mesh->MarkChanged(i, 4);
  Frame();
  EXPECT_EQ(renderer.LastFrame().uploadedVertices, 4);

  box.mesh->MarkAllChanged();
  Frame();
  EXPECT_EQ(renderer.LastFrame().uploadedVertices, whole);
}

TEST_F(WindowTest, BrokenMeshIsReportedAndNotDrawn) {
  Scene();
  MeshRenderer& box = Box({0, 0, 6}, {0.9f, 0.1f, 0.1f, 1});
  // Adds three indices, so the list still consists of whole triangles and the fault lies in the
  // index 999 alone, which is far beyond the box's vertices.
  box.mesh->triangles.push_back(999);
  box.mesh->triangles.push_back(0);
  box.mesh->triangles.push_back(1);
  // Marks the mesh as changed so that the renderer looks at its new content.
  box.mesh->MarkAllChanged();
  LogCapture log;
  auto pixels = Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "names vertex 999"));
  Pixel centre = At(pixels, Width() / 2, Height() / 2);
  EXPECT_LT(centre.r, 2 * centre.b) << "sky, not the red box";
}

// Draws a green square in the top left corner from inside the interface frame.
class Corner : public Behaviour {
 public:
  // ImGui's foreground list lies above its windows and can be filled only while an ImGui frame is
  // under way.
  void OnGUI() override { ImGui::GetForegroundDrawList()->AddRectFilled({0, 0}, {40, 40}, IM_COL32(0, 255, 0, 255)); }
};

TEST_F(WindowTest, BehavioursDrawTheInterfaceOverTheScene) {
  Scene();
  GameObject* painter = GameObject::Create("painter");
  painter->AddComponent<Corner>();
  auto pixels = Frame();
  Pixel corner = At(pixels, 10, 10);
  // The square is opaque and unlit, so its colour must arrive exactly, unlike the lit meshes that
  // are judged by ratios.
  EXPECT_EQ(corner.g, 255);
  EXPECT_EQ(corner.r, 0);
  painter->SetActive(false);
  pixels = Frame();
  EXPECT_NE(At(pixels, 10, 10).g, 255) << "inactive objects draw nothing";
}

TEST_F(WindowTest, FontsLoadPerScriptAndABadFileKeepsTheCurrentOne) {
  Frame();
  ASSERT_NE(UiFonts::Regular(), nullptr);
  LogCapture log;
  UiFonts::Load(UiFonts::Script::Cyrillic, "/nonexistent/font.ttf", 20);
  // Use asks for a script whose font could not be loaded. The request is remembered, but Latin
  // stays current after the next frame.
  UiFonts::Use(UiFonts::Script::Cyrillic);
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/font.ttf"));
  EXPECT_EQ(UiFonts::Current(), UiFonts::Script::Latin);
  ASSERT_NE(UiFonts::Regular(), nullptr);

  UiFonts::Load(UiFonts::Script::Cyrillic, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  // No second Use is needed: the earlier request for Cyrillic still stands and takes effect now
  // that its font has loaded.
  Frame();
  EXPECT_EQ(UiFonts::Current(), UiFonts::Script::Cyrillic);
  // The lookup without fallback gives null for a missing character, whereas FindGlyph would return
  // a substitute and hide the gap.
  EXPECT_NE(UiFonts::Regular()->FindGlyphNoFallback(0x0416), nullptr) << "Cyrillic Zhe";
  EXPECT_GT(UiFonts::Heading()->FontSize, UiFonts::Regular()->FontSize);

  const char* cjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // The part for Chinese and Japanese runs only where this font is installed.
  if (std::filesystem::exists(cjk)) {
    UiFonts::Load(UiFonts::Script::Japanese, cjk, 20, 0);
    UiFonts::Use(UiFonts::Script::Japanese);
    Frame();
    EXPECT_NE(UiFonts::Regular()->FindGlyphNoFallback(0x65E5), nullptr) << "the kanji for sun";
    EXPECT_GT(UiFonts::Regular()->Glyphs.Size, 2000);

    // Given the language's texts, only their characters (and Latin) are rasterised, and the
    // script before is dropped.
    UiFonts::Load(UiFonts::Script::Chinese, cjk, 20, 2, "新游戏");
    UiFonts::Use(UiFonts::Script::Chinese);
    Frame();
    EXPECT_EQ(UiFonts::Current(), UiFonts::Script::Chinese);
    EXPECT_NE(UiFonts::Regular()->FindGlyphNoFallback(0x6E38), nullptr) << "游";
    EXPECT_NE(UiFonts::Regular()->FindGlyphNoFallback('A'), nullptr);
    EXPECT_EQ(UiFonts::Regular()->FindGlyphNoFallback(0x65E5), nullptr) << "not in the texts";
    // The limit tells a font cut down to a few texts from a full one, which has more than 2000
    // glyphs above.
    EXPECT_LT(UiFonts::Regular()->Glyphs.Size, 600);
    UiFonts::Use(UiFonts::Script::Japanese);
    Frame();
    EXPECT_EQ(UiFonts::Current(), UiFonts::Script::Chinese) << "Japanese was dropped: it must be loaded again";
  }
  // The chosen script outlives the window, so it is set back for the tests that follow.
  UiFonts::Use(UiFonts::Script::Latin);
}

TEST_F(WindowTest, ThePointerShowsInMenusAndInPlayOnlyWhileTheMouseMoves) {
  Frame();  // the window's first events may move the pointer into it
  Cursor::Hide();
  // Reports the last movement as already WAKE_SECONDS old, so the pointer has gone to sleep by the
  // next frame and the test need not wait.
  Cursor::MouseMoved(SDL_GetTicks() / 1000.0 - Cursor::WAKE_SECONDS);
  Frame();
  // SDL_QUERY reads the pointer's state without changing it.
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Cursor::MouseMoved(SDL_GetTicks() / 1000.0);
  Frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  Cursor::MouseMoved(SDL_GetTicks() / 1000.0 - Cursor::WAKE_SECONDS);
  Frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // The last reported movement is still too old to wake the pointer, so its return comes from Show
  // alone.
  Cursor::Show();
  Frame();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, ScreenshotIsAPngOfWhatIsShown) {
  battlefield::Sandbox::Install();
  foundation::Scenes::Register();
  SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  for (int i = 0; i < 3; ++i) Frame();
  auto pixels = Frame();
  std::set<int> colours;
  // Packs red, green and blue into one integer, leaving alpha out, so the set counts distinct
  // colours. A cleared screen would give one.
  for (size_t i = 0; i < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
  EXPECT_GT(colours.size(), 2000u) << "a full scene, not a cleared screen";

  // The steps of Frame are written out because the screenshot must be taken after Draw and before
  // Show, which follows at the end of the test.
  presentation_.PollEvents();
  Engine::Tick();
  presentation_.Draw();
  std::string path = (std::filesystem::temp_directory_path() / "zarkol_screenshot_test.png").string();
  ASSERT_TRUE(presentation_.SaveScreenshot(path));
  std::ifstream png(path, std::ios::binary);
  char signature[8] = {};
  png.read(signature, 8);
  // A PNG file begins with a byte that is not text, followed by these three letters, so the
  // comparison starts at the second byte.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  std::filesystem::remove(path);

  LogCapture log;
  EXPECT_FALSE(presentation_.SaveScreenshot("/nonexistent/folder/shot.png"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/folder/shot.png"));
  presentation_.Show();
}

// The options slider reaches the renderer on the very next frame, with no restart.
TEST_F(WindowTest, TheQualitySliderChangesTheNextFrame) {
  Scene();
  Material ground;
  auto& floor = GameObject::Create("ground")->AddComponent<MeshRenderer>(Mesh::Plane({60, 60}, 4, 4), ground);
  floor.transform().localPosition = {0, -2, 12};
  MeshRenderer& box = Box({0, 1, 10}, {0.9f, 0.1f, 0.1f, 1});
  // Where the sun's ray through the box's centre meets the ground.
  const Vector3 ray = Light::Sun()->Direction();
  const Vector3 centre = box.transform().localPosition;
  // Follows the ray from the box's centre until y is -2, the height of the ground. The centre is
  // at y = 1, so the factor is -3 / ray.y; a sun pitched 30 degrees downwards has ray.y = -0.5,
  // which gives 6.
  const Vector3 shade = centre + ray * ((-2 - centre.y) / ray.y);
  const Vector3 point = Camera::Main()->WorldToScreenPoint(shade);
  const int x = static_cast<int>(point.x * Width() / Screen::width);
  // Screen points count y from the bottom and picture rows count from the top, so the row is
  // mirrored. Both coordinates are also scaled from Screen units to pixels.
  const int y = Height() - 1 - static_cast<int>(point.y * Height() / Screen::height);
  ASSERT_TRUE(x > 0 && x < Width() && y > 0 && y < Height()) << "the shadow is in view";
  GLint mostSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);

  auto& options = GameObject::Create("options")->AddComponent<menu::MainMenuConfig>();
  // A reference into the renderer, so each check below sees the numbers of the frame drawn last; a
  // copy would keep the old ones.
  const Renderer::Statistics& frame = presentation_.GetRenderer().LastFrame();
  options.ChangeGFXQuality(0);
  // Level 0 draws no shadow map, so this is the lit ground, kept for comparison with the same
  // pixel in shadow.
  Pixel cheap = At(Frame(), x, y);
  EXPECT_EQ(frame.sceneWidth, Width() / 2);
  EXPECT_EQ(frame.sceneHeight, Height() / 2);
  EXPECT_EQ(frame.shadowMapSize, 0);
  EXPECT_EQ(frame.samples, 0);
  EXPECT_EQ(frame.terrainStep, GraphicsQuality::For(0).terrainStep);

  options.ChangeGFXQuality(4);
  Pixel best = At(Frame(), x, y);
  EXPECT_EQ(frame.sceneWidth, Width());
  EXPECT_EQ(frame.shadowMapSize, GraphicsQuality::For(4).shadowMapSize);
  EXPECT_EQ(frame.shadowCasters, 2) << "the ground and the box; the sky casts nothing";
  // Level 4 asks for four samples but gets no more than the driver offers: a limit of 8 gives 4, a
  // limit of 2 gives 2, and a limit below 2 turns multisampling off.
  EXPECT_EQ(frame.samples, mostSamples >= 2 ? std::min(4, static_cast<int>(mostSamples)) : 0);
  EXPECT_EQ(frame.terrainStep, 1);
  EXPECT_LT(best.r + best.g + best.b, (cheap.r + cheap.g + cheap.b) * 3 / 4) << "the box's shadow on the ground";
}

// The grid has side times side vertices, numbered row by row, and step picks the rows and columns
// that are kept. For side 5 and step 2 these are 0, 2 and 4, which makes four cells of six
// indices. The first cell has the corners 0, 10, 12 and 2, since row 2 starts at 2 * 5 = 10. A
// single vertex encloses no cell and gives an empty list.
TEST(GpuMeshCache, CoarseGridsKeepTheEdgesAndTheWinding) {
  struct Case {
    int side, step;
    std::size_t indices;
    std::vector<uint32_t> first;
  } cases[] = {
      {3, 1, 4 * 6, {0, 3, 4, 0, 4, 1}},
      {5, 2, 4 * 6, {0, 10, 12, 0, 12, 2}},
      // Rows and columns 0, 4 and 5: the last line is always kept.
      {6, 4, 4 * 6, {0, 24, 28, 0, 28, 4}},
      {1, 2, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> triangles = GpuMeshCache::CoarseGrid(c.side, c.step);
    EXPECT_EQ(triangles.size(), c.indices) << c.side << " by " << c.step;
    // An empty list has no first six indices and no largest one, so the checks below would read
    // past its end.
    if (triangles.empty()) continue;
    EXPECT_EQ(std::vector<uint32_t>(triangles.begin(), triangles.begin() + 6), c.first) << c.side << " by " << c.step;
    // The far corner is 24 for side 5 and 35 for side 6. Its presence shows that the last row and
    // column are kept even when step does not divide the grid evenly.
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), static_cast<uint32_t>(c.side * c.side - 1));
  }
}

}  // namespace
}  // namespace engine
