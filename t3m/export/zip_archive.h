// A zip archive assembled in memory, for the formats that are packages.
#ifndef TURNEL_T3M_EXPORT_ZIP_ARCHIVE_H_
#define TURNEL_T3M_EXPORT_ZIP_ARCHIVE_H_

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// An entry's content made a piece at a time, for one too large to hold
// whole beside its compressed form.
class ZipContent {
 public:
  virtual ~ZipContent() = default;
  // Starts again from the first piece.
  virtual void Rewind() = 0;
  // Appends the next piece; false once there is none left.
  virtual bool Next(std::string* out) = 0;
};

struct ZipEntry {
  std::string name;
  std::string content;
  // Content compressed already, such as a PNG picture, is stored as it is.
  bool deflate = true;
  // Where set, the content comes from here instead, and is gone through
  // twice: once for its size, once to be packed.
  ZipContent* source = nullptr;
};

// Takes the next piece of the archive; false when it could not.
using ZipSink = std::function<bool(const char* data, size_t size)>;

// The entries deflated into one archive, in the order given, each dated the
// same fixed day so that the same entries always give the same bytes, and
// handed to sink a piece at a time. False when the zip library or the sink
// fails.
bool PackZip(const std::vector<ZipEntry>& entries, const ZipSink& sink);

#endif  // TURNEL_T3M_EXPORT_ZIP_ARCHIVE_H_
