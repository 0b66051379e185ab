// Single resistances of a lap joint: shear, bearing, tension, punching, slip, block tearing.
#include "stahl_ec3/bolt_resistances.h"
#include "base/precondition.h"
#include "printlist/olitexts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/fastener_tables.h"

using check_print::LE;

namespace {

constexpr double kInvSqrt3 = 0.5773502691896258;
constexpr double kZeroPointSixPi = 1.8849555921538759;

// Second text of a result line: empty at level 1, ": " above.
const char* Colon(int level) { return level > 1 ? ": " : ""; }

// A resistance that cannot be formed (missing partial factor, strength or hole diameter).
int Not_Determinable(double* slot) {
    *slot = 0.0;
    return 1;
}

// alpha_v of a shear plane through the thread: 0.6 for the nearest classes 4.6, 5.6 and 8.8,
// 0.5 for all others (EN 1993-1-8 Table 3.4).
double Alpha_v_Thread(int nearest_class) {
    return (nearest_class == 0 || nearest_class == 2 || nearest_class == 5) ? 0.6 : 0.5;
}

// Packing-plate factor beta_p = 9 d / (8 d + 3 t_p) <= 1 (EN 1993-1-8 3.6.1 (12)); 1 when
// t_p <= d/3.
double Packing_Factor(double d, double t_p) {
    if (t_p <= d / 3.0 + 0.001) return 1.0;
    return std::min(1.0, 9.0 * d / (8.0 * d + 3.0 * t_p));
}

}  // namespace

double Get_Slip_Hole_Factor_ks(int hole) {
    static const double kKs[6] = {1.0, 0.85, 0.85, 0.76, 0.7, 0.63};
    return kKs[std::clamp(hole, 0, 5)];
}

double Calc_Long_Joint_Factor_beta_Lf(double L_j, double d) {
    if (!(L_j > 15.0 * d + 0.001)) return 1.0;
    return d > 0.0 ? std::max(0.75, 1.0 - (L_j - 15.0 * d) / (200.0 * d)) : 0.75;
}

double Get_Slip_Factor_mu(int slip_class) {
    static const double kMu[4] = {0.5, 0.4, 0.3, 0.2};
    return kMu[std::clamp(slip_class, 0, 3)];
}

double Calc_Slip_Preload(const FASTENER_RECORD* f, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(f != nullptr)) return 0.0;
    const double computed = Calc_Preload_Fp_C(f->fub, f->As, 0.0, nullptr, 0);
    if (f->Fp_C > 0.001 && f->Fp_C < computed + 0.1) {
        if (oli) Write_OLI_Text(oli, "F╬\\p,C╬r = %.1lf kN"_cp, f->Fp_C * 0.001);
        return f->Fp_C;
    }
    if (oli) Calc_Preload_Fp_C(f->fub, f->As, 0.0, oli, level);
    return computed;
}

