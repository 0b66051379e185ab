// Fastener tables and the shared fastener formulas.
#include "stahl_ec3/fastener_tables.h"
#include "base/precondition.h"

#include <cmath>
#include <numbers>

#include "base/textbytes.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"

// size, d, clearance, As (cm²), s, e, t_p, d_p, t_k, t_m, then the HV set from M12.
const FASTENER_SIZE_ROW FASTENER_SIZE_TABLE[FASTENER_SIZE_COUNT] = {
    {5, 5, 1, 0.142, 8, 8.63, 1.0, 10, 3.5, 5.6, 0, 0, 0, 0, 0, 0},
    {6, 6, 1, 0.201, 10, 10.89, 1.6, 12, 4.0, 6.1, 0, 0, 0, 0, 0, 0},
    {8, 8, 1, 0.366, 13, 14.2, 1.6, 16, 5.3, 7.9, 0, 0, 0, 0, 0, 0},
    {10, 10, 1, 0.58, 16, 18.72, 2.0, 20, 6.4, 9.5, 0, 0, 0, 0, 0, 0},
    {12, 12, 1, 0.843, 18, 20.88, 2.5, 24, 7.5, 12.2, 22, 23.91, 3, 24, 7.5, 10},
    {16, 16, 2, 1.57, 24, 26.17, 3.0, 30, 10.0, 15.9, 27, 29.56, 4, 30, 10.0, 13},
    {20, 20, 2, 2.45, 30, 32.95, 3.0, 37, 12.5, 19.0, 32, 35.03, 4, 37, 12.5, 16},
    {22, 22, 2, 3.03, 34, 35.72, 3.0, 39, 14.0, 20.2, 36, 39.55, 4, 39, 14.0, 18},
    {24, 24, 2, 3.53, 36, 39.55, 4.0, 44, 15.0, 22.3, 41, 45.2, 4, 44, 15.0, 20},
    {27, 27, 3, 4.59, 41, 45.2, 4.0, 50, 17.0, 24.7, 46, 50.85, 5, 50, 17.0, 22},
    {30, 30, 3, 5.61, 46, 50.85, 4.0, 56, 18.7, 26.4, 50, 55.37, 5, 56, 18.7, 24},
    {36, 36, 3, 8.17, 55, 60.74, 5.0, 66, 22.5, 31.5, 60, 66.44, 6, 66, 22.5, 29},
};

// class value, f_yb, f_ub, elongation (stainless: factor of d / L).
const BOLT_CLASS_ROW BOLT_CLASS_TABLE[BOLT_CLASS_COUNT] = {
    {4.6, 240, 400, 22}, {4.8, 320, 400, 22},  {5.6, 300, 500, 20}, {5.8, 400, 500, 20}, {6.8, 480, 600, 20},
    {8.8, 640, 800, 12}, {10.9, 900, 1000, 9}, {50, 210, 500, 0.6}, {70, 450, 700, 0.4}, {80, 600, 800, 0.3},
};

namespace {

constexpr double kQuarterPi = std::numbers::pi / 4;

struct NamedSteel {
    const char* name;
    double f_y, f_u;
};
const NamedSteel kRivetSteels[2] = {{"USt 36", 205, 330}, {"RSt 38", 225, 370}};
const NamedSteel kPinMaterials[2] = {{"Festigkeitsklasse 4.8", 340, 420}, {"S235J2 + C450        ", 350, 450}};

bool Valid_Size(int size) { return size >= 0 && size < FASTENER_SIZE_COUNT; }
bool Valid_Class(int c) { return c >= 0 && c < BOLT_CLASS_COUNT; }

double Size_Column(int size, double fallback, int hv, double FASTENER_SIZE_ROW::*normal,
                   double FASTENER_SIZE_ROW::*hv_column) {
    if (!Valid_Size(size)) return fallback;
    const FASTENER_SIZE_ROW& row = FASTENER_SIZE_TABLE[size];
    return (hv && size >= BOLT_SIZE_HV_FIRST) ? row.*hv_column : row.*normal;
}

}  // namespace

