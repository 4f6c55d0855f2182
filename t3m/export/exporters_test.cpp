// What each export writes: the format and up axis chosen, the surface read
// back as a closed outward solid, and the details each format's readers
// depend on.
#include "t3m/export/exporters.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "t3m/export/append_format.h"
#include "t3m/export/model_name.h"
#include "t3m/geometry.h"
#include "t3m/mesh_stats.h"
#include "t3m/render/png_writer.h"
#include "t3m/render/renderer.h"
#include "t3m/test_models.h"

namespace {

float FloatAt(const std::string& bytes, size_t offset) {
  float value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

Vec3 PointAt(const std::string& bytes, size_t offset) {
  return {FloatAt(bytes, offset), FloatAt(bytes, offset + 4),
          FloatAt(bytes, offset + 8)};
}

// A model made of positions and faces wound counter-clockwise from outside,
// as each format's own reader would take them.
struct ReadBack {
  Positions positions;
  Faces faces;
  void Add(const Vec3& p) {
    positions.push_back({static_cast<float>(p.x), static_cast<float>(p.y),
                         static_cast<float>(p.z)});
  }
};

// The vertex and face lines of OBJ or of 3MF's XML, by their own patterns.
ReadBack FromLines(const std::string& text, const char* vertex,
                   const char* face, int face_base) {
  ReadBack back;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    float x, y, z;
    unsigned a, b, c;
    if (std::sscanf(line.c_str(), vertex, &x, &y, &z) == 3) {
      back.positions.push_back({x, y, z});
    } else if (std::sscanf(line.c_str(), face, &a, &b, &c) == 3) {
      back.faces.push_back({uint16_t(a - face_base), uint16_t(b - face_base),
                            uint16_t(c - face_base)});
    }
  }
  return back;
}

// One entry of a zip package, or "" where it has none of that name.
std::string UnzipEntry(const std::string& bytes, const char* name) {
  zip_source_t* source =
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, nullptr);
  if (archive == nullptr) return "";
  zip_stat_t stat;
  std::string content;
  zip_file_t* file = zip_fopen(archive, name, 0);
  if (file != nullptr && zip_stat(archive, name, 0, &stat) == 0) {
    content.resize(stat.size);
    zip_fread(file, &content[0], content.size());
    zip_fclose(file);
  }
  zip_close(archive);
  return content;
}

// A file's mesh as faces over its own vertices.
ReadBack FromMesh(const FileMesh& mesh) {
  ReadBack back;
  for (const Vec3& p : mesh.positions) back.Add(p);
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    back.faces.push_back({uint16_t(mesh.indices[i]),
                          uint16_t(mesh.indices[i + 1]),
                          uint16_t(mesh.indices[i + 2])});
  }
  return back;
}

std::string Bytes(const char* extension, const Model& model, UpAxis up,
                  const std::string& name = "m") {
  const ExportSurface surface = PrepareSurface(model);
  std::string bytes;
  const ExportFormat* format = FormatForPath(std::string("m") + extension);
  EXPECT_TRUE(format != nullptr &&
              ExportToString(format->write, {model, surface, up, name}, &bytes))
      << extension;
  return bytes;
}

ReadBack Export(const char* extension, const Model& model, UpAxis up) {
  const std::string bytes = Bytes(extension, model, up);
  const std::string format = extension;
  ReadBack back;
  if (format == ".obj") {
    return FromLines(bytes, "v %f %f %f", "f %u/%*u/%*u %u/%*u/%*u %u/%*u/%*u",
                     1);
  }
  if (format == ".stl") {
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
      for (size_t k = 1; k <= 3; ++k) back.Add(PointAt(bytes, at + 12 * k));
      uint16_t n = uint16_t(back.positions.size());
      back.faces.push_back({uint16_t(n - 3), uint16_t(n - 2), uint16_t(n - 1)});
    }
    return back;
  }
  if (format == ".ply") return FromMesh(ReadPly(bytes));
  if (format == ".glb") return FromMesh(ReadGlb(bytes));
  return FromLines(UnzipEntry(bytes, "3D/3dmodel.model"),
                   " <vertex x=\"%f\" y=\"%f\" z=\"%f\"/>",
                   " <triangle v1=\"%u\" v2=\"%u\" v3=\"%u\"/>", 0);
}

// The pyramid drawn from the top down: its faces wound inwards.
Model DrawnDownwards() {
  Model model = AxisPyramid(-0.0f);
  for (size_t k = 0; k < model.conns.size(); k += 3) {
    std::swap(model.conns[k + 1], model.conns[k + 2]);
  }
  return model;
}

