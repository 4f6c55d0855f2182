// The angle between two vectors against the C library's atan2.
#include "t3m/angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Units in the last place of want between got and want.
double UlpsApart(double got, double want) {
  const double ulp = std::nextafter(want, INFINITY) - want;
  return std::fabs(got - want) / ulp;
}

double LibraryAngle(const Vec3& a, const Vec3& b) {
  return std::atan2(Length(Cross(a, b)), Dot(a, b));
}

TEST(AngleTest, ExactAnglesAndDegenerateVectors) {
  const double pi = std::acos(-1.0);
  const struct {
    const char* name;
    Vec3 a, b;
    double angle;
  } kCases[] = {
      {"same direction", {2, 0, 0}, {5, 0, 0}, 0.0},
      {"right angle", {0, 3, 0}, {0, 0, 7}, pi / 2},
      {"opposite", {1, 1, 1}, {-2, -2, -2}, pi},
      {"eighth turn", {1, 0, 0}, {1, 1, 0}, pi / 4},
      {"three eighths", {1, 0, 0}, {-1, 1, 0}, 3 * pi / 4},
      {"no length", {0, 0, 0}, {1, 0, 0}, 0.0},
  };
  for (const auto& c : kCases) {
    EXPECT_LE(UlpsApart(AngleBetween(c.a, c.b), c.angle), 1.0) << c.name;
  }
}

// Every branch and both sides of each joint between them: the half turn in
// fine steps, at sizes far from 1, and the narrow angles near 0 and pi.
TEST(AngleTest, WithinAFewUlpsOfTheLibraryOverTheHalfTurn) {
  double worst = 0.0;
  for (int step = 1; step < 4000; ++step) {
    const double turn = step * (std::acos(-1.0) / 4000);
    for (double scale : {1e-3, 1.0, 7e5}) {
      const Vec3 a = {scale, 0, 0};
      const Vec3 b = {std::cos(turn), std::sin(turn), 0.25};
      worst =
          std::fmax(worst, UlpsApart(AngleBetween(a, b), LibraryAngle(a, b)));
    }
  }
  for (double tiny : {1e-9, 1e-14, 3e-300}) {
    for (double x : {1.0, -1.0}) {
      const Vec3 a = {1, 0, 0};
      const Vec3 b = {x, tiny, 0};
      worst =
          std::fmax(worst, UlpsApart(AngleBetween(a, b), LibraryAngle(a, b)));
    }
  }
  EXPECT_LE(worst, 4.0);
}

}  // namespace
