#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine {

struct Shaders {
  // Lit, unlit and terrain meshes share one vertex stage.
  static const char* const MESH_VERTEX;
  static const char* const LIT_FRAGMENT;
  static const char* const UNLIT_FRAGMENT;
  static const char* const TERRAIN_FRAGMENT;
  // With the mesh vertex stage, the sun's shadow map.
  static const char* const SHADOW_FRAGMENT;
  static const char* const SKY_VERTEX;
  static const char* const SKY_FRAGMENT;
  // Camera-facing quads and ribbons built on the CPU: particles and trails.
  static const char* const BILLBOARD_VERTEX;
  static const char* const BILLBOARD_FRAGMENT;
};

}  // namespace engine
