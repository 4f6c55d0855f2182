// The preview picture: the model shaded in a fixed three-quarter view from
// above, drawn by a small software z-buffer.
#ifndef TURNEL_T3M_RENDER_RENDERER_H_
#define TURNEL_T3M_RENDER_RENDERER_H_

#include <functional>
#include <vector>

#include "t3m/model.h"

constexpr int kDefaultImageWidth = 800;
constexpr int kDefaultImageHeight = 600;
constexpr int kMaxImageSide = 2048;
// The colour of the model where it faces the light fully, in sRGB.
constexpr unsigned char kClayRgb[3] = {200, 122, 84};

// Rows top to bottom, three bytes (R, G, B) a pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// Takes the picture's next row, top to bottom, three bytes a pixel; false
// when it could not.
using RowSink = std::function<bool(const unsigned char* rgb)>;

enum class RenderResult { kDrawn, kNothingToDraw, kStopped };

// Draws the model's triangles that have area, fitted to a width x height
// frame (each 1 to kMaxImageSide), and hands each row to sink as soon as
// its band is drawn, so that a large picture is never held whole. The same
// model and size give the same bytes every time. kNothingToDraw, before any
// row, when no triangle has area; kStopped once sink returns false.
RenderResult RenderRows(const Model& model, int width, int height,
                        const RowSink& sink);

// The whole picture at once, for a small one; false when no triangle has
// area.
bool RenderModel(const Model& model, int width, int height, Image* image);

#endif  // TURNEL_T3M_RENDER_RENDERER_H_
