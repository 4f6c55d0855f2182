// Vertex normals that stay smooth across gentle bends and split at creases.
#include "t3m/export/crease_normals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "t3m/angle.h"
#include "t3m/fans.h"

namespace {

// The angle of the face at corner k, between its two edges.
double CornerAngle(const Model& model, const Corners& c, int k) {
  Vec3 p = PositionOf(model.vertices[c[k]]);
  Vec3 a = PositionOf(model.vertices[c[(k + 1) % 3]]) - p;
  Vec3 b = PositionOf(model.vertices[c[(k + 2) % 3]]) - p;
  return AngleBetween(a, b);
}

}  // namespace

std::vector<Vec3> CornerNormals(const Model& model,
                                const ExportSurface& surface) {
  const size_t face_count = surface.faces.size();
  std::vector<Vec3> face_normals(face_count);
  std::vector<PositionFace> faces(face_count);
  for (size_t f = 0; f < face_count; ++f) {
    const Corners& c = surface.faces[f];
    face_normals[f] = TriangleNormal(PositionOf(model.vertices[c[0]]),
                                     PositionOf(model.vertices[c[1]]),
                                     PositionOf(model.vertices[c[2]]));
    for (int k = 0; k < 3; ++k) {
      faces[f][k] = static_cast<PositionId>(surface.position_ids[c[k]]);
    }
  }
  const double min_cosine = std::cos(kCreaseDegrees * std::acos(-1.0) / 180);
  const std::vector<uint32_t> fans =
      FanNumbers(faces, surface.position_count, [&](uint32_t f, uint32_t g) {
        return Dot(face_normals[f], face_normals[g]) >= min_cosine;
      });

  // One sum a fan: fans are numbered from 0 in the corners' order.
  uint32_t fan_count = 0;
  for (uint32_t fan : fans) fan_count = std::max(fan_count, fan + 1);
  std::vector<Vec3> sums(fan_count, Vec3{0.0, 0.0, 0.0});
  for (size_t corner = 0; corner < 3 * face_count; ++corner) {
    const size_t f = corner / 3;
    const double angle =
        CornerAngle(model, surface.faces[f], static_cast<int>(corner % 3));
    sums[fans[corner]] = sums[fans[corner]] + face_normals[f] * angle;
  }
  std::vector<Vec3> normals(3 * face_count);
  for (size_t corner = 0; corner < 3 * face_count; ++corner) {
    // Every face in a fan leans less than the crease angle from the next, but
    // a fan may turn right round an apex: there its sum can all but cancel,
    // and a face's own normal serves better than a vanishing mean.
    const Vec3 sum = sums[fans[corner]];
    normals[corner] =
        Length(sum) > 1e-9 ? Normalized(sum) : face_normals[corner / 3];
  }
  return normals;
}
