// Cross-section check of a steel profile through the member check of the cross-section library
// (EN 1993-1-1, 6.2), for every profile that the closed forms of the elastic check do not cover:
// the profile description and steel-grade key of a STEEL_PROFILE, the option words of the
// check, the corrections of the member check's utilisations, the eight results and the report.
//
// Units: forces kN, moments kNm, bimoment kNm² at the interface; the member check's result
// record holds kN, kNcm, cm and kN/cm², the report prints kNm, mm and N/mm². Results out in
// N/mm² (stresses) and kNm (limit moment). Every result pointer and the file may be null.
// The description returned by Make_Profile_Section_Description is the module's single current
// one (owned here, valid until the next call); the check itself keeps no state but uses the
// current thin-walled model and section tables of the cross-section library. Single-threaded.
#pragma once

#include <cstdio>

#include "stahl_ec3/steel_profile.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_section_key.h"

// Ten words of a check request, in this order.
struct SECTION_CHECK_REQUEST {
    int kind;                            // 0 elastic, 1 or more plastic
    int flag_a;                          // adds 1 to the stress-check option word (check of sigma)
    int flag_b;                          // adds 2 to the stress-check option word (check of tau)
    int word_4;                          // carried (1 from the elastic check)
    int word_5, word_6, word_7, word_8;  // carried (0)
    int word_9;                          // carried (1)
    int cs_class;                        // cross-section class of the classification option word (1)
};

// Option word holding the 16-bit number n in both halves: n * 65536 + n, plus 0.1 with
// add_tenth (so that truncation reads it back exactly).
float Make_Section_Option_Word(int n, int add_tenth);

// The four option words of the check written into dims: method (2 elastic, 3 plastic or the
// answer of the partial-internal-forces test), class, stress-check word (4 + 1 flag_a + 2
// flag_b) and the further options 4096 (limit moments not limited) in both halves.
void Set_Section_Check_Options(const SECTION_CHECK_REQUEST* request, int method, SECTION_DIMENSIONS* dims);

// One stress point of the member check's result: y, z from the centroid (cm), stresses kN/cm².
struct SECTION_STRESS_POINT {
    double y, z, sigma_x, tau, sigma_v;
};

// The values of the member check's result record that the check corrects and reports.
struct SECTION_STRESS_VALUES {
    int mode;         // final check selection word of the member check
    int class_index;  // cross-section class - 1 of the classification, negative when none
    // Partial internal forces: kN, kNcm; top flange (o), bottom flange (u), web (s), main part.
    double V_o, V_u, V_s, T_o, T_u, T_s, M_o, M_u, N_main, M_main;
    double N_min_o, N_max_o, N_min_u, N_max_u, N_min_s, N_max_s, N_min, N_max, M_min, M_max;
    double sigma_Rd_p, tau_Rd_p;  // kN/cm²
    double k_o, k_u;              // bending-stress factors of the flanges
    // The ten utilisations of the partial internal forces method (0 and 4 are not printed).
    double U_p0, U_tau_o, U_tau_u, U_tau_s, U_p4, U_sigma_o, U_sigma_u, U_N, U_M, U_total_p;
    SECTION_STRESS_POINT pt_min_sigma, pt_max_sigma, pt_max_abs_sigma, pt_min_tau, pt_max_tau, pt_max_abs_tau,
        pt_max_sigma_v;
    double sigma_x_Rd, tau_Rd, sigma_v_Rd;  // kN/cm²
    double U_sigma_x, U_tau, U_sigma_v, U_elastic;
    double U_ct_internal, U_ct_outstand;
    double U_stress, U_ct, U_governing;
};

// Status bits of the member check that the check reads.
inline constexpr int SECTION_MODE_NO_CT_HALVING = 0x4000;
inline constexpr int SECTION_MODE_TSV = 0x100000;       // partial internal forces method
inline constexpr int SECTION_MODE_PLASTIC = 0x1500001;  // a plastic method was applied
inline constexpr int SECTION_MODE_DIN_ELASTIC = 0x31c;

// What the section check used and found: the request, the forces of its heading, the member
// check's status word and its result values after the corrections, and the eight results.
// Print_Section_Stress_Check reads only this record.
struct SECTION_STRESS_CHECK_RESULT {
    int kind = 0;                                // 0 elastic, 1 or more plastic
    int check = 0;                               // 1 against the resistances, 0 stresses only
    int tube = 0;                                // 1 circular hollow section
    int shape = -1;                              // shape type of the description, -1 without one
    bool with_U_sigma = true, with_U_ct = true;  // the caller asked for these utilisations
    double N = 0, M_y = 0, M_z = 0, V_y = 0, V_z = 0, T_t = 0, T_w = 0, B = 0;  // kN, kNm, kNm²
    bool have_key = false;   // the description gave a section key: the member check ran
    int member_status = 0;   // the member check's status word
    double outputs[9] = {};  // its nine result values after the corrections
    SECTION_STRESS_VALUES values{};
    // Results (N/mm², kNm) and the status word the check returns.
    double U = 0, U_sigma = 0, U_ct = 0, sigma_max = 0, sigma_min = 0, tau = 0, sigma_v = 0, extra = 0;
    int status = 0;
};

