// Connection-profile checks of the gusset-plate calculation, per load combination: the section
// stresses of the member end under the group's forces, for bolted profiles the net section
// (EN 1993-1-1, 6.2.3; single angles EN 1993-1-8, 3.10.3) and block tearing (EN 1993-1-8,
// 3.10.2), for welded angles the effective section.
//
// Forces in N and Nmm at the group, in kN and kNm at the section check; lengths mm; stresses
// N/mm². The model and its result blocks are owned by the caller. Single-threaded.
#pragma once

#include <cstdio>
#include <span>

#include "stahl_ec3/bolt_resistances.h"
#include "stahl_ec3/elastic_check.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "stahl_ec3/steel_profile.h"

struct KNOTENBLECH_MODEL;
class OLI_REPORT;
struct BOLT_GROUP;
struct WELD_GROUP;

// The slots of the connection-profile results in the group result blocks (BOLT_PROFILE_*,
// WELD_PROFILE_*) are named with the other result slots in knotenlasten.h.

// Section forces of the profile (kN, kNm) from the group's N, V (N) and M (Nmm).
struct CONNECTION_PROFILE_FORCES {
    double N, M_y, M_z, V_y, V_z;
};
// kind 1 bolt group, 2 weld group; rotated is the weld group's field (0 for bolt groups).
CONNECTION_PROFILE_FORCES Place_Connection_Profile_Forces(const STEEL_PROFILE* profile, int kind, int leg, int mirrored,
                                                          int rotated, double N, double V, double M);

// What the stress and c/t check of a connection profile used and found.
struct CONNECTION_PROFILE_STRESS_RESULT {
    const STEEL_PROFILE* profile = nullptr;  // the group's profile; null: nothing to test
    double gamma_M0 = 0;
    int plastic = 0;
    CONNECTION_PROFILE_FORCES forces{};  // kN, kNm
    bool tested = false;                 // forces above 0.001: the section check ran
    SECTION_STRESSES_RESULT section;     // the section check
    int status = 0;                      // its status word
    bool stored = false;                 // U1 and U2 hold results (-1.0: not possible)
    double U1 = 0, U2 = 0;
    int failed = 0;
};
CONNECTION_PROFILE_STRESS_RESULT Compute_Connection_Profile_Stresses(int kind, const BOLT_GROUP* bolt,
                                                                     const WELD_GROUP* weld, double gamma_M0, double N,
                                                                     double V, double M, int plastic);
// Its lines, with those of the section check from its record.
void Print_Connection_Profile_Stresses(const CONNECTION_PROFILE_STRESS_RESULT& r, FILE* oli, int level);

// Stress and c/t check of the profile of a bolt group (kind 1, `bolt`) or weld group (kind 2,
// `weld`); *U1 stress utilisation, *U2 c/t utilisation (either may be null). 0 when both are
// valid or nothing was to be tested, nonzero when the check failed or was not possible.
int Check_Connection_Profile_Stresses(int kind, const BOLT_GROUP* bolt, const WELD_GROUP* weld, double* U1, double* U2,
                                      double gamma_M0, double N, double V, double M, int plastic, FILE* oli, int level);

// A single angle bolted by one leg with one line of bolts, on one side of the plate: its net
// section is that of EN 1993-1-8, 3.10.3, and its stress check carries the moment of the
// eccentric connection.
bool Is_Single_Angle_On_One_Leg(const BOLT_GROUP& g);

// Reduction factor of a single angle connected by one leg with one bolt row (EN 1993-1-8,
// 3.10.3(2)): bolts 2: beta_2 (0.4 .. 0.7), 3 and more: beta_3 (0.5 .. 0.7), linear in p1
// between 2.5 d0 and 5 d0.
double Calc_Angle_Reduction_Factor(int bolts, double p1, double d0);

// Thickness of the part of a bolted profile that lies on the plate, through which its holes go
// (mm): the connected leg of an angle (leg 1 t_fo, else t_w), the flange of I, T and Z sections,
// the wall of width b_fo of a hollow section, otherwise the web.
double Get_Connected_Profile_Thickness(const STEEL_PROFILE& p, int leg);

