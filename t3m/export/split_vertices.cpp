// The vertices of a file that gives each vertex one normal and one texture
// coordinate: a position is split only where they differ.
#include "t3m/export/split_vertices.h"

#include <tuple>
#include <utility>

// Each corner gets a vertex number in indices_, with vertex_count_ counting them. A corner's
// vertex is keyed by its crease normal and its texture coordinate as the file writes them, and
// corners are grouped by their position's id.
SplitMesh::SplitMesh(const Model& model, const ExportSurface& surface,
                     UpAxis up)
    : model_(model), surface_(surface), up_(up), normals_(model, surface, up) {
  // A corner is numbered 3 * face + k. For example, corner 7 is face 2, corner 1, and this returns
  // that corner's record.
  const auto record_of = [&](uint32_t corner) {
    return surface.faces[corner / 3][corner % 3];
  };
  const uint32_t corner_count = static_cast<uint32_t>(3 * surface.faces.size());
  // The full key of a corner's vertex. It is built from the same five floats that its digest is
  // made from.
  const auto key_of = [&](uint32_t corner) {
    const MeshVertex& vertex = model.vertices[record_of(corner)];
    return std::make_tuple(normals_.Of(corner), FileFloat(vertex.u),
                           FileFloat(vertex.v));
  };
  std::vector<uint32_t> digests(corner_count);
  // The normals are fetched per face, all three corners at once, with OfFace. Each corner's digest
  // sits at the same index, 3 * face + k, that key_of reads.
  for (uint32_t face = 0; face < surface.faces.size(); ++face) {
    std::array<float, 3> normals[3];
    normals_.OfFace(face, normals);
    for (int k = 0; k < 3; ++k) {
      const auto& n = normals[k];
      const MeshVertex& vertex = model.vertices[surface.faces[face][k]];
      digests[3 * face + k] = DigestFloats(
          {n[0], n[1], n[2], FileFloat(vertex.u), FileFloat(vertex.v)});
    }
  }

  // Only corners at one position can share a vertex.
  indices_ = NumberByFirstUse(
      surface.position_count,
      [&](uint32_t corner, uint32_t) {
        // Corners are grouped by the position of their record.
        return surface.position_ids[record_of(corner)];
      },
      std::move(digests), key_of, &vertex_count_);
}

// The normal is passed in rather than looked up, so ForEachVertex can supply one face's three
// normals, or zeros.
SplitVertex SplitMesh::VertexAt(uint32_t corner,
                                const std::array<float, 3>& normal) const {
  const uint16_t record = surface_.faces[corner / 3][corner % 3];
  const MeshVertex& vertex = model_.vertices[record];
  return {record, FileFloats(UpPosition(vertex, up_)), normal,
          FileFloat(vertex.u), FileFloat(vertex.v)};
}
