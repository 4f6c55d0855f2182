// The 3MF export: the model as 3MF's XML, with a picture of it, packed in a
// zip.
#include <algorithm>
#include <string>
#include <vector>

#include "t3m/export/append_format.h"
#include "t3m/export/exporters.h"
#include "t3m/export/model_name.h"
#include "t3m/export/zip_archive.h"
#include "t3m/render/png_writer.h"
#include "t3m/render/renderer.h"

namespace {

// The size slicers draw a package's picture at.
constexpr int kThumbnailSide = 256;

// Declares content types by extension for the package's three kinds of entry: relationships, the
// model and the PNG picture.
constexpr char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
    "content-types\">\n"
    " <Default Extension=\"rels\" ContentType=\"application/"
    "vnd.openxmlformats-package.relationships+xml\"/>\n"
    " <Default Extension=\"model\" ContentType=\"application/"
    "vnd.ms-package.3dmanufacturing-3dmodel+xml\"/>\n"
    " <Default Extension=\"png\" ContentType=\"image/png\"/>\n"
    "</Types>\n";

// The targets must name the same paths that Export3mf gives its entries, with a leading slash
// added.
constexpr char kRelationships[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
    "relationships\">\n"
    " <Relationship Target=\"/3D/3dmodel.model\" Id=\"rel0\" "
    "Type=\"http://schemas.microsoft.com/3dmanufacturing/2013/01/3dmodel\"/>\n"
    " <Relationship Target=\"/Metadata/thumbnail.png\" Id=\"rel1\" "
    "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/"
    "metadata/thumbnail\"/>\n"
    "</Relationships>\n";

// One object in millimetres (one plot unit is one millimetre), each position
// once so that the seam and the axis close, named after the model and made of
// the picture's clay. No date: the same model gives the same bytes. Made a
// few thousand lines at a time: the whole text is many times the model.
class ModelXml : public ZipContent {
 public:
  // Vertices are written in the order of records_, and triangles name them by position_ids. So the
  // i-th record here must stand at position i.
  explicit ModelXml(const ExportJob& job)
      : job_(job), records_(FirstRecords(job.surface)) {}

  // Only the stage is reset. next_ is set to 0 when the head is written.
  void Rewind() override { stage_ = kHead; }

  // Each call appends one piece: the head, then up to kLinesAPiece vertex lines, then up to
  // kLinesAPiece triangle lines. It returns false only once kDone has been reached, and appends
  // nothing then. For example, 2500 records give vertex pieces of 1024, 1024 and 452 lines, and
  // the last of these also closes the vertices.
  bool Next(std::string* out) override {
    switch (stage_) {
      case kHead:
        AppendHead(out);
        stage_ = kVertices;
        next_ = 0;
        return true;
      case kVertices:
        // Nine significant digits bring every float back to the same bits.
        for (size_t end = std::min(records_.size(), next_ + kLinesAPiece);
             next_ < end; ++next_) {
          const auto p = FileFloats(
              UpPosition(job_.model.vertices[records_[next_]], job_.up));
          *out += "     <vertex x=\"";
          AppendFloat9(out, p[0]);
          *out += "\" y=\"";
          AppendFloat9(out, p[1]);
          *out += "\" z=\"";
          AppendFloat9(out, p[2]);
          *out += "\"/>\n";
        }
        // With no records, the first vertex call writes no lines but still closes the list.
        if (next_ == records_.size()) {
          *out += "    </vertices>\n    <triangles>\n";
          stage_ = kTriangles;
          next_ = 0;
        }
        return true;
      case kTriangles: {
        const std::vector<uint32_t>& ids = job_.surface.position_ids;
        const std::vector<Corners>& faces = job_.surface.faces;
        for (size_t end = std::min(faces.size(), next_ + kLinesAPiece);
             next_ < end; ++next_) {
          const Corners& c = faces[next_];
          *out += "     <triangle v1=\"";
          AppendUnsigned(out, ids[c[0]]);
          *out += "\" v2=\"";
          AppendUnsigned(out, ids[c[1]]);
          *out += "\" v3=\"";
          AppendUnsigned(out, ids[c[2]]);
          *out += "\"/>\n";
        }
        // The build item's objectid 2 and the object's pid 1 must match the ids written in
        // AppendHead.
        if (next_ == faces.size()) {
          *out +=
              "    </triangles>\n"
              "   </mesh>\n"
              "  </object>\n"
              " </resources>\n"
              " <build>\n"
              "  <item objectid=\"2\"/>\n"
              " </build>\n"
              "</model>\n";
          // The piece just appended is still reported with true. The following call returns false.
          stage_ = kDone;
        }
        return true;
      }
      case kDone:
        break;
    }
    return false;
  }

 private:
  enum Stage { kHead, kVertices, kTriangles, kDone };
  // Bounds how much text a single piece adds.
  static constexpr size_t kLinesAPiece = 1024;

  void AppendHead(std::string* out) const {
    // Escaped once and used twice: in the title and in the object's name.
    const std::string name = XmlEscaped(job_.name);
    *out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<model unit=\"millimeter\" xml:lang=\"en-US\" "
        "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
        " <metadata name=\"Title\">" +
        name +
        "</metadata>\n"
        " <metadata name=\"Application\">t3m</metadata>\n"
        " <resources>\n"
        "  <basematerials id=\"1\">\n";
    // Each of the three colour bytes is written as two uppercase hex digits.
    AppendFormat(out,
                 "   <base name=\"clay\" displaycolor=\"#%02X%02X%02X\"/>\n",
                 kClayRgb[0], kClayRgb[1], kClayRgb[2]);
    *out +=
        "  </basematerials>\n"
        "  <object id=\"2\" name=\"" +
        name +
        "\" type=\"model\" pid=\"1\" pindex=\"0\">\n"
        "   <mesh>\n"
        "    <vertices>\n";
  }

  const ExportJob& job_;
  const std::vector<uint32_t> records_;
  Stage stage_ = kHead;
  size_t next_ = 0;
};

}  // namespace

// The picture is rendered and encoded before anything is packed. If either step fails, the export
// returns false and no bytes reach out.
bool Export3mf(const ExportJob& job, ExportOutput* out) {
  Image picture;
  std::string png;
  if (!RenderModel(job.model, kThumbnailSide, kThumbnailSide, &picture) ||
      !EncodePng(picture, &png)) {
    return false;
  }
  ModelXml model(job);
  // The content comes from model, which PackZip goes through twice. model lives until PackZip
  // returns.
  ZipEntry model_entry = {"3D/3dmodel.model", "", true, &model};
  // The PNG entry is stored without deflating.
  return PackZip({{"[Content_Types].xml", kContentTypes},
                  {"_rels/.rels", kRelationships},
                  model_entry,
                  {"Metadata/thumbnail.png", png, false}},
                 [out](const char* data, size_t size) {
                   // Each piece of the archive is appended and flushed. A failed flush makes
                   // PackZip return false.
                   out->pending().append(data, size);
                   return out->Flush();
                 });
}
