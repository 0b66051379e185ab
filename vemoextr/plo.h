// Plastic limit state of thin-walled sections under the eight internal forces of a member
// section, by strain iteration.
//
// The section is a cross-section mask with one bilinear steel stress-strain line per wall line
// (external number = line number). The shear stresses of each wall line lower its yield strength
// by the von Mises condition (f' = f_y sqrt(1 - (s u_line)²) for the shear load factor s); the
// strain-plane iteration finds the limit plane for N, M_y, M_z (and B when warping counts), and
// a one-dimensional search finds the common factor at which shear and normal stresses reach the
// limit state together.
//
// Units at this interface: kN, kNcm, kNcm², cm, kN/cm², strains in per mille. The mask works in
// kN, m and kN/m² (moments x 0.01, bimoment x 0.0001 on the way in).
//
// Two levels: Calc_PLO_Limit_State works on any mask with given line utilisations;
// Calc_DWQB_PLO on the current thin-walled section (its PLO mask, its line list and the partial
// internal forces of tsg.h). The print-out and node results are in plo_print.h.
//
// Ownership: masks passed in stay the caller's; the PLO mask of the thin-walled section belongs
// to the thin-walled library; a PLO_LINE_RESULTS record belongs to the caller who receives it
// (Free_PLO_Line_Results).
// Not re-entrant (the strain iteration and the mask library keep global settings; every
// setting changed here is restored before return, failures included).
#pragma once

#include <cstdio>

#include "vemoextr/member_check_records.h"
#include "vemoextr/nchwdata.h"
#include "vemoextr/profil_section_key.h"
#include "vemoextr/strain_iteration.h"
#include "vemoextr/xmasque.h"

struct TSG_LINE_FORCES;  // tsg.h

// Steel law of every wall line.
struct PLO_MATERIAL {
    double f_y;        // kN/cm²
    double E;          // kN/cm²
    double eps_u;      // per mille; <= 0 means 150
    double hardening;  // hardening slope as a fraction of f_y / eps_u
    double option;     // > 0: laws go on beyond their limits (mask option bit 0) with this value
};

struct PLO_MATERIAL_SET {
    double lead;  // not read (the characteristic yield strength of the caller)
    PLO_MATERIAL material;
    double u_c;  // target strain utilisation of every strain iteration
};

inline constexpr int PLO_OPT_NO_WARPING = 0x1;
inline constexpr int PLO_OPT_ESTIMATE_SHEAR = 0x2;
inline constexpr int PLO_OPT_FORCE_WARPING = 0x4;

struct PLO_OPTIONS {
    int flags = 0;
    int word2 = 0;       // not read
    double angle = 0.0;  // axes of the forces against the section's y, z (rad)
    double y_ref = 0.0;  // reference point of the normal force, cm
    double z_ref = 0.0;
    double y_M = 0.0;  // shear centre, carried
    double z_M = 0.0;
    double tolerance = 0.001;
    double length = 100.0;  // length L of the warping criterion I_T L²/2400000 < I_w, cm
    double last = 0.0;      // not read
};

// Result flags.
inline constexpr int PLO_ITERATED = 0x1;
inline constexpr int PLO_COMPUTED = 0x10;
inline constexpr int PLO_NO_NORMAL = 0x1000;
inline constexpr int PLO_NO_SHEAR = 0x2000;
inline constexpr int PLO_NO_WARPING_EQUILIBRIUM = 0x10000;
inline constexpr int PLO_SHEAR_ESTIMATED = 0x20000;
inline constexpr int PLO_VALID = 0x1000000;

struct PLO_RESULT {
    int flags;
    double f_tau;    // load factor of the shear stresses
    double f_sigma;  // load factor of the normal stresses at f_tau
    double f_min;
    double U;  // utilisation; -1.0 while nothing was computed
    STRAIN_PLANE_POLAR plane;
    double nl_angle;        // neutral line of the limit plane, rad
    double nl_y, nl_z;      // its point nearest to the mask origin, cm
    double N_pl;            // kN
    double V_y, V_z, T;     // given forces times f_tau
    double M_y_pl, M_z_pl;  // kNcm, in the axes of the forces
    double T_w;
    double B_pl;  // kNcm²
};

// Shear utilisation of one wall line for the given forces (tau sqrt(3) / f_y).
struct PLO_LINE_SHEAR {
    int number;
    double utilisation;
};

// The section as the limit state needs it: its mask, the shear utilisation of every wall line
// and the section values (cm units).
struct PLO_SECTION {
    MASK* mask;
    const PLO_LINE_SHEAR* lines;
    int count;
    double I_T;       // torsion constant, cm⁴
    double I_w;       // warping constant, cm⁶
    double angle;     // principal-axis angle (default of the options)
    double y_s, z_s;  // centroid (default reference point)
    double y_M, z_M;  // shear centre
    // Optional: line utilisations that follow from the forces. Called once per calculation
    // with the forces in section axes (moments about the reference point); sets *lines and
    // *count (owned by the callee, valid until the calculation returns); 0 fails the
    // calculation. Null: the fixed list above.
    int (*line_shear)(const MEMBER_FORCES* forces, void* user, const PLO_LINE_SHEAR** lines, int* count) = nullptr;
    void* user = nullptr;
};

