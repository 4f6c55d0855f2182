// The inner face of a wall: the curve at exactly the wall's thickness from
// the outer line, on its inner side, followed from the rim down to the
// floor, with the loops that a bend tighter than the wall would make cut
// away.
#ifndef TURNEL_T3M_VESSEL_WALL_OFFSET_H_
#define TURNEL_T3M_VESSEL_WALL_OFFSET_H_

#include <cstdint>
#include <vector>

#include "t3m/vessel/plane.h"

// One of the curve's points. The curve runs straight to the next point, or
// round an arc about a corner of the outer line.
struct OffsetPoint {
  Vec2 point;
  bool arc_to_next;
  Vec2 center;      // of that arc
  int32_t segment;  // the outer segment this part of the curve keeps off
};

// Why a wall does not fit, as the offset finds it and as putting it onto
// the grid does.
enum class WallFault {
  kNone,
  // The inside closes above the floor with more of it below, or narrows
  // beside the axis past the grid's reach.
  kNeck,
  // The inside closes above the floor with nothing below, or the floor
  // comes nearer the outer line than the wall.
  kFloorThin,
  kNoFit,  // no inner face runs from the rim down to the floor
};

struct OffsetResult {
  WallFault fault = WallFault::kNone;
  int32_t segment = 0;  // where the fault lies: an outer segment
  // From the rim (y = the outer line's last height) to the floor (y =
  // floor_y). Segment k of the outer line runs from its point k to k + 1.
  std::vector<OffsetPoint> points;
};

// outer: at least two points, the first on the axis, no two in a row equal,
// not crossing itself. floor_y lies below the last point.
OffsetResult OffsetWall(const std::vector<GridPoint>& outer, double wall,
                        double floor_y);

#endif  // TURNEL_T3M_VESSEL_WALL_OFFSET_H_
