// Recognises a model turned from a profile the way turnel turns one: rings
// of one height each, every ring the same polygon about the Y axis scaled,
// joined band by band; and gives back the profile and that polygon's area.
#include "t3m/vessel/turned_profile.h"

#include <cmath>

namespace {

// A ring's corner may stray this far, relative to the widest ring, from
// where the polygon scaled puts it: floats hold a corner to 6e-8 of it.
constexpr double kRingTolerance = 1e-6;

// The triangles turnel writes: two a segment, band after band.
bool BandsAsTurned(const Model& model, int32_t segments, int32_t rings) {
  const int32_t columns = segments + 1;
  size_t k = 0;
  for (int32_t i = 0; i + 1 < rings; ++i) {
    for (int32_t j = 0; j < segments; ++j) {
      const int32_t a = i * columns + j;
      const int32_t corners[6] = {a, a + 1,           a + 1 + columns,
                                  a, a + 1 + columns, a + columns};
      for (int32_t c : corners) {
        if (model.conns[k++] != static_cast<MeshConn>(c)) return false;
      }
    }
  }
  return true;
}

Vec2 Across(const MeshVertex& v) { return {v.x, v.z}; }

}  // namespace

bool RecogniseTurned(const Model& model, TurnedProfile* profile) {
  if (model.conns.size() < 6) return false;
  const int32_t columns = model.conns[5];
  const int32_t segments = columns - 1;
  const int32_t vertices = static_cast<int32_t>(model.vertices.size());
  if (segments < 3 || vertices % columns != 0) return false;
  const int32_t rings = vertices / columns;
  if (rings < 2 || model.conns.size() != size_t{6} * segments * (rings - 1) ||
      !BandsAsTurned(model, segments, rings)) {
    return false;
  }
  // Each ring at one height, closing on its first corner; the widest sets
  // the polygon.
  int32_t widest = 0;
  double widest_radius = 0.0;
  std::vector<Vec2> points;
  for (int32_t i = 0; i < rings; ++i) {
    const MeshVertex* ring = &model.vertices[size_t{1} * i * columns];
    for (int32_t j = 0; j < columns; ++j) {
      if (ring[j].y != ring[0].y) return false;
    }
    if (ring[segments].x != ring[0].x || ring[segments].z != ring[0].z) {
      return false;
    }
    const double radius = Length(Across(ring[0]));
    points.push_back({radius, ring[0].y});
    if (radius > widest_radius) {
      widest_radius = radius;
      widest = i;
    }
  }
  if (!(widest_radius > 0.0)) return false;
  const MeshVertex* polygon = &model.vertices[size_t{1} * widest * columns];
  std::vector<Vec2> unit;
  for (int32_t j = 0; j < columns; ++j) {
    unit.push_back(Across(polygon[j]) * (1.0 / widest_radius));
  }
  for (int32_t i = 0; i < rings; ++i) {
    const MeshVertex* ring = &model.vertices[size_t{1} * i * columns];
    for (int32_t j = 0; j < segments; ++j) {
      const Vec2 expected = unit[j] * points[i].r;
      if (Length(Across(ring[j]) - expected) > kRingTolerance * widest_radius) {
        return false;
      }
    }
  }
  // The polygon winds once about the axis, every side turning the same way.
  double twice_area = 0.0;
  int32_t winding = 0;
  double turn_sign = 0.0;
  for (int32_t j = 0; j < segments; ++j) {
    const Vec2& a = unit[j];
    const Vec2& b = unit[j + 1];
    const double cross = Cross(a, b);
    if (cross == 0.0 || (turn_sign != 0.0 && (cross > 0) != (turn_sign > 0))) {
      return false;
    }
    turn_sign = cross;
    twice_area += cross;
    // Crossings of the half-line from the axis along +x.
    if ((a.y < 0.0) != (b.y < 0.0)) {
      const double at = a.r + (b.r - a.r) * (0.0 - a.y) / (b.y - a.y);
      if (at > 0.0) winding += b.y >= 0.0 ? 1 : -1;
    }
  }
  if (winding != 1 && winding != -1) return false;
  profile->points = points;
  profile->unit_area = 0.5 * std::fabs(twice_area);
  return true;
}
