// The inner face of a wall: the curve at exactly the wall's thickness from
// the outer line, on its inner side, followed from the rim down to the
// floor, with the loops that a bend tighter than the wall would make cut
// away.
//
// The outer line is walked from the rim to the axis, so that the inside lies
// on the right. The raw offset is a line beside each segment and an arc
// about each corner that turns away from the inside; a point of it is kept
// where no segment lies nearer than the wall, which is what cuts the loops
// away, and where it lies inside the window between the floor, the rim's
// height and the axis. The kept parts, in the order of the segments they
// come from, join end to end from the rim down: parts that do not join the
// one before are pockets too narrow for the wall to reach, and stay solid.
// Only square roots are taken, never a sine, so that every build of t3m
// finds the same points to the last bit.
#include "t3m/vessel/wall_offset.h"

#include <algorithm>
#include <cmath>

namespace {

// Two points closer than this are one: far below the grid, and above what
// a side that grazes a corner's arc can put between where the two pieces
// each find it.
constexpr double kSamePoint = 1e-4;
// A point this little inside the wall is still on it.
constexpr double kOnWall = 1e-7;
// The most an arc's chord between two of the curve's points may sag; the
// rounding onto the grid mends what that costs.
constexpr double kArcSag = 0.25;

Vec2 Normalized(const Vec2& v) { return v * (1.0 / Length(v)); }

// The unit normal on the right of direction d.
Vec2 RightNormal(const Vec2& d) { return Normalized(Vec2{d.y, -d.r}); }

// A part of the raw offset: a line from a to b, or an arc about center from
// a to b, turning counter-clockwise by less than a half turn.
struct Piece {
  bool arc;
  Vec2 a;
  Vec2 b;
  Vec2 center;
  Vec2 ua;  // arc: unit vectors from the center to a and to b
  Vec2 ub;
  // The segments it is not trimmed against, -1 for none: those it is drawn
  // from, whose wall's edge its points lie on by construction, and for a
  // line ended at a miter the neighbour whose edge it was ended on.
  int32_t own[2];
};

// A point of a piece: where along it (growing from a to b), where it lies,
// and for an arc its direction from the center.
struct Mark {
  double param;
  Vec2 point;
  Vec2 unit;
};

struct Kept {
  int32_t piece;
  Mark start;
  Mark end;
};

class Offsetter {
 public:
  Offsetter(const std::vector<GridPoint>& outer, double wall, double floor_y)
      : wall_(wall), floor_(floor_y) {
    // Walked from the rim to the axis.
    for (auto p = outer.rbegin(); p != outer.rend(); ++p) {
      path_.push_back(ToVec2(*p));
    }
    top_ = path_.front().y;
  }

  OffsetResult Run() {
    BuildPieces();
    std::vector<Kept> kept;
    for (size_t k = 0; k < pieces_.size(); ++k) {
      Trim(static_cast<int32_t>(k), &kept);
    }
    return Chain(kept);
  }

 private:
  int32_t SegmentCount() const {
    return static_cast<int32_t>(path_.size()) - 1;
  }

  // The index the caller knows a walked segment by: the outer line runs the
  // other way.
  int32_t OuterSegment(int32_t walked) const {
    return SegmentCount() - 1 - walked;
  }

  Vec2 Direction(int32_t s) const { return path_[s + 1] - path_[s]; }

  void AddArc(const Vec2& center, const Vec2& ua, const Vec2& ub, int32_t own0,
              int32_t own1) {
    pieces_.push_back({true,
                       center + ua * wall_,
                       center + ub * wall_,
                       center,
                       ua,
                       ub,
                       {own0, own1}});
  }

