// The Wavefront OBJ export: welded positions, texture coordinates, normals
// and faces.
#include <vector>

#include "t3m/export/append_format.h"
#include "t3m/export/crease_normals.h"
#include "t3m/export/exporters.h"

namespace {

// A line of a tag and floats, as "%s %.9g %.9g\n" writes it: nine significant
// digits bring every float back to the same bits.
void AppendFloatLine(std::string* out, const char* tag,
                     std::initializer_list<float> values) {
  *out += tag;
  for (float value : values) {
    *out += ' ';
    AppendFloat9(out, value);
  }
  *out += '\n';
}

}  // namespace

bool ExportObj(const ExportJob& job, ExportOutput* output) {
  const Model& model = job.model;
  const ExportSurface& surface = job.surface;
  std::string& out = output->pending();
  AppendFormat(&out, "# t3m export: %u positions, %zu triangles\n",
               surface.position_count, surface.faces.size());
  for (uint32_t record : FirstRecords(surface)) {
    const auto p = FileFloats(UpPosition(model.vertices[record], job.up));
    AppendFloatLine(&out, "v", {p[0], p[1], p[2]});
    if (!output->Flush()) return false;
  }
  for (const MeshVertex& vertex : model.vertices) {
    AppendFloatLine(&out, "vt", {FileFloat(vertex.u), FileFloat(vertex.v)});
    if (!output->Flush()) return false;
  }

  // Each distinct normal once, in the order the corners reach them.
  const CreaseNormals normals(model, surface, job.up);
  const uint32_t corner_count = static_cast<uint32_t>(3 * surface.faces.size());
  // A corner whose normal a corner before it in its face has already holds
  // that corner and needs no sorting: on a model whose faces share few
  // edges, a face's corners mostly have its own normal.
  std::vector<uint32_t> digests(corner_count);
  std::vector<bool> known(corner_count, false);
  for (uint32_t face = 0; face < surface.faces.size(); ++face) {
    std::array<float, 3> face_normals[3];
    normals.OfFace(face, face_normals);
    for (uint32_t k = 0; k < 3; ++k) {
      const auto& n = face_normals[k];
      const uint32_t corner = 3 * face + k;
      digests[corner] = DigestFloats({n[0], n[1], n[2]});
      for (uint32_t before = 0; before < k && !known[corner]; ++before) {
        if (face_normals[before] == n) {
          known[corner] = true;
          digests[corner] = 3 * face + before;
        }
      }
    }
  }
  // Grouped by the digests' high bits, so that each sort is of a few
  // corners.
  constexpr uint32_t kGroups = 1 << 16;
  uint32_t normal_count = 0;
  const std::vector<uint32_t> normal_of = NumberByFirstUse(
      kGroups,
      [&known](uint32_t corner, uint32_t digest) {
        return known[corner] ? kGroups : digest >> 16;
      },
      std::move(digests), [&](uint32_t corner) { return normals.Of(corner); },
      &normal_count);
  std::vector<bool>().swap(known);

  // A corner that reaches a normal first holds the next number.
  uint32_t next = 0;
  for (uint32_t face = 0; face < surface.faces.size(); ++face) {
    const uint32_t* numbers = &normal_of[3 * face];
    if (numbers[0] != next && numbers[1] != next && numbers[2] != next) {
      continue;
    }
    std::array<float, 3> face_normals[3];
    normals.OfFace(face, face_normals);
    for (int k = 0; k < 3; ++k) {
      if (numbers[k] != next) continue;
      ++next;
      const auto& n = face_normals[k];
      AppendFloatLine(&out, "vn", {n[0], n[1], n[2]});
      if (!output->Flush()) return false;
    }
  }

  // OBJ counts from 1.
  for (size_t f = 0; f < surface.faces.size(); ++f) {
    out += 'f';
    for (int k = 0; k < 3; ++k) {
      const uint16_t record = surface.faces[f][k];
      out += ' ';
      AppendUnsigned(&out, surface.position_ids[record] + 1);
      out += '/';
      AppendUnsigned(&out, record + 1u);
      out += '/';
      AppendUnsigned(&out, normal_of[3 * f + k] + 1);
    }
    out += '\n';
    if (!output->Flush()) return false;
  }
  return true;
}