// Governing failure line through staggered holes (EN 1993-1-1, 6.2.2.2(4)): of every chain of
// holes that a line from one edge of the member to the other can pass, one hole per step across,
// the chain with the largest deduction n d0 - sum s^2 / (4 p), s the stagger along the member and
// p the spacing across of each step between two holes of the chain. Hole centres in mm, along
// the member axis and across it; deduction and credit (the sum of s^2 / 4p) in mm.
struct NET_SECTION_FAILURE_LINE {
    int holes = 0;         // holes on the line
    int steps = 0;         // diagonal steps (stagger above 0.01 mm)
    double deduction = 0;  // n d0 - credit
    double credit = 0;
};
NET_SECTION_FAILURE_LINE Find_Governing_Failure_Line(std::span<const double> along, std::span<const double> across,
                                                     double d0);

// What the net-section check of a bolted profile used and found (areas mm², forces N).
inline constexpr int NET_SECTION_NONE = 0;            // no check (no group or gamma_M2 below 0.001)
inline constexpr int NET_SECTION_ANGLE_ONE_BOLT = 1;  // single angle, one bolt: 2 (e2 - d0/2) t
inline constexpr int NET_SECTION_ANGLE_ONE_ROW = 2;   // single angle, one bolt row: beta A_net
inline constexpr int NET_SECTION_HOLES = 3;           // 0.9 A_net along the governing failure line
struct BOLT_PROFILE_NET_RESULT {
    int form = NET_SECTION_NONE;
    bool category_C = false;    // slip-resistant bolts: N_net,Rd = A_net f_y / gamma_M0
    bool single_angle = false;  // a single angle on one leg with one bolt row
    double d0 = 0, t = 0, fy = 0, fu = 0, gamma_M0 = 0, gamma_M2 = 0;
    double e2 = 0;            // one bolt: edge distance across
    int bolts = 0;            // one row: bolts in the row
    double p1 = 0, beta = 0;  // one row: spacing and reduction factor
    int holes = 0;            // failure line: holes on it
    bool stagger = false;     // failure line: with diagonal steps
    double A_net = 0;         // net area of the failure line (may be negative)
    double A_u = 0;           // area of N_u,Rd: 2 (e2 - d0/2) t, beta A_net or 0.9 A_net (the last two not below 0)
    double A = 0;             // area of the governing resistance
    double N_u_Rd = 0;        // A f_u / gamma_M2 (not for category C, except the single angle)
    double N_net_Rd = 0;      // category C
    double N_Rd = 0;          // the governing resistance
};
BOLT_PROFILE_NET_RESULT Compute_Bolt_Profile_Net_Section(const BOLT_GROUP* g, double d0, double gamma_M0,
                                                         double gamma_M2);
// Its lines (level > 0), from the record alone.
void Print_Bolt_Profile_Net_Section(const BOLT_PROFILE_NET_RESULT& r, FILE* oli, int level);

// What the block-tearing check of a bolted profile used and found (mm, N/mm², N).
struct BOLT_PROFILE_BLOCK_RESULT {
    bool checked = false;  // the arrangement and type have a block-tearing check
    int centric = 0;
    double t = 0, b_net = 0, h_net = 0, fy = 0, fu = 0, gamma_M0 = 0, gamma_M2 = 0;
    BLOCK_TEARING_RESULT resistance;  // computed where the holes leave a tension and a shear area
    double V_eff_Rd = 0;              // 0 without a check, -1 when the holes leave no tension or shear area
};
BOLT_PROFILE_BLOCK_RESULT Compute_Bolt_Profile_Block_Tearing(const BOLT_GROUP* g, double d0, double gamma_M0,
                                                             double gamma_M2);
void Print_Bolt_Profile_Block_Tearing(const BOLT_PROFILE_BLOCK_RESULT& r, FILE* oli, int level);

// Net-section resistance N_u,Rd (N) of the bolted profile; *area_out (may be null) the
// effective area (0.9 A_net, beta A_net or 2 (e2 - d0/2) t). With a file and level > 0 the lines.
double Calc_Bolt_Profile_Net_Resistance(const BOLT_GROUP* g, double d0, double gamma_M2, FILE* oli, int level,
                                        double* area_out);
