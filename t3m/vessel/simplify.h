// Fewer points for a line on the grid: from each point kept, the farthest
// one on whose straight join every point passed over lies within 0.5 mm,
// and which keeps clear of the wall.
#ifndef TURNEL_T3M_VESSEL_SIMPLIFY_H_
#define TURNEL_T3M_VESSEL_SIMPLIFY_H_

#include <vector>

#include "t3m/vessel/plane.h"
#include "t3m/vessel/wall_gauge.h"

// Keeps the first and the last point. Every segment of line must be clear
// of the wall: each join then is too.
std::vector<GridPoint> SimplifyLine(const std::vector<GridPoint>& line,
                                    const WallGauge& gauge);

#endif  // TURNEL_T3M_VESSEL_SIMPLIFY_H_
