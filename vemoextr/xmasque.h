// Cross-section masks: the material-aware description of a section for the non-linear checks.
//
// A mask holds points, edges between points, stress-strain lines and groups. A group gives one
// part of the section its material (a stress-strain line) and its geometry: points with areas
// (kind 0), an area bounded by edges (kind 1), a circle (kind 2) or lines with a thickness along
// edges (kind 3).
//
// Units of the masks of this system: coordinates in m, areas in m², stresses in kN/m², strains in
// per mille (compression negative); resultants in kN, kNm, kNm².
//
// Ownership: a caller owns the masks it creates (New_Mask .. Free_Mask). A mask owns its four
// lists, every item in them, the convex-hull buffer and the user data; a group owns its entry list
// and entries. Reference counts only record who holds an item; they never free anything.
// Items are created free-standing (id 0, count 0) and then added to a mask.
//
// Every operation accepts null pointers and then returns 0, null or -1. Single-threaded.
#pragma once

#include "ktwlib/ptrarr.h"

// ---- item header -------------------------------------------------------------------------------

struct MASK_ITEM_TYPE {
    const char* name;    // shown in the dump
    const char* letter;  // keyword of the mask text file
    int number;
};

extern const MASK_ITEM_TYPE MASK_TYPE_STRESS_STRAIN_LINE;  // "Spannungsdehnungslinie", "M", 0
extern const MASK_ITEM_TYPE MASK_TYPE_POINT;               // "Querschnittsknoten", "N", 1
extern const MASK_ITEM_TYPE MASK_TYPE_EDGE;                // "Querschnittskante", "E", 2
extern const MASK_ITEM_TYPE MASK_TYPE_GROUP;               // "Querschnittsgruppe", "G", 3
extern const MASK_ITEM_TYPE MASK_TYPE_MASK;                // "Querschnitt", "Q", 4

struct MASK_ITEM_HEADER {
    const MASK_ITEM_TYPE* type;
    int number;    // external number, given by the creator (0 allowed)
    int id;        // internal number: 0 until added to a mask, then unique within it
    int refcount;  // how many other items hold this item
};

// ---- strain planes and resultants --------------------------------------------------------------

// Cartesian strain plane: eps = eps0 + k_y y + k_z z - w omega. Strains in per mille.
// The same four-value layout carries resultant factors and any four resultants.
struct STRAIN_PLANE {
    double eps0;
    double k_y;
    double k_z;
    double w;  // warping value; in a group's own plane the fourth word holds flags (0x10000 active)
};

// Polar strain plane: k_y = kappa cos angle, k_z = kappa sin angle (angle in radians from y to z).
struct STRAIN_PLANE_POLAR {
    double angle;
    double eps0;
    double kappa;
    double w;
};

// Resultants of a plane in the mask's reference axes: N = ∫σ dA, M_y = ∫σ z dA, M_z = -∫σ y dA,
// B = ∫σ ω dA over the groups with an own strain plane taking part.
struct MASK_FORCES {
    double N;
    double M_y;
    double M_z;
    double B;
};

// ---- stress-strain line ------------------------------------------------------------------------

// The ten parameters of a law (stresses kN/m², strains per mille).
struct SSL_PARAMS {
    double betaD;     // compressive strength, positive
    double betaZ;     // tensile strength, positive
    double epsD;      // strain at the compressive strength (negative)
    double epsZ;      // strain at the tensile strength
    double epsu;      // limit strain
    double epsV;      // pre-strain: eps0 of the pre-strain plane
    double exponent;  // exponent of the rising branch; >= 10000 rigid-plastic
    double steigung;  // slope beyond the strength point, kN/m² per per mille
    double kappaV;    // curvature of the pre-strain plane
    double phiV;      // direction angle (rad) of the pre-strain curvature
};

// One piece of a prepared law; stress at strain ε with η = c6 (ε - x0) by kind (see stress_strain.h).
struct SSL_SEGMENT {
    double x0;     // reference strain
    double upper;  // upper strain bound of the piece
    double jump;   // stress jump at upper to the next piece
    double kink;   // change of the tangent at upper
    double c4;     // base stress
    double c5;     // amplitude
    double c6;     // strain scale
    double c7;     // exponent or shape parameter
    int kind;      // -1 empty, 0 constant, 1 linear, 2 parabola, 3 power, 4 rational, 5 cubic, 6 elliptic
};

