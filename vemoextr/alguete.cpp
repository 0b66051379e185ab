// Aluminium-alloy table: the built-in rows of EN 1999-1-1 and the user rows.
#include "vemoextr/alguete.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/textbytes.h"
#include "vemoextr/user_grades.h"

namespace {

constexpr const char* kUnknownName = "?????";
// Each finished row points its buckling_class at one of these two constants, whether it is built
// in, default or added by a user. That is why Free_Texts can leave the field alone.
constexpr const char* kClassA = "A";
constexpr const char* kClassB = "B";
// Common to the built-in rows and the default row. User rows bring their own four values in the
// record they are added with.
constexpr double kE = 70000.0, kG = 27000.0, kNu = 0.3, kAlphaT = 2.3e-05;

// Compact form of a built-in row. It leaves out the four material constants that Built_In fills in
// while expanding each entry to an ALU_GRADE_RECORD.
struct AluSource {
    int row;
    const char* designation;
    const char* alloy;
    const char* temper;
    // The table entries are positional, so this order must match the columns. Row 0 reads: 0 to 6
    // mm, f_o 180, f_u 220, A 1 %, then 75 and 155 for the heat-affected zone, with the rounded
    // ratios 75/180 = 0.42 and 155/220 = 0.7.
    double t_from, t_to, f_o, f_u, A, f_o_haz, f_u_haz, rho_o_haz, rho_u_haz;
    // Built_In looks only at the first letter: 'B' selects kClassB, anything else kClassA.
    const char* buckling_class;
    // Rows 92 to 96 hold 0 here and in both rho columns, so a caller must not divide by these
    // values unchecked.
    double n_p;
};

// Row numbers are keys stored in input files: keep their positions. Adjoining thickness
// ranges start 0.001 mm above the end of the range before.
const AluSource kSource[kAluGradeRows] = {
    {0, "3004 H14"_cp, "3004"_cp, "H14"_cp, 0, 6, 180, 220, 1, 75, 155, 0.42, 0.7, "B", 23},
    {1, "3004 H24/H34"_cp, "3004"_cp, "H24/H34"_cp, 0, 3, 170, 220, 3, 75, 155, 0.44, 0.7, "B", 18},
    {2, "3004 H16"_cp, "3004"_cp, "H16"_cp, 0, 4, 200, 240, 1, 75, 155, 0.38, 0.65, "B", 25},
    {3, "3004 H26/H36"_cp, "3004"_cp, "H26/H36"_cp, 0, 3, 190, 240, 3, 75, 155, 0.39, 0.65, "B", 20},
    {4, "3005 H14"_cp, "3005"_cp, "H14"_cp, 0, 6, 150, 170, 1, 56, 115, 0.37, 0.68, "B", 38},
    {5, "3005 H24"_cp, "3005"_cp, "H24"_cp, 0, 3, 130, 170, 4, 56, 115, 0.43, 0.68, "B", 18},
    {6, "3005 H16"_cp, "3005"_cp, "H16"_cp, 0, 4, 175, 195, 1, 56, 115, 0.32, 0.59, "B", 43},
    {7, "3005 H26"_cp, "3005"_cp, "H26"_cp, 0, 3, 160, 195, 3, 56, 115, 0.35, 0.59, "B", 24},
    {8, "3103 H14"_cp, "3103"_cp, "H14"_cp, 0, 25, 120, 140, 2, 44, 90, 0.37, 0.64, "B", 31},
    {9, "3103 H24"_cp, "3103"_cp, "H24"_cp, 0, 12.5, 110, 140, 4, 44, 90, 0.4, 0.64, "B", 20},
    {10, "3103 H16"_cp, "3103"_cp, "H16"_cp, 0, 4, 145, 160, 1, 44, 90, 0.3, 0.56, "B", 48},
    {11, "3103 H26"_cp, "3103"_cp, "H26"_cp, 0, 4, 135, 160, 2, 44, 90, 0.33, 0.56, "B", 28},
    {12, "5005 O/H111"_cp, "5005"_cp, "O/H111"_cp, 0, 50, 35, 100, 15, 35, 100, 1, 1, "B", 5},
    {13, "5005 H12"_cp, "5005/5005A"_cp, "H12"_cp, 0, 12.5, 95, 125, 2, 44, 100, 0.46, 0.8, "B", 18},
    {14, "5005 H22/H32"_cp, "5005/5005A"_cp, "H22/H32"_cp, 0, 12.5, 80, 125, 4, 44, 100, 0.55, 0.8, "B", 11},
    {15, "5005 H14"_cp, "5005/5005A"_cp, "H14"_cp, 0, 12.5, 120, 145, 2, 44, 100, 0.37, 0.69, "B", 25},
    {16, "5005 H24/H34"_cp, "5005/5005A"_cp, "H24/H34"_cp, 0, 12.5, 110, 145, 3, 44, 100, 0.4, 0.69, "B", 17},
    {17, "5052 H12"_cp, "5052"_cp, "H12"_cp, 0, 40, 160, 210, 4, 80, 170, 0.5, 0.81, "B", 17},
    {18, "5052 H22/H32"_cp, "5052"_cp, "H22/H32"_cp, 0, 40, 130, 210, 5, 80, 170, 0.62, 0.81, "B", 10},
    {19, "5052 H14"_cp, "5052"_cp, "H14"_cp, 0, 25, 180, 230, 3, 80, 170, 0.44, 0.74, "B", 19},
    {20, "5052 H24/H34"_cp, "5052"_cp, "H24/H34"_cp, 0, 25, 150, 230, 4, 80, 170, 0.53, 0.74, "B", 11},
    {21, "5049 O/H111"_cp, "5049"_cp, "O/H111"_cp, 0, 100, 80, 190, 12, 80, 190, 1, 1, "B", 6},
    {22, "5049 H14"_cp, "5049"_cp, "H14"_cp, 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, "B", 20},
    {23, "5049 H24/H34"_cp, "5049"_cp, "H24/H34"_cp, 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, "B", 12},
    {24, "5454 O/H111"_cp, "5454"_cp, "O/H111"_cp, 0, 80, 85, 215, 12, 85, 215, 1, 1, "B", 5},
    {25, "5454 H14"_cp, "5454"_cp, "H14"_cp, 0, 25, 220, 270, 2, 105, 215, 0.48, 0.8, "B", 22},
    {26, "5454 H24/H34"_cp, "5454"_cp, "H24/H34"_cp, 0, 25, 200, 270, 4, 105, 215, 0.53, 0.8, "B", 15},
    {27, "5754 O/H111"_cp, "5754"_cp, "O/H111"_cp, 0, 100, 80, 190, 12, 80, 190, 1, 1, "B", 6},
    {28, "5754 H14"_cp, "5754"_cp, "H14"_cp, 0, 25, 190, 240, 3, 100, 190, 0.53, 0.79, "B", 20},
    {29, "5754 H24/H34"_cp, "5754"_cp, "H24/H34"_cp, 0, 25, 160, 240, 6, 100, 190, 0.63, 0.79, "B", 12},
    {30, "5083 O/H111 ≤ 50"_cp, "5083"_cp, "O/H111, t ≤ 50 mm"_cp, 0, 50, 125, 275, 11, 125, 275, 1, 1, "B", 6},
    {31, "5083 O/H111 > 50"_cp, "5083"_cp, "O/H111, t > 50 mm"_cp, 50.001, 80, 115, 270, 14, 115, 270, 1, 1, "B", 6},
    {32, "5083 H12"_cp, "5083"_cp, "H12"_cp, 0, 40, 250, 305, 3, 155, 275, 0.62, 0.9, "B", 22},
    {33, "5083 H22/H32"_cp, "5083"_cp, "H22/H32"_cp, 0, 40, 215, 305, 5, 155, 275, 0.72, 0.9, "B", 14},
    {34, "5083 H14"_cp, "5083"_cp, "H14"_cp, 0, 25, 280, 340, 2, 155, 275, 0.55, 0.81, "A", 22},
    {35, "5083 H24/H34"_cp, "5083"_cp, "H24/H34"_cp, 0, 25, 250, 340, 4, 155, 275, 0.62, 0.81, "A", 14},
    {36, "6061 T4/T451"_cp, "6061"_cp, "T4/T451"_cp, 0, 12.5, 110, 205, 12, 95, 150, 0.86, 0.73, "B", 23},
    {37, "6061 T6/T651"_cp, "6061"_cp, "T6/T651"_cp, 0, 12.5, 240, 290, 6, 115, 175, 0.48, 0.6, "A", 23},
    {38, "6061 T651"_cp, "6061"_cp, "T651"_cp, 12.501, 80, 240, 290, 6, 115, 175, 0.48, 0.6, "A", 23},
    {39, "6082 T4/T451"_cp, "6082"_cp, "T4/T451"_cp, 0, 12.5, 110, 205, 12, 100, 160, 0.91, 0.78, "B", 8},
    {40, "6082 T61/T6151"_cp, "6082"_cp, "T61/T6151"_cp, 0, 12.5, 205, 280, 10, 125, 185, 0.61, 0.66, "A", 15},
    {41, "6082 T6151"_cp, "6082"_cp, "T6151"_cp, 12.501, 100, 200, 275, 12, 125, 185, 0.63, 0.67, "A", 14},
    {42, "6082 T6/T651 ≤ 6"_cp, "6082"_cp, "T6/T651, t ≤ 6 mm"_cp, 0, 6, 260, 310, 6, 125, 185, 0.48, 0.6, "A", 25},
    {43, "6082 T6/T651 > 6"_cp, "6082"_cp, "T6/T651, t > 6 mm"_cp, 6.001, 12.5, 255, 300, 9, 125, 185, 0.49, 0.62, "A",
     27},
    {44, "6082 T651"_cp, "6082"_cp, "T651"_cp, 12.501, 100, 240, 295, 7, 125, 185, 0.52, 0.63, "A", 21},
    {45, "7020 T6"_cp, "7020"_cp, "T6"_cp, 0, 12.5, 280, 350, 7, 205, 280, 0.73, 0.8, "A", 19},
    {46, "7020 T651"_cp, "7020"_cp, "T651"_cp, 0, 40, 280, 350, 9, 205, 280, 0.73, 0.8, "A", 19},
    {47, "8011A H14"_cp, "8011A"_cp, "H14"_cp, 0, 12.5, 110, 125, 2, 37, 85, 0.34, 0.68, "B", 37},
    {48, "8011A H24"_cp, "8011A"_cp, "H24"_cp, 0, 12.5, 100, 125, 3, 37, 85, 0.37, 0.68, "B", 22},
    {49, "8011A H16"_cp, "8011A"_cp, "H16"_cp, 0, 4, 130, 145, 1, 37, 85, 0.28, 0.59, "B", 33},
    {50, "8011A H26"_cp, "8011A"_cp, "H26"_cp, 0, 4, 120, 145, 2, 37, 85, 0.31, 0.59, "B", 33},
    {51, "5083 O/H111/F/H112"_cp, "5083"_cp, "O/H111/F/H112"_cp, 0, 200, 110, 270, 12, 110, 270, 1, 1, "B", 5},
    {52, "5083 H12/22/32"_cp, "5083"_cp, "H12/22/32"_cp, 0, 10, 200, 280, 6, 135, 270, 0.68, 0.96, "B", 14},
    {53, "5083 H14/24/34"_cp, "5083"_cp, "H14/24/34"_cp, 0, 5, 235, 300, 4, 135, 270, 0.57, 0.9, "A", 18},
    {54, "5454 O/H111/F/H112"_cp, "5454"_cp, "O/H111/F/H112"_cp, 0, 25, 85, 200, 16, 85, 200, 1, 1, "B", 5},
    {55, "5754 O/H111/F/H112"_cp, "5754"_cp, "O/H111/F/H112"_cp, 0, 25, 80, 180, 14, 80, 180, 1, 1, "B", 6},
    {56, "5754 H14/24/H34"_cp, "5754"_cp, "H14/24/H34"_cp, 0, 10, 180, 240, 4, 100, 180, 0.56, 0.75, "B", 16},
    {57, "6060 T5 ≤ 5"_cp, "6060"_cp, "T5, t ≤ 5 mm"_cp, 0, 5, 120, 160, 8, 50, 80, 0.42, 0.5, "B", 17},
    {58, "6060 T5 > 5"_cp, "6060"_cp, "T5, t > 5 mm"_cp, 5.001, 25, 100, 140, 8, 50, 80, 0.5, 0.57, "B", 14},
    {59, "6060 T6 ≤ 15"_cp, "6060"_cp, "T6, t ≤ 15 mm"_cp, 0, 15, 140, 170, 8, 60, 100, 0.43, 0.59, "A", 24},
    {60, "6060 T6 ≤ 20"_cp, "6060"_cp, "T6, t ≤ 20 mm"_cp, 0, 20, 160, 215, 12, 60, 100, 0.38, 0.47, "A", 16},
    {61, "6060 T64"_cp, "6060"_cp, "T64"_cp, 0, 15, 120, 180, 12, 60, 100, 0.5, 0.56, "A", 12},
    {62, "6060 T66 ≤ 3"_cp, "6060"_cp, "T66, t ≤ 3 mm"_cp, 0, 3, 160, 215, 8, 65, 110, 0.41, 0.51, "A", 16},
    {63, "6060 T66 > 3"_cp, "6060"_cp, "T66, t > 3 mm"_cp, 3.001, 25, 150, 195, 8, 65, 110, 0.43, 0.56, "A", 18},
    {64, "6061 T4 < 25"_cp, "6061"_cp, "T4, t < 25 mm"_cp, 0, 25, 110, 180, 15, 95, 150, 0.86, 0.83, "B", 8},
    {65, "6061 T4 ≤ 20"_cp, "6061"_cp, "T4, t ≤ 20 mm"_cp, 0, 20, 110, 205, 16, 95, 150, 0.86, 0.73, "B", 8},
    {66, "6061 T6 < 25"_cp, "6061"_cp, "T6, t < 25 mm"_cp, 0, 25, 240, 260, 8, 115, 175, 0.48, 0.67, "A", 55},
    {67, "6061 T6 ≤ 20"_cp, "6061"_cp, "T6, t ≤ 20 mm"_cp, 0, 20, 240, 290, 10, 115, 175, 0.48, 0.6, "A", 23},
    {68, "6063 T5 ≤ 3"_cp, "6063"_cp, "T5, t ≤ 3 mm"_cp, 0, 3, 130, 175, 8, 60, 100, 0.46, 0.57, "B", 16},
    {69, "6063 T5 > 3"_cp, "6063"_cp, "T5, t > 3 mm"_cp, 3.001, 25, 110, 160, 7, 60, 100, 0.55, 0.63, "B", 13},
    {70, "6063 T6 ≤ 25"_cp, "6063"_cp, "T6, t ≤ 25 mm"_cp, 0, 25, 160, 195, 8, 65, 110, 0.41, 0.56, "A", 24},
    {71, "6063 T6 ≤ 20"_cp, "6063"_cp, "T6, t ≤ 20 mm"_cp, 0, 20, 190, 220, 10, 65, 110, 0.34, 0.5, "A", 31},
    {72, "6063 T66 ≤ 10"_cp, "6063"_cp, "T66, t ≤ 10 mm"_cp, 0, 10, 200, 245, 8, 75, 130, 0.38, 0.53, "A", 22},
    {73, "6063 T66 > 10"_cp, "6063"_cp, "T66, t > 10 mm"_cp, 10.001, 25, 180, 225, 8, 75, 130, 0.42, 0.53, "A", 21},
    {74, "6063 T66 ≤ 20"_cp, "6063"_cp, "T66, t ≤ 20 mm"_cp, 0, 20, 195, 230, 10, 75, 130, 0.38, 0.57, "A", 28},
    {75, "6005A T6 ≤ 5"_cp, "6005A"_cp, "T6, t ≤ 5 mm"_cp, 0, 5, 225, 270, 8, 115, 165, 0.51, 0.61, "A", 25},
    {76, "6005A T6 ≤ 10"_cp, "6005A"_cp, "T6, t ≤ 10 mm"_cp, 5.001, 10, 215, 260, 8, 115, 165, 0.53, 0.63, "A", 24},
    {77, "6005A T6 > 10"_cp, "6005A"_cp, "T6, t > 10 mm"_cp, 10.001, 25, 200, 250, 8, 115, 165, 0.58, 0.66, "A", 20},
    {78, "6005A T6 ≤ 5"_cp, "6005A"_cp, "T6, t ≤ 5 mm"_cp, 0, 5, 215, 255, 8, 115, 165, 0.53, 0.65, "A", 26},
    {79, "6005A T6 > 5"_cp, "6005A"_cp, "T6, t > 5 mm"_cp, 5.001, 10, 200, 250, 8, 115, 165, 0.58, 0.66, "A", 20},
    {80, "6106 T6"_cp, "6106"_cp, "T6"_cp, 0, 10, 200, 250, 8, 95, 160, 0.48, 0.64, "A", 20},
    {81, "6082 T4"_cp, "6082"_cp, "T4"_cp, 0, 25, 110, 205, 14, 100, 160, 0.91, 0.78, "B", 8},
    {82, "6082 T5"_cp, "6082"_cp, "T5"_cp, 0, 5, 230, 270, 8, 125, 185, 0.54, 0.69, "B", 28},
    {83, "6082 T6 ≤ 5 (EP,ET)"_cp, "6082"_cp, "T6, t ≤ 5 mm (EP,ET)"_cp, 0, 5, 250, 290, 8, 125, 185, 0.5, 0.64, "A",
     32},
    {84, "6082 T6 > 5"_cp, "6082"_cp, "T6, t > 5 mm"_cp, 5.001, 15, 260, 310, 10, 125, 185, 0.48, 0.6, "A", 25},
    {85, "6082 T6 ≤ 20"_cp, "6082"_cp, "T6, t ≤ 20 mm"_cp, 0, 20, 250, 295, 8, 125, 185, 0.5, 0.63, "A", 27},
    {86, "6082 T6 > 20"_cp, "6082"_cp, "T6, t > 20 mm"_cp, 20.001, 150, 260, 310, 8, 125, 185, 0.48, 0.6, "A", 25},
    {87, "6082 T6 ≤ 5 (DT)"_cp, "6082"_cp, "T6, t ≤ 5 mm (DT)"_cp, 0, 5, 255, 310, 8, 125, 185, 0.49, 0.6, "A", 22},
    {88, "6082 T6 > 5 (DT)"_cp, "6082"_cp, "T6, t > 5 mm (DT)"_cp, 5.001, 20, 240, 310, 10, 125, 185, 0.52, 0.6, "A",
     17},
    {89, "7020 T6 ≤ 15"_cp, "7020"_cp, "T6, t ≤ 15 mm"_cp, 0, 15, 290, 350, 10, 205, 280, 0.71, 0.8, "A", 23},
    {90, "7020 T6 ≤ 40"_cp, "7020"_cp, "T6, t ≤ 40 mm"_cp, 15.001, 40, 275, 350, 10, 205, 280, 0.75, 0.8, "A", 19},
    {91, "7020 T6 ≤ 20"_cp, "7020"_cp, "T6, t ≤ 20 mm"_cp, 0, 20, 280, 350, 10, 205, 280, 0.73, 0.8, "A", 18},
    {92, "5754 H112 (L)"_cp, "5754"_cp, "H112, längs"_cp, 0, 150, 80, 180, 15, 80, 180, 0, 0, "B", 0},
    {93, "5083 H112 (L)"_cp, "5083"_cp, "H112, längs"_cp, 0, 150, 120, 270, 12, 120, 270, 0, 0, "B", 0},
    {94, "5083 H112 (T)"_cp, "5083"_cp, "H112, transversal"_cp, 0, 150, 110, 260, 10, 110, 260, 0, 0, "B", 0},
    {95, "6082 T6 (L)"_cp, "6082"_cp, "T6, längs"_cp, 0, 100, 260, 310, 6, 125, 185, 0, 0, "A", 0},
    {96, "6082 T6 (T)"_cp, "6082"_cp, "T6, transversal"_cp, 0, 100, 250, 290, 5, 125, 185, 0, 0, "A", 0},
};

// One slot more than there are keys, so that the default row can be handed out by address like the
// others. Its index 97 is not a valid key.
struct Table {
    ALU_GRADE_RECORD rows[kAluGradeRows + 1];  // last row: default
};

// Expands kSource on the first call and returns the same table afterwards, so pointers to its rows
// stay valid while the program runs. The rows point at the texts of kSource without copying them;
// they must never reach Free_Texts.
const Table& Built_In() {
    static const Table table = [] {
        Table t{};
        for (int i = 0; i < kAluGradeRows; ++i) {
            const AluSource& s = kSource[i];
            // The id is the array position, the same number Find_Row uses as index. The values are
            // assigned by position and must follow the field order of ALU_GRADE_RECORD; two
            // swapped doubles would still compile.
            t.rows[i] = {i,           s.designation,
                         s.alloy,     s.temper,
                         s.t_from,    s.t_to,
                         kE,          kG,
                         kNu,         kAlphaT,
                         s.f_o,       s.f_u,
                         s.A,         s.f_o_haz,
                         s.f_u_haz,   s.rho_o_haz,
                         s.rho_u_haz, s.buckling_class[0] == 'B' ? kClassB : kClassA,
                         s.n_p};
        }
        // Fallback for keys without a row. The strengths, heat-affected-zone values and n_p equal
        // those of row 0, but the range ends at 10 mm instead of 6 and the class is A instead of
        // B.
        t.rows[kAluGradeRows] = {
            kAluGradeRows, kUnknownName, kUnknownName, kUnknownName, 0, 10, kE, kG, kNu, kAlphaT, 180, 220, 1, 75,
            155,           0.42,         0.7,          kClassA,      23};
        // Returning by value is harmless because the rows hold only numbers and pointers to texts
        // outside the table.
        return t;
    }();
    return table;
}

// Owner of the user rows and of the heap copies of their three texts. Rows may enter only through
// Add_Alu_Grade, which makes those copies; the functions that store, remove or clear rows pass
// Free_Texts along to release them.
User_Grade_Rows<ALU_GRADE_RECORD> g_user;

// Returns NULL for a key without a row; Get_Alu_Grade turns that into the default row. Bit 0x8000
// is tested first, so 0x8005 is looked up among the user rows and never as built-in row 5.
const ALU_GRADE_RECORD* Find_Row(ALU_GRADE_ID id) {
    if (id & 0x8000u) return g_user.Find(id);
    // Bits above the low 16 do not count: 0x10005 finds row 5 just as 5 does.
    const unsigned row = id & 0xFFFFu;
    // The limit excludes index 97, so the default row cannot be found as if it were a grade.
    return row < static_cast<unsigned>(kAluGradeRows) ? &Built_In().rows[row] : nullptr;
}

// True for texts that must not be freed. NULL counts as shared, so a record with an empty text
// field can be released too.
bool Is_Shared(const char* text) { return !text || text == kUnknownName || text == kClassA || text == kClassB; }

// Counterpart of Copy_Text: the block comes from malloc and must go back through free. The cast is
// needed only because the record holds its texts as const.
void Free_Text(const char* text) {
    if (!Is_Shared(text)) std::free(const_cast<char*>(text));
}

// Releases the three texts of a user row. It does not reset the pointers, so it may run only once
// per record, and only on records whose texts came from Copy_Text.
void Free_Texts(ALU_GRADE_RECORD& r) {
    Free_Text(r.designation);
    Free_Text(r.alloy);
    Free_Text(r.temper);
}

// Own copy of a text; "?????" for a missing text or when memory runs out.
const char* Copy_Text(const char* text) {
    // Adding a record that carries the unknown text, such as the default row, allocates nothing
    // and keeps the shared pointer that Free_Text recognises.
    if (!text || text == kUnknownName) return kUnknownName;
    char* copy = static_cast<char*>(std::malloc(std::strlen(text) + 1));
    // The shared constant keeps the field usable, and Free_Text skips it later.
    if (!copy) return kUnknownName;
    std::strcpy(copy, text);
    return copy;
}

// Keeps the name functions from handing out NULL, so callers can print the result directly.
const char* Text_Or_Unknown(const char* text) { return text ? text : kUnknownName; }

}  // namespace

