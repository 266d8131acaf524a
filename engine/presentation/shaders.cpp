/*
 * Holds the GLSL sources as string constants, joined at compile time from shared macros and a body
 * for each stage. The common macro must come before the lighting one, whose functions call
 * toLinear. The mesh fragment shaders take their inputs by name from MESH_VERTEX, so renaming an
 * output there means renaming it in each shader that reads it. Mesh colours are converted to
 * linear space, lit where the shader calls shade, fogged, and converted back last; the sky follows
 * the same path without fog, while billboards write their colour as given.
 */
#include "engine/presentation/shaders.h"

namespace engine {

// GLSL wants the version directive before anything else, so this must be the first piece of each
// source. The precision line is needed because fragment shaders in GLSL ES have no default
// precision for floats.
#define ZARKOL_GLSL_HEADER "#version 300 es\nprecision highp float;\n"

// Colours are given as seen on screen; light adds up in linear space in between.
#define ZARKOL_GLSL_COMMON                                                              \
  "vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }\n"              \
  "vec3 toDisplay(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }\n"       \
  "float hash(vec2 p) {\n"                                                               \
  "  p = fract(p * vec2(123.34, 456.21));\n"                                             \
  "  p += dot(p, p + 45.32);\n"                                                          \
  "  return fract(p.x * p.y);\n"                                                         \
  "}\n"

// The shadow taps are centred on the point: a uShadowSide of 3 samples at -1, 0 and 1 texels, a
// side of 2 at -0.5 and 0.5. Each tap returns the result of a depth comparison, not a depth, so
// the average is the lit share. The amount taken off p.z works with the push along the normal
// against self-shading. Points outside the map count as lit. uShadowDistance and the point ranges
// in use are divisors and must be above 0. The falloff is squared, so a point light at half its
// range keeps a quarter of its strength.
#define ZARKOL_GLSL_LIGHTING                                                            \
  "uniform vec3 uSunDirection;\n"                                                        \
  "uniform vec4 uSunColor;\n"                                                            \
  "uniform vec4 uAmbient;\n"                                                             \
  "uniform vec3 uCameraPosition;\n"                                                      \
  "uniform vec4 uFogColor;\n"                                                            \
  "uniform float uFogDensity;\n"                                                         \
  "uniform float uShininess;\n"                                                          \
  "uniform int uPointCount;\n"                                                           \
  "uniform vec3 uPointPosition[4];\n"                                                    \
  "uniform float uPointRange[4];\n"                                                      \
  "uniform vec4 uPointColor[4];\n"                                                       \
  "uniform highp sampler2DShadow uShadowMap;\n"                                          \
  "uniform mat4 uLightViewProjection;\n"                                                 \
  "uniform int uShadowSide;\n"                                                           \
  "uniform float uShadowTexel;\n"                                                        \
  "uniform float uShadowDistance;\n"                                                     \
  /* 1 in the sun, 0 in shadow, from uShadowSide² filtered taps (none when 0). */        \
  /* Past the shadow distance shadows fade, so where they end draws no line. */          \
  "float sunLight(vec3 n, vec3 world) {\n"                                               \
  "  if (uShadowSide == 0) return 1.0;\n"                                                \
  /* Pushed out along the normal, so a surface does not shade itself. */                 \
  "  vec4 c = uLightViewProjection * vec4(world + n * uShadowTexel * 1.5, 1.0);\n"       \
  "  vec3 p = c.xyz / c.w * 0.5 + 0.5;\n"                                                \
  "  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;\n" \
  "  float texel = 1.0 / float(textureSize(uShadowMap, 0).x);\n"                         \
  "  float start = -0.5 * float(uShadowSide - 1);\n"                                     \
  "  float sum = 0.0;\n"                                                                 \
  "  for (int y = 0; y < uShadowSide; ++y)\n"                                            \
  "    for (int x = 0; x < uShadowSide; ++x)\n"                                          \
  "      sum += texture(uShadowMap, vec3(p.xy + (vec2(x, y) + start) * texel, p.z - 0.0004));\n" \
  "  float lit = sum / float(uShadowSide * uShadowSide);\n"                              \
  "  float fade = smoothstep(0.8, 1.0, length(uCameraPosition - world) / uShadowDistance);\n" \
  "  return mix(lit, 1.0, fade);\n"                                                      \
  "}\n"                                                                                  \
  /* Flashes of fire: colour times intensity (in alpha), gone at the range. */           \
  "vec3 pointLight(vec3 n, vec3 world) {\n"                                              \
  "  vec3 sum = vec3(0.0);\n"                                                            \
  "  for (int i = 0; i < 4; ++i) {\n"                                                    \
  "    if (i >= uPointCount) break;\n"                                                   \
  "    vec3 toLight = uPointPosition[i] - world;\n"                                      \
  "    float d = length(toLight);\n"                                                     \
  "    float falloff = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);\n"                     \
  "    float facing = max(dot(n, toLight / max(d, 0.001)), 0.0);\n"                      \
  "    sum += toLinear(uPointColor[i].rgb) * uPointColor[i].a * facing * falloff * falloff;\n" \
  "  }\n"                                                                                \
  "  return sum;\n"                                                                      \
  "}\n"                                                                                  \
  "vec3 shade(vec3 albedo, vec3 n, vec3 world) {\n"                                      \
  "  vec3 l = normalize(uSunDirection);\n"                                               \
  "  vec3 v = normalize(uCameraPosition - world);\n"                                     \
  "  float diffuse = max(dot(n, l), 0.0);\n"                                             \
  "  float inSun = diffuse > 0.0 ? sunLight(n, world) : 1.0;\n"                         \
  /* Faces turned to the sky get more of its light than those turned to the ground. */   \
  "  vec3 ambient = toLinear(uAmbient.rgb) * mix(0.55, 1.0, 0.5 + 0.5 * n.y);\n"         \
  "  vec3 sun = toLinear(uSunColor.rgb);\n"                                              \
  "  vec3 colour = albedo * (ambient + sun * diffuse * inSun + pointLight(n, world));\n" \
  "  if (uShininess > 0.0 && diffuse > 0.0) {\n"                                         \
  "    vec3 h = normalize(l + v);\n"                                                     \
  "    colour += sun * pow(max(dot(n, h), 0.0), uShininess) * 0.3 * inSun;\n"            \
  "  }\n"                                                                                \
  /* A faint rim keeps silhouettes readable against dark ground. */                      \
  "  colour += ambient * albedo * pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.35;\n"         \
  "  return colour;\n"                                                                   \
  "}\n"                                                                                  \
  "vec3 fog(vec3 colour, vec3 world) {\n"                                                \
  "  float d = length(uCameraPosition - world) * uFogDensity;\n"                         \
  "  return mix(colour, toLinear(uFogColor.rgb), clamp(1.0 - exp(-d * d), 0.0, 1.0));\n" \
  "}\n"

// The world position is passed on because light, fog and the terrain's noise are all worked out
// from it. Normals have their own matrix, since uModel would tilt them off the surface under
// uneven scaling; the fragment stages normalise them again because interpolation shortens them.
// For the shadow map, uViewProjection has to be the sun's matrix, the same one the lighting code
// gets as uLightViewProjection, or the compared depths would not match.
const char* const Shaders::MESH_VERTEX = ZARKOL_GLSL_HEADER R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

// The normal is flipped on back faces, so a thin surface is lit from the side that is seen. Inside
// shade, surfaces turned away from the sun skip the shadow taps, as they get no sunlight to dim.
// Ambient light runs from 0.55 for a normal pointing straight down, through 0.775 for a level one,
// to 1 for one pointing up. The highlight is scaled by inSun so that it disappears in shadow, and
// a uShininess of 0 turns it off. Alpha passes through light and fog unchanged.
const char* const Shaders::LIT_FRAGMENT = ZARKOL_GLSL_HEADER ZARKOL_GLSL_COMMON ZARKOL_GLSL_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
  vec4 base = uColor * vColor;
  fragColor = vec4(toDisplay(fog(shade(toLinear(base.rgb), n, vWorld), vWorld)), base.a);
}
)";

