/*
 * Supplies the arithmetic for positions, rotations, projection and simple shapes as small values
 * that are copied freely and share no state. Rotations are quaternions that are expected to have
 * unit length: the product, the inverse and the turning of a vector rely on it and do not check.
 * Matrices are built from those quaternions and multiply column vectors, so in both kinds of
 * product the right-hand factor acts first. Degenerate input, such as a zero-length direction or a
 * singular matrix, mostly gives a defined fallback value instead of a division by zero.
 */
#pragma once
// Value types shared by every subsystem: vectors, rotations and colours.
// Angles are degrees wherever the game sees them; radians stay inside this file.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace engine {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vector3&) const = default;

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    float m = Magnitude();
    // A length of 1e-6 or less gives the zero vector, which callers can test for, as LookRotation
    // does.
    return m > 1e-6f ? *this / m : Vector3{};
  }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(Up, Forward) is Right: with (0, 1, 0) and (0, 0, 1) only the x term, 1 * 1 - 0 * 0, is
  // left. Swapping the arguments flips the sign.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // t is not clamped: 0 gives a, 1 gives b, and 1.5 goes half the distance beyond b.
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
};

// No NaN or infinity among them: values from outside that may be used.
inline bool AllFinite(std::span<const float> values) {
  // An empty span counts as finite.
  return std::all_of(values.begin(), values.end(), [](float value) { return std::isfinite(value); });
}
inline bool IsFinite(Vector3 v) { return AllFinite(std::array{v.x, v.y, v.z}); }

inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

// Left-handed, y up, z forward; Euler angles apply z, then x, then y (roll, pitch, yaw).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 a = axis.Normalized();
    // A quaternion holds half the angle. For 90 degrees about Up, h is 45 degrees and the result
    // is about (0, 0.707, 0, 0.707), which turns Forward to Right.
    float h = degrees * DEG_TO_RAD * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  static Quaternion Euler(Vector3 degrees) {
    // The rightmost factor acts first, which gives the z, x, y order; reordering the factors
    // changes the result for combined angles.
    return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
           AngleAxis(degrees.z, Vector3::Forward());
  }
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

  // Each component in [0, 360).
  Vector3 EulerAngles() const {
    float sinPitch = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN; from there on the
    // pitch is fixed at plus or minus 90 degrees.
    float pitch = std::fabs(sinPitch) >= 1.0f ? std::copysign(PI / 2, sinPitch) : std::asin(sinPitch);
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float r) {
      // fmod keeps the sign of its input, so negative angles need the extra turn: -30 becomes 330.
      float d = std::fmod(r * RAD_TO_DEG, 360.0f);
      return d < 0 ? d + 360.0f : d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
  }

  // a * b is the rotation that applies b first and then a. The order matters, as rotations about
  // different axes do not commute.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Gives the same result as q * v * inverse(q) with two cross products instead of two
    // quaternion products. It holds for unit quaternions only; another length would distort the
    // vector.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Negating the vector part inverts a rotation only at unit length, as there is no division by
  // the squared length.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
};

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation. A negative dot product means the blend would go the long way
  // round, so one end is flipped.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  float wa, wb;
  // For nearly equal rotations sin(th) comes close to 0 and the division below would lose its
  // precision. Plain linear weights are close enough over so small an arc.
  if (d > 0.9995f) { wa = 1 - t; wb = t; }
  else {
    float th = std::acos(d), s = std::sin(th);
    wa = std::sin((1 - t) * th) / s;
    wb = std::sin(t * th) / s;
  }
  Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  // The linear weights leave the result slightly shorter than 1, so it is scaled back to the unit
  // length that the other operations expect.
  float m = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
  return {r.x / m, r.y / m, r.z / m, r.w / m};
}

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  // A default colour is fully transparent black, while the constructor below makes a colour opaque
  // unless alpha is given.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
};

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine

