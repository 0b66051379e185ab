// Partial-internal-forces method ("Teilschnittgrößenverfahren") of standard steel sections.
//
// The section is idealised by a small part model stored in its SECTION_DIMENSIONS (code word and
// sixteen part-model values, written by Calc_TSV_Querschnitt of tsv_models.h): up to two flanges
// and a web, a ring (tube or solid round bar) or one flat rectangle. The eight internal forces
// are split into partial internal forces of the parts; the shear stresses of each part reduce its
// yield strength, and the normal force and main moment are checked against the limits that the
// parts carry together. Where one evaluation is not proportional to the load, a load-factor
// search finds lambda at which the section is just fully used and U = 1/lambda is reported.
//
// Units: lengths cm, areas cm², forces kN, moments kNcm, bimoment kNcm², yield strengths and
// stresses kN/cm², angles rad. Yield strengths are passed as two values {f_y,k, f_y,d}; the
// method works with the second.
//
// The method keeps no state; it reads the section values of the current thin-walled model
// (dwqb_values.h), which the caller must have built for the same section. Single-threaded.
#pragma once

#include "vemoextr/member_check_records.h"
#include "vemoextr/profil_section_key.h"
#include "vemoextr/tsv_records.h"

// --- part model --------------------------------------------------------------------------------

// The sixteen values of the part model inside SECTION_DIMENSIONS (Get_TSV_Part_Model), in record
// order; lengths in cm in the axes of the section's model.
struct TSV_PART_MODEL {
    float y_R, z_R;                // reference point (= web centre)
    float y_1, z_1;                // centre of flange 1 (top flange)
    float y_w, z_w;                // centre of the web
    float y_2, z_2;                // centre of flange 2 (bottom flange)
    float b_1, t_1;                // width and thickness of flange 1
    float h_w, t_w;                // web height and thickness; ring: D and wall; flat: both sides
    float b_2, t_2;                // width and thickness of flange 2
    float alpha_pl_y, alpha_pl_z;  // plastic reference factors (0 when not computed)
};
static_assert(sizeof(TSV_PART_MODEL) == TSV_PART_MODEL_VALUES * sizeof(float));

// Copies between the record and the sixteen floats of a SECTION_DIMENSIONS (null: nothing).
void Load_TSV_Part_Model(const float* values, TSV_PART_MODEL* model);
void Store_TSV_Part_Model(const TSV_PART_MODEL* model, float* values);

// Code word: bits 0-3 the kind (TSV_CODE_KIND_*), bits 4-23 the caller's model number, bit 24
// TSV_CODE_MODEL_BUILT.
inline constexpr int TSV_CODE_NUMBER_SHIFT = 4;
inline constexpr int TSV_CODE_NUMBER_MASK = 0xFFFFF;

// Target utilisation of the load-factor search.
inline constexpr double TSV_TARGET_UTILISATION = 0.9975;

struct TSV_RESIDUAL_CONTEXT {
    const MEMBER_FORCES* forces;  // unscaled forces
    const double* f_y;            // the two yield strengths
    const TSV_MODEL* model;
    TSV_RESULT* result;  // record of the trial evaluations
    double target;       // TSV_TARGET_UTILISATION
};

// --- entries -------------------------------------------------------------------------------------

// Utilisation of the section under forces (section units). Builds the TSV_MODEL from the code
// word and part model of dimensions and from the current thin-walled section, and runs the
// method. selector and name are not read. Returns the value of Solve_TSV; 0 without dimensions
// or result, and 0 (result reset) when no section is built (Get_TSV_Section_Values), whose
// section values the method needs. Read result->U only when TSV_U_VALID is set.
int Calc_TSV_Utilisation(const MEMBER_FORCES* forces, const double f_y[2], const SECTION_SELECTOR* selector,
                         const SECTION_DIMENSIONS* dimensions, const char* name, TSV_RESULT* result);

// The method on a given model: evaluation, load-factor search, final evaluation of the unscaled
// forces with U from the load factor. 1 when it ran (also when forces, f_y or model are missing:
// the result then keeps its initial values); 0 without a result (nothing written). Writes
// "tsv: result->U > 0.99e6" to standard output when U exceeds 990000.
int Solve_TSV(const MEMBER_FORCES* forces, const double f_y[2], const TSV_MODEL* model, TSV_RESULT* result);

// Residual of the load-factor search: U(lambda) - target, evaluated into context->result.
// An evaluation that stopped early at a single utilisation above 1 counts with that
// utilisation; 10.0 with *error = 1 when there is no result record or the evaluation computed
// nothing usable.
double TSV_Residual(const TSV_RESIDUAL_CONTEXT* context, int* error, double lambda);

// Utilisation of a finished evaluation: U when complete and U >= 0, else the largest of U_N,
// U_My, U_tau and U_MS, but at least 0.
double Get_TSV_Evaluation_Utilisation(const TSV_RESULT* result);

// Section values of the current section that the method reads (principal-axis angle, centroid,
// shear centre, extreme-fibre moduli W_y_plus .. W_z_minus, t_max): those of the analysed
// thin-walled model, or, for a section given by its values (flat and round bars, which have no
// wall analysis), those of the section tables. 0 with a cleared record when no section is built.
struct DWQB_SECTION_VALUES;
int Get_TSV_Section_Values(DWQB_SECTION_VALUES* values);
