// Vertex normals that stay smooth across gentle bends and split at creases.
#include "t3m/export/crease_normals.h"

#include <cmath>
#include <cstring>

#include "t3m/angle.h"
#include "t3m/fans.h"

namespace {

// A fan of one corner, whose normal is its face's, weighed as every fan is.
constexpr uint32_t kAlone = UINT32_MAX;
// A fan whose sum all but cancels: each of its corners takes its face's own
// normal.
constexpr uint32_t kOwnFace = UINT32_MAX - 1;

Vec3 FaceNormalOf(const Model& model, const Corners& c) {
  return TriangleNormal(PositionOf(model.vertices[c[0]]),
                        PositionOf(model.vertices[c[1]]),
                        PositionOf(model.vertices[c[2]]));
}

// The angle of the face at corner k, between its two edges.
double CornerAngle(const Model& model, const Corners& c, int k) {
  Vec3 p = PositionOf(model.vertices[c[k]]);
  Vec3 a = PositionOf(model.vertices[c[(k + 1) % 3]]) - p;
  Vec3 b = PositionOf(model.vertices[c[(k + 2) % 3]]) - p;
  return AngleBetween(a, b);
}

// Every face in a fan leans less than the crease angle from the next, but a
// fan may turn right round an apex: there its sum can all but cancel, and a
// face's own normal serves better than a vanishing mean.
bool Cancels(const Vec3& sum) { return !(Length(sum) > 1e-9); }

}  // namespace

CreaseNormals::CreaseNormals(const Model& model, const ExportSurface& surface,
                             UpAxis up)
    : model_(model), surface_(surface), up_(up) {
  const size_t face_count = surface.faces.size();
  {
    std::vector<PositionFace> faces(face_count);
    for (size_t f = 0; f < face_count; ++f) {
      for (int k = 0; k < 3; ++k) {
        faces[f][k] =
            static_cast<PositionId>(surface.position_ids[surface.faces[f][k]]);
      }
    }
    // The faces' normals are worked out again for each pair rather than
    // kept: 24 bytes a face would be the largest thing held. A face is
    // mostly offered to the next just after the one before it, so the last
    // face's normal is kept.
    const double min_cosine = std::cos(kCreaseDegrees * std::acos(-1.0) / 180);
    uint32_t last_face = UINT32_MAX;
    Vec3 last_normal = {0.0, 0.0, 0.0};
    const auto normal_of = [&](uint32_t f) {
      if (f != last_face) {
        last_face = f;
        last_normal = FaceNormalOf(model, surface.faces[f]);
      }
      return last_normal;
    };
    fan_of_ =
        FanNumbers(faces, surface.position_count, [&](uint32_t f, uint32_t g) {
          const Vec3 a = normal_of(f);
          return Dot(a, normal_of(g)) >= min_cosine;
        });
  }
  // Fans are numbered from 0 in the corners' order, so a corner whose number
  // passes every one before it opens a fan, and any other joins one.
  std::vector<uint64_t> shared;
  uint32_t fan_count = 0;
  for (uint32_t fan : fan_of_) {
    if (fan == fan_count) {
      if (fan_count % 64 == 0) shared.push_back(0);
      ++fan_count;
    } else {
      shared[fan / 64] |= uint64_t{1} << (fan % 64);
    }
  }
  std::vector<uint32_t> shared_before(shared.size());
  uint32_t shared_count = 0;
  for (size_t w = 0; w < shared.size(); ++w) {
    shared_before[w] = shared_count;
    shared_count += static_cast<uint32_t>(__builtin_popcountll(shared[w]));
  }
  for (uint32_t& fan : fan_of_) {
    const uint64_t word = shared[fan / 64];
    const uint64_t bit = uint64_t{1} << (fan % 64);
    fan =
        (word & bit) == 0
            ? kAlone
            : shared_before[fan / 64] +
                  static_cast<uint32_t>(__builtin_popcountll(word & (bit - 1)));
  }
  std::vector<uint64_t>().swap(shared);
  std::vector<uint32_t>().swap(shared_before);

  // Summed in the corners' order, so that every sum takes the same bits
  // whatever else changes; a face none of whose corners shares a fan adds
  // to none.
  std::vector<Vec3> sums(shared_count, Vec3{0.0, 0.0, 0.0});
  for (size_t f = 0; f < face_count; ++f) {
    const uint32_t* fans = &fan_of_[3 * f];
    if (fans[0] == kAlone && fans[1] == kAlone && fans[2] == kAlone) continue;
    const Corners& c = surface.faces[f];
    const Vec3 normal = FaceNormalOf(model, c);
    for (int k = 0; k < 3; ++k) {
      const uint32_t fan = fan_of_[3 * f + k];
      if (fan != kAlone) {
        sums[fan] = sums[fan] + normal * CornerAngle(model, c, k);
      }
    }
  }

  fan_normals_.resize(shared_count);
  bool any_cancels = false;
  for (uint32_t fan = 0; fan < shared_count; ++fan) {
    any_cancels = any_cancels || Cancels(sums[fan]);
    fan_normals_[fan] = FileFloats(UpVector(Normalized(sums[fan]), up));
  }
  if (any_cancels) {
    for (uint32_t& fan : fan_of_) {
      if (fan != kAlone && Cancels(sums[fan])) fan = kOwnFace;
    }
  }
}

std::array<float, 3> CreaseNormals::Of(uint32_t corner) const {
  const uint32_t fan = fan_of_[corner];
  if (fan < kOwnFace) return fan_normals_[fan];
  if (corner / 3 != last_face_) {
    last_face_ = corner / 3;
    OfFace(last_face_, last_normals_);
  }
  return last_normals_[corner % 3];
}

void CreaseNormals::OfFace(uint32_t face,
                           std::array<float, 3> (&normals)[3]) const {
  const Corners& c = surface_.faces[face];
  bool known = false;
  Vec3 normal;
  for (int k = 0; k < 3; ++k) {
    const uint32_t fan = fan_of_[3 * face + k];
    if (fan < kOwnFace) {
      normals[k] = fan_normals_[fan];
      continue;
    }
    if (!known) normal = FaceNormalOf(model_, c);
    known = true;
    Vec3 own = normal;
    if (fan == kAlone) {
      const Vec3 sum = Vec3{0.0, 0.0, 0.0} + normal * CornerAngle(model_, c, k);
      if (!Cancels(sum)) own = Normalized(sum);
    }
    normals[k] = FileFloats(UpVector(own, up_));
  }
}

uint32_t DigestFloats(std::initializer_list<float> values) {
  uint64_t digest = 0;
  for (float value : values) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    digest = (digest ^ bits) * 0x9E3779B97F4A7C15u;
    digest ^= digest >> 29;
  }
  return static_cast<uint32_t>(digest >> 32);
}
