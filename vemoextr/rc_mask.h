// Reinforced-concrete sections on masks: a mask from a concrete polygon and single bars, and its
// evaluations for given edge strains, given internal forces, the limit state in the direction of
// given forces, the design of the reinforcement (the factor on the bars) and the inner lever arm.
//
// Units of the masks: forces kN, moments kNm, coordinates m, areas m², stresses kN/m², strains
// per mille (compression negative); angles in the result record in degrees.
// Every evaluation returns 1 on success and 0 on failure; the values written before a failure
// stay in the record. Iterations run with tolerance 1e-6 and at most 100 evaluations.
// Not re-entrant (the strain-plane iteration's shared state).
#pragma once

#include "vemoextr/strain_iteration.h"
#include "vemoextr/xmasque.h"

inline constexpr int RC_RESULT_VALUES = 22;
inline constexpr int RC_RESULT_POINTS = 256;

// Slots of RC_MASK_RESULT::value (in brackets: the lever-arm evaluation's use).
enum RC_RESULT_SLOT {
    RC_GIVEN_N = 0,
    RC_GIVEN_M_Y,
    RC_GIVEN_M_Z,  // set by the caller
    RC_N,
    RC_M_Y,
    RC_M_Z,            // resultants, moments about the concrete centroid [N_t, y_t, z_t]
    RC_LOAD_FACTOR,    // limit state and design [N_c]
    RC_SLOT_8,         // [y_c]
    RC_PLANE_ANGLE,    // angle of the strain plane [z_c]
    RC_NEUTRAL_ANGLE,  // angle of the neutral line [inner lever arm z]
    RC_NEUTRAL_Y,
    RC_NEUTRAL_Z,  // foot point of the neutral line [compression depth x, effective depth d]
    RC_EPS0,       // eps0 of the strain plane
    RC_SCRATCH,    // [scratch, cleared at the end]
    RC_STEEL_MIN,
    RC_CONCRETE_MIN,
    RC_CONCRETE_MAX,
    RC_STEEL_MAX,     // strain extremes
    RC_STEEL_FACTOR,  // design
    RC_UNUSED,
    RC_CENTROID_Y,
    RC_CENTROID_Z,  // centroid of the concrete groups
};

struct RC_MASK_RESULT {
    double value[RC_RESULT_VALUES];
    double stress[RC_RESULT_POINTS];  // at the evaluation points (see Calc_RC_Point_Results)
    double strain[RC_RESULT_POINTS];
    int word[2];  // left as the caller set them
};

// A mask of one concrete polygon (area group 1, points 1..n_outline) and n_bars bars (point
// groups 2.., scaled by the steel factor of the design). Null lines take the built-in "B25" and
// "BSt 500 SA"; the mask holds copies. Null on bad arguments. The caller owns the mask.
MASK* Make_RC_Mask(int number, int n_outline, const double* y, const double* z, int n_bars, const double* bar_y,
                   const double* bar_z, const double* bar_area, const STRESS_STRAIN_LINE* concrete,
                   const STRESS_STRAIN_LINE* steel);

int Iterate_RC_Mask_to_Forces(MASK* mask, const MASK_FORCES* target, STRAIN_PLANE_POLAR* out);
// plane: angle (rad) and the two edge strains in the places of eps0 and kappa; flags of
// Calc_Mask_Edge_Strain_Plane (16: both concrete fibres, 32: concrete and steel fibre).
int Calc_RC_Edge_Strain_State(MASK* mask, const STRAIN_PLANE_POLAR* plane, int flags, RC_MASK_RESULT* r);
// forces about the concrete centroid in; the resultants of the solution (about the origin) out.
int Calc_RC_Force_State(MASK* mask, MASK_FORCES* forces, RC_MASK_RESULT* r);
int Calc_RC_Limit_State(MASK* mask, MASK_FORCES* forces, RC_MASK_RESULT* r);
// section: A, y_s, z_s of the concrete.
int Design_RC_Steel_Factor(MASK* mask, MASK_FORCES* forces, const DESIGN_LIMITS* limits, const double section[3],
                           RC_MASK_RESULT* r);
int Design_RC_Steel_Factor_Ex(MASK* mask, MASK_FORCES* forces, const DESIGN_LIMITS* limits, RC_MASK_RESULT* r);
int Calc_RC_Lever_Arm(MASK* mask, const STRAIN_PLANE_POLAR* plane, int flags, RC_MASK_RESULT* r);
// Strain and stress at the evaluation points: per group in list order its points (point groups),
// the start point of each edge (areas), 32 points on the circle, start and end of each edge
// (lines). Points beyond RC_RESULT_POINTS are not recorded.
int Calc_RC_Point_Results(MASK* mask, const STRAIN_PLANE_POLAR* plane, RC_MASK_RESULT* r);
int Find_RC_Extreme_Points(MASK* mask, const STRAIN_PLANE_POLAR* plane, RC_MASK_RESULT* r);
