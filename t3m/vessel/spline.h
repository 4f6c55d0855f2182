// The smooth curve through a profile's handles: a centripetal Catmull-Rom
// spline (alpha 0.5), cut into pieces of their own at corners, clipped at
// the axis, sampled densely enough to stand for the curve itself.
#ifndef TURNEL_T3M_VESSEL_SPLINE_H_
#define TURNEL_T3M_VESSEL_SPLINE_H_

#include <cstddef>
#include <vector>

#include "t3m/vessel/plane.h"
#include "t3m/vessel/point_file.h"

struct SampledCurve {
  // Points of the curve in order, each within a tenth of a millimetre or so
  // of the next, so that straight lines between them stray from the curve
  // by thousandths of a millimetre.
  std::vector<Vec2> samples;
  // The sample of each handle, in order; a handle repeated in a row is one.
  std::vector<size_t> handles;
  std::vector<GridPoint> handle_points;
};

// At least one handle. At each end of a piece, the missing neighbour is the
// next handle reflected through the end one; a piece of two handles is a
// straight line. The curve is held inside the plot's bounds: r from 0, the
// axis, to kMaxPointValue, y within +-kMaxPointValue.
SampledCurve SampleSpline(const std::vector<FilePoint>& handles);

#endif  // TURNEL_T3M_VESSEL_SPLINE_H_
