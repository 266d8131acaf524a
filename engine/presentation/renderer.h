#pragma once
// Draws the scene from the main camera: the sky, opaque meshes, transparent meshes back to
// front, then trails and particles as camera-facing quads. It only reads the scene. How
// much each frame costs follows the current GraphicsQuality: the scene's pixel count and
// samples, the sun's shadow map, and how finely terrain grids are drawn.
#include <cstdint>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/camera.h"
#include "engine/presentation/gl_program.h"
#include "engine/presentation/gpu_mesh_cache.h"
#include "engine/presentation/scene_target.h"
#include "engine/presentation/shadow_map.h"
#include "engine/trail.h"

namespace engine {

class MeshRenderer;

class Renderer {
 public:
  struct Statistics {
    int drawCalls = 0;
    int culled = 0;
    int64_t uploadedVertices = 0;
    // What the quality made of the frame: the scene's pixels and samples (0: straight into
    // the window), the shadow map's size (0: none) and the meshes drawn into it.
    int sceneWidth = 0, sceneHeight = 0, samples = 0;
    int shadowMapSize = 0, shadowCasters = 0;
    int terrainStep = 1;
  };

  // Shadows reach this far from the camera, in world units.
  static constexpr float SHADOW_DISTANCE = 260;

  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs the GL context current; false when a program does not build.
  bool Initialize();
  void Shutdown();
  // Into the current framebuffer, of this many pixels.
  void Render(int pixelWidth, int pixelHeight);
  // Of the last Render.
  const Statistics& LastFrame() const { return statistics_; }

 private:
  struct Scene;
  void GatherPointLights(Scene& scene);
  void DrawShadows(Scene& scene, const std::vector<MeshRenderer*>& casters);
  void DrawScene(const Scene& scene, const std::vector<MeshRenderer*>& skies, const std::vector<MeshRenderer*>& opaque,
                 std::vector<std::pair<float, MeshRenderer*>>& transparent);
  void DrawMesh(MeshRenderer& renderer, const Scene& scene);
  void DrawBillboards(const Scene& scene);
  void FlushBillboards(bool additive, bool round);
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd, float u0,
            float u1);

  GlProgram lit_, unlit_, terrain_, sky_, billboard_, shadow_;
  GpuMeshCache meshes_;
  SceneTarget target_;
  ShadowMap shadowMap_;
  GLuint billboardArray_ = 0, billboardBuffer_ = 0;
  std::vector<float> billboardVertices_;
  std::vector<TrailRenderer::Point> trailPoints_;
  int64_t frame_ = 0;
  Statistics statistics_;
  bool initialized_ = false;
};

}  // namespace engine