// The lighting macro is joined in for its fog function; no normal is read. The fog share is 1 -
// exp(-(distance * density)²), which leaves near things clear: at a density of 0.01 it is about 22
// percent at 50 units and 63 percent at 100. A density of 0 means no fog.
const char* const Shaders::UNLIT_FRAGMENT = ZARKOL_GLSL_HEADER ZARKOL_GLSL_COMMON ZARKOL_GLSL_LIGHTING R"(
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  fragColor = vec4(toDisplay(fog(toLinear(base.rgb), vWorld)), base.a);
}
)";

const char* const Shaders::TERRAIN_FRAGMENT = ZARKOL_GLSL_HEADER ZARKOL_GLSL_COMMON ZARKOL_GLSL_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uLayer0;
uniform vec4 uLayer1;
uniform vec4 uLayer2;
uniform float uNoiseScale;
// 0: only the coarse noise, for cheap pixels.
uniform int uGroundDetail;
out vec4 fragColor;
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
  vec2 p = vWorld.xz * uNoiseScale;
  float coarse = noise(p), middle = 0.5, fine = 0.5;
  if (uGroundDetail != 0) {
    middle = noise(p * 3.7 + 17.0);
    fine = noise(p * 15.3 + 41.0);
  }
  // Ragged borders between layers instead of smooth vertex blends.
  vec3 w = max(vColor.rgb, vec3(0.0));
  w = clamp(w + (vec3(coarse, middle, noise(p * 2.3 + 7.0)) - 0.5) * 0.45 * step(0.0001, uNoiseScale), 0.0, 1.0);
  w = w * w * w;
  w /= max(w.r + w.g + w.b, 0.0001);
  vec3 albedo = toLinear(uLayer0.rgb) * w.r + toLinear(uLayer1.rgb) * w.g + toLinear(uLayer2.rgb) * w.b;
  float detail = uNoiseScale > 0.0 ? 0.78 + 0.3 * (coarse * 0.5 + middle * 0.3 + fine * 0.2) : 1.0;
  albedo *= detail * toLinear(uColor.rgb);
  vec3 n = normalize(vNormal);
  fragColor = vec4(toDisplay(fog(shade(albedo, n, vWorld), vWorld)), 1.0);
}
)";

