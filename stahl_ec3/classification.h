// Cross-section classification of steel profiles by the c/t ratios of their compressed parts
// (EN 1993-1-1, 5.5 and Table 5.2), with the c/t utilisation against a target class.
//
// Units: lengths mm, stresses and strengths N/mm², forces N, moments Nmm (compression
// positive). Profiles are read only; results go through the caller's pointers. No state.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "stahl_ec3/steel_profile.h"

// Part kinds of Classify_Section_Part.
inline constexpr int CT_PART_INTERNAL = 0;      // "beidseitig gestützt"
inline constexpr int CT_PART_OUTSTAND = 1;      // "einseitig gestützt"
inline constexpr int CT_PART_TUBE = 2;          // wall of a circular hollow section
inline constexpr int CT_PART_ANGLE_H_T = 3;     // angle criterion h/t, class-3 limit 15
inline constexpr int CT_PART_ANGLE_B_H_2T = 4;  // angle criterion (b + h)/2t, class-3 limit 11.5

// The classification of one part by its c/t ratio (see Classify_Section_Part).
struct SECTION_PART_CLASS_RESULT {
    int kind = 0, target_class = 0;
    double c_t = 0;
    double eps = 0;     // epsilon of f_y and E
    double lambda = 0;  // c/t over epsilon (tubes epsilon²)
    double a_val = 0;   // alpha as taken (outstands without their sign)
    double a = 0, psi = 0;
    bool pure = false;              // uniform compression
    double l1 = 0, l2 = 0, l3 = 0;  // limits of classes 1 to 3 as multiples of epsilon (tubes epsilon²)
    std::string load_text;          // the load of a part not in pure compression (cp850)
    bool increased = false;         // the class-3 limit was raised for sigma_com,Ed
    double sigma_com_Ed = 0, increase = 1, l3_pure = 0;  // the raise, and the limit before it
    int cls = 0;                                         // 0: not classified (nothing printed)
    double U = 0;                                        // (c/t) / limit of the target class
};
SECTION_PART_CLASS_RESULT Compute_Section_Part_Class(int kind, int target_class, double c_t, double f_y, double E,
                                                     double alpha, double sigma_com_Ed, double gamma_M0);
// The part's classification text (level above 0); name (cp850) may be null.
void Print_Section_Part_Class(const SECTION_PART_CLASS_RESULT& r, FILE* oli, int level, const char* name);

// Class 1 to 4 of one part (0: not classified: no compression, epsilon 0 or c/t ~ 0).
// alpha: share of c in compression (1000 uniform, 0 no compression; for outstands negative
// when the supported end is the more compressed one). E 0 means 210000. sigma_com_Ed > 0.1
// with gamma_M0 > 0.001 raises the class-3 limit by sqrt(f_y / (sigma_com_Ed gamma_M0)).
// *U_ct (may be null): (c/t) / limit of the target class (0 for target 0). With a file and a
// level above 0 the part's classification text is written; name may be null.
int Classify_Section_Part(int kind, int target_class, double* U_ct, double c_t, double f_y, double E, double alpha,
                          double sigma_com_Ed, double gamma_M0, FILE* oli, int level, const char* name);

// alpha and the governing compressive stress of the three class slots (1 top flange, 2 bottom
// flange, 3 web) under N, M_y, M_z with the record's section values. Every output is set.
void Calc_Section_Part_Stresses(const STEEL_PROFILE* p, double N, double M_y, double M_z, double* alpha_1,
                                double* sigma_1, double* alpha_2, double* sigma_2, double* alpha_3, double* sigma_3,
                                FILE* oli);

// Class 0 to 4 of the section (-1 for type 0 and unknown types); slot classes through the
// three pointers (each may be null); *U_ct the largest part utilisation (may be null).
// no_increase: no raise of the class-3 limit; use_material_E: E of the material, else 210000.
int Calc_Section_Class(const STEEL_PROFILE* p, double N, double M_y, double M_z, double gamma_M0, int no_increase,
                       int use_material_E, int* class_1, int* class_2, int* class_3, int target_class, double* U_ct,
                       FILE* oli, int level, const char* text);

// How far the classification of a section got.
enum class SECTION_CLASS_STAGE {
    no_profile,      // -1, nothing printed
    no_forces,       // 0, nothing printed (also XAMO profiles)
    heading_only,    // -1: an unknown type, only the heading is printed
    round_bar,       // class 1 without parts
    not_classified,  // 0: a trapezoidal sheet
    classified,      // the parts
};
// The classification of a section under N, M_y, M_z, with the values each part used.
struct SECTION_CLASS_RESULT {
    SECTION_CLASS_STAGE stage = SECTION_CLASS_STAGE::no_profile;
    int type = 0, target_class = 0;
    std::string text;            // after "Querschnittsklasse" in the heading
    double eps = 0;              // epsilon of the section
    bool alpha_elastic = false;  // alpha of the parts found elastically from bending
    struct PART {
        bool named = false;
        std::string name;  // cp850
        SECTION_PART_CLASS_RESULT part;
    };
    std::vector<PART> parts;  // the parts under compression, in print order
    bool any_part = false;    // a part was classified
    int class_1 = 0, class_2 = 0, class_3 = 0;
    int section_class = -1;  // as Calc_Section_Class returns it
    double U_ct = 0;         // the largest part utilisation
};
SECTION_CLASS_RESULT Compute_Section_Class(const STEEL_PROFILE* p, double N, double M_y, double M_z, double gamma_M0,
                                           int no_increase, int use_material_E, int target_class, const char* text);
// The classification lines from the record alone: level 2 and more the heading with epsilon and
// every part's comparison, 1 the classes, 0 the section's class (not for flat bars and tubes).
void Print_Section_Class(const SECTION_CLASS_RESULT& r, FILE* oli, int level);

// Class of a plate part of width c and thickness t [mm] under uniform compression N [N]: the
// pure-compression limits of the kind (E 210000), the class-3 limit raised by
// sigma_com,Ed = N / (c t) as in Classify_Section_Part. 0 when c or t is below 0.001 mm or
// (c/t)/epsilon below 0.001. Level 1 prints "Q-Klasse n", level 2 and more the comparison.
int Classify_Section_Part_Short(int kind, double c, double t, double f_y, double N, double gamma_M0, FILE* oli,
                                int level);

// 1 when a stiffener (an outstand c x t [mm] under uniform compression N [N]) is class 4, else
// 0; with a file the condition "Steifen nicht beulgefährdet" and its verdict against class 3.
// The two ints are not read.
int Classify_Stiffener(double c, double t, double f_y, int unused_1, int unused_2, double N, double gamma_M0, FILE* oli,
                       int level);
