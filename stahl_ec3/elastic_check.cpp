// Elastic cross-section check (EN 1993-1-1, 6.2.1(5): sigma_v <= f_y / gamma_M0).
#include "stahl_ec3/elastic_check.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/classification.h"
#include "stahl_ec3/plate_record.h"
#include "stahl_ec3/section_stress_check.h"
#include "stahl_ec3/steel_profile_values.h"
#include "vemoextr/stguete.h"

using check_print::LE;

namespace {

int g_check_number = 0;
char g_check_number_text[12];

void Put(double* out, double v) {
    if (out) *out = v;
}

void Print_Forces(FILE* oli, int round_bar, double N, double M_y, double V_z, double M_z, double V_y, double T_t) {
    const char* pre = OLI_Line_Prefix;
    Write_OLI_Text(oli, "%selastischer Spannungsnachweis für  "_cp, pre);
    int count = 0;
    const auto sep = [&]() -> const char* {
        ++count;
        if (count == 5) {
            Write_OLI_Text(oli, "\n%s  ", pre);
            return "";
        }
        return count == 1 ? "" : ", ";
    };
    const char* y = round_bar ? "" : "y";
    const char* z = round_bar ? "" : "z";
    if (std::fabs(N) > 0.001) Write_OLI_Text(oli, "%sN╬\\Ed╬r = %.2lf kN"_cp, sep(), N);
    if (std::fabs(M_y) > 0.001) Write_OLI_Text(oli, "%sM╬\\%s,Ed╬r = %.2lf kNm"_cp, sep(), y, M_y);
    if (std::fabs(V_z) > 0.001) Write_OLI_Text(oli, "%sV╬\\%s,Ed╬r = %.2lf kN"_cp, sep(), z, V_z);
    if (std::fabs(M_z) > 0.001) Write_OLI_Text(oli, "%sM╬\\%s,Ed╬r = %.2lf kNm"_cp, sep(), z, M_z);
    if (std::fabs(V_y) > 0.001) Write_OLI_Text(oli, "%sV╬\\%s,Ed╬r = %.2lf kN"_cp, sep(), y, V_y);
    if (std::fabs(T_t) > 0.001) Write_OLI_Text(oli, "%sT╬\\t,Ed╬r = %.2lf kNm"_cp, sep(), T_t);
    Write_OLI_Text(oli, "\n");
}

// The largest comparison stress (sigma² + 3 tau²)^1/2 along one line of fibres, eta from 0 (where
// the shear stress of V peaks) to 1 (the edge where V's shear vanishes). Between them the normal
// stress has grown and the shear stress not yet gone: under N + M + V in one plane the worst
// fibre lies there. 400 fibres, then the best one refined by golden sections within its
// neighbours: the maximum is smooth, the error far below 0.1 %.
template <class Stresses>
double Max_Comparison_Stress_on_Line(Stresses stresses) {
    const auto s_v = [&](double eta) {
        double sigma = 0, tau = 0;
        stresses(eta, sigma, tau);
        return std::sqrt(sigma * sigma + 3.0 * tau * tau);
    };
    constexpr int n = 400;
    int best = 0;
    double best_v = s_v(0.0);
    for (int i = 1; i <= n; ++i) {
        const double v = s_v(static_cast<double>(i) / n);
        if (v > best_v) {
            best_v = v;
            best = i;
        }
    }
    double a = std::max(0, best - 1) / static_cast<double>(n), b = std::min(n, best + 1) / static_cast<double>(n);
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 40; ++k) {
        const double c = b - g * (b - a), d = a + g * (b - a);
        if (s_v(c) >= s_v(d)) b = d;
        else a = c;
    }
    return std::max(best_v, s_v(0.5 * (a + b)));
}

}  // namespace

void Drop_Negligible_Section_Forces(double unit, double& N, double& M_y, double& M_z, double& V_y, double& V_z,
                                    double& T_t, double& T_w, double& B) {
    const auto drop = [](double& v, double limit) {
        if (std::fabs(v) < limit) v = 0;
    };
    const double force = 0.01 * unit, moment = 0.0001 * unit * unit, bimoment = 0.000001 * unit * unit * unit;
    drop(N, force);
    drop(M_y, moment);
    drop(M_z, moment);
    drop(V_y, force);
    drop(V_z, force);
    drop(T_t, moment);
    drop(T_w, moment);
    drop(B, bimoment);
}

