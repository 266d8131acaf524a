/*
 * Turns the active meshes, lights, trails and particles into GL draw calls for one frame. Render
 * fills a Scene from the camera, sun and point lights, sorts the meshes into lists, draws the
 * shadow map, and then draws the scene either into an offscreen target or straight into the
 * window. The shadow pass has to come first, because it writes the light matrix that DrawMesh
 * hands to the shaders. Trails and particles gather in one shared vertex list, which is flushed
 * whenever the blending or the shape changes. GL state carries over between passes, so each pass
 * sets what it depends on.
 */
#include "engine/presentation/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/graphics_quality.h"
#include "engine/light.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/particles.h"
#include "engine/presentation/shaders.h"
#include "engine/screen.h"
#include "engine/trail.h"

namespace engine {
namespace {

// Billboard vertex: position 3, colour 4, uv 2.
constexpr int BILLBOARD_FLOATS = 9;
// The shadow map's texture unit; ImGui keeps unit 0 for its own.
constexpr int SHADOW_UNIT = 1;

// The inverse transpose, for normals under non-uniform scale.
Matrix4x4 NormalMatrix(const Matrix4x4& model) {
  // A mesh stretched to twice its width needs the x of its normals halved, not doubled, to keep
  // them perpendicular to the surface; the inverse transpose does that.
  Matrix4x4 inverse = model.Inverse(), normal;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) normal.At(r, c) = inverse.At(c, r);
  return normal;
}

// Expands the upper left 3x3 along its first row. The sign is what matters: a scale of (-1, 1, 1)
// gives -1, which marks a mirrored model.
float Determinant3(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}  // namespace

// What the draws of one frame share. Render, GatherPointLights and DrawShadows fill it in, and
// from DrawScene on it is read only. The sun values given here light the scene when there is no
// sun.
struct Renderer::Scene {
  CameraProjection projection;
  Matrix4x4 viewProjection;
  Vector3 right, up;
  Vector3 towardSun{0.3f, 0.8f, 0.4f};
  Color sunColor{1, 0.96f, 0.88f, 1};
  Color ambient{0.42f, 0.47f, 0.56f, 1};
  Color fogColor;
  float fogDensity = 0;
  int terrainStep = 1;
  bool groundDetail = true;
  // Lookups each way per shadowed pixel; 0: no shadows this frame.
  int shadowFilter = 0;
  Matrix4x4 lightViewProjection;
  float shadowTexel = 0;
  float shadowDistance = 1;
  // Colour with the intensity in alpha.
  int pointCount = 0;
  std::array<Vector3, PointLight::MAX_DRAWN> pointPositions;
  std::array<float, PointLight::MAX_DRAWN> pointRanges;
  std::array<Color, PointLight::MAX_DRAWN> pointColors;
};

Renderer::~Renderer() { Shutdown(); }

// The first program that fails stops the chain and leaves initialized_ false, in which case Render
// only clears the screen.
bool Renderer::Initialize() {
  bool built = lit_.Build("lit", Shaders::MESH_VERTEX, Shaders::LIT_FRAGMENT) &&
               unlit_.Build("unlit", Shaders::MESH_VERTEX, Shaders::UNLIT_FRAGMENT) &&
               terrain_.Build("terrain", Shaders::MESH_VERTEX, Shaders::TERRAIN_FRAGMENT) &&
               sky_.Build("sky", Shaders::SKY_VERTEX, Shaders::SKY_FRAGMENT) &&
               billboard_.Build("billboard", Shaders::BILLBOARD_VERTEX, Shaders::BILLBOARD_FRAGMENT) &&
               shadow_.Build("shadow", Shaders::MESH_VERTEX, Shaders::SHADOW_FRAGMENT);
  if (!built) return false;
  glGenVertexArrays(1, &billboardArray_);
  glGenBuffers(1, &billboardBuffer_);
  // The vertex array records the attribute layout and the buffer bound at each pointer call, so
  // both are bound before the layout is described.
  glBindVertexArray(billboardArray_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  // 9 floats make 36 bytes a vertex, with the colour at byte 12 and the uv at byte 28. The layout
  // has to agree with BILLBOARD_FLOATS and with the order in which Quad writes.
  const GLsizei stride = BILLBOARD_FLOATS * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
  glBindVertexArray(0);
  initialized_ = true;
  return true;
}

// Deletes GL objects, so the context must still be current. A second call does nothing.
void Renderer::Shutdown() {
  if (!initialized_) return;
  meshes_.Clear();
  target_.Release();
  shadowMap_.Release();
  glDeleteVertexArrays(1, &billboardArray_);
  glDeleteBuffers(1, &billboardBuffer_);
  initialized_ = false;
}

void Renderer::Render(int pixelWidth, int pixelHeight) {
  // Cleared before the early return below, so a frame without a camera does not report the numbers
  // of the one before.
  statistics_ = {};
  meshes_.uploadedVertices = 0;
  ++frame_;
  const GraphicsQuality::Settings& quality = GraphicsQuality::Current();
  Camera* camera = Camera::Main();
  if (!camera || !initialized_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    Color background = camera ? camera->backgroundColor : Color{0.05f, 0.06f, 0.09f, 1};
    glClearColor(background.r, background.g, background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }

  Scene scene;
  scene.projection = camera->Projection();
  // The aspect ratio comes from the window, so a reduced render scale lowers the detail without
  // changing the view.
  scene.projection.screenWidth = static_cast<float>(pixelWidth);
  scene.projection.screenHeight = static_cast<float>(pixelHeight);
  scene.viewProjection = scene.projection.ProjectionMatrix() * scene.projection.ViewMatrix();
  scene.right = scene.projection.rotation * Vector3::Right();
  scene.up = scene.projection.rotation * Vector3::Up();
  scene.fogColor = camera->fogColor;
  scene.fogDensity = std::max(camera->fogDensity, 0.0f);
  scene.terrainStep = std::max(quality.terrainStep, 1);
  scene.groundDetail = quality.groundDetail;
  Light* sun = Light::Sun();
  if (sun) {
    scene.towardSun = -sun->Direction();
    // The intensity is multiplied in here, so channels may pass 1: a red of 0.8 at intensity 2
    // becomes 1.6.
    scene.sunColor = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
    scene.ambient = sun->ambient;
  }
  GatherPointLights(scene);

  std::vector<MeshRenderer*> skies, opaque, casters;
  std::vector<std::pair<float, MeshRenderer*>> transparent;
  auto planes = scene.projection.FrustumPlanes();
  for (MeshRenderer* r : MeshRenderer::All()) {
    if (!r->mesh || !r->IsActiveAndEnabled()) continue;
    // The sky is never culled and casts no shadow, so it leaves before both tests.
    if (r->material.shader == Material::Shader::Sky) {
      skies.push_back(r);
      continue;
    }
    // What the camera does not see may still throw a shadow into view.
    if (!r->material.transparent && r->material.shader != Material::Shader::Unlit) casters.push_back(r);
    Bounds bounds = r->WorldBounds();
    if (!CameraProjection::Intersects(planes, bounds)) {
      ++statistics_.culled;
      continue;
    }
    if (r->material.transparent)
      transparent.emplace_back((bounds.center - scene.projection.position).SqrMagnitude(), r);
    else
      opaque.push_back(r);
  }

  const bool shadows = sun && quality.shadowMapSize > 0 && quality.shadowFilter > 0 && !casters.empty();
  // If the map cannot be prepared, shadowFilter stays 0 and the frame is drawn without shadows.
  if (shadows && shadowMap_.Prepare(quality.shadowMapSize)) {
    scene.shadowFilter = quality.shadowFilter;
    DrawShadows(scene, casters);
  } else {
    // A one-texel map stands in, so the shaders' shadow sampler still has a depth texture
    // and a large map's memory is given back.
    shadowMap_.Prepare(1);
  }
  shadowMap_.Bind(SHADOW_UNIT);

  // When this is false the scene goes straight into the window, at the window's own size.
  const bool offscreen = target_.Begin(pixelWidth, pixelHeight, quality.renderScale, quality.msaaSamples);
  statistics_.sceneWidth = offscreen ? target_.Width() : pixelWidth;
  statistics_.sceneHeight = offscreen ? target_.Height() : pixelHeight;
  statistics_.samples = offscreen ? target_.Samples() : 0;
  statistics_.terrainStep = scene.terrainStep;
  glViewport(0, 0, statistics_.sceneWidth, statistics_.sceneHeight);
  glClearColor(camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1);
  // glClear obeys the depth mask, so with the mask off the old depth would stay and hide new
  // pixels.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  DrawScene(scene, skies, opaque, transparent);
  if (offscreen) target_.End(pixelWidth, pixelHeight);
  // The interface is drawn after this and needs the whole window, not the scaled scene size.
  glViewport(0, 0, pixelWidth, pixelHeight);

  // Comes after the last draw, since the drawing code uses buffer pointers handed out by the
  // cache.
  meshes_.Evict(frame_);
  statistics_.uploadedVertices = meshes_.uploadedVertices;
}

// Depth from the sun over what the camera sees up to the shadow distance.
void Renderer::DrawShadows(Scene& scene, const std::vector<MeshRenderer*>& casters) {
  // Starts from a real caster, because an empty box at the origin would stretch the result toward
  // it. Render calls this only when there is at least one caster.
  Bounds all = casters.front()->WorldBounds();
  for (MeshRenderer* r : casters) {
    Bounds b = r->WorldBounds();
    all.Encapsulate(b.Min());
    all.Encapsulate(b.Max());
  }
  const CameraProjection& eye = scene.projection;
  const float distance = std::min(eye.farClipPlane, SHADOW_DISTANCE);
  // The eight corners of the visible space between the near plane and the shadow distance. With a
  // 60 degree view, a far plane beyond 260 and a 16:9 window, the far corners lie about 150 units
  // up or down and 267 to either side.
  const float tanHalf = std::tan(eye.fieldOfView * DEG_TO_RAD * 0.5f);
  std::vector<Vector3> focus;
  for (float depth : {eye.nearClipPlane, distance})
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f})
        focus.push_back(eye.position + eye.rotation * Vector3{x * tanHalf * eye.Aspect() * depth, y * tanHalf * depth, depth});
  const int size = shadowMap_.Size();
  scene.lightViewProjection = ShadowMap::Fit(scene.towardSun, focus, all, size);
  // One texel across, in world units.
  scene.shadowTexel = scene.lightViewProjection.Inverse().MultiplyVector({2.0f / size, 0, 0}).Magnitude();
  scene.shadowDistance = distance;

  shadowMap_.Begin();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // The ground is an open surface: both faces go in, pushed back along the slope.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Adds 1.5 times the polygon's depth slope plus two of the smallest depth steps. Without it,
  // rounding would make lit surfaces shade themselves in stripes.
  glPolygonOffset(1.5f, 2.0f);
  shadow_.Use();
  shadow_.Set("uViewProjection", scene.lightViewProjection);
  for (MeshRenderer* r : casters) {
    // Takes the same terrain step as DrawMesh, so a shadow comes from the same triangles as the
    // ground on screen.
    const GpuMeshCache::Buffers* buffers = meshes_.Prepare(*r->mesh, frame_, scene.terrainStep);
    if (!buffers) continue;
    shadow_.Set("uModel", r->LocalToWorld());
    glBindVertexArray(buffers->vertexArray);
    // The index buffer binding belongs to the vertex array, so it is set after the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->drawIndexBuffer);
    glDrawElements(GL_TRIANGLES, buffers->drawIndexCount, GL_UNSIGNED_INT, nullptr);
    ++statistics_.shadowCasters;
  }
  // Left on, the offset would shift the depth of the scene's own triangles too.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  shadowMap_.End();
  statistics_.shadowMapSize = size;
}

void Renderer::DrawScene(const Scene& scene, const std::vector<MeshRenderer*>& skies,
                         const std::vector<MeshRenderer*>& opaque,
                         std::vector<std::pair<float, MeshRenderer*>>& transparent) {
  // The sky neither tests nor writes depth, so whatever is drawn later covers it.
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  for (MeshRenderer* r : skies) DrawMesh(*r, scene);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (MeshRenderer* r : opaque) DrawMesh(*r, scene);

  // Farthest first, because blending mixes each surface with what is already there.
  std::sort(transparent.begin(), transparent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones, but write no depth, so they cannot cut
  // out what is drawn after them.
  glDepthMask(GL_FALSE);
  for (auto& [distance, r] : transparent) DrawMesh(*r, scene);

  DrawBillboards(scene);

  // Later clears and draws expect depth writes on and blending off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// The brightest few as seen from the camera: a near flash outshines a far one.
void Renderer::GatherPointLights(Scene& scene) {
  std::vector<std::pair<float, PointLight*>> lights;
  for (PointLight* light : PointLight::All()) {
    if (!light->IsActiveAndEnabled() || light->IsDestroying() || light->intensity <= 0 || light->range <= 0) continue;
    const float distance = Vector3::Distance(light->transform().Position(), scene.projection.position);
    // Intensity 2 with range 10 at 5 units scores 4, and beats intensity 8 with range 20 at 80
    // units, which scores 2. Distances under 1 count as 1, so a light at the camera does not
    // divide by zero.
    lights.emplace_back(light->intensity * light->range / std::max(distance, 1.0f), light);
  }
  const auto count = std::min<std::size_t>(lights.size(), PointLight::MAX_DRAWN);
  // Only the first count places are put in order. With 10 lights and room for 4, the other six
  // stay unsorted and are not drawn.
  std::partial_sort(lights.begin(), lights.begin() + static_cast<std::ptrdiff_t>(count), lights.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  scene.pointCount = static_cast<int>(count);
  // Slots from count on are left as they are; readers must stop at pointCount.
  for (std::size_t i = 0; i < count; ++i) {
    const PointLight& light = *lights[i].second;
    scene.pointPositions[i] = light.transform().Position();
    scene.pointRanges[i] = light.range;
    scene.pointColors[i] = {light.color.r, light.color.g, light.color.b, light.intensity};
  }
}

// Sends the frame's and the material's values to the program the material picks, then draws the
// mesh. Nothing is drawn when the cache has no buffers for it. Blending, depth and culling are
// left to the caller, but the front face is set here for each mesh.
void Renderer::DrawMesh(MeshRenderer& r, const Scene& scene) {
  const GpuMeshCache::Buffers* buffers = meshes_.Prepare(*r.mesh, frame_, scene.terrainStep);
  if (!buffers) return;
  const Material& m = r.material;
  GlProgram* program = &lit_;
  switch (m.shader) {
    case Material::Shader::Lit: program = &lit_; break;
    case Material::Shader::Unlit: program = &unlit_; break;
    case Material::Shader::Terrain: program = &terrain_; break;
    case Material::Shader::Sky: program = &sky_; break;
  }
  Matrix4x4 model = r.LocalToWorld();
  program->Use();
  program->Set("uViewProjection", scene.viewProjection);
  program->Set("uModel", model);
  program->SetMatrix3("uNormalMatrix", NormalMatrix(model));
  program->Set("uColor", m.color);
  program->Set("uCameraPosition", scene.projection.position);
  program->Set("uSunDirection", scene.towardSun);
  program->Set("uSunColor", scene.sunColor);
  program->Set("uAmbient", scene.ambient);
  program->Set("uFogColor", scene.fogColor);
  program->Set("uFogDensity", scene.fogDensity);
  program->Set("uShininess", m.shininess);
  program->Set("uLayer0", m.layerColors[0]);
  program->Set("uLayer1", m.layerColors[1]);
  program->Set("uLayer2", m.layerColors[2]);
  program->Set("uNoiseScale", std::max(m.noiseScale, 0.0f));
  program->Set("uGroundDetail", scene.groundDetail ? 1 : 0);
  program->Set("uShadowMap", SHADOW_UNIT);
  program->Set("uShadowSide", scene.shadowFilter);
  // With a filter of 0 the light matrix was never worked out this frame, so it is not sent.
  if (scene.shadowFilter > 0) {
    program->Set("uLightViewProjection", scene.lightViewProjection);
    program->Set("uShadowTexel", scene.shadowTexel);
    program->Set("uShadowDistance", scene.shadowDistance);
  }
  // Whole names are kept as constants so that no strings are built for each draw. Raising
  // MAX_DRAWN needs a new name in all three lists.
  static constexpr const char* POINT_POSITIONS[] = {"uPointPosition[0]", "uPointPosition[1]", "uPointPosition[2]",
                                                    "uPointPosition[3]"};
  static constexpr const char* POINT_RANGES[] = {"uPointRange[0]", "uPointRange[1]", "uPointRange[2]",
                                                 "uPointRange[3]"};
  static constexpr const char* POINT_COLORS[] = {"uPointColor[0]", "uPointColor[1]", "uPointColor[2]",
                                                 "uPointColor[3]"};
  static_assert(std::size(POINT_POSITIONS) == PointLight::MAX_DRAWN);
  program->Set("uPointCount", scene.pointCount);
  for (int i = 0; i < scene.pointCount; ++i) {
    program->Set(POINT_POSITIONS[i], scene.pointPositions[i]);
    program->Set(POINT_RANGES[i], scene.pointRanges[i]);
    program->Set(POINT_COLORS[i], scene.pointColors[i]);
  }
  // A mirrored object turns its triangles around.
  glFrontFace(Determinant3(model) < 0 ? GL_CCW : GL_CW);
  glBindVertexArray(buffers->vertexArray);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers->drawIndexBuffer);
  glDrawElements(GL_TRIANGLES, buffers->drawIndexCount, GL_UNSIGNED_INT, nullptr);
  ++statistics_.drawCalls;
}

// Takes the corners in order around the edge and splits them into the triangles abc and acd.
// Corners a and c are written twice, so a quad adds 6 vertices, or 54 floats. u runs from side ab
// to side dc, v from side ad to side bc.
void Renderer::Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, Color cc, Color cd, float u0,
                    float u1) {
  auto put = [&](Vector3 p, Color col, float u, float v) {
    billboardVertices_.insert(billboardVertices_.end(), {p.x, p.y, p.z, col.r, col.g, col.b, col.a, u, v});
  };
  put(a, ca, u0, 0); put(b, cb, u0, 1); put(c, cc, u1, 1);
  put(a, ca, u0, 0); put(c, cc, u1, 1); put(d, cd, u1, 0);
}

// Draws and empties the list built by Quad. DrawBillboards must have put the billboard program in
// use already.
void Renderer::FlushBillboards(bool additive, bool round) {
  if (billboardVertices_.empty()) return;
  billboard_.Set("uRound", round ? 1 : 0);
  // Additive quads add their light to what is behind them, so their order among themselves does
  // not matter; the others cover it by their alpha.
  glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(billboardArray_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardVertices_.size() * sizeof(float)),
               billboardVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(billboardVertices_.size() / BILLBOARD_FLOATS));
  ++statistics_.drawCalls;
  // Without this the next batch would draw these quads again.
  billboardVertices_.clear();
}

void Renderer::DrawBillboards(const Scene& scene) {
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  // A ribbon may show either side as it turns, so neither is culled.
  glDisable(GL_CULL_FACE);
  billboard_.Use();
  billboard_.Set("uViewProjection", scene.viewProjection);
  Vector3 eye = scene.projection.position;

  // Blended quads go first and additive ones on top. Within each round, trails and particles are
  // flushed apart because they differ in the round flag.
  for (bool additive : {false, true}) {
    for (TrailRenderer* trail : TrailRenderer::All()) {
      if (!trail->IsActiveAndEnabled() || trail->additive != additive) continue;
      // The recorded points, and the object itself as the newest, so the ribbon reaches it.
      trailPoints_.assign(trail->Points().begin(), trail->Points().end());
      if (trail->emitting) trailPoints_.push_back({trail->transform().Position(), 0});
      const auto& points = trailPoints_;
      size_t count = points.size();
      // A single point has no direction and makes no segment.
      if (count < 2) continue;
      // Newest last; each point's edge is across the trail and across the line of sight.
      auto edge = [&](size_t i) {
        // The direction runs from the point before to the point after, and at the ends to the one
        // neighbour. With 5 points, point 0 uses 1 - 0, point 2 uses 3 - 1 and point 4 uses 4 - 3.
        Vector3 along = points[std::min(i + 1, count - 1)].position - points[i > 0 ? i - 1 : 0].position;
        // The cross product is at right angles to both the trail and the view, which turns the
        // ribbon's flat side to the eye.
        Vector3 side = Vector3::Cross(along, eye - points[i].position).Normalized();
        return side * (trail->WidthAt(trail->Fraction(points[i])) * 0.5f);
      };
      Vector3 previousEdge = edge(0);
      for (size_t i = 1; i < count; ++i) {
        Vector3 e = edge(i);
        const Vector3 p0 = points[i - 1].position, p1 = points[i].position;
        Color c0 = trail->ColorAt(trail->Fraction(points[i - 1])), c1 = trail->ColorAt(trail->Fraction(points[i]));
        Quad(p0 - previousEdge, p0 + previousEdge, p1 + e, p1 - e, c0, c0, c1, c1, 0, 1);
        // The next segment starts on the edge this one ended with, so the ribbon has no gaps at
        // its bends.
        previousEdge = e;
      }
    }
    FlushBillboards(additive, false);

    for (ParticleSystem* system : ParticleSystem::All()) {
      if (!system->IsActiveAndEnabled() || system->additive != additive) continue;
      for (const ParticleSystem::Particle& p : system->Particles()) {
        float half = system->SizeAt(p) * 0.5f;
        Color c = system->ColorAt(ParticleSystem::Life(p));
        // The camera's own axes span the quad, so it lies parallel to the screen. A size of 2
        // reaches 1 unit from the centre each way.
        Vector3 r = scene.right * half, u = scene.up * half;
        Quad(p.position - r - u, p.position - r + u, p.position + r + u, p.position + r - u, c, c, c, c, 0, 1);
      }
    }
    FlushBillboards(additive, true);
  }
}

}  // namespace engine
