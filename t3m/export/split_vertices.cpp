// The vertices of a file that gives each vertex one normal and one texture
// coordinate: a position is split only where they differ.
#include "t3m/export/split_vertices.h"

#include <map>
#include <tuple>

#include "t3m/export/crease_normals.h"

SplitMesh SplitVertices(const Model& model, const ExportSurface& surface,
                        UpAxis up) {
  const std::vector<Vec3> normals = CornerNormals(model, surface);
  using Key = std::tuple<uint32_t, std::array<float, 3>, float, float>;
  std::map<Key, uint32_t> numbers;
  SplitMesh mesh;
  mesh.indices.reserve(normals.size());
  for (size_t corner = 0; corner < normals.size(); ++corner) {
    const uint32_t record = surface.faces[corner / 3][corner % 3];
    const MeshVertex& vertex = model.vertices[record];
    const SplitVertex split = {record, FileFloats(UpPosition(vertex, up)),
                               FileFloats(UpVector(normals[corner], up)),
                               FileFloat(vertex.u), FileFloat(vertex.v)};
    const Key key = {surface.position_ids[record], split.normal, split.u,
                     split.v};
    auto inserted =
        numbers.emplace(key, static_cast<uint32_t>(mesh.vertices.size()));
    if (inserted.second) mesh.vertices.push_back(split);
    mesh.indices.push_back(inserted.first->second);
  }
  return mesh;
}
