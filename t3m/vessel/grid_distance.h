// Exact distance tests between points and segments of the whole-number grid,
// in integers, so that a wall thickness or a tolerance is never missed by a
// rounding.
#ifndef TURNEL_T3M_VESSEL_GRID_DISTANCE_H_
#define TURNEL_T3M_VESSEL_GRID_DISTANCE_H_

#include <cstdint>

#include "t3m/vessel/plane.h"

// A squared distance bound num / den, such as a wall w (w * w / 1) or
// w + 1.5 ((2w + 3)^2 / 4). Coordinates lie within a few thousand of the
// origin, so every product below fits in 64 bits.
struct SquaredBound {
  int64_t num;
  int64_t den;
};

// The sign of (squared distance from p to the segment ab) - bound.
int CompareDistance(const GridPoint& p, const GridPoint& a, const GridPoint& b,
                    const SquaredBound& bound);

// True when the closed segments ab and cd share a point: they cross, touch,
// or overlap.
bool SegmentsMeet(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                  const GridPoint& d);

// True when no point of segment ab lies closer than the bound to segment cd.
bool SegmentsApart(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                   const GridPoint& d, const SquaredBound& bound);

#endif  // TURNEL_T3M_VESSEL_GRID_DISTANCE_H_
