// A plot on the whole-number grid that follows a sampled curve, through
// each of its handles: in one greedy pass, from each point the farthest
// grid point along the curve whose segment keeps within the tolerance of
// the curve both ways.
#ifndef TURNEL_T3M_VESSEL_CURVE_FIT_H_
#define TURNEL_T3M_VESSEL_CURVE_FIT_H_

#include <cstdint>
#include <vector>

#include "t3m/vessel/plane.h"
#include "t3m/vessel/spline.h"

// Rounding to the grid alone can cost 0.71 mm.
constexpr double kFitTolerance = 0.75;

struct CurveFit {
  std::vector<GridPoint> points;
  // The farthest any point of the curve lies from the plot, or any point of
  // the plot from the curve.
  double distance = 0.0;
};

// At most max_points points, no fewer than the curve's handles: within
// kFitTolerance where that many suffice, else within the least tolerance
// that they reach.
CurveFit FitToGrid(const SampledCurve& curve, int32_t max_points);

#endif  // TURNEL_T3M_VESSEL_CURVE_FIT_H_
