// The analysed thin-walled section as a cross-section mask, and its plastic limit forces.
//
// Every wall becomes an area group of the mask bounded by its outline (fillets and arcs
// sampled into straight edges), with coordinates in metres (model cm x 0.01) and one
// stress-strain line per wall (external numbers = the line number). Every group gets its own
// strain plane, the least-squares plane of the wall's warping ordinate, so that an
// integration over the mask also yields the bimoment; the planes are made orthogonal to N,
// M_y and M_z of the whole section at the end of the walk.
//
// On such a mask the plastic limit forces about an axis (through a point, at an angle) come
// from the strain plane of zero normal force found by strain-plane iteration.
//
// Units: the model's cm on the way in; mask in m, kN, kNm; strains per mille.
// Ownership: a mask returned by Build_DWQB_Section_Mask belongs to the caller (Free_Mask).
// Not re-entrant (mask library and iteration settings are process-wide; every setting changed
// here is restored before return).
#pragma once

#include "vemoextr/dwqb_result.h"
#include "vemoextr/xmasque.h"

// One block of the plastic values (eleven values, in this order).
struct DWQB_PLASTIC_LIMIT {
    double y_ref = 0.0, z_ref = 0.0;  // reference point of the axis, cm
    double angle = 0.0;               // axis angle, rad
    double utilisation = -1.0;        // -1.0 = not computed; else the iteration's value x 1e6
    double nl_y = 0.0, nl_z = 0.0;    // neutral-line point, cm
    double nl_angle = 0.0;            // neutral-line direction in the mask axes, rad
    double plastic_1 = 0.0;           // M_z of the limit plane x 1e6 / f: plastic modulus, cm³
    double plastic_2 = 0.0;           // fourth resultant x 1e8 / f: warping modulus, cm⁴
    double plane[2] = {0.0, 0.0};     // curvature magnitude and fourth value of the limit plane
};
static_assert(sizeof(DWQB_PLASTIC_LIMIT) == 11 * sizeof(double));

// Mask-building record: the user word of the walker and of the outline sampler.
struct DWQB_MASK_BUILD {
    MASK* mask = nullptr;
    MASK_GROUP* group = nullptr;  // current area group
    MASK_POINT* first = nullptr;  // first and last point of the current outline
    MASK_POINT* last = nullptr;
    int n_points = 0;  // points and edges created so far (external numbers)
    int n_edges = 0;
};

// Warping record of the root-end step.
struct DWQB_MASK_WARPING {
    MASK* mask = nullptr;
    double a = 0.0;                 // reference integral of omega² (the section's I_w)
    double b = 0.0;                 // the same integral of the groups' planes, corrected
    double R[3] = {0.0, 0.0, 0.0};  // resultants of the groups' planes: ∫w, ∫w y, ∫w z dA
};

// Whole record of a section mask walk (user word of every walker callback).
struct DWQB_MASK_WALK {
    DWQB_MASK_BUILD build;
    DWQB_MASK_WARPING warping;
    SSL_PARAMS law{};                   // steel law of every wall
    double y_pole = 0.0, z_pole = 0.0;  // pole of the warping ordinates (shear centre), cm
    int n_lines = 0;                    // lines added
};

// Sampler callback of Walk_DWQB_Outline_Segment (user = DWQB_MASK_BUILD*): adds the piece's
// end point and a straight edge from the previous point. 1; 0 when a mask step failed.
int Mask_Outline_Piece_Fct(double y1, double z1, double y2, double z2, double s1, double s2, void* build);

// Root-begin callback (user = DWQB_MASK_WALK*): creates the mask (a running counter + 1 as
// its external number). 0 when that fails.
int New_Section_Mask_Fct(DWQB_PART_HEADER* section, void* walk);

// Root-end callback (user = DWQB_MASK_WALK*): makes the groups' planes free of N, M_y, M_z
// and scales them to the section's warping constant. 1.
int Mask_Warping_Planes_Fct(DWQB_PART_HEADER* section, void* walk);

// Shear-line callback (user = DWQB_MASK_WALK*): stress-strain line, area group with the
// wall's closed outline and the group's own strain plane. 0 stops the walk.
int Add_DWQB_Line_to_Mask(DWQB_SHEAR_LINE* entry, void* walk);

// The section mask walk over the current analysed model (outline path) with the given steel
// law (the model's units: cm). Sets bit 0x10000 of the integration flags while it runs
// (restored). The new mask (not prepared), or null when the walk failed (everything built
// freed, message on standard output) or there is no analysed outline model.
MASK* Build_DWQB_Section_Mask(const SSL_PARAMS* law);

// Both blocks (positive and negative sense) of the plastic limit about the axis through
// (y_r, z_r) (cm) at angle (rad), with f the stress at the limit strain (kN/m²). Clears both
// blocks (utilisation -1.0) first; with no mask that is all. 0.
int Calc_Plastic_Limit_Pair(MASK* mask, DWQB_PLASTIC_LIMIT* pos, DWQB_PLASTIC_LIMIT* neg, double f, double y_r,
                            double z_r, double angle);

// One block (second = 0 the first, 1 the second). options: the mask's options on entry;
// factors: the active strain-plane factors on entry (restored). 1 when the iteration found
// a plane; 0 leaves the block at utilisation -1.0.
int Calc_Plastic_Limit(MASK* mask, DWQB_PLASTIC_LIMIT* out, MASK_OPTIONS* options, double f, double y_r, double z_r,
                       double angle, STRAIN_PLANE* factors, int second);
