// The t3m command line: which command runs, on which files, and its exit
// status.
#include "t3m/t3m_app.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/t3m_format.h"
#include "base/version.h"
#include "cmdline/command_line.h"
#include "platform/file_replace.h"
#include "t3m/arguments.h"
#include "t3m/export/exporters.h"
#include "t3m/export/model_name.h"
#include "t3m/geometry.h"
#include "t3m/mesh_stats.h"
#include "t3m/model_reader.h"
#include "t3m/render/png_writer.h"
#include "t3m/render/renderer.h"
#include "t3m/t3m_messages.h"
#include "t3m/vessel_commands.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

bool ParseSide(const std::string& text, int* side) {
  int32_t value = 0;
  if (!ParseOptionNumber(text, 4, 1, kMaxImageSide, &value)) return false;
  *side = value;
  return true;
}

// A whole number of plain digits with an optional minus sign, from -limit
// to limit.
bool ParseDegrees(const std::string& text, int limit, int* degrees) {
  const bool negative = !text.empty() && text[0] == '-';
  int32_t value = 0;
  if (!ParseOptionNumber(negative ? text.substr(1) : text, 3, 0, limit,
                         &value)) {
    return false;
  }
  *degrees = negative ? -value : value;
  return true;
}

// Reads "AZIMUTH,ELEVATION" in whole degrees, within their bounds. False
// leaves the angles as they were.
bool ParseViewAngles(const std::string& text, ViewAngles* angles) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  ViewAngles parsed;
  if (!ParseDegrees(text.substr(0, comma), kMaxAzimuth, &parsed.azimuth) ||
      !ParseDegrees(text.substr(comma + 1), kMaxElevation, &parsed.elevation)) {
    return false;
  }
  *angles = parsed;
  return true;
}

// Reads "WxH" (or "WXH"): two whole numbers of plain digits, each 1 to
// kMaxImageSide. False leaves width and height as they were.
bool ParseImageSize(const std::string& text, int* width, int* height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseSide(text.substr(0, x), &w) || !ParseSide(text.substr(x + 1), &h)) {
    return false;
  }
  *width = w;
  *height = h;
  return true;
}

// Writes out_path whole or not at all, as write makes it, a piece at a time,
// into the replacement that a failure anywhere leaves unseen. write hands its
// bytes to the sink, sets built to false where the file could not be made
// (not where the sink failed), and gives whether it all got through. A
// failure prints its one message, naming format where building failed.
using ByteSink = std::function<bool(const char* data, size_t size)>;
bool SaveStreamed(const std::string& out_path, const std::string& format,
                  const std::function<bool(const ByteSink&, bool*)>& write) {
  bool built = true;
  bool out_of_memory = false;
  const bool saved =
      ReplaceFileWhole(
          out_path.c_str(), RealFileApi(),
          [&](const FileApi& api, HANDLE file) {
            const ByteSink sink = [&](const char* data, size_t size) {
              return WriteExactly(api, file, data, static_cast<DWORD>(size));
            };
            try {
              return write(sink, &built);
            } catch (const std::bad_alloc&) {
              out_of_memory = true;
              return false;
            }
          }) == kReplaceDone;
  if (out_of_memory) {
    PrintMessage(t3m_msg::kOutOfMemory);
    return false;
  }
  if (!built) {
    PrintMessage(t3m_msg::kBuildFailed, format.c_str());
    return false;
  }
  if (!saved) {
    PrintMessage(t3m_msg::kWriteFailed, out_path.c_str());
    return false;
  }
  return true;
}

void PrintReadError(const std::string& path, const ReadResult& result) {
  const char* p = path.c_str();
  const long long file_bytes = result.file_bytes;
  const long long expected = result.expected_bytes;
  switch (result.error) {
    case ReadError::kNone:
      break;
    case ReadError::kOpenFailed:
      PrintMessage(t3m_msg::kOpenFailed, p);
      break;
    case ReadError::kReadFailed:
      PrintMessage(t3m_msg::kReadFailed, p);
      break;
    case ReadError::kOutOfMemory:
      PrintMessage(t3m_msg::kOutOfMemory);
      break;
    case ReadError::kBadMagic:
      // The magic, which the message names, is the format's own.
      PrintMessage(t3m_msg::kBadMagic, p, kT3mMagic);
      break;
    case ReadError::kHeaderTruncated:
      PrintMessage(t3m_msg::kHeaderTruncated, p, file_bytes);
      break;
    case ReadError::kBadVersion:
      PrintMessage(t3m_msg::kBadVersion, p, result.value);
      break;
    case ReadError::kNegativeVertexCount:
      PrintMessage(t3m_msg::kNegativeVertexCount, p, result.value);
      break;
    case ReadError::kNegativeConnCount:
      PrintMessage(t3m_msg::kNegativeConnCount, p, result.value);
      break;
    case ReadError::kConnCountNotTriangles:
      PrintMessage(t3m_msg::kConnCountNotTriangles, p, result.value);
      break;
    case ReadError::kTooManyVertices:
      PrintMessage(t3m_msg::kTooManyVertices, p, result.value,
                   static_cast<int>(result.limit));
      break;
    case ReadError::kFileTooLarge:
      PrintMessage(t3m_msg::kFileTooLarge, p, expected,
                   static_cast<long long>(result.limit));
      break;
    case ReadError::kVerticesTruncated:
      PrintMessage(t3m_msg::kVerticesTruncated, p, file_bytes, expected);
      break;
    case ReadError::kConnsTruncated:
      PrintMessage(t3m_msg::kConnsTruncated, p, file_bytes, expected);
      break;
    case ReadError::kTrailingBytes:
      PrintMessage(t3m_msg::kTrailingBytes, p, expected);
      break;
    case ReadError::kNonFiniteValue:
      PrintMessage(t3m_msg::kNonFiniteValue, p, result.position);
      break;
    case ReadError::kIndexOutOfRange:
      PrintMessage(t3m_msg::kIndexOutOfRange, p, result.position, result.index,
                   result.vertex_count);
      break;
  }
}

