#pragma once
// Puts a mesh on screen at its object's transform with a material. Simulation code sets
// these; the renderer reads them and never writes back.
#include <array>
#include <memory>

#include "engine/behaviour.h"
#include "engine/mesh.h"
#include "engine/registered.h"

namespace engine {

struct Material {
  enum class Shader {
    // Sun and ambient light on colour times vertex colour.
    Lit,
    // Colour times vertex colour, no light.
    Unlit,
    // Three ground layers blended by the vertex colour's red, green and blue weights, with
    // procedural detail noise, then lit.
    Terrain,
    // A backdrop around the camera (a large sphere): a vertical gradient from layerColors
    // 0 (zenith) through 1 (horizon) to 2 (below the horizon), with a glow towards the sun.
    Sky
  };

  Shader shader = Shader::Lit;
  Color color{1, 1, 1, 1};
  // Blended with what is behind it by colour alpha, drawn after everything opaque.
  bool transparent = false;
  // Terrain layers, or the sky's gradient.
  std::array<Color, 3> layerColors{Color{0.35f, 0.55f, 0.25f, 1}, Color{0.55f, 0.45f, 0.32f, 1},
                                   Color{0.5f, 0.5f, 0.52f, 1}};
  // Detail noise cycles per metre on terrain; 0 turns it off.
  float noiseScale = 0.35f;
  // Sharpness of the lit shader's highlight; 0 for none.
  float shininess = 0;
};

class MeshRenderer : public Behaviour, public Registered<MeshRenderer> {
 public:
  std::shared_ptr<Mesh> mesh;
  Material material;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh_, Material material_)
      : mesh(std::move(mesh_)), material(material_) {}

  // The object's full transform chain, parents' scales included.
  Matrix4x4 LocalToWorld() const;
  // The mesh's bounds carried into world space (a box around the turned box).
  Bounds WorldBounds() const;
};

}  // namespace engine
