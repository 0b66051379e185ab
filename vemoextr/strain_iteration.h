// Strain-plane iteration on cross-section masks: by which factor can given internal forces be
// multiplied before the mask reaches its limit state, and in which strain plane does it happen?
//
// Stages: the direct limit-state solve (variables: the plane; equations: the resultant's
// direction across the target and the strain utilisation), the force iteration (the plane whose
// resultants equal given forces), the search over limit strain planes (two variables: angle and
// limit parameter 0..33), and the driver that combines them with a bracketing load-factor search.
// All run the hybrid solver of hybrid_solver.h.
//
// Units are those of the masks: kN, kNm, kNm²; strains in per mille (compression negative).
// Solver variables: x = (-eps0, k_y, k_z[, w]) with k_y = kappa cos(angle), k_z = kappa sin(angle).
//
// Not re-entrant: the stages share one global state (current mask, target, scales, basis) and
// the library settings below; a residual function must never start another iteration.
// Every function restores the library settings it changes on every exit path.
#pragma once

#include "vemoextr/xmasque.h"

struct MASK_STRAIN_EXTREMES;  // vemoextr/xmasque_extremes.h

// Options of one solver run; a null pointer means the defaults.
struct ITERATION_OPTIONS {
    double tolerance = 0.0001;  // norm of the residual vector that counts as converged
    int limit = 100;            // residual evaluations of one solver run (< 1: 200)
};

// Result of an iteration (caller-owned).
struct STRAIN_RESULT {
    STRAIN_PLANE_POLAR plane;  // start plane when the mode asks for one; on return the solution
    MASK_FORCES forces;        // resultants of the solution plane
    double residual;           // norm of the final residual vector
    int iterations;            // iteration counts of all solver runs of the call, added up
    double load_factor;        // <F, R> / |F|² times the load scale of the call (1e10: unbounded)
    double utilisation;        // strain utilisation of the solution
    int status;                // solver code + 1: 0 converged, 1 bad input, 2 xtol, 3 limit, 4, 5
};

// Result of the force iteration (caller-owned).
struct FORCE_PLANE_RESULT {
    STRAIN_PLANE_POLAR plane;
    double residual;
    int iterations;
    int status;
};

// Result of the limit-plane search (caller-owned).
struct LIMIT_PLANE_RESULT {
    double angle;
    double limit_parameter;
    MASK_FORCES forces;
    double residual;
    int iterations;
    double load_factor;
    int status;
};

// ---- library settings and counters -----------------------------------------------------------

double Get_Iteration_Target_Utilisation();
double Set_Iteration_Target_Utilisation(double u);  // returns the previous value (default 1.0)
double Set_Iteration_Safety_Factor(double g);       // returns the previous value (default 1.0)

void Reset_Iteration_Counters();
void Get_Iteration_Counters(int* evaluations, int* jacobians);  // either may be null
int Set_Iteration_Counting(int on);                             // returns the previous setting

// Reference point (y0, z0) into the shared state, resistance scales S (4 values, may be null)
// and the load scale (return value); the target is multiplied by the load scale.
double Prepare_Iteration_Scales(MASK* mask, MASK_FORCES* target, double steel_factor, int own_planes, double* scales);

// ---- direct limit-state solve ----------------------------------------------------------------

// 1 when the solver stopped by the residual test. Mode bit 1: start from result->plane.
int Iterate_Mask_Limit_State(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options,
                             double steel_factor, double y0, double z0, STRAIN_RESULT* result, int mode,
                             double target_utilisation);
void Limit_State_Residual_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Limit_State_Residual_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
// Target basis (unit target and three orthonormal vectors across it); null: the current target.
void Build_Target_Basis(const double* target);
// Start pair (angle, limit parameter) for a target; 0 for a null mask or out.
int Find_Limit_Plane_Start(MASK* mask, const MASK_FORCES* target, double* out, double steel_factor, double y0,
                           double z0);

// ---- force iteration -------------------------------------------------------------------------

// 1 when the solver stopped by the residual test. Bit 1 of use_start: start from result->plane.
int Iterate_Mask_to_Forces(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options, double steel_factor,
                           FORCE_PLANE_RESULT* result, int use_start);
