// The preview picture: the model shaded as seen from a camera turned about it
// (by default a three-quarter view from above), drawn by a small software
// z-buffer.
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

// Where the camera looks from, in whole degrees: the azimuth turns it about
// the model's axis (+Y), from +Z towards +X; the elevation lifts it above
// the model's middle.
struct ViewAngles {
  int azimuth;
  int elevation;
};
// Turned a little past the front and looking down at 30 degrees.
constexpr ViewAngles kDefaultView = {35, 30};
constexpr int kMaxAzimuth = 360;   // -360 to 360
constexpr int kMaxElevation = 89;  // -89 to 89: never straight down the axis

// Takes the picture's next row, top to bottom, three bytes a pixel; false
// when it could not.
using RowSink = std::function<bool(const unsigned char* rgb)>;

enum class RenderResult { kDrawn, kNothingToDraw, kStopped };

// Draws the model's triangles that have area, fitted to a width x height
// frame (each 1 to kMaxImageSide), seen from the angles given (within their
// bounds), and hands each row to sink as soon as its band is drawn, so that
// a large picture is never held whole. The same model, size and angles give
// the same bytes every time, in every build. kNothingToDraw, before any row,
// when no triangle has area; kStopped once sink returns false.
RenderResult RenderRows(const Model& model, int width, int height,
                        const RowSink& sink, ViewAngles angles = kDefaultView);

// The whole picture at once, for a small one; false when no triangle has
// area.
bool RenderModel(const Model& model, int width, int height, Image* image,
                 ViewAngles angles = kDefaultView);

#endif  // TURNEL_T3M_RENDER_RENDERER_H_
