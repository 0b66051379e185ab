// Section key of a member section: what the thin-walled model builder and the member checks
// receive for one cross-section. Three pieces travel side by side: the selector (header), a
// 40-character name text and the dimension record.
//
// Plain records, owned by the caller. Lengths in cm unless said otherwise.
#pragma once

#include <cstdint>

inline constexpr int SECTION_KEY_NAME_SIZE = 40;  // 4-character prefix + name padded to 35 + zero

// SECTION_CODE values of the selector
inline constexpr int SECTION_CODE_UNSET = -1;
inline constexpr int SECTION_CODE_NAMED = 0;  // named profile of the profile table
inline constexpr int SECTION_CODE_USER = 99;  // user cross-section of the sibling program

struct SECTION_SELECTOR {
    int grade;          // STEEL_GRADE_ID of the section
    int profil_record;  // record number in the profile table (named profiles), else 0
    int section_code;   // SECTION_CODE_*, or 1..13 for a parametrised shape
    int shape_kind;     // read by the standard-section interaction when a caller sets it; 0
};

struct SECTION_DIMENSIONS {
    float interaction[6];  // values of the standard-section interaction (filled by callers)
    float method_word;     // option words: (Eurocode word * 65536 + DIN word) + 0.1
    float class_word;
    float stress_word;
    float further_word;
    float d[8];        // dimensions d0..d7 of a parametrised shape (cm)
    int32_t tsv_code;  // code word of the partial-internal-forces method
    float tsv_part_model[16];
    float beta_y, L_y;     // buckling-length factor and member length (m), in plane
    float beta_z, L_z;     // the same out of plane
    float k_y_fi, k_E_fi;  // fire reduction factors
    float T_fi;            // fire temperature (degrees C)
};
