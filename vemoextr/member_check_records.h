// Records, option words and library-wide settings of the member check and its plastic methods.
//
// - MEMBER_FORCES: the eight internal forces of a member section.
// - MEMBER_CHECK_MODE: standard/material and situation of a check.
// - Option words of SECTION_DIMENSIONS and Get_Member_Check_Selection, which turns mode, section
//   and option words into the set of sub-checks (check selection word) a member check runs.
// - Library settings (model type, aluminium yield-criterion constant C, Eurocode symbols,
//   keeping of line results), grade operations by mode, and the accessors of the TSV code word
//   and part model inside SECTION_DIMENSIONS.
//
// Settings are static module state for the whole run; single-threaded (main thread only).
// Every setter returns the previous value.
#pragma once

#include <cstdint>

#include "vemoextr/profil_section_key.h"

// ---------------------------------------------------------------------------------------------
// Internal forces
// ---------------------------------------------------------------------------------------------

// Eight signed internal forces of a member section, in this order. As passed to the member
// check: N, V_y, V_z in kN, T, M_y, M_z, T_w in kNm, B in kNm². The member check hands them on
// to the plastic methods in section units: N, V_y, V_z in kN, T, M_y, M_z, T_w in kNcm (x 100),
// B in kNcm² (x 10000). N is positive in tension.
struct MEMBER_FORCES {
    double N;    // normal force
    double V_y;  // shear force along y
    double V_z;  // shear force along z
    double T;    // St. Venant torsional moment T_t
    double M_y;  // bending moment about y
    double M_z;  // bending moment about z
    double T_w;  // warping torsional moment
    double B;    // bimoment
};

// Multiplies all eight values by factor; returns forces (null stays null).
MEMBER_FORCES* Scale_Member_Forces(MEMBER_FORCES* forces, double factor);

// Factors from member-check units (kN, kNm, kNm²) to section units (kN, kNcm, kNcm²).
inline constexpr double MEMBER_MOMENT_TO_SECTION = 100.0;
inline constexpr double MEMBER_BIMOMENT_TO_SECTION = 10000.0;

// The forces in section units (moments x 100, bimoment x 10000); a null input gives zeros.
MEMBER_FORCES Member_Forces_to_Section_Units(const MEMBER_FORCES* forces);

// ---------------------------------------------------------------------------------------------
// Check mode
// ---------------------------------------------------------------------------------------------

// Two 32-bit words, passed by pointer; a null pointer means DIN 18800 steel with no further bits.
struct MEMBER_CHECK_MODE {
    std::uint32_t word[2];
};

// Word 0: low 16 bits the standard and material; every other value acts as DIN 18800.
inline constexpr std::uint32_t MCM_STANDARD_MASK = 0xFFFFu;
inline constexpr int MCM_DIN18800 = 0;                            // DIN 18800 steel
inline constexpr int MCM_EN1993 = 1;                              // EN 1993 steel
inline constexpr int MCM_EN1999 = 2;                              // EN 1999 aluminium
inline constexpr std::uint32_t MCM_RESTRICT_BUCKLING = 0x10000u;  // word 0 bit 16
inline constexpr std::uint32_t MCM_NO_SECTION_CHECK = 0x20000u;   // word 0 bit 17
inline constexpr std::uint32_t MCM_NO_BUCKLING = 0x40000u;        // word 0 bit 18
// Word 1: low 16 bits non-zero = accidental combination (shown in the log only).
inline constexpr std::uint32_t MCM_ACCIDENTAL_MASK = 0xFFFFu;
inline constexpr std::uint32_t MCM_FIRE_ALLOWED = 0x10000u;  // word 1 bit 16

// Standard of a mode: 0 (DIN 18800), 1 (EN 1993) or 2 (EN 1999); 0 for null and for any
// other value of the low 16 bits.
int Get_Member_Check_Standard(const MEMBER_CHECK_MODE* mode);
// The same from word 0 alone.
int Get_Member_Check_Standard_of_Word(std::uint32_t word0);

// ---------------------------------------------------------------------------------------------
// Option words of SECTION_DIMENSIONS (method, classification, stress-check, further options)
// ---------------------------------------------------------------------------------------------
// Each is a float carrying two 16-bit words: (Eurocode word * 65536 + DIN 18800 word) + 0.1,
// read back by truncation. EN 1993 and EN 1999 use the high half, DIN 18800 the low half.
// A float holds 24 bits exactly: with a Eurocode word of 0x100 or more the low bits of the DIN
// word are rounded away (Eurocode 0x300 with DIN 0x1 reads back DIN 0x0); words that must
// survive both halves keep the Eurocode word below 0x100 or the DIN word a multiple of the
// float spacing (0x1000 in both halves is exact).

