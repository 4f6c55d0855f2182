// The closure check, the volume and the counts that "t3m info" reports.
#include "t3m/mesh_stats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "t3m/test_models.h"

namespace {

// Cones of the given sides around the z axis, their apexes all at the
// origin, each rising to its own rim of radius 1 at a height of height,
// without a base. Closed with a base where closed.
Model Cones(int sides, std::initializer_list<float> heights, bool closed) {
  Positions positions = {{0, 0, 0}};
  Faces faces;
  for (float height : heights) {
    const uint16_t rim = static_cast<uint16_t>(positions.size());
    for (int k = 0; k < sides; ++k) {
      const double angle = 2 * std::acos(-1.0) * k / sides;
      positions.push_back(
          {float(std::cos(angle)), float(std::sin(angle)), height});
    }
    // Outwards: seen from outside the rim runs clockwise above the apex.
    const bool up = height > 0;
    for (int k = 0; k < sides; ++k) {
      const uint16_t a = uint16_t(rim + k);
      const uint16_t b = uint16_t(rim + (k + 1) % sides);
      faces.push_back(up ? Faces::value_type{0, b, a}
                         : Faces::value_type{0, a, b});
    }
    if (closed) {
      positions.push_back({0, 0, height});
      const uint16_t centre = uint16_t(positions.size() - 1);
      for (int k = 0; k < sides; ++k) {
        const uint16_t a = uint16_t(rim + k);
        const uint16_t b = uint16_t(rim + (k + 1) % sides);
        faces.push_back(up ? Faces::value_type{centre, a, b}
                           : Faces::value_type{centre, b, a});
      }
    }
  }
  return MakeModel(positions, faces);
}

TEST(MeshStatsTest, ClosureAndVolumeFollowTheEdges) {
  Faces three = TetraFaces();
  three.pop_back();
  Faces turned = TetraFaces();
  std::swap(turned[3][1], turned[3][2]);
  Faces inward;
  for (auto f : TetraFaces()) inward.push_back({f[0], f[2], f[1]});
  Faces two_tetras = TetraFaces();  // a second one on the edge 0-1
  for (auto f : Faces{{0, 1, 4}, {0, 5, 1}, {0, 4, 5}, {1, 5, 4}}) {
    two_tetras.push_back(f);
  }
  Positions six = TetraPositions();
  six.push_back({0.5f, -1, 0});
  six.push_back({0.5f, 0, -1});
  const struct {
    const char* name;
    Model model;
    bool closed;
    int32_t open, crowded, miswound, zero_area;
    double volume;
    int32_t nonmanifold = 0;
  } kCases[] = {
      {"tetrahedron", MakeModel(TetraPositions(), TetraFaces()), true, 0, 0, 0,
       0, 1.0 / 6},
      {"wound inwards", MakeModel(TetraPositions(), inward), true, 0, 0, 0, 0,
       -1.0 / 6},
      {"one face missing", MakeModel(TetraPositions(), three), false, 3, 0, 0,
       0, 0},
      {"one face turned over", MakeModel(TetraPositions(), turned), false, 0, 0,
       3, 0, 0},
      {"two solids on one edge", MakeModel(six, two_tetras), false, 0, 1, 0, 0,
       0},
      {"collapsed triangles on the axis", AxisPyramid(0.0f), true, 0, 0, 0, 4,
       4.0 / 3},
      {"-0 on the axis welds to +0", AxisPyramid(-0.0f), true, 0, 0, 0, 4,
       4.0 / 3},
      {"empty", Model(), false, 0, 0, 0, 0, 0},
      {"a thin triangle far out, listed from a corner blind to its area",
       FarThinTriangle({0, 1, 2}), false, 3, 0, 0, 0, 0},
      {"the same triangle listed from a corner that sees its area",
       FarThinTriangle({1, 2, 0}), false, 3, 0, 0, 0, 0},
      {"the same triangle turned over", FarThinTriangle({0, 2, 1}), false, 3, 0,
       0, 0, 0},
      {"a line of three points",
       MakeModel({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 2}}), false, 0, 0,
       0, 1, 0},
      // Past 32,768 corners at the apex, where its edges are counted out
      // rather than sorted.
      {"a closed cone of 40,000 sides", Cones(40000, {1}, true), true, 0, 0, 0,
       0, std::acos(-1.0) / 3, 0},
      {"two cones of 20,000 sides, apex to apex", Cones(20000, {1, -1}, false),
       false, 40000, 0, 0, 0, 0, 1},
  };
  for (const auto& c : kCases) {
    MeshStats stats = ComputeStats(c.model);
    EXPECT_EQ(stats.closed, c.closed) << c.name;
    EXPECT_EQ(stats.open_edges, c.open) << c.name;
    EXPECT_EQ(stats.crowded_edges, c.crowded) << c.name;
    EXPECT_EQ(stats.miswound_edges, c.miswound) << c.name;
    EXPECT_EQ(stats.zero_area_triangles, c.zero_area) << c.name;
    EXPECT_EQ(stats.nonmanifold_vertices, c.nonmanifold) << c.name;
    if (c.closed) {
      EXPECT_NEAR(stats.volume, c.volume, 1e-6) << c.name;
    }
  }
}

TEST(MeshStatsTest, BoxAndAreaCoverTheWholeModel) {
  MeshStats stats = ComputeStats(AxisPyramid(0.0f));
  EXPECT_TRUE(stats.has_bounds);
  EXPECT_EQ(stats.min.x, -1.0);
  EXPECT_EQ(stats.max.y, 1.0);
  EXPECT_EQ(stats.min.z, -1.0);
  // A base of 4 and four walls of base 2 and slant height sqrt(2).
  EXPECT_NEAR(stats.area, 4.0 + 4 * std::sqrt(2.0), 1e-9);
  EXPECT_EQ(stats.triangle_count, 10);
  EXPECT_FALSE(ComputeStats(Model()).has_bounds);
}

}  // namespace
