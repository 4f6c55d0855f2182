// The crease normals against their plain definition, and the numbering of
// keys by first use where digests collide.
#include "t3m/export/crease_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "t3m/angle.h"
#include "t3m/fans.h"
#include "t3m/test_models.h"

namespace {

// The definition at its plainest: every face's normal kept, every fan summed
// in the corners' order, every corner given its fan's mean.
std::array<float, 3> PlainNormal(const Model& model,
                                 const ExportSurface& surface, UpAxis up,
                                 uint32_t corner) {
  // The normal is worked out afresh on every call rather than kept, so this reference shares none
  // of the class's caching of the last face.
  const auto normal_of = [&](uint32_t f) {
    const Corners& c = surface.faces[f];
    return TriangleNormal(PositionOf(model.vertices[c[0]]),
                          PositionOf(model.vertices[c[1]]),
                          PositionOf(model.vertices[c[2]]));
  };
  // Records are mapped to their welded positions, as the constructor does, so corners at one
  // position may join one fan however many records stand there.
  std::vector<PositionFace> faces;
  for (const Corners& c : surface.faces) {
    faces.push_back({static_cast<PositionId>(surface.position_ids[c[0]]),
                     static_cast<PositionId>(surface.position_ids[c[1]]),
                     static_cast<PositionId>(surface.position_ids[c[2]])});
  }
  // The same crease test as the class: two faces join when the cosine between their normals is at
  // least cos 50°, about 0.643.
  const double min_cosine = std::cos(kCreaseDegrees * std::acos(-1.0) / 180);
  const std::vector<uint32_t> fans =
      FanNumbers(faces, surface.position_count, [&](uint32_t f, uint32_t g) {
        return Dot(normal_of(f), normal_of(g)) >= min_cosine;
      });
  // The sum runs over every corner in the corners' order, the order the class sums in, so both
  // take the same bits and the floats can be compared exactly; each call scans all corners.
  Vec3 sum = {0.0, 0.0, 0.0};
  for (uint32_t other = 0; other < fans.size(); ++other) {
    if (fans[other] != fans[corner]) continue;
    const Corners& c = surface.faces[other / 3];
    const int k = static_cast<int>(other % 3);
    const Vec3 p = PositionOf(model.vertices[c[k]]);
    const double angle =
        AngleBetween(PositionOf(model.vertices[c[(k + 1) % 3]]) - p,
                     PositionOf(model.vertices[c[(k + 2) % 3]]) - p);
    sum = sum + normal_of(other / 3) * angle;
  }
  // A sum of length 1e-9 or less falls back to the corner's own face normal; a fan of one corner
  // is this same sum with a single term.
  return FileFloats(UpVector(
      Length(sum) > 1e-9 ? Normalized(sum) : normal_of(corner / 3), up));
}

// Faces over a few points of a small grid: shared edges, creases, repeated
// faces and positions that several records share.
Model GridModel(unsigned seed, int points, int faces) {
  // A fixed seed makes each case the same model on every run.
  std::mt19937 random(seed);
  Model model;
  // Each value is drawn from two or three small whole numbers, so records often repeat one
  // another.
  for (int i = 0; i < points; ++i) {
    model.vertices.push_back({float(random() % 3), float(random() % 3),
                              float(random() % 2), float(random() % 2), 0.0f});
  }
  // Three entries a face, each a record below points, so a face may name one record twice or
  // repeat another face.
  while (model.conns.size() < 3 * size_t(faces)) {
    model.conns.push_back(uint16_t(random() % points));
  }
  return model;
}

TEST(CreaseNormalsTest, EachCornerHasItsFansMeanNormal) {
  const struct {
    const char* name;
    Model model;
  } kCases[] = {
      {"pyramid", AxisPyramid(0.0f)},
      {"few points, many faces", GridModel(1, 9, 60)},
      {"more points", GridModel(2, 30, 40)},
      {"scattered", GridModel(3, 60, 30)},
  };
  for (const auto& c : kCases) {
    const ExportSurface surface = PrepareSurface(c.model);
    for (UpAxis up : {UpAxis::kY, UpAxis::kZ}) {
      const CreaseNormals normals(c.model, surface, up);
      // Every corner of every kept face is checked under both up axes.
      for (uint32_t corner = 0; corner < 3 * surface.faces.size(); ++corner) {
        EXPECT_EQ(normals.Of(corner), PlainNormal(c.model, surface, up, corner))
            << c.name << ", corner " << corner;
      }
    }
  }
}

TEST(CreaseNormalsTest, KeysAreNumberedByFirstUseWhateverTheirDigests) {
  const struct {
    const char* name;
    std::vector<int> keys;
    std::vector<uint32_t> digests;
    std::vector<uint32_t> groups;
    std::vector<uint32_t> numbers;
  } kCases[] = {
      {"digests tell keys apart",
       {5, 3, 5, 4, 3},
       {9, 2, 9, 7, 2},
       {0, 0, 0, 0, 0},
       {0, 1, 0, 2, 1}},
      {"every digest equal",
       {5, 3, 5, 4, 3},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0},
       {0, 1, 0, 2, 1}},
      {"groups keep equal keys apart",
       {1, 1, 1, 1},
       {0, 0, 0, 0},
       {0, 1, 0, 1},
       {0, 1, 0, 1}},
      {"a group at a time, out of order",
       {7, 8, 9, 7, 8, 9, 6, 6},
       {0, 0, 0, 0, 0, 0, 0, 0},
       {3, 2, 1, 3, 2, 1, 0, 0},
       {0, 1, 2, 0, 1, 2, 3, 3}},
  };
  for (const auto& c : kCases) {
    uint32_t count = 0;
    // In the last case share is max(8 / 4, 2) = 2, so each pass gathers one group, group 0
    // (corners 6 and 7) first; numbers still follow the corners' order, giving key 7 number 0 and
    // key 6 number 3.
    EXPECT_EQ(
        NumberByFirstUse(
            4, [&](uint32_t corner, uint32_t) { return c.groups[corner]; },
            c.digests, [&](uint32_t corner) { return c.keys[corner]; }, &count),
        c.numbers)
        << c.name;
    // Numbers run from 0 without gaps, so the count is the largest plus one.
    EXPECT_EQ(count, *std::max_element(c.numbers.begin(), c.numbers.end()) + 1)
        << c.name;
  }
}

}  // namespace
