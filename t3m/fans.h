// Fans: the faces around each position, grouped by the edges they share.
#ifndef TURNEL_T3M_FANS_H_
#define TURNEL_T3M_FANS_H_

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// A position's number: a model has at most 65,536 records, so 16 bits.
using PositionId = uint16_t;

// A face by the numbers of its three corners' positions.
using PositionFace = std::array<PositionId, 3>;

// Decides whether two faces that share an edge belong to one fan; empty to
// join every such pair.
using FanJoin = std::function<bool(uint32_t face, uint32_t other)>;

// For each corner of each face (3 * face + k), the number of its fan around
// its position: faces follow one another in a fan across an edge they share
// at that position, where join lets them. Faces that meet at the position
// alone are in different fans. Numbers run from 0 in the order of the
// corners that first reach them.
std::vector<uint32_t> FanNumbers(const std::vector<PositionFace>& faces,
                                 uint32_t position_count, const FanJoin& join);

#endif  // TURNEL_T3M_FANS_H_
