// A vessel from the outer line of its profile: the line as given, a flat rim
// at its last height, and an inner line a wall's thickness inside it down to
// a flat floor, ending on the axis; or the reason there is none.
#include "t3m/vessel/vessel.h"

#include "base/limits.h"
#include "t3m/vessel/grid_distance.h"
#include "t3m/vessel/inner_line.h"
#include "t3m/vessel/simplify.h"
#include "t3m/vessel/wall_gauge.h"
#include "t3m/vessel/wall_offset.h"

namespace {

VesselResult Fault(VesselFault fault, int32_t line) {
  VesselResult result;
  result.fault = fault;
  result.line = line;
  return result;
}

// The segment from b turns straight back along the one into b.
bool FoldsBack(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
  const int64_t cross =
      int64_t{b.r - a.r} * (c.y - b.y) - int64_t{b.y - a.y} * (c.r - b.r);
  const int64_t dot =
      int64_t{b.r - a.r} * (c.r - b.r) + int64_t{b.y - a.y} * (c.y - b.y);
  return cross == 0 && dot < 0;
}

// The first pair of segments that meet, other than neighbours at the point
// they share; false when the line is simple.
bool FirstCrossing(const std::vector<GridPoint>& line, size_t* earlier,
                   size_t* later) {
  for (size_t j = 1; j + 1 < line.size(); ++j) {
    for (size_t i = 0; i < j; ++i) {
      const bool meet =
          i + 1 == j ? FoldsBack(line[i], line[j], line[j + 1])
                     : SegmentsMeet(line[i], line[i + 1], line[j], line[j + 1]);
      if (meet) {
        *earlier = i;
        *later = j;
        return true;
      }
    }
  }
  return false;
}

// The outer segment the rim meets, from the outer line's last point in to
// the inner line's first, besides the last segment at the point they
// share; -1 for none.
int32_t RimMeets(const std::vector<GridPoint>& outer, const GridPoint& inner) {
  const size_t last = outer.size() - 1;
  if (FoldsBack(outer[last - 1], outer[last], inner)) {
    return static_cast<int32_t>(last - 1);
  }
  for (size_t s = 0; s + 1 < last; ++s) {
    if (SegmentsMeet(outer[s], outer[s + 1], outer[last], inner)) {
      return static_cast<int32_t>(s);
    }
  }
  return -1;
}

}  // namespace

VesselResult BuildVessel(const std::vector<FilePoint>& outer, int32_t wall,
                         int32_t floor) {
  if (outer.empty() || outer.front().point.r != 0) {
    return Fault(VesselFault::kFirstNotOnAxis,
                 outer.empty() ? 0 : outer.front().line);
  }
  if (outer.size() < 2 || outer.back().point.r == 0) {
    return Fault(VesselFault::kEndsOnAxis, outer.back().line);
  }
  // The geometry takes a point repeated in a row once; its lines stay known.
  std::vector<GridPoint> line;
  std::vector<int32_t> line_of;
  for (const FilePoint& p : outer) {
    if (line.empty() || line.back() != p.point) {
      line.push_back(p.point);
      line_of.push_back(p.line);
    }
  }
  size_t earlier = 0;
  size_t later = 0;
  if (FirstCrossing(line, &earlier, &later)) {
    VesselResult result = Fault(VesselFault::kCrossesItself, line_of[later]);
    result.other_line = line_of[earlier];
    return result;
  }
  const int32_t floor_y = outer.front().point.y + floor;
  const int32_t rim_y = outer.back().point.y;
  // An outer line that ends running outwards along the rim's height leaves
  // the rim nowhere to go but back over it.
  const int32_t doubled = RimMeets(line, {line.back().r - 1, rim_y});
  if (doubled == static_cast<int32_t>(line.size()) - 2) {
    VesselResult result = Fault(VesselFault::kRimMeetsOuter, outer.back().line);
    result.rim_y = rim_y;
    return result;
  }
  if (floor_y >= rim_y) {
    VesselResult result = Fault(VesselFault::kFloorAboveRim, outer.back().line);
    result.floor_y = floor_y;
    result.rim_y = rim_y;
    return result;
  }
  // Messages name a segment by its point nearer the rim, the one a designer
  // moves to widen a neck.
  const auto segment_line = [&](int32_t s) { return line_of[s + 1]; };
  const auto wall_fault = [&](WallFault fault, int32_t segment) {
    const VesselFault named = fault == WallFault::kNeck ? VesselFault::kNeck
                              : fault == WallFault::kFloorThin
                                  ? VesselFault::kFloorThin
                                  : VesselFault::kNoFit;
    return Fault(named, segment_line(segment));
  };
  const OffsetResult offset = OffsetWall(line, wall, floor_y);
  if (offset.fault != WallFault::kNone) {
    return wall_fault(offset.fault, offset.segment);
  }
  const WallGauge gauge(line, wall);
  InnerLineResult inner =
      PlaceOnGrid(gauge, offset.points, line.back(), floor_y);
  if (inner.fault != WallFault::kNone) {
    return wall_fault(inner.fault, inner.segment);
  }
  // The floor's end on the axis stays put when the line is simplified, and
  // with it the floor's last segment.
  const GridPoint axis = inner.points.back();
  std::vector<GridPoint> inner_line(inner.points.begin(),
                                    inner.points.end() - 1);
  const int32_t room = kMaxPlotRows - static_cast<int32_t>(outer.size()) - 1;
  VesselResult result;
  if (static_cast<int32_t>(inner_line.size()) > room) {
    inner_line = SimplifyLine(inner_line, gauge);
    result.simplified = true;
  }
  inner_line.push_back(axis);
  const int32_t rim_meets = RimMeets(line, inner_line.front());
  if (rim_meets >= 0) {
    result = Fault(VesselFault::kRimMeetsOuter, segment_line(rim_meets));
    result.rim_y = rim_y;
    return result;
  }
  std::vector<GridPoint> path = {line.back()};
  path.insert(path.end(), inner_line.begin(), inner_line.end());
  if (FirstCrossing(path, &earlier, &later)) {
    return Fault(VesselFault::kNoFit, outer.back().line);
  }
  const int32_t total = static_cast<int32_t>(outer.size() + inner_line.size());
  if (total > kMaxPlotRows) {
    result = Fault(VesselFault::kTooManyPoints, outer.back().line);
    result.needed = total;
    return result;
  }
  for (const FilePoint& p : outer) result.plot.push_back(p.point);
  result.plot.insert(result.plot.end(), inner_line.begin(), inner_line.end());
  result.inner_points = static_cast<int32_t>(inner_line.size());
  return result;
}