float Make_Member_Option_Word(int eurocode_word, int din_word);
// The 16-bit half of an option word that applies to standard (0, 1, 2; others act as 0).
int Get_Member_Option_Half(float option_word, int standard);

// Method word values
inline constexpr int MEMBER_METHOD_INTERACTION = 1;  // plastic N-V-M interaction of standard sections
inline constexpr int MEMBER_METHOD_ELASTIC = 2;      // elastic checks only
inline constexpr int MEMBER_METHOD_TSV = 3;          // partial-internal-forces method
inline constexpr int MEMBER_METHOD_PLO = 4;          // strain iteration of the plastic limit state
inline constexpr int MEMBER_METHOD_TSV_EX = 5;       // extended partial-internal-forces method

// Stress-check word bits
inline constexpr int MEMBER_STRESS_SIGMA = 0x1;
inline constexpr int MEMBER_STRESS_TAU = 0x2;
inline constexpr int MEMBER_STRESS_SIGMA_V = 0x4;

// Further-options word bits
inline constexpr int MEMBER_OPT_EL747 = 0x1;               // DIN 18800 El. 747
inline constexpr int MEMBER_OPT_EL749 = 0x2;               // DIN 18800 El. 749
inline constexpr int MEMBER_OPT_EL750 = 0x4;               // DIN 18800 El. 750
inline constexpr int MEMBER_OPT_BUCKLING_Y = 0x100;        // flexural buckling in the plane (EN 1993)
inline constexpr int MEMBER_OPT_BUCKLING_Z = 0x200;        // flexural buckling out of the plane (EN 1993)
inline constexpr int MEMBER_OPT_BUCKLING_3 = 0x400;        // third buckling bit (EN 1993)
inline constexpr int MEMBER_OPT_NO_MOMENT_LIMIT = 0x1000;  // no limitation of the limit moments
inline constexpr int MEMBER_OPT_FIRE = 0x2000;             // fire situation (with MCM_FIRE_ALLOWED)

// ---------------------------------------------------------------------------------------------
// Check selection word
// ---------------------------------------------------------------------------------------------

inline constexpr int MCS_INTERACTION = 0x1;           // plastic N-V-M interaction of standard sections
inline constexpr int MCS_SIGMA = 0x4;                 // elastic check of sigma
inline constexpr int MCS_TAU = 0x8;                   // elastic check of tau
inline constexpr int MCS_SIGMA_V = 0x10;              // elastic check of the comparison stress
inline constexpr int MCS_EL747 = 0x20;                // DIN 18800 El. 747
inline constexpr int MCS_EL749 = 0x40;                // DIN 18800 El. 749
inline constexpr int MCS_EL750 = 0x80;                // DIN 18800 El. 750
inline constexpr int MCS_DIN_EXTRA_1 = 0x100;         // set with the DIN 18800 elastic checks
inline constexpr int MCS_DIN_EXTRA_2 = 0x200;         // set with the DIN 18800 elastic checks
inline constexpr int MCS_FIRE = 0x400;                // fire situation
inline constexpr int MCS_CLASSIFICATION = 0x1000;     // c/t classification
inline constexpr int MCS_BUCKLING_Y = 0x10000;        // flexural buckling in the plane (about y)
inline constexpr int MCS_BUCKLING_Z = 0x20000;        // flexural buckling out of the plane (about z)
inline constexpr int MCS_BUCKLING_3 = 0x40000;        // third buckling bit: reported only
inline constexpr int MCS_TSV = 0x100000;              // partial-internal-forces method
inline constexpr int MCS_NO_MOMENT_LIMIT = 0x200000;  // no limitation of the limit moments
inline constexpr int MCS_PLO = 0x400000;              // strain iteration (plastic limit state)
inline constexpr int MCS_TSV_EX = 0x1000000;          // extended partial-internal-forces method

inline constexpr int MCS_DIN_SET = 0x31c;  // set whenever a DIN 18800 El. 747/749/750 is asked
inline constexpr int MCS_ELASTIC_SET_EN1993 = 0x10;
inline constexpr int MCS_ELASTIC_SET_OTHER = 0x3fc;  // DIN 18800 and EN 1999: 0x4 to 0x200

// Elastic set of a standard: 0x10 for EN 1993 steel, 0x3fc for DIN 18800 and EN 1999. The member
// check adds it wherever a plastic method is dropped.
int Get_Member_Elastic_Set(int standard);

// Check selection word for mode (null: DIN 18800), the section (selector, profile name whose
// name proper begins at the fifth character, dimensions) and spatial (non-zero: spatial member).
// A null selector or dimensions record gives 0.
int Get_Member_Check_Selection(const MEMBER_CHECK_MODE* mode, const SECTION_SELECTOR* selector, const char* name,
                               const SECTION_DIMENSIONS* dimensions, int spatial);