inline constexpr int SSL_MAX_SEGMENTS = 10;
inline constexpr double SSL_FLOAT_MAX = 3.4028234663852886e38;

// The prepared law as the integration kernels read it.
struct SSL_LAW {
    STRAIN_PLANE_POLAR plane;      // integration plane, written by the stress integration
    STRAIN_PLANE_POLAR prestrain;  // the line's pre-strain plane, written by the preparation
    int count;                     // segments in use (<= 0: no stress anywhere)
    SSL_SEGMENT segments[SSL_MAX_SEGMENTS];
};

// Bits of the type word of a stress-strain line.
inline constexpr int SSL_TYP_MASK = 0x7FFF;        // typ: 1 concrete, 2 steel, other by sign of epsu
inline constexpr int SSL_EXTERN = 0x8000;          // built-in line: the file holds only its name
inline constexpr int SSL_FILE_HAS_BASE = 1 << 23;  // only inside the mask text file

struct STRESS_STRAIN_LINE {
    MASK_ITEM_HEADER header;
    int type_word;  // bits 0-14 typ, bit 15 extern, bits 24-31 fkt
    char* name;     // owned (Mem_Strdup), may be null; built-in lines point to static text
    SSL_PARAMS params;
    STRESS_STRAIN_LINE* base;  // counted, may be null
    double factor;             // base-line factor, -1.0 for a new line
    int base_id;               // internal number of the base line
    SSL_LAW law;
};

inline int SSL_Typ(const STRESS_STRAIN_LINE* line) { return line->type_word & SSL_TYP_MASK; }
inline int SSL_Fkt(const STRESS_STRAIN_LINE* line) {
    return static_cast<int>((static_cast<unsigned>(line->type_word) >> 24) & 0xFFu);
}

// ---- points, edges, groups ---------------------------------------------------------------------

struct MASK_POINT {
    MASK_ITEM_HEADER header;
    double y, z;              // as entered
    double y_prime, z_prime;  // in the mask's reference axes (written by Prepare_Mask)
};

struct MASK_EDGE {
    MASK_ITEM_HEADER header;
    int type;           // 0 straight, 1 arc; always follows the sagitta
    MASK_POINT* start;  // counted
    MASK_POINT* end;    // counted
    double stich;       // sagitta of the arc (the integration takes the chord)
};

// Entry of a point group (item = MASK_POINT*, value = area) or line group (MASK_EDGE*, thickness).
struct MASK_GROUP_ENTRY {
    void* item;  // counted
    double value;
};

struct MASK_GROUP_SCALE {
    int apply_steel_factor;  // stresses also times the steel factor of the call (typ-2 lines)
    double weight;           // stresses times weight
};

inline constexpr int MASK_GROUP_POINTS = 0;
inline constexpr int MASK_GROUP_AREA = 1;
inline constexpr int MASK_GROUP_CIRCLE = 2;
inline constexpr int MASK_GROUP_LINES = 3;

struct MASK_GROUP {
    MASK_ITEM_HEADER header;
    int kind;
    STRESS_STRAIN_LINE* line;  // counted
    PTRARR* entries;           // kinds 0 and 3: MASK_GROUP_ENTRY*; kind 1: MASK_EDGE*; kind 2: null
    MASK_POINT* centre;        // kind 2, counted
    double radius;             // kind 2
    MASK_GROUP_SCALE scale;
    STRAIN_PLANE own_plane;  // (e, a, b, flags); counts while active and not all zero
};

// ---- mask -------------------------------------------------------------------------------------

struct MASK_AXES {
    double y0, z0;
    double angle;  // radians
};

// Option bits of MASK_OPTIONS::flags.
inline constexpr int MASK_OPT_REGULARISE = 0x1;  // laws go on beyond their limits (value > 0)
inline constexpr int MASK_OPT_NO_REG_ONE_SIDED = 0x2;
inline constexpr int MASK_OPT_NO_REG_TWO_SIDED = 0x4;
inline constexpr int MASK_OPT_NO_PRESTRAIN = 0x1000;
inline constexpr int MASK_OPT_OWN_PLANES = 0x2000;  // own strain planes may take part

struct MASK_OPTIONS {
    int flags;
    int word2;
    double value;
};

struct MASK_STRAIN_LIMITS {
    double key;
    double one_sided_lo, one_sided_hi;  // compression-only lines
    double two_sided_lo, two_sided_hi;  // two-sided lines
    double reserve[4];
};

