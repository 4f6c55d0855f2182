// Exact distance tests between points and segments of the whole-number grid,
// in integers, so that a wall thickness or a tolerance is never missed by a
// rounding.
#include "t3m/vessel/grid_distance.h"

#include <algorithm>

namespace {

int64_t CrossOf(const GridPoint& o, const GridPoint& a, const GridPoint& b) {
  return int64_t{a.r - o.r} * (b.y - o.y) - int64_t{a.y - o.y} * (b.r - o.r);
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

int Compare(int64_t lhs, int64_t rhs) { return (lhs > rhs) - (lhs < rhs); }

// p on the closed segment ab, given that the three are collinear.
bool WithinBox(const GridPoint& p, const GridPoint& a, const GridPoint& b) {
  return std::min(a.r, b.r) <= p.r && p.r <= std::max(a.r, b.r) &&
         std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

}  // namespace

int CompareDistance(const GridPoint& p, const GridPoint& a, const GridPoint& b,
                    const SquaredBound& bound) {
  const int64_t abr = b.r - a.r;
  const int64_t aby = b.y - a.y;
  const int64_t apr = p.r - a.r;
  const int64_t apy = p.y - a.y;
  const int64_t length2 = abr * abr + aby * aby;
  const int64_t along = apr * abr + apy * aby;
  if (along <= 0 || length2 == 0) {
    return Compare((apr * apr + apy * apy) * bound.den, bound.num);
  }
  if (along >= length2) {
    const int64_t bpr = p.r - b.r;
    const int64_t bpy = p.y - b.y;
    return Compare((bpr * bpr + bpy * bpy) * bound.den, bound.num);
  }
  // The foot lies inside: the distance is |cross| / |ab|.
  const int64_t cross = abr * apy - aby * apr;
  return Compare(cross * cross * bound.den, bound.num * length2);
}

bool SegmentsMeet(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                  const GridPoint& d) {
  const int d1 = Sign(CrossOf(c, d, a));
  const int d2 = Sign(CrossOf(c, d, b));
  const int d3 = Sign(CrossOf(a, b, c));
  const int d4 = Sign(CrossOf(a, b, d));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && WithinBox(a, c, d)) || (d2 == 0 && WithinBox(b, c, d)) ||
         (d3 == 0 && WithinBox(c, a, b)) || (d4 == 0 && WithinBox(d, a, b));
}

bool SegmentsApart(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                   const GridPoint& d, const SquaredBound& bound) {
  if (SegmentsMeet(a, b, c, d)) return bound.num <= 0;
  // Apart segments come closest at an end of one of them.
  return CompareDistance(a, c, d, bound) >= 0 &&
         CompareDistance(b, c, d, bound) >= 0 &&
         CompareDistance(c, a, b, bound) >= 0 &&
         CompareDistance(d, a, b, bound) >= 0;
}
