// The binary little-endian PLY export: the vertices the triangles use, with
// normals and texture coordinates, and the faces.
#include <cstdio>

#include "base/coding.h"
#include "t3m/export/exporters.h"
#include "t3m/export/split_vertices.h"

bool ExportPly(const ExportJob& job, ExportOutput* output) {
  const SplitMesh mesh(job.model, job.surface, job.up);
  char header[512];
  // s and t are the names the common importers read texture coordinates by;
  // some of them skip texture_u and texture_v.
  std::snprintf(header, sizeof header,
                "ply\n"
                "format binary_little_endian 1.0\n"
                "comment t3m export, units: mm\n"
                "element vertex %u\n"
                "property float x\n"
                "property float y\n"
                "property float z\n"
                "property float nx\n"
                "property float ny\n"
                "property float nz\n"
                "property float s\n"
                "property float t\n"
                "element face %zu\n"
                "property list uchar int vertex_indices\n"
                "end_header\n",
                mesh.vertex_count(), job.surface.faces.size());
  std::string& out = output->pending();
  out += header;
  const bool written = mesh.ForEachVertex([&](const SplitVertex& vertex) {
    for (float value : vertex.position) PutFloat(&out, value);
    for (float value : vertex.normal) PutFloat(&out, value);
    PutFloat(&out, vertex.u);
    PutFloat(&out, vertex.v);
    return output->Flush();
  });
  if (!written) return false;
  const std::vector<uint32_t>& indices = mesh.indices();
  for (size_t k = 0; k < indices.size(); k += 3) {
    out.push_back(3);
    for (size_t i = k; i < k + 3; ++i) PutFixed32(&out, indices[i]);
    if (!output->Flush()) return false;
  }
  return true;
}
