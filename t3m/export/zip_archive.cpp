// A zip archive assembled in memory, for the formats that are packages.
#include "t3m/export/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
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

// The fastest level: a model's text is most of its package and was most of
// the time it took, and the highest level, the library's default, took two
// to four seconds on the largest models for files at most a fifth smaller.
constexpr zip_uint32_t kDeflateLevel = 1;

constexpr size_t kReadBytes = 64 * 1024;

// A ZipContent as the zip library reads a source: its size told up front,
// as a buffer's would be, so that the archive is laid out the same way.
struct Reader {
  ZipContent* content;
  zip_uint64_t size;
  std::string pending;
  size_t used = 0;
  bool more = true;
  zip_error_t error;
};

zip_int64_t ReadContent(void* state, void* data, zip_uint64_t length,
                        zip_source_cmd_t command) {
  Reader& reader = *static_cast<Reader*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      reader.content->Rewind();
      reader.pending.clear();
      reader.used = 0;
      reader.more = true;
      return 0;
    case ZIP_SOURCE_READ: {
      char* out = static_cast<char*>(data);
      zip_uint64_t done = 0;
      while (done < length) {
        if (reader.used == reader.pending.size()) {
          reader.pending.clear();
          reader.used = 0;
          if (!reader.more) break;
          reader.more = reader.content->Next(&reader.pending);
          continue;
        }
        const size_t piece = static_cast<size_t>(std::min<zip_uint64_t>(
            length - done, reader.pending.size() - reader.used));
        std::memcpy(out + done, reader.pending.data() + reader.used, piece);
        reader.used += piece;
        done += piece;
      }
      return static_cast<zip_int64_t>(done);
    }
    case ZIP_SOURCE_CLOSE:
      std::string().swap(reader.pending);
      return 0;
    case ZIP_SOURCE_STAT: {
      zip_stat_t* stat =
          ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &reader.error);
      if (stat == nullptr) return -1;
      zip_stat_init(stat);
      stat->size = reader.size;
      stat->comp_size = reader.size;
      stat->comp_method = ZIP_CM_STORE;
      stat->encryption_method = ZIP_EM_NONE;
      stat->mtime = 0;
      stat->valid = ZIP_STAT_MTIME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE |
                    ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&reader.error, data, length);
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&reader.error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

zip_uint64_t SizeOf(ZipContent* content) {
  zip_uint64_t size = 0;
  std::string piece;
  content->Rewind();
  for (bool more = true; more; piece.clear()) {
    more = content->Next(&piece);
    size += piece.size();
  }
  return size;
}

bool AddEntries(zip_t* archive, const std::vector<ZipEntry>& entries,
                std::vector<std::unique_ptr<Reader>>* readers) {
  for (const ZipEntry& entry : entries) {
    zip_source_t* content = nullptr;
    if (entry.source != nullptr) {
      readers->push_back(std::unique_ptr<Reader>(
          new Reader{entry.source, SizeOf(entry.source), {}, 0, true, {}}));
      zip_error_init(&readers->back()->error);
      content =
          zip_source_function(archive, ReadContent, readers->back().get());
    } else {
      content = zip_source_buffer(archive, entry.content.data(),
                                  entry.content.size(), 0);
    }
    if (content == nullptr) return false;
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(content);
      return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    if (zip_set_file_compression(archive, at, method,
                                 entry.deflate ? kDeflateLevel : 0) != 0 ||
        zip_file_set_dostime(archive, at, kEntryDosTime, kEntryDosDate, 0) !=
            0) {
      return false;
    }
  }
  return true;
}

// The bytes a closed archive left in its source, a piece at a time.
bool ReadSource(zip_source_t* source, const ZipSink& sink) {
  if (zip_source_open(source) != 0) return false;
  std::string piece(kReadBytes, '\0');
  bool ok = true;
  for (;;) {
    const zip_int64_t got = zip_source_read(source, &piece[0], piece.size());
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (!sink(piece.data(), static_cast<size_t>(got))) {
      ok = false;
      break;
    }
  }
  zip_source_close(source);
  return ok;
}

}  // namespace

bool PackZip(const std::vector<ZipEntry>& entries, const ZipSink& sink) {
  Source source(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  if (source == nullptr) return false;
  // The archive frees its source when it closes; this one is kept to be read.
  zip_source_keep(source.get());
  zip_t* archive = zip_open_from_source(source.get(), ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) return false;
  std::vector<std::unique_ptr<Reader>> readers;
  if (!AddEntries(archive, entries, &readers)) {
    zip_discard(archive);
    return false;
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return ReadSource(source.get(), sink);
}
