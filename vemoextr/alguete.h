// Aluminium-alloy table: wrought alloys in a temper and thickness range with their
// characteristic values to EN 1999-1-1 (0.2 % proof strength, tensile strength, elongation,
// heat-affected-zone values, buckling class, exponent n_p).
//
// An ALU_GRADE_ID counts only its low 16 bits: bit 0x8000 marks a user row, otherwise the word
// is the row number 0..96 of the built-in table. Keys without a row answer with the default
// row named "?????".
//
// Units: strengths and moduli N/mm², thicknesses mm, elongation %, alpha_T 1/K.
// Ownership: returned records and texts belong to the table; pointers to user rows stay valid
// until the next Add/Remove/Clear. Single-threaded module state.
#pragma once

using ALU_GRADE_ID = unsigned int;

struct ALU_GRADE_RECORD {
    int id;                   // row 0..96, 97 in the default row, (user id | 0x8000) in a user row
    const char* designation;  // short name, e.g. "3004 H14"
    const char* alloy;        // e.g. "3004"
    const char* temper;       // temper with thickness note, e.g. "O/H111, t > 50 mm"
    double t_from;            // mm
    double t_to;              // mm
    double E;
    double G;
    double nu;
    double alpha_T;  // 1/K
    double f_o;      // 0.2 % proof strength
    double f_u;
    double A;  // minimum elongation, %
    double f_o_haz;
    double f_u_haz;
    double rho_o_haz;
    double rho_u_haz;
    const char* buckling_class;  // "A" or "B" (shared constant texts)
    double n_p;                  // Ramberg-Osgood exponent
};

inline constexpr int kAluGradeRows = 97;

const ALU_GRADE_RECORD* Get_Alu_Grade(ALU_GRADE_ID id);  // never null
double Get_Alu_Grade_f_o(ALU_GRADE_ID id);               // 180 without a row
double Get_Alu_Grade_f_u(ALU_GRADE_ID id);               // 220 without a row
double Get_Alu_Grade_t_from(ALU_GRADE_ID id);            // 0 without a row
double Get_Alu_Grade_t_to(ALU_GRADE_ID id);              // 10 without a row
double Get_Alu_Grade_E_G(ALU_GRADE_ID id, double* G);    // E; G through the pointer
const char* Get_Alu_Grade_Name(ALU_GRADE_ID id);         // "?????" without a row
const char* Get_Alu_Grade_Alloy(ALU_GRADE_ID id);
const char* Get_Alu_Grade_Temper(ALU_GRADE_ID id);
int Is_Alu_Grade_Class_B(ALU_GRADE_ID id);  // a key without a row counts as class A
const ALU_GRADE_RECORD* Get_Default_Alu_Grade();

// User rows. Add copies the record with its three texts and returns (id & 0x7FFF) | 0x8000;
// a row with the same user id is replaced. 0 for a null record or when memory runs out.
ALU_GRADE_ID Add_Alu_Grade(const ALU_GRADE_RECORD* record);
int Remove_Alu_Grade(ALU_GRADE_ID id);  // 1 when found and removed
void Clear_Alu_Grades();
int Get_Alu_Grade_Count();
const ALU_GRADE_RECORD* Get_User_Alu_Grade(int position);  // default row outside 0..count-1
