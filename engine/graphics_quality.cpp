#include "engine/graphics_quality.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Cheapest first. A phone's fill rate goes first to the pixel count, then to the shadow pass
// and the extra samples; the coarser ground and fewer particles spare the vertex work.
constexpr std::array<GraphicsQuality::Settings, GraphicsQuality::HIGHEST + 1> LEVELS{{
    {.renderScale = 0.5f, .msaaSamples = 0, .shadowMapSize = 0, .shadowFilter = 0, .terrainStep = 4,
     .groundDetail = false, .particleShare = 0.3f},
    {.renderScale = 0.7f, .msaaSamples = 0, .shadowMapSize = 0, .shadowFilter = 0, .terrainStep = 2,
     .groundDetail = true, .particleShare = 0.5f},
    {.renderScale = 0.85f, .msaaSamples = 0, .shadowMapSize = 1024, .shadowFilter = 1, .terrainStep = 1,
     .groundDetail = true, .particleShare = 0.75f},
    {.renderScale = 1, .msaaSamples = 2, .shadowMapSize = 2048, .shadowFilter = 2, .terrainStep = 1,
     .groundDetail = true, .particleShare = 1},
    {.renderScale = 1, .msaaSamples = 4, .shadowMapSize = 4096, .shadowFilter = 3, .terrainStep = 1,
     .groundDetail = true, .particleShare = 1},
}};

}  // namespace

const GraphicsQuality::Settings& GraphicsQuality::For(int level) {
  return LEVELS[static_cast<std::size_t>(std::clamp(level, LOWEST, HIGHEST))];
}

void GraphicsQuality::Set(int level) { level_ = std::clamp(level, LOWEST, HIGHEST); }

}  // namespace engine