// ---------------------------------------------------------------------------------------------
// Library settings
// ---------------------------------------------------------------------------------------------

inline constexpr int QUERSCHNITT_MODEL_TYPE_AUTO = 4096;

// Model type of the thin-walled model of the member checks (4096 automatic, initial). A change
// invalidates the cached thin-walled section. Returns the previous setting.
int Set_Querschnitt_Model_Type(int type);
int Get_Querschnitt_Model_Type_Setting();
// The setting, with 4096 resolved to 4 for a plane member, to 7 for a spatial member with
// section code 12, else 1.
int Get_Querschnitt_Model_Type(int section_code, int spatial);

// Constant C of EN 1999-1-1 6.2.1(5), initial 1.2; a value not above 0 sets 1.2.
double Set_Alu_Yield_Criterion_C(double value);
double Get_Alu_Yield_Criterion_C();

// Eurocode symbols in the member-check log also for DIN 18800 (initial 0).
int Set_Member_Check_EC_Symbols(int flag);
int Get_Member_Check_EC_Symbols();

// Keeping of the line results of the plastic methods (stored as 0 or 1, initial 0).
int Set_Member_Check_Keep_Line_Results(int flag);
int Get_Member_Check_Keep_Line_Results();

struct PLO_LINE_RESULTS;     // line results of the plastic limit state (strain iteration)
struct TSV_EX_LINE_RESULTS;  // line results of the extended partial-internal-forces method

// The kept line-result pointers; not owned here (they point into the line-result buffers of the
// member check).
struct MEMBER_CHECK_LINE_RESULTS {
    const PLO_LINE_RESULTS* plo;
    const TSV_EX_LINE_RESULTS* tsv_ex;
};

// Address of the pair of kept line-result pointers when keeping is on, else null.
MEMBER_CHECK_LINE_RESULTS* Get_Member_Check_Line_Results();
// Clears both kept pointers (the member check does so at its start while keeping is on).
void Clear_Member_Check_Line_Results();

// ---------------------------------------------------------------------------------------------
// Grade operations by mode
// ---------------------------------------------------------------------------------------------

// Low 16 bits of number, plus 0x10000 (Eurocode table) when the mode's standard is 1 or the mode
// is null.
int Make_Member_Grade_Id(const MEMBER_CHECK_MODE* mode, int number);
// Low 16 bits of number, plus 0x10000 when the low half of word0 is 1.
int Make_Member_Grade_Id_of_Mode(std::uint32_t word0, int number);
// N/mm²: standard 2 f_o of the alloy; else f_y of the steel grade at thickness t (mm);
// null mode 235.
double Get_Member_Grade_fy(const MEMBER_CHECK_MODE* mode, int id, double t);
// E in N/mm² of the alloy or steel grade; G through the pointer (preset to 81000 in every case);
// null mode: E = 210000, G = 81000.
double Get_Member_Grade_E_G(const MEMBER_CHECK_MODE* mode, int id, double* G);
// Designation of the grade (belongs to the grade table); "?????" for a null mode.
const char* Get_Member_Grade_Name(const MEMBER_CHECK_MODE* mode, int id);

// ---------------------------------------------------------------------------------------------
// TSV code word and part model inside SECTION_DIMENSIONS
// ---------------------------------------------------------------------------------------------

// TSV code word: bits 0-3 the part-model kind, bit 24 set when a part model was built.
inline constexpr int TSV_CODE_KIND_MASK = 0xF;
inline constexpr int TSV_CODE_KIND_RING = 1;
inline constexpr int TSV_CODE_KIND_TWO_PARTS = 2;
inline constexpr int TSV_CODE_KIND_THREE_PARTS = 3;
inline constexpr int TSV_CODE_KIND_SOLID_ROUND = 14;
inline constexpr int TSV_CODE_KIND_FLAT = 15;
inline constexpr int TSV_CODE_MODEL_BUILT = 0x1000000;
inline constexpr int TSV_PART_MODEL_VALUES = 16;

// The selector is not read. Set returns the previous word (0 for null dimensions, nothing set);
// Get answers 0 for null dimensions; Get_TSV_Part_Model answers the address of the sixteen part
// model values inside the dimensions record (null for null dimensions).
int Set_TSV_Code_Word(const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions, int word);
int Get_TSV_Code_Word(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions);
float* Get_TSV_Part_Model(const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dimensions);
const float* Get_TSV_Part_Model(const SECTION_SELECTOR* selector, const SECTION_DIMENSIONS* dimensions);
