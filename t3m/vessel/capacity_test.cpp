// What a profile holds, worked out by hand: with a ring of radius r holding
// 1000 r^2, a millilitre is the integral of r^2 over the liquid's part of
// the half-plane.
#include "t3m/vessel/capacity.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

constexpr double kBrim = std::numeric_limits<double>::infinity();

TEST(CapacityTest, LiquidRisesFromTheAxisToTheLowestBrim) {
  const std::vector<Vec2> cup = {{0, 0}, {10, 0}, {10, 20}};
  const struct {
    const char* name;
    std::vector<Vec2> profile;
    double fill;
    bool holds;
    double bottom, brim, ml;
  } kCases[] = {
      {"cup to the brim", cup, kBrim, true, 0, 20, 2000},
      {"cup to 5", cup, 5, true, 0, 20, 500},
      {"cup below its bottom", cup, -1, true, 0, 20, 0},
      {"tube", {{10, 0}, {10, 20}}, kBrim, false, 0, 0, 0},
      {"cup upside down", {{0, 20}, {10, 20}, {10, 0}}, kBrim, false, 0, 0, 0},
      // Poured onto the hill in the middle, it runs down into the trough.
      {"ring mould",
       {{0, 30}, {5, 30}, {5, 0}, {15, 0}, {15, 40}},
       kBrim,
       true,
       30,
       40,
       (225 - 25) * 30 + 225 * 10},
      // It runs out over the rim's top, not its lip lower down outside.
      {"rim sloping down outwards",
       {{0, 0}, {10, 0}, {10, 20}, {14, 16}},
       kBrim,
       true,
       0,
       20,
       2000},
      // A last side that crosses the wall at 15 narrows the inside from
      // there, and the corner it cuts off holds nothing.
      {"crossing sides",
       {{0, 0}, {10, 0}, {10, 20}, {5, 20}, {15, 10}},
       kBrim,
       true,
       0,
       20,
       100 * 15 + (100 + 50 + 25) * 5 / 3.0},
  };
  for (const auto& c : kCases) {
    const Capacity capacity = MeasureCapacity(c.profile, 1000.0, c.fill);
    ASSERT_TRUE(capacity.measured) << c.name;
    EXPECT_EQ(capacity.holds, c.holds) << c.name;
    if (c.holds) {
      EXPECT_EQ(capacity.bottom_y, c.bottom) << c.name;
      EXPECT_EQ(capacity.brim_y, c.brim) << c.name;
    }
    EXPECT_NEAR(capacity.filled_ml, c.ml, 1e-9 * (1 + c.ml)) << c.name;
  }
}

}  // namespace
