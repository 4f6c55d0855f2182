// What the studio page draws of a plot: the points turnel reads from it, by
// the converter's own reader and parser, for the page's WebAssembly build.
#include <cstdint>

#include "app/converter_app.h"
#include "plot/plot_list.h"

// Reads the plot file at path as a conversion does and writes each point it
// read into out as two whole numbers, r (the distance from the axis, as the
// model turns it) and y, with room for capacity points. Returns the number
// of points read, or minus one less than that when the plot was refused: the
// points then end where the refusal does, and the refusal's one message has
// been printed, as turnel prints it.
extern "C" int32_t TurnelReadPlot(const char* path, int32_t* out,
                                  int32_t capacity) {
  PlotList points;
  const int ok = ConverterApp().OpenPlot(path, &points);
  const int32_t count = points.Count();
  for (int32_t i = 0; i < count && i < capacity; ++i) {
    out[2 * i] = static_cast<int32_t>(-points.At(i).x);
    out[2 * i + 1] = static_cast<int32_t>(points.At(i).y);
  }
  return ok ? count : -count - 1;
}
