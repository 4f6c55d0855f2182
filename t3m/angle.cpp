// The angle between two vectors, the same to the last bit in every build of
// t3m, whichever C library it links.
#include "t3m/angle.h"

namespace {

// Pi and tan(pi / 8), each the double nearest.
constexpr double kPi = 3.141592653589793116;
constexpr double kTanEighthPi = 0.4142135623730950488;

// The series of atan(z) = z - z^3/3 + z^5/5 - ... for |z| <= tan(pi / 8):
// each term is at most z^2 < 0.1716 of the one before, so twenty of them
// leave out less than the last bit.
constexpr int kSeriesTerms = 20;

// 1 / (2k + 1) for each term, the very doubles the division gives, worked
// out once rather than on every call.
struct SeriesCoefficients {
  double values[kSeriesTerms];
  constexpr SeriesCoefficients() : values() {
    for (int k = 0; k < kSeriesTerms; ++k) values[k] = 1.0 / (2 * k + 1);
  }
};
constexpr SeriesCoefficients kCoefficients;

double AtanSmall(double z) {
  const double z2 = z * z;
  double sum = 0.0;
  for (int k = kSeriesTerms - 1; k >= 0; --k) {
    sum = kCoefficients.values[k] - z2 * sum;
  }
  return z * sum;
}

// atan(t) for 0 <= t <= 1; above tan(pi / 8) as pi/4 + atan((t - 1) / (t + 1)),
// whose argument is within the series' reach.
double AtanUnit(double t) {
  if (t <= kTanEighthPi) return AtanSmall(t);
  return kPi / 4 + AtanSmall((t - 1.0) / (t + 1.0));
}

}  // namespace

double AngleBetween(const Vec3& a, const Vec3& b) {
  // The sine and cosine of the angle, both scaled by |a| |b|.
  const double y = Length(Cross(a, b));
  const double x = Dot(a, b);
  if (y == 0.0 && x == 0.0) return 0.0;
  // Each octant of the half turn from the ratio of the smaller to the larger.
  if (x >= y) return AtanUnit(y / x);
  if (-x >= y) return kPi - AtanUnit(y / -x);
  return x >= 0.0 ? kPi / 2 - AtanUnit(x / y) : kPi / 2 + AtanUnit(-x / y);
}
