// The inner face put onto the whole-number grid: each of the offset's exact
// points moved to the nearest grid point that lies no nearer the outer line
// than the wall and no farther than the wall and 1.5, with points added
// where a straight line between two would cut into the wall.
#include "t3m/vessel/inner_line.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// How far from an exact point the grid is searched. Within the band a grid
// point lies at most 0.75 + 0.71 from the exact point along the wall's
// normal; a sharp inner corner pushes it farther along its bisector.
constexpr int32_t kSearchRadius = 3;
// In a wedge of the inside sharper than the grid, the band holds no grid
// point near the wedge's tip: the search reaches deeper in, where it widens.
constexpr int32_t kWedgeSearchRadius = 24;
// Exact points nearer each other than this are not split again.
constexpr double kFinestSplit = 0.25;
// The most points the mending may add between two exact points.
constexpr int32_t kMaxSplits = 64;
// Inner points keep 1 from the axis: nearer than this, the curve has no
// room on the grid.
constexpr double kNearAxis = 1.5;
// Rounding ties loops of a few points only; a longer one is no rounding's.
constexpr size_t kMaxLoop = 8;

// A grid point, and the exact point of the curve it stands for, with the
// way the curve runs on to the next one.
struct Placed {
  GridPoint grid;
  Vec2 exact;
  bool arc_to_next;
  Vec2 center;
  int32_t segment;
};

class Placer {
 public:
  Placer(const WallGauge& gauge, int32_t top, int32_t floor_y)
      : gauge_(gauge), top_(top), floor_(floor_y) {}

  InnerLineResult Run(const std::vector<OffsetPoint>& offset,
                      const GridPoint& rim_end) {
    InnerLineResult result;
    std::vector<Placed> line;
    for (size_t k = 0; k < offset.size(); ++k) {
      const OffsetPoint& o = offset[k];
      // The rim's point stays on the rim, the floor's on the floor.
      const bool fixed_row = k == 0 || k + 1 == offset.size();
      GridPoint grid = {0, 0};
      if (!Nearest(o.point, fixed_row, k == 0 ? top_ : floor_, &grid)) {
        return Failed(o.point, o.segment);
      }
      line.push_back({grid, o.point, o.arc_to_next, o.center, o.segment});
    }
    const Placed* unmended = Mend(&line);
    if (unmended != nullptr) {
      return Failed(unmended->exact, unmended->segment);
    }
    // The floor runs flat from the inner line's foot to the axis.
    const GridPoint axis = {0, floor_};
    const GridPoint corner = line.back().grid;
    if (corner != axis && !gauge_.Clear(corner, axis)) {
      result.fault = WallFault::kFloorThin;
      result.segment =
          gauge_.NearestSegment(ToVec2(corner) * 0.5 + ToVec2(axis) * 0.5);
      return result;
    }
    std::vector<GridPoint> path = {rim_end};
    for (const Placed& p : line) {
      if (path.back() != p.grid) path.push_back(p.grid);
    }
    if (path.back() != axis) path.push_back(axis);
    if (!Untangle(&path)) {
      result.segment = line.back().segment;
      return result;
    }
    result.points.assign(path.begin() + 1, path.end());
    result.fault = WallFault::kNone;
    return result;
  }

 private:
  // Where the curve cannot be put onto the grid beside the axis, the inside
  // is too narrow there for the grid: a neck.
  static InnerLineResult Failed(const Vec2& where, int32_t segment) {
    InnerLineResult result;
    result.fault = where.r < kNearAxis ? WallFault::kNeck : WallFault::kNoFit;
    result.segment = segment;
    return result;
  }

  // Inside the window: off the axis (but for the floor's end), between the
  // floor and the rim.
  bool Allowed(const GridPoint& g, bool fixed_row, int32_t row) const {
    if (fixed_row && g.y != row) return false;
    const bool floor_end = fixed_row && row == floor_ && row != top_;
    return g.r >= (floor_end ? 0 : 1) && g.y >= floor_ && g.y <= top_ &&
           gauge_.InBand(g);
  }

  // The grid point of the band nearest x; ties go to the smaller r, then y.
  bool Nearest(const Vec2& x, bool fixed_row, int32_t row,
               GridPoint* found) const {
    for (int32_t radius = kSearchRadius; radius <= kWedgeSearchRadius;
         radius *= 2) {
      if (NearestWithin(x, fixed_row, row, radius, found)) return true;
    }
    return false;
  }

  bool NearestWithin(const Vec2& x, bool fixed_row, int32_t row, int32_t radius,
                     GridPoint* found) const {
    const int32_t r0 = static_cast<int32_t>(std::lround(x.r));
    const int32_t y0 = static_cast<int32_t>(std::lround(x.y));
    double best = std::numeric_limits<double>::infinity();
    for (int32_t dr = -radius; dr <= radius; ++dr) {
      for (int32_t dy = -radius; dy <= radius; ++dy) {
        const GridPoint g = {r0 + dr, y0 + dy};
        const Vec2 d = ToVec2(g) - x;
        const double distance = Dot(d, d);
        if (distance < best && Allowed(g, fixed_row, row) &&
            gauge_.Reaches(x, g)) {
          best = distance;
          *found = g;
        }
      }
    }
    return best < std::numeric_limits<double>::infinity();
  }

