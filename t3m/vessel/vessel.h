// A vessel from the outer line of its profile: the line as given, a flat rim
// at its last height, and an inner line a wall's thickness inside it down to
// a flat floor, ending on the axis; or the reason there is none.
#ifndef TURNEL_T3M_VESSEL_VESSEL_H_
#define TURNEL_T3M_VESSEL_VESSEL_H_

#include <cstdint>
#include <vector>

#include "t3m/vessel/plane.h"
#include "t3m/vessel/point_file.h"

constexpr int32_t kDefaultWall = 2;
constexpr int32_t kMinWall = 1;
constexpr int32_t kMaxWall = 100;
constexpr int32_t kDefaultFloor = 3;
constexpr int32_t kMinFloor = 1;
constexpr int32_t kMaxFloor = 1000;

enum class VesselFault {
  kNone,
  kFirstNotOnAxis,  // line
  kEndsOnAxis,      // line
  kCrossesItself,   // line, other_line: the later and the earlier segment
  kFloorAboveRim,   // line (the rim's), floor_y, rim_y
  kRimMeetsOuter,   // line, rim_y
  kNeck,            // line
  kFloorThin,       // line
  kNoFit,           // line
  kTooManyPoints,   // needed
};

struct VesselResult {
  VesselFault fault = VesselFault::kNone;
  int32_t line = 0;  // of the outer line's file, counted from 0
  int32_t other_line = 0;
  int32_t floor_y = 0;
  int32_t rim_y = 0;
  int32_t needed = 0;  // points the vessel would take, simplified
  // The written plot: the outer line, then the inner line from the rim to
  // the axis.
  std::vector<GridPoint> plot;
  int32_t inner_points = 0;
  bool simplified = false;

  bool ok() const { return fault == VesselFault::kNone; }
};

// outer holds the points as read; wall and floor lie within their bounds.
VesselResult BuildVessel(const std::vector<FilePoint>& outer, int32_t wall,
                         int32_t floor);

#endif  // TURNEL_T3M_VESSEL_VESSEL_H_
