// PNG encoding of a picture through libpng, a row at a time or into memory.
#include "t3m/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <utility>

namespace {

void FlushNothing(png_structp) {}

}  // namespace

PngStream::PngStream(int width, int height, Sink sink)
    : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr,
                                   nullptr)),
      info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr),
      width_(width),
      height_(height),
      sink_(std::move(sink)),
      failed_(png_ == nullptr || info_ == nullptr || width <= 0 ||
              height <= 0) {}

PngStream::~PngStream() {
  if (png_ != nullptr) png_destroy_write_struct(&png_, &info_);
}

// libpng calls this from C: an exception must not cross it, so running out
// of memory, like a sink that fails, becomes a libpng error, which ends in
// the setjmp of whichever call it came from.
void PngStream::Write(png_structp png, png_bytep data, size_t length) {
  PngStream* stream = static_cast<PngStream*>(png_get_io_ptr(png));
  bool written = false;
  try {
    written = stream->sink_(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
  if (!written) {
    stream->sink_failed_ = true;
    png_error(png, "write failed");
  }
}

// Each call into libpng has its setjmp in its own frame, which holds no
// object with a destructor.
bool PngStream::Start() {
  if (setjmp(png_jmpbuf(png_)) != 0) return false;
  png_set_write_fn(png_, this, Write, FlushNothing);
  png_set_IHDR(png_, info_, width_, height_, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png_, 9);
  png_write_info(png_, info_);
  return true;
}

bool PngStream::Row(const unsigned char* rgb) {
  if (!failed_ && !started_) {
    started_ = true;
    failed_ = !Start();
  }
  if (failed_) return false;
  if (setjmp(png_jmpbuf(png_)) != 0) {
    failed_ = true;
    return false;
  }
  // libpng only reads the row, whatever its type says.
  png_write_row(png_, const_cast<png_bytep>(rgb));
  return true;
}

bool PngStream::Finish() {
  if (failed_ || !started_) return false;
  if (setjmp(png_jmpbuf(png_)) != 0) {
    failed_ = true;
    return false;
  }
  png_write_end(png_, info_);
  return true;
}

bool EncodePng(const Image& image, std::string* bytes) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgb.size() != 3 * static_cast<size_t>(image.width) * image.height) {
    return false;
  }
  std::string out;
  PngStream png(image.width, image.height,
                [&out](const char* data, size_t size) {
                  out.append(data, size);
                  return true;
                });
  for (int y = 0; y < image.height; ++y) {
    if (!png.Row(&image.rgb[3 * static_cast<size_t>(y) * image.width])) {
      return false;
    }
  }
  if (!png.Finish()) return false;
  *bytes = std::move(out);
  return true;
}