SECTION_STRESSES_RESULT Compute_Section_Stresses(const STEEL_PROFILE* profile, double gamma_M0, int class_no_increase,
                                                 int class_use_material_E, int check, int kind, double N, double M_y,
                                                 double M_z, double V_y, double V_z, double T_t, double T_w, double B,
                                                 bool with_U_sigma, bool with_U_ct) {
    SECTION_STRESSES_RESULT r;
    if (!profile) return r;
    r.profile = profile;
    r.type = profile->type;
    r.gamma_M0 = gamma_M0;
    r.class_no_increase = class_no_increase;
    r.class_use_material_E = class_use_material_E;
    r.check = check;
    r.kind = kind;
    r.with_U_sigma = with_U_sigma;
    r.with_U_ct = with_U_ct;
    Drop_Negligible_Section_Forces(1.0, N, M_y, M_z, V_y, V_z, T_t, T_w, B);
    const auto keep_forces = [&] {
        r.N = N, r.M_y = M_y, r.M_z = M_z, r.V_y = V_y, r.V_z = V_z, r.T_t = T_t, r.T_w = T_w, r.B = B;
    };
    keep_forces();
    if (check) {
        const double f[8] = {N, M_y, M_z, V_y, V_z, T_t, T_w, B};
        if (std::all_of(f, f + 8, [](double v) { return std::fabs(v) < 0.001; })) {
            r.note = SECTION_NOTE_NO_FORCES;
            return r;
        }
    }
    const int mode = profile->mode, type = profile->type;
    if (kind == 1 && mode == PROFILE_MODE_XAMO) {
        r.note = SECTION_NOTE_XAMO;
        return r;
    }
    if ((kind >= 1 && mode != PROFILE_MODE_XAMO && (type == PROFILE_FLACHSTAHL || type == PROFILE_RUNDSTAHL)) ||
        (kind == 1 && mode != PROFILE_MODE_XAMO && Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, type))) {
        r.note = SECTION_NOTE_NO_PLASTIC;
        return r;
    }
    if (mode != PROFILE_MODE_XAMO &&
        (type == PROFILE_ROHR || type == PROFILE_FLACHSTAHL || type == PROFILE_RUNDSTAHL) &&
        (std::fabs(T_w) > 0.0001 || std::fabs(B) > 0.000001)) {
        T_w = 0;
        B = 0;
        r.warping_dropped = true;
        keep_forces();
    }
    if (!(kind == 0 && mode != PROFILE_MODE_XAMO && (type == PROFILE_FLACHSTAHL || type == PROFILE_RUNDSTAHL))) {
        // Every other section goes through the member check of the cross-section library.
        PROFILE_DESCRIPTION* section = Make_Profile_Section_Description(profile, kind == 0 ? 1 : 0);
        if (!section) return r;
        // The library reads the strengths from the grade table: they must be the material's.
        const double fy_grade =
            Get_Steel_Grade_fy(Get_Profile_Grade_Id(&profile->material), Get_Profile_Max_Thickness(profile));
        if (std::fabs(fy_grade - profile->material.fy) > 1.0) {
            r.status = SECTION_CHECK_GRADE_MISMATCH;
            return r;
        }
        const SECTION_CHECK_REQUEST request{kind, 0, 0, 1, 0, 0, 0, 0, 1, 1};
        r.member_check = true;
        r.section = Compute_Section_Stress_Check(section, &request, check, gamma_M0, type == PROFILE_ROHR ? 1 : 0, N,
                                                 M_y, M_z, V_y, V_z, T_t, T_w, B, with_U_sigma, with_U_ct);
        r.status = r.section.status;
        return r;
    }

    // Closed-form check of flat and round bars; N in N/mm² from kN (1000) and kNm (1e6).
    const double A = profile->A, I_y = profile->I_y, I_z = profile->I_z, h = profile->h, t = profile->t_w;
    if (A < 0.001 || I_y < 0.001 || (type == PROFILE_FLACHSTAHL && I_z < 0.001)) {
        r.note = SECTION_NOTE_NO_VALUES;
        return r;
    }
    const double sigma_Rd = Calc_Design_Strength(profile->material.fy, gamma_M0);
    const double s_N = 1000 * N / A;
    double s_M, tau_V, W_T = 0;
    // The comparison stress (EN 1993-1-1 6.2.1(5)) is largest either at the edge, where the
    // bending stress peaks and the shear stress of V vanishes, or where the shear stress peaks:
    // there sigma_N acts together with the bending stress that does not vanish at that place.
    // Taking the larger of sigma and sqrt3 tau alone would miss N with V (80.5 instead of 71.4
    // N/mm² for N/A = 71.4 and 1.5 V/A = 21.4 N/mm²).
    double s_at_tau = std::fabs(s_N);
    // The lines of fibres from the peak of the shear stress to the edge (eta 0 .. 1): at eta = 0
    // they give the stresses where the shear peaks, at eta = 1 no more than the edge.
    double s_line = 0;
    const bool flat = type == PROFILE_FLACHSTAHL;
    double s_My = 0, s_Mz = 0, tau_Vy = 0, tau_Vz = 0;        // flat bar: the parts of each force
    double M_round = 0, V_round = 0, sin_MV = 0, cos_MV = 0;  // round bar: the angle of M to V
    if (flat) {
        s_My = 1e6 * std::fabs(M_y) / I_y * h / 2;
        s_Mz = 1e6 * std::fabs(M_z) / I_z * t / 2;
        s_M = s_My + s_Mz;
        tau_V = 1500 * std::hypot(V_y, V_z) / A;  // 1.5 V / A
        tau_Vy = 1500 * std::fabs(V_y) / A;
        tau_Vz = 1500 * std::fabs(V_z) / A;
        Calc_Rectangle_Torsion_Constants(h, t, &W_T);
        // V_z and torsion peak on the middle line across the thickness, where M_z still bends;
        // V_y peaks on the middle line across the height, where M_y bends.
        if (std::fabs(V_z) > 0 || std::fabs(T_t) > 0) s_at_tau += s_Mz;
        if (std::fabs(V_y) > 0) s_at_tau += s_My;
    } else {
        M_round = std::hypot(M_y, M_z);
        V_round = std::hypot(V_y, V_z);
        s_M = 1e6 * M_round / I_y * h / 2;
        tau_V = 1333.333 * V_round / A;  // 4/3 V / A
        W_T = std::numbers::pi / 2 * std::pow(h / 2, 3);
        // The shear stress of V peaks on the diameter across V, where the bending stress is
        // s_M |cos| of the angle between the moment and the shear force; torsion peaks all
        // round the edge, together with the full bending stress.
        if (M_round > 0 && V_round > 0) {
            cos_MV = std::fabs(M_y * V_y + M_z * V_z) / (M_round * V_round);
            sin_MV = std::fabs(M_y * V_z - M_z * V_y) / (M_round * V_round);
        }
        if (std::fabs(T_t) > 0) s_at_tau += s_M;
        else s_at_tau += s_M * cos_MV;
        M_y = M_round;
        M_z = 0;
        V_z = V_round;
        V_y = 0;
        keep_forces();
    }
    const double s_max = s_N + s_M, s_min = s_N - s_M;
    const double s_x = std::max(std::fabs(s_max), std::fabs(s_min));
    const double tau_T = W_T > 0.001 ? 1e6 * std::fabs(T_t) / W_T : 0;
    const double tau_all = tau_V + tau_T;
    if (flat) {
        // V_z's parabola over the height, the bending of M_y growing along it (and V_y's over
        // the thickness with M_z); the other parts are taken at their peaks all along.
        if (tau_Vz > 0)
            s_line = std::max(s_line, Max_Comparison_Stress_on_Line([&](double eta, double& sigma, double& tau) {
                                  sigma = std::fabs(s_N) + s_Mz + (tau_Vy > 0 ? s_My : s_My * eta);
                                  tau = std::hypot(tau_Vz * (1 - eta * eta), tau_Vy) + tau_T;
                              }));
        if (tau_Vy > 0)
            s_line = std::max(s_line, Max_Comparison_Stress_on_Line([&](double eta, double& sigma, double& tau) {
                                  sigma = std::fabs(s_N) + s_My + (tau_Vz > 0 ? s_Mz : s_Mz * eta);
                                  tau = std::hypot(tau_Vz, tau_Vy * (1 - eta * eta)) + tau_T;
                              }));
    } else if (tau_V > 0 && std::fabs(T_t) <= 0) {
        // The chord at eta r from the centre along V: its shear 4/3 V/A (1 - eta²), its largest
        // bending stress at its end.
        s_line = Max_Comparison_Stress_on_Line([&](double eta, double& sigma, double& tau) {
            sigma = std::fabs(s_N) + s_M * (eta * sin_MV + std::sqrt(std::max(0.0, 1 - eta * eta)) * cos_MV);
            tau = tau_V * (1 - eta * eta);
        });
    }
    const double s_v = std::max({s_x, std::sqrt(s_at_tau * s_at_tau + 3.0 * tau_all * tau_all), s_line});
    double u_ct = 0;
    if (with_U_ct) {
        r.classification = Compute_Section_Class(profile, -1000 * N, -1e6 * M_y, -1e6 * M_z, gamma_M0,
                                                 class_no_increase, class_use_material_E, 3, "");
        u_ct = r.classification.U_ct;
    }
    r.closed_form = true;
    r.sigma_Rd = sigma_Rd;
    r.U_sigma = Counted_Utilisation(sigma_Rd > 0 ? s_v / sigma_Rd : 0);
    r.U_ct = Counted_Utilisation(u_ct);
    r.sigma_max = s_max;
    r.sigma_min = s_min;
    r.tau = tau_all;
    r.sigma_v = s_v;
    r.status = SECTION_CHECK_DONE;
    return r;
}

