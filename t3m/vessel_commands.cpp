// The commands that make plots for vessels, "t3m vessel" and "t3m smooth",
// and the capacity line of "t3m info".
#include "t3m/vessel_commands.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/limits.h"
#include "base/messages.h"
#include "platform/file_replace.h"
#include "t3m/arguments.h"
#include "t3m/t3m_app.h"
#include "t3m/t3m_messages.h"
#include "t3m/vessel/capacity.h"
#include "t3m/vessel/curve_fit.h"
#include "t3m/vessel/point_file.h"
#include "t3m/vessel/spline.h"
#include "t3m/vessel/turned_profile.h"
#include "t3m/vessel/vessel.h"

namespace {

// An option's value: plain digits, from low to high. Absent leaves value as
// it was; false for anything else.
bool OptionValue(const OptionMap& options, char letter, int32_t low,
                 int32_t high, int32_t* value) {
  // An absent letter returns true and keeps the default the caller set; a present one must parse
  // within low and high.
  const auto option = options.find(letter);
  return option == options.end() ||
         ParseOptionNumber(option->second, 4, low, high, value);
}

// Reads the points, or prints what is wrong with the file.
bool ReadPoints(const std::string& path, PointFileKind kind,
                std::vector<FilePoint>* points) {
  // Each error prints exactly one message and returns false. The line number is passed only to the
  // messages about a single line.
  const PointFileResult result = ReadPointFile(path, kind, points);
  const char* p = path.c_str();
  const int line = result.line;
  switch (result.error) {
    case PointFileError::kNone:
      return true;
    case PointFileError::kOpenFailed:
      PrintMessage(t3m_msg::kPointsOpenFailed, p);
      break;
    case PointFileError::kReadFailed:
      PrintMessage(t3m_msg::kPointsReadFailed, p);
      break;
    case PointFileError::kLineUnreadable:
      PrintMessage(t3m_msg::kPointsLineUnreadable, p, line);
      break;
    case PointFileError::kTooManyPoints:
      PrintMessage(t3m_msg::kPointsTooMany, p);
      break;
    case PointFileError::kFieldCount:
      // A handles file has its own message for a wrong field count.
      PrintMessage(kind == PointFileKind::kHandles ? t3m_msg::kHandlesFieldCount
                                                   : t3m_msg::kPointsFieldCount,
                   p, line);
      break;
    case PointFileError::kConversion:
      PrintMessage(t3m_msg::kPointsConversion, p, line);
      break;
    case PointFileError::kOutOfRange:
      PrintMessage(t3m_msg::kPointsOutOfRange, p, line);
      break;
    case PointFileError::kNoPoints:
      PrintMessage(t3m_msg::kPointsNone, p);
      break;
  }
  return false;
}

// The plot's text: one "r,y" a line.
bool SavePlot(const std::string& path, const std::vector<GridPoint>& points) {
  // The whole text is built first and written in one call, so a failed write prints one message.
  // Example: the point (12, 30) becomes "12,30".
  std::string text;
  for (const GridPoint& p : points) {
    text += std::to_string(p.r) + "," + std::to_string(p.y) + "\n";
  }
  if (WriteWholeFile(path.c_str(), text)) return true;
  PrintMessage(t3m_msg::kWriteFailed, path.c_str());
  return false;
}

// Prints one message for each fault, with the fields that fault fills: the rim and floor heights
// for a floor above the rim, the other line for a crossing, the count needed for too many points.
// The wall is passed to the neck, thin floor and no-fit messages. kNone prints nothing.
void ReportVesselFault(const std::string& path, const VesselResult& vessel,
                       int32_t wall) {
  const char* p = path.c_str();
  const int line = vessel.line;
  switch (vessel.fault) {
    case VesselFault::kNone:
      break;
    case VesselFault::kFirstNotOnAxis:
      PrintMessage(t3m_msg::kVesselFirstNotOnAxis, p, line);
      break;
    case VesselFault::kEndsOnAxis:
      PrintMessage(t3m_msg::kVesselEndsOnAxis, p, line);
      break;
    case VesselFault::kCrossesItself:
      PrintMessage(t3m_msg::kVesselCrossesItself, p, line,
                   static_cast<int>(vessel.other_line));
      break;
    case VesselFault::kFloorAboveRim:
      PrintMessage(t3m_msg::kVesselFloorAboveRim, p, line,
                   static_cast<int>(vessel.floor_y),
                   static_cast<int>(vessel.rim_y));
      break;
    case VesselFault::kRimMeetsOuter:
      PrintMessage(t3m_msg::kVesselRimMeetsOuter, p, line,
                   static_cast<int>(vessel.rim_y));
      break;
    case VesselFault::kNeck:
      PrintMessage(t3m_msg::kVesselNeck, p, line, static_cast<int>(wall));
      break;
    case VesselFault::kFloorThin:
      PrintMessage(t3m_msg::kVesselFloorThin, p, line, static_cast<int>(wall));
      break;
    case VesselFault::kNoFit:
      PrintMessage(t3m_msg::kVesselNoFit, p, line, static_cast<int>(wall));
      break;
    case VesselFault::kTooManyPoints:
      PrintMessage(t3m_msg::kVesselTooManyPoints, p,
                   static_cast<int>(vessel.needed));
      break;
  }
}

}  // namespace