TEST(ExportersTest, TheExtensionChoosesTheFormatAndItsUpAxis) {
  const struct {
    const char* path;
    const char* extension;  // null for none
    UpAxis up;
  } kCases[] = {
      {"a.obj", ".obj", UpAxis::kY},      {"out/A.STL", ".stl", UpAxis::kZ},
      {"m.Ply", ".ply", UpAxis::kZ},      {"./m.glb", ".glb", UpAxis::kY},
      {"m.3MF", ".3mf", UpAxis::kZ},      {"m.gltf", nullptr, UpAxis::kZ},
      {"m.obj.txt", nullptr, UpAxis::kZ}, {".obj", nullptr, UpAxis::kZ},
      {"dir/.stl", nullptr, UpAxis::kZ},  {"x.obj/m", nullptr, UpAxis::kZ},
      {"m", nullptr, UpAxis::kZ},
  };
  for (const auto& c : kCases) {
    const ExportFormat* format = FormatForPath(c.path);
    ASSERT_EQ(format == nullptr, c.extension == nullptr) << c.path;
    if (format != nullptr) {
      EXPECT_STREQ(format->extension, c.extension) << c.path;
      EXPECT_EQ(format->up, c.up) << c.path;
    }
  }
  EXPECT_EQ(ExtensionList(), ".stl .3mf .ply .obj .glb");
}