  // Where the curve lies halfway between two of its points.
  static Vec2 Halfway(const Placed& from, const Vec2& to) {
    if (!from.arc_to_next) return (from.exact + to) * 0.5;
    const Vec2 sum = (from.exact - from.center) + (to - from.center);
    const double radius = Length(from.exact - from.center);
    return from.center + sum * (radius / Length(sum));
  }

  // A grid point of the band beside both ends that gets round what cuts
  // into the wall between them.
  bool Detour(const GridPoint& a, const GridPoint& b, GridPoint* found) const {
    const Vec2 middle = (ToVec2(a) + ToVec2(b)) * 0.5;
    double best = std::numeric_limits<double>::infinity();
    for (int32_t dr = -kSearchRadius; dr <= kSearchRadius; ++dr) {
      for (int32_t dy = -kSearchRadius; dy <= kSearchRadius; ++dy) {
        const GridPoint g = {static_cast<int32_t>(std::lround(middle.r)) + dr,
                             static_cast<int32_t>(std::lround(middle.y)) + dy};
        const Vec2 d = ToVec2(g) - middle;
        const double distance = Dot(d, d);
        if (distance < best && g != a && g != b && Allowed(g, false, 0) &&
            gauge_.Reaches(middle, g) && gauge_.Clear(a, g) &&
            gauge_.Clear(g, b)) {
          best = distance;
          *found = g;
        }
      }
    }
    return best < std::numeric_limits<double>::infinity();
  }

  // Splits every segment that cuts into the wall at the curve's point
  // halfway along it, until none does; the point where that fails, or null.
  const Placed* Mend(std::vector<Placed>* line) const {
    int32_t splits = 0;
    for (size_t k = 0; k + 1 < line->size();) {
      const Placed& a = (*line)[k];
      const Placed& b = (*line)[k + 1];
      if (gauge_.Clear(a.grid, b.grid)) {
        splits = 0;
        ++k;
        continue;
      }
      if (++splits > kMaxSplits) return &a;
      Placed middle = a;
      middle.exact = Halfway(a, b.exact);
      const bool fine = Length(b.exact - a.exact) > kFinestSplit &&
                        Nearest(middle.exact, false, 0, &middle.grid) &&
                        middle.grid != a.grid && middle.grid != b.grid;
      if (!fine && !Detour(a.grid, b.grid, &middle.grid)) return &a;
      line->insert(line->begin() + static_cast<std::ptrdiff_t>(k) + 1, middle);
    }
    return nullptr;
  }

  // Cuts out the loops that rounding can tie where the curve turns sharply,
  // in the path from the outer line's last point along the rim, down the
  // inner line and along the floor to the axis, whose ends stay: a segment
  // that meets one not next to it is joined past the loop, where the join
  // keeps clear of the wall, or runs along the rim or the floor. Folds, a
  // point whose way on runs back along its way in, go first.
  bool Untangle(std::vector<GridPoint>* path) const {
    const auto at = [&](size_t k) {
      return path->begin() + static_cast<std::ptrdiff_t>(k);
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t k = 1; !changed && k + 1 < path->size(); ++k) {
        const GridPoint& a = (*path)[k - 1];
        const GridPoint& c = (*path)[k + 1];
        if (a == c) {
          // Back to where it was: both go, but an end of the path.
          const size_t from = k + 2 < path->size() ? k : k - 1;
          if (from == 0) return false;
          path->erase(at(from), at(from + 2));
          changed = true;
        } else if (Folds(a, (*path)[k], c)) {
          // The way on runs back along the way in, which holds it.
          path->erase(at(k));
          changed = true;
        }
      }
      const size_t last = path->size() - 1;
      for (size_t i = 0; !changed && i + 2 <= last; ++i) {
        for (size_t j = i + 2; !changed && j + 1 <= last; ++j) {
          const GridPoint& a = (*path)[i];
          const GridPoint& d = (*path)[j + 1];
          if (!SegmentsMeet(a, (*path)[i + 1], (*path)[j], d)) continue;
          const bool joins = i == 0 ? d.y == top_ && j + 1 < last
                             : j + 1 == last
                                 ? a.y == floor_ && gauge_.Clear(a, d)
                                 : gauge_.Clear(a, d);
          if (j - i > kMaxLoop || !joins) return false;
          path->erase(at(i + 1), at(j + 1));
          changed = true;
        }
      }
    }
    return true;
  }

  // The way from a to b turns straight back along itself at b towards c.
  static bool Folds(const GridPoint& a, const GridPoint& b,
                    const GridPoint& c) {
    const int64_t cross =
        int64_t{b.r - a.r} * (c.y - b.y) - int64_t{b.y - a.y} * (c.r - b.r);
    const int64_t dot =
        int64_t{b.r - a.r} * (c.r - b.r) + int64_t{b.y - a.y} * (c.y - b.y);
    return cross == 0 && dot < 0;
  }

  const WallGauge& gauge_;
  int32_t top_;
  int32_t floor_;
};

}  // namespace

InnerLineResult PlaceOnGrid(const WallGauge& gauge,
                            const std::vector<OffsetPoint>& offset,
                            const GridPoint& rim_end, int32_t floor_y) {
  return Placer(gauge, rim_end.y, floor_y).Run(offset, rim_end);
}