namespace {

// Shear resistance per shear plane of a bolt, injection bolt, rivet or pin, with the values its
// print-out shows.
struct Shear_Result {
    bool pin_is_bolt = false;  // a bolt used as a pin
    bool thread = false;       // bolts: shear plane through the thread
    double alpha_v = 0.6;      // bolts: alpha_v; pins: 0.6 or the class factor of a bolt
    double A = 0;              // shear area: A or A_s of a bolt, A_0 of a rivet hole, A of a pin
    bool long_joint = false;
    double beta_Lf = 1;   // long-joint reduction of bolts
    double strength = 0;  // f_ub, f_ur or f_up
    double F_plane = 0;   // before the packing and M12 reductions
    bool packing = false, packing_reduces = false;
    double d_packing = 0;  // diameter of the packing rule; rivets their hole diameter
    double beta_p = 1;
    double F_packed = 0;  // after the packing reduction
    bool m12 = false;
    double m12_factor = 1;
    double F = 0;
};

// Computes the shear resistance per shear plane (fastener kind and partial factor checked).
void Calc_Shear_Values(const LAP_JOINT_RECORD* r, double gamma_M2, Shear_Result& s) {
    const FASTENER_RECORD& f = r->fastener;
    s.pin_is_bolt = f.kind == FASTENER_PIN && (r->switches & LJ_PIN_IS_BOLT);
    double F = 0.0;
    s.d_packing = f.d;
    if (f.kind == FASTENER_BOLT || f.kind == FASTENER_INJECTION) {
        // Shear plane and area.
        s.A = f.A;
        s.thread = r->switches & LJ_THREAD_IN_SHEAR_PLANE;
        if (s.thread) {
            s.alpha_v = Alpha_v_Thread(f.nearest_class);
            s.A = f.As;
        }
        // Long joint (EN 1993-1-8 3.8).
        s.long_joint = r->L_j > 15.0 * f.d + 0.001;
        if (s.long_joint) s.beta_Lf = Calc_Long_Joint_Factor_beta_Lf(r->L_j, f.d);
        s.strength = f.fub;
        F = s.beta_Lf * s.alpha_v * f.fub * s.A / gamma_M2;
    } else if (f.kind == FASTENER_RIVET) {
        // Rivet: A0 of the rivet hole, f_ur of the rivet material, no long-joint reduction.
        s.A = std::numbers::pi * f.d0 * f.d0 / 4.0;
        s.strength = f.material.fu;
        F = 0.6 * s.strength * s.A / gamma_M2;
        s.d_packing = f.d0;
    } else {
        // Pin (EN 1993-1-8 Table 3.10); a bolt used as a pin takes its class factor.
        const double d = f.d_pin;
        s.A = std::numbers::pi * d * d / 4.0;
        s.alpha_v = s.pin_is_bolt ? Alpha_v_Thread(f.nearest_class) : 0.6;
        s.strength = f.material.fu;
        F = s.alpha_v * s.strength * s.A / gamma_M2;
        s.d_packing = d;
    }
    s.F_plane = F;

    // Packing plate; a pin only when it is a bolt ("Trennschicht").
    s.packing = r->packing && (f.kind != FASTENER_PIN || s.pin_is_bolt);
    if (s.packing && !(r->t_p <= s.d_packing / 3.0 + 0.001)) {
        s.packing_reduces = true;
        s.beta_p = Packing_Factor(s.d_packing, r->t_p);
        F *= s.beta_p;
    }
    s.F_packed = F;

    // M12 bolts in holes with up to 2 mm clearance, after the packing reduction.
    if (s.m12) F *= s.m12_factor;
    s.F = F;
}

// The shear area and the resistance per shear plane.
void Print_Shear_Plane(const LAP_JOINT_RECORD* r, const Shear_Result& s, FILE* oli, int level) {
    if (!oli) return;
    const FASTENER_RECORD& f = r->fastener;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    const double F = s.F_plane;
    if (f.kind == FASTENER_BOLT || f.kind == FASTENER_INJECTION) {
        if (level >= 2) {
            if (s.thread) {
                Write_OLI_Text(oli, "%sGewinde in der Scherfuge: α╬\\v╬r = %.1lf"_cp, OLI_Line_Prefix, s.alpha_v);
                if (!f.user_strengths) Write_OLI_Text(oli, " für FK %s"_cp, Get_Bolt_Class_Name(f.bolt_class));
                Write_OLI_Text(oli, ",  A = %.2lf cm²"_cp, s.A * 0.01);
            } else {
                Write_OLI_Text(oli, "%sSchaft in der Scherfuge:  α╬\\v╬r = %.1lf,  A = %.2lf cm²"_cp, OLI_Line_Prefix,
                               s.alpha_v, s.A * 0.01);
            }
            Write_OLI_Text(oli, "\n");
            if (s.long_joint)
                Write_OLI_Text(
                    oli,
                    "%slanger Anschluss:  β╬\\Lf╬r = 1 - (L╬\\j╬r-15%sd)/(200%sd) = %.2lf ≥ 0.75,  L╬\\j╬r = %.1lf mm\n"_cp,
                    OLI_Line_Prefix, dot, dot, s.beta_Lf, r->L_j);
        }
        if (print) {
            Write_OLI_Text(oli, "%sAbschertragfähigkeit je Scherfuge%s F╬\\v,Rd╬r = "_cp, OLI_Line_Prefix,
                           Colon(level));
            if (s.beta_Lf < 0.99) Write_OLI_Text(oli, "β╬\\Lf╬r%s"_cp, dot);
            Write_OLI_Text(oli, "α╬\\v╬r%sf╬\\ub╬r%sA / γ╬\\M2╬r = %.2lf kN"_cp, dot, dot, F * 0.001);
            if (level == 1) {
                Write_OLI_Text(oli, ",  α╬\\v╬r = %.2lf"_cp, s.alpha_v);
                if (s.long_joint) Write_OLI_Text(oli, ",  β╬\\Lf╬r = %.2lf"_cp, s.beta_Lf);
            } else {
                Write_OLI_Text(oli, ",  f╬\\ub╬r = %.1lf N/mm²"_cp, s.strength);
            }
            Write_OLI_Text(oli, "\n");
        }
    } else if (f.kind == FASTENER_RIVET) {
        if (level >= 2)
            Write_OLI_Text(oli, "%sQuerschnittsfläche des Nietlochs:  A╬\\0╬r = π%sd╬\\0╬r²/4 = %.2lf cm²\n"_cp,
                           OLI_Line_Prefix, dot, s.A * 0.01);
        if (print) {
            Write_OLI_Text(
                oli,
                "%sAbschertragfähigkeit je Scherfuge%s F╬\\v,Rd╬r = (0.6%sf╬\\ur╬r%sA╬\\0╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, Colon(level), dot, dot, F * 0.001);
            if (level > 1) Write_OLI_Text(oli, ",  f╬\\ur╬r = %.1lf N/mm²"_cp, s.strength);
            Write_OLI_Text(oli, "\n");
        }
    } else {
        if (level >= 2)
            Write_OLI_Text(oli, "%sQuerschnittsfläche %s:  A = π%sd²/4 = %.2lf cm²\n"_cp, OLI_Line_Prefix,
                           s.pin_is_bolt ? "der Schraube" : "des Bolzens", dot, s.A * 0.01);
        if (print) {
            Write_OLI_Text(
                oli, "%sAbschertragfähigkeit je Scherfuge%s F╬\\v,Rd╬r = (%.1lf%sf╬\\up╬r%sA) / γ╬\\M2╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, Colon(level), s.alpha_v, dot, dot, F * 0.001);
            if (level > 1) Write_OLI_Text(oli, ",  f╬\\up╬r = %.1lf N/mm²"_cp, s.strength);
            Write_OLI_Text(oli, "\n");
        }
    }
}

// The packing-plate and M12 reductions.
void Print_Shear_Reductions(const LAP_JOINT_RECORD* r, const Shear_Result& s, FILE* oli, int level) {
    if (!oli) return;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    if (s.packing) {
        const char* object = s.pin_is_bolt ? "%sTrennschicht" : "%sFutterblech";
        const double d = s.d_packing;
        if (!s.packing_reduces) {
            if (level >= 2) {
                Write_OLI_Text(oli, object, OLI_Line_Prefix);
                Write_OLI_Text(oli,
                               " mit t╬\\p╬r ≤ d/3 = %.1lf mm:  Schertragfähigkeit muss nicht abgemindert werden!\n"_cp,
                               d / 3.0);
            }
        } else if (print) {
            Write_OLI_Text(oli, object, OLI_Line_Prefix);
            Write_OLI_Text(
                oli,
                " mit t╬\\p╬r = %.1lf mm > d/3 = %.1lf mm:  Abminderungsfaktor β╬\\p╬r = 9%sd/(8%sd+3%st╬\\p╬r) = %.2lf  →  F╬\\v,Rd╬r = %.2lf kN\n"_cp,
                r->t_p, d / 3.0, dot, dot, dot, s.beta_p, s.F_packed * 0.001);
        }
    }
    if (s.m12 && print && s.m12_factor < 0.999)
        Write_OLI_Text(
            oli,
            "%sM12-Schraube mit vergrößertem Lochspiel von maximal 2 mm:  Abminderungsfaktor %.2lf  →  F╬\\v,Rd╬r = %.2lf kN\n"_cp,
            OLI_Line_Prefix, s.m12_factor, s.F * 0.001);
}

}  // namespace

int Calc_Bolt_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const FASTENER_RECORD& f = r->fastener;
    const double gamma_M2 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M2);

