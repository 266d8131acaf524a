/*
 * Compiles a vertex and a fragment shader, links them into one program and sets its uniforms
 * through a cache of locations by name. Setters write to whichever program is current, so Build
 * must have succeeded and Use been called before them.
 */
#include "engine/presentation/gl_program.h"

#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed char, so the text is a valid empty string even when the driver reports no
  // log.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  Log::Error("Shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
             " does not compile: " + text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this check, so errors in both reach the log in one go.
  if (!vertex || !fragment) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // One vertex layout for every program.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aColor");
  glBindAttribLocation(program, 3, "aUv");
  glLinkProgram(program);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    Log::Error("Shader " + name + " does not link: " + text);
    glDeleteProgram(program);
    return false;
  }
  // The old program goes only after the new one has linked, so a failed rebuild leaves the
  // previous one usable. Locations belong to one linked program, hence the clear.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  locations_.clear();
  return true;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  // An unknown name gives -1, which is cached too and which the glUniform calls silently ignore.
  GLint location = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
void GlProgram::Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
void GlProgram::Set(const char* uniform, const Matrix4x4& m) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m);
}
void GlProgram::SetMatrix3(const char* uniform, const Matrix4x4& m) {
  // Storage is column-major: each group of three skips its column's fourth element (3, 7, 11), and
  // the translation column, 12 to 15, is dropped.
  float n[9] = {m.m[0], m.m[1], m.m[2], m.m[4], m.m[5], m.m[6], m.m[8], m.m[9], m.m[10]};
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, n);
}

}  // namespace engine