const char* Get_Bolt_Class_Name(int bolt_class) {
    static char buffer[16];
    buffer[0] = '\0';
    if (Valid_Class(bolt_class))
        std::snprintf(buffer, sizeof buffer, bolt_class < BOLT_CLASS_STAINLESS_FIRST ? "%.1lf" : "%.0lf",
                      BOLT_CLASS_TABLE[bolt_class].value);
    return buffer;
}

const char* Get_Bolt_Size_Name(int size) {
    static char buffer[16];
    buffer[0] = '\0';
    if (Valid_Size(size)) std::snprintf(buffer, sizeof buffer, "M%.0lf", FASTENER_SIZE_TABLE[size].size);
    return buffer;
}

const char* Get_Rivet_Steel_Name(int index) {
    static char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", (index == 0 || index == 1) ? kRivetSteels[index].name : "");
    return buffer;
}

const char* Get_Pin_Material_Name(int index) {
    static char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", (index == 0 || index == 1) ? kPinMaterials[index].name : "");
    return buffer;
}

double Get_Bolt_fyb(int c, double fallback) { return Valid_Class(c) ? BOLT_CLASS_TABLE[c].f_yb : fallback; }
double Get_Bolt_fub(int c, double fallback) { return Valid_Class(c) ? BOLT_CLASS_TABLE[c].f_ub : fallback; }
double Get_Rivet_fy(int i, double fallback) { return (i == 0 || i == 1) ? kRivetSteels[i].f_y : fallback; }
double Get_Rivet_fu(int i, double fallback) { return (i == 0 || i == 1) ? kRivetSteels[i].f_u : fallback; }
double Get_Pin_fy(int i, double fallback) { return (i == 0 || i == 1) ? kPinMaterials[i].f_y : fallback; }
double Get_Pin_fu(int i, double fallback) { return (i == 0 || i == 1) ? kPinMaterials[i].f_u : fallback; }

double Get_Bolt_Elongation(int c, double d, double L, double fallback) {
    if (c >= 0 && c < BOLT_CLASS_STAINLESS_FIRST) return BOLT_CLASS_TABLE[c].elongation;
    if (Valid_Class(c) && L > 0.001) return BOLT_CLASS_TABLE[c].elongation * d / L * 100.0;
    return fallback;
}

double Get_Hole_Clearance(int size, double fallback, int fitted) {
    if (fitted) return 0.0;
    return Valid_Size(size) ? FASTENER_SIZE_TABLE[size].clearance : fallback;
}

double Get_Shank_Diameter(int size, double fallback, int fitted) {
    if (!Valid_Size(size)) return fallback;
    return FASTENER_SIZE_TABLE[size].d + (fitted ? 1.0 : 0.0);
}

double Get_Shank_Area(int size, double fallback, int fitted) {
    if (!Valid_Size(size)) return fallback;
    const double d = Get_Shank_Diameter(size, 0.0, fitted);
    return kQuarterPi * d * d;
}

double Get_Stress_Area(int size, double fallback) {
    return Valid_Size(size) ? FASTENER_SIZE_TABLE[size].As_cm2 * 100.0 : fallback;
}

double Get_Width_Across_Flats(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::s, &FASTENER_SIZE_ROW::hv_s);
}
double Get_Width_Across_Corners(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::e, &FASTENER_SIZE_ROW::hv_e);
}
double Get_Washer_Thickness(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::t_p, &FASTENER_SIZE_ROW::hv_t_p);
}
double Get_Washer_Diameter(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::d_p, &FASTENER_SIZE_ROW::hv_d_p);
}
double Get_Head_Height(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::t_k, &FASTENER_SIZE_ROW::hv_t_k);
}
double Get_Nut_Height(int size, double fallback, int hv) {
    return Size_Column(size, fallback, hv, &FASTENER_SIZE_ROW::t_m, &FASTENER_SIZE_ROW::hv_t_m);
}

