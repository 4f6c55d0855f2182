// Points of a profile's half-plane: whole-number grid points, as a plot
// holds them, and points in double for the curves drawn between them.
#ifndef TURNEL_T3M_VESSEL_PLANE_H_
#define TURNEL_T3M_VESSEL_PLANE_H_

#include <cmath>
#include <cstdint>

// r is the distance from the axis, y the height.
struct GridPoint {
  int32_t r;
  int32_t y;
};

inline bool operator==(const GridPoint& a, const GridPoint& b) {
  return a.r == b.r && a.y == b.y;
}
inline bool operator!=(const GridPoint& a, const GridPoint& b) {
  return !(a == b);
}

struct Vec2 {
  double r;
  double y;
};

inline Vec2 operator+(const Vec2& a, const Vec2& b) {
  return {a.r + b.r, a.y + b.y};
}
inline Vec2 operator-(const Vec2& a, const Vec2& b) {
  return {a.r - b.r, a.y - b.y};
}
inline Vec2 operator*(const Vec2& a, double s) { return {a.r * s, a.y * s}; }
inline double Dot(const Vec2& a, const Vec2& b) {
  return a.r * b.r + a.y * b.y;
}
inline double Cross(const Vec2& a, const Vec2& b) {
  return a.r * b.y - a.y * b.r;
}
inline double Length(const Vec2& a) { return std::sqrt(Dot(a, a)); }
inline Vec2 ToVec2(const GridPoint& p) { return {double(p.r), double(p.y)}; }

// The distance from p to the segment from a to b.
inline double DistanceToSegment(const Vec2& p, const Vec2& a, const Vec2& b) {
  const Vec2 ab = b - a;
  const double length2 = Dot(ab, ab);
  double t = length2 > 0.0 ? Dot(p - a, ab) / length2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return Length(p - (a + ab * t));
}

#endif  // TURNEL_T3M_VESSEL_PLANE_H_