// Both options are checked before the file is read, so a bad -w or -f fails without opening the
// file. Each failure prints its message and returns kExitFailure, and nothing is written unless
// the vessel builds.
int RunVessel(const std::string& outer_path, const std::string& out_path,
              const OptionMap& options) {
  int32_t wall = kDefaultWall;
  if (!OptionValue(options, 'w', kMinWall, kMaxWall, &wall)) {
    PrintMessage(t3m_msg::kBadWall);
    return kExitFailure;
  }
  int32_t floor = kDefaultFloor;
  if (!OptionValue(options, 'f', kMinFloor, kMaxFloor, &floor)) {
    PrintMessage(t3m_msg::kBadFloor);
    return kExitFailure;
  }
  std::vector<FilePoint> outer;
  if (!ReadPoints(outer_path, PointFileKind::kPlot, &outer)) {
    return kExitFailure;
  }
  const VesselResult vessel = BuildVessel(outer, wall, floor);
  if (!vessel.ok()) {
    ReportVesselFault(outer_path, vessel, wall);
    return kExitFailure;
  }
  if (!SavePlot(out_path, vessel.plot)) return kExitFailure;
  // The message gives the size of the whole plot and the count of inner points, in a separate
  // wording when the vessel was simplified.
  PrintMessage(vessel.simplified ? t3m_msg::kVesselWrittenSimplified
                                 : t3m_msg::kVesselWritten,
               outer_path.c_str(), out_path.c_str(),
               static_cast<int>(vessel.plot.size()),
               static_cast<int>(vessel.inner_points));
  return kExitSuccess;
}

int RunSmooth(const std::string& handles_path, const std::string& out_path,
              const OptionMap& options) {
  // Without -n, as many points as a plot may have; -n must lie from 1 to that limit.
  int32_t most = kMaxPlotRows;
  if (!OptionValue(options, 'n', 1, kMaxPlotRows, &most)) {
    PrintMessage(t3m_msg::kBadMostPoints);
    return kExitFailure;
  }
  std::vector<FilePoint> handles;
  if (!ReadPoints(handles_path, PointFileKind::kHandles, &handles)) {
    return kExitFailure;
  }
  const SampledCurve curve = SampleSpline(handles);
  const int handle_count = static_cast<int>(curve.handle_points.size());
  // Asking for fewer points than the curve has handle points is refused before any fitting, and
  // nothing is written.
  if (most < handle_count) {
    PrintMessage(t3m_msg::kSmoothTooFewPoints, static_cast<int>(most),
                 handle_count);
    return kExitFailure;
  }
  const CurveFit fit = FitToGrid(curve, most);
  if (!SavePlot(out_path, fit.points)) return kExitFailure;
  const int count = static_cast<int>(fit.points.size());
  // A fit looser than kFitTolerance is still written and still succeeds; its message adds the
  // point limit the fit was held to.
  if (fit.distance > kFitTolerance) {
    PrintMessage(t3m_msg::kSmoothLoose, handles_path.c_str(), out_path.c_str(),
                 count, fit.distance, static_cast<int>(most));
  } else {
    PrintMessage(t3m_msg::kSmoothWritten, handles_path.c_str(),
                 out_path.c_str(), count, fit.distance);
  }
  return kExitSuccess;
}

void PrintCapacity(const Model& model) {
  TurnedProfile profile;
  // Only a model that RecogniseTurned accepts gets a capacity line; any other model, or an
  // unmeasured capacity, prints nothing.
  if (!RecogniseTurned(model, &profile)) return;
  const Capacity capacity =
      MeasureCapacity(profile.points, profile.unit_area,
                      std::numeric_limits<double>::infinity());
  if (capacity.measured) PrintMessage(t3m_msg::kInfoCapacity, capacity.full_ml);
}
