// What a turned model holds standing upright: the liquid poured down the
// axis lands at the inside's bottom and rises until it runs out over the
// lowest brim, filling only what air can leave.
//
// Each ring of the model is one polygon scaled, and between two rings each
// band is flat, so at any height the model's section is that polygon scaled
// by the profile's radii there: a volume is the polygon's area at radius 1
// times the integral of r^2 over the profile's half-plane. The half-plane is
// cut at every height a profile point (or a crossing of two sides) lies at,
// into slabs; within a slab, the sides that span it part it into cells, the
// first against the axis, the last open to the world. Cells of neighbouring
// slabs join where their spans overlap and no flat side lies between them.
// Liquid entering a cell must first rise to its bottom: the lowest height
// it runs out over is the least, over every way from the landing cell to a
// cell open to the world, of the highest bottom on the way. Below that
// height it fills the cells it reaches, save those whose air has no way up
// to its surface.
#include "t3m/vessel/capacity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <utility>

namespace {

// The most cells a profile may part into, about 6 MiB of them and their
// links: a plot of turnel's that does not cross itself gives 40,000 at most.
constexpr size_t kMaxCells = size_t{1} << 17;
// Widths and heights below this are none: far under the model's floats.
constexpr double kNone = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kCubicMillimetresPerMillilitre = 1000.0;

// A side of the profile that climbs: lo below hi.
struct Side {
  Vec2 lo;
  Vec2 hi;
};

double RadiusAt(const Side& side, double y) {
  if (y == side.lo.y) return side.lo.r;
  if (y == side.hi.y) return side.hi.r;
  return side.lo.r +
         (side.hi.r - side.lo.r) * (y - side.lo.y) / (side.hi.y - side.lo.y);
}

struct Cell {
  double bottom;
  double top;
  int32_t left;   // a side, or -1 for the axis
  int32_t right;  // a side, or -1: open to the world
};

// Each cell's neighbours above and below, flat: cell k's are
// targets[first[k]] up to targets[first[k + 1]].
struct Links {
  std::vector<int32_t> first;
  std::vector<int32_t> targets;
};

class Basin {
 public:
  explicit Basin(const std::vector<Vec2>& profile) {
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
      const Vec2& a = profile[k];
      const Vec2& b = profile[k + 1];
      if (a.y == b.y) {
        if (a.r != b.r) {
          flats_[a.y].push_back({std::min(a.r, b.r), std::max(a.r, b.r)});
        }
      } else {
        sides_.push_back(a.y < b.y ? Side{a, b} : Side{b, a});
      }
    }
    for (auto& level : flats_) Merge(&level.second);
    for (const Vec2& p : profile) levels_.push_back(p.y);
    std::sort(levels_.begin(), levels_.end());
    levels_.erase(std::unique(levels_.begin(), levels_.end()), levels_.end());
  }

