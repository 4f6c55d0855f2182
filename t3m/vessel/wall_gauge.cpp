// Measures points and segments of the grid against a wall: no nearer the
// outer line than its thickness, and no farther than the thickness and a
// millimetre and a half. Exact, in integers.
#include "t3m/vessel/wall_gauge.h"

#include <algorithm>
#include <limits>

WallGauge::WallGauge(const std::vector<GridPoint>& outer, int32_t wall)
    : outer_(outer),
      wall_(wall),
      inner_{int64_t{wall} * wall, 1},
      outer_bound_{int64_t{2 * wall + 3} * (2 * wall + 3), 4} {}

bool WallGauge::NearBox(int32_t s, const GridPoint& a, const GridPoint& b,
                        int32_t margin) const {
  const GridPoint& p = outer_[s];
  const GridPoint& q = outer_[s + 1];
  return std::min(p.r, q.r) - margin <= std::max(a.r, b.r) &&
         std::max(p.r, q.r) + margin >= std::min(a.r, b.r) &&
         std::min(p.y, q.y) - margin <= std::max(a.y, b.y) &&
         std::max(p.y, q.y) + margin >= std::min(a.y, b.y);
}

bool WallGauge::InBand(const GridPoint& p) const {
  bool within_reach = false;
  for (size_t s = 0; s + 1 < outer_.size(); ++s) {
    const int32_t k = static_cast<int32_t>(s);
    if (!NearBox(k, p, p, wall_ + 2)) continue;
    if (CompareDistance(p, outer_[s], outer_[s + 1], inner_) < 0) return false;
    if (CompareDistance(p, outer_[s], outer_[s + 1], outer_bound_) <= 0) {
      within_reach = true;
    }
  }
  return within_reach;
}

bool WallGauge::Clear(const GridPoint& a, const GridPoint& b) const {
  for (size_t s = 0; s + 1 < outer_.size(); ++s) {
    if (NearBox(static_cast<int32_t>(s), a, b, wall_) &&
        !SegmentsApart(a, b, outer_[s], outer_[s + 1], inner_)) {
      return false;
    }
  }
  return true;
}

bool WallGauge::Reaches(const Vec2& x, const GridPoint& p) const {
  // x lies a wall's thickness from the line, p a few millimetres from x: a
  // step that crosses a segment crosses it well clear of rounding.
  const Vec2 q = ToVec2(p);
  const auto side = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return Cross(a - o, b - o);
  };
  const auto between = [](double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
  };
  for (size_t s = 0; s + 1 < outer_.size(); ++s) {
    const Vec2 a = ToVec2(outer_[s]);
    const Vec2 b = ToVec2(outer_[s + 1]);
    const double sx = side(a, b, x);
    const double sq = side(a, b, q);
    if (sx * sq > 0.0) continue;
    const double sa = side(x, q, a);
    const double sb = side(x, q, b);
    if (sa * sb > 0.0) continue;
    // On one line: they meet only where their spans overlap.
    if (sx == 0.0 && sq == 0.0 &&
        !(between(a.r, x.r, q.r) && between(a.y, x.y, q.y)) &&
        !(between(b.r, x.r, q.r) && between(b.y, x.y, q.y)) &&
        !(between(x.r, a.r, b.r) && between(x.y, a.y, b.y))) {
      continue;
    }
    return false;
  }
  return true;
}

int32_t WallGauge::NearestSegment(const Vec2& p) const {
  int32_t nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (size_t s = 0; s + 1 < outer_.size(); ++s) {
    const double d =
        DistanceToSegment(p, ToVec2(outer_[s]), ToVec2(outer_[s + 1]));
    if (d < best) {
      best = d;
      nearest = static_cast<int32_t>(s);
    }
  }
  return nearest;
}
