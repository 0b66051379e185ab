// Weld-group checks of one load combination: every weld piece as a weld connection
// (directional or simplified method of EN 1993-1-8 4.5.3), the envelope per piece over all
// combinations, the group's result block and its report section.
//
// Compute_Weld_Group fills a WELD_GROUP_CHECK_RESULT and the model's result blocks without any
// output; Print_Weld_Group writes the group's section from that record (the plan and the plots
// of the section draw the model and its stored results).
//
// Units: N, mm, N/mm; the report shows kN and kN/cm. The model is the caller's.
#pragma once

#include <cstdio>
#include <vector>

#include "stahl_ec3/weld_check.h"

struct KNOTENBLECH_MODEL;
class OLI_REPORT;

// One weld piece of a group as it was checked.
struct WELD_PIECE_CHECK {
    double length;                               // l (mm)
    double f_l_mean, f_m_mean;                   // its line force along and across (N/mm)
    double F_l, F_m;                             // its forces (N)
    double f_l, f_m;                             // the largest line force along it (N/mm)
    int peak_shown;                              // that differs from the mean
    int no_length;                               // a piece of no length: not determinable
    int loaded;                                  // a force reaches the weld: it was checked
    double F_sigma_perp, F_tau_perp, F_tau_par;  // directional method, on one weld (N/m)
    double F_w_Ed;                               // simplified method, on one weld (N/m)
    WELD_CONNECTION_RESULT connection;           // the check of a loaded piece
    int connection_failed;
    double U_w;  // the weld's utilisation
    double U;    // the piece's utilisation; -1 not determinable
};

// The check of one weld group in one load combination.
struct WELD_GROUP_CHECK_RESULT {
    int group, lk;
    int state;               // GROUP_LOAD_TRANSFER or GROUP_LOAD_INTRODUCTION
    int fe_elastic_support;  // elastically supported load line
    int fe_forces;           // the pieces carry finite-element forces
    double load_x, load_y, angle, weld_length;
    int load_found;        // the load of a load-introduction group
    double F_x, F_y, M_z;  // N, Nmm
    int end_point_count;
    double sum_F_x, sum_F_y, sum_M_z;  // the sums in the group's axes (N, Nmm)
    int weld_check;                    // the welds were checked
    int directional;                   // directional method (else simplified)
    int two_welds;                     // welded on both faces: each weld carries half
    int long_lap;                      // long lap joint: beta_Lw,1 < 1
    double beta_Lw, L_j, a;            // its factor, lap length and throat (mm)
    std::vector<WELD_PIECE_CHECK> pieces;
    double U_pieces;  // the largest piece utilisation
    int failed;       // a piece was not determinable
};

// Computes the group's check into r and the combination's result block (piece utilisations,
// group values, the envelope, the combination's weld value). group: slot index 0..9; lk:
// combination number from 1. 1 when the group carries weld forces and has a section in the
// report, else 0.
int Compute_Weld_Group(KNOTENBLECH_MODEL* model, int group, int lk, WELD_GROUP_CHECK_RESULT* r);
// The group's section up to its welds' utilisation (heading, load, plan, plots, piece lines).
void Print_Weld_Group(const WELD_GROUP_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                      int level);

// oli: the loop file or null; report: the run's report (heading level, paragraph writer);
// level: print level. Computes, prints, runs the connection-profile checks and ends the
// section with the group's total. Returns 1 when a check of the group failed (the
// combination's error mark).
int Check_Weld_Group(KNOTENBLECH_MODEL* model, int group, int lk, FILE* oli, OLI_REPORT& report, int level);