// Net-section resistance of the profile of slip-resistant bolts (category C): N_net,Rd =
// A_net f_y / gamma_M0 (N) of EN 1993-1-8 Table 3.2; a single angle connected by one leg with
// one bolt row takes the smaller of it and its N_u,Rd of 3.10.3 (the eccentric connection).
// *area_out (may be null) the area of the governing value. 0 for gamma_M0 or gamma_M2 below
// 0.001.
double Calc_Bolt_Profile_Net_Slip_Resistance(const BOLT_GROUP* g, double d0, double gamma_M0, double gamma_M2,
                                             FILE* oli, int level, double* area_out);
// Block-tearing resistance V_eff,Rd (N) of the bolted profile; 0 when the arrangement and type
// have no block-tearing check, -1 when the holes leave no tension or shear area. *b_net, *h_net (may be null) the tension width and shear length.
double Calc_Bolt_Profile_Block_Tearing(const BOLT_GROUP* g, double d0, double gamma_M0, double gamma_M2, FILE* oli,
                                       int level, double* b_net, double* h_net);

// What the connection-profile check of a bolt group in one combination used and found.
inline constexpr int PROFILE_VALUE_NONE = 0;   // no value (no check, or no resistance above 0.001)
inline constexpr int PROFILE_VALUE_SET = 1;    // the utilisation is in the record
inline constexpr int PROFILE_VALUE_ERROR = 2;  // the holes leave nothing: -1.0
struct BOLT_PROFILE_RESULT {
    bool checked = false;        // a profile with forces above 0.01
    double N = 0, V = 0, M = 0;  // member forces, N and Nmm (halved for a both-sided group)
    // A single angle on one leg with |N delta_b| above 1 Nmm: the eccentric moment N delta_b.
    bool eccentric_angle = false;
    double delta_b = 0, M_eccentric = 0;
    bool with_load_moment = false;  // the load adds a moment beyond N delta_b: M is shown
    CONNECTION_PROFILE_STRESS_RESULT stresses;
    bool free_arrangement = false;  // no net-section or block-tearing check
    bool tension = false;           // N above 0.001
    bool no_hole = false;           // no hole diameter d0: both refused
    double d0 = 0;
    bool slip = false;  // slip-resistant bolts (category C)
    BOLT_PROFILE_NET_RESULT net;
    int net_value = PROFILE_VALUE_NONE;
    double U_net = 0;
    bool circle = false;      // a circle of bolts: no block tearing
    bool block_rows = false;  // rows of bolts: block tearing
    BOLT_PROFILE_BLOCK_RESULT block;
    int block_value = PROFILE_VALUE_NONE;
    double U_eff = 0;
    int failed = 0;
};
// The check into the group result block of lk and the record.
BOLT_PROFILE_RESULT Calc_Bolt_Profile_Check(KNOTENBLECH_MODEL* model, int group, int lk);
void Print_Bolt_Profile_Check(const BOLT_PROFILE_RESULT& r, FILE* oli, OLI_REPORT& report, int level);

// What the connection-profile check of a weld group in one combination used and found.
struct WELD_PROFILE_RESULT {
    bool checked = false;
    double N = 0, V = 0, M = 0;  // member forces, N and Nmm (halved for two profiles)
    CONNECTION_PROFILE_STRESS_RESULT stresses;
    bool angle = false;          // an angle: its effective section
    bool tension = false;        // N above 0.001
    double A_eff = 0, N_Rd = 0;  // mm², N
    bool has_U_eff = false;      // N_Rd above 0.001
    double U_eff = 0;
    int failed = 0;
};
WELD_PROFILE_RESULT Calc_Weld_Profile_Check(KNOTENBLECH_MODEL* model, int group, int lk);
void Print_Weld_Profile_Check(const WELD_PROFILE_RESULT& r, FILE* oli, OLI_REPORT& report, int level);

// The whole connection-profile check of bolt group `group` (0-based slot) or weld group in
// combination lk (from 1); results into the group result block of lk. Nonzero marks the
// combination. Calc_Bolt_Profile_Check or Calc_Weld_Profile_Check, then its print.
int Check_Bolt_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level);
int Check_Weld_Profile(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level);
