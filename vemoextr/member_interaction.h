// Plastic N-V-M interaction of standard sections: closed interaction formulas for a normal force
// N, a bending moment M and a shear force V acting in one plane, for five kinds of standard
// sections each described by six numbers.
//
// Units: N and V in kN, M in kNm; lengths in m, areas in m², plastic modulus in m³, strength in
// kN/m² (design value), s5 (elastic section modulus) in cm³.
// Stateless; safe to call from any thread.
#pragma once

#include "vemoextr/member_check_records.h"
#include "vemoextr/profil_section_key.h"

// Section kinds (the shape kind of SECTION_SELECTOR)
inline constexpr int INTERACTION_KIND_I_DOUBLY = 1;  // bending about y, doubly symmetric I section
inline constexpr int INTERACTION_KIND_SINGLY = 2;    // bending about y, singly symmetric
inline constexpr int INTERACTION_KIND_DOUBLY_Y = 3;  // bending about y, doubly symmetric
inline constexpr int INTERACTION_KIND_DOUBLY_Z = 4;  // bending about z, doubly symmetric
inline constexpr int INTERACTION_KIND_RING = 5;      // bending about y and z, circular ring

// Six values of a section, by kind (f = s4 is the design strength):
//   kind 1: s0 area A, s1 web height h_S, s2 web thickness s, s3 plastic modulus W_pl
//   kind 2: s0 flange area A_1, s1 flange area A_2, s2 web area A_3, s3 lever length h_S
//   kind 3: s0 area A, s1 web area A_S, s2 lever length h_S
//   kind 4: s0 area of one flange A_G, s1 web area A_S, s2 flange width b, s5 W (cm³)
//   kind 5: s0 mean diameter d_M, s1 wall thickness t, s5 W (cm³)
struct INTERACTION_SECTION {
    double s[6];
};

// The section values from the first six floats of dims, the fifth (characteristic strength)
// divided by gamma_M0. 1; 0 (out cleared) for a null record or gamma_M0 not above 0.
int Make_Interaction_Section(const SECTION_DIMENSIONS* dims, double gamma_M0, INTERACTION_SECTION* out);

// Result codes
inline constexpr int INTERACTION_OK = 0;                  // formulas evaluated
inline constexpr int INTERACTION_N_EXCEEDED = 1;          // normal force beyond its limit
inline constexpr int INTERACTION_V_EXCEEDED = 2;          // shear force beyond its limit
inline constexpr int INTERACTION_N_REDUCED_EXCEEDED = 3;  // normal force of the reduced section (kind 2)
inline constexpr int INTERACTION_M_EXCEEDED = 4;          // bending moment (kind 5)
inline constexpr int INTERACTION_BAD_KIND = -1;           // kind other than 1 to 5
inline constexpr int INTERACTION_BAD_INPUT = -2;          // forces not finite or section values unusable

// Interaction check of a section of the given kind under N, M, V. mode is not read.
// On INTERACTION_OK: *M_gr = limit moment with the sign of M; *exceeded = 1 when |M| > |M_gr| or
//   U >= 1, else 0; *U = max(|M / M_gr|, n, v) with the normal-force and shear ratios of the kind.
// On codes 1 to 4: *U = ratio / limit, err = {ratio, limit} when given; *M_gr = M, *exceeded = 0.
// On -1 and -2: *U = 0, err[1] = 0 when given; *M_gr and *exceeded are not written.
// Null output pointers other than err are allowed (the value is then dropped).
int Check_Standard_Section_Interaction(const MEMBER_CHECK_MODE* mode, double N, double M, double V,
                                       const INTERACTION_SECTION* section, int kind, double* M_gr, int* exceeded,
                                       double* U, double err[2]);

// |a| with the sign of b; b = 0 (also -0) counts as positive.
double Copy_Sign(double a, double b);

// Name of a section kind as the member-check print-out shows it (code-page bytes, e.g.
// "  Biegung um y-Achse - doppeltsymmetrische I-Profile"); "" for another kind.
const char* Get_Interaction_Kind_Name(int kind);
