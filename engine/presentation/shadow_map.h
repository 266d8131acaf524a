#pragma once
// The sun's shadows: a depth texture drawn from the sun over the part of the world the
// camera sees, which the lit and terrain shaders compare against.
#include <vector>

#include <GLES3/gl3.h>

#include "engine/math.h"

namespace engine {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // The sun's view and projection onto the texture: looking along -towardSun, covering the
  // focus points where they overlap the casters and every caster that could shade them,
  // moved in whole texels so that edges stand still while the camera turns.
  static Matrix4x4 Fit(Vector3 towardSun, const std::vector<Vector3>& focus, const Bounds& casters, int size);

  // Makes the texture this many texels a side (again when that changes); false, logged
  // once, when the context cannot.
  bool Prepare(int size);
  // Binds the texture's framebuffer, cleared, for the casters' depth.
  void Begin();
  void End();
  // Onto a texture unit for the shaders.
  void Bind(int unit);
  void Release();
  int Size() const { return size_; }

 private:
  bool Create(int size);

  GLuint framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
  int refusedSize_ = 0;
};

}  // namespace engine
