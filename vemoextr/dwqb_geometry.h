// Geometry of one wall line of the thin-walled section model: a straight wall or a
// circular arc between two nodes, with a wall thickness varying linearly from start to
// end, and the outline segments that go around a wall.
//
// Units: whatever length unit the caller uses (the program supplies cm); angles in
// radians.
//
// Local coordinates of a line: s in [-1, 1] along it (-1 at the start node, +1 at the
// end node); a in [-1, 1] across it in units of the local half thickness, positive on
// the side of the direction turned by +90 degrees from y towards z (side "10", the left
// side); a = -1 is side "5", the right side.
#pragma once

#include <cstdint>

struct DWQB_LINE;

// Geometry record of one line (owned by its DWQB_LINE, or a plain value for auxiliary
// curves). The radius acts as a base offset across the line: a copy with a changed
// radius is an offset curve.
struct DWQB_LINE_OUTLINE {
    double y_a = 0.0, z_a = 0.0;  // start point
    double y_e = 0.0, z_e = 0.0;  // end point
    double sagitta = 0.0;         // signed rise of an arc over its chord, 0 straight
    double t_half_mean = 0.0;     // (t_start + t_end) / 4
    double t_half_slope = 0.0;    // (t_end - t_start) / 4
    double length = 0.0;          // chord length (straight) or arc length (arc)
    double half_chord = 0.0;      // chord / 2 for a straight wall, 0 for an arc
    double centre_y = 0.0;        // chord midpoint (straight) or arc centre (arc)
    double centre_z = 0.0;
    double radius = 0.0;      // signed arc radius; 0 for a straight wall
    double angle = 0.0;       // direction of the chord, atan2(dz, dy)
    double half_angle = 0.0;  // signed half opening angle of an arc, 0 straight
    double cos_angle = 1.0;
    double sin_angle = 0.0;
    double tolerance = 0.001;
    int32_t n_sub = 0;  // 0 straight; pieces for sampling an arc
};

// Segment flag bits (bits 0-3 hold the segment index 0..9).
inline constexpr uint32_t DWQB_SEG_INDEX_MASK = 0x0000000Fu;
inline constexpr uint32_t DWQB_SEG_SET = 0x10000000u;    // segment computed
inline constexpr uint32_t DWQB_SEG_ARC = 0x20000000u;    // fillet arc / arc side
inline constexpr uint32_t DWQB_SEG_JOINT = 0x40000000u;  // link inside a joint (not visible)
inline constexpr uint32_t DWQB_SEG_EMPTY = 0x80000000u;  // reset mark, or a point segment

// One of the ten outline segments of a line (see dwqb_outline.h for their order).
struct DWQB_OUTLINE_SEGMENT {
    uint32_t flags = DWQB_SEG_EMPTY;
    int32_t n_sub = 0;          // pieces for sampling an arc segment (0: one straight piece)
    double y0 = 0.0, z0 = 0.0;  // start point
    double y1 = 0.0, z1 = 0.0;  // end point
    double sagitta = 0.0;       // of a fillet arc, else 0
    double s0 = 0.0, s1 = 0.0;  // line coordinate s of start and end on the owning line
    double a0 = 0.0, a1 = 0.0;  // offset a of start and end
    DWQB_LINE* line = nullptr;  // owning line; set only on the long sides (2 and 7)
};

// Builds the record of the line from (y_a, z_a) to (y_e, z_e). The line is an arc when
// |sagitta| > tol * chord. No effect for a null out. Callers pass tol = 0.001.
void Init_Line_Outline(double y_a, double z_a, double y_e, double z_e, double sagitta, double t_start, double t_end,
                       double tol, DWQB_LINE_OUTLINE* out);

// Point on the centre line (a = 0) at s; (0, 0) for a null record; null outputs skipped.
void Line_Centre_Point(const DWQB_LINE_OUTLINE* g, double* y, double* z, double s);

// Point at (s, a); (0, 0) for a null record; null outputs skipped.
void Line_Outline_Point(double s, double a, const DWQB_LINE_OUTLINE* g, double* y, double* z);

// Inverse of Line_Outline_Point: local coordinates (s, a) of the point (y, z).
void Line_Outline_Coords(double y, double z, const DWQB_LINE_OUTLINE* g, double* s, double* a);

// Derivative of the point (s, a) with respect to s at fixed a; (0, 0) for a null record.
void Line_Outline_Tangent(double s, double a, const DWQB_LINE_OUTLINE* g, double* dy, double* dz);

// Half thickness of the line at s.
inline double Dwqb_Half_Thickness(const DWQB_LINE_OUTLINE& g, double s) { return g.t_half_mean + s * g.t_half_slope; }