    // Oversized holes: no shear resistance where the M12 rule does not cover the clearance.
    Shear_Result s;
    s.m12 = f.kind == FASTENER_BOLT && Get_M12_Clearance_Factor(&f, &s.m12_factor);
    if ((f.kind == FASTENER_BOLT || f.kind == FASTENER_INJECTION) && !s.m12 && f.hole == HOLE_OVERSIZED &&
        f.oversize_or_slot > f.clearance + 0.01) {
        r->F_v_Rd = 0.0;
        if (oli && level >= 1)
            Write_OLI_Text(
                oli, "%sEine Abschertragfähigkeit wird bei Schraubenlöchern mit großem Lochspiel nicht angesetzt.\n"_cp,
                OLI_Line_Prefix);
        return 0;
    }
    if (f.kind > FASTENER_PIN || f.kind < 0) {
        r->F_v_Rd = 0.0;
        return 0;
    }
    if (gamma_M2 < 0.001) return Not_Determinable(&r->F_v_Rd);

    Calc_Shear_Values(r, gamma_M2, s);
    Print_Shear_Plane(r, s, oli, level);
    // A zero strength, area or diameter leaves no resistance to check against.
    if (std::fabs(s.F_plane) < 0.001) return Not_Determinable(&r->F_v_Rd);
    Print_Shear_Reductions(r, s, oli, level);
    r->F_v_Rd = s.F;
    return s.F < -0.001 ? 1 : 0;
}

namespace {

// Reduction of the bearing resistance for the hole form.
enum class Bearing_Hole_Rule { none, slot_across, slot_along_full, slot_along_share, slot_along_none, oversized };

// Bearing resistance of a bolt, injection bolt or rivet, with the values its print-out shows.
struct Bearing_Result {
    bool rivet = false, stainless = false, m12 = false, deducted = false;
    double d = 0, d0 = 0, fu = 0, t = 0;
    double ratio = 0, alpha_d_i = 0, alpha_d_a = 0, alpha_b = 0;  // alpha_d_* only with p1 / e1
    double k1_i = 0, k1_a = 0, k1 = 0;
    bool k1_computed = false, single_row = false, single_row_exceeds = false;
    double product = 0;  // k1 alpha_b, capped at 1.5 for a single bolt row
    double F_basic = 0;  // before the hole and packing reductions
    Bearing_Hole_Rule hole_rule = Bearing_Hole_Rule::none;
    double slot_share = 0;  // percent
    double F_hole = 0;      // after the hole reduction
    bool packing = false, packing_reduces = false;
    double beta_p = 1;
    double F = 0;
};

// Computes the bearing resistance of one plate; false when it cannot be formed (missing
// partial factor, strength or hole diameter).
bool Calc_Bearing_Values(const LAP_JOINT_RECORD* r, const PLATE_RECORD& p, double e1, bool second, Bearing_Result& b) {
    const FASTENER_RECORD& f = r->fastener;
    b.rivet = f.kind == FASTENER_RIVET;
    const bool bolt_like = !b.rivet;  // bolts and injection bolts
    const double gamma_M2 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M2);

