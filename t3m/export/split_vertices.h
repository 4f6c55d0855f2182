// The vertices of a file that gives each vertex one normal and one texture
// coordinate: a position is split only where they differ.
#ifndef TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_
#define TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_

#include <array>
#include <cstdint>
#include <vector>

#include "t3m/export/export_surface.h"
#include "t3m/model.h"

struct SplitVertex {
  uint32_t record;  // the first record that stands there
  std::array<float, 3> position;
  std::array<float, 3> normal;
  float u;
  float v;
};

struct SplitMesh {
  // Only the vertices the faces use, in the order the faces first reach them.
  std::vector<SplitVertex> vertices;
  // Three per face of the surface, in its order.
  std::vector<uint32_t> indices;
};

// Positions and normals in the file's frame, all without -0.
SplitMesh SplitVertices(const Model& model, const ExportSurface& surface,
                        UpAxis up);

#endif  // TURNEL_T3M_EXPORT_SPLIT_VERTICES_H_