void Print_Section_Stresses(const SECTION_STRESSES_RESULT& r, FILE* oli, int level) {
    if (!oli || !r.profile) return;
    const char* pre = OLI_Line_Prefix;
    const bool print = level >= 1;
    const int type = r.type;
    switch (r.note) {
        case SECTION_NOTE_NO_FORCES:
            if (print)
                Write_OLI_Text(oli, "%sSchnittgrößen = 0: Nachweis nicht erforderlich %s\n"_cp, pre,
                               Get_Verdict_Mark_Note());
            return;
        case SECTION_NOTE_XAMO:
            if (print)
                Write_OLI_Text(oli, "%s7K-XAMO-Profil: Nachweis nicht möglich %s\n"_cp, pre, Get_Verdict_Mark_Alert());
            return;
        case SECTION_NOTE_NO_PLASTIC:
            if (print)
                Write_OLI_Text(oli, "%splastischer Nachweis für dieses Profil nicht möglich %s\n"_cp, pre,
                               Get_Verdict_Mark_Alert());
            return;
        default: break;
    }
    if (r.warping_dropped && print) {
        const char* what = type == PROFILE_ROHR         ? "Hohlprofil"
                           : type == PROFILE_FLACHSTAHL ? "Flachstahl"
                                                        : "Rundstahl";
        Write_OLI_Text(oli, "%s%s: Wölbkrafttorsion wird nach EC 3-1-1, 6.2.7(7) nicht berücksichtigt.\n"_cp, pre,
                       what);
    }
    if (r.member_check) {
        Print_Section_Stress_Check(r.section, oli, level);
        return;
    }
    if (r.note == SECTION_NOTE_NO_VALUES) {
        if (print)
            Write_OLI_Text(oli, "%sQuerschnittswerte fehlen: Nachweis nicht möglich %s\n"_cp, pre,
                           Get_Verdict_Mark_Alert());
        return;
    }
    if (!r.closed_form) return;
    // The c/t lines, as the classification writes them for these forces.
    if (r.with_U_ct) Print_Section_Class(r.classification, oli, level);
    const double u_s = r.U_sigma, u_ct = r.U_ct, s_v = r.sigma_v, sigma_Rd = r.sigma_Rd;
    if (level >= 1) {
        Print_Forces(oli, type == PROFILE_RUNDSTAHL, r.N, r.M_y, r.V_z, r.M_z, r.V_y, r.T_t);
        if (level != 1)
            Write_OLI_Text(
                oli,
                "%selastische Spannungen: min / max σ╬\\x╬r = %.2lf / %.2lf N/mm², max τ = %.2lf N/mm²,  max σ╬\\v╬r = %.2lf N/mm²\n"_cp,
                pre, r.sigma_min, r.sigma_max, r.tau, s_v);
    }
    if (level > 1 && r.check)
        Write_OLI_Text(oli, "%szul. Vergleichsspannung: σ╬\\v,Rd╬r = %.1lf N/mm²\n"_cp, pre, sigma_Rd);
    const double tab = 8.0;
    Set_OLI_Para_Tabs(2, nullptr, &tab, 1);
    Write_OLI_Text(oli, "%s", pre);
    if (level >= 1) Write_OLI_Text(oli, "%s", "Nachweis: ╬t"_cp.c_str());
    const char* mark_s = check_print::Utilisation_Mark(u_s);
    Write_OLI_Text(oli, "σ╬\\v╬r = %.2lf N/mm²  %s  σ╬\\v,Rd╬r = %.2lf N/mm²  →  U%s = %.3lf  %s  1  %s\n"_cp, s_v,
                   LE(s_v, sigma_Rd), sigma_Rd, level > 1 ? "╬\\σv╬r"_cp.c_str() : "", u_s, LE(u_s, 1.0), mark_s);
    if (u_s > 0.001 && u_ct > 0.001) {
        const char* mark_c = check_print::Utilisation_Mark(u_ct);
        Write_OLI_Text(oli, "%s", pre);
        if (level >= 1) Write_OLI_Text(oli, "%s", "Ausnutzungen: Tragfähigkeit "_cp.c_str());
        Write_OLI_Text(oli, "U╬\\σ╬r = %.3lf  %s  1  %s╬r,  "_cp, u_s, LE(u_s, 1.0), mark_s);
        if (level >= 1) Write_OLI_Text(oli, "%s", "c/t-Verhältnis "_cp.c_str());
        Write_OLI_Text(oli, "U╬\\c/t╬r = %.3lf  %s  1  %s╬r\n"_cp, u_ct, LE(u_ct, 1.0), mark_c);
    }
    Clear_OLI_Para_Tabs();
}

int Check_Section_Stresses(const STEEL_PROFILE* profile, double gamma_M0, int class_no_increase,
                           int class_use_material_E, int check, int kind, double N, double M_y, double M_z, double V_y,
                           double V_z, double T_t, double T_w, double B, double* U, double* U_sigma, double* U_ct,
                           double* sigma_max, double* sigma_min, double* tau, double* sigma_v, double* extra, FILE* oli,
                           int level) {
    const SECTION_STRESSES_RESULT r =
        Compute_Section_Stresses(profile, gamma_M0, class_no_increase, class_use_material_E, check, kind, N, M_y, M_z,
                                 V_y, V_z, T_t, T_w, B, U_sigma != nullptr, U_ct != nullptr);
    Print_Section_Stresses(r, oli, level);
    if (r.member_check) {
        Put_Section_Stress_Check_Results(r.section, U, U_sigma, U_ct, sigma_max, sigma_min, tau, sigma_v, extra);
    } else if (r.closed_form) {
        Put(U, std::max(std::max(r.U_sigma, 0.0), r.U_ct));
        Put(U_sigma, r.U_sigma);
        Put(U_ct, r.U_ct);
        Put(sigma_max, r.sigma_max);
        Put(sigma_min, r.sigma_min);
        Put(tau, r.tau);
        Put(sigma_v, r.sigma_v);
        Put(extra, 0);
    }
    return r.status;
}

void Set_Section_Check_Number(int n) { g_check_number = n; }

const char* Get_Section_Check_Number_Text() {
    std::snprintf(g_check_number_text, sizeof g_check_number_text, "_%d", g_check_number);
    return g_check_number_text;
}
