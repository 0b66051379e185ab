// The section key and the section tables of the thin-walled section library.
//
// The member checks read a cross-section from one static record of fixed tables,
// QUERSCHNITT_TABLES, which the thin-walled library fills after each analysis. Beside it
// stands QUERSCHNITT_KEY, the description of the section the tables currently hold; a
// request equal to it is answered from the tables without a rebuild.
//
// Units: coordinates, thicknesses and dimensions in cm; areas cm², moments of inertia
// cm⁴, section moduli cm³, warping constants cm⁶; stresses kN/cm²; angles radians.
// Both records are module state for the whole run (single-threaded).
#pragma once

#include <cstdint>

inline constexpr int QUERSCHNITT_MAX_NODES = 100;
inline constexpr int QUERSCHNITT_MAX_LINES = 100;
inline constexpr int QUERSCHNITT_STATIONS_PER_LINE = 11;
inline constexpr int QUERSCHNITT_POINTS_PER_LINE = 33;
inline constexpr int QUERSCHNITT_MAX_STATIONS = QUERSCHNITT_MAX_LINES * QUERSCHNITT_STATIONS_PER_LINE;
inline constexpr int QUERSCHNITT_MAX_POINTS = QUERSCHNITT_MAX_LINES * QUERSCHNITT_POINTS_PER_LINE;
inline constexpr int QUERSCHNITT_NO_SECTION = 99999;  // section code of an invalid key
inline constexpr int QUERSCHNITT_SECTION_VALUES = 49;

// Description of a section. The fixed part runs up to and including text_length; keys are
// compared field by field over their bytes, so every unused field and byte must be zero
// (build keys from a value-initialised record).
struct QUERSCHNITT_KEY {
    int section_code = QUERSCHNITT_NO_SECTION;
    int profil_record = 0;     // PROFIL record number
    int orientation_flag = 0;  // 1: an orientation was given and not all three values are 0
    float dims[36] = {};       // cm; unused entries 0
    double orientation_dy = 0.0, orientation_dz = 0.0, orientation_angle = 0.0;  // cm, rad
    char name[36] = {};     // name trimmed of blanks on both sides, rest zero
    char flag_char = 0;     // first character of the name argument
    int text_length = 0;    // length of the user-section text (end of the fixed part)
    int text_capacity = 0;  // bytes available in text (owned by the key)
    char* text = nullptr;   // user-section text, text_length bytes (terminated)
};

// Flag-word bits of QUERSCHNITT_TABLES.
inline constexpr uint32_t QT_FLAG_VALUES_GIVEN = 0x2;
inline constexpr uint32_t QT_FLAG_IT_GIVEN = 0x4;
inline constexpr uint32_t QT_FLAG_IW_GIVEN = 0x8;
inline constexpr uint32_t QT_FLAG_PLASTIC_GIVEN = 0x10;
inline constexpr uint32_t QT_FLAG_SHEAR_CENTRE_GIVEN = 0x20;
inline constexpr uint32_t QT_FLAG_EXTENDED = 0x1000;

// Positions in the block of 49 section values.
enum QUERSCHNITT_VALUE : int {
    QV_A = 0,
    QV_Y_S,
    QV_Z_S,  // centroid
    QV_S_Z,
    QV_S_Y,  // first moments
    QV_I_Y0,
    QV_I_Z0,
    QV_I_YZ0,  // about the reference axes y = 0, z = 0
    QV_I_T,
    QV_I_Y,
    QV_I_Z,
    QV_I_YZ,  // centroidal
    QV_I_P,
    QV_ALPHA,  // principal angle
    QV_I_1,
    QV_I_2,
    QV_W_1_PLUS,
    QV_W_1_MINUS,  // I_1/eta_max, I_1/eta_min
    QV_W_2_PLUS,
    QV_W_2_MINUS,  // I_2/xi_max, I_2/xi_min
    QV_WAGNER_1,
    QV_WAGNER_2,  // the two Wagner integrals
    QV_Y_M,
    QV_Z_M,   // shear centre
    QV_I_P2,  // i_p² = I_p / A
    QV_R_W,   // further shear-centre value (warping Wagner coefficient)
    QV_Q_Z,
    QV_Q_Y,  // pole-shift products of the warping ordinate
    QV_I_W0,
    QV_I_W,
    QV_Y_PL,
    QV_Z_PL,  // plastic axes (outer width, height for a shape by values)
    QV_KAPPA_1,
    QV_KAPPA_2,  // shear-deformation integrals
    QV_PLASTIC_1,
    QV_PLASTIC_2,  // plastic pair
    QV_OMEGA_MIN,
    QV_OMEGA_MAX,
    QV_SHEAR_COEFF_0,  // six extreme unit shear coefficients follow
    QV_Y_MIN = QV_SHEAR_COEFF_0 + 6,
    QV_Y_MAX,
    QV_Z_MIN,
    QV_Z_MAX,
    QV_T_MAX,  // largest wall thickness
    QV_COUNT
};
static_assert(QV_COUNT == QUERSCHNITT_SECTION_VALUES);

