// How long a landscape's theme takes to render at scene load: every shipped theme from its
// description to a finished loop, with the cache left out.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/music.h"
#include "engine/resources.h"

namespace {

void RenderTheme(benchmark::State& state, const std::string& path) {
  engine::Resources::SetAssetsFolder(ZARKOL_ASSETS_DIR);
  const engine::Template* description = engine::Resources::Load(path);
  auto theme = description ? engine::MusicTheme::Parse(description->data, path) : std::nullopt;
  if (!theme) {
    state.SkipWithError("the theme does not load");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::Music::Render(*theme));
  state.counters["loop_seconds"] = theme->Seconds();
}

BENCHMARK_CAPTURE(RenderTheme, Menu, std::string("Music/Menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTheme, Hills, std::string("Music/Hills"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTheme, Winter, std::string("Music/Winter"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTheme, Desert, std::string("Music/Desert"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTheme, Asteroid, std::string("Music/Asteroid"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderTheme, Generated, std::string("Music/Generated"))->Unit(benchmark::kMillisecond);

}  // namespace
