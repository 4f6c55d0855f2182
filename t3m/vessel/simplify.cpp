// Fewer points for a line on the grid: from each point kept, the farthest
// one on whose straight join every point passed over lies within 0.5 mm,
// and which keeps clear of the wall.
#include "t3m/vessel/simplify.h"

#include "t3m/vessel/grid_distance.h"

namespace {

// Half a millimetre, squared.
constexpr SquaredBound kWithin = {1, 4};

// Every point strictly between from and to lies within kWithin of the join.
// The join then lies within it of the line too: the points between run
// continuously from one end of it to the other, each within reach of it.
bool Follows(const std::vector<GridPoint>& line, size_t from, size_t to) {
  for (size_t k = from + 1; k < to; ++k) {
    if (CompareDistance(line[k], line[from], line[to], kWithin) > 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<GridPoint> SimplifyLine(const std::vector<GridPoint>& line,
                                    const WallGauge& gauge) {
  std::vector<GridPoint> kept;
  if (line.empty()) return kept;
  size_t at = 0;
  kept.push_back(line[0]);
  while (at + 1 < line.size()) {
    size_t reach = at + 1;
    while (reach + 1 < line.size() && Follows(line, at, reach + 1) &&
           gauge.Clear(line[at], line[reach + 1])) {
      ++reach;
    }
    kept.push_back(line[reach]);
    at = reach;
  }
  return kept;
}
