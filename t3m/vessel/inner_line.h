// The inner face put onto the whole-number grid: each of the offset's exact
// points moved to the nearest grid point that lies no nearer the outer line
// than the wall and no farther than the wall and 1.5, with points added
// where a straight line between two would cut into the wall.
#ifndef TURNEL_T3M_VESSEL_INNER_LINE_H_
#define TURNEL_T3M_VESSEL_INNER_LINE_H_

#include <cstdint>
#include <vector>

#include "t3m/vessel/plane.h"
#include "t3m/vessel/wall_gauge.h"
#include "t3m/vessel/wall_offset.h"

struct InnerLineResult {
  WallFault fault = WallFault::kNoFit;
  int32_t segment = 0;  // on failure: the outer segment where the wall fails
  // From the rim (y = the rim's height) down to the floor (y = floor_y),
  // then flat along it to the axis: every segment clear of the wall, the
  // whole, with the rim before it, crossing neither itself nor the axis.
  std::vector<GridPoint> points;
};

// offset runs from the rim's height down to y = floor_y, as OffsetWall
// gives it; rim_end is the outer line's last point.
InnerLineResult PlaceOnGrid(const WallGauge& gauge,
                            const std::vector<OffsetPoint>& offset,
                            const GridPoint& rim_end, int32_t floor_y);

#endif  // TURNEL_T3M_VESSEL_INNER_LINE_H_
