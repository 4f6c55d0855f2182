// The vertices of a file that gives each vertex one normal and one texture
// coordinate: a position is split only where they differ.
#ifndef TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_
#define TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_

#include <array>
#include <cstdint>
#include <vector>

#include "t3m/export/crease_normals.h"
#include "t3m/export/export_surface.h"
#include "t3m/model.h"

struct SplitVertex {
  uint32_t record;  // the first record that stands there
  std::array<float, 3> position;
  std::array<float, 3> normal;
  float u;
  float v;
};

// Positions and normals in the file's frame, all without -0. The vertices
// are made again each time they are gone through rather than kept: a file
// of them can be ten times the model's size. The model and the surface must
// outlive it.
class SplitMesh {
 public:
  SplitMesh(const Model& model, const ExportSurface& surface, UpAxis up);

  // Only the vertices the faces use count.
  uint32_t vertex_count() const { return vertex_count_; }
  // Three per face of the surface, in its order.
  const std::vector<uint32_t>& indices() const { return indices_; }

  // Calls visit with each vertex, in the order the faces first reach them,
  // until it returns false; false then. Without normals, which are worked
  // out again on each pass, the vertices' normals are left zero.
  template <typename Visit>
  bool ForEachVertex(const Visit& visit, bool with_normals = true) const {
    uint32_t next = 0;
    for (uint32_t face = 0; 3 * face < indices_.size(); ++face) {
      // A corner that reaches a vertex first holds the next number.
      const uint32_t* corner_indices = &indices_[3 * face];
      if (corner_indices[0] != next && corner_indices[1] != next &&
          corner_indices[2] != next) {
        continue;
      }
      std::array<float, 3> normals[3] = {};
      if (with_normals) normals_.OfFace(face, normals);
      for (uint32_t k = 0; k < 3; ++k) {
        if (corner_indices[k] != next) continue;
        ++next;
        if (!visit(VertexAt(3 * face + k, normals[k]))) return false;
      }
    }
    return true;
  }

 private:
  SplitVertex VertexAt(uint32_t corner,
                       const std::array<float, 3>& normal) const;

  const Model& model_;
  const ExportSurface& surface_;
  UpAxis up_;
  CreaseNormals normals_;
  std::vector<uint32_t> indices_;
  uint32_t vertex_count_ = 0;
};

#endif  // TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_
