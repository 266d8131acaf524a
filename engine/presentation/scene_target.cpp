/*
 * Draws the scene into an offscreen framebuffer with its own size and sample count, then copies
 * the picture to the window's framebuffer. Begin works out size and samples, remakes the buffers
 * through Create when they differ from the current ones, and leaves bound the framebuffer the
 * scene should go into. End belongs only after a Begin that returned true, because it reads the
 * buffers and size left by that call. The GL objects are owned here, so the context must still be
 * current when a target that holds any is released or destroyed.
 */
#include "engine/presentation/scene_target.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace engine {

SceneTarget::~SceneTarget() { Release(); }

// Zero marks a handle as absent, so a second call does nothing. The zeroed size matters too: Begin
// asks for at least 1x1, so its next wanted request cannot match and goes to Create.
void SceneTarget::Release() {
  if (drawn_) glDeleteFramebuffers(1, &drawn_);
  if (resolved_) glDeleteFramebuffers(1, &resolved_);
  GLuint renderbuffers[] = {colour_, depth_, resolvedColour_};
  for (GLuint buffer : renderbuffers)
    if (buffer) glDeleteRenderbuffers(1, &buffer);
  drawn_ = colour_ = depth_ = resolved_ = resolvedColour_ = 0;
  width_ = height_ = samples_ = 0;
}

bool SceneTarget::Create(int width, int height, int samples) {
  Release();
  // A count of 0 gives ordinary single-sample storage. The size is shared by all the buffers, as
  // the final copy relies on it.
  auto storage = [&](GLuint& buffer, GLenum format, int count) {
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, width, height);
  };
  glGenFramebuffers(1, &drawn_);
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
  storage(colour_, GL_RGBA8, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  storage(depth_, GL_DEPTH24_STENCIL8, samples);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Without multisampling End can stretch straight from drawn_, so the second framebuffer is not
  // made. It has no depth buffer because End copies colour alone.
  if (complete && samples > 1) {
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    storage(resolvedColour_, GL_RGBA8, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Error("No offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) + " with " +
               std::to_string(samples) + " samples: the scene is drawn at the window's size");
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

bool SceneTarget::Begin(int windowWidth, int windowHeight, float scale, int samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples = std::min(samples, static_cast<int>(most));
  // One sample is no multisampling, so 1 and 0 become the same request and do not cause a rebuild.
  if (samples < 2) samples = 0;
  scale = std::clamp(scale, 0.25f, 1.0f);
  // A 1280x720 window at scale 0.75 gives 960x540. The floor of 1 keeps a window of zero size from
  // asking for empty storage.
  const int width = std::max(1, static_cast<int>(std::lround(windowWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(windowHeight * scale)));
  const bool wanted = samples > 0 || width != windowWidth || height != windowHeight;
  const Request request{width, height, samples};
  // A failure is reported once, not every frame; a different request tries again.
  const bool refused = request == failed_;
  if (!wanted) Release();
  if (!wanted || refused) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  if ((width != width_ || height != height_ || samples != samples_) && !Create(width, height, samples)) {
    failed_ = request;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawn_);
  return true;
}

void SceneTarget::End(int windowWidth, int windowHeight) {
  GLuint source = drawn_;
  if (samples_ > 1) {
    // A multisampled picture resolves only into one of its own size.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    source = resolved_;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = width_ == windowWidth && height_ == windowHeight;
  // Equal sizes copy pixel for pixel; otherwise linear filtering smooths the stretch.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
