// The Wavefront OBJ export: welded positions, texture coordinates, normals
// and faces.
#include <algorithm>
#include <numeric>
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
  // Each distinct normal once, in the order the corners reach them: the
  // corners sorted by their normal, each group's first corner ahead, give
  // each corner the first that shares its normal, and then, in the corners'
  // order, the normal's number in its place.
  const std::vector<Vec3> normals = CornerNormals(model, surface);
  const auto normal = [&](uint32_t corner) {
    return FileFloats(UpVector(normals[corner], job.up));
  };
  const uint32_t corner_count = static_cast<uint32_t>(normals.size());
  std::vector<uint32_t> normal_of(corner_count);
  {
    std::vector<uint32_t> order(corner_count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
      const auto normal_a = normal(a);
      const auto normal_b = normal(b);
      return normal_a < normal_b || (normal_a == normal_b && a < b);
    });
    for (uint32_t k = 0; k < corner_count; ++k) {
      const bool starts = k == 0 || normal(order[k - 1]) != normal(order[k]);
      normal_of[order[k]] = starts ? order[k] : normal_of[order[k - 1]];
    }
  }
  uint32_t count = 0;
  for (uint32_t corner = 0; corner < corner_count; ++corner) {
    const uint32_t first = normal_of[corner];
    if (first != corner) {
      normal_of[corner] = normal_of[first];
      continue;
    }
    normal_of[corner] = count++;
    const auto n = normal(corner);
    AppendFormat(&out, "vn %.9g %.9g %.9g\n", n[0], n[1], n[2]);
    if (!output->Flush()) return false;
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