// The README's table of formats is the program's own, row for row.
TEST(ExportersTest, TheReadmeListsTheFormatTable) {
  std::string table = "| Extension | Up | What is written |\n|---|---|---|\n";
  for (const ExportFormat& format : ExportFormats()) {
    table += std::string("| `") + format.extension + "` | " +
             (format.up == UpAxis::kY ? "Y" : "Z") + " | " + format.holds +
             " |\n";
  }
  std::ifstream in(std::string(T3M_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  EXPECT_NE(readme.str().find(table), std::string::npos)
      << "the README should hold:\n"
      << table;
}

// Read back by the format's own rules and welded, every export of a solid
// drawn from the top down is closed, faces outwards and stands upright along
// the axis asked for.
TEST(ExportersTest, EveryExportReadsBackAsAnOutwardSolidAlongItsUpAxis) {
  const struct {
    const char* name;
    const char* extension;
    UpAxis up;
    size_t positions;  // 0 where a position may be split
  } kCases[] = {
      {"obj", ".obj", UpAxis::kY, 5},      {"obj z-up", ".obj", UpAxis::kZ, 5},
      {"stl", ".stl", UpAxis::kZ, 0},      {"stl y-up", ".stl", UpAxis::kY, 0},
      {"ply", ".ply", UpAxis::kZ, 0},      {"glb", ".glb", UpAxis::kY, 0},
      {"glb z-up", ".glb", UpAxis::kZ, 0}, {"3mf", ".3mf", UpAxis::kZ, 5},
      {"3mf y-up", ".3mf", UpAxis::kY, 5},
  };
  for (const auto& c : kCases) {
    ReadBack back = Export(c.extension, DrawnDownwards(), c.up);
    if (c.positions > 0) {
      EXPECT_EQ(back.positions.size(), c.positions) << c.name;
    }
    EXPECT_EQ(back.faces.size(), 6u) << c.name;  // the collapsed four left out
    MeshStats stats = ComputeStats(MakeModel(back.positions, back.faces));
    EXPECT_TRUE(stats.closed) << c.name;
    EXPECT_NEAR(stats.volume, 4.0 / 3, 1e-6) << c.name;
    // The pyramid stands 1 high on a 2 by 2 base.
    const Vec3 height = c.up == UpAxis::kY ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    EXPECT_EQ(Dot(stats.min, height), 0.0) << c.name;
    EXPECT_EQ(Dot(stats.max, height), 1.0) << c.name;
    EXPECT_EQ(Length(stats.max - stats.min), std::sqrt(9.0)) << c.name;
  }
}

// A model past the thousand lines the 3MF's text is made in at a time: its
// package holds the same positions and faces as the OBJ, made at once.
TEST(ExportersTest, AModelOfManyPiecesIsWholeInItsPackage) {
  Positions positions;
  Faces faces;
  for (int k = 0; k <= 1500; ++k) {
    positions.push_back({float(k), 0, 0});
    positions.push_back({float(k), 1, float(k % 7)});
    if (k == 0) continue;
    const uint16_t a = uint16_t(2 * k - 2);
    faces.push_back({a, uint16_t(a + 2), uint16_t(a + 3)});
    faces.push_back({a, uint16_t(a + 3), uint16_t(a + 1)});
  }
  const Model model = MakeModel(positions, faces);
  const ReadBack package = Export(".3mf", model, UpAxis::kZ);
  const ReadBack obj = Export(".obj", model, UpAxis::kZ);
  EXPECT_EQ(package.positions.size(), 3002u);
  EXPECT_EQ(package.faces.size(), 3000u);
  EXPECT_EQ(package.positions, obj.positions);
  EXPECT_EQ(package.faces, obj.faces);
}

TEST(ExportersTest, AnOpenModelKeepsTheWayItWasDrawn) {
  Faces open = TetraFaces();
  open.pop_back();
  for (const Faces& faces : {open, Faces{{0, 1, 2}}}) {
    const Model model = MakeModel(TetraPositions(), faces);
    const ExportSurface surface = PrepareSurface(model);
    EXPECT_FALSE(surface.turned);
    EXPECT_EQ(surface.faces, faces);
  }
}

TEST(ExportersTest, StlHasUnitNormalsAndNoNegativeZero) {
  const Model model = AxisPyramid(-0.0f);
  std::string stl = Bytes(".stl", model, UpAxis::kZ, "cup");
  ASSERT_EQ(stl.size(), 84u + 50 * 6);
  // Not "solid", which would mark the text form.
  EXPECT_EQ(
      stl.substr(0, 80),
      std::string("t3m binary STL, units: mm, model: cup").append(43, '\0'));
  for (size_t at = 84; at < stl.size(); at += 50) {
    for (size_t k = at; k < at + 48; k += 4) {
      EXPECT_FALSE(FloatAt(stl, k) == 0.0f && std::signbit(FloatAt(stl, k)));
    }
    Vec3 centre = (PointAt(stl, at + 12) + PointAt(stl, at + 24) +
                   PointAt(stl, at + 36)) *
                  (1.0 / 3);
    EXPECT_NEAR(Length(PointAt(stl, at)), 1.0, 1e-6);
    // Pointing away from a point inside the pyramid.
    EXPECT_GT(Dot(PointAt(stl, at), centre - Vec3{0, 0, 0.25}), 0.0) << at;
  }
}

// A triangle with area has a unit normal in every format, however far out
// it lies and from whichever corner it is listed.
TEST(ExportersTest, AThinTriangleFarOutHasUnitNormalsInEveryOrder) {
  const std::array<uint16_t, 3> kOrders[] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1},
                                             {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
  for (const auto& order : kOrders) {
    const Model model = FarThinTriangle(order);
    const std::string name = std::to_string(order[0]) +
                             std::to_string(order[1]) +
                             std::to_string(order[2]);
    const std::string stl = Bytes(".stl", model, UpAxis::kZ);
    ASSERT_EQ(stl.size(), 84u + 50) << name;
    std::vector<Vec3> normals = {PointAt(stl, 84)};
    for (const FileMesh& mesh : {ReadPly(Bytes(".ply", model, UpAxis::kZ)),
                                 ReadGlb(Bytes(".glb", model, UpAxis::kY)),
                                 ReadObj(Bytes(".obj", model, UpAxis::kY))}) {
      EXPECT_EQ(mesh.normals.size(), 3u) << name;
      normals.insert(normals.end(), mesh.normals.begin(), mesh.normals.end());
    }
    for (const Vec3& n : normals) EXPECT_NEAR(Length(n), 1.0, 1e-6) << name;
  }
}

TEST(ExportersTest, NumbersAreWrittenAsPrintfWritesThem) {
  // Every 65,521st float from the bottom of the bit patterns to the top, and
  // the edges of the digits' carries and of the plain and exponent forms.
  std::vector<float> values = {0.0f,
                               -0.0f,
                               1.0f,
                               -1.0f,
                               1e-4f,
                               9.9999999e-5f,
                               1e9f,
                               999999999.0f,
                               999999940.0f,
                               0.5f,
                               3.4028235e38f,
                               1.4e-45f,
                               1.17549435e-38f,
                               16777216.0f,
                               HUGE_VALF,
                               -HUGE_VALF,
                               NAN};
  for (uint64_t bits = 0; bits < (uint64_t{1} << 32); bits += 65521) {
    float value;
    const uint32_t pattern = static_cast<uint32_t>(bits);
    std::memcpy(&value, &pattern, sizeof value);
    values.push_back(value);
  }
  for (float value : values) {
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.9g", value);
    std::string text;
    AppendFloat9(&text, value);
    EXPECT_EQ(text, expected);
  }
  for (uint32_t value : {0u, 9u, 10u, 65536u, 4294967295u}) {
    std::string text;
    AppendUnsigned(&text, value);
    EXPECT_EQ(text, std::to_string(value));
  }
}

TEST(ExportersTest, TheModelsNameIsTakenFromItsFileAndMadeSafe) {
  const struct {
    const char* path;
    const char* name;
  } kCases[] = {
      {"out/goblet.t3m", "goblet"},
      {"Cup.T3M", "Cup"},
      {"\xE5\x99\xA8.t3m", "\xE5\x99\xA8"},          // 器, in UTF-8
      {"\x8A\xED.t3m", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // 器, in code page 932
      {"tab\there", "tab\xEF\xBF\xBDhere"},
      {"cut\xE5\x99.t3m", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"dir/", "model"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ModelNameOf(c.path), c.name) << c.path;
}

// The 3MF names its model and the program, in the picture's clay, with the
// picture render draws and no date; the STL's header names the unit before
// the name and cuts a long name between characters; the glTF scales
// millimetres to metres.
TEST(ExportersTest, FilesCarryTheModelsNameUnitAndPicture) {
  const Model model = AxisPyramid(0.0f);
  const std::string package = Bytes(".3mf", model, UpAxis::kZ, "a & b");
  const std::string xml = UnzipEntry(package, "3D/3dmodel.model");
  for (const char* part :
       {"<model unit=\"millimeter\"", "<metadata name=\"Title\">a &amp; b<",
        "<metadata name=\"Application\">t3m<",
        "<base name=\"clay\" displaycolor=\"#C87A54\"/>",
        "<object id=\"2\" name=\"a &amp; b\" type=\"model\" pid=\"1\" "
        "pindex=\"0\">",
        "<item objectid=\"2\"/>"}) {
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(xml.find("Date"), std::string::npos);
  EXPECT_NE(UnzipEntry(package, "_rels/.rels")
                .find("Target=\"/Metadata/thumbnail.png\""),
            std::string::npos);
  Image picture;
  std::string png;
  ASSERT_TRUE(RenderModel(model, 256, 256, &picture) &&
              EncodePng(picture, &png));
  EXPECT_EQ(UnzipEntry(package, "Metadata/thumbnail.png"), png);

  std::string long_name;
  for (int k = 0; k < 30; ++k) long_name += "\xE5\x99\xA8";  // 器
  const std::string stl = Bytes(".stl", model, UpAxis::kZ, long_name);
  EXPECT_EQ(stl.substr(0, 80), "t3m binary STL, units: mm, model: " +
                                   long_name.substr(0, 45) + '\0');

  double scale = 0.0;
  ReadGlb(Bytes(".glb", model, UpAxis::kY), &scale);
  EXPECT_EQ(scale, 0.001);
}

// The package's entries are dated noon on 2000-01-01 in every time zone, the
// furthest east and west included, so that its bytes never depend on where
// t3m runs.
TEST(ExportersTest, ThePackageIsTheSameInEveryTimeZone) {
  const Model model = AxisPyramid(0.0f);
  const char* const zone_before = std::getenv("TZ");
  const std::string saved = zone_before != nullptr ? zone_before : "";
  // The first entry's header: DOS time (12:00) at byte 10, date at byte 12.
  const std::string kNoonOn2000_01_01("\x00\x60\x21\x28", 4);
  for (const char* zone : {"UTC0", "LINT-14", "SST11", "JST-9", "PST8PDT"}) {
    setenv("TZ", zone, 1);
    tzset();
    EXPECT_EQ(Bytes(".3mf", model, UpAxis::kZ).substr(10, 4), kNoonOn2000_01_01)
        << zone;
  }
  if (zone_before != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(ExportersTest, TextureCoordinatesKeepEveryRecordsOwnValue) {
  Model model = AxisPyramid(0.0f);
  model.vertices[4].u = 1.0f;  // the seam: u = 1 where it started at 0
  model.vertices[0].v = 0.25f;
  // OBJ: the seam shares its position but keeps its own texture coordinate.
  std::string obj = Bytes(".obj", model, UpAxis::kY);
  EXPECT_NE(obj.find("\nvt 1 0\n"), std::string::npos);
  unsigned p[3], t[3];
  std::sscanf(obj.substr(obj.find("\nf 4/")).c_str(),
              "\nf %u/%u/%*u %u/%u/%*u %u/%u/%*u", &p[0], &t[0], &p[1], &t[1],
              &p[2], &t[2]);
  EXPECT_EQ((std::vector<unsigned>{p[0], t[0], p[1], t[1], p[2], t[2]}),
            (std::vector<unsigned>{4, 4, 1, 5, 5, 10}));
  // PLY names them s and t, which the common importers read.
  std::string ply = Bytes(".ply", model, UpAxis::kZ);
  EXPECT_NE(ply.find("property float s\nproperty float t\n"),
            std::string::npos);
  EXPECT_EQ(ReadPly(ply).uvs[0][1], 0.25f);
  // glTF counts v from the top of the image.
  bool found = false;
  for (const auto& uv : ReadGlb(Bytes(".glb", model, UpAxis::kY)).uvs) {
    found |= uv[1] == 0.75f;
  }
  EXPECT_TRUE(found);
}

}  // namespace
