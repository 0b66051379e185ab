// Material record of the EC3 checks (plates, profiles, weld partners, fasteners) and the table
// of the 26 structural steels of EN 1993-1-1 Table 3.1 with their grade families.
//
// Kinds: 0 a steel of EC3_STEEL_GRADE_TABLE (grade 26 = stainless steel with the record's own
// strengths), 1 a steel of the DIN 18800 table of the steel-grade library (same row numbers,
// mapped by Get_Steel_Grade_Number), 2 an aluminium alloy (grade = ALU_GRADE_ID).
// Units: strengths and E, G in N/mm², thicknesses in mm, alpha_T in 1e-5 1/K.
// The caller owns every record. Name getters return texts of a static ring of ten buffers.
#pragma once

#include <cstdio>

struct NAD_EC3_BLOCK;
struct CHECK_FINDINGS;

inline constexpr int MATERIAL_RECORD_VERSION = 2;
inline constexpr int MATERIAL_NAME_SIZE = 28;  // name field; kept padded to 25 characters
inline constexpr int MATERIAL_NAME_PAD = 26;   // Pad_with_Blanks size of the name
inline constexpr int EC3_STEEL_GRADE_COUNT = 26;
inline constexpr int EC3_GRADE_STAINLESS = 26;  // "Edelstahl": strengths held by the record

inline constexpr int MATERIAL_KIND_EC3 = 0;
inline constexpr int MATERIAL_KIND_DIN = 1;
inline constexpr int MATERIAL_KIND_ALU = 2;

struct MATERIAL_RECORD {
    int grade;                      // row of EC3_STEEL_GRADE_TABLE (kinds 0, 1) or ALU_GRADE_ID (kind 2)
    char name[MATERIAL_NAME_SIZE];  // identifier ("Kennung"), padded with blanks to 25
    int user_values;                // 1: strengths and constants given by the user ("Vorgabe")
    double fy_40, fu_40;            // t <= 40 mm (alloys: f_o and f_u)
    double fy_80, fu_80;            // 40 < t <= 80 mm
    double fy_over_80, fu_over_80;  // t > 80 mm
    double E;
    double beta_w;   // correlation factor of fillet welds
    int rule_grade;  // grade read by the grade-family rules; set to grade by every data check
    int kind;        // MATERIAL_KIND_*; not stored in the file record
    double fy, fu;   // current strengths for the thickness of the last check or copy
    double G;
    double nu;
    double alpha_T;  // 1e-5 1/K
};

struct EC3_STEEL_GRADE_ROW {
    double fy_40, fu_40, fy_80, fu_80, beta_w;
    char name[16];  // 15 characters padded with blanks
};
// The 26 structural steels of EN 1993-1-1 Table 3.1 (rows 22-25 without values above 40 mm).
extern const EC3_STEEL_GRADE_ROW EC3_STEEL_GRADE_TABLE[EC3_STEEL_GRADE_COUNT];

// Family of operations. Every operation does nothing (0 / null) for a required null pointer.
int Init_Material_Record(MATERIAL_RECORD* m);
int Set_Material_Defaults(MATERIAL_RECORD* m);  // S235 of the table; nonzero
// Completes the record for thickness t (mm) and checks it; errors go to the print list
// (with a file) and to message boxes (with show). Nonzero when an error was found. The rules of
// the national annex come from `annex`; null takes the active set (Get_Active_NAD_EC3_Block).
int Check_Material_Data(MATERIAL_RECORD* m, double t, FILE* oli, int show, const char* prefix,
                        const NAD_EC3_BLOCK* annex = nullptr);
// The same check collecting its print-list lines as refusals into `findings` (nothing printed);
// the message boxes as above.
int Check_Material_Data(MATERIAL_RECORD* m, double t, int show, const char* prefix, const NAD_EC3_BLOCK* annex,
                        CHECK_FINDINGS& findings);
int Copy_Material_Record(const MATERIAL_RECORD* src, MATERIAL_RECORD* dst);
// As the copy, then fy/fu of dst from the thickness range of t.
int Copy_Material_for_Thickness(const MATERIAL_RECORD* src, MATERIAL_RECORD* dst, double t);
int Compare_Material_Record(const MATERIAL_RECORD* a, const MATERIAL_RECORD* b);  // 1 equal
int Write_Material_Record(FILE* file, const MATERIAL_RECORD* m);                  // 0 ok, 1 failure
int Read_Material_Record(FILE* file, MATERIAL_RECORD* m);                         // 0 ok, 1 failure

// Print flags of the material block.
inline constexpr int MATERIAL_PRINT_BETA_W = 2;
inline constexpr int MATERIAL_PRINT_E = 4;
inline constexpr int MATERIAL_PRINT_ALPHA_T = 0x80;
void Print_Material_Input(const MATERIAL_RECORD* m, FILE* oli, int flags, int long_form, const char* index);
void Print_Material_Thickness_Values(const MATERIAL_RECORD* m, FILE* oli, int flags, int long_form, const char* index);

// Grade operations.
const char* Get_EC3_Grade_Name(int user_values, int grade);  // table name without trailing blanks
int Get_Steel_Grade_Number(int grade);                       // row of the steel-grade library or -1
int Get_Grade_Index_of_Number(int number);                   // reverse mapping or -1
int Is_S235_Grade(int grade);
int Is_S275_Grade(int grade);
int Is_S355_Grade(int grade);
int Is_S420_Grade(int grade);
int Is_S450_S460_Grade(int grade);
int Is_Weathering_Steel_Grade(int grade);
// Name cache of the DIN 18800 grades offered for kind 1 (eleven entries, "---" separators).
inline constexpr int DIN_GRADE_NAME_COUNT = 11;
void Fill_DIN_Grade_Name_Cache();
const char* Get_DIN_Grade_Cache_Name(int position);  // "" before the fill or outside 0..10
double Get_Table_Grade_Value(int user_values, int grade, double value);
