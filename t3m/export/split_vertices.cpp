// The vertices of a file that gives each vertex one normal and one texture
// coordinate: a position is split only where they differ.
#include "t3m/export/split_vertices.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "t3m/export/crease_normals.h"

SplitMesh SplitVertices(const Model& model, const ExportSurface& surface,
                        UpAxis up) {
  const std::vector<Vec3> normals = CornerNormals(model, surface);
  const auto record_of = [&](uint32_t corner) {
    return surface.faces[corner / 3][corner % 3];
  };
  const auto key_of = [&](uint32_t corner) {
    const MeshVertex& vertex = model.vertices[record_of(corner)];
    return std::make_tuple(surface.position_ids[record_of(corner)],
                           FileFloats(UpVector(normals[corner], up)),
                           FileFloat(vertex.u), FileFloat(vertex.v));
  };
  // The corners sorted by what a vertex holds, the first corner of each
  // group of equal ones ahead of the rest: a sort of four bytes a corner
  // where a map would cost a node each.
  const uint32_t corner_count = static_cast<uint32_t>(normals.size());
  std::vector<uint32_t> order(corner_count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const auto key_a = key_of(a);
    const auto key_b = key_of(b);
    return key_a < key_b || (!(key_b < key_a) && a < b);
  });
  // Each corner's first equal corner, then, in the corners' order, the
  // number of its vertex in place of it.
  SplitMesh mesh;
  mesh.indices.resize(corner_count);
  for (uint32_t k = 0; k < corner_count; ++k) {
    const bool starts = k == 0 || key_of(order[k - 1]) < key_of(order[k]);
    mesh.indices[order[k]] = starts ? order[k] : mesh.indices[order[k - 1]];
  }
  std::vector<uint32_t>().swap(order);
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    const uint32_t first = mesh.indices[corner];
    if (first != corner) {
      mesh.indices[corner] = mesh.indices[first];
      continue;
    }
    const uint16_t record = record_of(corner);
    const MeshVertex& vertex = model.vertices[record];
    mesh.indices[corner] = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({record, FileFloats(UpPosition(vertex, up)),
                             FileFloats(UpVector(normals[corner], up)),
                             FileFloat(vertex.u), FileFloat(vertex.v)});
  }
  return mesh;
}