struct MASK_HULL;  // xmasque_prep.h

// Mask flags.
inline constexpr int MASK_POINTS_DONE = 0x1;
inline constexpr int MASK_LIMITS_DONE = 0x2;
inline constexpr int MASK_LINES_DONE = 0x4;
inline constexpr int MASK_HULL_VALID = 0x800;
inline constexpr int MASK_KEEP = 0x1000;
inline constexpr int MASK_HAS_PRESTRAIN = 0x2000;
inline constexpr int MASK_HULL_PRESTRAIN = 0x4000;
inline constexpr int MASK_HULL_LIMIT_PLANES = 0x8000;
inline constexpr int MASK_GROUPS_CHECKED = 0x10000;
inline constexpr int MASK_HAS_OWN_PLANES = 0x20000;

struct MASK {
    MASK_ITEM_HEADER header;
    int max_id;  // highest internal number given out
    PTRARR points;
    PTRARR edges;
    PTRARR lines;
    PTRARR groups;
    MASK_AXES axes;
    MASK_AXES axes_done;  // the axes of the last point transformation
    MASK_STRAIN_LIMITS limits;
    MASK_OPTIONS options;
    int flags;
    int user_size;
    MASK_HULL* hull;  // owned
    // user_size bytes of user data follow in the same allocation
};

// ---- item header operations --------------------------------------------------------------------

void Init_Mask_Item(void* item, const MASK_ITEM_TYPE* type, int number, int refcount);
void Copy_Mask_Item_Numbers(void* item, const MASK_ITEM_HEADER* header);
void Set_Mask_Item_Id(void* item, int id);
void Retain_Mask_Item(void* item);
void Release_Mask_Item(void* item);
int Get_Mask_Item_Refcount(const void* item);
int Get_Mask_Item_Number(const void* item);
int Get_Mask_Item_Id(const void* item);
const MASK_ITEM_TYPE* Get_Mask_Item_Type(const void* item);

// ---- points and edges -------------------------------------------------------------------------

MASK_POINT* New_Mask_Point(int number, double y, double z);
int Set_Mask_Point(MASK_POINT* point, double y, double z);
void Free_Mask_Point(MASK_POINT* point);
MASK_EDGE* New_Mask_Edge(int number, MASK_POINT* start, MASK_POINT* end, double sagitta);
int Set_Mask_Edge_Sagitta(MASK_EDGE* edge, double sagitta);
void Free_Mask_Edge(MASK_EDGE* edge);

// ---- groups -----------------------------------------------------------------------------------

MASK_GROUP* New_Mask_Point_Group(int number, STRESS_STRAIN_LINE* line);
MASK_GROUP* New_Mask_Area_Group(int number, STRESS_STRAIN_LINE* line);
MASK_GROUP* New_Mask_Line_Group(int number, STRESS_STRAIN_LINE* line);
MASK_GROUP* New_Mask_Circle_Group(int number, STRESS_STRAIN_LINE* line, MASK_POINT* centre, double radius);
MASK_GROUP_ENTRY* Add_Mask_Group_Point(MASK_GROUP* group, MASK_POINT* point, double area);
int Add_Mask_Area_Edge(MASK_GROUP* group, MASK_EDGE* edge);
MASK_GROUP_ENTRY* Add_Mask_Group_Line(MASK_GROUP* group, MASK_EDGE* edge, double thickness);
int Set_Mask_Group_Entry_Value(MASK_GROUP_ENTRY* entry, double value);
int Set_Mask_Circle_Radius(MASK_GROUP* group, double radius);
int Count_Mask_Group_Points(const MASK_GROUP* group);
MASK_GROUP_ENTRY* Get_Mask_Group_Point(const MASK_GROUP* group, int index);
int Count_Mask_Area_Edges(const MASK_GROUP* group);
MASK_EDGE* Get_Mask_Area_Edge(const MASK_GROUP* group, int index);
int Count_Mask_Group_Lines(const MASK_GROUP* group);
MASK_GROUP_ENTRY* Get_Mask_Group_Line(const MASK_GROUP* group, int index);
int Set_Mask_Group_Stress_Strain_Line(MASK_GROUP* group, STRESS_STRAIN_LINE* line);
// Stores the plane when it counts (integration flag 0x10000, plane flag 0x10000, not all zero),
// otherwise sets all four values to 0; 1 (0 for a null group).
int Set_Mask_Group_Strain_Plane(MASK_GROUP* group, const STRAIN_PLANE* plane);
int Get_Mask_Group_Scale(MASK_GROUP_SCALE* out, const MASK_GROUP* group);
int Swap_Mask_Group_Scale(MASK_GROUP_SCALE* out, MASK_GROUP* group, const MASK_GROUP_SCALE* scale);
int Get_Mask_Group_SSL_Params(SSL_PARAMS* out, const MASK_GROUP* group);
int Swap_Mask_Group_SSL_Params(SSL_PARAMS* out, MASK_GROUP* group, const SSL_PARAMS* params);
void Free_Mask_Group(MASK_GROUP* group);