// The functions below dereference the result without a test and rely on it never being NULL. A
// caller that must tell a missing row from a real one can check the returned id, which is 97 only
// in the default row.
const ALU_GRADE_RECORD* Get_Alu_Grade(ALU_GRADE_ID id) {
    const ALU_GRADE_RECORD* r = Find_Row(id);
    return r ? r : &Built_In().rows[kAluGradeRows];
}

// Key 30 gives 125; key 200 has no row and gives the default 180, with no sign of the failure.
double Get_Alu_Grade_f_o(ALU_GRADE_ID id) { return Get_Alu_Grade(id)->f_o; }
double Get_Alu_Grade_f_u(ALU_GRADE_ID id) { return Get_Alu_Grade(id)->f_u; }
// The range is only reported, not enforced. 5083 O/H111 is key 30 up to 50 mm and key 31 from
// 50.001 mm, and the caller has to choose the key that fits the thickness.
double Get_Alu_Grade_t_from(ALU_GRADE_ID id) { return Get_Alu_Grade(id)->t_from; }
double Get_Alu_Grade_t_to(ALU_GRADE_ID id) { return Get_Alu_Grade(id)->t_to; }

// Both moduli come from one lookup and thus from the same row. G may be NULL when only E is
// wanted.
double Get_Alu_Grade_E_G(ALU_GRADE_ID id, double* G) {
    const ALU_GRADE_RECORD* r = Get_Alu_Grade(id);
    if (G) *G = r->G;
    return r->E;
}

