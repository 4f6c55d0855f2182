// PNG encoding of a picture through libpng, a row at a time or into memory.
#ifndef TURNEL_T3M_RENDER_PNG_WRITER_H_
#define TURNEL_T3M_RENDER_PNG_WRITER_H_

#include <cstddef>
#include <functional>
#include <string>

#include "t3m/render/renderer.h"

// An 8-bit RGB picture's PNG bytes, with no time stamp or other chunk that
// would differ from run to run, made as its rows come and handed to sink a
// piece at a time.
class PngStream {
 public:
  // Takes the next bytes of the file; false when it could not.
  using Sink = std::function<bool(const char* data, size_t size)>;

  PngStream(int width, int height, Sink sink);
  PngStream(const PngStream&) = delete;
  PngStream& operator=(const PngStream&) = delete;
  ~PngStream();

  // The next row, width RGB triples; false once libpng or the sink has
  // failed.
  bool Row(const unsigned char* rgb);
  // After the last row; false as Row is.
  bool Finish();
  // Whether a failure was the sink's rather than libpng's.
  bool sink_failed() const { return sink_failed_; }

 private:
  static void Write(struct png_struct_def* png, unsigned char* data,
                    size_t length);
  bool Start();

  struct png_struct_def* png_;
  struct png_info_def* info_;
  int width_;
  int height_;
  Sink sink_;
  bool started_ = false;
  bool failed_ = false;
  bool sink_failed_ = false;
};

// The whole PNG of a picture held in memory. False when libpng reports an
// error.
bool EncodePng(const Image& image, std::string* bytes);

#endif  // TURNEL_T3M_RENDER_PNG_WRITER_H_