// Flag word of a group's own plane (its fourth value holds an integer).
int Mask_Own_Plane_Flags(const STRAIN_PLANE* plane);

// ---- mask --------------------------------------------------------------------------------------

MASK* New_Mask(int number, int user_size);
void Free_Mask(MASK* mask);
void* Get_Mask_User_Data(MASK* mask);

int Add_Mask_Point(MASK* mask, MASK_POINT* point);
MASK_POINT* Remove_Mask_Point(MASK* mask, int index);
int Count_Mask_Points(const MASK* mask);
int Index_of_Mask_Point(const MASK* mask, const MASK_POINT* point);
MASK_POINT* Get_Mask_Point(const MASK* mask, int index);
MASK_POINT* Find_Mask_Point(const MASK* mask, int number);
MASK_POINT* Find_Mask_Point_by_Id(const MASK* mask, int id);

int Add_Mask_Edge(MASK* mask, MASK_EDGE* edge);
MASK_EDGE* Remove_Mask_Edge(MASK* mask, int index);
int Count_Mask_Edges(const MASK* mask);
int Index_of_Mask_Edge(const MASK* mask, const MASK_EDGE* edge);
MASK_EDGE* Get_Mask_Edge(const MASK* mask, int index);
MASK_EDGE* Find_Mask_Edge(const MASK* mask, int number);
MASK_EDGE* Find_Mask_Edge_by_Id(const MASK* mask, int id);

int Add_Mask_Stress_Strain_Line(MASK* mask, STRESS_STRAIN_LINE* line);
STRESS_STRAIN_LINE* Remove_Mask_Stress_Strain_Line(MASK* mask, int index);
int Count_Mask_Stress_Strain_Lines(const MASK* mask);
int Index_of_Mask_Stress_Strain_Line(const MASK* mask, const STRESS_STRAIN_LINE* line);
STRESS_STRAIN_LINE* Get_Mask_Stress_Strain_Line(const MASK* mask, int index);
STRESS_STRAIN_LINE* Find_Mask_Stress_Strain_Line(const MASK* mask, int number);
STRESS_STRAIN_LINE* Find_Mask_Stress_Strain_Line_by_Id(const MASK* mask, int id);

int Add_Mask_Group(MASK* mask, MASK_GROUP* group);
MASK_GROUP* Remove_Mask_Group(MASK* mask, int index);
int Count_Mask_Groups(const MASK* mask);
int Index_of_Mask_Group(const MASK* mask, const MASK_GROUP* group);
MASK_GROUP* Get_Mask_Group(const MASK* mask, int index);
MASK_GROUP* Find_Mask_Group(const MASK* mask, int number);
MASK_GROUP* Find_Mask_Group_by_Id(const MASK* mask, int id);

// Axes: bit 0 of flags stores the inverse axes instead.
int Set_Mask_Axes(MASK* mask, double y0, double z0, double angle, int flags);
int Set_Mask_Axes_Record(MASK* mask, const MASK_AXES* axes, int flags);
int Copy_Mask_Axes(const MASK_AXES* src, MASK_AXES* dst, int flags);
// The plane in axes moved to (y0, z0) and turned by angle; 0 (out zeroed) without plane.
int Transform_Strain_Plane(const STRAIN_PLANE* plane, double y0, double z0, double angle, STRAIN_PLANE* out);

int Set_Mask_Options(MASK* mask, const MASK_OPTIONS* options);
int Get_Mask_Options(const MASK* mask, MASK_OPTIONS* out);
// Clears the given bits among 0x1, 0x2, 0x4 and 0x10000 only; 1.
int Invalidate_Mask(MASK* mask, int bits);
// Sets or clears 0x8000, always clears 0x800; the previous state of 0x8000 (0 or 1).
int Set_Mask_Hull_Limit_Planes(MASK* mask, int on);