// The section check into its record (no output); see Calc_Section_Stress_Check.
SECTION_STRESS_CHECK_RESULT Compute_Section_Stress_Check(const PROFILE_DESCRIPTION* section,
                                                         const SECTION_CHECK_REQUEST* request, int check,
                                                         double gamma_M0, int tube, double N, double M_y, double M_z,
                                                         double V_y, double V_z, double T_t, double T_w, double B,
                                                         bool with_U_sigma = true, bool with_U_ct = true);
// Its lines in the print list at level (as Check_Section_Stresses), from the record alone.
void Print_Section_Stress_Check(const SECTION_STRESS_CHECK_RESULT& result, FILE* oli, int level);
// The eight results of a check whose member check was carried out into the given pointers
// (each may be null); nothing otherwise.
void Put_Section_Stress_Check_Results(const SECTION_STRESS_CHECK_RESULT& result, double* U, double* U_sigma,
                                      double* U_ct, double* sigma_max, double* sigma_min, double* tau, double* sigma_v,
                                      double* extra);

// Section check through the member check. check 1 against the resistances, 0 stresses only;
// tube 1 for a circular hollow section (c/t lines without the support labels); level as in
// Check_Section_Stresses. Results: U, U_sigma, U_ct, sigma_max, sigma_min, tau, sigma_v (N/mm²),
// extra (M_pl,N,Q in kNm). Returns the member check's status word (0 when no check was carried
// out, 0x8000 added when the section cannot be checked), with 0x4000 added for a plastic kind
// whose elastic result stands in (see the module's source), with or without a file.
// Compute_Section_Stress_Check, then Print_Section_Stress_Check.
int Calc_Section_Stress_Check(const PROFILE_DESCRIPTION* section, const SECTION_CHECK_REQUEST* request, int check,
                              double gamma_M0, int tube, double N, double M_y, double M_z, double V_y, double V_z,
                              double T_t, double T_w, double B, double* U, double* U_sigma, double* U_ct,
                              double* sigma_max, double* sigma_min, double* tau, double* sigma_v, double* extra,
                              FILE* oli, int level);

// The part of the check after the member check: corrections of the values, results and report.
// status is the member check's status word, outputs its nine result values (sigma_o, sigma_u,
// tau, sigma_v, sigma_gov, M_gr, U_ct_oo, U_ct_o, U; changed by the corrections), values its
// result record (corrected in place). heading: the heading was written. Returns the status.
int Finish_Section_Stress_Check(const PROFILE_DESCRIPTION* section, int kind, int check, int tube, int status,
                                double outputs[9], SECTION_STRESS_VALUES* values, int heading, double* U,
                                double* U_sigma, double* U_ct, double* sigma_max, double* sigma_min, double* tau,
                                double* sigma_v, double* extra, FILE* oli, int level);

// The heading line of the check with the forces above 0.01 (N, M_y, V_z, M_z, V_y, T_t, T_w, B),
// four to a line. Returns 1 when written (a file and level >= 1).
int Print_Section_Check_Heading(FILE* oli, int level, int kind, int check, double N, double M_y, double M_z, double V_y,
                                double V_z, double T_t, double T_w, double B);

// Steel-grade key of a profile's material for the cross-section library: kind 0 the Eurocode
// table (user key 101 for own values and stainless steel), kind 1 the DIN 18800 table (user key
// 100 for own values), -1 for an alloy or a grade without a row.
int Get_Profile_Grade_Id(const MATERIAL_RECORD* material);

// The profile as the current description of the cross-section library, with its thin-walled
// model built at mid-length; null when the type has no description or the model cannot be
// built (also for a cross-section of 7K-XAMO, whose user block the record does not name).
// variant 1: an exact model; 2 and 3: a flat bar described as a thin-walled rectangle
// (2 bending about y, 3 bending about z). Registers the free grades "frei" for own material
// values. The description stays owned here and is valid until the next call.
PROFILE_DESCRIPTION* Make_Profile_Section_Description(const STEEL_PROFILE* profile, int variant);

// Stresses of the profile's section for forces in kN, kNm (B in kNm²): the largest and the
// smallest normal stress and the largest shear-stress magnitude over the stress points (N/mm²)
// and the section's area (cm², the first value of the section tables). Outputs may be null and
// are 0 first. 0, also when every force is below 0.001; 1 when the section cannot be built.
int Calc_Profile_Section_Stresses(const STEEL_PROFILE* profile, double N, double M_y, double M_z, double V_y,
                                  double V_z, double T, double T_w, double B, double* sigma_max, double* sigma_min,
                                  double* tau_max, double* area);