void Clear_PLO_Result(PLO_RESULT* result);  // all zero, U = -1.0

// Reduced laws of every listed line for the shear factor s. 1 on success; 0 when the mask or
// material is missing, a listed line has no stress-strain line in the mask (message on standard
// error) or a law cannot be made — the evaluation must then not go on with stale laws.
int Reduce_PLO_Mask_Laws(MASK* mask, const PLO_MATERIAL* material, const PLO_LINE_SHEAR* lines, int count, double s);

// One evaluation of the normal-stress limit state for the shear factor s (forces in section
// axes). flags receives 0x1000001 (iterated) or 0x1001001 (no load). 1 on success.
int Calc_PLO_Querschnitt_Mask(MASK* mask, const MEMBER_FORCES* forces, const PLO_MATERIAL* material,
                              const ITERATION_OPTIONS* options, double s, int with_warping, const PLO_LINE_SHEAR* lines,
                              int count, double u_c, STRAIN_RESULT* out, int mode, int* flags);

// The plastic limit state of a section. options null: defaults with the section's angle,
// centroid and shear centre. 1 on success; on failure the result stays cleared (U = -1.0).
// A yield strength, modulus or target strain utilisation u_c that is not a positive number fails,
// and so do forces, an axis angle, reference point, tolerance or length that are not numbers.
int Calc_PLO_Limit_State(const PLO_SECTION* section, const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material,
                         const PLO_OPTIONS* options, PLO_RESULT* result);

// ---- the current thin-walled section ---------------------------------------------------------

// Result of one wall line, kept by the caller between calls.
struct PLO_LINE_RESULT {
    int number;            // line number
    int kind;              // line kind (1 = weld seam)
    LINE_STRESSES forces;  // the line's partial forces and shear stress for the given forces
    double weight;         // weight (outline area) of the line, cm²
};

// Grows only: when a call needs more entries than the capacity, the entry list is made anew
// for exactly the number needed. Free with Free_PLO_Line_Results.
struct PLO_LINE_RESULTS {
    PLO_LINE_RESULT* entries;
    int count;
    int capacity;
};

// The plastic limit state of the current thin-walled section (build and analyse the model
// first). Forces in section units (kN, kNcm, kNcm²); options null: the defaults with the
// principal angle, centroid and shear centre of the section. 1 on success, 0 on failure.
// The result is cleared first (U = -1.0) when given. line_results (may be null): the caller
// hands over its record or none; on success the pointer receives the filled record (reused or
// new), on failure the record is freed and the pointer left null.
// The current PLO mask then holds the laws of the final shear factor (node results read it).
int Calc_DWQB_PLO(const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material, const PLO_OPTIONS* options,
                  PLO_RESULT* result, PLO_LINE_RESULTS** line_results);

// The PLO mask of the current section with every listed line's yield strength reduced for the
// shear factor s. Null without material or mask, and also when a listed line has no
// stress-strain line in the mask or a law cannot be made (message on standard error): an
// evaluation must not go on with the stale law of an earlier factor.
MASK* Get_DWQB_PLO_TSG_Querschnitt(const PLO_MATERIAL* material, const TSG_LINE_FORCES* lines, double s);

// One evaluation of the normal-stress limit state of the current section for the shear factor
// s; flags receives 0x1000001 (iterated) or 0x1001001 (no load). 1 on success, 0 when the mask
// or the iteration fails.
int Calc_PLO_Querschnitt(const MEMBER_FORCES* forces, const PLO_MATERIAL* material, const ITERATION_OPTIONS* options,
                         double s, int with_warping, const TSG_LINE_FORCES* lines, double u_c, STRAIN_RESULT* out,
                         int mode, int* flags);

// First entry with that line number, or null.
const PLO_LINE_RESULT* Find_PLO_Line_Result(const PLO_LINE_RESULTS* results, int line_number);
// Frees the entry list and the record; nothing for null.
void Free_PLO_Line_Results(PLO_LINE_RESULTS* results);

// ---- entries of the member check's check-data framework -------------------------------------

// Initial values of the method: two ints (the first, & 0xFFFFF, becomes the TSV code word
// with bit 0x1000000) and four f64: tolerance, limit strain eps_u, hardening ratio, target
// strain utilisation u_c.
struct PLO_CHECK_INIT {
    int code;
    int word2;
    double tolerance;
    double eps_u;
    double hardening;
    double u_c;
};

// 1 when the method applies to the section: user sections, named profiles except profile
// classes 11 and 12, shapes except codes 11 and 12; 0 off the extended path or for a missing
// argument.
int Is_PLO_Applicable(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions, const char* name);
// Writes the method's values into the TSV part model of the dimensions: 4 when written, 2 when
// the method does not apply (or off the extended path, or an argument is missing).
int Init_PLO_Check_Data(const PLO_CHECK_INIT* init, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions,
                        const char* name);
// Calc_DWQB_PLO with the default options, flags = the TSV code word and tolerance = the third
// float of the TSV part model.
int Calc_DWQB_PLO_from_Check_Data(const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material,
                                  const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions, const void* unused,
                                  PLO_RESULT* result, PLO_LINE_RESULTS** line_results);
