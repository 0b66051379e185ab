// Member check: the cross-section and member check of the steel-design library. One call takes
// the internal forces of one member section, the description of the section (selector, profile
// name, dimensions with their option words) and the check mode, and answers with stresses,
// utilisations, a status word and, on request, a full result record.
//
// Steel members are checked to DIN 18800 or EN 1993-1-1, aluminium members to EN 1999-1-1. By
// the check selection word (Get_Member_Check_Selection) it runs one plastic cross-section method
// (plastic N-V-M interaction of standard sections, partial internal forces, plastic limit state
// by strain iteration, or the extended partial internal forces), the elastic stress checks, the
// c/t classification and the flexural buckling checks; a plastic method that cannot be used
// falls back to the elastic checks of the standard.
//
// The check works on the current thin-walled section (it has the model built, or reuses the
// cached one when the section key is unchanged), computes the elastic stresses at every stress
// point and reads the section values.
//
// Units at this interface: forces N, V_y, V_z in kN, T, M_y, M_z, T_w in kNm, B in kNm²;
// stresses in MN/m² (= N/mm²); limit moment in kNm. The result record holds its strengths in
// kN/cm² and its stress points in cm and kN/cm².
//
// Not re-entrant: the current thin-walled model, the library settings, the line-result buffers
// and the member-check log are module state for the whole run (main thread only).
#pragma once

#include <cstdio>

#include "vemoextr/member_check_records.h"
#include "vemoextr/plo.h"
#include "vemoextr/profil_section_key.h"
#include "vemoextr/tsv.h"
#include "vemoextr/tsv_ex.h"

// Status word (return value of the checks).
inline constexpr int MCST_DONE = 0x100;            // the check was carried out
inline constexpr int MCST_STRESSES = 0x600;        // with 0x100: stresses of the model computed
inline constexpr int MCST_U = 0x800;               // utilisation U is set
inline constexpr int MCST_CLASSIFIED = 0x1000;     // c/t classification ran
inline constexpr int MCST_SIGMA_GOV = 0x2000;      // governing stress is set
inline constexpr int MCST_M_GR = 0x4000;           // limit moment is set
inline constexpr int MCST_ERROR = 0x8000;          // an error occurred
inline constexpr int MCST_BUCKLING = 0x70000;      // buckling bits (0x10000, 0x20000, 0x40000)
inline constexpr int MCST_NOT_BUILT = 0x1f008000;  // section not built: nothing checked
inline constexpr int MCST_FALLBACK = 0x11008000;   // a plastic method failed: elastic fallback

// One of the seven stress points of the result record.
struct MEMBER_CHECK_STRESS_POINT {
    double y, z;        // relative to the centroid, cm
    double sigma, tau;  // kN/cm²
    double sigma_v;     // kN/cm²
};

// Order of the stress points.
enum MEMBER_CHECK_POINT : int {
    MCP_SIGMA_MIN = 0,
    MCP_SIGMA_MAX,
    MCP_ABS_SIGMA_MAX,
    MCP_TAU_MIN,
    MCP_TAU_MAX,
    MCP_ABS_TAU_MAX,
    MCP_SIGMA_V_MAX,
    MCP_COUNT
};

// Result record of a member check. A fresh record is all zero except class_index = -1.
struct MEMBER_CHECK_RESULT {
    int selection;         // check selection word as Get_Member_Check_Selection returned it
    int final_selection;   // the selection word after all fallbacks
    int status;            // status word
    int class_index;       // 2 - plastic level of the classification; -1 when none ran
    int mode[2];           // the two mode words (0 without mode)
    TSV_RESULT tsv;        // copy of the result of the partial-internal-forces method
    TSV_EX_RESULT tsv_ex;  // copy of the result of the extended method
    MEMBER_CHECK_STRESS_POINT points[MCP_COUNT];
    double f_yd, tau_Rd, f_vd;  // kN/cm²
    double U_sigma, U_tau, U_v, U_el;
    PLO_RESULT plo;          // copy of the result of the strain iteration
    double U_ct_oo, U_ct_o;  // c/t: parts supported on both sides, outstands
    double U;                // utilisation of the cross-section check
    double U_ct;             // max(U_ct_oo, U_ct_o)
    double U_b;              // buckling utilisation
    double U_total;          // max(U, U_ct, U_b)
};

