// Check-data records, the check hook and the shear stresses of a wall line.
//
// - CHECK_DATA: a typed container of numbers that describes one design check (type number,
//   doubles, ints and extra ints whose count a source record supplies); the member-check mode
//   is derived from it.
// - The check hook: one library-wide function pointer through which a print-out can obtain the
//   section of a check (none installed at start).
// - Calc_Member_Line_Stresses: shear stress and shear utilisation of one wall line from the
//   partial forces of the section.
//
// Ownership: a CHECK_DATA record and its data block belong to the caller of New_Check_Data, who
// frees them with Free_Check_Data; the source record belongs to whoever the callback took it
// from. Module state (the hook) is single-threaded.
#pragma once

#include "vemoextr/member_check_records.h"
#include "vemoextr/profil_section_key.h"

// ---------------------------------------------------------------------------------------------
// Check-data record
// ---------------------------------------------------------------------------------------------

// Check types known to the mode functions (their further meaning is the callers' business):
// 211 to 214 EN 1993 steel, 261, 262, 264 EN 1999 aluminium; 214 allows the fire situation.
inline constexpr int CHECK_DATA_TYPE_211 = 211;  // bit 16 of the mode when int 0 is non-zero
inline constexpr int CHECK_DATA_TYPE_212 = 212;  // bit 16 always
inline constexpr int CHECK_DATA_TYPE_213 = 213;  // bit 16 always
inline constexpr int CHECK_DATA_TYPE_214 = 214;  // bit 16 always, fire situation allowed
inline constexpr int CHECK_DATA_TYPE_261 = 261;  // bit 16 of the mode when int 0 is non-zero
inline constexpr int CHECK_DATA_TYPE_262 = 262;  // bit 16 always
inline constexpr int CHECK_DATA_TYPE_264 = 264;  // bit 16 always

struct CHECK_DATA {
    int type;          // kind of check
    int double_count;  // number of doubles (>= 0)
    double* data;      // one block: the doubles, then the ints, then the extra ints
    int int_count;     // number of ints (>= 0)
    int* ints;         // into the block, behind the doubles
    int* extra_ints;   // into the block, behind the ints
    void* source;      // record returned by the source callback (null without callback)
    int last_word;     // 0
};

// Source callback: called with the check type; returns the source record or null. A source
// record begins with at least three ints; the third is the number of extra ints (a negative
// number counts as 0).
using CHECK_DATA_SOURCE_FN = void* (*)(int type);

// Number of extra ints a source record asks for (0 for null or a negative third int).
int Get_Check_Data_Source_Extra_Count(const void* source);

// A new record with zeroed numbers; negative counts count as 0. Null when the counts are too
// large for one block or the block cannot be had.
CHECK_DATA* New_Check_Data(int type, int double_count, int int_count, CHECK_DATA_SOURCE_FN source);
// Frees the data block and the record; nothing for null.
void Free_Check_Data(CHECK_DATA* data);

// A caller's record that holds a CHECK_DATA pointer (embed it as the first member).
struct CHECK_DATA_OWNER {
    CHECK_DATA* check_data;
};

CHECK_DATA* Get_Check_Data(const CHECK_DATA_OWNER* owner);   // null for a null owner
void* Get_Check_Data_Source(const CHECK_DATA_OWNER* owner);  // null when owner or data is null
int Get_Check_Data_Type(const CHECK_DATA_OWNER* owner);      // 0 likewise

// Word 0 of the MEMBER_CHECK_MODE of a check (0 for null or an unknown type).
std::uint32_t Get_Check_Data_Mode(const CHECK_DATA* data);
// Both words: word 1 = 0x10000 (fire situation allowed) for type 214, else 0.
MEMBER_CHECK_MODE Get_Check_Data_Mode_Pair(const CHECK_DATA* data);
std::uint32_t Get_Owner_Check_Data_Mode(const CHECK_DATA_OWNER* owner);
MEMBER_CHECK_MODE Get_Owner_Check_Data_Mode_Pair(const CHECK_DATA_OWNER* owner);

// ---------------------------------------------------------------------------------------------
// Check hook
// ---------------------------------------------------------------------------------------------

// Gives the section of check id through the three outputs; returns the hook's answer.
using CHECK_HOOK_FN = int (*)(int id, SECTION_SELECTOR** selector, SECTION_DIMENSIONS** dimensions, char** name);

// The hook's result when one is installed, else 0 with the outputs untouched.
int Call_Check_Hook(int id, SECTION_SELECTOR** selector, SECTION_DIMENSIONS** dimensions, char** name);
// Installs hook (null removes it); returns the previous hook.
CHECK_HOOK_FN Set_Check_Hook(CHECK_HOOK_FN hook);
// Removes the hook and clears the module's other static state.
void Reset_Check_Hook();

// ---------------------------------------------------------------------------------------------
// Shear stresses of a wall line
// ---------------------------------------------------------------------------------------------

// Coefficients of one wall line: how the section's V_y, V_z, T, T_w split into the line's two
// partial shear forces F1 (along y) and F2 (along z) and its St. Venant part S, and how these
// turn into the shear stress. Section units: forces kN, moments kNcm, stresses kN/cm².
struct LINE_STRESS_COEFFICIENTS {
    int line;            // line number
    double geometry[3];  // y, z (cm) of the line's point and a third geometry value (copied)
    // k[0] k1 V_y->F1, k[1] k2 V_z->F1, k[2] k3 V_y->F2, k[3] k4 V_z->F2, k[4] k5 T_w->F1,
    // k[5] k6 T_w->F2, k[6] k7 T->S, k[7] k8 T->F1, k[8] k9 T->F2, k[9] not read,
    // k[10] k10 F1->tau (1/cm²), k[11] k11 F2->tau (1/cm²), k[12] k12 S->tau (1/cm³).
    double k[13];
};

// Result of one line.
struct LINE_STRESSES {
    int line;            // line number
    double geometry[3];  // copied from the coefficients
    double F1;           // first partial shear force (along y), kN
    double F2;           // second partial shear force (along z), kN
    double S;            // St. Venant torsion part, kNcm
    double tau;          // shear stress, kN/cm²
    double utilisation;  // tau sqrt(3) / limit; 0 when the limit is 0
};

// F1 = V_y k1 + V_z k2 + T_w k5 + T k8; F2 = T_w k6 + T k9 + V_y k3 + V_z k4; S = T k7;
// tau = t_T + sqrt((F1 k10)² + (F2 k11)² + t_T²) with t_T = 0.5 k12 |S|;
// utilisation = tau sqrt(3) / limit (limit = f_y in kN/cm²).
// forces in section units (kN, kNcm). 1, or 0 when a record is null (out untouched).
int Calc_Member_Line_Stresses(const MEMBER_FORCES* forces, const LINE_STRESS_COEFFICIENTS* line, double limit,
                              LINE_STRESSES* out);
