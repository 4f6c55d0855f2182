// The exports to the standard mesh formats, and the one table that names
// them: each writes the surface that PrepareSurface gives, the triangles with
// area, facing outwards.
#ifndef TURNEL_T3M_EXPORT_EXPORTERS_H_
#define TURNEL_T3M_EXPORT_EXPORTERS_H_

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "t3m/export/export_surface.h"
#include "t3m/model.h"

// What a writer is handed.
struct ExportJob {
  const Model& model;
  const ExportSurface& surface;
  UpAxis up;
  // The model's name, valid UTF-8 without control characters.
  std::string name;
};

// Where an export's bytes go: gathered a piece at a time and handed on in
// chunks, so that a file many times the model's size is never held whole.
class ExportOutput {
 public:
  // Takes the next chunk of the file; false when it could not.
  using Sink = std::function<bool(const char* data, size_t size)>;
  static constexpr size_t kChunkBytes = 64 * 1024;

  explicit ExportOutput(Sink sink) : sink_(std::move(sink)) {}

  // The bytes not yet handed on: a writer appends to them.
  std::string& pending() { return pending_; }
  // Hands the pending bytes on once they fill a chunk; false once the sink
  // has failed, after which a writer should stop.
  bool Flush() { return pending_.size() < kChunkBytes || Drain(); }
  // Hands on whatever is pending.
  bool Drain();
  bool sink_failed() const { return sink_failed_; }

 private:
  Sink sink_;
  std::string pending_;
  bool sink_failed_ = false;
};

// Writes the file to out, leaving its last bytes pending; false when a
// library it relies on or the sink fails. Running out of memory throws
// std::bad_alloc, whichever library it happens in.
using ExportWriter = bool (*)(const ExportJob& job, ExportOutput* out);

struct ExportFormat {
  const char* extension;  // with its dot, in lower case
  // The up axis the format's readers expect: printing formats are Z-up, OBJ
  // and glTF Y-up.
  UpAxis up;
  // Read by slicers, so a shape a printer cannot print is warned of.
  bool for_printing;
  ExportWriter write;
  // What the file holds, in a line of English for the README and the page.
  const char* holds;
};

// The whole file in bytes, for a caller that wants it in memory.
bool ExportToString(ExportWriter write, const ExportJob& job,
                    std::string* bytes);

// Every format, in the order the usage, the messages and the README list
// them.
const std::vector<ExportFormat>& ExportFormats();

// The format named by the path's extension, in any case; null for none.
const ExportFormat* FormatForPath(const std::string& path);

// The extensions, space-separated: ".stl .3mf …".
std::string ExtensionList();

// Wavefront OBJ text: one position for each welded position, so that the
// seam and the axis close; a texture coordinate for each record, so that the
// seam keeps u = 0 on one side and u = 1 on the other; the crease normals.
bool ExportObj(const ExportJob& job, ExportOutput* out);

// Binary STL for printing: a header naming the model and its unit, and unit
// face normals.
bool ExportStl(const ExportJob& job, ExportOutput* out);

// Binary little-endian PLY: the vertices the triangles use, with normals and
// texture coordinates named s and t, and the faces.
bool ExportPly(const ExportJob& job, ExportOutput* out);

// Binary glTF 2.0 in metres: positions, crease normals, texture coordinates
// (v counted from the top of the image, as glTF does) and indices.
bool ExportGlb(const ExportJob& job, ExportOutput* out);

// 3MF for slicers: one named object in millimetres, welded so that a closed
// model is manifold, in a clay base material, with a picture of it.
bool Export3mf(const ExportJob& job, ExportOutput* out);

#endif  // TURNEL_T3M_EXPORT_EXPORTERS_H_
