// The records of the partial-internal-forces method (see tsv.h) that its load-factor search and
// its one evaluation (tsv_eval.h) share: the model of one evaluation and the result with its flags.
// Units as in tsv.h (kN, kNcm, cm, kN/cm²).
#pragma once

// Model of one evaluation: kind and part model of the code word, section values of the current
// thin-walled model.
struct TSV_MODEL {
    int model_number;  // code word bits 4-23 (carried, not used by the evaluation)
    int kind;          // code word bits 0-3
    double phi;        // principal-axis angle of the section
    double y_S, z_S;   // centroid
    double y_M, z_M;   // shear centre
    double y_R, z_R;
    double y_1, z_1, b_1, t_1;
    double y_2, z_2, b_2, t_2;
    double y_w, z_w, h_w, t_w;
};

// --- result ------------------------------------------------------------------------------------

// Flags of TSV_RESULT
inline constexpr int TSV_SHEAR_DONE = 0x1;     // shear utilisations <= 1, reduction factors valid
inline constexpr int TSV_N_LIMITS = 0x2;       // normal-force limits valid
inline constexpr int TSV_M_LIMITS = 0x4;       // moment limits valid
inline constexpr int TSV_M_UTILISATION = 0x8;  // moment utilisation valid
inline constexpr int TSV_DISTRIBUTED = 0x10;   // partial internal forces distributed
inline constexpr int TSV_FLAT_BAR = 0x80000;
inline constexpr int TSV_FLANGE_1 = 0x100000;  // flange 1 (top) present
inline constexpr int TSV_FLANGE_2 = 0x200000;  // flange 2 (bottom) present
inline constexpr int TSV_WEB = 0x400000;       // web present (also ring and flat bar)
inline constexpr int TSV_RING = 0x800000;      // tube or solid round bar
inline constexpr int TSV_U_VALID = 0x1000000;  // total utilisation U valid
inline constexpr int TSV_COMPLETE = 0xF;       // bits 0-3: evaluation complete

// Result of the method: one flags word and 38 values. Forces kN, moments kNcm.
// Values that may be missing start at -1 (not computed); see Reset_TSV_Result.
struct TSV_RESULT {
    int flags;
    double V_o, V_u, V_s;           // shear of flange 1, flange 2, web (ring/flat: resultant)
    double M_xp_o, M_xp_u, M_xp_s;  // St. Venant torsion per part (ring/flat: whole T)
    double M_Sa_o, M_Sa_u;          // in-plane bending of flange 1 and 2 (flat: its M_z in both)
    double N;
    double M_y;                                                   // main moment about the reference point
    double M_y_s;                                                 // main moment about the centroid of the parts
    double N_o_min, N_o_max, N_u_min, N_u_max, N_s_min, N_s_max;  // part limits
    double N_min, N_max;                                          // section limits of N
    double M_min, M_max;                                          // moment limits about the reference point
    double M_y_s_min, M_y_s_max;                                  // the same about the centroid of the parts
    double f_y, tau_R;                                            // yield strength used, f_y / sqrt 3
    double kappa_o, kappa_u, kappa_s;                             // reduction factors of the yield strength
    double U_tau, U_tau_o, U_tau_u, U_tau_s;
    double U_MS, U_MS_o, U_MS_u;  // flange-bending utilisations
    double U_N, U_My;             // flat bar: U_My from N and the first moment
    double U;                     // total utilisation (read only when TSV_U_VALID)
};

// Flags 0, every value 0, except kappa_s, the shear and flange-bending utilisations, U_N and U_My
// at -1. Nothing for null.
void Reset_TSV_Result(TSV_RESULT* result);
