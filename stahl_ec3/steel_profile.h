// Steel profile record: the cross-section of one steel member (a connection profile of a bolt
// or weld group, a member profile), its type codes and families, its life cycle (init, default
// profiles, copy, compare, symmetric normalisation, thickness queries) and its text record in
// the input file (record version 10, every older version read and converted).
//
// Units: lengths mm, areas mm², second moments mm⁴, warping constant mm⁶, moduli mm³, angles
// degrees. A plain record without pointers; callers embed it by value and own it.
// Init, copy (destination), compare, write and read accept a null record and do nothing
// (compare 0, write and read 1). Single-threaded (two run-wide notice flags of the reader).
#pragma once

#include <cstdio>

#include "stahl_ec3/material_record.h"
#include "stahl_ec3/plate_record.h"

inline constexpr int STEEL_PROFILE_RECORD_VERSION = 10;
inline constexpr int STEEL_PROFILE_NAME_SIZE = 40;  // name field; kept padded to 39 characters

// PROFILE_MODE
inline constexpr int PROFILE_MODE_PARAMETRISED = 0;  // "parametrisiertes Stahlprofil"
inline constexpr int PROFILE_MODE_MANAGER = 1;       // "Profil aus Profilmanager" (rolled)
inline constexpr int PROFILE_MODE_XAMO = 2;          // cross-section of 7K-XAMO, no dimensions

// STEEL_PROFILE_TYPE
inline constexpr int PROFILE_DEFAULT = 0;
inline constexpr int PROFILE_FLACHSTAHL = 1;
inline constexpr int PROFILE_RUNDSTAHL = 2;
inline constexpr int PROFILE_L = 3;
inline constexpr int PROFILE_I = 4;
inline constexpr int PROFILE_H = 5;
inline constexpr int PROFILE_C = 6;
inline constexpr int PROFILE_DIL = 7;
inline constexpr int PROFILE_RECHTECK = 8;
inline constexpr int PROFILE_ROHR = 9;
inline constexpr int PROFILE_S = 10;
inline constexpr int PROFILE_T = 11;
inline constexpr int PROFILE_U = 12;
inline constexpr int PROFILE_W = 13;
inline constexpr int PROFILE_Z = 14;
inline constexpr int PROFILE_HALF_I = 15;
inline constexpr int PROFILE_HOHLKASTEN = 16;
inline constexpr int PROFILE_TRAPEZ = 17;
inline constexpr int PROFILE_TYPE_COUNT = 18;

// PROFILE_GROUP codes of Is_Profile_Type_of_Group; any other code matches only its own type.
inline constexpr int PROFILE_GROUP_I = 4;         // 4, 5, 7, 10, 13
inline constexpr int PROFILE_GROUP_HOLLOW = 9;    // 8, 9
inline constexpr int PROFILE_GROUP_T = 11;        // 11, 15
inline constexpr int PROFILE_GROUP_CHANNEL = 12;  // 6, 12

struct STEEL_PROFILE {
    int mode;                   // PROFILE_MODE_*
    int type;                   // STEEL_PROFILE_TYPE, 0..17
    double h;                   // height; flat bar height; round bar, tube: diameter; angle: leg 1 length
    double t_w;                 // web thickness; flat bar, tube, channel/Z/trapezoid: t; angle: leg 1 thickness
    double b_fo;                // top flange width; angle: leg 2; channel: flange length; Z, RHS: width b
    double t_fo;                // top flange thickness; angle: leg 2 thickness
    double b_fu;                // bottom flange width; trapezoid: foot width
    double t_fu;                // bottom flange thickness
    double b_uo;                // box: overhang of the top plate beyond each web
    double b_uu;                // box: overhang of the bottom plate
    int rolled;                 // 1 rolled (root radius r), 0 welded (fillet welds a_o, a_u)
    double r;                   // root radius
    double r_2;                 // toe radius of angles and channels, inner radius of hollow sections
    double a_o;                 // throat of the top web-flange welds
    double a_u;                 // throat of the bottom welds
    int through_welded_top;     // nonzero: top junction through-welded
    int through_welded_bottom;  // the same at the bottom
    int hot_formed;             // hollow sections: 1 hot-finished, 0 cold-formed
    // Section values (computed, not stored in the file).
    double d_w, c_fo, c_fu;
    double A_vy, A_vz, A, U;
    double y_s, z_s;  // centroid from the top left corner (z downwards)
    double y_M, z_M;  // shear centre relative to the centroid
    double I_y, I_z, I_yz, I_T, I_w;
    double alpha;
    double W_pl_y, W_pl_z;
    int symmetric;    // 1 when both flanges and their welds agree within 0.01 mm
    int new_manager;  // 1 when the new profile manager was available at the last set or read
    MATERIAL_RECORD material;
    char name[STEEL_PROFILE_NAME_SIZE];  // 39 characters, blank-padded
};

