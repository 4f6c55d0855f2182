// Reads a file of profile points, one "r,y" a line, by the rules turnel
// reads a plot by, so that a file t3m reads here is one turnel reads too; a
// handles file may mark a point as a corner with a third value, "c".
#include "t3m/vessel/point_file.h"

#include <memory>
#include <new>

#include "base/limits.h"
#include "base/parse_integer.h"
#include "platform/text_file.h"

namespace {

// turnel's field rules: fields part at commas; one that opens with a double
// quote runs to the closing quote ("" inside is one quote) and whatever
// follows it up to the next comma is dropped; an unquoted one is its text up
// to the next comma, spaces and all. A comma at the very end opens no field.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t at = 0;
  while (at < line.size()) {
    std::string field;
    if (line[at] == '"') {
      ++at;
      while (at < line.size()) {
        const char c = line[at++];
        if (c != '"') {
          field += c;
        } else if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      fields.push_back(field);
      if (at >= line.size()) break;
      const size_t comma = line.find(',', at);
      if (comma == std::string::npos) break;
      at = comma + 1;
      continue;
    }
    // Even a comma here opens the field, as turnel reads it.
    const size_t comma = line.find(',', at + 1);
    const size_t end = comma == std::string::npos ? line.size() : comma;
    fields.push_back(line.substr(at, end - at));
    at = end == line.size() ? end : end + 1;
  }
  return fields;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "c" or "C", spaces around it allowed as around a number.
bool IsCornerMark(const std::string& field) {
  size_t begin = 0;
  size_t end = field.size();
  while (begin < end && IsSpace(field[begin])) ++begin;
  while (end > begin && IsSpace(field[end - 1])) --end;
  return end - begin == 1 && (field[begin] == 'c' || field[begin] == 'C');
}

// One line's point, or the fault that names the line.
PointFileError ParseLine(const std::string& line, PointFileKind kind,
                         FilePoint* point) {
  const std::vector<std::string> fields = SplitFields(line);
  const bool marked = kind == PointFileKind::kHandles && fields.size() == 3 &&
                      IsCornerMark(fields[2]);
  if (fields.size() != 2 && !marked) return PointFileError::kFieldCount;
  int32_t values[2];
  for (int k = 0; k < 2; ++k) {
    if (!ParseInteger(fields[k].c_str(), 10, &values[k])) {
      return PointFileError::kConversion;
    }
    if (values[k] < -kMaxPointValue || values[k] > kMaxPointValue) {
      return PointFileError::kOutOfRange;
    }
  }
  point->point = {values[0] < 0 ? -values[0] : values[0], values[1]};
  point->corner = marked;
  return PointFileError::kNone;
}

}  // namespace

PointFileResult ReadPointFile(const std::string& path, PointFileKind kind,
                              std::vector<FilePoint>* points) {
  PointFileResult result;
  TextFile file;
  if (!file.Open(path.c_str())) {
    result.error = PointFileError::kOpenFailed;
    return result;
  }
  const size_t capacity = kMaxLineChars + 1;
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[capacity]);
  if (!buffer) {
    result.error = PointFileError::kReadFailed;
    return result;
  }
  TextStream& stream = file.Stream();
  PointFileResult first_bad_line;
  points->clear();
  for (int32_t line = 0;; ++line) {
    buffer[0] = '\0';
    stream.GetLine(buffer.get(), capacity, '\n');
    if (stream.bad()) {
      result.error = PointFileError::kReadFailed;
      return result;
    }
    // The empty read at the very end of the file is no line of its own.
    if (buffer[0] == '\0' && stream.eof()) break;
    const std::string text(buffer.get());
    if (stream.fail()) {
      result = {PointFileError::kLineUnreadable, line};
      return result;
    }
    for (const std::string& field : SplitFields(text)) {
      if (field.size() > static_cast<size_t>(kMaxFieldBytes)) {
        result = {PointFileError::kLineUnreadable, line};
        return result;
      }
    }
    // Past the bound the lines are still read, as turnel reads them, but
    // not kept.
    if (line < kMaxPlotRows) {
      FilePoint point = {{0, 0}, false, line};
      const PointFileError error = ParseLine(text, kind, &point);
      if (error != PointFileError::kNone && first_bad_line.ok()) {
        first_bad_line = {error, line};
      }
      if (error == PointFileError::kNone) points->push_back(point);
    } else if (line == kMaxPlotRows) {
      // The count is named before any line, as turnel names it.
      first_bad_line = {PointFileError::kTooManyPoints, line};
    }
    if (stream.eof()) break;
  }
  if (!first_bad_line.ok()) {
    points->clear();
    return first_bad_line;
  }
  if (points->empty()) result.error = PointFileError::kNoPoints;
  return result;
}
