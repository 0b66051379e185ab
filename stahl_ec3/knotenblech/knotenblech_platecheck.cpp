#include "stahl_ec3/knotenblech/knotenblech_platecheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olireport.h"
#include "printlist/oliheading.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_utilisation.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "stahl_ec3/knotenblech/knotenkontur.h"
#include "stahl_ec3/plate_record.h"

double Calc_Node_Utilisation(double n_x, double n_y, double n_xy, double t, double f_yd, double tau_Rd,
                             double candidates[3]) {
    double c[3] = {0, 0, 0};
    double U = -1.0;
    if (t > 0 && f_yd > 0 && tau_Rd > 0) {
        const double sx = n_x / t, sy = n_y / t, tau = n_xy / t;
        const double s = std::sqrt(std::fmax(0.0, sx * sx + sy * sy - sx * sy));
        const double sv = std::sqrt(s * s + 3 * tau * tau);
        U = sv / f_yd;
        c[0] = s;
        c[1] = std::fabs(tau);
        c[2] = sv;
        const double tau_max = std::sqrt((sx - sy) / 2 * ((sx - sy) / 2) + tau * tau);
        if (tau < tau_max && tau_max / tau_Rd > U) {
            c[0] = 0;
            c[1] = tau_max;
            c[2] = 0;
            U = tau_max / tau_Rd;
        }
        const double s1 = std::fabs((sx + sy) / 2) + tau_max;
        if (c[0] < s1 && s1 / f_yd > U) {
            c[0] = s1;
            c[1] = 0;
            c[2] = 0;
            U = s1 / f_yd;
        }
        U = Counted_Utilisation(U);
    }
    if (candidates)
        for (int i = 0; i < 3; ++i) candidates[i] = c[i];
    return U;
}

namespace {
constexpr unsigned kPlateResults =
    FE_OUT_DISPLACEMENTS | FE_OUT_MEMBRANE_FORCES | FE_OUT_STRESSES | FE_OUT_UTILISATIONS;

// Kind bits of the contour plot (table = false) or the node table (table = true) of one
// combination, without the design-force bit of the table. equilibrium_failed: only the
// displacements are added, as the other results of an unbalanced solution are not meaningful.
unsigned Plate_Output_Kind(const KNOTENBLECH_MODEL* model, bool table, bool equilibrium_failed) {
    const unsigned K = static_cast<unsigned>(model->fe_output_kinds);
    const unsigned B = static_cast<unsigned>(table ? model->fe_output_table : model->fe_output_contour);
    const auto both = [&](unsigned bit) { return (K & bit) && (B & bit); };
    unsigned kind = table ? 0x02u : 0x01u;
    if (model->has_load_transfer_groups && both(FE_OUT_DISPLACEMENTS)) kind |= FE_OUT_DISPLACEMENTS;
    if (equilibrium_failed) return kind;
    if (both(FE_OUT_MEMBRANE_FORCES)) kind |= FE_OUT_MEMBRANE_FORCES;
    if (model->plate_stress_check > 0 && both(FE_OUT_UTILISATIONS)) {
        kind |= FE_OUT_UTILISATIONS;
        if (model->plate_stress_check == 1 && both(FE_OUT_STRESSES)) kind |= FE_OUT_STRESSES;
    }
    return kind;
}

// Whether a balanced solution prints any plot or table of the plate.
bool Plate_Results_Shown(const PLATE_CHECK_RESULT& r, int level) {
    if (!r.have_node_results) return false;
    if (level > 0 && (r.contour_kind & kPlateResults)) return true;
    return (r.table_kind & kPlateResults) != 0;
}

void Print_Plate_Results(const PLATE_CHECK_RESULT& r, KNOTENBLECH_MODEL* model, FILE* oli, int level,
                         bool equilibrium_failed) {
    const unsigned contour = equilibrium_failed ? r.contour_kind_unbalanced : r.contour_kind;
    unsigned table = equilibrium_failed ? r.table_kind_unbalanced : r.table_kind;
    if (r.design_forces || level == 0) table |= 0x200u;
    if (level > 0) Print_FE_Contour_Plots(r.lk - 1, 0, model, contour, oli);
    Print_FE_Node_Tables(r.lk - 1, 0, model, table, oli, level);
}
}  // namespace

