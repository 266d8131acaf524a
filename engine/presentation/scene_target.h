#pragma once
// Where the scene is drawn when the graphics quality asks for fewer pixels than the window
// has, or for multisampling: an offscreen framebuffer, resolved and stretched onto the
// window's own afterwards, so the interface drawn next keeps every pixel.
#include <GLES3/gl3.h>

namespace engine {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds the framebuffer the scene goes into: this one when scale < 1 or samples > 1 (made
  // again when the size or sample count changes), else the window's. The samples are capped
  // at what the context allows. False: the window's framebuffer is bound.
  bool Begin(int windowWidth, int windowHeight, float scale, int samples);
  // Brings a Begin that returned true onto the window's framebuffer.
  void End(int windowWidth, int windowHeight);
  void Release();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Of the buffers in use: 0 when the scene goes straight to the window.
  int Samples() const { return samples_; }

 private:
  struct Request {
    int width = 0, height = 0, samples = -1;
    bool operator==(const Request&) const = default;
  };
  bool Create(int width, int height, int samples);

  GLuint drawn_ = 0, colour_ = 0, depth_ = 0;
  // The single-sample copy a multisampled picture resolves into before it is stretched.
  GLuint resolved_ = 0, resolvedColour_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  // The last request the context refused.
  Request failed_;
};

}  // namespace engine
