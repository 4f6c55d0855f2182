// A model is taken as turned when its rings are one polygon scaled, each at
// one height, joined band by band; anything else is some other mesh.
#include "t3m/vessel/turned_profile.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Rings of a square about the axis, circumradius 1 at radius 1 (area 2),
// one ring a profile point, each closing on its first corner, joined as
// the converter joins them; then whatever spoils it.
Model SquareRings(const std::vector<Vec2>& profile,
                  const std::function<void(Model*)>& spoil) {
  const float corners[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  Model model;
  for (const Vec2& p : profile) {
    for (int j = 0; j <= 4; ++j) {
      const float* c = corners[j % 4];
      model.vertices.push_back(
          {float(c[0] * p.r), float(p.y), float(c[1] * p.r), 0.0f, 0.0f});
    }
  }
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    for (size_t j = 0; j < 4; ++j) {
      const uint16_t a = static_cast<uint16_t>(5 * i + j);
      model.conns.insert(model.conns.end(),
                         {a, uint16_t(a + 1), uint16_t(a + 6), a,
                          uint16_t(a + 6), uint16_t(a + 5)});
    }
  }
  spoil(&model);
  return model;
}

TEST(TurnedProfileTest, RingsOfOnePolygonScaledAreTurned) {
  const std::vector<Vec2> cup = {{0, 0}, {10, 0}, {10, 20}};
  const struct {
    const char* name;
    std::vector<Vec2> profile;
    std::function<void(Model*)> spoil;
    bool turned;
  } kCases[] = {
      {"square rings", cup, [](Model*) {}, true},
      {"a corner off its ring's square", cup,
       [](Model* m) { m->vertices[6].x += 0.01f; }, false},
      {"a ring at two heights", cup, [](Model* m) { m->vertices[7].y += 1.0f; },
       false},
      {"a seam that does not close", cup,
       [](Model* m) { m->vertices[9].z = 1.0f; }, false},
      {"a band joined across", cup,
       [](Model* m) { std::swap(m->conns[7], m->conns[8]); }, false},
      {"every ring on the axis", {{0, 0}, {0, 20}}, [](Model*) {}, false},
  };
  for (const auto& c : kCases) {
    TurnedProfile profile;
    const bool turned =
        RecogniseTurned(SquareRings(c.profile, c.spoil), &profile);
    EXPECT_EQ(turned, c.turned) << c.name;
    if (turned) {
      EXPECT_DOUBLE_EQ(profile.unit_area, 2.0) << c.name;
      ASSERT_EQ(profile.points.size(), c.profile.size()) << c.name;
      for (size_t k = 0; k < c.profile.size(); ++k) {
        EXPECT_EQ(profile.points[k].r, c.profile[k].r) << c.name;
        EXPECT_EQ(profile.points[k].y, c.profile[k].y) << c.name;
      }
    }
  }
}

}  // namespace
