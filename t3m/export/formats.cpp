// The table of export formats: which file an extension asks for, which way is
// up in it, and what it holds.
#include <cctype>
#include <string>
#include <utility>

#include "t3m/export/exporters.h"

// Once a sink call has failed, every later Drain returns false and never calls the sink again. The
// pending bytes are cleared only after a successful hand-off, and when nothing is pending the sink
// is not called at all.
bool ExportOutput::Drain() {
  if (sink_failed_) return false;
  if (!pending_.empty() && !sink_(pending_.data(), pending_.size())) {
    sink_failed_ = true;
    return false;
  }
  pending_.clear();
  return true;
}

// Gathers everything the writer hands over into one string, and leaves bytes untouched when the
// writer or the last drain fails.
bool ExportToString(ExportWriter write, const ExportJob& job,
                    std::string* bytes) {
  std::string whole;
  ExportOutput out([&whole](const char* data, size_t size) {
    whole.append(data, size);
    return true;
  });
  // The final Drain hands over whatever the writer left pending without flushing it.
  if (!write(job, &out) || !out.Drain()) return false;
  *bytes = std::move(whole);
  return true;
}

// The table is built on the first call and lives until the program ends, so FormatForPath can
// return pointers into it. Its order is the order ExtensionList gives.
const std::vector<ExportFormat>& ExportFormats() {
  static const std::vector<ExportFormat> kFormats = {
      {".stl", UpAxis::kZ, true, ExportStl,
       "binary STL for printing: unit face normals, a header naming the model "
       "and `units: mm`"},
      {".3mf", UpAxis::kZ, true, Export3mf,
       "3MF for slicers: one object in millimetres named after the model, "
       "equal positions shared so a closed model is manifold, a clay base "
       "material and a 256 × 256 picture"},
      {".ply", UpAxis::kZ, true, ExportPly,
       "binary little-endian PLY: the vertices the triangles use, with "
       "normals (`nx`, `ny`, `nz`) and texture coordinates (`s`, `t`), and "
       "the triangles"},
      {".obj", UpAxis::kY, false, ExportObj,
       "Wavefront OBJ: equal positions shared, texture coordinates (`vt`) and "
       "normals (`vn`) of their own, triangles"},
      {".glb", UpAxis::kY, false, ExportGlb,
       "binary glTF 2.0 in metres (its node scales by 0.001): positions, "
       "normals, texture coordinates, indices, one double-sided clay "
       "material"},
  };
  return kFormats;
}

const ExportFormat* FormatForPath(const std::string& path) {
  // Because the search is from the end, "a.tar.stl" asks for ".stl", "dir.v2/model" has a dot
  // before its slash and names nothing, and "dir/.stl" names nothing because its dot comes
  // straight after the slash.
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  // A dot in a directory name, or a name that is nothing but the extension,
  // names no format.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return nullptr;
  }
  // The extension keeps its dot and is lowered, so "Part.STL" finds ".stl".
  std::string extension = path.substr(dot);
  for (char& c : extension) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const ExportFormat& format : ExportFormats()) {
    if (extension == format.extension) return &format;
  }
  return nullptr;
}

// With the table as built, the result is ".stl .3mf .ply .obj .glb".
std::string ExtensionList() {
  std::string list;
  for (const ExportFormat& format : ExportFormats()) {
    if (!list.empty()) list += ' ';
    list += format.extension;
  }
  return list;
}
