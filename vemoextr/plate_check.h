// Stress check of plates (shell elements) from their internal forces per unit width: stresses
// at both faces, principal stresses and directions, transverse shear, the largest comparison
// stress through the thickness and the utilisations against the design strengths of the
// plate's steel grade; and the print of the plate's material and elastic-check line.
//
// Units: membrane and transverse forces kN/m, moments kNm/m, thickness cm; stresses N/mm²,
// angles degrees. "Top" is the face where the bending stresses are subtracted. No state; the
// prints go to the member-check log through the check hook (vemoextr/nchwdata.h).
#pragma once

#include "vemoextr/member_check_records.h"
#include "vemoextr/nchwdata.h"

struct PLATE_FORCES {
    double n_x, n_y, n_xy;  // kN/m
    double v_x, v_y;        // kN/m
    double m_x, m_y, m_xy;  // kNm/m
};

// Selection word bits of the plate check.
inline constexpr int PLATE_CHECK_NORMAL = 0x4;  // compression and tension
inline constexpr int PLATE_CHECK_SHEAR = 0x8;
inline constexpr int PLATE_CHECK_COMPARISON = 0x10;
inline constexpr int PLATE_CHECK_COMPRESSION = 0x100;
inline constexpr int PLATE_CHECK_TENSION = 0x200;

struct PLATE_CHECK {
    int selection;  // PLATE_CHECK_* bits
    double t;       // plate thickness, cm
    int grade;      // STEEL_GRADE_ID
    double gamma;   // partial factor
};

// Slots of PLATE_STRESSES::v.
enum PLATE_STRESS_SLOT : int {
    PS_TOP_SX = 0,
    PS_TOP_SY,
    PS_TOP_TXY,
    PS_TOP_S1,
    PS_TOP_S2,
    PS_TOP_R,
    PS_TOP_ANGLE,
    PS_BOT_SX,
    PS_BOT_SY,
    PS_BOT_TXY,
    PS_BOT_S1,
    PS_BOT_S2,
    PS_BOT_R,
    PS_BOT_ANGLE,
    PS_TXZ,
    PS_TYZ,
    PS_S1_MAX,
    PS_S2_MIN,
    PS_TAU_MAX,
    PS_SV_MAX,
    PS_S_ABS_MAX,
    PS_S1_MAX_FACE,
    PS_S2_MIN_FACE,
    PS_TAU_MAX_POS,
    PS_SV_MAX_POS,
    PS_S_ABS_MAX_FACE,
    PS_COUNT
};
struct PLATE_STRESSES {
    double v[PS_COUNT];
};

// Slots of PLATE_UTILISATIONS::v.
enum PLATE_UTILISATION_SLOT : int {
    PU_COMPRESSION = 0,
    PU_TENSION,
    PU_SHEAR,
    PU_COMPARISON,
    PU_MAX,
    PU_NORMAL,
    PU_POSITION,
    PU_COUNT
};
struct PLATE_UTILISATIONS {
    double v[PU_COUNT];
};

// Stresses of the plate (t from the record). 1; 0 when a record is missing.
int Calc_Plate_Stresses(const PLATE_CHECK* plate, const PLATE_FORCES* forces, PLATE_STRESSES* out);
// Utilisations against the four limits {compression, tension, shear, comparison} (N/mm²) for
// the checks the selection word asks for. 1; 0 when a record is missing.
int Calc_Plate_Utilisations(const int* selection, const double limits[4], const PLATE_STRESSES* stresses,
                            PLATE_UTILISATIONS* out);
// Both, with the limits f_yd, f_yd, f_yd / sqrt 3, f_yd of the grade at the plate thickness.
// 1 when the grade was found, else 0 (the values are computed all the same); 0 for a missing
// record.
int Check_Plate_Stresses(const PLATE_CHECK* plate, const PLATE_FORCES* forces, PLATE_STRESSES* stresses,
                         PLATE_UTILISATIONS* utilisations);

// Material line of the hooked plate (check `id`: its grade from the selector, its thickness
// d[0] in cm from the dimensions) into the print-out log of vemoextr/member_check_print.h;
// nothing without a log. Without mode or hook: Eurocode table, "?????" and 235.
void Print_Plate_Material(const MEMBER_CHECK_MODE* mode, int id);
// Elastic-check line of the hooked plate: check type 211 to 214 Eurocode, else DIN 18800;
// partial factor the first double of the check data; the stress symbols the hooked section's
// stress-check word selects. Nothing without a log or check data.
void Print_Plate_Elastic_Check(int id, const CHECK_DATA* check_data);