// Depth only: the casters seen from the sun.
const char* const Shaders::SHADOW_FRAGMENT = ZARKOL_GLSL_HEADER R"(
void main() {}
)";

// The sky is built around the camera, so moving never brings it closer, and normalising makes the
// mesh's own size irrelevant. Depth is replaced by 0.99999 of w, which after the divide lies just
// inside the far plane: a value of exactly 1 would fail a strict less-than test against a cleared
// depth buffer.
const char* const Shaders::SKY_VERTEX = ZARKOL_GLSL_HEADER R"(
in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
  vDirection = aPosition;
  vec4 clip = uViewProjection * vec4(uCameraPosition + normalize(aPosition) * 10.0, 1.0);
  // On the far plane, behind everything.
  gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
)";

// The layer colours serve as zenith, horizon and ground. Exponents below 1 make the colour change
// fastest near the horizon, and the ground colour is fully reached at a d.y of -0.25. The sun is a
// wide glow, a tight halo and a disc whose soft edge runs from about 1.6 to 2.1 degrees off its
// centre. Clamping s at 0 keeps pow away from negative bases, which GLSL leaves undefined. The
// noise is at most half an 8-bit step and is added after toDisplay, where those steps are even.
// The lighting macro cannot be joined in as it stands, since it declares the same sun uniforms.
const char* const Shaders::SKY_FRAGMENT = ZARKOL_GLSL_HEADER ZARKOL_GLSL_COMMON R"(
in vec3 vDirection;
uniform vec4 uLayer0;
uniform vec4 uLayer1;
uniform vec4 uLayer2;
uniform vec3 uSunDirection;
uniform vec4 uSunColor;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  vec3 zenith = toLinear(uLayer0.rgb), horizon = toLinear(uLayer1.rgb), ground = toLinear(uLayer2.rgb);
  vec3 c = d.y >= 0.0 ? mix(horizon, zenith, pow(d.y, 0.55)) : mix(horizon, ground, pow(min(-d.y * 4.0, 1.0), 0.6));
  float s = max(dot(d, normalize(uSunDirection)), 0.0);
  vec3 sun = toLinear(uSunColor.rgb);
  c += sun * (pow(s, 6.0) * 0.18 + pow(s, 180.0) * 0.9 + smoothstep(0.9993, 0.9996, s) * 3.0);
  // A little noise hides the banding a smooth gradient shows on 8-bit screens.
  vec3 display = toDisplay(c) + (hash(gl_FragCoord.xy) - 0.5) / 255.0;
  fragColor = vec4(display, 1.0);
}
)";

// There is no model matrix: the corners must arrive in world space, already turned to the camera.
const char* const Shaders::BILLBOARD_VERTEX = ZARKOL_GLSL_HEADER R"(
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// A round sprite is solid out to 0.35 of its radius and gone at 1, so the quad's corners do not
// show. A ribbon fades only across vUv.y: alpha is 1 in the middle, 0.75 at 0.25 and 0 at both
// edges. The colour is not multiplied by alpha here, which leaves that to the blend function.
const char* const Shaders::BILLBOARD_FRAGMENT = ZARKOL_GLSL_HEADER R"(
in vec4 vColor;
in vec2 vUv;
// 1: a round soft sprite (particles); 0: a ribbon soft at its edges (trails).
uniform int uRound;
out vec4 fragColor;
void main() {
  float a;
  if (uRound == 1) {
    float d = length(vUv * 2.0 - 1.0);
    a = 1.0 - smoothstep(0.35, 1.0, d);
  } else {
    float e = abs(vUv.y * 2.0 - 1.0);
    a = 1.0 - e * e;
  }
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine
