// Section-value print, stress points of stiffened profiles and the buckling notes.
#include "stahl_ec3/section_values_print.h"

#include <cmath>
#include <cstring>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/classification.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

DWQB_STRESS_POINT g_points[PROFILE_STRESS_POINT_MAX];

int Admissible_Class(int design_method) { return design_method > 0 ? 2 : 3; }

const char* Method_Name(int design_method) { return design_method > 0 ? "Elastisch-Plastisch" : "Elastisch-Elastisch"; }

int Point_Count(const STIFFENED_PROFILE* s) {
    return s->n_points < 0 ? 0 : (s->n_points > PROFILE_STRESS_POINT_MAX ? PROFILE_STRESS_POINT_MAX : s->n_points);
}

// One buckling note: the class found against the admissible one.
int Buckling_Note(const STEEL_PROFILE* p, int design_method, double N, double M_y, double M_z, double gamma_M0,
                  FILE* oli, int level, bool web_only) {
    if (design_method < 0 || !p || p->mode == PROFILE_MODE_XAMO) return 0;
    const int adm = Admissible_Class(design_method);
    if (oli && level > 1)
        Write_OLI_Text(oli, "%sNachweisverfahren '%s' → zul. Q-Klasse %d\n"_cp, OLI_Line_Prefix,
                       Method_Name(design_method), adm);
    int c3 = 0;
    const int whole =
        Calc_Section_Class(p, N, M_y, M_z, gamma_M0, 1, 0, nullptr, nullptr, &c3, 0, nullptr, nullptr, 0, "");
    const int found = web_only ? c3 : whole;
    const char* first =
        web_only ? "%sPlattenbeulen: Q-Klasse des Stegblechs %d" : "%sPlattenbeulen: Q-Klasse des Profils %d";
    if (found > adm) {
        if (oli) {
            Write_OLI_Text(oli, first, OLI_Line_Prefix, found);
            Write_OLI_Text(oli, " %s╬H>╬r%s "_cp, Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
            Write_OLI_Text(oli, "%d", adm);
            Write_OLI_Text(oli, "  →  genauer Nachweis erforderlich %s"_cp, Get_Verdict_Mark_Alert());
            Write_OLI_Text(oli, "\n");
        }
        return 1;
    }
    if (oli) {
        Write_OLI_Text(oli, first, OLI_Line_Prefix, found);
        Write_OLI_Text(oli, "%s", " ≤ "_cp.c_str());
        Write_OLI_Text(oli, "%d", adm);
        Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
        Write_OLI_Text(oli, "\n");
    }
    return 0;
}

}  // namespace

int Print_Section_Values(const STIFFENED_PROFILE* stiffened, STEEL_PROFILE* profile, FILE* oli, int level,
                         int W_pl_flag) {
    if (!profile) return 1;
    const int was_on = Get_Plastic_Modulus_Switch();
    if (W_pl_flag) Set_Plastic_Modulus_Switch(1);
    int err = Calc_Steel_Profile_Values(profile, nullptr, 0, "");
    if (err) {
        Set_Plastic_Modulus_Switch(was_on);
        return err;
    }
    const double y_s_kept = profile->y_s;
    if (profile->mode != PROFILE_MODE_XAMO) {
        const int status = stiffened ? Calc_Profile_Section_DWQB(profile, stiffened->stiffeners, &stiffened->gaps,
                                                                 stiffened->mirror, 0, nullptr)
                                     : Calc_Profile_Section_DWQB(profile, nullptr, nullptr, 0, 0, nullptr);
        if (status != 0) {
            Set_Plastic_Modulus_Switch(was_on);
            if (oli)
                Write_OLI_Text(oli, "%sQuerschnittswerte nicht ermittelbar %s\n", OLI_Line_Prefix,
                               Get_Verdict_Mark_Alert());
            return 1;
        }
    }
    Set_Plastic_Modulus_Switch(was_on);
    if (!oli || level <= 0) return 0;
    if (level == 1) Write_OLI_Text(oli, "%s%s: ", OLI_Line_Prefix, "Querschnittswerte");
    else Write_OLI_Text(oli, "%s%s%s\n%s", OLI_Line_Prefix, "╬_"_cp.c_str(), "Querschnittswerte", OLI_Line_Prefix);
    Write_OLI_Text(oli,
                   "A = %.2lf cm²,  z╬\\s╬r = %.1lf mm, I╬\\y╬r = %.2lf cm╬/4╬r,  y╬\\s╬r = %.1lf mm, "
                   "I╬\\z╬r = %.2lf cm╬/4╬r\n"_cp,
                   profile->A / 100, profile->z_s, profile->I_y / 1e4, profile->y_s - y_s_kept, profile->I_z / 1e4);
    if (W_pl_flag && (profile->W_pl_y > 0.1 || profile->W_pl_z > 0.1)) {
        Write_OLI_Text(oli, "%sW╬\\pl,y╬r = %.2lf cm╬/3╬r, W╬\\pl,z╬r = %.2lf cm╬/3╬r"_cp, OLI_Line_Prefix,
                       profile->W_pl_y / 1000, profile->W_pl_z / 1000);
        Write_OLI_Text(oli, "\n");
    }
    return 0;
}

DWQB_FORCES Make_Profile_DWQB_Forces(const PROFILE_FORCES* f) {
    DWQB_FORCES d;
    if (!f) return d;
    d.N = f->N * 0.001;
    d.M_y = f->M_y * 0.0001;
    d.M_z = f->M_z * 0.0001;
    d.V_y = f->V_y * 0.001;
    d.V_z = f->V_z * 0.001;
    return d;
}

int Calc_Stiffened_Profile_Stress_Points(STIFFENED_PROFILE* s, const PROFILE_FORCES* forces, FILE* oli) {
    if (!s) return 1;
    const int n = Point_Count(s);
    if (forces) {
        const double v[6] = {forces->N, forces->M_y, forces->V_z, forces->M_z, forces->V_y, forces->sixth};
        bool all_zero = true;
        for (double x : v) all_zero &= std::fabs(x) < 0.001;
        if (all_zero) return 0;
        const DWQB_FORCES f = Make_Profile_DWQB_Forces(forces);
        for (int i = 0; i < n; ++i) {
            PROFILE_STRESS_POINT& pt = s->points[i];
            if (pt.id < 0) continue;
            double out[3] = {0, 0, 0};
            if (!Calc_DWQB_Point_Stresses(&g_points[i], &f, out)) return 1;
            pt.sigma = out[0] * 10;
            pt.tau = out[1] * 10;
            pt.sigma_v = out[2] * 10;
        }
        return 0;
    }
    for (int i = 0; i < n; ++i) s->points[i].sigma = s->points[i].tau = s->points[i].sigma_v = 0;
    if (s->profile.mode == PROFILE_MODE_XAMO) {
        if (n == 0) return 0;
    } else if (Calc_Profile_Section_DWQB(&s->profile, s->stiffeners, &s->gaps, s->mirror, n, s->points) != 0) {
        if (oli)
            Write_OLI_Text(oli, "%sQuerschnittswerte nicht ermittelbar %s\n", OLI_Line_Prefix,
                           Get_Verdict_Mark_Alert());
        return 1;
    }
    int result = 0;
    for (int i = 0; i < n; ++i) {
        const PROFILE_STRESS_POINT& pt = s->points[i];
        if (pt.id < 0) continue;
        g_points[i] = DWQB_STRESS_POINT{};
        if (!Calc_DWQB_Stress_Point(pt.line, pt.y / 10, pt.z / 10, 0, DWQB_REF_CENTROID, 0, 0, 0, 0,
                                    DWQB_REF_SHEAR_CENTRE, 0, 0, &g_points[i]))
            result = 1;
    }
    return result;
}

void Init_Stiffened_Profile(STIFFENED_PROFILE* s) {
    if (!s) return;
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    Init_Steel_Profile(&s->profile);
    for (STIFFENER_SET& set : s->stiffeners) Init_Steel_Profile(&set.stiffener);
}

void Clear_Profile_Forces(PROFILE_FORCES* f) {
    if (f) *f = PROFILE_FORCES{};
}

double Get_Section_Class_Utilisation(const STEEL_PROFILE* p, int design_method, double N, double M_y, double M_z,
                                     double gamma_M0, int no_increase, int use_material_E, FILE* oli, int level) {
    if (design_method < 0 || !p || p->mode == PROFILE_MODE_XAMO) return 0;
    double U = 0;
    Calc_Section_Class(p, N, M_y, M_z, gamma_M0, no_increase, use_material_E, nullptr, nullptr, nullptr,
                       Admissible_Class(design_method), &U, oli, level, "");
    return U;
}

int Check_Plate_Buckling(const STEEL_PROFILE* p, int design_method, double N, double M_y, double M_z, double gamma_M0,
                         FILE* oli, int level) {
    return Buckling_Note(p, design_method, N, M_y, M_z, gamma_M0, oli, level, false);
}

int Check_Web_Plate_Buckling(const STEEL_PROFILE* p, int design_method, double N, double M_y, double M_z,
                             double gamma_M0, FILE* oli, int level) {
    return Buckling_Note(p, design_method, N, M_y, M_z, gamma_M0, oli, level, true);
}

int Check_Shear_Buckling(double h_p, double t_p, double f_y, double E, FILE* oli, int level) {
    const NAD_EC3_BLOCK* block = Get_NAD_EC3_Block();
    double eta = block ? block->ec3_8.eta : 1.0;
    if (!(eta > 0)) eta = 1.0;  // a missing factor must not divide by zero
    const double eps = Calc_Epsilon(f_y, E, nullptr);
    const double limit = 72 * eps / eta;
    const double ratio = t_p > 0 ? h_p / t_p : 0;
    const bool exceeded = ratio > limit + 0.001;
    if (oli) {
        Write_OLI_Text(oli, "%sSchubbeulen: ", OLI_Line_Prefix);
        Write_OLI_Text(oli, "h╬\\p╬r/t╬\\p╬r = %.2lf"_cp, ratio);
        if (exceeded) Write_OLI_Text(oli, " %s╬H>╬r%s "_cp, Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
        else Write_OLI_Text(oli, "%s", " ≤ "_cp.c_str());
        Write_OLI_Text(oli, "72%sε/η = %.2lf"_cp, OLI_Multiply_Dot, limit);
        if (level > 1) Write_OLI_Text(oli, ",  h╬\\p╬r = %.1lf mm,  t╬\\p╬r = %.1lf mm"_cp, h_p, t_p);
        if (exceeded) Write_OLI_Text(oli, "  →  genauer Nachweis erforderlich %s"_cp, Get_Verdict_Mark_Alert());
        else Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
        Write_OLI_Text(oli, "\n");
    }
    return exceeded ? 1 : 0;
}
