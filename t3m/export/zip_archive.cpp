// A zip archive assembled in memory, for the formats that are packages.
#include "t3m/export/zip_archive.h"

#include <zip.h>

#include <memory>

namespace {

struct FreeSource {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, FreeSource>;

// 2000-01-01 12:00 as the archive stores it, in DOS form. Given as a moment,
// it would be turned into local time, and the bytes would change with the
// time zone: from one machine to another, and in a browser.
constexpr zip_uint16_t kEntryDosDate = (2000 - 1980) << 9 | 1 << 5 | 1;
constexpr zip_uint16_t kEntryDosTime = 12 << 11;

bool AddEntries(zip_t* archive, const std::vector<ZipEntry>& entries) {
  for (const ZipEntry& entry : entries) {
    zip_source_t* content = zip_source_buffer(archive, entry.content.data(),
                                              entry.content.size(), 0);
    if (content == nullptr) return false;
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(content);
      return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive, at, method, 0) != 0 ||
        zip_file_set_dostime(archive, at, kEntryDosTime, kEntryDosDate, 0) !=
            0) {
      return false;
    }
  }
  return true;
}

// The bytes a closed archive left in its source.
bool ReadSource(zip_source_t* source, std::string* bytes) {
  zip_stat_t stat;
  if (zip_source_open(source) != 0) return false;
  bool ok =
      zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0;
  std::string out(ok ? stat.size : 0, '\0');
  if (ok) {
    ok = zip_source_read(source, &out[0], out.size()) ==
         static_cast<zip_int64_t>(out.size());
  }
  zip_source_close(source);
  if (ok) *bytes = std::move(out);
  return ok;
}

}  // namespace

bool PackZip(const std::vector<ZipEntry>& entries, std::string* bytes) {
  Source source(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  if (source == nullptr) return false;
  // The archive frees its source when it closes; this one is kept to be read.
  zip_source_keep(source.get());
  zip_t* archive = zip_open_from_source(source.get(), ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) return false;
  if (!AddEntries(archive, entries)) {
    zip_discard(archive);
    return false;
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return ReadSource(source.get(), bytes);
}