// The static section tables read by the member checks.
struct QUERSCHNITT_TABLES {
    char name[28];
    int section_id[3];           // -1 after a reset
    uint32_t flags;              // QT_FLAG_*
    int line_count, node_count;  // at most 100 each
    int node_number[QUERSCHNITT_MAX_NODES];
    int line_number[QUERSCHNITT_MAX_LINES];
    int line_start[QUERSCHNITT_MAX_LINES];  // 0-based node rows, -1 when missing
    int line_end[QUERSCHNITT_MAX_LINES];
    float node_y[QUERSCHNITT_MAX_NODES], node_z[QUERSCHNITT_MAX_NODES];
    float line_thickness[QUERSCHNITT_MAX_LINES];
    int cell_count;
    double values[QUERSCHNITT_SECTION_VALUES];  // QUERSCHNITT_VALUE positions
    int model_type;                             // 0: no valid section
    int row_count;                              // classification rows (= lines)
    int station_count;                          // 11 per line
    int point_count;                            // 33 per line
    int row_kind[QUERSCHNITT_MAX_LINES];        // 0/1 outstand free at start/end, 2 internal,
                                                // -1 circular tube, -2 not classified
    int row_start_point[QUERSCHNITT_MAX_LINES], row_end_point[QUERSCHNITT_MAX_LINES];
    double ref_alpha, ref_y_s, ref_z_s, ref_y_m, ref_z_m;  // reference values of the points
    double row_ct[QUERSCHNITT_MAX_LINES];
    double row_end_fraction[QUERSCHNITT_MAX_LINES][2];
    // Per row: closed-cell torsion flow at the start, warping ordinates at start and end.
    double row_q_t[QUERSCHNITT_MAX_LINES];
    double row_omega_start[QUERSCHNITT_MAX_LINES], row_omega_end[QUERSCHNITT_MAX_LINES];
    // Per station (11 per row): unit shear flows for V_y, V_z and the unit warping flow.
    double station_q_vy[QUERSCHNITT_MAX_STATIONS];
    double station_q_vz[QUERSCHNITT_MAX_STATIONS];
    double station_q_w[QUERSCHNITT_MAX_STATIONS];
    // Per point (33 per row: 11 stations x centre line, face a = +1, face a = -1).
    double point_y[QUERSCHNITT_MAX_POINTS], point_z[QUERSCHNITT_MAX_POINTS];
    double point_omega[QUERSCHNITT_MAX_POINTS], point_t[QUERSCHNITT_MAX_POINTS];
    double point_c_n[QUERSCHNITT_MAX_POINTS], point_c_my[QUERSCHNITT_MAX_POINTS];
    double point_c_mz[QUERSCHNITT_MAX_POINTS], point_c_b[QUERSCHNITT_MAX_POINTS];
    double point_c_vy[QUERSCHNITT_MAX_POINTS], point_c_vz[QUERSCHNITT_MAX_POINTS];
    double point_c_t[QUERSCHNITT_MAX_POINTS], point_c_tw[QUERSCHNITT_MAX_POINTS];
    double cos_alpha, sin_alpha;
    // Results of the last stress evaluation.
    double point_sigma[QUERSCHNITT_MAX_POINTS], point_tau[QUERSCHNITT_MAX_POINTS];
    double point_von_mises[QUERSCHNITT_MAX_POINTS];
    double sigma_min, sigma_max, tau_min, tau_max, von_mises_min, von_mises_max;
    double abs_sigma_max, abs_tau_max, abs_von_mises_max;
    int extreme_point[9];  // point index of each of the nine extremes, in order
};

// The one section key of the last section built (starts with code 99999).
QUERSCHNITT_KEY* Get_Querschnitt_Key();

// The one set of section tables.
QUERSCHNITT_TABLES* Get_Querschnitt_Tables();

// Key operations (a key's text buffer belongs to the key).
// 0 when equal. Both null: 0; only b null: 1; only a null: -1. Otherwise the fixed part
// byte by byte, then, with a positive text length, the texts over that length (a missing
// text buffer compares like a null key).
int Compare_Querschnitt_Key(const QUERSCHNITT_KEY* a, const QUERSCHNITT_KEY* b);
// Copies the fixed part and the text (growing dst's buffer as needed). 1 on success; 0
// when either key is null or the text buffer cannot be grown (dst's text length then 0).
int Copy_Querschnitt_Key(QUERSCHNITT_KEY* dst, const QUERSCHNITT_KEY* src);
// Frees the key's text buffer and sets its text length and capacity to 0.
void Free_Querschnitt_Key_Text(QUERSCHNITT_KEY* key);
