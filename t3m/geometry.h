// Vector arithmetic in double and the faces of a model as the standard
// formats see them.
#ifndef TURNEL_T3M_GEOMETRY_H_
#define TURNEL_T3M_GEOMETRY_H_

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "t3m/model.h"

struct Vec3 {
  double x;
  double y;
  double z;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(const Vec3& a, const Vec3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(const Vec3& a, double s) {
  return {a.x * s, a.y * s, a.z * s};
}
inline double Dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const Vec3& a) { return std::sqrt(Dot(a, a)); }
inline double LargestComponent(const Vec3& a) {
  return std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
}
// a times the power of two that brings its largest component into [0.5, 1):
// exact, and its squares can then neither overflow nor underflow.
inline Vec3 ScaledToUnitRange(const Vec3& a, double largest) {
  // Read from the bits where largest and the power are both normal numbers,
  // as they are for every vector but the tiniest and the largest: the same
  // power as frexp and ldexp give, without a call to the C library for each.
  uint64_t bits;
  std::memcpy(&bits, &largest, sizeof bits);
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  if (field > 0 && field < 2045) {
    const uint64_t power_bits = static_cast<uint64_t>(2045 - field) << 52;
    double power;
    std::memcpy(&power, &power_bits, sizeof power);
    return a * power;
  }
  int exponent = 0;
  std::frexp(largest, &exponent);
  return a * std::ldexp(1.0, -exponent);
}
// The unit vector along a, or the zero vector when a has no length. Scaled
// first, so that a vector of any finite size has its direction, and since
// the scale is a power of two, every vector whose squares fit gives the very
// bits it gave unscaled.
inline Vec3 Normalized(const Vec3& a) {
  const double largest = LargestComponent(a);
  if (!(largest > 0.0)) return Vec3{0.0, 0.0, 0.0};
  const Vec3 b = ScaledToUnitRange(a, largest);
  return b * (1.0 / Length(b));
}

inline Vec3 PositionOf(const MeshVertex& vertex) {
  return {vertex.x, vertex.y, vertex.z};
}

// The corner indices of triangle t in the order the standard formats expect.
// The model's triangles face the axis where the profile rises; turned over,
// a profile drawn from the foot upwards faces outwards.
inline std::array<uint16_t, 3> OutwardCorners(const Model& model, int32_t t) {
  const uint16_t* corners = &model.conns[3 * static_cast<size_t>(t)];
  return {corners[0], corners[2], corners[1]};
}

// The cross product of the edges from corner a to b and to c, the edges first
// scaled by the power of two that brings their largest component below 1, so
// that no product in it overflows or underflows whatever the triangle's size.
// Zero exactly when the unscaled cross product is.
inline Vec3 ScaledEdgeCross(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 u = b - a;
  const Vec3 v = c - a;
  const double largest = std::max(LargestComponent(u), LargestComponent(v));
  if (!(largest > 0.0)) return Vec3{0.0, 0.0, 0.0};
  return Cross(ScaledToUnitRange(u, largest), ScaledToUnitRange(v, largest));
}

// The unit normal of the triangle a, b, c, counter-clockwise seen from where
// it points; zero when no corner sees an area. A thin triangle far from the
// origin can have two edges from one corner that round to the same vector:
// the next corner then gives the normal, so every triangle with area has one.
// Where the first corner sees the area, as it does but for such triangles,
// this is the first corner's normal.
inline Vec3 TriangleNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 p[3] = {a, b, c};
  for (int k = 0; k < 3; ++k) {
    const Vec3 n = ScaledEdgeCross(p[k], p[(k + 1) % 3], p[(k + 2) % 3]);
    if (n.x != 0.0 || n.y != 0.0 || n.z != 0.0) return Normalized(n);
  }
  return Vec3{0.0, 0.0, 0.0};
}

// The outward unit normal of triangle t, zero for one without area.
inline Vec3 FaceNormal(const Model& model, int32_t t) {
  std::array<uint16_t, 3> c = OutwardCorners(model, t);
  return TriangleNormal(PositionOf(model.vertices[c[0]]),
                        PositionOf(model.vertices[c[1]]),
                        PositionOf(model.vertices[c[2]]));
}

// The outward normal of triangle t scaled to twice its area, from the first
// corner that sees an area.
inline Vec3 FaceCross(const Model& model, int32_t t) {
  std::array<uint16_t, 3> c = OutwardCorners(model, t);
  Vec3 n = {0.0, 0.0, 0.0};
  for (int k = 0; k < 3 && n.x == 0.0 && n.y == 0.0 && n.z == 0.0; ++k) {
    const Vec3 a = PositionOf(model.vertices[c[k]]);
    n = Cross(PositionOf(model.vertices[c[(k + 1) % 3]]) - a,
              PositionOf(model.vertices[c[(k + 2) % 3]]) - a);
  }
  return n;
}

// True for a triangle without area, such as the ones that collapse onto the
// axis where the profile touches it. Every corner is asked, so the answer is
// the same in whatever order the triangle lists its corners.
inline bool IsZeroArea(const Model& model, int32_t t) {
  // As FaceNormal would find, without making a unit vector of the cross
  // product that shows an area.
  const std::array<uint16_t, 3> c = OutwardCorners(model, t);
  const Vec3 p[3] = {PositionOf(model.vertices[c[0]]),
                     PositionOf(model.vertices[c[1]]),
                     PositionOf(model.vertices[c[2]])};
  for (int k = 0; k < 3; ++k) {
    const Vec3 n = ScaledEdgeCross(p[k], p[(k + 1) % 3], p[(k + 2) % 3]);
    if (n.x != 0.0 || n.y != 0.0 || n.z != 0.0) return false;
  }
  return true;
}

#endif  // TURNEL_T3M_GEOMETRY_H_