bool LoadModel(const std::string& path, Model* model) {
  ReadResult result = ReadModelFile(path, model);
  if (!result.ok()) PrintReadError(path, result);
  return result.ok();
}

void ReportProblem(PrintProblem problem, const MeshStats& stats) {
  switch (problem) {
    case PrintProblem::kNotClosed:
      PrintMessage(t3m_msg::kProblemNotClosed, stats.open_edges,
                   stats.crowded_edges, stats.miswound_edges);
      break;
    case PrintProblem::kNonManifoldVertices:
      PrintMessage(t3m_msg::kProblemNonManifold, stats.nonmanifold_vertices);
      break;
    case PrintProblem::kZeroVolume:
      PrintMessage(t3m_msg::kProblemZeroVolume);
      break;
  }
}

int RunInfo(const std::string& path) {
  Model model;
  if (!LoadModel(path, &model)) return kExitFailure;
  const MeshStats stats = ComputeStats(model);
  PrintMessage(t3m_msg::kInfoModel, path.c_str());
  PrintMessage(t3m_msg::kInfoVertices, stats.vertex_count);
  PrintMessage(t3m_msg::kInfoConns, stats.conn_count, stats.triangle_count);
  if (stats.has_bounds) {
    PrintMessage(t3m_msg::kInfoBounds, stats.min.x, stats.max.x, stats.min.y,
                 stats.max.y, stats.min.z, stats.max.z);
  } else {
    PrintMessage(t3m_msg::kInfoNoBounds);
  }
  PrintMessage(t3m_msg::kInfoArea, stats.area);
  PrintMessage(t3m_msg::kInfoZeroArea, stats.zero_area_triangles);
  if (stats.closed) {
    PrintMessage(t3m_msg::kInfoClosed);
    // A profile drawn from the top down winds its solid inside out; the
    // exports turn it over, so the volume is the same either way.
    PrintMessage(t3m_msg::kInfoVolume, std::fabs(stats.volume));
    PrintMessage(stats.volume >= 0.0 ? t3m_msg::kInfoDrawnUpwards
                                     : t3m_msg::kInfoDrawnDownwards);
  } else if (stats.edge_count == 0) {
    PrintMessage(t3m_msg::kInfoNoSurface);
  } else {
    PrintMessage(t3m_msg::kInfoOpen, stats.open_edges, stats.crowded_edges,
                 stats.miswound_edges);
  }
  PrintCapacity(model);
  // An open surface is named open above already.
  for (PrintProblem problem : PrintProblems(stats)) {
    if (problem != PrintProblem::kNotClosed) ReportProblem(problem, stats);
  }
  return kExitSuccess;
}

// "y" or "z", in any case; false for anything else.
bool ParseUpAxis(const std::string& text, UpAxis* up) {
  const std::string axis = Lower(text);
  if (axis != "y" && axis != "z") return false;
  *up = axis == "y" ? UpAxis::kY : UpAxis::kZ;
  return true;
}

// With printable_only, a shape a printer cannot print is refused; else it
// is warned of where the format is read by slicers, and written all the same,
// since a renderer may still want it.
int RunExport(const std::string& model_path, const std::string& out_path,
              const OptionMap& options) {
  const ExportFormat* format = FormatForPath(out_path);
  auto axis = options.find('u');
  UpAxis up = format != nullptr ? format->up : UpAxis::kZ;
  if (axis != options.end() && !ParseUpAxis(axis->second, &up)) {
    PrintMessage(t3m_msg::kBadUpAxis);
    return kExitFailure;
  }
  if (format == nullptr) {
    PrintMessage(t3m_msg::kUnknownFormat, out_path.c_str(),
                 ExtensionList().c_str());
    return kExitFailure;
  }
  const bool printable_only = options.count('p') == 1;
  Model model;
  if (!LoadModel(model_path, &model)) return kExitFailure;
  const ExportSurface surface = PrepareSurface(model);
  if (surface.faces.empty()) {
    PrintMessage(t3m_msg::kNothingToWrite, model_path.c_str());
    return kExitFailure;
  }
  const std::vector<PrintProblem> problems = PrintProblems(surface.stats);
  if (printable_only || format->for_printing) {
    for (PrintProblem problem : problems) {
      if (!printable_only) PrintMessage(t3m_msg::kWarning);
      ReportProblem(problem, surface.stats);
    }
    if (printable_only && !problems.empty()) return kExitFailure;
  }
  const ExportJob job = {model, surface, up, ModelNameOf(model_path)};
  // The extension without its dot names the format.
  if (!SaveStreamed(out_path, Upper(format->extension + 1),
                    [&](const ByteSink& sink, bool* built) {
                      ExportOutput output(sink);
                      *built =
                          format->write(job, &output) || output.sink_failed();
                      return *built && output.Drain();
                    })) {
    return kExitFailure;
  }
  PrintMessage(t3m_msg::kExported, model_path.c_str(), out_path.c_str(),
               static_cast<int>(surface.faces.size()));
  return kExitSuccess;
}