namespace engine {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// Column-major, so data can go to a shader as it is: element (row, column) is m[column * 4 + row].
struct Matrix4x4 {
  // Starts as the identity. TRS and Perspective rely on this and write only the elements that
  // differ from it.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4x4 Identity() { return {}; }
  constexpr float& At(int row, int column) { return m[column * 4 + row]; }
  constexpr float At(int row, int column) const { return m[column * 4 + row]; }

  // The product applies `o` first, then this matrix, so a world-to-clip matrix is the projection
  // times the view.
  constexpr Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
        r.At(row, c) = s;
      }
    return r;
  }
  constexpr Vector4 operator*(Vector4 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
            At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
  }
  // A point, with the perspective divide.
  constexpr Vector3 MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4{p.x, p.y, p.z, 1};
    float w = r.w != 0 ? r.w : 1e-12f;
    return {r.x / w, r.y / w, r.z / w};
  }
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    // The w of 0 leaves the translation out, so directions are turned and scaled but not moved.
    Vector4 r = *this * Vector4{v.x, v.y, v.z, 0};
    return {r.x, r.y, r.z};
  }

  // Translation, rotation and scale, applied scale first.
  static constexpr Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Each of the first three columns is where one scaled axis ends up after the rotation; the
    // position fills the fourth, and the bottom row stays 0, 0, 0, 1.
    Vector3 x = rotation * Vector3{scale.x, 0, 0};
    Vector3 y = rotation * Vector3{0, scale.y, 0};
    Vector3 z = rotation * Vector3{0, 0, scale.z};
    Matrix4x4 r;
    r.m[0] = x.x; r.m[1] = x.y; r.m[2] = x.z;
    r.m[4] = y.x; r.m[5] = y.y; r.m[6] = y.z;
    r.m[8] = z.x; r.m[9] = z.y; r.m[10] = z.z;
    r.m[12] = position.x; r.m[13] = position.y; r.m[14] = position.z;
    return r;
  }

  // World to view for an eye at position looking along rotation's forward (left-handed: +z ahead).
  static constexpr Matrix4x4 View(Vector3 position, Quaternion rotation) {
    Quaternion inverse = rotation.Inverse();
    // Moving the eye to the origin has to happen before the inverse rotation, so the offset is
    // rotated too. With no rotation and the eye at z = -10, t is (0, 0, 10): the world's origin
    // lies 10 ahead.
    Vector3 t = inverse * -position;
    Matrix4x4 r = TRS({}, inverse, Vector3::One());
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z;
    return r;
  }

  // View to clip for a left-handed view space: depth runs -1 at near to +1 at far.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the vertical field of view: 90 degrees gives 1, and a narrower view
    // gives more, which magnifies the picture.
    float f = 1.0f / std::tan(fovDegrees * DEG_TO_RAD * 0.5f);
    Matrix4x4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Together with m[14] this maps depth after the divide by w. With near 1 and far 3 they are 2
    // and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3 gives (6 - 3) / 3 = 1. The planes must
    // differ.
    r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Copies the view depth into w, which makes distant things smaller in the divide; m[15] has to
    // lose the identity's 1 for that.
    r.m[11] = 1;
    r.m[14] = -2 * farPlane * nearPlane / (farPlane - nearPlane);
    r.m[15] = 0;
    return r;
  }

  // General inverse by cofactors; a singular matrix gives the identity.
  Matrix4x4 Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors already in inv: the first column of this matrix times the first row of
    // inv is the determinant.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // The limit is absolute, so very small scales count as singular too: a uniform scale of 1e-7
    // has a determinant of 1e-21 and gives the identity.
    if (std::fabs(det) < 1e-20f) return r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
  }
};

// An axis-aligned box.
struct Bounds {
  Vector3 center, extents;
  constexpr Bounds() = default;
  // Takes the full size but stores half of it: a size of 2 gives extents of 1 either side of the
  // center.
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
  static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr bool Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // The box only grows. A default box is a single point at the origin, so adding x = 5 to it spans
  // 0 to 5; to enclose only given points, start from a zero-size box at the first one.
  constexpr void Encapsulate(Vector3 p) {
    Vector3 lo = Min(), hi = Max();
    lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z};
    hi = {p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z};
    *this = FromMinMax(lo, hi);
  }
  constexpr bool operator==(const Bounds&) const = default;
};