double Get_Hole_Diameter_d0(const FASTENER_RECORD* f) {
    if (!KB_PRECONDITION_HELD(f != nullptr)) return 0.0;
    if (f->kind == FASTENER_RIVET || f->kind == FASTENER_PIN) return f->d0;
    return f->d + (f->hole == HOLE_OVERSIZED ? f->oversize_or_slot : f->clearance);
}

double Get_Min_Edge_Distance_e1(const FASTENER_RECORD* f) {
    if (!KB_PRECONDITION_HELD(f != nullptr)) return 0.0;
    return (f->hole >= HOLE_SHORT_SLOT_PERP ? 1.5 : 1.2) * Get_Hole_Diameter_d0(f);
}
double Get_Min_Edge_Distance_e2(const FASTENER_RECORD* f) { return Get_Min_Edge_Distance_e1(f); }
double Get_Min_Spacing_p1(const FASTENER_RECORD* f) { return f ? 2.2 * Get_Hole_Diameter_d0(f) : 0.0; }
double Get_Min_Spacing_p2(const FASTENER_RECORD* f) { return f ? 2.4 * Get_Hole_Diameter_d0(f) : 0.0; }
double Get_Edge_Distance_1_2_d0(const FASTENER_RECORD* f) { return f ? 1.2 * Get_Hole_Diameter_d0(f) : 0.0; }

double Calc_Preload_Fp_C_star(double f_yb, double A_s, FILE* oli, int level) {
    const double F = 0.7 * f_yb * A_s;
    if (oli) {
        Write_OLI_Text(oli, "F╬\\p,C╬r* = 0.7%sf╬\\yb╬r%sA╬\\s╬r"_cp, OLI_Multiply_Dot, OLI_Multiply_Dot);
        Write_OLI_Text(oli, " = %.1lf kN", F * 0.001);
        if (level >= 2) Write_OLI_Text(oli, ",  f╬\\yb╬r = %.1lf N/mm²,  A╬\\s╬r = %.1lf mm²"_cp, f_yb, A_s);
    }
    return F;
}

double Calc_Loosening_Preload(double f_yb, double A_s, FILE* oli, int level) {
    const double F_star = 0.7 * f_yb * A_s;
    const double F = 0.5 * F_star;
    if (oli) {
        Write_OLI_Text(oli, "0.5%sF╬\\p,C╬r*"_cp, OLI_Multiply_Dot);
        Write_OLI_Text(oli, " = %.1lf kN", F * 0.001);
        if (level >= 1) {
            Write_OLI_Text(oli, "\n%s  ", OLI_Line_Prefix);
            Write_OLI_Text(oli, "F╬\\p,C╬r* = 0.7%sf╬\\yb╬r%sA╬\\s╬r"_cp, OLI_Multiply_Dot, OLI_Multiply_Dot);
            Write_OLI_Text(oli, " = %.1lf kN", F_star * 0.001);
        }
    }
    return F;
}

PRELOAD_FP_C_RESULT Compute_Preload_Fp_C(double f_ub, double A_s, double gamma_M7) {
    PRELOAD_FP_C_RESULT p;
    p.f_ub = f_ub;
    p.A_s = A_s;
    p.gamma_M7 = gamma_M7;
    p.design = gamma_M7 > 0.001;
    p.F = 0.7 * f_ub * A_s / (p.design ? gamma_M7 : 1.0);
    return p;
}

void Print_Preload_Fp_C(const PRELOAD_FP_C_RESULT& p, FILE* oli, int level) {
    if (!oli) return;
    Write_OLI_Text(oli, "F╬\\p,C%s╬r = 0.7%sf╬\\ub╬r%sA╬\\s╬r"_cp, p.design ? "d" : "", OLI_Multiply_Dot,
                   OLI_Multiply_Dot);
    if (p.design) Write_OLI_Text(oli, " / γ╬\\M7╬r"_cp);
    Write_OLI_Text(oli, " = %.1lf kN", p.F * 0.001);
    if (level >= 2) Write_OLI_Text(oli, ",  f╬\\ub╬r = %.1lf N/mm²,  A╬\\s╬r = %.1lf mm²"_cp, p.f_ub, p.A_s);
}

