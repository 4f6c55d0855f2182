// Fans: the faces around each position, grouped by the edges they share.
#include "t3m/fans.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

uint32_t Root(std::vector<uint32_t>* parent, uint32_t corner) {
  std::vector<uint32_t>& up = *parent;
  while (up[corner] != corner) {
    up[corner] = up[up[corner]];
    corner = up[corner];
  }
  return corner;
}

}  // namespace

std::vector<uint32_t> FanNumbers(const std::vector<PositionFace>& faces,
                                 uint32_t position_count, const FanJoin& join) {
  const size_t corner_count = 3 * faces.size();
  // The corners at each position, gathered by counting.
  std::vector<uint32_t> first(position_count + 1, 0);
  for (const PositionFace& face : faces) {
    for (uint32_t p : face) ++first[p + 1];
  }
  for (uint32_t p = 0; p < position_count; ++p) first[p + 1] += first[p];
  std::vector<uint32_t> at_position(corner_count);
  std::vector<uint32_t> next(first.begin(), first.end() - 1);
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    at_position[next[faces[corner / 3][corner % 3]]++] = corner;
  }

  std::vector<uint32_t> parent(corner_count);
  std::iota(parent.begin(), parent.end(), 0u);
  // The edges at one position, each as the position at its other end and
  // the corner whose face runs along it.
  std::vector<std::pair<uint32_t, uint32_t>> edges;
  for (uint32_t p = 0; p < position_count; ++p) {
    edges.clear();
    for (uint32_t k = first[p]; k < first[p + 1]; ++k) {
      const uint32_t corner = at_position[k];
      const PositionFace& face = faces[corner / 3];
      for (uint32_t step : {1u, 2u}) {
        const uint32_t q = face[(corner + step) % 3];
        if (q != p) edges.push_back({q, corner});
      }
    }
    std::sort(edges.begin(), edges.end());
    for (size_t k = 0; k < edges.size();) {
      size_t end = k + 1;
      while (end < edges.size() && edges[end].first == edges[k].first) ++end;
      // Where more than two faces share the edge, each is offered to the
      // next only, so that a crafted pile of faces costs no more than a
      // sheet.
      for (size_t i = k + 1; i < end; ++i) {
        const uint32_t a = edges[i - 1].second;
        const uint32_t b = edges[i].second;
        if (a / 3 != b / 3 && (!join || join(a / 3, b / 3))) {
          // The smaller corner becomes the root, so that each fan's root is
          // the first corner to reach it and every corner's parent comes
          // before it.
          const uint32_t root_a = Root(&parent, a);
          const uint32_t root_b = Root(&parent, b);
          parent[std::max(root_a, root_b)] = std::min(root_a, root_b);
        }
      }
      k = end;
    }
  }

  // Numbered in place, in the corners' order: a root gets the next number,
  // any other corner the number of its parent, which comes before it and so
  // holds its fan's number already. No second array the size of the corners
  // is needed.
  std::vector<uint32_t>().swap(at_position);
  uint32_t count = 0;
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    const uint32_t up = parent[corner];
    parent[corner] = up == corner ? count++ : parent[up];
  }
  return parent;
}