    // Diameters and strengths.
    b.d = b.rivet ? f.d0 : f.d;
    b.d0 = b.rivet ? f.d0 : f.d + Get_Lap_Joint_Clearance(&f);
    const double fub = b.rivet ? f.material.fu : f.fub;
    b.fu = p.material.fu;
    const double fy = p.material.fy;
    if (gamma_M2 < 0.001 || b.fu < 0.001 || b.d0 < 0.001) return false;

    // Stainless bolts: reduced ultimate strength of the plate.
    b.stainless = bolt_like && f.bolt_class >= BOLT_CLASS_STAINLESS_FIRST;
    if (b.stainless) b.fu = std::min(b.fu, 0.5 * fy + 0.6 * b.fu);

    // The M12 rule only suppresses the oversized-hole reduction.
    b.m12 = f.kind == FASTENER_BOLT && Get_M12_Clearance_Factor(&f, nullptr);

    // Thickness under a countersunk bolt.
    b.t = p.t;
    if (f.kind == FASTENER_BOLT && f.countersunk) {
        const double depth = second ? f.t_m_s : f.t_k_s;
        if (r->shear_planes != 2) {
            b.t -= depth / 2.0;
            b.deducted = depth > 0.001;
        } else if (second && f.t_m_s > 0.001) {
            const double used = std::max(f.t_k_s, f.t_m_s);
            b.t -= used / 2.0;
            b.deducted = used > 0.001;
        }
    }

    // alpha_b in force direction; always capped by f_ub/f_u and 1.
    b.ratio = fub / b.fu;
    b.alpha_b = std::min(b.ratio, 1.0);
    if (r->p1 > 0.1) {
        b.alpha_d_i = r->p1 / (3.0 * b.d0) - 0.25;
        b.alpha_b = std::min(b.alpha_b, b.alpha_d_i);
    }
    if (e1 > 0.1) {
        b.alpha_d_a = e1 / (3.0 * b.d0);
        b.alpha_b = std::min(b.alpha_b, b.alpha_d_a);
    }

    // k1 across the force direction.
    const double p2 = r->p2, e2 = r->e2;
    b.k1_i = p2 > 0.001 ? 1.4 * p2 / b.d0 - 1.7 : 2.5;
    b.k1 = 2.5;
    if (e2 > 0.001) {
        b.k1_a = 2.8 * e2 / b.d0 - 1.7;
        if (p2 > 0.001 && b.k1_i < b.k1_a) b.k1_a = b.k1_i;
        if (p2 > 0.1 || e2 > 0.1) {
            b.k1 = std::min({b.k1_i, b.k1_a, 2.5});
            b.k1_computed = true;
        }
    } else if (p2 > 0.1) {
        b.k1 = std::min(b.k1_i, 2.5);
        b.k1_computed = true;
    }

    // Single-lap joint with one bolt row: k1 alpha_b <= 1.5 (EN 1993-1-8 3.6.1 (10)).
    b.product = b.k1 * b.alpha_b;
    b.single_row = bolt_like && r->shear_planes == 1 && r->p1 < 0.001 && (r->switches & LJ_SINGLE_BOLT_ROW);
    if (b.single_row) {
        b.single_row_exceeds = static_cast<float>(b.product) > 1.5f;
        if (b.single_row_exceeds) b.product = 1.5;
    }

    double F = b.product * b.fu * b.d * b.t / gamma_M2;
    b.F_basic = F;

    // Slotted and oversized holes (EN 1993-1-8 Table 3.4 notes).
    if (bolt_like) {
        if (f.hole == HOLE_SHORT_SLOT_PERP || f.hole == HOLE_LONG_SLOT_PERP) {
            F *= 0.6;
            b.hole_rule = Bearing_Hole_Rule::slot_across;
        } else if (f.hole == HOLE_SHORT_SLOT_PAR || f.hole == HOLE_LONG_SLOT_PAR) {
            b.slot_share = r->slot_share;
            if (b.slot_share > 99.9) {
                b.hole_rule = Bearing_Hole_Rule::slot_along_full;
            } else if (b.slot_share >= 0.1) {
                F *= b.slot_share / 100.0;
                b.hole_rule = Bearing_Hole_Rule::slot_along_share;
            } else {
                F = 0.0;
                b.hole_rule = Bearing_Hole_Rule::slot_along_none;
            }
        } else if (f.hole == HOLE_OVERSIZED && f.oversize_or_slot > f.clearance + 0.01 && !b.m12) {
            F *= 0.8;
            b.hole_rule = Bearing_Hole_Rule::oversized;
        }
    }
    b.F_hole = F;