double Calc_Preload_Fp_C(double f_ub, double A_s, double gamma_M7, FILE* oli, int level) {
    const PRELOAD_FP_C_RESULT p = Compute_Preload_Fp_C(f_ub, A_s, gamma_M7);
    Print_Preload_Fp_C(p, oli, level);
    return p.F;
}

FASTENER_TENSION_RESULT Compute_Fastener_Tension_Resistance(const FASTENER_RECORD* f, int full_strength,
                                                            double gamma_M2, double gamma_M7) {
    FASTENER_TENSION_RESULT t;
    if (!f || gamma_M2 < 0.001) return t;
    t.determinable = true;
    t.rivet = f->kind == FASTENER_RIVET;
    t.full_strength = full_strength != 0;
    t.countersunk = f->countersunk != 0;
    t.characteristic = std::fabs(gamma_M2 - 1.0) <= 0.001;
    t.f_ur = f->material.fu;
    t.f_ub = f->fub;
    t.gamma_M7 = gamma_M7;
    if (t.rivet) {
        t.A0 = f->d0 * f->d0 * kQuarterPi;
        t.F_plain = 0.6 * t.f_ur * t.A0 / gamma_M2;
    } else {
        t.k2 = full_strength ? 1.0 : (f->countersunk ? 0.63 : 0.9);
        t.F_plain = t.k2 * f->fub * f->As / gamma_M2;
    }

    // Preload limit of a slip-resistant bolt: F_p,C / gamma_M7, divided once.
    double P = 0.0;
    t.preload_given = f->Fp_C > 0.01;
    t.Fp_C_given = f->Fp_C;
    if (f->kind == FASTENER_BOLT && f->preloaded && f->slip_resistant && gamma_M7 > 0.01) {
        if (t.preload_given) {
            P = f->Fp_C / gamma_M7;
        } else {
            t.preload = Compute_Preload_Fp_C(f->fub, f->As, gamma_M7);
            P = t.preload.F;
        }
    }
    t.preload_limits = P > 0.001 && P < t.F_plain - 0.001;
    t.F = t.preload_limits ? P : t.F_plain;
    return t;
}

void Print_Fastener_Tension_Resistance(const FASTENER_TENSION_RESULT& t, FILE* oli, int level) {
    if (!oli || !t.determinable) return;
    const char* dot = OLI_Multiply_Dot;
    if (t.preload_limits) {
        Write_OLI_Text(oli, "F╬\\t,Rd╬r = "_cp);
        if (t.preload_given) {
            const bool design = t.gamma_M7 > 0.1;
            Write_OLI_Text(oli, "F╬\\p,C%s╬r = %.1lf"_cp, design ? "d" : "", t.Fp_C_given * 0.001);
            if (design) Write_OLI_Text(oli, " / γ╬\\M7╬r"_cp);
            Write_OLI_Text(oli, " = %.1lf kN", t.F * 0.001);
        } else {
            Print_Preload_Fp_C(t.preload, oli, level);
        }
        return;
    }

    const bool characteristic = t.characteristic;
    const double F = t.F;
    Write_OLI_Text(oli, characteristic ? "F╬\\t,Rk╬r = "_cp : "F╬\\t,Rd╬r = "_cp);
    if (level <= 0) {
        Write_OLI_Text(oli, "%.2lf kN", F * 0.001);
    } else if (t.rivet) {
        Write_OLI_Text(oli,
                       characteristic ? "0.6%sf╬\\ur╬r%sA╬\\0╬r = %.2lf kN"_cp
                                      : "(0.6%sf╬\\ur╬r%sA╬\\0╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
                       dot, dot, F * 0.001);
        if (level >= 2) Write_OLI_Text(oli, ",  f╬\\ur╬r = %.1lf N/mm²,  A╬\\0╬r = %.1lf mm²"_cp, t.f_ur, t.A0);
    } else if (t.full_strength) {
        Write_OLI_Text(
            oli, characteristic ? "f╬\\ub╬r%sA╬\\s╬r = %.2lf kN"_cp : "(f╬\\ub╬r%sA╬\\s╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
            dot, F * 0.001);
        if (level >= 2) Write_OLI_Text(oli, " (Bruchversagen),  f╬\\ub╬r = %.1lf N/mm²"_cp, t.f_ub);
    } else {
        Write_OLI_Text(oli,
                       characteristic ? "k╬\\2╬r%sf╬\\ub╬r%sA╬\\s╬r = %.2lf kN"_cp
                                      : "(k╬\\2╬r%sf╬\\ub╬r%sA╬\\s╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
                       dot, dot, F * 0.001);
        Write_OLI_Text(oli, ",  k╬\\2╬r = %.2lf"_cp, t.k2);
        if (level >= 2) {
            if (t.countersunk) Write_OLI_Text(oli, " (Senkschraube)");
            Write_OLI_Text(oli, ",  f╬\\ub╬r = %.1lf N/mm²"_cp, t.f_ub);
        }
    }
}