PLATE_CHECK_RESULT Calc_Plate_Check(KNOTENBLECH_MODEL* model, int lk) {
    PLATE_CHECK_RESULT res;
    if (!model || !model->lk_results || lk < 1 || lk > model->lk_count) return res;
    res.lk = lk;
    LK_RESULTS& r = model->lk_results[lk - 1];
    res.t = model->plate.t;
    res.fy = model->plate.material.fy;
    res.gamma_M0 = model->safety_factors.gamma_M0;
    res.f_yd = Calc_Design_Strength(res.fy, res.gamma_M0);
    res.tau_Rd = Calc_Design_Shear_Strength(res.fy, res.gamma_M0);
    res.stress_check = model->plate_stress_check;
    res.have_node_results = model->fe_node_results && model->fe_node_result_count > 0;
    res.design_forces = model->print_settings.design_forces != 0;
    res.contour_kind = Plate_Output_Kind(model, false, false);
    res.table_kind = Plate_Output_Kind(model, true, false);
    res.contour_kind_unbalanced = Plate_Output_Kind(model, false, true);
    res.table_kind_unbalanced = Plate_Output_Kind(model, true, true);
    // The combination's node values are its rows of the model's node results (the block counts
    // them); the check adds its values to them.
    const int node_values = model->fe_node_results ? std::min(r.node_value_count, model->fe_node_result_count) : 0;
    if (res.stress_check == 1 && node_values > 0) {
        for (int i = 0; i < node_values; ++i) {
            FE_NODE_RESULT& node = model->fe_node_results[i];
            if (node.lk_count < lk || !node.rows) continue;
            double* v = node.rows[lk - 1];
            double c[3];
            const double U = Calc_Node_Utilisation(v[NODE_VALUE_NXX], v[NODE_VALUE_NYY], v[NODE_VALUE_NXY], res.t,
                                                   res.f_yd, res.tau_Rd, c);
            v[NODE_VALUE_SIGMA] = c[0];
            v[NODE_VALUE_TAU] = c[1];
            v[NODE_VALUE_SIGMA_V] = c[2];
            v[NODE_VALUE_U] = U;
            r.summary[0] = Max_Utilisation_Final(r.summary[0], U);
            ++res.node_values;
            if (res.node < 0 || U > res.U) {
                res.node = i;
                res.node_number = node.number;
                res.n_x = v[NODE_VALUE_NXX];
                res.n_y = v[NODE_VALUE_NYY];
                res.n_xy = v[NODE_VALUE_NXY];
                res.sigma = c[0];
                res.tau = c[1];
                res.sigma_v = c[2];
                res.U = U;
            }
        }
    }
    // A stress check without node values has nothing to prove: it fails instead of vanishing.
    if (res.stress_check == 1 && node_values <= 0) {
        r.summary[0] = UTILISATION_NOT_DETERMINABLE;
        res.no_node_results = true;
        res.failed = 1;
    } else if (res.stress_check == 1 && r.summary[0] < -0.1) {
        // Without a thickness or a design strength no node can be checked.
        res.not_possible = true;
        res.failed = 1;
    }
    const double* s = r.support_reaction;
    for (int k = 0; k < 3; ++k) res.reaction[k] = s[k];
    if (std::fabs(s[0]) > 10 || std::fabs(s[1]) > 10 || std::fabs(s[2]) > 10000) {
        res.out_of_equilibrium = true;
        res.failed = 1;
    } else if (res.stress_check > 0 && model->fe_node_results) {
        for (int i = 0; i < model->fe_node_result_count; ++i) {
            FE_NODE_RESULT& node = model->fe_node_results[i];
            if (node.lk_count < lk || !node.rows) continue;
            FE_CONTOUR_RECORD rec{};
            for (int k = 0; k < 9; ++k) rec.values[k] = node.rows[lk - 1][k];
            rec.value = node.rows[lk - 1][9];
            rec.lk = lk;
            Update_Contour_Extremes(&rec, &node.extremes_1, nullptr, 7);
            Update_Contour_Extremes(&rec, &node.extremes_2, nullptr, 2);
        }
    }
    res.U_plate = r.summary[0];
    return res;
}

void Print_Plate_Check(const PLATE_CHECK_RESULT& res, KNOTENBLECH_MODEL* model, FILE* oli, OLI_REPORT& report,
                       int level) {
    if (!oli || res.lk < 1) return;
    // The heading stands only over something: an equilibrium error or a plot or table that the
    // output switches let through.
    bool heading = false;
    const auto Heading = [&] {
        if (heading) return;
        heading = true;
        End_OLI_Paragraph(oli);
        OLI_reserveSpaceCM(oli, 3.0f);
        Write_OLI_Heading(oli, report.level, "Knotenblech");
        ++report.level;
        OLI_setYPositionCM(oli, 1, 0.3f);
        Reset_OLI_Para_Format();
        OLI_reserveSpaceCM(oli, 3.0f);
    };
    if (res.no_node_results) {
        Write_OLI_Calculation_Error_Line(oli, "keine FEM-Ergebnisse der Knoten");
        End_OLI_Paragraph(oli);
    } else if (res.not_possible) {
        // Say which is missing.
        char text[200];
        std::snprintf(text, sizeof text,
                      "(Spannungsnachweis des Blechs nicht möglich: t = %.1lf mm, f╬\\y,d╬r = %.1lf N/mm²)"_cp, res.t,
                      res.f_yd);
        Write_OLI_Calculation_Error_Line(oli, text);
    }
    if (res.out_of_equilibrium) {
        Heading();
        char text[160];
        std::snprintf(text, sizeof text, "Gleichgewicht: Fx = %.1lf kN,  Fy = %.1lf kN,  Mz = %.1lf kNm",
                      res.reaction[0] * 0.001, res.reaction[1] * 0.001, res.reaction[2] * 1e-6);
        Write_OLI_Calculation_Error_Line(oli, text);
        End_OLI_Paragraph(oli);
        // The results are still shown, so that the user can see what went wrong.
        Print_Plate_Results(res, model, oli, level, true);
    } else if (Plate_Results_Shown(res, level)) {
        // Without a file of its own (tabular and governing modes) the report's open paragraph
        // belongs to the caller and must not be dropped.
        Heading();
        End_OLI_Paragraph(oli);
        Print_Plate_Results(res, model, oli, level, false);
    }
    if (heading) --report.level;
}

int Check_Plate(KNOTENBLECH_MODEL* model, int lk, FILE* oli, OLI_REPORT& report, int level) {
    const PLATE_CHECK_RESULT result = Calc_Plate_Check(model, lk);
    Print_Plate_Check(result, model, oli, report, level);
    return result.failed;
}