    // Packing plate.
    b.packing = r->packing;
    if (b.packing && r->t_p > b.d / 3.0 + 0.001) {
        b.packing_reduces = true;
        b.beta_p = Packing_Factor(b.d, r->t_p);
        F *= b.beta_p;
    }
    b.F = F;
    return true;
}

void Print_Bearing_Values(const LAP_JOINT_RECORD* r, double e1, const Bearing_Result& b, FILE* oli, int level) {
    if (!oli) return;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    const char* object = b.rivet ? "r Niet" : " Schraube";
    if (level >= 2) {
        if (r->p1 > 0.1)
            Write_OLI_Text(
                oli,
                "%sin Kraftrichtung wirkend:  α╬\\d,i╬r = p╬\\1╬r/(3%sd╬\\0╬r)-1/4 = %.2lf  (innen liegende%s)\n"_cp,
                OLI_Line_Prefix, dot, b.alpha_d_i, object);
        if (e1 > 0.1)
            Write_OLI_Text(
                oli, "%sin Kraftrichtung wirkend:  α╬\\d,a╬r = e╬\\1╬r/(3%sd╬\\0╬r) = %.2lf  (am Rand liegende%s)\n"_cp,
                OLI_Line_Prefix, dot, b.alpha_d_a, object);
        if (r->p1 > 0.1 || e1 > 0.1)
            Write_OLI_Text(
                oli,
                "%s  →  α╬\\b╬r = %.2lf  (der kleinste Wert von  α╬\\d╬r  oder  f╬\\ub╬r/f╬\\u╬r = %.2lf  oder  1.0)\n"_cp,
                OLI_Line_Prefix, b.alpha_b, b.ratio);
        else Write_OLI_Text(oli, "%sin Kraftrichtung wirkend:  α╬\\b╬r = %.2lf\n"_cp, OLI_Line_Prefix, b.alpha_b);
        if (b.stainless)
            Write_OLI_Text(oli,
                           "%s  mit f╬\\u╬r = 0.5%sf╬\\y╬r + 0.6%sf╬\\u╬r = %.1lf N/mm² ≤ f╬\\u╬r  (Edelstahl)\n"_cp,
                           OLI_Line_Prefix, dot, dot, b.fu);

        const double p2 = r->p2, e2 = r->e2;
        if (e2 > 0.001) {
            if (p2 > 0.001)
                Write_OLI_Text(
                    oli,
                    "%squer zur Kraftrichtung wirkend:  k╬\\1,i╬r = 1.4%sp╬\\2╬r/d╬\\0╬r-1.7 = %.2lf  (innen liegende%s)\n"_cp,
                    OLI_Line_Prefix, dot, b.k1_i, object);
            char list[96];
            if (p2 > 0.001)
                std::snprintf(list, sizeof list, "2.8%se╬\\2╬r/d╬\\0╬r-1.7, 1.4%sp╬\\2╬r/d╬\\0╬r-1.7"_cp, dot, dot);
            else std::snprintf(list, sizeof list, "2.8%se╬\\2╬r/d╬\\0╬r-1.7"_cp, dot);
            Write_OLI_Text(oli,
                           "%squer zur Kraftrichtung wirkend:  k╬\\1,a╬r = min(%s) = %.2lf  (am Rand liegende%s)\n"_cp,
                           OLI_Line_Prefix, list, b.k1_a, object);
        } else if (p2 > 0.1) {
            Write_OLI_Text(
                oli,
                "%squer zur Kraftrichtung wirkend:  k╬\\1,i╬r = 1.4%sp╬\\2╬r/d╬\\0╬r-1.7 = %.2lf  (innen liegende%s)\n"_cp,
                OLI_Line_Prefix, dot, b.k1_i, object);
        }
        if (b.k1_computed)
            Write_OLI_Text(oli, "%s  →  k╬\\1╬r = %.2lf  (der kleinste Wert von  k╬\\1╬r  oder  2.5)\n"_cp,
                           OLI_Line_Prefix, b.k1);
        else Write_OLI_Text(oli, "%squer zur Kraftrichtung wirkend:  k╬\\1╬r = %.2lf\n"_cp, OLI_Line_Prefix, b.k1);

        if (b.single_row) {
            const double product = b.single_row_exceeds ? b.k1 * b.alpha_b : b.product;
            Write_OLI_Text(
                oli, "%s1-schnittiger Anschluss mit nur einer Schraubenreihe:  k╬\\1╬r%sα╬\\b╬r = %.2lf %s 1.5"_cp,
                OLI_Line_Prefix, dot, product, LE(product, 1.5));
            if (b.single_row_exceeds) Write_OLI_Text(oli, "  →  k╬\\1╬r%sα╬\\b╬r = %.2lf"_cp, dot, 1.5);
            Write_OLI_Text(oli, "\n");
        }
    }

    if (print) {
        Write_OLI_Text(
            oli,
            "%sLochleibungstragfähigkeit%s F╬\\b,Rd╬r = (k╬\\1╬r%sα╬\\b╬r%sf╬\\u╬r%sd%st) / γ╬\\M2╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, Colon(level), dot, dot, dot, dot, b.F_basic * 0.001);
        if (level == 1) {
            if (b.single_row) Write_OLI_Text(oli, ",  k╬\\1╬r%sα╬\\b╬r = %.2lf"_cp, dot, b.product);
            else Write_OLI_Text(oli, ",  k╬\\1╬r = %.2lf,  α╬\\b╬r = %.2lf"_cp, b.k1, b.alpha_b);
        } else {
            Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²%s,  t = %.1lf mm"_cp, b.fu, b.stainless ? " (s.o.)" : "",
                           b.t);
            if (b.deducted) Write_OLI_Text(oli, " (Senkschraube)");
            else Write_OLI_Text(oli, ",  d = %.1lf mm", b.d);
        }
        Write_OLI_Text(oli, "\n");

        switch (b.hole_rule) {
            case Bearing_Hole_Rule::none: break;
            case Bearing_Hole_Rule::slot_across:
                Write_OLI_Text(
                    oli,
                    "%sLangloch quer zur Kraftrichtung  →  Lochleibungstragfähigkeit wird mit 0.6 abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.F_hole * 0.001);
                break;
            case Bearing_Hole_Rule::slot_along_full:
                Write_OLI_Text(oli,
                               "%sLangloch in Kraftrichtung  →  Lochleibungstragfähigkeit wird voll angesetzt\n"_cp,
                               OLI_Line_Prefix);
                break;
            case Bearing_Hole_Rule::slot_along_share:
                Write_OLI_Text(
                    oli,
                    "%sLangloch in Kraftrichtung  →  Lochleibungstragfähigkeit wird mit %.1lf abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.slot_share / 100.0, b.F_hole * 0.001);
                break;
            case Bearing_Hole_Rule::slot_along_none:
                Write_OLI_Text(oli,
                               "%sLangloch in Kraftrichtung  →  keine Lochleibungstragfähigkeit (F╬\\b,Rd╬r = 0)\n"_cp,
                               OLI_Line_Prefix);
                break;
            case Bearing_Hole_Rule::oversized:
                Write_OLI_Text(
                    oli,
                    "%sGroßes Lochspiel  →  Lochleibungstragfähigkeit wird mit 0.8 abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.F_hole * 0.001);
                break;
        }
    }

    if (b.packing) {
        if (!b.packing_reduces) {
            if (level >= 2)
                Write_OLI_Text(
                    oli,
                    "%sFutterblech mit t╬\\p╬r ≤ d/3 = %.1lf mm:  Schertragfähigkeit muss nicht abgemindert werden!\n"_cp,
                    OLI_Line_Prefix, b.d / 3.0);
        } else if (print) {
            Write_OLI_Text(
                oli,
                "%sFutterblech mit t╬\\p╬r = %.1lf mm > d/3 = %.1lf mm:  Abminderungsfaktor β╬\\p╬r = 9%sd/(8%sd+3%st╬\\p╬r) = %.2lf  →  F╬\\b,Rd╬r = %.2lf kN\n"_cp,
                OLI_Line_Prefix, r->t_p, b.d / 3.0, dot, dot, dot, b.beta_p, b.F * 0.001);
        }
    }
}

}  // namespace

int Calc_Bolt_Bearing_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const FASTENER_RECORD& f = r->fastener;
    if (f.kind > FASTENER_PIN || f.kind < 0) return 0;
    const bool second = plate == 2;
    const PLATE_RECORD& p = second ? r->plate_2 : r->plate_1;
    double* slot = second ? &r->F_b_Rd_2 : &r->F_b_Rd_1;
    const double e1 = second ? r->e1_2 : r->e1_1;
    const char* dot = OLI_Multiply_Dot;
    const bool print = oli && level >= 1;

    if (f.kind == FASTENER_PIN) {
        // EN 1993-1-8 Table 3.10: F_b,Rd = 1.5 t d f_y,min / gamma_M0.
        const double gamma_M0 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M0);
        if (gamma_M0 < 0.001) return Not_Determinable(slot);
        const double fy_min = std::min(p.material.fy, f.material.fy);
        const double F = 1.5 * p.t * f.d_pin * fy_min / gamma_M0;
        if (print) {
            Write_OLI_Text(
                oli, "%sLochleibungstragfähigkeit%s F╬\\b,Rd╬r = (1.5%sf╬\\y,min╬r%sd%st) / γ╬\\M0╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, Colon(level), dot, dot, dot, F * 0.001);
            if (level > 1) Write_OLI_Text(oli, ",  f╬\\y,min╬r = %.1lf N/mm²,  t = %.1lf mm"_cp, fy_min, p.t);
            Write_OLI_Text(oli, "\n");
        }
        *slot = F;
        return F < -0.001 ? 1 : 0;
    }

    Bearing_Result b;
    if (!Calc_Bearing_Values(r, p, e1, second, b)) return Not_Determinable(slot);
    Print_Bearing_Values(r, e1, b, oli, level);
    *slot = b.F;
    return b.F < -0.001 ? 1 : 0;
}

int Calc_Bolt_Tension_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const FASTENER_RECORD& f = r->fastener;
    if (f.kind == FASTENER_INJECTION) return 0;
    const double gamma_M2 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M2);
    const double gamma_M7 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M7);
    if (gamma_M2 < 0.001) return Not_Determinable(&r->F_t_Rd);
    if (oli) {
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (level >= 1)
            Write_OLI_Text(oli,
                           f.kind == FASTENER_RIVET ? "Zugtragfähigkeit eines Niets%s "_cp
                                                    : "Zugtragfähigkeit einer Schraube%s "_cp,
                           Colon(level));
    }
    const double F = Calc_Fastener_Tension_Resistance(&f, r->full_strength, gamma_M2, gamma_M7, oli, level);
    if (oli) Write_OLI_Text(oli, "\n");
    r->F_t_Rd = F;
    if (std::fabs(F) < 0.001) return 1;  // no strength or area: not determinable
    return F < -0.001 ? 1 : 0;
}

