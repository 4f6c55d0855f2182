// The studio page's calls into the WebAssembly t3m: the mesh the .glb export
// writes, crease normals and all, so that the view and the export never
// disagree; the picture t3m render draws, as pixels; the table of export
// formats, for the page's export menu; and what a turned model holds.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "t3m/export/export_surface.h"
#include "t3m/export/exporters.h"
#include "t3m/export/split_vertices.h"
#include "t3m/model_reader.h"
#include "t3m/render/renderer.h"
#include "t3m/vessel/capacity.h"
#include "t3m/vessel/turned_profile.h"

namespace {

// What T3mViewMesh points to: six 32-bit words, read by the page straight
// from the module's memory (HEAPU32 at pointer / 4).
//   [0] vertex count V
//   [1] index count, three a face
//   [2] address of V x (x, y, z) float32 positions, +Y up, in the model's
//       units (millimetres)
//   [3] address of V x (x, y, z) float32 unit normals
//   [4] address of V x (u, v) float32 texture coordinates, v counted up the
//       profile as in the model file (the .glb stores 1 - v)
//   [5] address of the uint32 indices into the vertices, counter-clockwise
//       seen from outside
// An empty surface gives counts of 0.
struct ViewMesh {
  uint32_t vertex_count;
  uint32_t index_count;
  const float* positions;
  const float* normals;
  const float* uvs;
  const uint32_t* indices;
};
static_assert(sizeof(ViewMesh) == 6 * 4, "the page reads six 32-bit words");

// The last mesh asked for, kept until the next call.
ViewMesh view;
std::vector<float> positions;
std::vector<float> normals;
std::vector<float> uvs;
std::vector<uint32_t> indices;

}  // namespace

// The view mesh of the model file at path, or 0 when it is not a model file
// t3m reads; valid until the next call. Grown memory moves the module's heap
// views, not these addresses.
extern "C" EMSCRIPTEN_KEEPALIVE const ViewMesh* T3mViewMesh(const char* path) {
  Model model;
  if (!ReadModelFile(path, &model).ok()) return nullptr;
  const ExportSurface surface = PrepareSurface(model);
  const SplitMesh mesh(model, surface, UpAxis::kY);
  positions.clear();
  normals.clear();
  uvs.clear();
  mesh.ForEachVertex([](const SplitVertex& vertex) {
    positions.insert(positions.end(), vertex.position.begin(),
                     vertex.position.end());
    normals.insert(normals.end(), vertex.normal.begin(), vertex.normal.end());
    uvs.push_back(vertex.u);
    uvs.push_back(vertex.v);
    return true;
  });
  indices = mesh.indices();
  view = {mesh.vertex_count(), static_cast<uint32_t>(indices.size()),
          positions.data(),    normals.data(),
          uvs.data(),          indices.data()};
  return &view;
}

// The table of export formats as JSON, in the table's order: [{"extension":
// ".stl", "up": "z", "forPrinting": true, "holds": "..."}, ...]. The texts
// are the table's own, which hold no character JSON must escape but the
// quote and the backslash.
extern "C" EMSCRIPTEN_KEEPALIVE const char* T3mFormats() {
  static std::string json;
  if (!json.empty()) return json.c_str();
  const auto quoted = [](const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  };
  json = "[";
  for (const ExportFormat& format : ExportFormats()) {
    if (json.size() > 1) json += ",";
    json += "{\"extension\":" + quoted(format.extension) + ",\"up\":\"" +
            (format.up == UpAxis::kY ? "y" : "z") +
            "\",\"forPrinting\":" + (format.for_printing ? "true" : "false") +
            ",\"holds\":" + quoted(format.holds) + "}";
  }
  json += "]";
  return json.c_str();
}

namespace {

// What T3mRenderPixels points to: three 32-bit words, width, height and the
// address of width x height x (R, G, B) bytes, rows top to bottom.
struct Pixels {
  uint32_t width;
  uint32_t height;
  const unsigned char* rgb;
};
static_assert(sizeof(Pixels) == 3 * 4, "the page reads three 32-bit words");

Pixels pixels;
Image picture;

}  // namespace

// The picture `t3m render /s:WIDTHxHEIGHT /v:AZIMUTH,ELEVATION` writes, as
// its pixels, for the model file at path; 0 when the file is no model t3m
// reads, has nothing to draw, or the size or the angles are out of their
// bounds. Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const Pixels* T3mRenderPixels(
    const char* path, int width, int height, int azimuth, int elevation) {
  if (width < 1 || width > kMaxImageSide || height < 1 ||
      height > kMaxImageSide || azimuth < -kMaxAzimuth ||
      azimuth > kMaxAzimuth || elevation < -kMaxElevation ||
      elevation > kMaxElevation) {
    return nullptr;
  }
  Model model;
  if (!ReadModelFile(path, &model).ok() ||
      !RenderModel(model, width, height, &picture, {azimuth, elevation})) {
    return nullptr;
  }
  pixels = {static_cast<uint32_t>(picture.width),
            static_cast<uint32_t>(picture.height), picture.rgb.data()};
  return &pixels;
}

// What the model file at path holds standing upright, as JSON, for the
// page's fill line: {"turned":true,"bottom":Y,"brim":Y,"fullMl":V,
// "filledMl":V}. bottom is the height where liquid poured down the axis
// lands, brim the lowest height it runs out over; fullMl is what "t3m info"
// prints as the capacity, unrounded, and filledMl what it holds filled to
// fill_height (to the brim where that is lower; 0 below the bottom). A
// model that holds nothing has equal bottom and brim and 0 ml. A model not
// turned from a profile gives {"turned":false}; 0 when the file is no model
// t3m reads. Valid until the next call. Numbers as %.17g, which JSON reads
// back to the same doubles.
extern "C" EMSCRIPTEN_KEEPALIVE const char* T3mCapacity(const char* path,
                                                        double fill_height) {
  static std::string json;
  Model model;
  if (!ReadModelFile(path, &model).ok()) return nullptr;
  TurnedProfile profile;
  if (!RecogniseTurned(model, &profile)) return "{\"turned\":false}";
  const Capacity capacity =
      MeasureCapacity(profile.points, profile.unit_area, fill_height);
  if (!capacity.measured) return "{\"turned\":false}";
  char text[256];
  std::snprintf(text, sizeof text,
                "{\"turned\":true,\"bottom\":%.17g,\"brim\":%.17g,"
                "\"fullMl\":%.17g,\"filledMl\":%.17g}",
                capacity.bottom_y, capacity.brim_y, capacity.full_ml,
                capacity.filled_ml);
  json = text;
  return json.c_str();
}
