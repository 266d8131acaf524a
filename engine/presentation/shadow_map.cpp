/*
 * Keeps a depth texture drawn from the sun and computes the matrix that goes with it. Prepare has
 * to succeed before casters are drawn between Begin and End; Bind then offers the result to the
 * shaders. Fit touches no GL state, but needs the same size as Prepare for its texels to be the
 * texture's. End restores only the framebuffer binding, so the caller must set its own viewport
 * again.
 */
#include "engine/presentation/shadow_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// Starts inside out, so the first point added sets both corners.
struct Extent {
  Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max()};
  Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              -std::numeric_limits<float>::max()};
  void Add(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
};

// View to clip for a left-handed view space: x, y and depth -1..1 inside the box.
Matrix4x4 Orthographic(Vector3 min, Vector3 max) {
  // Scale and offset for each axis: a depth range of 2 to 10 gives 0.25 and -1.5, which takes 2 to
  // -1 and 10 to 1.
  Matrix4x4 r;
  r.m[0] = 2 / (max.x - min.x);
  r.m[5] = 2 / (max.y - min.y);
  r.m[10] = 2 / (max.z - min.z);
  r.m[12] = -(max.x + min.x) / (max.x - min.x);
  r.m[13] = -(max.y + min.y) / (max.y - min.y);
  r.m[14] = -(max.z + min.z) / (max.z - min.z);
  return r;
}

}  // namespace

Matrix4x4 ShadowMap::Fit(Vector3 towardSun, const std::vector<Vector3>& focus, const Bounds& casters, int size) {
  // The sun has a direction but no place, so the view sits at the origin and the box alone does
  // the positioning.
  const Matrix4x4 view = Matrix4x4::View({}, LookRotation(-towardSun));
  Extent seen, cast;
  for (Vector3 p : focus) seen.Add(view.MultiplyPoint(p));
  const Vector3 lo = casters.Min(), hi = casters.Max();
  for (int corner = 0; corner < 8; ++corner)
    cast.Add(view.MultiplyPoint({corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  // Across the sun's rays: what is seen, where anything can be shaded; along them, every
  // caster, so one between the sun and the ground still throws its shadow.
  Vector3 min{std::max(seen.min.x, cast.min.x), std::max(seen.min.y, cast.min.y), cast.min.z - 1};
  Vector3 max{std::min(seen.max.x, cast.max.x), std::min(seen.max.y, cast.max.y), cast.max.z + 1};
  // Nothing seen overlaps the casters; the focus area is used instead, as an inside-out box would
  // give a broken projection.
  if (min.x >= max.x || min.y >= max.y) {
    min = {seen.min.x, seen.min.y, min.z};
    max = {seen.max.x, seen.max.y, max.z};
  }
  // A square box in whole texels.
  const float side = std::max({max.x - min.x, max.y - min.y, 1.0f});
  const float texel = side / static_cast<float>(std::max(size, 1));
  // With a side of 100 and a size of 1000 a texel is 0.1, and a min.x of 3.27 becomes 3.2.
  // Rounding down can uncover up to a texel at the far edge, hence the extra texel in max.
  min.x = std::floor(min.x / texel) * texel;
  min.y = std::floor(min.y / texel) * texel;
  max.x = min.x + side + texel;
  max.y = min.y + side + texel;
  return Orthographic(min, max) * view;
}

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

bool ShadowMap::Create(int size) {
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits are plenty across the battlefield, and half the memory of 24 on a phone.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering of a compared texture averages four comparisons: softer edges for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A sampler2DShadow needs this comparison mode; with GL_LEQUAL it yields 1 where the point is no
  // farther from the sun than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so drawing and reading of colour are both switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

bool ShadowMap::Prepare(int size) {
  if (size == size_) return true;
  // A refused size is remembered, so it is neither retried nor logged every frame.
  if (size == refusedSize_) return false;
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (size > largest || !Create(size)) {
    Log::Error("No shadow map of " + std::to_string(size) + " texels: the sun casts no shadows");
    refusedSize_ = size;
    return false;
  }
  return true;
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so writing must be on before the clear or old depths would
  // remain.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::End() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void ShadowMap::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Unit 0 is made active again so that later texture binds do not replace the shadow map on its
  // unit.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