int Calc_Punching_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const FASTENER_RECORD& f = r->fastener;
    if (f.kind == FASTENER_RIVET) return 0;
    const double gamma_M2 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M2);
    if (gamma_M2 < 0.001) return Not_Determinable(&r->B_p_Rd);

    // Plate 2; in a single-lap joint the plate with the smaller t f_u.
    const PLATE_RECORD* p = &r->plate_2;
    if (r->shear_planes != 2 && r->plate_1.t * r->plate_1.material.fu < r->plate_2.t * r->plate_2.material.fu)
        p = &r->plate_1;
    const double t = p->t, fu = p->material.fu;

    // Mean of across flats and across corners; a countersunk head limits it.
    double d_m = (f.s + f.e) / 2.0;
    if (f.countersunk) d_m = std::min(d_m, f.d_k);

    // Punching resistance with the mean diameter d_m.
    const double B = kZeroPointSixPi * d_m * t * fu / gamma_M2;
    r->B_p_Rd = B;
    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        Write_OLI_Text(
            oli,
            "%sDurchstanztragfähigkeit%s B╬\\p,Rd╬r = (0.6%sπ%sd╬\\m╬r%st╬\\p╬r%sf╬\\u╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, Colon(level), dot, dot, dot, dot, B * 0.001);
        if (level == 1) {
            Write_OLI_Text(oli, ",  t╬\\p╬r = %.1lf mm"_cp, t);
        } else {
            Write_OLI_Text(oli, ",  d╬\\m╬r = %.1lf mm"_cp, d_m);
            Write_OLI_Text(oli, ",  t╬\\p╬r = %.1lf mm"_cp, t);
            Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²"_cp, fu);
        }
        Write_OLI_Text(oli, "\n");
    }
    if (std::fabs(B) < 0.001) return 1;  // no head size, thickness or strength: not determinable
    return B < -0.001 ? 1 : 0;
}