// Designations are not unique: keys 75 and 78 are both "6005A T6 ≤ 5" but have f_o 225 and 215.
// Identify a grade by its key, not by this text.
const char* Get_Alu_Grade_Name(ALU_GRADE_ID id) { return Text_Or_Unknown(Get_Alu_Grade(id)->designation); }
// Not always the start of the designation: key 13 is named "5005 H12", while its alloy is
// "5005/5005A".
const char* Get_Alu_Grade_Alloy(ALU_GRADE_ID id) { return Text_Or_Unknown(Get_Alu_Grade(id)->alloy); }
const char* Get_Alu_Grade_Temper(ALU_GRADE_ID id) { return Text_Or_Unknown(Get_Alu_Grade(id)->temper); }

// Tests the first letter in either case. The cast to unsigned char is required because toupper is
// undefined for negative values other than EOF.
int Is_Alu_Grade_Class_B(ALU_GRADE_ID id) {
    const char* c = Get_Alu_Grade(id)->buckling_class;
    return c && std::toupper(static_cast<unsigned char>(c[0])) == 'B' ? 1 : 0;
}

const ALU_GRADE_RECORD* Get_Default_Alu_Grade() { return &Built_In().rows[kAluGradeRows]; }

// Builds a complete row of its own first and hands it to g_user last. The passed record is only
// read, and the caller keeps ownership of its texts.
ALU_GRADE_ID Add_Alu_Grade(const ALU_GRADE_RECORD* record) {
    if (!record) return 0;
    // The record may be a row of this very array: copy values and texts before anything moves.
    ALU_GRADE_RECORD row = *record;
    // Brings the id into the form of a user key: 5 and 0x8005 both become 0x8005 and so address
    // the same row.
    row.id = User_Grade_Rows<ALU_GRADE_RECORD>::Stored_Key(static_cast<ALU_GRADE_ID>(record->id));
    // Until here the copied row still shares its text pointers with the caller's record. Without
    // own copies, replacing a row by itself would leave it pointing at freed texts.
    row.designation = Copy_Text(record->designation);
    row.alloy = Copy_Text(record->alloy);
    row.temper = Copy_Text(record->temper);
    // Accepts exactly one letter, in either case: "b" becomes class B, while "B1", an empty text
    // or NULL becomes class A.
    const char* c = record->buckling_class;
    row.buckling_class =
        (c && std::toupper(static_cast<unsigned char>(c[0])) == 'B' && c[1] == '\0') ? kClassB : kClassA;

    // On success the texts belong to g_user. On failure they are still owned here and must be
    // freed before returning.
    if (!g_user.Store(row, Free_Texts)) {
        Free_Texts(row);
        return 0;
    }
    // The key always has bit 0x8000 set, so it cannot be confused with the 0 that reports failure.
    return static_cast<ALU_GRADE_ID>(row.id);
}

// Takes the key returned by Add_Alu_Grade. A plain 5 means built-in row 5, which cannot be
// removed, and gives 0 even if user row 0x8005 exists.
int Remove_Alu_Grade(ALU_GRADE_ID id) {
    if (!(id & 0x8000u)) return 0;
    return g_user.Remove(id, Free_Texts);
}

// Frees the texts along with the rows. Former user keys then answer with the default row.
void Clear_Alu_Grades() { g_user.Clear(Free_Texts); }

// Counts user rows only; the 97 built-in rows are not included.
int Get_Alu_Grade_Count() { return g_user.Count(); }

// Goes through the user rows by position, not by key. A loop must stop at Get_Alu_Grade_Count,
// because a position outside the range gives the default row and not NULL.
const ALU_GRADE_RECORD* Get_User_Alu_Grade(int position) {
    const ALU_GRADE_RECORD* row = g_user.At(position);
    return row ? row : Get_Default_Alu_Grade();
}
