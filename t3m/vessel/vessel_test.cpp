// The vessel's wall, measured afresh on the written plot: the outer line as
// given, a flat rim, an inner line a wall's thickness in, a flat floor.
#include "t3m/vessel/vessel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A plot point in doubles, so that the test measures the wall with its own arithmetic rather than
// the gauge's integers.
struct P {
  double r, y;
};

// Projects p onto the line through a and b and clamps the projection to [0, 1], so past either end
// the nearest point is that end; a zero-length segment gives t = 0 and the distance to a. Example:
// p = (0,5), a = (0,0), b = (0,2) gives t = 2.5, clamped to 1, so the distance is 3.
double Distance(const P& p, const P& a, const P& b) {
  const double dr = b.r - a.r, dy = b.y - a.y;
  const double length2 = dr * dr + dy * dy;
  double t = length2 > 0 ? ((p.r - a.r) * dr + (p.y - a.y) * dy) / length2 : 0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.r - a.r - t * dr, p.y - a.y - t * dy);
}

// Twice the signed area of o, a, b: positive when b lies counter-clockwise of a as seen from o,
// zero when the three are collinear. Example: o = (0,0), a = (1,0), b = (0,1) gives 1.
double Side(const P& o, const P& a, const P& b) {
  return (a.r - o.r) * (b.y - o.y) - (a.y - o.y) * (b.r - o.r);
}

// Closed segments that share a point.
bool Meet(const P& a, const P& b, const P& c, const P& d) {
  // d1 and d2 place a and b against the line through c and d; d3 and d4 place c and d against the
  // line through a and b.
  const double d1 = Side(c, d, a), d2 = Side(c, d, b);
  const double d3 = Side(a, b, c), d4 = Side(a, b, d);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  // Otherwise they meet only where an end lies on the other segment: a zero side puts it on that
  // line, and a zero distance rules out collinear ends beyond the segment's span.
  return (d1 == 0 && Distance(a, c, d) == 0) ||
         (d2 == 0 && Distance(b, c, d) == 0) ||
         (d3 == 0 && Distance(c, a, b) == 0) ||
         (d4 == 0 && Distance(d, a, b) == 0);
}

// Between two segments that do not meet, the nearest points include an end.
double Gap(const P& a, const P& b, const P& c, const P& d) {
  // Crossing segments have all four end distances above zero, so the meeting case is settled
  // first.
  if (Meet(a, b, c, d)) return 0;
  return std::min({Distance(a, c, d), Distance(b, c, d), Distance(c, a, b),
                   Distance(d, a, b)});
}

// Each point takes its place in the list, counted from 0, as its number. The casts truncate, but
// every coordinate given here is already whole.
std::vector<FilePoint> Outer(const std::vector<P>& points) {
  std::vector<FilePoint> outer;
  for (const P& p : points) {
    outer.push_back(
        {{int32_t(p.r), int32_t(p.y)}, false, int32_t(outer.size())});
  }
  return outer;
}

// A smooth vase of 120 points, too many for an inner line of as many.
std::vector<P> SmoothVase() {
  std::vector<P> points = {{0, 0}};
  for (int k = 0; k < 119; ++k) {
    const double s = k / 118.0;
    const P p = {std::round(40 + 25 * std::sin(3.2 * s) + 8 * std::sin(9 * s)),
                 std::round(220 * s)};
    // Rounding can repeat the previous point, and a repeat is dropped, since the offset wants no
    // two points in a row equal.
    if (p.r != points.back().r || p.y != points.back().y) points.push_back(p);
  }
  return points;
}