  void BuildPieces() {
    const int32_t segments = SegmentCount();
    // Round the rim's corner, for a wall that leans inwards at the top.
    const Vec2 d0 = Normalized(Direction(0));
    AddArc(path_[0], d0 * -1.0, RightNormal(d0), 0, -1);
    int32_t previous_line = -1;
    for (int32_t s = 0; s < segments; ++s) {
      const Vec2 n = RightNormal(Direction(s));
      const int32_t line = static_cast<int32_t>(pieces_.size());
      pieces_.push_back({false,
                         path_[s] + n * wall_,
                         path_[s + 1] + n * wall_,
                         {0, 0},
                         {0, 0},
                         {0, 0},
                         {s, -1}});
      // A corner that turns right makes the lines cross: where they do is
      // the end of one and the start of the next, found once, so that both
      // end there to the bit however shallow the corner.
      if (previous_line >= 0) Miter(previous_line, line, s);
      previous_line = line;
      if (s + 1 == segments) break;
      // One that turns left opens the offset: an arc joins the lines.
      const double turn = Cross(Direction(s), Direction(s + 1));
      if (turn > 0) {
        AddArc(path_[s + 1], n, RightNormal(Direction(s + 1)), s, s + 1);
        previous_line = -1;
      } else if (turn == 0) {
        previous_line = -1;
      }
    }
  }

  // Ends line piece `before` and starts `after` where they cross, about the
  // corner at the start of segment s, when the crossing lies on both.
  void Miter(int32_t before, int32_t after, int32_t s) {
    Piece& in = pieces_[before];
    Piece& out = pieces_[after];
    const Vec2 n0 = RightNormal(Direction(s - 1));
    const Vec2 n1 = RightNormal(Direction(s));
    // The corner pushed out along the normals' bisector, to where it lies a
    // wall's thickness from both lines.
    const Vec2 miter = path_[s] + (n0 + n1) * (wall_ / (1.0 + Dot(n0, n1)));
    const auto along = [](const Piece& piece, const Vec2& x) {
      const Vec2 d = piece.b - piece.a;
      return Dot(x - piece.a, d) / Dot(d, d);
    };
    const double t_in = along(in, miter);
    const double t_out = along(out, miter);
    if (!(t_in > 0.0 && t_in <= 1.0 && t_out >= 0.0 && t_out < 1.0)) return;
    in.b = miter;
    out.a = miter;
    in.own[1] = s;
    out.own[1] = s - 1;
  }

  double Param(const Piece& piece, const Vec2& unit) const {
    return 1.0 - Dot(piece.ua, unit);
  }

  Mark MarkAt(const Piece& piece, double t) const {
    return {t, piece.a + (piece.b - piece.a) * t, {0, 0}};
  }

  Mark MarkOfUnit(const Piece& piece, const Vec2& unit) const {
    return {Param(piece, unit), piece.center + unit * wall_, unit};
  }

  // The events where a piece meets the line {x : Dot(n, x) = k}, n a unit.
  void MeetLine(const Piece& piece, const Vec2& n, double k,
                std::vector<Mark>* marks) const {
    if (!piece.arc) {
      const double denom = Dot(n, piece.b - piece.a);
      if (denom != 0.0) {
        marks->push_back(MarkAt(piece, (k - Dot(n, piece.a)) / denom));
      }
      return;
    }
    const double delta = k - Dot(n, piece.center);
    if (std::fabs(delta) > wall_) return;
    const double h = std::sqrt(wall_ * wall_ - delta * delta);
    const Vec2 tangent = {-n.y, n.r};
    for (double side : {-1.0, 1.0}) {
      const Vec2 unit = (n * delta + tangent * (side * h)) * (1.0 / wall_);
      AddArcMark(piece, unit, marks);
    }
  }

