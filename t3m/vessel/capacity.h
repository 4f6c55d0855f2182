// What a turned model holds standing upright: the liquid poured down the
// axis lands at the inside's bottom and rises until it runs out over the
// lowest brim, filling only what air can leave.
#ifndef TURNEL_T3M_VESSEL_CAPACITY_H_
#define TURNEL_T3M_VESSEL_CAPACITY_H_

#include <vector>

#include "t3m/vessel/plane.h"

struct Capacity {
  // False when the profile is too folded to measure within t3m's bounds.
  bool measured = false;
  // False for what holds nothing: a solid, a cup upside down, a tube.
  bool holds = false;
  double bottom_y = 0.0;   // where liquid poured down the axis lands
  double brim_y = 0.0;     // the lowest height it runs out over
  double full_ml = 0.0;    // filled to the brim
  double filled_ml = 0.0;  // filled to fill_y, or to the brim if that is lower
};

// profile: the rings' (radius, height) in order, as turned; unit_area: the
// area of a ring of radius 1. Heights and radii in millimetres.
Capacity MeasureCapacity(const std::vector<Vec2>& profile, double unit_area,
                         double fill_y);

#endif  // TURNEL_T3M_VESSEL_CAPACITY_H_
