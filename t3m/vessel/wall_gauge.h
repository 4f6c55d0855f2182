// Measures points and segments of the grid against a wall: no nearer the
// outer line than its thickness, and no farther than the thickness and a
// millimetre and a half. Exact, in integers.
#ifndef TURNEL_T3M_VESSEL_WALL_GAUGE_H_
#define TURNEL_T3M_VESSEL_WALL_GAUGE_H_

#include <cstdint>
#include <vector>

#include "t3m/vessel/grid_distance.h"
#include "t3m/vessel/plane.h"

class WallGauge {
 public:
  WallGauge(const std::vector<GridPoint>& outer, int32_t wall);

  // No outer segment nearer than the wall, nor one farther than the wall
  // and 1.5 (some segment lies within that).
  bool InBand(const GridPoint& p) const;
  // No point of segment ab nearer the outer line than the wall.
  bool Clear(const GridPoint& a, const GridPoint& b) const;
  // The step from x to p crosses no outer segment: p lies on x's side of
  // the wall.
  bool Reaches(const Vec2& x, const GridPoint& p) const;
  // The outer segment nearest p, named in messages.
  int32_t NearestSegment(const Vec2& p) const;

 private:
  bool NearBox(int32_t s, const GridPoint& a, const GridPoint& b,
               int32_t margin) const;

  const std::vector<GridPoint>& outer_;
  int32_t wall_;
  SquaredBound inner_;
  SquaredBound outer_bound_;
};

#endif  // TURNEL_T3M_VESSEL_WALL_GAUGE_H_
