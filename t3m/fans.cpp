// Fans: the faces around each position, grouped by the edges they share.
#include "t3m/fans.h"

#include <algorithm>
#include <numeric>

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
  // The edges at one position, each as the corner whose face runs along it,
  // twice over, with the step to the edge's other end: four bytes an edge,
  // sized once for the most crowded position. Where a position has few
  // enough corners, the edge's other end sits in the high half and the
  // corner's place at the position in the low, so that a plain sort orders
  // them; at a crowded one the corner's own number stands there, and the
  // edges are laid out by their other ends by counting, each end's in the
  // corners' order.
  uint32_t most = 0;
  for (uint32_t p = 0; p < position_count; ++p) {
    most = std::max(most, first[p + 1] - first[p]);
  }
  std::vector<uint32_t> edges;
  edges.reserve(2 * static_cast<size_t>(most));
  std::vector<uint32_t> end_starts;
  const auto far_end = [&faces](uint32_t corner, uint32_t step) -> uint32_t {
    return faces[corner / 3][(corner + 1 + step) % 3];
  };
  for (uint32_t p = 0; p < position_count; ++p) {
    const uint32_t base = first[p];
    const bool packed = first[p + 1] - base <= 0x8000;
    const auto corner_of = [&](uint32_t edge) {
      return packed ? at_position[base + ((edge & 0xFFFF) >> 1)] : edge >> 1;
    };
    const auto end_of = [&](uint32_t edge) {
      return packed ? edge >> 16 : far_end(edge >> 1, edge & 1);
    };
    // Calls add(q, corner, step) for each edge, in the corners' order.
    const auto for_each_edge = [&](const auto& add) {
      for (uint32_t k = base; k < first[p + 1]; ++k) {
        const uint32_t corner = at_position[k];
        for (uint32_t step : {0u, 1u}) {
          const uint32_t q = far_end(corner, step);
          if (q != p) add(q, k - base, corner, step);
        }
      }
    };
    edges.clear();
    if (packed) {
      for_each_edge([&](uint32_t q, uint32_t place, uint32_t, uint32_t step) {
        edges.push_back(q << 16 | (2 * place + step));
      });
      std::sort(edges.begin(), edges.end());
    } else {
      end_starts.assign(position_count + 1, 0);
      for_each_edge([&](uint32_t q, uint32_t, uint32_t, uint32_t) {
        ++end_starts[q + 1];
      });
      for (uint32_t q = 0; q < position_count; ++q) {
        end_starts[q + 1] += end_starts[q];
      }
      edges.resize(end_starts[position_count]);
      for_each_edge([&](uint32_t q, uint32_t, uint32_t corner, uint32_t step) {
        edges[end_starts[q]++] = corner << 1 | step;
      });
    }
    for (size_t k = 0; k < edges.size();) {
      size_t end = k + 1;
      while (end < edges.size() && end_of(edges[end]) == end_of(edges[k])) {
        ++end;
      }
      // Where more than two faces share the edge, each is offered to the
      // next only, so that a crafted pile of faces costs no more than a
      // sheet.
      for (size_t i = k + 1; i < end; ++i) {
        const uint32_t a = corner_of(edges[i - 1]);
        const uint32_t b = corner_of(edges[i]);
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
  std::vector<uint32_t>().swap(edges);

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