double Calc_Fastener_Tension_Resistance(const FASTENER_RECORD* f, int full_strength, double gamma_M2, double gamma_M7,
                                        FILE* oli, int level) {
    const FASTENER_TENSION_RESULT t = Compute_Fastener_Tension_Resistance(f, full_strength, gamma_M2, gamma_M7);
    Print_Fastener_Tension_Resistance(t, oli, level);
    return t.F;
}

double Calc_Bolt_Elongation_Length(const FASTENER_RECORD* f, double t_ges, FILE* oli, int level) {
    if (!f) return 0.0;
    const double t_p = Get_Washer_Thickness(f->size, f->t_p, f->hv_set);
    const bool both = f->washers == 2;
    double L_b = t_ges;
    if (f->countersunk) {
        const bool head_given = f->t_k_s > 0.001, nut_given = f->t_m_s > 0.001;
        if (!head_given) L_b += f->t_k / 2.0 + (both ? t_p : 0.0);
        if (!nut_given) L_b += t_p + f->t_m / 2.0;
        if (oli && level >= 1) {
            if (level >= 2) Write_OLI_Text(oli, "%sDehnlänge einer Senkschraube "_cp, OLI_Line_Prefix);
            Write_OLI_Text(oli, "L╬\\b╬r = t╬\\ges╬r"_cp);
            if (!head_given) {
                Write_OLI_Text(oli, " + t╬\\k╬r/2"_cp);
                if (both) Write_OLI_Text(oli, " + t╬\\p╬r"_cp);
            }
            if (!nut_given) Write_OLI_Text(oli, " + t╬\\p╬r + t╬\\m╬r/2"_cp);
            Write_OLI_Text(oli, " = %.1lf mm", L_b);
            Write_OLI_Text(oli, ",  t╬\\ges╬r = %.1lf mm"_cp, t_ges);
            if (level >= 2) Write_OLI_Text(oli, "\n");
        }
        return L_b;
    }
    L_b += (both ? 2.0 : 1.0) * t_p + (f->t_k + f->t_m) / 2.0;
    if (oli && level >= 1) {
        if (level >= 2) Write_OLI_Text(oli, "%sDehnlänge einer Schraube "_cp, OLI_Line_Prefix);
        char factor[32];
        std::snprintf(factor, sizeof factor, "%s", both ? "2" : "");
        if (both) std::snprintf(factor, sizeof factor, "2%s", OLI_Multiply_Dot);
        Write_OLI_Text(oli, "L╬\\b╬r = t╬\\ges╬r + %st╬\\p╬r + (t╬\\k╬r+t╬\\m╬r)/2 = %.1lf mm"_cp, factor, L_b);
        Write_OLI_Text(oli, ",  t╬\\ges╬r = %.1lf mm"_cp, t_ges);
        if (level >= 2) Write_OLI_Text(oli, "\n");
    }
    return L_b;
}