int RunRender(const std::string& model_path, const std::string& out_path,
              const OptionMap& options) {
  int width = kDefaultImageWidth;
  int height = kDefaultImageHeight;
  auto size = options.find('s');
  if (size != options.end() && !ParseImageSize(size->second, &width, &height)) {
    PrintMessage(t3m_msg::kBadSize);
    return kExitFailure;
  }
  ViewAngles angles = kDefaultView;
  auto view = options.find('v');
  if (view != options.end() && !ParseViewAngles(view->second, &angles)) {
    PrintMessage(t3m_msg::kBadView);
    return kExitFailure;
  }
  if (!EndsWith(Lower(out_path), ".png")) {
    PrintMessage(t3m_msg::kNotPng, out_path.c_str());
    return kExitFailure;
  }
  Model model;
  if (!LoadModel(model_path, &model)) return kExitFailure;
  // Told before any file is touched, as an export tells it.
  bool any_area = false;
  for (int32_t t = 0; t < model.TriangleCount() && !any_area; ++t) {
    any_area = !IsZeroArea(model, t);
  }
  if (!any_area) {
    PrintMessage(t3m_msg::kNothingToWrite, model_path.c_str());
    return kExitFailure;
  }
  // Drawn a band of rows at a time and written as it is drawn.
  if (!SaveStreamed(out_path, "PNG", [&](const ByteSink& sink, bool* built) {
        PngStream png(width, height, sink);
        const RenderResult drawn = RenderRows(
            model, width, height,
            [&png](const unsigned char* row) { return png.Row(row); }, angles);
        if (drawn == RenderResult::kDrawn) *built = png.Finish();
        if (drawn == RenderResult::kStopped || !*built) {
          *built = png.sink_failed();
        }
        return drawn == RenderResult::kDrawn && *built;
      })) {
    return kExitFailure;
  }
  PrintMessage(t3m_msg::kRendered, model_path.c_str(), out_path.c_str(), width,
               height);
  return kExitSuccess;
}

// Asked for, the usage is the output; after a line t3m cannot run, it is
// the error, and standard output stays empty.
int Usage(int status) {
  if (status == kExitSuccess) {
    PrintMessage(t3m_msg::kUsage, ExtensionList().c_str());
  } else {
    PrintErrorMessage(t3m_msg::kUsage, ExtensionList().c_str());
  }
  return status;
}

// Each command's option letters, how many paths it takes, and its letters
// that take no value.
const std::vector<CommandSpec> kCommands = {{"info", "", 1},
                                            {"export", "up", 2, "p"},
                                            {"render", "sv", 2},
                                            {"vessel", "wf", 2},
                                            {"smooth", "n", 2}};

int Dispatch(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  const ParsedArguments parsed = ParseArguments(arguments, kCommands);
  switch (parsed.outcome) {
    case ParsedArguments::kHelp:
      return Usage(kExitSuccess);
    case ParsedArguments::kVersion:
      PrintText("t3m " T3M_VERSION "\n");
      return kExitSuccess;
    case ParsedArguments::kWrong:
      return Usage(kExitFailure);
    case ParsedArguments::kRun:
      break;
  }
  const std::string command = parsed.command->name;
  const std::vector<std::string>& paths = parsed.paths;
  if (command == "info") return RunInfo(paths[0]);
  if (command == "export") return RunExport(paths[0], paths[1], parsed.options);
  if (command == "render") return RunRender(paths[0], paths[1], parsed.options);
  if (command == "vessel") return RunVessel(paths[0], paths[1], parsed.options);
  return RunSmooth(paths[0], paths[1], parsed.options);
}

}  // namespace

int RunT3m(int argc, char** argv) {
  int status = kExitFailure;
  try {
    status = Dispatch(argc, argv);
  } catch (const std::bad_alloc&) {
    PrintMessage(t3m_msg::kOutOfMemory);
  }
  // What was printed must have arrived: a full disk or a closed pipe behind
  // standard output is a failure too.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) status = kExitFailure;
  return status;
}