  bool Build() {
    std::vector<int32_t> by_bottom(sides_.size());
    for (size_t k = 0; k < sides_.size(); ++k) {
      by_bottom[k] = static_cast<int32_t>(k);
    }
    std::stable_sort(
        by_bottom.begin(), by_bottom.end(),
        [&](int32_t a, int32_t b) { return sides_[a].lo.y < sides_[b].lo.y; });
    AddSlab(-kInfinity, levels_.empty() ? 0.0 : levels_[0], {});
    std::vector<int32_t> active;
    size_t next = 0;
    for (size_t k = 0; k + 1 < levels_.size();) {
      const double y0 = levels_[k];
      const double y1 = levels_[k + 1];
      while (next < by_bottom.size() && sides_[by_bottom[next]].lo.y <= y0) {
        active.push_back(by_bottom[next++]);
      }
      active.erase(
          std::remove_if(active.begin(), active.end(),
                         [&](int32_t s) { return sides_[s].hi.y <= y0; }),
          active.end());
      std::vector<int32_t> order = active;
      const double middle = 0.5 * (y0 + y1);
      std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        const double ra = RadiusAt(sides_[a], middle);
        const double rb = RadiusAt(sides_[b], middle);
        return ra != rb ? ra < rb : a < b;
      });
      // Two sides that cross inside the slab cut it at their crossing.
      const double crossing = FirstCrossing(order, y0, y1);
      if (crossing < y1) {
        levels_.insert(levels_.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                       crossing);
        continue;
      }
      if (!AddSlab(y0, y1, order)) return false;
      ++k;
    }
    if (!AddSlab(levels_.empty() ? 0.0 : levels_.back(), kInfinity, {})) {
      return false;
    }
    up_ = Gather(true);
    down_ = Gather(false);
    std::vector<std::pair<int32_t, int32_t>>().swap(joins_);
    return true;
  }

  // The cell liquid poured down the axis lands in: above the highest point
  // the profile has on the axis. -1 for none: it falls through.
  int32_t Landing(const std::vector<Vec2>& profile) const {
    double highest = -kInfinity;
    for (const Vec2& p : profile) {
      if (p.r <= kNone) highest = std::max(highest, p.y);
    }
    for (size_t s = 0; s < slab_first_.size(); ++s) {
      if (cells_[slab_first_[s]].bottom == highest) return slab_first_[s];
    }
    return -1;
  }

  double Bottom(int32_t cell) const { return cells_[cell].bottom; }

  // The least height at which the liquid reaches a cell open to the world.
  double Brim(int32_t landing) const {
    std::vector<double> cost(cells_.size(), kInfinity);
    using Entry = std::pair<double, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    cost[landing] = cells_[landing].bottom;
    queue.push({cost[landing], landing});
    while (!queue.empty()) {
      const auto [height, at] = queue.top();
      queue.pop();
      if (height > cost[at]) continue;
      if (cells_[at].right < 0) return height;
      for (const Links* links : {&up_, &down_}) {
        for (int32_t k = links->first[at]; k < links->first[at + 1]; ++k) {
          const int32_t next = links->targets[k];
          const double reach = std::max(height, cells_[next].bottom);
          if (reach < cost[next]) {
            cost[next] = reach;
            queue.push({reach, next});
          }
        }
      }
    }
    return cells_[landing].bottom;
  }

  // The volume under level of the cells the liquid reaches and air leaves,
  // in units of the ring polygon's area.
  double Filled(int32_t landing, double level) const {
    std::vector<bool> wet(cells_.size(), false);
    std::vector<int32_t> stack;
    if (cells_[landing].bottom < level) {
      wet[landing] = true;
      stack.push_back(landing);
    }
    while (!stack.empty()) {
      const int32_t at = stack.back();
      stack.pop_back();
      for (const Links* links : {&up_, &down_}) {
        for (int32_t k = links->first[at]; k < links->first[at + 1]; ++k) {
          const int32_t next = links->targets[k];
          if (!wet[next] && cells_[next].right >= 0 &&
              cells_[next].bottom < level) {
            wet[next] = true;
            stack.push_back(next);
          }
        }
      }
    }
    // Cells come slab by slab upwards, so each one's way up is settled
    // before it is asked.
    std::vector<bool> vented(cells_.size(), false);
    double volume = 0.0;
    for (size_t k = cells_.size(); k-- > 0;) {
      if (!wet[k]) continue;
      const Cell& cell = cells_[k];
      bool open = cell.top >= level;
      for (int32_t j = up_.first[k]; j < up_.first[k + 1]; ++j) {
        const int32_t next = up_.targets[j];
        open = open || (wet[next] && vented[next]);
      }
      vented[k] = open;
      if (open) volume += Section(cell, std::min(cell.top, level));
    }
    return volume;
  }

 private:
  static void Merge(std::vector<std::pair<double, double>>* spans) {
    std::sort(spans->begin(), spans->end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& span : *spans) {
      if (!merged.empty() && span.first <= merged.back().second) {
        merged.back().second = std::max(merged.back().second, span.second);
      } else {
        merged.push_back(span);
      }
    }
    *spans = merged;
  }

  // The lowest height strictly inside the slab where two sides, next to
  // each other in the middle, swap; y1 for none.
  double FirstCrossing(const std::vector<int32_t>& order, double y0,
                       double y1) const {
    double lowest = y1;
    for (size_t k = 0; k + 1 < order.size(); ++k) {
      const Side& a = sides_[order[k]];
      const Side& b = sides_[order[k + 1]];
      const double f0 = RadiusAt(a, y0) - RadiusAt(b, y0);
      const double f1 = RadiusAt(a, y1) - RadiusAt(b, y1);
      if (f0 <= kNone && f1 <= kNone) continue;
      const double y = y0 + (y1 - y0) * f0 / (f0 - f1);
      if (y > y0 + kNone && y < y1 - kNone) lowest = std::min(lowest, y);
    }
    return lowest;
  }

  double LeftAt(const Cell& cell, double y) const {
    return cell.left < 0 ? 0.0 : RadiusAt(sides_[cell.left], y);
  }
  double RightAt(const Cell& cell, double y) const {
    return cell.right < 0 ? kInfinity : RadiusAt(sides_[cell.right], y);
  }

  bool AddSlab(double bottom, double top, const std::vector<int32_t>& order) {
    const size_t first = cells_.size();
    if (first + order.size() + 1 > kMaxCells) return false;
    for (size_t c = 0; c <= order.size(); ++c) {
      cells_.push_back({bottom, top, c == 0 ? -1 : order[c - 1],
                        c == order.size() ? -1 : order[c]});
    }
    if (!slab_first_.empty()) Link(slab_first_.back(), first, bottom);
    slab_first_.push_back(static_cast<int32_t>(first));
    return true;
  }

  // Joins the cells of the slab from below, starting at cell below, with
  // those from above, across height y.
  void Link(size_t below, size_t above, double y) {
    const auto flats = flats_.find(y);
    size_t i = below;
    size_t j = above;
    while (i < above && j < cells_.size()) {
      const double lo = std::max(LeftAt(cells_[i], y), LeftAt(cells_[j], y));
      const double hi = std::min(RightAt(cells_[i], y), RightAt(cells_[j], y));
      if (hi - lo > kNone && !Covered(flats, lo, hi)) {
        joins_.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j)});
      }
      if (RightAt(cells_[i], y) < RightAt(cells_[j], y)) {
        ++i;
      } else {
        ++j;
      }
    }
  }

  // The joins as links from the lower cell up, or from the upper one down.
  Links Gather(bool upwards) const {
    Links links;
    links.first.assign(cells_.size() + 1, 0);
    for (const auto& join : joins_) {
      ++links.first[(upwards ? join.first : join.second) + 1];
    }
    for (size_t k = 0; k < cells_.size(); ++k) {
      links.first[k + 1] += links.first[k];
    }
    links.targets.resize(joins_.size());
    std::vector<int32_t> next(links.first.begin(), links.first.end() - 1);
    for (const auto& join : joins_) {
      const int32_t from = upwards ? join.first : join.second;
      links.targets[next[from]++] = upwards ? join.second : join.first;
    }
    return links;
  }

  // A flat side closes the whole span from lo to hi.
  bool Covered(
      std::map<double, std::vector<std::pair<double, double>>>::const_iterator
          flats,
      double lo, double hi) const {
    if (flats == flats_.end()) return false;
    for (const auto& span : flats->second) {
      if (span.first <= lo + kNone && span.second >= hi - kNone) return true;
    }
    return false;
  }

  // The integral of r^2 across the cell from its bottom to height top.
  double Section(const Cell& cell, double top) const {
    const double height = top - cell.bottom;
    if (!(height > 0.0)) return 0.0;
    const auto squared_integral = [&](double r0, double r1) {
      return height * (r0 * r0 + r0 * r1 + r1 * r1) / 3.0;
    };
    return squared_integral(RightAt(cell, cell.bottom), RightAt(cell, top)) -
           squared_integral(LeftAt(cell, cell.bottom), LeftAt(cell, top));
  }

  std::vector<Side> sides_;
  std::map<double, std::vector<std::pair<double, double>>> flats_;
  std::vector<double> levels_;
  std::vector<Cell> cells_;
  std::vector<int32_t> slab_first_;
  // Pairs of cells that join, the lower first, gathered into up_ and down_.
  std::vector<std::pair<int32_t, int32_t>> joins_;
  Links up_;
  Links down_;
};

}  // namespace

Capacity MeasureCapacity(const std::vector<Vec2>& profile, double unit_area,
                         double fill_y) {
  Capacity capacity;
  Basin basin(profile);
  if (!basin.Build()) return capacity;
  capacity.measured = true;
  const int32_t landing = basin.Landing(profile);
  if (landing < 0) return capacity;
  const double brim = basin.Brim(landing);
  const double scale = unit_area / kCubicMillimetresPerMillilitre;
  capacity.bottom_y = basin.Bottom(landing);
  capacity.brim_y = brim;
  capacity.full_ml = basin.Filled(landing, brim) * scale;
  capacity.filled_ml = basin.Filled(landing, std::min(fill_y, brim)) * scale;
  capacity.holds = capacity.full_ml > 0.0;
  return capacity;
}
