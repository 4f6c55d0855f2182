// The smooth curve through a profile's handles: a centripetal Catmull-Rom
// spline (alpha 0.5), cut into pieces of their own at corners, clipped at
// the axis, sampled densely enough to stand for the curve itself.
#include "t3m/vessel/spline.h"

#include <algorithm>
#include <cmath>

namespace {

// The samples' spacing, about: its square over eight times the curvature is
// what a straight line between two samples strays from the curve.
constexpr double kStep = 0.1;
// However long a stretch, no more samples than this.
constexpr double kMaxSamplesPerStretch = 200000;

// The knot interval of centripetal parameterization: the square root of
// the distance, taken with square roots alone so that every build of t3m
// gives the same bits.
double KnotStep(const Vec2& a, const Vec2& b) {
  return std::sqrt(Length(b - a));
}

Vec2 Blend(const Vec2& a, double ta, const Vec2& b, double tb, double t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// The point at t of the stretch from p1 to p2 (Barry and Goldman's
// pyramid), t from t1 to t2.
Vec2 CatmullRom(const Vec2 p[4], const double knot[4], double t) {
  const Vec2 a1 = Blend(p[0], knot[0], p[1], knot[1], t);
  const Vec2 a2 = Blend(p[1], knot[1], p[2], knot[2], t);
  const Vec2 a3 = Blend(p[2], knot[2], p[3], knot[3], t);
  const Vec2 b1 = Blend(a1, knot[0], a2, knot[2], t);
  const Vec2 b2 = Blend(a2, knot[1], a3, knot[3], t);
  return Blend(b1, knot[1], b2, knot[2], t);
}

Vec2 Clipped(const Vec2& v) {
  const double bound = kMaxPointValue;
  return {std::min(std::max(v.r, 0.0), bound),
          std::min(std::max(v.y, -bound), bound)};
}

// Samples the stretch from piece[i] to piece[i + 1], the last one left to
// the next stretch.
void SampleStretch(const std::vector<Vec2>& piece, size_t i,
                   std::vector<Vec2>* samples) {
  const Vec2& p1 = piece[i];
  const Vec2& p2 = piece[i + 1];
  if (piece.size() == 2) {
    const double count =
        std::min(std::ceil(Length(p2 - p1) / kStep), kMaxSamplesPerStretch);
    for (double k = 0; k < count; ++k) {
      samples->push_back(Clipped(p1 + (p2 - p1) * (k / count)));
    }
    return;
  }
  // An end's missing neighbour is the next handle reflected through it.
  const Vec2 p0 = i > 0 ? piece[i - 1] : p1 * 2.0 - p2;
  const Vec2 p3 = i + 2 < piece.size() ? piece[i + 2] : p2 * 2.0 - p1;
  const Vec2 p[4] = {p0, p1, p2, p3};
  double knot[4] = {0.0, 0.0, 0.0, 0.0};
  for (int k = 1; k < 4; ++k) knot[k] = knot[k - 1] + KnotStep(p[k - 1], p[k]);
  // The stretch is no longer than the three sides about it.
  const double reach = Length(p1 - p0) + Length(p2 - p1) + Length(p3 - p2);
  const double count =
      std::min(std::max(std::ceil(reach / kStep), 4.0), kMaxSamplesPerStretch);
  samples->push_back(Clipped(p1));
  for (double k = 1; k < count; ++k) {
    const double t = knot[1] + (knot[2] - knot[1]) * (k / count);
    samples->push_back(Clipped(CatmullRom(p, knot, t)));
  }
}

}  // namespace

SampledCurve SampleSpline(const std::vector<FilePoint>& handles) {
  SampledCurve curve;
  std::vector<bool> corner;
  for (const FilePoint& h : handles) {
    if (!curve.handle_points.empty() && curve.handle_points.back() == h.point) {
      corner.back() = corner.back() || h.corner;
      continue;
    }
    curve.handle_points.push_back(h.point);
    corner.push_back(h.corner);
  }
  const size_t count = curve.handle_points.size();
  std::vector<Vec2> piece;
  for (size_t k = 0; k < count; ++k) {
    piece.push_back(ToVec2(curve.handle_points[k]));
    if (piece.size() < 2 || (k + 1 < count && !corner[k])) continue;
    for (size_t i = 0; i + 1 < piece.size(); ++i) {
      curve.handles.push_back(curve.samples.size());
      SampleStretch(piece, i, &curve.samples);
    }
    piece = {piece.back()};
  }
  curve.handles.push_back(curve.samples.size());
  curve.samples.push_back(ToVec2(curve.handle_points.back()));
  return curve;
}
