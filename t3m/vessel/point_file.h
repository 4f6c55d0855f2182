// Reads a file of profile points, one "r,y" a line, by the rules turnel
// reads a plot by, so that a file t3m reads here is one turnel reads too; a
// handles file may mark a point as a corner with a third value, "c".
#ifndef TURNEL_T3M_VESSEL_POINT_FILE_H_
#define TURNEL_T3M_VESSEL_POINT_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "t3m/vessel/plane.h"

// As turnel's: at most this many points, each value within +-kMaxPlotValue,
// a line of at most kMaxLineChars characters and a value of at most
// kMaxFieldBytes bytes.
constexpr int32_t kMaxPointValue = 2500;
constexpr int32_t kMaxLineChars = 20479;
constexpr int32_t kMaxFieldBytes = 511;

struct FilePoint {
  GridPoint point;  // r is the first value's size: its sign is ignored
  bool corner;      // a handle marked "c"
  int32_t line;     // counted from 0, as turnel's messages count
};

enum class PointFileKind { kPlot, kHandles };

enum class PointFileError {
  kNone,
  kOpenFailed,
  kReadFailed,
  kLineUnreadable,  // a line or a value past its bound
  kTooManyPoints,
  kFieldCount,
  kConversion,
  kOutOfRange,
  kNoPoints,
};

struct PointFileResult {
  PointFileError error = PointFileError::kNone;
  int32_t line = 0;  // the line at fault, counted from 0

  bool ok() const { return error == PointFileError::kNone; }
};

// The faults come in turnel's order: the reading of the whole file, then
// the count, then the first bad line. Prints nothing.
PointFileResult ReadPointFile(const std::string& path, PointFileKind kind,
                              std::vector<FilePoint>* points);

#endif  // TURNEL_T3M_VESSEL_POINT_FILE_H_
