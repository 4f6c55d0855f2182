// A plot on the whole-number grid that follows a sampled curve, through
// each of its handles: in one greedy pass, from each point the farthest
// grid point along the curve whose segment keeps within the tolerance of
// the curve both ways.
//
// A grid point's place along the curve is the sample nearest it while the
// curve passes within kFitTolerance of it; a curve that comes back past it
// gives it another place. For a segment between two such points, the curve
// between their places lying within the tolerance of the segment is enough
// both ways: the curve runs from near one end to near the other, so every
// point of the segment has a point of the curve square to it, or lies
// between an end and the foot of that end's sample.
#include "t3m/vessel/curve_fit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// A grid point and its place along the curve.
struct Candidate {
  GridPoint grid;
  size_t sample;
};

// Bisects the tolerance down to this before it settles.
constexpr double kToleranceStep = 0.001;

int64_t KeyOf(const GridPoint& g) {
  return (int64_t{g.r} << 32) ^ static_cast<uint32_t>(g.y);
}

// Every grid point within kFitTolerance of the curve, at each place the
// curve passes it, in the curve's order.
std::vector<Candidate> CandidatesOf(const SampledCurve& curve) {
  struct Run {
    size_t last;
    size_t best;
    double distance;
    GridPoint grid;
  };
  std::unordered_map<int64_t, Run> runs;
  std::vector<Candidate> candidates;
  const double bound = kMaxPointValue;
  for (size_t k = 0; k < curve.samples.size(); ++k) {
    const Vec2& s = curve.samples[k];
    for (double r : {std::floor(s.r), std::ceil(s.r)}) {
      for (double y : {std::floor(s.y), std::ceil(s.y)}) {
        const double distance = Length(Vec2{r, y} - s);
        if (distance > kFitTolerance || r < 0 || r > bound || y < -bound ||
            y > bound) {
          continue;
        }
        const GridPoint g = {static_cast<int32_t>(r), static_cast<int32_t>(y)};
        auto [at, added] = runs.try_emplace(KeyOf(g), Run{k, k, distance, g});
        Run& run = at->second;
        if (added || run.last == k) continue;
        if (run.last + 1 < k) {
          candidates.push_back({run.grid, run.best});
          run = {k, k, distance, g};
          continue;
        }
        run.last = k;
        if (distance < run.distance) {
          run.distance = distance;
          run.best = k;
        }
      }
    }
  }
  for (const auto& entry : runs) {
    candidates.push_back({entry.second.grid, entry.second.best});
  }
  // A total order, so that every build lists them alike.
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) {
              if (a.sample != b.sample) return a.sample < b.sample;
              if (a.grid.r != b.grid.r) return a.grid.r < b.grid.r;
              return a.grid.y < b.grid.y;
            });
  return candidates;
}

// The curve from sample from to sample to lies within tolerance of the
// segment ab. Coarse samples first, so that a far miss shows at once.
bool Within(const SampledCurve& curve, size_t from, size_t to,
            const GridPoint& a, const GridPoint& b, double tolerance) {
  const Vec2 va = ToVec2(a);
  const Vec2 vb = ToVec2(b);
  const size_t span = to - from;
  size_t stride = 1;
  while (stride * 2 <= span) stride *= 2;
  for (; stride >= 1; stride /= 2) {
    // Multiples of stride not checked at a coarser one: the odd ones, and
    // both ends at the coarsest.
    const size_t first = stride * 2 > span ? 0 : stride;
    const size_t step = stride * 2 > span ? stride : stride * 2;
    for (size_t k = first; k <= span; k += step) {
      if (DistanceToSegment(curve.samples[from + k], va, vb) > tolerance) {
        return false;
      }
    }
    if (stride == 1) break;
  }
  return true;
}

// The farthest any sample lies from its segment of the plot, with the
// places each point stands for.
double MeasuredDistance(const SampledCurve& curve,
                        const std::vector<Candidate>& fit) {
  double distance = 0.0;
  for (size_t k = 0; k < fit.size(); ++k) {
    distance = std::max(
        distance, Length(ToVec2(fit[k].grid) - curve.samples[fit[k].sample]));
    if (k + 1 == fit.size()) break;
    const Vec2 a = ToVec2(fit[k].grid);
    const Vec2 b = ToVec2(fit[k + 1].grid);
    for (size_t s = fit[k].sample; s <= fit[k + 1].sample; ++s) {
      distance = std::max(distance, DistanceToSegment(curve.samples[s], a, b));
    }
  }
  return distance;
}

// The greedy pass at one tolerance; stops early once it passes max_points.
std::vector<Candidate> Greedy(const SampledCurve& curve,
                              const std::vector<Candidate>& candidates,
                              double tolerance, size_t max_points) {
  std::vector<Candidate> fit = {{curve.handle_points[0], curve.handles[0]}};
  size_t first = 0;  // the first candidate past the current point
  for (size_t h = 1; h < curve.handles.size(); ++h) {
    const Candidate end = {curve.handle_points[h], curve.handles[h]};
    const GridPoint start = fit.back().grid;
    size_t last = first;
    while (last < candidates.size() && candidates[last].sample < end.sample) {
      ++last;
    }
    while (fit.back().sample < end.sample && fit.size() <= max_points) {
      const Candidate& at = fit.back();
      // The farthest that keeps within the tolerance; failing all, the
      // nearest, and the distance measured says what that cost.
      Candidate chosen = end;
      bool found =
          Within(curve, at.sample, end.sample, at.grid, end.grid, tolerance);
      size_t nearest = last;
      for (size_t k = last; !found && k-- > first;) {
        const Candidate& c = candidates[k];
        if (c.sample <= at.sample) break;
        if (c.grid == at.grid || c.grid == start || c.grid == end.grid) {
          continue;
        }
        nearest = k;
        if (Within(curve, at.sample, c.sample, at.grid, c.grid, tolerance)) {
          chosen = c;
          found = true;
          break;
        }
      }
      if (!found && nearest < last) chosen = candidates[nearest];
      fit.push_back(chosen);
    }
    first = last;
  }
  return fit;
}

std::vector<GridPoint> GridOf(const std::vector<Candidate>& fit) {
  std::vector<GridPoint> points;
  for (const Candidate& c : fit) points.push_back(c.grid);
  return points;
}

}  // namespace

CurveFit FitToGrid(const SampledCurve& curve, int32_t max_points) {
  const std::vector<Candidate> candidates = CandidatesOf(curve);
  const size_t limit = static_cast<size_t>(max_points);
  std::vector<Candidate> fit = Greedy(curve, candidates, kFitTolerance, limit);
  if (fit.size() > limit) {
    // The handles alone, joined straight, set the loosest tolerance needed.
    std::vector<Candidate> handles;
    for (size_t h = 0; h < curve.handles.size(); ++h) {
      handles.push_back({curve.handle_points[h], curve.handles[h]});
    }
    double low = kFitTolerance;
    double high = std::max(MeasuredDistance(curve, handles), low);
    fit = handles;
    while (high - low > kToleranceStep) {
      const double middle = 0.5 * (low + high);
      std::vector<Candidate> trial = Greedy(curve, candidates, middle, limit);
      if (trial.size() <= limit) {
        high = middle;
        fit = trial;
      } else {
        low = middle;
      }
    }
  }
  return {GridOf(fit), MeasuredDistance(curve, fit)};
}
