#pragma once
// One linked GLSL ES 3.00 program and its uniforms by name.
#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

#include "engine/math.h"

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with the compiler's message in the log, when either stage fails.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  bool Valid() const { return program_ != 0; }

  // Unknown names are ignored, so a shader may leave out what it does not use.
  void Set(const char* uniform, float value);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, Vector3 value);
  void Set(const char* uniform, Color value);
  void Set(const char* uniform, const Matrix4x4& value);
  // The upper-left 3x3 of the matrix.
  void SetMatrix3(const char* uniform, const Matrix4x4& value);

 private:
  GLint Location(const char* uniform);

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine
