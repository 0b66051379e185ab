// Bolt-group checks of one load combination: bolts in shear, holes in bearing on the gusset
// plate and on the connection profile (EN 1993-1-8 Table 3.4 through the element modules), the
// group's result block and its report section.
//
// Units: N, mm; the report shows kN. The model is the caller's.
//
// The check computes one result record per group and combination (BOLT_GROUP_CHECK_RESULT: the
// bolt forces, per bolt the shear or slip check, the bearing checks per part and direction with
// the distances they took, the utilisations, the group's largest) before anything is printed;
// the group's print reads only that record.
#pragma once

#include <cstdio>
#include <vector>

#include "stahl_ec3/element_modules.h"

struct KNOTENBLECH_MODEL;
class OLI_REPORT;

// One direction's bearing check of one bolt on one part (the gusset plate or the connection
// profile).
struct BOLT_BEARING_DIRECTION_RESULT {
    bool checked = false;                   // the direction carries a force and the hole is clear
    double e1 = 0, p1 = 0, e2 = 0, p2 = 0;  // the distances given to the check (0: none)
    bool p_along = true;                    // plate: a neighbour along the force (else p enters across it only)
    int hole = 0;                           // the hole type the bearing rules took
    bool data_error = false, calc_error = false;
    bool along_slot = false;  // the failure is a slot along the force without bearing
    BOLT_BEARING_MODULE_RESULT module;
    double F_b_Rd = 0;  // N; -1 on an error
    double U = 0;       // -1 on an error
};

// The checks of one bolt.
struct BOLT_CHECK_RESULT {
    int nr = 0;                      // from 1
    double F_x = 0, F_y = 0;         // the force in the plate's axes, N
    double f_x = 0, f_y = 0, R = 0;  // the force in the group's axes, N
    bool shear_checked = false;      // R > 0.001
    bool shear_data_error = false, shear_calc_error = false;
    double L_j = 0;                   // joint length along the bolt's force
    BOLT_SHEAR_MODULE_RESULT shear;   // of one bolt, its shear planes (or friction surfaces)
    bool bearing = false;             // a force to bear
    bool plate_checked = false;       // the plate's bearing check is switched on
    double plate_e = 0, plate_p = 0;  // smallest edge distance and spacing in all directions
    bool plate_cut = false;           // the hole reaches the plate's edge
    BOLT_BEARING_DIRECTION_RESULT plate_x, plate_y;
    double U_b_plate = 0;
    bool profile_checked = false;
    double e_l = 0, e_q = 0, p_l = 0, p_q = 0;  // at the profile: along / across the member axis
    double edge_e = 0;                          // distance to the nearest profile edge
    const char* edge_name = "";                 // "Profilende" or "Profilrand"
    bool profile_cut = false;
    BOLT_BEARING_DIRECTION_RESULT profile_x, profile_y;
    double U_profile = 0;
    double U_v = 0, U_bx = 0, U_by = 0, U_b = 0, U = 0;
};

// The bolt checks of one group in one combination.
struct BOLT_GROUP_CHECK_RESULT {
    int group = 0, lk = 0;
    int state = 0;  // GROUP_LOAD_INTRODUCTION or GROUP_LOAD_TRANSFER
    double load_x = 0, load_y = 0, angle = 0;
    bool load_given = false;  // introduction: the group's load of the combination
    double F_x_Ed = 0, F_y_Ed = 0, M_z_Ed = 0;
    int bolt_count = 0;
    double sum_fx = 0, sum_fy = 0, sum_mz = 0;  // transfer: sums of the bolt forces, N, Nmm
    bool plan = false;                          // the group plan is drawn
    bool bolt_check = false;
    int m = 1;  // shear planes: 2 for a profile on both faces
    bool slip = false;
    int slip_class = 0;
    double mu = 0;
    bool has_profile = false;
    double d0 = 0;
    double beta_Lf = 1, L_j = 0;  // the smallest long-joint factor of the bolts and its length
    std::vector<BOLT_CHECK_RESULT> bolts;
    double max_U_v = 0, max_U_b = 0, max_U = 0;
    int failed = 0;
};

// The record of group `group` in combination lk (from 1), computed and stored into the model's
// results as Check_Bolt_Group does, without printing. checked is false for a group that is off,
// has no bolts or no bolt forces (nothing is printed for it).
BOLT_GROUP_CHECK_RESULT Compute_Bolt_Group_Check(KNOTENBLECH_MODEL* model, int group, int lk, bool* checked);
// The group's section up to its bolt utilisations, from the record alone (the model only for the
// drawing of the group plan).
void Print_Bolt_Group_Check(const BOLT_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                            int level);

// group: slot index 0..9; lk: combination number from 1; oli: the loop file or null; report:
// the run's report (heading level, paragraph writer); level: print level. Stores U_v, U_b, U per bolt (values 4, 5, 6) and the group values; raises the
// combination's bolt value. Returns 1 when a check of the group failed (the combination's
// error mark), else 0.
int Check_Bolt_Group(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level);