// Makes a fresh record (all zero, class_index -1). Nothing for null.
void Reset_Member_Check_Result(MEMBER_CHECK_RESULT* result);

// The outputs of a member check. Every output is set to 0 first.
struct MEMBER_CHECK_OUTPUTS {
    double sigma_o, sigma_u;  // stresses of the upper and lower fibre, MN/m²
    double tau;               // largest |tau|, MN/m²
    double sigma_v;           // largest comparison stress, MN/m²
    double sigma_gov;         // governing stress U f_yd, MN/m²
    double M_gr;              // limit moment, kNm
    double U_ct_oo, U_ct_o;   // c/t utilisations
    double U;                 // utilisation of the cross-section check
    double U_b;               // buckling utilisation
};

// The same on the section that the current thin-walled model holds (built by the caller for
// this selector, name and dimensions); nothing is built. MCST_NOT_BUILT when no section is in
// the tables.
int Check_Member_Current_Section(const MEMBER_CHECK_MODE* mode, const MEMBER_FORCES* forces,
                                 const SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dimensions,
                                 double gamma_M0, double gamma_M1, int flags, int spatial, MEMBER_CHECK_OUTPUTS* out,
                                 MEMBER_CHECK_RESULT* result);

// The classic entries. Null output pointers are allowed (the value is dropped).
int Check_Member(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                 double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                 SECTION_DIMENSIONS* dimensions, double gamma_M0, double* sigma_o, double* sigma_u, double* tau,
                 double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo, double* U_ct_o, double* U,
                 double gamma_M1, double* U_b, int flags, int spatial, std::FILE* user_section_file,
                 std::FILE* log_file, MEMBER_CHECK_RESULT* result);
// T_w = 0, gamma_M1 = gamma_M0 = gamma, no buckling output, no result record.
int Check_Member_7F(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                    double B, const SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dimensions,
                    double gamma, double* sigma_o, double* sigma_u, double* tau, double* sigma_v, double* sigma_gov,
                    double* M_gr, double* U_ct_oo, double* U_ct_o, double* U, int flags, int spatial,
                    std::FILE* user_section_file, std::FILE* log_file);
// All eight forces, gamma_M1 = gamma_M0 = gamma, no result record.
int Check_Member_8F(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y, double M_z,
                    double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                    SECTION_DIMENSIONS* dimensions, double gamma, double* sigma_o, double* sigma_u, double* tau,
                    double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo, double* U_ct_o, double* U,
                    int flags, int spatial, std::FILE* user_section_file, std::FILE* log_file);
// All eight forces, gamma_M1 = gamma_M0 = gamma, with a result record: the entry of the section
// check of connection profiles.
int Check_Member_with_Result(const MEMBER_CHECK_MODE* mode, double N, double V_y, double V_z, double T, double M_y,
                             double M_z, double T_w, double B, const SECTION_SELECTOR* selector, const char* name,
                             SECTION_DIMENSIONS* dimensions, double gamma, double* sigma_o, double* sigma_u,
                             double* tau, double* sigma_v, double* sigma_gov, double* M_gr, double* U_ct_oo,
                             double* U_ct_o, double* U, int flags, int spatial, std::FILE* user_section_file,
                             std::FILE* log_file, MEMBER_CHECK_RESULT* result);

// The member-check log: an open print-list file (none at start; not owned) and the text prefix
// of its lines (initially three blanks; null keeps the prefix). Returns the previous file.
std::FILE* Set_Member_Check_Log(std::FILE* file, const char* prefix);

// Labels of the log chosen by the last check: 0 ratio ("c/t" or "b/t"), 1 shear, 2 St. Venant
// torsion, 3 warping torsion, 4 bimoment (code-page bytes); "" outside 0..4.
const char* Get_Member_Check_Label(int index);