int Calc_Slip_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const FASTENER_RECORD& f = r->fastener;
    if (f.kind == FASTENER_RIVET) return 0;
    if (!f.slip_resistant) {
        if (oli) Write_OLI_Alert_Line(oli, "Schraube nicht gleitfest (kontrolliert voll) vorgespannt");
        return 1;
    }
    const double gamma_M3 = Get_Lap_Joint_Factor(r, &PARTIAL_FACTOR_SET::gamma_M3);
    if (gamma_M3 < 0.001) {
        r->F_s_Rd = 0.0;
        return 1;
    }

    // EN 1993-1-8 Tables 3.6 and 3.7.
    const int n = r->shear_planes;
    const int hole = std::clamp(f.hole, 0, 5);
    const double k_s = Get_Slip_Hole_Factor_ks(hole);
    const double mu = Get_Slip_Factor_mu(r->slip_class);
    const char* dot = OLI_Multiply_Dot;

    // Hole factor k_s and number of friction surfaces into the print-out.
    if (oli && level >= 2) {
        Write_OLI_Text(oli, "%sBemessungswert des Gleitwiderstands:\n", OLI_Line_Prefix);
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        switch (hole) {
            case HOLE_NORMAL: Write_OLI_Text(oli, "Normales Lochspiel"); break;
            case HOLE_OVERSIZED: Write_OLI_Text(oli, "Übergroßes Loch"_cp); break;
            case HOLE_SHORT_SLOT_PERP: Write_OLI_Text(oli, "Kurzes Langloch %s zur Kraftrichtung", "s"); break;
            case HOLE_SHORT_SLOT_PAR: Write_OLI_Text(oli, "Kurzes Langloch %s zur Kraftrichtung", "p"); break;
            case HOLE_LONG_SLOT_PERP: Write_OLI_Text(oli, "Großes Langloch %s zur Kraftrichtung"_cp, "s"); break;
            default: Write_OLI_Text(oli, "Großes Langloch %s zur Kraftrichtung"_cp, "p"); break;
        }
        Write_OLI_Text(oli, "  →  Beiwert k╬\\s╬r = %.2lf\n"_cp, k_s);
        Write_OLI_Text(oli, "%sAnzahl Reibflächen n = %d\n"_cp, OLI_Line_Prefix, n);
    }

    // Preload F_p,C = 0.7 f_ub A_s; a smaller given preload governs. Only printed with the
    // result lines (level 1 and above), so that a level-0 print keeps whole lines.
    const bool print = oli && level >= 1;
    if (print) Write_OLI_Text(oli, "%sVorspannkraft ", OLI_Line_Prefix);
    const double F_p_C = Calc_Slip_Preload(&f, print ? oli : nullptr, level);
    if (print) Write_OLI_Text(oli, "\n");
    r->F_p_C = F_p_C;
    if (F_p_C < 0.001) {
        r->F_s_Rd = 0.0;  // no preload: not determinable
        return 1;
    }

    // Category C with tension (EN 1993-1-8 (3.8a)).
    const bool combined =
        f.kind == FASTENER_BOLT && r->forces_given && r->F_t_Ed > 0.001 && r->tension_category != TENSION_CATEGORY_NONE;
    const double F = combined ? k_s * n * mu * (F_p_C - 0.8 * r->F_t_Ed) / gamma_M3 : k_s * n * mu * F_p_C / gamma_M3;

    // Print-out of the slip resistance.
    if (print) {
        if (combined) {
            Write_OLI_Text(oli, "%sGleitwiderstand im GZT (kombinierte Scher- und Zugbeanspr.)%s\n"_cp, OLI_Line_Prefix,
                           Colon(level));
            Write_OLI_Text(oli,
                           "%s  F╬\\s,Rd╬r = (k╬\\s╬r%sn%sμ%s(F╬\\p,C╬r-0.8%sF╬\\t,Ed╬r)) / γ╬\\M3╬r = %.2lf kN"_cp,
                           OLI_Line_Prefix, dot, dot, dot, dot, F * 0.001);
        } else {
            Write_OLI_Text(
                oli, "%sGleitwiderstand im GZT%s F╬\\s,Rd╬r = (k╬\\s╬r%sn%sμ%sF╬\\p,C╬r) / γ╬\\M3╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, Colon(level), dot, dot, dot, F * 0.001);
        }
        if (level == 1) Write_OLI_Text(oli, ",  k╬\\s╬r = %.2lf,  n = %d"_cp, k_s, n);
        // The friction factor is the one value of the formula the reader cannot find elsewhere.
        Write_OLI_Text(oli, ",  μ = %.2lf (Gleitflächenklasse %c)\n"_cp, mu,
                       static_cast<char>('A' + std::clamp(r->slip_class, 0, 3)));
    }

    // The resistance into the joint record.
    r->F_s_Rd = F;
    return F < -0.001 ? 1 : 0;
}

