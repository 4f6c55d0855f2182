// The figures "t3m info" reports: size, area, collapsed triangles, whether
// the surface is closed, the volume it encloses, and what keeps it from
// being printed.
#include "t3m/mesh_stats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "t3m/fans.h"
#include "t3m/weld.h"

namespace {

// One side of a triangle between two welded positions, as the triangle runs
// along it: the position it leaves in the high 16 bits, the one it reaches in
// the low. Four bytes a side, since a position number fits in 16 bits.
using EdgeUse = uint32_t;

void AddBounds(const Model& model, MeshStats* stats) {
  if (model.vertices.empty()) return;
  stats->has_bounds = true;
  stats->min = stats->max = PositionOf(model.vertices[0]);
  for (const MeshVertex& vertex : model.vertices) {
    Vec3 p = PositionOf(vertex);
    stats->min = {std::min(stats->min.x, p.x), std::min(stats->min.y, p.y),
                  std::min(stats->min.z, p.z)};
    stats->max = {std::max(stats->max.x, p.x), std::max(stats->max.y, p.y),
                  std::max(stats->max.z, p.z)};
  }
}

// Sorts [begin, end) by a radix sort of two 16-bit passes, through scratch:
// a tenth of the time a comparison sort takes on a million uses.
void SortUses(std::vector<EdgeUse>::iterator begin,
              std::vector<EdgeUse>::iterator end,
              std::vector<EdgeUse>* scratch) {
  scratch->resize(static_cast<size_t>(end - begin));
  std::vector<uint32_t> starts(0x10001);
  for (int shift : {0, 16}) {
    const bool back = shift != 0;
    std::fill(starts.begin(), starts.end(), 0);
    for (auto it = begin; it != end; ++it)
      ++starts[(*it >> shift & 0xFFFF) + 1];
    for (size_t k = 1; k < starts.size(); ++k) starts[k] += starts[k - 1];
    if (back) {
      for (EdgeUse use : *scratch)
        *(begin + starts[use >> shift & 0xFFFF]++) = use;
    } else {
      for (auto it = begin; it != end; ++it) {
        (*scratch)[starts[*it >> shift & 0xFFFF]++] = *it;
      }
    }
  }
}

void CountEdges(std::vector<EdgeUse>* uses, MeshStats* stats) {
  // The uses that run from the lower position to the higher (forwards)
  // ahead of the rest, each turned to name its edge the same way, and both
  // parts sorted as plain numbers: then one walk along both gathers each
  // edge's uses.
  const auto forward_end =
      std::partition(uses->begin(), uses->end(),
                     [](EdgeUse use) { return (use >> 16) < (use & 0xFFFF); });
  for (auto it = forward_end; it != uses->end(); ++it) {
    *it = *it << 16 | *it >> 16;
  }
  {
    std::vector<EdgeUse> scratch;
    SortUses(uses->begin(), forward_end, &scratch);
    SortUses(forward_end, uses->end(), &scratch);
  }
  auto forward = uses->begin();
  auto backward = forward_end;
  while (forward != forward_end || backward != uses->end()) {
    const EdgeUse edge = backward == uses->end() || (forward != forward_end &&
                                                     *forward < *backward)
                             ? *forward
                             : *backward;
    size_t forwards = 0;
    size_t count = 0;
    for (; forward != forward_end && *forward == edge; ++forward) ++forwards;
    for (count = forwards; backward != uses->end() && *backward == edge;
         ++backward) {
      ++count;
    }
    ++stats->edge_count;
    if (count == 1) {
      ++stats->open_edges;
    } else if (count > 2) {
      ++stats->crowded_edges;
    } else if (forwards != 1) {
      ++stats->miswound_edges;
    }
  }
}

// Counts the positions whose faces form more than one fan, however sharply
// the faces of a fan meet.
int32_t CountNonManifoldVertices(const std::vector<PositionFace>& faces,
                                 uint32_t position_count) {
  const std::vector<uint32_t> fans = FanNumbers(faces, position_count, nullptr);
  const uint32_t kNone = UINT32_MAX;
  std::vector<uint32_t> fan_at(position_count, kNone);
  std::vector<bool> counted(position_count, false);
  int32_t count = 0;
  for (size_t corner = 0; corner < fans.size(); ++corner) {
    const uint32_t p = faces[corner / 3][corner % 3];
    if (fan_at[p] == kNone) {
      fan_at[p] = fans[corner];
    } else if (fan_at[p] != fans[corner] && !counted[p]) {
      counted[p] = true;
      ++count;
    }
  }
  return count;
}

}  // namespace

