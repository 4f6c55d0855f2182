// Vertex normals that stay smooth across gentle bends and split at creases.
#ifndef TURNEL_T3M_EXPORT_CREASE_NORMALS_H_
#define TURNEL_T3M_EXPORT_CREASE_NORMALS_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "t3m/export/export_surface.h"
#include "t3m/geometry.h"
#include "t3m/model.h"

// Faces meeting across an edge at less than this are smoothed together. 50
// degrees keeps the default sweep of eight sides (45 degrees apart) round,
// shows the coarser sweeps (60 and 90 degrees) as the prisms they are, and
// keeps a flat foot or lid apart from the side it meets at a right angle.
constexpr double kCreaseDegrees = 50.0;

// A unit normal for each corner of each face (3 * face + k, in the surface's
// order). Around each position the faces form smoothing fans, as modellers'
// auto-smooth does: a fan runs on from face to face across each shared edge
// where the two meet at less than the crease angle, so only a sharp edge
// starts a new one, and faces that meet at the position alone never split
// it. Each corner takes its fan's mean normal, every face weighted by its
// angle at that position, so that how a band happens to be split into
// triangles does not tilt the result.
//
// Only a fan of several corners keeps its normal; a fan of one corner, as
// most are in a model whose faces share few edges, works its own out again
// when asked. So the cost is four bytes a corner and twelve a shared fan.
class CreaseNormals {
 public:
  CreaseNormals(const Model& model, const ExportSurface& surface, UpAxis up);

  // The corner's normal in the file's frame, as the file stores it.
  std::array<float, 3> Of(uint32_t corner) const;
  // The normals of the face's three corners: the face's own normal worked
  // out once for them all.
  void OfFace(uint32_t face, std::array<float, 3> (&normals)[3]) const;

 private:
  const Model& model_;
  const ExportSurface& surface_;
  UpAxis up_;
  // For each corner, the number of its fan among the fans of several
  // corners, or one of the marks below.
  std::vector<uint32_t> fan_of_;
  std::vector<std::array<float, 3>> fan_normals_;
  // The last face Of worked out, since the corners asked about one after
  // another are mostly of one face.
  mutable uint32_t last_face_ = UINT32_MAX;
  mutable std::array<float, 3> last_normals_[3];
};

// A 32-bit digest of a key's floats, for sorting equal keys together before
// the keys themselves are compared.
uint32_t DigestFloats(std::initializer_list<float> values);

// Numbers the corners' keys in the order the corners first reach them, and
// gives each corner its key's number. Equal keys must have equal digests (a
// 32-bit digest of each corner's key) and be in one group, which
// group_of(corner, digest) gives, below group_count. A corner that group_of
// puts at group_count or past it holds, in place of its digest, an earlier
// corner with its key already, and is left as it is. The corners are gathered
// by group, a share of them at a time, and each group sorted by the digests, so
// that the keys themselves, which key_of may have to work out again, are
// compared only where digests are equal.
template <typename GroupOf, typename KeyOf>
std::vector<uint32_t> NumberByFirstUse(uint32_t group_count,
                                       const GroupOf& group_of,
                                       std::vector<uint32_t> digests,
                                       const KeyOf& key_of, uint32_t* count) {
  const uint32_t corner_count = static_cast<uint32_t>(digests.size());
  std::vector<uint32_t> sizes(group_count, 0);
  // A corner's digest gives way to the first corner with its key once its
  // group is done.
  std::vector<bool> done(corner_count, false);
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    const uint32_t g = group_of(corner, digests[corner]);
    if (g < group_count) {
      ++sizes[g];
    } else {
      done[corner] = true;
    }
  }
  // A quarter of the corners at a time, or the largest group: the gathered
  // corners take four bytes each, as the digests do.
  const uint32_t share = std::max(
      (corner_count + 3) / 4,
      sizes.empty() ? 0 : *std::max_element(sizes.begin(), sizes.end()));
  const auto by_digest = [&digests](uint32_t a, uint32_t b) {
    return digests[a] < digests[b] || (digests[a] == digests[b] && a < b);
  };
  const auto by_key = [&key_of](uint32_t a, uint32_t b) {
    return key_of(a) < key_of(b);
  };
  std::vector<uint32_t> order;
  std::vector<uint32_t> ends;
  for (uint32_t first_group = 0; first_group < group_count;) {
    uint32_t end_group = first_group;
    uint32_t gathered = 0;
    while (end_group < group_count && gathered + sizes[end_group] <= share) {
      gathered += sizes[end_group++];
    }
    // By counting, each group's corners in the corners' order.
    ends.assign(end_group - first_group + 1, 0);
    for (uint32_t g = first_group; g < end_group; ++g) {
      ends[g - first_group + 1] = ends[g - first_group] + sizes[g];
    }
    order.resize(gathered);
    for (uint32_t corner = 0; corner < corner_count; ++corner) {
      if (done[corner]) continue;
      const uint32_t g = group_of(corner, digests[corner]);
      if (g >= first_group && g < end_group) {
        order[ends[g - first_group]++] = corner;
      }
    }
    for (uint32_t corner : order) done[corner] = true;
    size_t begin = 0;
    for (size_t g = 0; g + 1 < ends.size(); ++g) {
      const size_t end = ends[g];
      std::sort(order.begin() + begin, order.begin() + end, by_digest);
      for (size_t i = begin; i < end;) {
        size_t j = i + 1;
        while (j < end && digests[order[j]] == digests[order[i]]) ++j;
        // Equal digests all but always mean equal keys; where they do not,
        // the stable sort keeps each key's corners in the corners' order. In
        // the end each corner holds the first corner with its key.
        bool same = true;
        if (j > i + 1) {
          const auto key = key_of(order[i]);
          for (size_t k = i + 1; k < j && same; ++k) {
            same = key_of(order[k]) == key;
          }
          if (!same) {
            std::stable_sort(order.begin() + i, order.begin() + j, by_key);
          }
        }
        for (size_t k = i; k < j; ++k) {
          const bool starts =
              k == i || (!same && by_key(order[k - 1], order[k]));
          digests[order[k]] = starts ? order[k] : digests[order[k - 1]];
        }
        i = j;
      }
      begin = end;
    }
    first_group = end_group;
  }
  std::vector<uint32_t>().swap(order);
  // In the corners' order the first corner with a key comes before the rest,
  // which then find its number in the place of the earlier corner they
  // hold.
  uint32_t next = 0;
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    const uint32_t first = digests[corner];
    digests[corner] = first == corner ? next++ : digests[first];
  }
  *count = next;
  return digests;
}

#endif  // TURNEL_T3M_EXPORT_CREASE_NORMALS_H_
