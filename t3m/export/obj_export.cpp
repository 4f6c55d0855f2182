// The Wavefront OBJ export: welded positions, texture coordinates, normals
// and faces.
#include <map>
#include <vector>

#include "t3m/export/append_format.h"
#include "t3m/export/crease_normals.h"
#include "t3m/export/exporters.h"

bool ExportObj(const ExportJob& job, ExportOutput* output) {
  const Model& model = job.model;
  const ExportSurface& surface = job.surface;
  std::string& out = output->pending();
  AppendFormat(&out, "# t3m export: %u positions, %zu triangles\n",
               surface.position_count, surface.faces.size());
  // Nine significant digits bring every float back to the same bits.
  for (uint32_t record : FirstRecords(surface)) {
    const auto p = FileFloats(UpPosition(model.vertices[record], job.up));
    AppendFormat(&out, "v %.9g %.9g %.9g\n", p[0], p[1], p[2]);
    if (!output->Flush()) return false;
  }
  for (const MeshVertex& vertex : model.vertices) {
    AppendFormat(&out, "vt %.9g %.9g\n", FileFloat(vertex.u),
                 FileFloat(vertex.v));
    if (!output->Flush()) return false;
  }
  // Each distinct normal once, in the order the corners reach them.
  const std::vector<Vec3> normals = CornerNormals(model, surface);
  std::map<std::array<float, 3>, uint32_t> numbers;
  std::vector<uint32_t> normal_of(normals.size());
  for (size_t corner = 0; corner < normals.size(); ++corner) {
    const auto n = FileFloats(UpVector(normals[corner], job.up));
    auto inserted = numbers.emplace(n, static_cast<uint32_t>(numbers.size()));
    if (inserted.second) {
      AppendFormat(&out, "vn %.9g %.9g %.9g\n", n[0], n[1], n[2]);
      if (!output->Flush()) return false;
    }
    normal_of[corner] = inserted.first->second;
  }
  // OBJ counts from 1.
  for (size_t f = 0; f < surface.faces.size(); ++f) {
    out += 'f';
    for (int k = 0; k < 3; ++k) {
      const uint16_t record = surface.faces[f][k];
      AppendFormat(&out, " %u/%d/%u", surface.position_ids[record] + 1,
                   record + 1, normal_of[3 * f + k] + 1);
    }
    out += '\n';
    if (!output->Flush()) return false;
  }
  return true;
}
