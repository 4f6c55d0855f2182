// The 3MF export: the model as 3MF's XML, with a picture of it, packed in a
// zip.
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
// the picture's clay. No date: the same model gives the same bytes.
std::string ModelXml(const ExportJob& job) {
  const std::string name = XmlEscaped(job.name);
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<model unit=\"millimeter\" xml:lang=\"en-US\" "
      "xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n"
      " <metadata name=\"Title\">" +
      name +
      "</metadata>\n"
      " <metadata name=\"Application\">t3m</metadata>\n"
      " <resources>\n"
      "  <basematerials id=\"1\">\n";
  AppendFormat(&xml,
               "   <base name=\"clay\" displaycolor=\"#%02X%02X%02X\"/>\n",
               kClayRgb[0], kClayRgb[1], kClayRgb[2]);
  xml +=
      "  </basematerials>\n"
      "  <object id=\"2\" name=\"" +
      name +
      "\" type=\"model\" pid=\"1\" pindex=\"0\">\n"
      "   <mesh>\n"
      "    <vertices>\n";
  // Nine significant digits bring every float back to the same bits.
  for (uint32_t record : FirstRecords(job.surface)) {
    const auto p = FileFloats(UpPosition(job.model.vertices[record], job.up));
    AppendFormat(&xml, "     <vertex x=\"%.9g\" y=\"%.9g\" z=\"%.9g\"/>\n",
                 p[0], p[1], p[2]);
  }
  xml += "    </vertices>\n    <triangles>\n";
  const std::vector<uint32_t>& ids = job.surface.position_ids;
  for (const Corners& c : job.surface.faces) {
    AppendFormat(&xml, "     <triangle v1=\"%u\" v2=\"%u\" v3=\"%u\"/>\n",
                 ids[c[0]], ids[c[1]], ids[c[2]]);
  }
  xml +=
      "    </triangles>\n"
      "   </mesh>\n"
      "  </object>\n"
      " </resources>\n"
      " <build>\n"
      "  <item objectid=\"2\"/>\n"
      " </build>\n"
      "</model>\n";
  return xml;
}

}  // namespace

bool Export3mf(const ExportJob& job, ExportOutput* out) {
  Image picture;
  std::string png;
  if (!RenderModel(job.model, kThumbnailSide, kThumbnailSide, &picture) ||
      !EncodePng(picture, &png)) {
    return false;
  }
  return PackZip({{"[Content_Types].xml", kContentTypes},
                  {"_rels/.rels", kRelationships},
                  {"3D/3dmodel.model", ModelXml(job)},
                  {"Metadata/thumbnail.png", png, false}},
                 &out->pending());
}