std::vector<PrintProblem> PrintProblems(const MeshStats& stats) {
  std::vector<PrintProblem> problems;
  if (!stats.closed) problems.push_back(PrintProblem::kNotClosed);
  if (stats.nonmanifold_vertices > 0) {
    problems.push_back(PrintProblem::kNonManifoldVertices);
  }
  if (stats.zero_volume) {
    problems.push_back(PrintProblem::kZeroVolume);
  }
  return problems;
}

MeshStats ComputeStats(const Model& model) {
  return ComputeStats(model, WeldPositions(model));
}

MeshStats ComputeStats(const Model& model, const std::vector<uint32_t>& ids) {
  MeshStats stats;
  stats.vertex_count = static_cast<int32_t>(model.vertices.size());
  stats.conn_count = static_cast<int32_t>(model.conns.size());
  stats.triangle_count = model.TriangleCount();
  AddBounds(model, &stats);
  // Volumes taken about the middle of the box lose less to cancellation.
  const Vec3 origin = (stats.min + stats.max) * 0.5;
  std::vector<EdgeUse> uses;
  uses.reserve(3 * static_cast<size_t>(stats.triangle_count));
  std::vector<PositionFace> faces;
  faces.reserve(static_cast<size_t>(stats.triangle_count));
  // The sum of the volume terms' sizes, against which the volume is zero.
  double volume_scale = 0.0;
  int32_t kept = 0;
  for (int32_t t = 0; t < stats.triangle_count; ++t) {
    Vec3 cross = FaceCross(model, t);
    stats.area += 0.5 * Length(cross);
    if (cross.x == 0.0 && cross.y == 0.0 && cross.z == 0.0) {
      ++stats.zero_area_triangles;
      continue;
    }
    ++kept;
    std::array<uint16_t, 3> c = OutwardCorners(model, t);
    Vec3 a = PositionOf(model.vertices[c[0]]) - origin;
    Vec3 b = PositionOf(model.vertices[c[1]]) - origin;
    Vec3 d = PositionOf(model.vertices[c[2]]) - origin;
    const double term = Dot(a, Cross(b, d)) / 6.0;
    stats.volume += term;
    volume_scale += std::fabs(term);
    const PositionFace face = {static_cast<PositionId>(ids[c[0]]),
                               static_cast<PositionId>(ids[c[1]]),
                               static_cast<PositionId>(ids[c[2]])};
    faces.push_back(face);
    for (int k = 0; k < 3; ++k) {
      uses.push_back(EdgeUse{face[k]} << 16 | face[(k + 1) % 3]);
    }
  }
  CountEdges(&uses, &stats);
  // Freed before the fans are found, which need as much again.
  std::vector<EdgeUse>().swap(uses);
  stats.closed = kept > 0 && stats.open_edges == 0 &&
                 stats.crowded_edges == 0 && stats.miswound_edges == 0;
  // Rounding leaves a flat solid's volume at most a few units in the last
  // place of its terms; a millionth of them is far above that and far below
  // any solid a printer could make.
  stats.zero_volume =
      kept > 0 && std::fabs(stats.volume) <= 1e-6 * volume_scale;
  const uint32_t position_count =
      ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end()) + 1;
  stats.nonmanifold_vertices = CountNonManifoldVertices(faces, position_count);
  return stats;
}
