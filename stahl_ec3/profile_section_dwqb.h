// Profile section through the thin-walled model: a STEEL_PROFILE is laid out as nodes and wall
// lines of the current thin-walled model (middle lines, fillet radii), analysed, and its
// section values are written back into the record in the record's units.
//
// Units: the record and every argument in mm (areas mm², second moments and I_T mm⁴, I_w mm⁶,
// W_pl mm³, alpha degrees); the thin-walled model in cm (every length is scaled by 0.1 on the
// way in). Model coordinates: y horizontal, z vertical downwards, the top edge at z = 0.
//
// State: the plastic-modulus switch and the outer-width switch of the stiffener helpers (both 0
// at start). The thin-walled model is the library's single current model: every call resets
// and refills it, and it stays current afterwards for the stress points and plastic checks.
// Single-threaded.
#pragma once

#include "stahl_ec3/steel_profile.h"
#include "vemoextr/dwqb_model.h"

inline constexpr int STIFFENER_MAX = 30;
inline constexpr int WALL_GAP_MAX = 21;
inline constexpr int PROFILE_STRESS_POINT_MAX = 50;

// Flag bits of a stress point: the wall it lies on.
inline constexpr int STRESS_POINT_ON_WEB = 0x80;  // web or plate
inline constexpr int STRESS_POINT_ON_TOP_FLANGE = 0x20;
inline constexpr int STRESS_POINT_ON_BOTTOM_FLANGE = 0x40;  // also the horizontal leg of an angle

struct STIFFENER_SET {
    int count;                      // stiffeners in use, at most STIFFENER_MAX
    STEEL_PROFILE stiffener;        // the stiffener's own profile
    double spacing[STIFFENER_MAX];  // stiffener k stands at the sum of the first k spacings (mm)
    int side;                       // 0 on the +y side, 1 on the -y side, 2 on both (I webs only)
};

// Three groups (0 plate or web, 1 top flange, 2 bottom flange) of gap widths and centre
// positions (mm); a width of at most 0.001 mm is unused.
struct WALL_GAPS {
    double width[3][WALL_GAP_MAX];
    double position[3][WALL_GAP_MAX];
};

struct PROFILE_STRESS_POINT {
    int id;                      // negative: unused
    unsigned char flags;         // STRESS_POINT_ON_* of the wall the point lies on
    int line;                    // filled by the builder, 0 = no wall line found
    double y, z;                 // mm, model coordinates
    double sigma, tau, sigma_v;  // N/mm², filled by the stress evaluation
};

struct STIFFENED_PROFILE {
    STEEL_PROFILE profile;
    STIFFENER_SET stiffeners[3];  // 0 plate or web, 1 top flange, 2 bottom flange
    WALL_GAPS gaps;
    int mirror;  // angles only: mirrored about the vertical axis
    int n_points;
    PROFILE_STRESS_POINT points[PROFILE_STRESS_POINT_MAX];
};

// Section values of the profile from the thin-walled model. Mode 2 returns 0 at once and leaves
// the record untouched; every other mode goes to Calc_Profile_Section_DWQB. The stiffener sets
// (three in a row), the gaps and the stress points may be null; n_points counts the list.
int Calc_Profile_Section(STEEL_PROFILE* profile, const STIFFENER_SET* stiffeners, const WALL_GAPS* gaps, int mirror,
                         int n_points, PROFILE_STRESS_POINT* points);

// The builder itself. Clears A, y_s, z_s, y_M, z_M, I_y, I_z, I_yz, I_T, I_w, alpha, W_pl_y and
// W_pl_z first, then lays out, analyses and copies back. Stiffeners stand on the flat bar, the
// I family and the box, gaps are cut out of those and of the rectangular hollow section; other
// types ignore both. 0 when the section values were computed; the nonzero model status when the
// analysis failed; 1 when the model has no area, the plastic values could not be computed, or a
// stress point found no wall line. Mode 2 analyses the current model as it stands.
int Calc_Profile_Section_DWQB(STEEL_PROFILE* profile, const STIFFENER_SET* stiffeners, const WALL_GAPS* gaps,
                              int mirror, int n_points, PROFILE_STRESS_POINT* points);

// Plastic-modulus switch: while nonzero the builder also fills W_pl_y and W_pl_z.
void Set_Plastic_Modulus_Switch(int on);
int Get_Plastic_Modulus_Switch();

// Adds one wall line of kind 0 whose nine properties (thicknesses, sagitta, rotations, radii)
// are given in mm; they are scaled to cm. props may be null (all zero).
void Add_Profile_Wall_Line(int line_number, int start_node, int end_node, const DWQB_LINE_PROPS* props_mm);

// Adds the nodes and lines of a stiffener standing on the wall node (y, z in mm, model
// coordinates) of a wall of thickness t_p and advances both counters by what it added. Without
// the vertical flag the stiffener stands horizontally (towards +y for direction -1, towards -y
// for +1), with it vertically (upwards for -1, downwards for +1); its legs turn with it. A
// channel or trapezoid stands on two wall nodes: wall_node and wall_node + 1. Nothing for a
// missing stiffener or a negative node or counter. props is not needed and may be null.
void Add_Profile_Stiffener(DWQB_LINE_PROPS* props, const STEEL_PROFILE* stiffener, int* next_node, double t_p,
                           int* next_line, int wall_node, double y, double z, double direction, int vertical);

// 1 for the stiffener types whose two legs stand on the plate: channels (6, 12), trapezoid (17).
int Is_Two_Leg_Stiffener_Type(const STEEL_PROFILE* stiffener);
// Leg geometry of a stiffener (all four outputs 0 first; null outputs skipped): channels
// d_2 = (h - t_fo)/2; trapezoids the web angle, t_h = t_w / cos, d_1 = tan (h + x/2 - t_fo/2),
// d_2 = (b_fu + x tan - t_h)/2; other types 0.
void Get_Stiffener_Leg_Geometry(const STEEL_PROFILE* stiffener, double x, double* angle, double* t_h, double* d_1,
                                double* d_2);
// The trapezoid values of Get_Stiffener_Leg_Geometry for any type.
void Get_Trapez_Stiffener_Geometry(const STEEL_PROFILE* stiffener, double x, double* angle, double* t_h, double* d_1,
                                   double* d_2);
// t_fo for channels, t_w / cos(angle) for trapezoids, t_w otherwise; 0 for null.
double Get_Stiffener_Leg_Thickness(const STEEL_PROFILE* stiffener);
void Set_Stiffener_Outer_Width_Switch(int on);
int Get_Stiffener_Outer_Width_Switch();
// Distance of a rib's feet: channels h - t_fo (h with the switch on), trapezoids
// b_fu + x tan - t_w / cos, other types 0 (t_w with the switch on).
double Get_Stiffener_Foot_Width(const STEEL_PROFILE* stiffener, double x);