TEST(VesselTest, TheWallHoldsItsThicknessFromRimToFloor) {
  const struct {
    const char* name;
    std::vector<P> outer;
    int32_t wall, floor;
  } kCases[] = {
      {"tulip flaring at the rim",
       {{0, 0},
        {25, 0},
        {27, 3},
        {30, 20},
        {38, 50},
        {44, 80},
        {42, 110},
        {48, 140}},
       2,
       3},
      {"bowl", {{0, 0}, {30, 0}, {32, 4}, {60, 30}, {85, 60}, {95, 80}}, 3, 4},
      {"bottle with a narrow neck",
       {{0, 0},
        {40, 0},
        {45, 10},
        {45, 120},
        {30, 150},
        {12, 170},
        {10, 175},
        {10, 200}},
       3,
       4},
      {"rim leaning in", {{0, 0}, {50, 0}, {50, 80}, {40, 100}}, 10, 12},
      {"goblet's bowl above its stem",
       {{0, 0},    {60, 0},   {60, 4},   {52, 7},   {30, 11},  {14, 16},
        {8, 22},   {6, 32},   {6, 86},   {8, 94},   {12, 100}, {20, 110},
        {27, 120}, {32, 130}, {37, 140}, {41, 150}, {45, 160}, {48, 170},
        {50, 180}, {52, 190}, {54, 200}, {55, 210}, {55, 220}},
       2,
       112},
      {"ribs tighter than the wall",
       {{0, 0},
        {50, 0},
        {50, 20},
        {45, 22},
        {50, 24},
        {45, 26},
        {50, 28},
        {50, 100}},
       5,
       5},
      {"a spike thinner than the grid",
       {{0, 0},
        {18, 0},
        {99, 7},
        {84, 11},
        {28, 19},
        {9, 24},
        {103, 30},
        {14, 37},
        {94, 42}},
       3,
       10},
      {"smooth, simplified to fit", SmoothVase(), 2, 3},
  };
  // Each case must build, keep its outer line point for point, and then pass the checks below.
  for (const auto& c : kCases) {
    const VesselResult vessel = BuildVessel(Outer(c.outer), c.wall, c.floor);
    ASSERT_TRUE(vessel.ok()) << c.name;
    std::vector<P> plot;
    for (const GridPoint& g : vessel.plot)
      plot.push_back({double(g.r), double(g.y)});
    ASSERT_LE(plot.size(), 200u) << c.name;
    const size_t m = c.outer.size();
    for (size_t k = 0; k < m; ++k) {
      EXPECT_EQ(plot[k].r, c.outer[k].r) << c.name;
      EXPECT_EQ(plot[k].y, c.outer[k].y) << c.name;
    }
    const std::vector<P> inner(plot.begin() + m, plot.end());
    // Example: the tulip starts at y = 0 with floor 3, so the floor lies at y = 3.
    const double floor_y = c.outer[0].y + c.floor;
    EXPECT_EQ(inner.front().y, c.outer.back().y) << c.name << ": flat rim";
    // The last point sits on the axis at the floor's height, and the one before it lies at the
    // same height, so the last segment is the flat floor.
    EXPECT_EQ(inner.back().r, 0) << c.name;
    EXPECT_EQ(inner.back().y, floor_y) << c.name << ": floor";
    EXPECT_EQ(inner[inner.size() - 2].y, floor_y) << c.name << ": flat floor";
    const double w = c.wall;
    // The last inner point, on the axis, is left out. Each other point must lie between w and w +
    // 1.5 from the outer line, so for a wall of 2 between 2 and 3.5, and segment k, from point k
    // to k + 1, must keep at least w from every outer segment.
    for (size_t k = 0; k + 1 < inner.size(); ++k) {
      double nearest = 1e9, gap = 1e9;
      for (size_t s = 0; s + 1 < m; ++s) {
        nearest = std::min(nearest, Distance(inner[k], plot[s], plot[s + 1]));
        gap = std::min(gap, Gap(inner[k], inner[k + 1], plot[s], plot[s + 1]));
      }
      EXPECT_GE(nearest, w) << c.name << " inner point " << k;
      EXPECT_LE(nearest, w + 1.5) << c.name << " inner point " << k;
      EXPECT_GE(gap, w) << c.name << " inner segment " << k;
      EXPECT_GT(inner[k].r, 0) << c.name << " inner point " << k;
    }
    // The whole plot, the rim included, crosses nowhere.
    for (size_t i = 0; i + 1 < plot.size(); ++i) {
      // j starts at i + 2 because neighbouring segments always share an end; the rim, from the
      // outer line's last point to the inner line's first, is included.
      for (size_t j = i + 2; j + 1 < plot.size(); ++j) {
        EXPECT_FALSE(Meet(plot[i], plot[i + 1], plot[j], plot[j + 1]))
            << c.name << " segments " << i << " and " << j;
      }
    }
  }
}

}  // namespace