struct Ray {
  Vector3 origin, direction;
  // Distance counts in lengths of `direction`, so it is a true distance only when the direction
  // has unit length.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance = 0; positive distances lie on the normal's side.
struct Plane {
  Vector3 normal;
  float distance = 0;
  // A true distance only for a unit normal. The plane y = 2 facing up has normal (0, 1, 0) and
  // distance -2, so a point at y = 5 gives 5 - 2 = 3.
  constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

}  // namespace engine

namespace engine {

// Component by component.
inline constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// The rotation that turns the forward axis (z) to `forward` and keeps y as close to `up` as
// it can. A zero forward gives the identity; an up along forward picks another up.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0) return Quaternion::Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // The cross product vanishes when `up` lies along `forward`. World up replaces it unless forward
  // is itself nearly vertical, in which case world forward does, so the new pair is not parallel.
  if (r.SqrMagnitude() == 0) r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  Vector3 u = Vector3::Cross(f, r);
  // The columns of the rotation matrix are the turned right, up and forward axes; the branches
  // below convert it to a quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
  // the largest diagonal element picks x, y or z as the divisor. Facing backwards, the trace is -1
  // and m11 is the largest: s = 4, giving (0, 1, 0, 0), a half turn about up.
  if (trace > 0) {
    float s = 0.5f / std::sqrt(trace + 1);
    q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
  } else if (m00 > m11 && m00 > m22) {
    float s = 2 * std::sqrt(1 + m00 - m11 - m22);
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = 2 * std::sqrt(1 + m11 - m00 - m22);
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = 2 * std::sqrt(1 + m22 - m00 - m11);
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q;
}

// Degrees between two rotations, 0..180.
inline float Angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle. Its sign is dropped because q and -q are the
  // same rotation, which keeps the result within 180 degrees.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(d > 1 ? 1.0f : d) * RAD_TO_DEG;
}

// From `from` towards `to` by at most `maxDegrees`, without overshooting.
inline Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // The step becomes a share of the whole arc: 30 of 90 degrees is t = 1/3. Capping t at 1 is what
  // prevents overshooting.
  return Quaternion::Slerp(from, to, maxDegrees >= angle ? 1.0f : maxDegrees / angle);
}

}  // namespace engine

namespace engine {

// `v` without its part along `normal`.
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
  float squared = normal.SqrMagnitude();
  if (squared < 1e-12f) return v;
  // Dividing by the squared length lets the normal have any length: for v = (3, 4, 0) and normal
  // (0, 2, 0) the factor is 8 / 4 = 2, which leaves (3, 0, 0).
  return v - normal * (Vector3::Dot(v, normal) / squared);
}

// Degrees between two directions, 0..180; 0 when either is zero.
inline float AngleBetween(Vector3 from, Vector3 to) {
  float lengths = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (lengths < 1e-12f) return 0;
  float c = Vector3::Dot(from, to) / lengths;
  // Rounding can take the cosine just outside -1..1, where acos would return NaN.
  return std::acos(c > 1 ? 1.0f : (c < -1 ? -1.0f : c)) * RAD_TO_DEG;
}

// AngleBetween, positive when turning `from` to `to` is a positive rotation about `axis`
// (clockwise seen from the axis' tip in this left-handed space: forward turns to right about up).
inline float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float angle = AngleBetween(from, to);
  // From forward to right the cross product points up, so about Up the angle is +90, and the
  // reverse is -90. Opposite directions have a zero cross product and stay at +180.
  return Vector3::Dot(axis, Vector3::Cross(from, to)) < 0 ? -angle : angle;
}

// A screen rectangle: corner (x, y), extending by width and height along the axes.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  // All four edges count as inside, so two rectangles that touch both contain the points on their
  // shared edge. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
