// The angle between two vectors, the same to the last bit in every build of
// t3m, whichever C library it links.
#ifndef TURNEL_T3M_ANGLE_H_
#define TURNEL_T3M_ANGLE_H_

#include "t3m/geometry.h"

// The angle between a and b in radians, 0 to pi, within a few units in the
// last place of the true one; 0 when either has no length. Computed from
// +, -, *, / and sqrt alone, which IEEE arithmetic rounds alike everywhere:
// the C libraries' atan2 differ in the last bit for about one argument in
// six, and the exports weigh normals by these angles, yet must be the same
// bytes from the native and the WebAssembly t3m.
double AngleBetween(const Vec3& a, const Vec3& b);

#endif  // TURNEL_T3M_ANGLE_H_
