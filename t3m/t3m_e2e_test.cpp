// The built t3m run as a user runs it: on the converter's models, on broken
// files, and with its exports opened by independent readers.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/version.h"
#include "t3m/mesh_stats.h"
#include "t3m/model_reader.h"
#include "t3m/t3m_messages.h"
#include "t3m/test_models.h"
#include "tests/console_text.h"
#include "tests/run_program.h"

namespace {

// One row per plot the tests convert: the file under the source tree, whether turnel's model of it
// is closed, and, for closed ones, which way its profile runs, which chooses the info line
// expected.
const struct Plot {
  const char* path;
  bool closed;
  bool downwards;  // drawn from the top down
} kPlots[] = {{"examples/vase.txt", false, false},
              {"examples/goblet.txt", true, false},
              {"examples/bowl.txt", true, false},
              {"t3m/testdata/closed_vase.txt", true, false},
              {"t3m/testdata/drawn_down.txt", true, true}};

// The number printed after label in out, or -1 when the label is missing.
double NumberAfter(const std::string& out, const std::string& label) {
  // Reads the number right after the first occurrence of label. atof stops at the first character
  // that cannot continue a number and gives 0 when none starts there, so a present label with no
  // number reads as 0, not -1. Example: in "vt=15 cn=48" the label "cn=" gives 48.
  size_t at = out.find(label);
  return at == std::string::npos ? -1
                                 : std::atof(out.c_str() + at + label.size());
}

// The part of a catalogue message before its first field.
std::string Label(const char* message) {
  // Cuts the catalogue text at its first '%', so the result is the fixed text NumberAfter searches
  // for. A message with no '%' gives npos, and substr then keeps the whole message.
  return std::string(message).substr(0, std::string(message).find('%'));
}

// Each test gets its own ScopedTempDir, and every program runs there, so the relative names m.t3m,
// plot.txt and the exports all resolve inside it.
class T3mTest : public testing::Test {
 protected:
  RunResult Run(const std::string& program, std::vector<std::string> args,
                RunOptions options = RunOptions()) {
    // Overwrites any cwd the caller set, so every relative argument names a file in the test's
    // directory.
    options.cwd = dir_.path();
    return RunProgram(program, args, options);
  }
  // Its messages follow the locale: code page 932 in "C", unless a case
  // names another.
  RunResult T3m(std::vector<std::string> args,
                RunOptions options = RunOptions()) {
    // Put at the front, ahead of any variable the case passes; the comment above says a case's own
    // locale wins, and that rests on this order.
    options.env.insert(options.env.begin(), {"LC_ALL", "C"});
    return Run(T3M_BUILT_EXE, args, options);
  }
  // Turns a plot of the source tree into m.t3m; gives turnel's report line.
  std::string Convert(const std::string& plot, int accuracy) {
    // Always writes plot.txt and asks turnel for the name m, so m.t3m is the model that later
    // steps and Load read. A missing source file reads as an empty plot.
    dir_.Write("plot.txt", Source(plot));
    // Only turnel's standard output is kept, whose vt= and cn= fields the first test compares with
    // info.
    return Run(TurnelPath(),
               {"/a:" + std::to_string(accuracy), "plot.txt", "m"})
        .out;
  }
  static std::string Source(const std::string& path) {
    // Paths are relative to the source tree, not to the test's directory.
    std::ifstream in(std::string(T3M_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Model Load() {
    Model model;
    // EXPECT rather than ASSERT: a failed read marks the test failed but still returns the default
    // Model, so the caller carries on.
    EXPECT_TRUE(ReadModelFile(dir_.PathOf("m.t3m"), &model).ok());
    return model;
  }

  ScopedTempDir dir_;
};

TEST_F(T3mTest, InfoMatchesTheConverterAndTheReaderItsBytes) {
  // Fifty conversions: five plots at each accuracy from 1 through 10.
  for (const Plot& plot : kPlots) {
    for (int accuracy = 1; accuracy <= 10; ++accuracy) {
      std::string report = Convert(plot.path, accuracy);
      // vt= is turnel's vertex count and cn= its connection count, three per triangle, hence cn /
      // 3 as the triangle figure info prints after it.
      int vt = static_cast<int>(NumberAfter(report, "vt="));
      int cn = static_cast<int>(NumberAfter(report, "cn="));
      RunResult info = T3m({"info", "m.t3m"});
      EXPECT_EQ(info.status, 0);
      // The vertex line and the connection line are searched for as one string, so they must be
      // adjacent and in this order.
      EXPECT_NE(info.out.find(Printed(t3m_msg::kInfoVertices, vt) +
                              Printed(t3m_msg::kInfoConns, cn, cn / 3)),
                std::string::npos)
          << plot.path << " /a:" << accuracy;
      EXPECT_EQ(info.out.find(t3m_msg::kInfoClosed) != std::string::npos,
                plot.closed);
      // A missing volume label reads as -1, so an open model passes only when no positive volume
      // is printed.
      EXPECT_EQ(NumberAfter(info.out, Label(t3m_msg::kInfoVolume)) > 0,
                plot.closed);
      if (plot.closed) {
        EXPECT_NE(info.out.find(plot.downwards ? t3m_msg::kInfoDrawnDownwards
                                               : t3m_msg::kInfoDrawnUpwards),
                  std::string::npos)
            << plot.path;
      }
      // Round trip: ReadModelFile then ModelFileBytes must rebuild turnel's file byte for byte, so
      // the test's reader and turnel's writer agree on every field.
      EXPECT_EQ(ModelFileBytes(Load()), dir_.Read("m.t3m"))
          << plot.path << " /a:" << accuracy;
    }
  }
}

TEST_F(T3mTest, InfoGivesTheVolumeWhicheverWayTheProfileWasDrawn) {
  for (const char* plot :
       {"t3m/testdata/closed_vase.txt", "t3m/testdata/drawn_down.txt"}) {
    // Both plots give the same prism, so the expected figure is the same whichever way it was
    // drawn. A regular n-gon of circumradius r has area (n/2)·r²·sin(2π/n); with n = 10 and r = 50
    // that is 5·2500·sin(π/5) ≈ 7347.3, and with height 100 the volume is ≈ 734,733, allowed to be
    // off by 100.
    Convert(plot, 4);
    // A decagonal prism of circumradius 50 and height 100.
    EXPECT_NEAR(
        NumberAfter(T3m({"info", "m.t3m"}).out, Label(t3m_msg::kInfoVolume)),
        5 * 2500 * std::sin(std::acos(-1.0) / 5) * 100, 100)
        << plot;
  }
}

TEST_F(T3mTest, EveryCutOfAModelFileGivesItsMessageAndStatusOne) {
  Convert("examples/vase.txt", 1);
  const std::string whole = dir_.Read("m.t3m");
  // 16 header bytes, 20 for each of the 15 vertices and 2 for each of the 48 entries: 16 + 300 +
  // 96 = 412.
  ASSERT_EQ(whole.size(), 412u);  // 15 vertices, 48 entries
  // Every proper prefix, from 0 through 411 bytes. Below 16 bytes the header is cut; below 16 +
  // 300 = 316 the vertices are cut; otherwise the entries are. The last two messages also give the
  // 412 bytes the header promises.
  for (size_t size = 0; size < whole.size(); ++size) {
    dir_.Write("cut.t3m", whole.substr(0, size));
    RunResult result = T3m({"info", "cut.t3m"});
    // Passed as long long, like the 412LL expected size beside it.
    long long bytes = static_cast<long long>(size);
    EXPECT_EQ(
        result.out,
        size < 16 ? Printed(t3m_msg::kHeaderTruncated, "cut.t3m", bytes)
        : size < 316
            ? Printed(t3m_msg::kVerticesTruncated, "cut.t3m", bytes, 412LL)
            : Printed(t3m_msg::kConnsTruncated, "cut.t3m", bytes, 412LL))
        << size;
    EXPECT_EQ(result.status, 1) << size;
  }
}

TEST_F(T3mTest, LyingOrForeignFilesGiveTheirMessageAndStatusOne) {
  Convert("examples/vase.txt", 1);
  const std::string whole = dir_.Read("m.t3m");
  // Overwrites bytes in place from offset at. The tail resumes after the patch, so every patched
  // file stays 412 bytes.
  auto patched = [&](size_t at, const std::string& bytes) {
    return whole.substr(0, at) + bytes + whole.substr(at + bytes.size());
  };
  // The offsets show the header layout: magic at 0, version at 4, vertex count at 8 and entry
  // count at 12, little-endian. A thousand vertices need 16 + 20000 + 96 = 20112 bytes. Sixteen
  // need 16 + 320 + 96 = 432, so the vertices fit and the entries are cut. With 45 entries the
  // file should end at 16 + 300 + 90 = 406. Entry count 0x200001 = 2,097,153 needs 16 + 300 +
  // 4,194,306 = 4,194,622 bytes, past 4,194,304. Offset 410 is entry 47, the last, set to 15 when
  // only 0 to 14 exist.
  const struct {
    const char* name;
    std::string bytes;
    std::string message;
  } kCases[] = {
      {"wrong magic", patched(0, "T3D_"),
       Printed(t3m_msg::kBadMagic, "f.t3m", "T3M_")},
      {"version 2", patched(4, "\2"),
       Printed(t3m_msg::kBadVersion, "f.t3m", 2)},
      {"a thousand vertices", patched(8, "\xe8\x03"),
       Printed(t3m_msg::kVerticesTruncated, "f.t3m", 412LL, 20112LL)},
      {"one vertex too many", patched(8, "\x10"),
       Printed(t3m_msg::kConnsTruncated, "f.t3m", 412LL, 432LL)},
      {"negative vertex count", patched(8, "\xff\xff\xff\xff"),
       Printed(t3m_msg::kNegativeVertexCount, "f.t3m", -1)},
      {"one triangle too few", patched(12, "\x2d"),
       Printed(t3m_msg::kTrailingBytes, "f.t3m", 406LL)},
      {"65,537 vertices", patched(8, std::string("\x01\x00\x01\x00", 4)),
       Printed(t3m_msg::kTooManyVertices, "f.t3m", 65537, 65536)},
      {"counts past the file bound",
       patched(12, std::string("\x01\x00\x20", 3)),
       Printed(t3m_msg::kFileTooLarge, "f.t3m", 4194622LL, 4194304LL)},
      {"index past the vertices", patched(410, "\x0f"),
       Printed(t3m_msg::kIndexOutOfRange, "f.t3m", 47, 15, 15)},
  };
  for (const auto& c : kCases) {
    dir_.Write("f.t3m", c.bytes);
    // Render is used so each case also proves that a refused model leaves no picture behind.
    RunResult result = T3m({"render", "f.t3m", "f.png"});
    EXPECT_EQ(result.out, c.message) << c.name;
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_FALSE(dir_.Exists("f.png")) << c.name;
  }
}

TEST_F(T3mTest, EveryExportLoadsInAnIndependentReader) {
  for (const Plot& plot : kPlots) {
    Convert(plot.path, 4);
    Model model = Load();
    // Exports leave out zero-area triangles, so each independent reader must report the model's
    // triangles less those.
    const int expected =
        model.TriangleCount() - ComputeStats(model).zero_area_triangles;
    for (std::string name : {"m.obj", "m.stl", "m.ply", "m.glb", "m.3mf"}) {
      RunResult result = T3m({"export", "m.t3m", name});
      // After the warnings an open model gets, which have a test of their own.
      const std::string exported =
          Printed(t3m_msg::kExported, "m.t3m", name.c_str(), expected);
      // Compares only the tail, because warnings may come first. min keeps the start of substr
      // from going below zero when the output is shorter than the expected line.
      EXPECT_EQ(result.out.substr(result.out.size() -
                                  std::min(result.out.size(), exported.size())),
                exported);
      EXPECT_EQ(result.status, 0);
      // Debian's assimp 5.2 frees any picture inside a 3MF package twice as
      // it closes, a slicer's own files too; the model is read without it.
      if (name == "m.3mf") {
        // Opens the package with libzip, removes the thumbnail entry by name, and rewrites the
        // archive on close; zip_close gives 0 on success.
        zip_t* package = zip_open(dir_.PathOf(name).c_str(), 0, nullptr);
        ASSERT_NE(package, nullptr);
        zip_delete(package,
                   zip_name_locate(package, "Metadata/thumbnail.png", 0));
        ASSERT_EQ(zip_close(package), 0);
      }
      // assimp runs in the test's directory on the bare file name; its status and its Faces: count
      // are checked.
      RunResult assimp = Run("assimp", {"info", name, "-r"});
      EXPECT_EQ(assimp.status, 0) << plot.path << name << "\n" << assimp.out;
      EXPECT_EQ(NumberAfter(assimp.out, "Faces:"), expected)
          << plot.path << name;
    }
  }
}

// A shape a printer cannot print is named by info, warned of by the exports
// slicers read and written all the same, and refused under /p; a renderer's
// format is written without a word.
TEST_F(T3mTest, ShapesAPrinterCannotPrintAreNamed) {
  const std::string non_manifold = Printed(t3m_msg::kProblemNonManifold, 1);
  const std::string zero_volume = Printed(t3m_msg::kProblemZeroVolume);
  const struct {
    const char* plot;
    std::vector<std::string> problems;
  } kCases[] = {
      {"examples/goblet.txt", {}},
      {"t3m/testdata/hourglass.txt", {non_manifold}},
      {"t3m/testdata/flat_disc.txt",
       {Printed(t3m_msg::kProblemNotClosed, 8, 0, 0), zero_volume}},
      {"t3m/testdata/double_disc.txt",
       {Printed(t3m_msg::kProblemNotClosed, 0, 8, 0), zero_volume}},
  };
  // The fixed text before the first field of the open-surface message, used below to recognise
  // that problem.
  const std::string not_closed = Label(t3m_msg::kProblemNotClosed);
  for (const auto& c : kCases) {
    Convert(c.plot, 3);
    // The face count the export message reports: all triangles less the zero-area ones.
    const int faces = ComputeStats(Load()).triangle_count -
                      ComputeStats(Load()).zero_area_triangles;
    // Three expected outputs built from the same problems: named for info, warned for the STL
    // export, refused for /p.
    std::string named, warned, refused;
    for (const std::string& problem : c.problems) {
      // Info names an open surface in its closure line already.
      if (problem.compare(0, not_closed.size(), not_closed) != 0) {
        named += problem;
      }
      // Each warning is the code page 932 form of the warning prefix, since T3m runs in the C
      // locale, followed by the problem line.
      warned += t3m_msg::kWarning.cp932 + problem;
      refused += problem;
    }
    // Info ends with the problems, each line opening the same way.
    const std::string info = T3m({"info", "m.t3m"}).out;
    // The text before the first ':' of the zero-volume message, taken as the start every problem
    // line shares. Info from its first occurrence to the end must equal named. When it never
    // occurs, find gives npos, min clamps it to the size, and the empty tail matches the goblet's
    // empty list.
    const std::string opening = zero_volume.substr(0, zero_volume.find(':'));
    EXPECT_EQ(info.substr(std::min(info.find(opening), info.size())), named)
        << c.plot;
    // Both exports are written with status 0; only the STL one carries the warnings, and the GLB
    // one prints its result line alone.
    for (const char* name : {"m.stl", "m.glb"}) {
      RunResult result = T3m({"export", "m.t3m", name});
      EXPECT_EQ(result.out,
                (std::string(name) == "m.stl" ? warned : "") +
                    Printed(t3m_msg::kExported, "m.t3m", name, faces))
          << c.plot << name;
      EXPECT_EQ(result.status, 0) << c.plot << name;
    }
    // A name per plot, e.g. t3m/testdata/hourglass.txt gives hourglass.txt.glb, so no m.* file
    // left by an earlier step can be mistaken for the strict export.
    const std::string strict_name =
        std::string(c.plot).substr(std::string(c.plot).rfind('/') + 1) + ".glb";
    RunResult strict = T3m({"export", "/p", "m.t3m", strict_name});
    // Under /p any problem means status 1 and no file; the goblet, with none, is exported with
    // status 0.
    EXPECT_EQ(strict.status, c.problems.empty() ? 0 : 1) << c.plot;
    EXPECT_EQ(dir_.Exists(strict_name), c.problems.empty()) << c.plot;
    if (!c.problems.empty()) {
      EXPECT_EQ(strict.out, refused) << c.plot;
    }
  }
}

TEST_F(T3mTest, ClosedStlFilesPassTheMeshChecker) {
  for (const Plot& plot : kPlots) {
    // Open models are skipped because their STL could not show a positive volume.
    if (!plot.closed) continue;
    Convert(plot.path, 4);
    T3m({"export", "m.t3m", "m.stl"});
    // admesh gets the bare file name and prints its counts and the volume.
    RunResult admesh = Run("admesh", {"m.stl"});
    ASSERT_EQ(admesh.status, 0) << admesh.out;
    // Its first column is the file as read, before any repair.
    for (const char* zero :
         {"Degenerate facets     :", "Total disconnected facets        :",
          "Facets reversed       :", "Normals fixed         :"}) {
      // Each of the four counts must read 0. A changed label would read as -1 and fail rather than
      // pass.
      EXPECT_EQ(NumberAfter(admesh.out, zero), 0) << plot.path << zero;
    }
    EXPECT_GT(NumberAfter(admesh.out, "Volume   :"), 0) << plot.path;
  }
}

// The format's reference validator finds neither an error nor a warning in
// any .glb export. It is installed by the test set-up, from npm.
TEST_F(T3mTest, GlbFilesPassTheReferenceValidator) {
  const std::string validate =
      std::string(T3M_SOURCE_DIR) + "/scripts/gltf-validate/validate.js";
  // The script comes first, so node takes it as the program and every .glb after it as an
  // argument. Each name is the list's size at that moment (1.glb, 2.glb and so on), so no export
  // overwrites another.
  std::vector<std::string> files = {validate};
  for (const Plot& plot : kPlots) {
    // Three accuracies for each of five plots: fifteen files, then two more below, seventeen in
    // all.
    for (int accuracy : {1, 4, 10}) {
      Convert(plot.path, accuracy);
      files.push_back(std::to_string(files.size()) + ".glb");
      ASSERT_EQ(T3m({"export", "m.t3m", files.back()}).status, 0);
    }
  }
  // A thin triangle near the largest floats, listed from the corner that
  // sees no area and from one that does.
  for (const std::array<uint16_t, 3>& order :
       {std::array<uint16_t, 3>{0, 1, 2}, std::array<uint16_t, 3>{1, 2, 0}}) {
    // Written straight from the test model with ModelFileBytes; turnel plays no part.
    dir_.Write("m.t3m", ModelFileBytes(FarThinTriangle(order)));
    files.push_back(std::to_string(files.size()) + ".glb");
    ASSERT_EQ(T3m({"export", "m.t3m", files.back()}).status, 0);
  }
  // One node run checks all seventeen files and must end with status 0.
  RunResult result = Run("node", files);
  EXPECT_EQ(result.status, 0) << result.out;
}

// The mesh of an export with normals, read back by its format's own rules.
FileMesh ReadExport(const std::string& name, const std::string& bytes) {
  // Takes the extension from the last '.'. Anything other than .obj or .ply is read as GLB.
  const std::string extension = name.substr(name.rfind('.'));
  return extension == ".obj"   ? ReadObj(bytes)
         : extension == ".ply" ? ReadPly(bytes)
                               : ReadGlb(bytes);
}

double AngleBetween(const Vec3& a, const Vec3& b) {
  // Clamped because rounding can push the dot product of two unit vectors just past ±1, where acos
  // gives NaN. Both vectors are taken to be of unit length.
  return std::acos(std::max(-1.0, std::min(1.0, Dot(a, b))));
}

// The three formats ReadExport reads back with a normal per corner.
const char* const kNormalFormats[] = {"m.obj", "m.ply", "m.glb"};
const double kRadiansPerDegree = std::acos(-1.0) / 180;

// On a closed cylinder, drawn either way, every normal lies within 2 degrees
// of the true surface's: straight down or up on the lids, straight out on
// the side, with no blend at the rims and no tilt from the triangulation.
TEST_F(T3mTest, NormalsAreTheTrueSurfacesOnACylinder) {
  const struct {
    const char* plot;
    int accuracy;
  } kCases[] = {{"t3m/testdata/closed_vase.txt", 4},
                {"t3m/testdata/closed_vase.txt", 10},
                {"t3m/testdata/drawn_down.txt", 10}};
  for (const auto& c : kCases) {
    Convert(c.plot, c.accuracy);
    for (const char* name : kNormalFormats) {
      // /u:y keeps y as the up axis, so the turning axis is the y axis through the origin, which
      // the true normals below assume.
      ASSERT_EQ(T3m({"export", "/u:y", "m.t3m", name}).status, 0);
      const FileMesh mesh = ReadExport(name, dir_.Read(name));
      // An empty mesh would leave worst at 0 and pass without checking anything.
      ASSERT_FALSE(mesh.indices.empty()) << c.plot << name;
      double worst = 0.0;
      for (size_t i = 0; i < mesh.indices.size(); ++i) {
        // The first index of the triangle that index i belongs to: i = 7 gives 6.
        const size_t first = i - i % 3;
        const Vec3 a = mesh.positions[mesh.indices[first]];
        // The face normal from two edges; its sign follows the triangle's winding.
        const Vec3 face =
            Normalized(Cross(mesh.positions[mesh.indices[first + 1]] - a,
                             mesh.positions[mesh.indices[first + 2]] - a));
        const Vec3 p = mesh.positions[mesh.indices[i]];
        // |y| > 0.5 means the face normal lies within 60° of the axis, so the face is taken as a
        // lid, whose true normal is straight up or down by the face's sign. Any other face is
        // side, whose true normal points radially out from the axis at that corner's x and z.
        const Vec3 truth = std::fabs(face.y) > 0.5
                               ? Vec3{0, face.y > 0 ? 1.0 : -1.0, 0}
                               : Normalized(Vec3{p.x, 0, p.z});
        // Taken over every corner of every triangle, so a shared vertex is checked once for each
        // triangle that uses it.
        worst =
            std::max(worst, AngleBetween(mesh.normals[mesh.indices[i]], truth));
      }
      EXPECT_LT(worst, 2 * kRadiansPerDegree)
          << c.plot << " /a:" << c.accuracy << " " << name;
    }
  }
}

// Where the profile bends by less than the crease angle, a ring stays round
// at the default sweep: each of its positions has one normal, whichever
// faces meet there, diagonal ones that touch at the position alone included.
TEST_F(T3mTest, AGentleBendKeepsOneNormalAtEachPosition) {
  Convert("t3m/testdata/bent_vase.txt", 3);
  for (const char* name : kNormalFormats) {
    ASSERT_EQ(T3m({"export", "/u:y", "m.t3m", name}).status, 0);
    const FileMesh mesh = ReadExport(name, dir_.Read(name));
    // Corners are chosen by exact equality with the ring's height.
    for (double height : {20.0, 60.0}) {
      // Keyed by exact position, so several vertices at one place, one for each group of faces,
      // gather under one key.
      std::map<std::array<double, 3>, std::vector<Vec3>> normals_at;
      for (uint32_t index : mesh.indices) {
        const Vec3& p = mesh.positions[index];
        if (p.y == height)
          normals_at[{p.x, p.y, p.z}].push_back(mesh.normals[index]);
      }
      // Eight distinct positions are expected on each ring.
      EXPECT_EQ(normals_at.size(), 8u) << name << " y=" << height;
      double worst = 0.0;
      for (const auto& [position, normals] : normals_at) {
        for (const Vec3& n : normals) {
          // Each normal at a position is compared with the first one found there; all must agree
          // within half a degree.
          worst = std::max(worst, AngleBetween(n, normals[0]));
        }
      }
      EXPECT_LT(worst, 0.5 * kRadiansPerDegree) << name << " y=" << height;
    }
  }
}

// Every example at the coarsest, the default and the finest sweep: each
// export is the same bytes every time, and no file holds a negative zero,
// which readers that match corners by their bytes or text take for another
// value.
TEST_F(T3mTest, ExportsAreTheSameBytesEachTimeWithoutNegativeZero) {
  for (const char* plot :
       {"examples/vase.txt", "examples/goblet.txt", "examples/bowl.txt"}) {
    for (int accuracy : {1, 3, 10}) {
      Convert(plot, accuracy);
      for (const char* name : {"m.obj", "m.stl", "m.ply", "m.glb", "m.3mf"}) {
        // Exported twice into the same name; the second file must equal the first byte for byte.
        ASSERT_EQ(T3m({"export", "m.t3m", name}).status, 0);
        const std::string first = dir_.Read(name);
        T3m({"export", "m.t3m", name});
        EXPECT_EQ(dir_.Read(name), first) << plot << accuracy << name;
        const std::string where =
            std::string(plot) + " /a:" + std::to_string(accuracy) + " " + name;
        if (std::string(name) == "m.obj") {
          // Only a bare -0 field is matched: " -0 " between values and " -0\n" at a line's end.
          // Text like "-0.5" is not.
          EXPECT_EQ(first.find(" -0 "), std::string::npos) << where;
          EXPECT_EQ(first.find(" -0\n"), std::string::npos) << where;
        }
        std::vector<double> floats;
        if (std::string(name) == "m.stl") {
          // Binary STL: an 80-byte header and a 4-byte triangle count make 84. Each facet record
          // is 50 bytes: twelve 4-byte floats (the normal, then three corners) and a 2-byte
          // attribute. at + 50 <= size stops at the last whole record.
          for (size_t at = 84; at + 50 <= first.size(); at += 50) {
            for (size_t k = 0; k < 12; ++k) {
              float value;
              // memcpy copies the raw bytes into a float, read in the host's byte order.
              std::memcpy(&value, first.data() + at + 4 * k, 4);
              floats.push_back(value);
            }
          }
        } else if (std::string(name) == "m.ply") {
          // PLY goes through the reader: position, normal and both uv values of every vertex.
          const FileMesh mesh = ReadPly(first);
          for (size_t i = 0; i < mesh.positions.size(); ++i) {
            for (const Vec3& v : {mesh.positions[i], mesh.normals[i]}) {
              floats.insert(floats.end(), {v.x, v.y, v.z});
            }
            floats.insert(floats.end(), mesh.uvs[i].begin(), mesh.uvs[i].end());
          }
        }
        for (double value : floats) {
          // -0.0 == 0.0 is true, so signbit picks out the negative zero. GLB and 3MF are checked
          // only for giving the same bytes each time.
          EXPECT_FALSE(value == 0.0 && std::signbit(value)) << where;
        }
      }
    }
  }
}

TEST_F(T3mTest, RenderWritesTheSamePictureOfTheAskedSizeEveryTime) {
  Convert("examples/goblet.txt", 3);
  const struct {
    std::vector<std::string> args;
    // Without /s the size is 800 by 600. "-S:64X48" shows that a dash, a capital letter and a
    // capital X are accepted; the third case puts the option after the files.
    int width, height;
  } kCases[] = {{{"render", "m.t3m", "a.png"}, 800, 600},
                {{"render", "-S:64X48", "m.t3m", "a.png"}, 64, 48},
                {{"render", "m.t3m", "a.png", "/s:5x7"}, 5, 7}};
  for (const auto& c : kCases) {
    EXPECT_EQ(T3m(c.args).out,
              Printed(t3m_msg::kRendered, "m.t3m", "a.png", c.width, c.height));
    std::string first = dir_.Read("a.png");
    T3m(c.args);
    EXPECT_EQ(dir_.Read("a.png"), first);
    // Width and height open the header chunk, big-endian.
    ASSERT_GT(first.size(), 24u);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so width starts at 16 and height at 20, each 4 bytes big-endian. Only the low two bytes are
    // built, with the top two zero, which holds for any size below 65536; e.g. 800 = 0x0320 gives
    // 00 00 03 20.
    EXPECT_EQ(first.substr(16, 8),
              std::string({0, 0, char(c.width >> 8), char(c.width), 0, 0,
                           char(c.height >> 8), char(c.height)}));
  }
}

TEST_F(T3mTest, UnusableCommandLinesFailWithOneMessage) {
  // Leaves m.t3m and plot.txt, which the export, vessel and smooth cases read.
  Convert("examples/vase.txt", 2);
  const std::string usage =
      Printed(t3m_msg::kUsage, ".stl .3mf .ply .obj .glb");
  // A dash option t3m does not know is a usage error ("-z"), but an unknown slash word is taken as
  // a path ("/x" gets the open failure). Values are checked apart from names: "/s:2049x9" and
  // "/v:0,90" get their own messages, while "/up:z" is an unknown option and gets the usage.
  // "/n:201" is one past what a plot may hold.
  const struct {
    const char* name;
    std::string printed;
    std::vector<std::string> args;
  } kCases[] = {
      {"no arguments", usage, {}},
      {"unknown command", usage, {"show", "m.t3m"}},
      {"a wrong option", usage, {"info", "-z", "m.t3m"}},
      {"/x, a path", Printed(t3m_msg::kOpenFailed, "/x"), {"info", "/x"}},
      {"info with an option", usage, {"info", "/s:8x8", "m.t3m"}},
      {"export with one file", usage, {"export", "m.t3m"}},
      {"another option", usage, {"render", "/a:3", "m.t3m", "p.png"}},
      {"repeated option", usage, {"render", "/s:8", "-s:9", "m.t3m", "p.png"}},
      {"size without value",
       Printed(t3m_msg::kBadSize),
       {"render", "/s", "m.t3m", "a.png"}},
      {"size too wide",
       Printed(t3m_msg::kBadSize),
       {"render", "/s:2049x9", "m.t3m", "a.png"}},
      {"size with a sign",
       Printed(t3m_msg::kBadSize),
       {"render", "/s:+8x6", "m.t3m", "a.png"}},
      {"size of three numbers",
       Printed(t3m_msg::kBadSize),
       {"render", "/s:8x6x4", "m.t3m", "a.png"}},
      {"view of one angle",
       Printed(t3m_msg::kBadView),
       {"render", "/v:30", "m.t3m", "a.png"}},
      {"view straight down the axis",
       Printed(t3m_msg::kBadView),
       {"render", "/v:0,90", "m.t3m", "a.png"}},
      {"view past a full turn",
       Printed(t3m_msg::kBadView),
       {"render", "/v:361,0", "m.t3m", "a.png"}},
      {"picture not png",
       Printed(t3m_msg::kNotPng, "p.jpg"),
       {"render", "m.t3m", "p.jpg"}},
      {"unknown export",
       Printed(t3m_msg::kUnknownFormat, "m.gltf", ".stl .3mf .ply .obj .glb"),
       {"export", "m.t3m", "m.gltf"}},
      {"up axis x",
       Printed(t3m_msg::kBadUpAxis),
       {"export", "/u:x", "m.t3m", "m.stl"}},
      {"up axis without value",
       Printed(t3m_msg::kBadUpAxis),
       {"export", "m.t3m", "m.stl", "-U"}},
      {"up axis of two letters", usage, {"export", "/up:z", "m.t3m", "m.stl"}},
      {"up axis for a picture", usage, {"render", "/u:z", "m.t3m", "p.png"}},
      {"printable only with a value",
       usage,
       {"export", "/p:1", "m.t3m", "m.stl"}},
      {"missing model",
       Printed(t3m_msg::kOpenFailed, "none.t3m"),
       {"export", "none.t3m", "m.obj"}},
      {"unwritable place",
       Printed(t3m_msg::kWriteFailed, "no/m.obj"),
       {"export", "m.t3m", "no/m.obj"}},
      {"wall of 0",
       Printed(t3m_msg::kBadWall),
       {"vessel", "plot.txt", "v.txt", "/w:0"}},
      {"floor past 1000",
       Printed(t3m_msg::kBadFloor),
       {"vessel", "plot.txt", "v.txt", "-F:1001"}},
      {"vessel with a size", usage, {"vessel", "/s:8x8", "plot.txt", "v.txt"}},
      {"missing outer line",
       Printed(t3m_msg::kPointsOpenFailed, "none.txt"),
       {"vessel", "none.txt", "v.txt"}},
      {"most points past a plot's",
       Printed(t3m_msg::kBadMostPoints),
       {"smooth", "plot.txt", "s.txt", "/n:201"}},
      {"fewer most points than handles",
       Printed(t3m_msg::kSmoothTooFewPoints, 2, 3),
       {"smooth", "plot.txt", "s.txt", "/n:2"}},
  };
  for (const auto& c : kCases) {
    RunResult result = T3m(c.args);
    // A line that cannot run gets the usage as its error, and no output.
    const bool wrong_line = c.printed == usage;
    EXPECT_EQ(result.out, wrong_line ? "" : c.printed) << c.name;
    EXPECT_EQ(result.err, wrong_line ? usage : "") << c.name;
    EXPECT_EQ(result.status, 1) << c.name;
  }
  // After every failure only the two files Convert wrote remain, so no failing case leaves an
  // output file behind.
  EXPECT_EQ(dir_.List(), (std::vector<std::string>{"m.t3m", "plot.txt"}));
}

TEST_F(T3mTest, ArgumentsAreReadAsALinuxCommandReadsThem) {
  Convert("examples/goblet.txt", 2);
  const std::string usage =
      Printed(t3m_msg::kUsage, ".stl .3mf .ply .obj .glb");
  // Absolute paths from the temp directory, echoed unchanged in the rendered message.
  const std::string model = dir_.PathOf("m.t3m");
  const std::string picture = dir_.PathOf("a.png");
  const struct {
    const char* name;
    std::vector<std::string> args;
    // Only the start of standard output is compared, since info prints more lines after its first.
    std::string out_begins;
    const char* locale;
  } kCases[] = {
      {"absolute paths",
       {"render", model, picture, "/s:8x6"},
       Printed(t3m_msg::kRendered, model.c_str(), picture.c_str(), 8, 6),
       "C"},
      {"after --, a name that begins with -",
       {"render", "/s:8x6", "--", "m.t3m", "-a.png"},
       Printed(t3m_msg::kRendered, "m.t3m", "-a.png", 8, 6),
       "C"},
      {"--help", {"--help"}, usage, "C"},
      {"a command's --help", {"export", "m.t3m", "--help"}, usage, "C"},
      {"/h", {"/h"}, usage, "C"},
      {"-H", {"-H"}, usage, "C"},
      {"--version", {"--version"}, "t3m " T3M_VERSION "\n", "C"},
      {"a UTF-8 locale, into a pipe",
       {"info", "m.t3m"},
       Printed(t3m_msg::kInfoModel.utf8, "m.t3m"),
       "C.UTF-8"},
  };
  for (const auto& c : kCases) {
    RunOptions options;
    // Only LC_ALL is set here; T3m then inserts LC_ALL=C ahead of it.
    options.env = {{"LC_ALL", c.locale}};
    RunResult result = T3m(c.args, options);
    EXPECT_EQ(result.out.substr(0, c.out_begins.size()), c.out_begins)
        << c.name;
    // Help asked for goes to standard output with status 0, unlike the usage printed for a wrong
    // command line.
    EXPECT_EQ(result.err, "") << c.name;
    EXPECT_EQ(result.status, 0) << c.name;
  }
}

TEST_F(T3mTest, OutputThatCannotBeWrittenFailsWithStatusOne) {
  Convert("examples/vase.txt", 2);
  const struct {
    const char* name;
    std::vector<std::string> args;
    Output output;
    long file_size_limit;
    std::string out;
  } kCases[] = {
      {"standard output on a full disk",
       {"info", "m.t3m"},
       Output::kFile,
       -1,
       ""},
      {"standard output a pipe whose reader has gone",
       {"info", "m.t3m"},
       Output::kClosedPipe,
       -1,
       ""},
      {"an export past the file-size limit",
       {"export", "m.t3m", "m.obj"},
       Output::kPipe,
       100,
       Printed(t3m_msg::kWriteFailed, "m.obj")},
      // Written as it is drawn, and left unseen when the writing fails.
      {"a picture past the file-size limit",
       {"render", "m.t3m", "m.png"},
       Output::kPipe,
       100,
       Printed(t3m_msg::kWriteFailed, "m.png")},
  };
  for (const auto& c : kCases) {
    RunOptions options;
    options.output = c.output;
    // Every case gets /dev/full as the output file, where every write fails for lack of space;
    // only the first case asks for output to a file.
    options.output_file = "/dev/full";
    options.file_size_limit = c.file_size_limit;
    RunResult result = T3m(c.args, options);
    // With standard output unwritable, nothing reaches it and the status alone tells of the
    // failure. Under the 100-byte limit the export and the picture fail, and the message reaches
    // the pipe.
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.status, 1) << c.name;
    // No part of m.obj or m.png is left after a failed write.
    EXPECT_EQ(dir_.List(), (std::vector<std::string>{"m.t3m", "plot.txt"}))
        << c.name;
  }
}

// The camera turned to the angles asked for draws the pictures kept beside
// the tests, and the default angles draw today's picture.
TEST_F(T3mTest, RenderTurnsTheCameraToTheAnglesAsked) {
  Convert("examples/goblet.txt", 10);
  const struct {
    const char* view;
    std::string expected;  // a file of the source tree
  } kCases[] = {
      {"/v:0,0", "t3m/testdata/views/goblet_0_0.png"},
      {"/v:90,45", "t3m/testdata/views/goblet_90_45.png"},
      {"-V:-160,-30", "t3m/testdata/views/goblet_m160_m30.png"},
      {"/v:-325,30", "docs/pictures/goblet.png"},
  };
  for (const auto& c : kCases) {
    // Pictures under docs/ are compared at 800 by 600, the default size; those under testdata at
    // 160 by 120.
    const bool readme = c.expected.find("docs/") == 0;
    // /v:-325,30 must draw docs/pictures/goblet.png, the same file the next test compares with the
    // default view, so these angles and the defaults draw the same picture.
    T3m({"render", "m.t3m", "m.png", c.view,
         readme ? "/s:800x600" : "/s:160x120"});
    std::ifstream in(std::string(T3M_SOURCE_DIR) + "/" + c.expected);
    std::stringstream picture;
    picture << in.rdbuf();
    EXPECT_EQ(dir_.Read("m.png"), picture.str()) << c.view;
  }
}

TEST_F(T3mTest, TheReadmePicturesAreWhatRenderDraws) {
  // Each example at accuracy 10, rendered at the default size and view.
  for (const char* name : {"vase", "goblet", "bowl"}) {
    Convert(std::string("examples/") + name + ".txt", 10);
    T3m({"render", "m.t3m", "m.png"});
    std::ifstream in(std::string(T3M_SOURCE_DIR) + "/docs/pictures/" + name +
                     ".png");
    std::stringstream picture;
    picture << in.rdbuf();
    EXPECT_EQ(dir_.Read("m.png"), picture.str()) << name;
  }
}

// Every vessel that cannot be made is refused, with a message naming the
// outer line's file and line (counted from 0, as turnel counts), and nothing
// is written.
TEST_F(T3mTest, VesselsThatCannotBeMadeAreRefusedByLine) {
  // 0,0 then 50,y for y from 0 to 196: 198 lines. The vessel adds three points to the outer line,
  // as the vase example below shows, giving the 201 the message reports.
  std::string straight = "0,0\n";
  for (int y = 0; y <= 196; ++y) straight += "50," + std::to_string(y) + "\n";
  using t3m_msg::kVesselFloorThin, t3m_msg::kVesselNeck;
  const struct {
    const char* name;
    std::string outer;
    std::vector<std::string> options;
    std::string out;
  } kCases[] = {
      {"first point off the axis",
       "10,0\n50,0\n50,100\n",
       {},
       Printed(t3m_msg::kVesselFirstNotOnAxis, "o.txt", 0)},
      {"sealed",
       "0,0\n50,0\n50,100\n0,100\n",
       {},
       Printed(t3m_msg::kVesselEndsOnAxis, "o.txt", 3)},
      {"crossing itself",
       "0,0\n50,0\n50,100\n20,50\n70,50\n",
       {},
       Printed(t3m_msg::kVesselCrossesItself, "o.txt", 3, 1)},
      {"floor above the rim",
       "0,0\n50,0\n50,3\n",
       {},
       Printed(t3m_msg::kVesselFloorAboveRim, "o.txt", 2, 3, 3)},
      {"neck narrower than the wall",
       "0,0\n40,0\n40,100\n3,120\n3,150\n",
       {"/w:4"},
       Printed(kVesselNeck, "o.txt", 4, 4)},
      {"mouth narrower than the wall",
       "0,0\n40,0\n40,100\n1,100\n",
       {},
       Printed(kVesselNeck, "o.txt", 3, 2)},
      {"floor thinner than the wall",
       "0,0\n50,0\n50,100\n",
       {"/w:5"},
       Printed(kVesselFloorThin, "o.txt", 1, 5)},
      {"rim back over the outer line",
       "0,0\n50,0\n50,100\n60,100\n",
       {},
       Printed(t3m_msg::kVesselRimMeetsOuter, "o.txt", 3, 100)},
      {"198 points and a wall",
       straight,
       {},
       Printed(t3m_msg::kVesselTooManyPoints, "o.txt", 201)},
      {"a value out of range",
       "0,0\n50,0\n50,3000\n",
       {},
       Printed(t3m_msg::kPointsOutOfRange, "o.txt", 2)},
  };
  for (const auto& c : kCases) {
    dir_.Write("o.txt", c.outer);
    // The case's options follow the two files.
    std::vector<std::string> args = {"vessel", "o.txt", "v.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult result = T3m(args);
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_EQ(result.status, 1) << c.name;
    // A refused vessel writes no file at all.
    EXPECT_FALSE(dir_.Exists("v.txt")) << c.name;
  }
  dir_.Write("o.txt", Source("examples/vase.txt"));
  // The vase's outer line with a wall of 3 and a floor of 4.
  EXPECT_EQ(T3m({"vessel", "o.txt", "v.txt", "/w:3", "/f:4"}).status, 0);
  // The output begins with the vase's own three points. The rim then steps in 3 to 47,100, the
  // inner wall runs down to the floor height 4, and the floor meets the axis at 0,4: three points
  // added to three.
  EXPECT_EQ(dir_.Read("v.txt"), "0,0\n50,0\n50,100\n47,100\n47,4\n0,4\n");
}

// What a turned model holds, to one decimal: figures worked out apart from
// t3m, on the models' polygon rings.
TEST_F(T3mTest, InfoGivesWhatATurnedModelHolds) {
  const struct {
    const char* name;
    std::string plot;
    int accuracy;
    const char* vessel;  // options of a vessel made of the plot first
    // Capacity in millilitres, compared as info prints it, to one decimal.
    double ml;
  } kCases[] = {
      {"vase", Source("examples/vase.txt"), 3, nullptr, 707.1},
      {"goblet", Source("examples/goblet.txt"), 3, nullptr, 398.5},
      {"goblet, finest", Source("examples/goblet.txt"), 10, nullptr, 436.6},
      {"bowl", Source("examples/bowl.txt"), 4, nullptr, 899.9},
      {"vase's vessel", Source("examples/vase.txt"), 10, "/w:3", 657.2},
      {"vase upside down", "0,100\n50,100\n50,0\n", 3, nullptr, 0.0},
      {"solid cylinder", Source("t3m/testdata/closed_vase.txt"), 3, nullptr,
       0.0},
      {"inkwell, the air under its lid staying",
       "0,0\n50,0\n50,100\n10,100\n10,40\n12,40\n12,98\n48,98\n48,2\n0,2\n", 10,
       nullptr, 289.9},
  };
  for (const auto& c : kCases) {
    dir_.Write("plot.txt", c.plot);
    if (c.vessel != nullptr) {
      // The vessel reads and writes plot.txt in place, so turnel then converts the vessel line
      // rather than the outer one.
      ASSERT_EQ(
          T3m({"vessel", "plot.txt", "plot.txt", c.vessel, "/f:4"}).status, 0);
    }
    // Runs turnel directly, because the plot text here is not always a file of the source tree.
    Run(TurnelPath(), {"/a:" + std::to_string(c.accuracy), "plot.txt", "m"});
    const std::string info = T3m({"info", "m.t3m"}).out;
    EXPECT_NE(info.find(Printed(t3m_msg::kInfoCapacity, c.ml)),
              std::string::npos)
        << c.name << "\n"
        << info;
  }
  // A mesh not turned from a profile has no capacity to tell.
  dir_.Write("m.t3m",
             ModelFileBytes(MakeModel(TetraPositions(), TetraFaces())));
  EXPECT_EQ(T3m({"info", "m.t3m"}).out.find(Label(t3m_msg::kInfoCapacity)),
            std::string::npos);
}

// The spline through handles, drawn here from its tangent form, sampled
// densely; an end's missing neighbour is the next handle reflected.
std::vector<Vec3> ReferenceSpline(const std::vector<std::array<double, 2>>& p) {
  // Sample points of the curve stored as (r, y, 0) in a Vec3.
  std::vector<Vec3> curve;  // (r, y, 0)
  // Two handles give a straight segment, sampled at 4001 points from one end to the other.
  if (p.size() == 2) {
    for (int k = 0; k <= 4000; ++k) {
      const double t = k / 4000.0;
      curve.push_back({p[0][0] + (p[1][0] - p[0][0]) * t,
                       p[0][1] + (p[1][1] - p[0][1]) * t, 0});
    }
    return curve;
  }
  // Phantom end points: q0 = 2·p0 − p1 reflects the second handle through the first; e.g. p0 =
  // (0,0) and p1 = (40,5) give (−40,−5). The last handle is treated the same way.
  std::vector<std::array<double, 2>> q = {
      {2 * p[0][0] - p[1][0], 2 * p[0][1] - p[1][1]}};
  q.insert(q.end(), p.begin(), p.end());
  const auto& z = p[p.size() - 1];
  const auto& y = p[p.size() - 2];
  q.push_back({2 * z[0] - y[0], 2 * z[1] - y[1]});
  // One cubic for each pair of neighbouring handles, q[i] to q[i+1], with i from 1 to q.size() −
  // 3. With 3 handles, q holds 5 points and i takes 1 and 2.
  for (size_t i = 1; i + 2 < q.size(); ++i) {
    double t[4] = {0, 0, 0, 0};
    // Knots spaced by the square root of the chord length (the centripetal parametrisation): t
    // accumulates sqrt(distance) between successive q points, starting at q[i−1].
    for (int k = 1; k < 4; ++k) {
      t[k] =
          t[k - 1] + std::sqrt(std::hypot(q[i + k - 1][0] - q[i + k - 2][0],
                                          q[i + k - 1][1] - q[i + k - 2][1]));
    }
    double m[2][2];
    // The tangent at q[i] (e = 0) and at q[i+1] (e = 1), from each point's two neighbours and
    // their knots: the non-uniform Catmull–Rom tangent.
    for (int e = 0; e < 2; ++e) {
      for (int d = 0; d < 2; ++d) {
        const auto &a = q[i - 1 + e], &b = q[i + e], &c = q[i + 1 + e];
        const double ta = t[e], tb = t[e + 1], tc = t[e + 2];
        m[e][d] = (b[d] - a[d]) / (tb - ta) - (c[d] - a[d]) / (tc - ta) +
                  (c[d] - b[d]) / (tc - tb);
      }
    }
    // The knot span of this segment, which scales the tangents into the Hermite form over s in
    // [0,1).
    const double h = t[2] - t[1];
    for (int k = 0; k < 4000; ++k) {
      const double s = k / 4000.0, s2 = s * s, s3 = s2 * s;
      double v[2];
      for (int d = 0; d < 2; ++d) {
        // Cubic Hermite basis: the two end points weighted by their blend functions, plus the two
        // scaled tangents.
        v[d] = (2 * s3 - 3 * s2 + 1) * q[i][d] +
               (s3 - 2 * s2 + s) * h * m[0][d] +
               (-2 * s3 + 3 * s2) * q[i + 1][d] + (s3 - s2) * h * m[1][d];
      }
      // The radius is clamped at 0, so a curve swinging past the axis is clipped, as the crossing
      // case expects.
      curve.push_back({std::max(v[0], 0.0), v[1], 0});
    }
  }
  // Each segment's samples stop short of s = 1, so the last handle is added once here.
  curve.push_back({z[0], z[1], 0});
  return curve;
}

double DistanceToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  // The projection parameter is clamped to [0,1], giving the nearest point on the segment rather
  // than on its line.
  const double t = std::max(0.0, std::min(1.0, Dot(p - a, ab) / Dot(ab, ab)));
  return Length(p - (a + ab * t));
}

// The plot passes through every handle in order and keeps within 0.75 mm
// of the curve both ways; where /n: allows too few points for that, it
// keeps within the distance it prints.
TEST_F(T3mTest, SmoothFollowsTheSplineThroughEveryHandle) {
  const std::string tulip = Source("t3m/testdata/tulip_handles.txt");
  const struct {
    const char* name;
    std::string handles;
    int most;
  } kCases[] = {
      {"tulip, a corner at its foot", tulip, 200},
      {"tulip in too few points", tulip, 8},
      {"crossing the axis, clipped", "0,0\n40,5\n0,30\n10,70\n30,90\n", 200},
  };
  for (const auto& c : kCases) {
    dir_.Write("h.txt", c.handles);
    // handles holds every handle in order. curve gathers the reference samples. piece is the run
    // of handles since the last corner.
    std::vector<std::array<double, 2>> handles;
    std::vector<Vec3> curve;
    std::vector<std::array<double, 2>> piece;
    std::istringstream lines(c.handles);
    for (std::string line; std::getline(lines, line);) {
      // r before the comma, y after it; atof stops at any trailing ",c".
      handles.push_back({std::atof(line.c_str()),
                         std::atof(line.c_str() + line.find(',') + 1)});
      piece.push_back(handles.back());
      // A handle whose line holds ",c" (a corner), or the last line, closes the current piece. Its
      // spline is added to curve, and a new piece starts from that handle, so a corner breaks the
      // spline.
      if (piece.size() > 1 &&
          (line.find(",c") != std::string::npos || lines.peek() == EOF)) {
        for (const Vec3& v : ReferenceSpline(piece)) curve.push_back(v);
        piece = {piece.back()};
      }
    }
    const RunResult result =
        T3m({"smooth", "h.txt", "s.txt", "/n:" + std::to_string(c.most)});
    ASSERT_EQ(result.status, 0) << c.name << result.out;
    std::vector<Vec3> plot;
    std::istringstream text(dir_.Read("s.txt"));
    for (std::string line; std::getline(text, line);) {
      plot.push_back({std::atof(line.c_str()),
                      std::atof(line.c_str() + line.find(',') + 1), 0});
    }
    // The plot may hold no more points than /n: allows.
    ASSERT_LE(plot.size(), static_cast<size_t>(c.most)) << c.name;
    // Handles are found in order by exact equality of both values; next must reach their count.
    size_t next = 0;
    for (const Vec3& p : plot) {
      if (next < handles.size() && p.x == handles[next][0] &&
          p.y == handles[next][1]) {
        ++next;
      }
    }
    EXPECT_EQ(next, handles.size()) << c.name;
    // A two-way distance: each dense curve sample to the nearest plot segment, then 51 samples
    // along each plot segment to the nearest curve sample.
    double worst = 0.0;
    for (const Vec3& point : curve) {
      double nearest = 1e9;
      for (size_t k = 0; k + 1 < plot.size(); ++k) {
        nearest =
            std::min(nearest, DistanceToSegment(point, plot[k], plot[k + 1]));
      }
      worst = std::max(worst, nearest);
    }
    for (size_t k = 0; k + 1 < plot.size(); ++k) {
      for (int s = 0; s <= 50; ++s) {
        const Vec3 p = plot[k] + (plot[k + 1] - plot[k]) * (s / 50.0);
        double nearest = 1e9;
        for (const Vec3& point : curve) {
          nearest = std::min(nearest, Length(point - p));
        }
        worst = std::max(worst, nearest);
      }
    }
    // It says how far it keeps, to the hundredth.
    const bool loose = c.most < 200;
    const auto said = [&](double distance) {
      return loose ? Printed(t3m_msg::kSmoothLoose, "h.txt", "s.txt",
                             int(plot.size()), distance, c.most)
                   : Printed(t3m_msg::kSmoothWritten, "h.txt", "s.txt",
                             int(plot.size()), distance);
    };
    // The pattern prints 9999.0 as "9999.00". The text before that is the message's fixed lead,
    // after which NumberAfter reads the distance t3m printed. The whole message rebuilt with that
    // distance must then equal the output exactly.
    const std::string pattern = said(9999.0);
    const double distance =
        NumberAfter(result.out, pattern.substr(0, pattern.find("9999.00")));
    EXPECT_EQ(result.out, said(distance)) << c.name;
    // The printed distance must lie within 0.01 of the one measured here.
    EXPECT_NEAR(worst, distance, 0.01) << c.name;
    // Over 0.75 exactly in the loose case.
    EXPECT_EQ(distance > 0.75, loose) << c.name;
  }
}

// t3m reads a plot as turnel does: the same plots taken, the same line
// named for the same fault.
TEST_F(T3mTest, PlotsAreReadAsTurnelReadsThem) {
  std::string many;
  // Lines "k,0" for k from 0 to 200: 201 lines.
  for (int k = 0; k <= 200; ++k) many += std::to_string(k) + ",0\n";
  const struct {
    const char* name;
    std::string plot;
    int unreadable;  // the line a read stops at, where turnel cannot read
  } kCases[] = {
      {"quoted and spaced", "\"0\",\"0\"\n 50 , 0\n\"50\"x,100\n", -1},
      {"signs and decimals", "-0,0\n-50,0\n+50,100.7\n", -1},
      {"CR LF", "0,0\r\n50,0\r\n50,100\r\n", -1},
      {"a comma at the end", "0,0\n50,0,\n50,100\n", -1},
      {"ended by 0x1A", "0,0\n50,0\n50,100\n\x1a,,,\n", -1},
      {"a blank line", "0,0\n\n50,100\n", -1},
      {"three values", "0,0\n50,0,7\n50,100\n", -1},
      {"a lone CR", "0,0\n50,0\r50,100\n", -1},
      {"a zero byte", std::string("0,0\n50\0,0\n50,100\n", 16), -1},
      {"not a number", "0,0\nfifty,0\n50,100\n", -1},
      {"out of range", "0,0\n50,0\n50,2501\n", -1},
      {"201 lines", many, -1},
      {"a line of 20480 characters",
       "0,0\n50," + std::string(20476, '0') + "0\n", 1},
      {"a value of 512 bytes", "0,0\n50," + std::string(509, ' ') + "100\n", 1},
  };
  const struct {
    // Each pair matches turnel's message for a fault with t3m's for the same fault. turnel gives
    // only the line; t3m also gives the file.
    Message turnel;
    Message t3m;
  } kFaults[] = {{msg::kPlotFieldCount, t3m_msg::kPointsFieldCount},
                 {msg::kPlotConversion, t3m_msg::kPointsConversion},
                 {msg::kPlotOutOfRange, t3m_msg::kPointsOutOfRange}};
  for (const auto& c : kCases) {
    dir_.Write("plot.txt", c.plot);
    // turnel without /a: is the reference for whether a plot is taken.
    const std::string turnel = Run(TurnelPath(), {"plot.txt", "m"}).out;
    // vessel with a wall and a floor of 1 serves as the t3m command that reads the plot.
    const RunResult t3m = T3m({"vessel", "plot.txt", "v.txt", "/w:1", "/f:1"});
    std::string expected;
    for (const auto& fault : kFaults) {
      // Reads the line after the fault's fixed text. Only a whole-output match with that message
      // chooses the fault, so a missing label (read as -1) selects nothing.
      const int line = int(NumberAfter(turnel, Label(fault.turnel)));
      if (turnel == Printed(fault.turnel, line)) {
        expected = Printed(fault.t3m, "plot.txt", line);
      }
    }
    // Too many rows and an unreadable line have turnel messages with no field; for the second, t3m
    // names the line given by the case.
    if (turnel == std::string(msg::kPlotTooManyRows)) {
      expected = Printed(t3m_msg::kPointsTooMany, "plot.txt");
    } else if (turnel == std::string(msg::kPlotOpenFailed)) {
      expected =
          Printed(t3m_msg::kPointsLineUnreadable, "plot.txt", c.unreadable);
    }
    // No fault found: turnel converted the plot, its report holding vt=, and t3m must take it too,
    // with status 0.
    if (expected.empty()) {
      EXPECT_NE(turnel.find("vt="), std::string::npos) << c.name << turnel;
      EXPECT_EQ(t3m.status, 0) << c.name;
    } else {
      EXPECT_EQ(t3m.out, expected) << c.name;
    }
  }
}

}  // namespace