// Name of a type code, blank-padded to 10 characters ("" outside 0..17).
const char* Get_Steel_Profile_Type_Name(int type);

void Init_Steel_Profile(STEEL_PROFILE* p);
// Parametrised flat bar 100 x 10 mm, default steel, section values computed.
void Set_Default_Profile_Flachstahl(STEEL_PROFILE* p);
// Rolled default profiles of the profile manager (mode 1), default steel, section values
// computed silently; the name as the manager in use knows it ("L 100 X 10" with the new
// manager, "L100X10" without), trimmed. Calc's result (0 accepted); an unknown name leaves the
// "???" profile without values (1).
int Set_Default_Profile_HE280A(STEEL_PROFILE* p);
int Set_Default_Profile_L150X100X10(STEEL_PROFILE* p);
int Set_Default_Profile_L120X10(STEEL_PROFILE* p);
int Set_Default_Profile_L100X10(STEEL_PROFILE* p);
int Set_Default_Profile_T100(STEEL_PROFILE* p);
int Set_Default_Profile_R88_9x5(STEEL_PROFILE* p);
// Parametrised flat bar of the plate's width and thickness with its material; Calc's result.
int Set_Steel_Profile_from_Plate(const PLATE_RECORD* plate, STEEL_PROFILE* p);

// Checks and normalises the dimensions, computes the section values into the record and checks
// the material for the governing thickness (see Calc_Steel_Profile_Section_Values of
// stahl_ec3/steel_profile_values.h, which does the work). 0 when the profile is accepted and its
// material check passes, 1 otherwise; a refused profile keeps its previous section values. Null
// profile, mode 2 and type 0: 0 without change. A profile whose thin-walled model cannot be
// analysed is still accepted (0) with torsion constant, shear centre and principal angle 0.
int Calc_Steel_Profile_Values(STEEL_PROFILE* p, FILE* oli, int show, const char* prefix);

void Copy_Steel_Profile(const STEEL_PROFILE* src, STEEL_PROFILE* dst);
// 1 when equal (input fields, dimensions within 0.01 mm, materials); section values ignored.
int Compare_Steel_Profile(const STEEL_PROFILE* a, const STEEL_PROFILE* b);
STEEL_PROFILE* Set_Steel_Profile_Symmetric(STEEL_PROFILE* p);
double Get_Profile_Max_Thickness(const STEEL_PROFILE* p);
double Get_Profile_Min_Thickness(const STEEL_PROFILE* p);
int Is_Profile_Type_of_Group(int group, int type);
// Whether the type is one of the I family (PROFILE_GROUP_I): I, H, DIL, S and W sections.
inline constexpr bool Is_I_Family_Type(int type) {
    return type == PROFILE_I || type == PROFILE_H || type == PROFILE_DIL || type == PROFILE_S || type == PROFILE_W;
}

// Record version 10; 0 ok, 1 for a null argument or a failed write.
int Write_Steel_Profile(FILE* file, const STEEL_PROFILE* p);
// Versions 0 to 10 (a newer one is refused through the record-version gate); the record is
// initialised first and holds what was read over its initial values. 0 ok, 1 on failure.
int Read_Steel_Profile(FILE* file, STEEL_PROFILE* p);
// Forgets the two once-per-run notices of the reader (for test programs).
void Reset_Steel_Profile_Notices();
