// Cost of drawing one frame of the sandbox battlefield (seed 3, four seconds in: two tanks,
// a shell in flight, smoke) at each graphics quality and at two screen sizes, a desktop's
// 1280x720 and a phone's 2400x1080. The scene stands still while it is timed; each
// iteration draws it and waits for the GPU. Run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 2560x1440x24" build/bench/game/render_quality_bench
// The counters: "ms_per_frame", the quality's scene pixels ("scene_pixels") and the draw
// calls, including the shadow pass's casters.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>

#include "battlefield/sandbox/sandbox.h"
#include "engine/engine.h"
#include "engine/graphics_quality.h"
#include "engine/presentation/presentation.h"
#include "engine/scene_manager.h"
#include "foundation/scenes.h"

namespace {

constexpr int SEED = 3;
constexpr int SETTLE_FRAMES = 240;
constexpr int WARM_UP_FRAMES = 3;

void DrawAtQuality(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  engine::Presentation presentation;
  engine::PresentationOptions options;
  options.window.width = width;
  options.window.height = height;
  options.window.resizable = false;
  options.audio = false;
  if (!presentation.Open(options)) {
    state.SkipWithError("no OpenGL ES 3.0 window: run under a display");
    return;
  }
  engine::Engine::Start(engine::EngineOptions::Simulated(SEED));
  battlefield::Sandbox::Install();
  foundation::Scenes::Register();
  engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
  presentation.PollEvents();
  for (int frame = 0; frame < SETTLE_FRAMES; ++frame) engine::Engine::Tick();

  engine::GraphicsQuality::Set(level);
  // The first frames at a level make its buffers and upload the meshes.
  for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
    presentation.Draw();
    glFinish();
  }
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    presentation.Draw();
    glFinish();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const engine::Renderer::Statistics& frame = presentation.GetRenderer().LastFrame();
  state.counters["ms_per_frame"] = state.iterations() > 0 ? wall * 1000 / static_cast<double>(state.iterations()) : 0;
  state.counters["scene_pixels"] = frame.sceneWidth * frame.sceneHeight;
  state.counters["draw_calls"] = frame.drawCalls + frame.shadowCasters;
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " quality " + std::to_string(level));

  engine::GraphicsQuality::Set(engine::GraphicsQuality::HIGHEST);
  engine::Engine::Shutdown();
  foundation::Scenes::ClearBuilders();
  presentation.Close();
}

BENCHMARK(DrawAtQuality)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1280}, {720}})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2400}, {1080}})
    ->ArgNames({"quality", "width", "height"})
    ->Unit(benchmark::kMillisecond)
    // The GPU (or Mesa's threads) does the work, not this thread.
    ->UseRealTime()
    ->MinTime(1.0);

}  // namespace