double Calc_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy, double fu,
                                     double gamma_M0, double gamma_M2, FILE* oli, int level) {
    if (gamma_M2 < 0.001 || gamma_M0 < 0.001) return 0.0;
    const double A_nt = t * l_nt, A_nv = t * l_nv;
    const double shear = A_nv * fy * kInvSqrt3 / gamma_M0;
    const double tension = (centric ? 1.0 : 0.5) * A_nt * fu / gamma_M2;
    const double V = tension + shear;
    if (oli && level >= 1) {
        const char* dot = OLI_Multiply_Dot;
        if (level > 1)
            Write_OLI_Text(oli,
                           centric ? "%ssymmetrisch angeordnete Schraubengruppe unter zentrischer Belastung:\n"
                                   : "%sSchraubengruppe unter exzentrischer Belastung:\n",
                           OLI_Line_Prefix);
        if (centric)
            Write_OLI_Text(
                oli,
                "%sSchubwiderstand V╬\\eff,Rd╬r = (A╬\\nt╬r%sf╬\\u╬r) / γ╬\\M2╬r + (A╬\\nv╬r%sf╬\\y╬r/3╬/1/2╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, dot, dot, V * 0.001);
        else
            Write_OLI_Text(
                oli,
                "%sSchubwiderstand V╬\\eff,Rd╬r = (0.5%sA╬\\nt╬r%sf╬\\u╬r) / γ╬\\M2╬r + (A╬\\nv╬r%sf╬\\y╬r/3╬/1/2╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
                OLI_Line_Prefix, dot, dot, dot, V * 0.001);
        if (level > 1) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  f╬\\y╬r = %.1lf N/mm²"_cp, fu, fy);
        Write_OLI_Text(oli, "\n");
    }
    return V;
}
