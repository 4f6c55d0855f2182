// Recognises a model turned from a profile the way turnel turns one: rings
// of one height each, every ring the same polygon about the Y axis scaled,
// joined band by band; and gives back the profile and that polygon's area.
#ifndef TURNEL_T3M_VESSEL_TURNED_PROFILE_H_
#define TURNEL_T3M_VESSEL_TURNED_PROFILE_H_

#include <cstdint>
#include <vector>

#include "t3m/model.h"
#include "t3m/vessel/plane.h"

struct TurnedProfile {
  std::vector<Vec2> points;  // (radius, height) of each ring, in file order
  // The area of the rings' polygon at radius 1: a ring of radius r holds
  // unit_area * r * r.
  double unit_area = 0.0;
};

// False for any other mesh, and for rings that all lie on the axis.
bool RecogniseTurned(const Model& model, TurnedProfile* profile);

#endif  // TURNEL_T3M_VESSEL_TURNED_PROFILE_H_