  // The events where a piece meets the circle of the wall's radius about c.
  void MeetCircle(const Piece& piece, const Vec2& c,
                  std::vector<Mark>* marks) const {
    if (!piece.arc) {
      const Vec2 d = piece.b - piece.a;
      const Vec2 f = piece.a - c;
      const double qa = Dot(d, d);
      const double qb = 2.0 * Dot(d, f);
      const double qc = Dot(f, f) - wall_ * wall_;
      const double disc = qb * qb - 4.0 * qa * qc;
      if (disc < 0.0 || qa == 0.0) return;
      const double root = std::sqrt(disc);
      marks->push_back(MarkAt(piece, (-qb - root) / (2.0 * qa)));
      marks->push_back(MarkAt(piece, (-qb + root) / (2.0 * qa)));
      return;
    }
    const Vec2 v = c - piece.center;
    const double d = Length(v);
    if (d == 0.0 || d > 2.0 * wall_) return;
    const double h = std::sqrt(wall_ * wall_ - 0.25 * d * d);
    const Vec2 across = Vec2{-v.y, v.r} * (h / d);
    for (double side : {-1.0, 1.0}) {
      AddArcMark(piece, (v * 0.5 + across * side) * (1.0 / wall_), marks);
    }
  }

  void AddArcMark(const Piece& piece, const Vec2& unit,
                  std::vector<Mark>* marks) const {
    if (Cross(piece.ua, unit) >= 0.0 && Cross(unit, piece.ub) >= 0.0) {
      marks->push_back(MarkOfUnit(piece, unit));
    }
  }

  bool NearSegment(const Vec2& lo, const Vec2& hi, int32_t s) const {
    const Vec2& p = path_[s];
    const Vec2& q = path_[s + 1];
    return std::min(p.r, q.r) - wall_ <= hi.r &&
           std::max(p.r, q.r) + wall_ >= lo.r &&
           std::min(p.y, q.y) - wall_ <= hi.y &&
           std::max(p.y, q.y) + wall_ >= lo.y;
  }

  bool Keeps(const Vec2& x, const std::vector<int32_t>& near) const {
    if (x.r < -kOnWall || x.y < floor_ - kOnWall || x.y > top_ + kOnWall) {
      return false;
    }
    for (int32_t s : near) {
      if (DistanceToSegment(x, path_[s], path_[s + 1]) < wall_ - kOnWall) {
        return false;
      }
    }
    return true;
  }

  Mark Middle(const Piece& piece, const Mark& from, const Mark& to) const {
    if (!piece.arc) return MarkAt(piece, 0.5 * (from.param + to.param));
    return MarkOfUnit(piece, Normalized(from.unit + to.unit));
  }

  void Trim(int32_t index, std::vector<Kept>* kept) const {
    const Piece& piece = pieces_[index];
    // A box about the piece, to pass over the segments far from it.
    Vec2 lo = {std::min(piece.a.r, piece.b.r), std::min(piece.a.y, piece.b.y)};
    Vec2 hi = {std::max(piece.a.r, piece.b.r), std::max(piece.a.y, piece.b.y)};
    if (piece.arc) {
      lo = piece.center - Vec2{wall_, wall_};
      hi = piece.center + Vec2{wall_, wall_};
    }
    std::vector<int32_t> near;
    std::vector<Mark> marks = {
        piece.arc ? MarkOfUnit(piece, piece.ua) : MarkAt(piece, 0.0),
        piece.arc ? MarkOfUnit(piece, piece.ub) : MarkAt(piece, 1.0)};
    for (int32_t s = 0; s < SegmentCount(); ++s) {
      if (s == piece.own[0] || s == piece.own[1] || !NearSegment(lo, hi, s)) {
        continue;
      }
      near.push_back(s);
      const Vec2& p = path_[s];
      const Vec2& q = path_[s + 1];
      MeetCircle(piece, p, &marks);
      MeetCircle(piece, q, &marks);
      const Vec2 n = RightNormal(q - p);
      MeetLine(piece, n, Dot(n, p) + wall_, &marks);
      MeetLine(piece, n, Dot(n, p) - wall_, &marks);
    }
    MeetLine(piece, {0, 1}, top_, &marks);
    MeetLine(piece, {0, 1}, floor_, &marks);
    MeetLine(piece, {1, 0}, 0.0, &marks);
    const double end = marks[1].param;
    marks.erase(std::remove_if(marks.begin() + 2, marks.end(),
                               [&](const Mark& m) {
                                 return !(m.param > 0.0 && m.param < end);
                               }),
                marks.end());
    // Stable, with the piece's ends first, so that every build keeps the
    // same marks where two coincide.
    std::stable_sort(
        marks.begin(), marks.end(),
        [](const Mark& x, const Mark& y) { return x.param < y.param; });
    bool open = false;
    for (size_t k = 0; k + 1 < marks.size(); ++k) {
      const Mark& from = marks[k];
      const Mark& to = marks[k + 1];
      if (Length(to.point - from.point) <= kSamePoint) continue;
      if (Keeps(Middle(piece, from, to).point, near)) {
        if (open) {
          kept->back().end = to;
        } else {
          kept->push_back({index, from, to});
          open = true;
        }
      } else {
        open = false;
      }
    }
  }