void Force_Residual_3(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Force_Residual_4(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Set_Force_Scales(const double* target);
void Make_Start_Strain_Plane(const double* target, FORCE_PLANE_RESULT* result);

// ---- limit-plane search ----------------------------------------------------------------------

int Search_Mask_Limit_Plane(MASK* mask, const MASK_FORCES* target, const ITERATION_OPTIONS* options,
                            double steel_factor, double y0, double z0, LIMIT_PLANE_RESULT* result, int mode);
int Find_Mask_Limit_Plane(MASK* mask, const MASK_FORCES* target, double steel_factor, const ITERATION_OPTIONS* options,
                          LIMIT_PLANE_RESULT* result, int mode);
void Limit_Plane_Residual(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
void Calc_Limit_Direction_Residual(const double* limit_parameter, const MASK_FORCES* resultants, double* out);

// ---- driver ----------------------------------------------------------------------------------

// 1 when a limit state was found and result describes it, 0 otherwise (then the record holds
// what the last direct solve wrote; test the return value, never the record alone).
// Mode bits: 1 direct solve starts from result->plane; 2 no fallbacks; 4 no limit-plane search.
// A null mask, target or result, or a target, steel factor or target utilisation that is not a
// number: 0 with the record untouched.
int Iterate_Mask_Strain_Plane_Ex(MASK* mask, const MASK_FORCES* target, double steel_factor,
                                 const ITERATION_OPTIONS* options, STRAIN_RESULT* result, int mode,
                                 double target_utilisation);
int Iterate_Mask_Strain_Plane(MASK* mask, const MASK_FORCES* target, double steel_factor,
                              const ITERATION_OPTIONS* options, STRAIN_RESULT* result, int mode);

// ---- design iterations of reinforced sections --------------------------------------------------

// Bounds of the design: the factor on the scalable steel groups (typ 2 with the apply flag).
struct DESIGN_LIMITS {
    double smallest;  // smallest steel factor (negative counts as 0)
    double largest;   // largest steel factor (at least the smallest)
    double third;     // not read by the design (the callers keep the steel area here)
    double safety;    // required safety factor; <= 0: follows the steel strain (1.75 .. 2.1)
};

inline constexpr int DESIGN_FOUND = 0;              // load factor within 0.1 % of the safety factor
inline constexpr int DESIGN_SMALLEST_SUFFICES = 1;  // the smallest steel factor is already enough
inline constexpr int DESIGN_NOT_ENOUGH = 2;         // even the largest factor is too weak
inline constexpr int DESIGN_ITERATION_FAILED = 4096;

struct DESIGN_RESULT {
    STRAIN_RESULT strain;
    double steel_factor;  // the factor found, or the last one tried
    int design_status;    // DESIGN_FOUND .. DESIGN_ITERATION_FAILED
};

// The strain plane for given forces with restarts from the scaled limit plane when the plain
// force iteration fails. Mode bits: 1 start from result->plane; 2 no restart. 1 on success.
// The pre-strain factor of the stress integration is 1.0 again on return.
int Iterate_Mask_to_Forces_Ex(MASK* mask, const MASK_FORCES* target, double steel_factor,
                              const ITERATION_OPTIONS* options, FORCE_PLANE_RESULT* result, int mode);
// Safety factor of a solution: the given one when > 0, else 1.75 for a largest steel strain of at
// least 3 per mille, 2.1 at 0 and below, linear in between (DIN 1045 (1988) 17.2.2). Returns the
// result of the strain extremes (1 when none were needed, 0 for a null mask or solution).
int Get_Mask_Safety_Factor(MASK* mask, const STRAIN_RESULT* solution, double given, double* out,
                           MASK_STRAIN_EXTREMES* extremes);
// The steel factor at which the load factor of the target equals the required safety factor.
// 1 when the final strain result has status 0; see DESIGN_RESULT for the design status.
int Design_Mask_Steel_Factor(MASK* mask, const MASK_FORCES* target, const DESIGN_LIMITS* limits,
                             const ITERATION_OPTIONS* options, DESIGN_RESULT* result);
// Residual of the direct design solve, variables (-eps0, k_y, k_z, ln f).
void Design_Residual(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag);
