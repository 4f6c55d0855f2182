// The binary STL export for printing: a header naming the model and its
// unit, unit normals and no negative zeros.
#include "base/coding.h"
#include "t3m/export/exporters.h"
#include "t3m/export/model_name.h"

namespace {

constexpr size_t kStlHeaderBytes = 80;
// The header must not begin with "solid", which marks the text form; the
// unit comes before the name, so that a long name cannot cut it off.
constexpr char kStlHeader[] = "t3m binary STL, units: mm, model: ";

// A mesh checker matches corners by their bytes: -0 and +0 must not differ.
void AppendPoint(const Vec3& p, std::string* out) {
  for (float value : FileFloats(p)) PutFloat(out, value);
}

}  // namespace

bool ExportStl(const ExportJob& job, ExportOutput* output) {
  std::string& out = output->pending();
  std::string header = kStlHeader;
  header += job.name;
  header = CutUtf8(header, kStlHeaderBytes);
  header.resize(kStlHeaderBytes, '\0');
  out += header;
  PutFixed32(&out, static_cast<uint32_t>(job.surface.faces.size()));
  for (const Corners& c : job.surface.faces) {
    Vec3 p[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = UpPosition(job.model.vertices[c[k]], job.up);
    }
    AppendPoint(TriangleNormal(p[0], p[1], p[2]), &out);
    for (const Vec3& corner : p) AppendPoint(corner, &out);
    PutFixed16(&out, 0);  // no attributes
    if (!output->Flush()) return false;
  }
  return true;
}