  OffsetResult Fault(WallFault fault, int32_t piece) const {
    OffsetResult result;
    result.fault = fault;
    // An arc's corner is named by the segment from it towards the axis.
    const Piece& p = pieces_[piece];
    const int32_t own = p.arc && p.own[1] >= 0 ? p.own[1] : p.own[0];
    result.segment = OuterSegment(own);
    return result;
  }

  void Emit(const Kept& part, std::vector<OffsetPoint>* points) const {
    const Piece& piece = pieces_[part.piece];
    const int32_t segment = OuterSegment(piece.own[0]);
    if (points->empty() ||
        Length(points->back().point - part.start.point) > kSamePoint) {
      points->push_back({part.start.point, false, {0, 0}, segment});
    }
    OffsetPoint& last = points->back();
    last.arc_to_next = piece.arc;
    last.center = piece.center;
    last.segment = segment;
    if (piece.arc) Subdivide(piece, part.start.unit, part.end.unit, points);
  }

  // The arc's points between u0 and u1, so that no chord sags more than
  // kArcSag.
  void Subdivide(const Piece& piece, const Vec2& u0, const Vec2& u1,
                 std::vector<OffsetPoint>* points) const {
    if (wall_ * (1.0 - 0.5 * Length(u0 + u1)) <= kArcSag) return;
    const Vec2 middle = Normalized(u0 + u1);
    Subdivide(piece, u0, middle, points);
    points->push_back({piece.center + middle * wall_, true, piece.center,
                       OuterSegment(piece.own[0])});
    Subdivide(piece, middle, u1, points);
  }

  OffsetResult Chain(const std::vector<Kept>& kept) const {
    OffsetResult result;
    const int32_t rim_piece = 0;
    if (kept.empty() ||
        std::fabs(kept.front().start.point.y - top_) > kSamePoint) {
      return Fault(WallFault::kNeck, rim_piece);
    }
    size_t at = 0;
    for (;;) {
      const Kept& part = kept[at];
      Emit(part, &result.points);
      const Vec2 end = part.end.point;
      if (std::fabs(end.y - floor_) <= kSamePoint) break;
      if (end.r <= kSamePoint) {
        // More of the inside below, cut off from the rim: a neck.
        return Fault(
            at + 1 < kept.size() ? WallFault::kNeck : WallFault::kFloorThin,
            part.piece);
      }
      size_t next = at + 1;
      while (next < kept.size() &&
             Length(kept[next].start.point - end) > kSamePoint) {
        ++next;
      }
      if (next == kept.size()) {
        return Fault(WallFault::kNoFit, part.piece);
      }
      at = next;
    }
    const Kept& last = kept[at];
    result.points.push_back({last.end.point,
                             false,
                             {0, 0},
                             OuterSegment(pieces_[last.piece].own[0])});
    return result;
  }

  std::vector<Vec2> path_;
  std::vector<Piece> pieces_;
  double wall_;
  double floor_;
  double top_ = 0.0;
};

}  // namespace

OffsetResult OffsetWall(const std::vector<GridPoint>& outer, double wall,
                        double floor_y) {
  return Offsetter(outer, wall, floor_y).Run();
}
