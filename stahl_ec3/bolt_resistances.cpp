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

// 1 / sqrt(3), which turns a yield strength into a shear yield strength in the block tearing
// formula.
constexpr double kInvSqrt3 = 0.5773502691896258;
// 0.6 times pi, the constant part of the punching formula.
constexpr double kZeroPointSixPi = 1.8849555921538759;

// Second text of a result line: empty at level 1, ": " above.
const char* Colon(int level) { return level > 1 ? ": " : ""; }

// alpha_v of a shear plane through the thread: 0.6 for the nearest classes 4.6, 5.6 and 8.8,
// 0.5 for all others (EN 1993-1-8 Table 3.4).
double Alpha_v_Thread(int nearest_class) {
    return (nearest_class == 0 || nearest_class == 2 || nearest_class == 5) ? 0.6 : 0.5;
}

// Packing-plate factor beta_p = 9 d / (8 d + 3 t_p) <= 1 (EN 1993-1-8 3.6.1 (12)); 1 when
// t_p <= d/3.
double Packing_Factor(double d, double t_p) {
    // At t_p = d / 3 the formula gives 9 d / (8 d + d) = 1, so there is no jump at the limit. For
    // d = 20 and t_p = 10 it gives 180 / 190 = 0.947.
    if (t_p <= d / 3.0 + 0.001) return 1.0;
    return std::min(1.0, 9.0 * d / (8.0 * d + 3.0 * t_p));
}

}  // namespace

// The hole code is the table index. Codes outside 0 to 5 are clamped, so a wrong code yields the
// nearest end of the table instead of a read outside it.
double Get_Slip_Hole_Factor_ks(int hole) {
    static const double kKs[6] = {1.0, 0.85, 0.85, 0.76, 0.7, 0.63};
    return kKs[std::clamp(hole, 0, 5)];
}

// For d = 20 and L_j = 500 the excess over 15 d is 200, giving 1 - 200 / 4000 = 0.95. The floor of
// 0.75 is reached at L_j = 65 d. A diameter of zero goes straight to the floor, which avoids the
// division.
double Calc_Long_Joint_Factor_beta_Lf(double L_j, double d) {
    if (!(L_j > 15.0 * d + 0.001)) return 1.0;
    return d > 0.0 ? std::max(0.75, 1.0 - (L_j - 15.0 * d) / (200.0 * d)) : 0.75;
}

// Classes 0 to 3 are printed as A to D by Print_Slip_Resistance; values outside are clamped.
double Get_Slip_Factor_mu(int slip_class) {
    static const double kMu[4] = {0.5, 0.4, 0.3, 0.2};
    return kMu[std::clamp(slip_class, 0, 3)];
}

SLIP_PRELOAD_RESULT Compute_Slip_Preload(const FASTENER_RECORD& f) {
    SLIP_PRELOAD_RESULT p;
    p.computed = Compute_Preload_Fp_C(f.fub, f.As, 0.0);
    // A given preload counts if it does not exceed the computed one by 0.1 N or more. With 110000
    // N computed, 100000 N given is used, while 120000 N given is ignored in favour of the
    // computed value.
    p.given = f.Fp_C > 0.001 && f.Fp_C < p.computed.F + 0.1;
    p.F = p.given ? f.Fp_C : p.computed.F;
    return p;
}

void Print_Slip_Preload(const SLIP_PRELOAD_RESULT& p, FILE* oli, int level) {
    if (!oli) return;
    // A given preload is printed as a bare value, since no formula led to it; a computed one
    // brings its derivation.
    if (p.given) Write_OLI_Text(oli, "F╬\\p,C╬r = %.1lf kN"_cp, p.F * 0.001);
    else Print_Preload_Fp_C(p.computed, oli, level);
}

// Computes and prints in one step for a fastener on its own. The slip check calls the two parts
// separately, so that computing stays free of output.
double Calc_Slip_Preload(const FASTENER_RECORD* f, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(f != nullptr)) return 0.0;
    const SLIP_PRELOAD_RESULT p = Compute_Slip_Preload(*f);
    Print_Slip_Preload(p, oli, level);
    return p.F;
}

namespace {

// Computes the shear resistance per shear plane (fastener kind and partial factor checked).
void Calc_Shear_Values(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f, double gamma_M2, BOLT_SHEAR_RESULT& s) {
    // The switch lets a pin count as a bolt: it then takes the class factor alpha_v and the
    // packing reduction, while its strength still comes from the pin's material.
    s.pin_is_bolt = f.kind == FASTENER_PIN && (r.switches & LJ_PIN_IS_BOLT);
    s.user_strengths = f.user_strengths != 0;
    s.bolt_class = f.bolt_class;
    s.L_j = r.L_j;
    s.t_p = r.t_p;
    double F = 0.0;
    // The diameter that the packing rule compares with the plate. The rivet branch replaces it by
    // the hole diameter and the pin branch by the pin diameter.
    s.d_packing = f.d;
    if (f.kind == FASTENER_BOLT || f.kind == FASTENER_INJECTION) {
        // Shear plane and area.
        s.A = f.A;
        s.thread = r.switches & LJ_THREAD_IN_SHEAR_PLANE;
        // With the thread in the shear plane, area and factor change together. Otherwise the shank
        // area is used, and alpha_v keeps the value BOLT_SHEAR_RESULT starts with.
        if (s.thread) {
            s.alpha_v = Alpha_v_Thread(f.nearest_class);
            s.A = f.As;
        }
        // Long joint (EN 1993-1-8 3.8).
        s.long_joint = r.L_j > 15.0 * f.d + 0.001;
        if (s.long_joint) s.beta_Lf = Calc_Long_Joint_Factor_beta_Lf(r.L_j, f.d);
        s.strength = f.fub;
        // With f_ub = 800, A_s = 245 mm², alpha_v = 0.6, no long joint and gamma_M2 = 1.25 this
        // gives 94080 N.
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
    // Kept before the reductions, because the first printed line shows this value and
    // Compute_Bolt_Shear_Resistance tests it for zero.
    s.F_plane = F;

    // Packing plate; a pin only when it is a bolt ("Trennschicht").
    s.packing = r.packing && (f.kind != FASTENER_PIN || s.pin_is_bolt);
    // The same limit as in Packing_Factor. The separate flag tells the print-out whether to state
    // a reduction or that none is needed.
    if (s.packing && !(r.t_p <= s.d_packing / 3.0 + 0.001)) {
        s.packing_reduces = true;
        s.beta_p = Packing_Factor(s.d_packing, r.t_p);
        F *= s.beta_p;
    }
    // The packing line prints this intermediate value, so it must be stored before the M12 factor
    // is applied.
    s.F_packed = F;

    // M12 bolts in holes with up to 2 mm clearance, after the packing reduction.
    if (s.m12) F *= s.m12_factor;
    // The value after all reductions, which Store_Bolt_Shear_Resistance puts into the joint
    // record.
    s.F = F;
}

// The shear area and the resistance per shear plane.
void Print_Shear_Plane(const BOLT_SHEAR_RESULT& s, FILE* oli, int level) {
    if (!oli) return;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    // Forces are held in N and printed in kN, hence the factor 0.001 in the output below; the
    // areas in mm² take 0.01 to become cm².
    const double F = s.F_plane;
    if (s.kind == FASTENER_BOLT || s.kind == FASTENER_INJECTION) {
        if (level >= 2) {
            // Shows whether thread or shank lies in the shear plane. The bolt class is left out
            // when the user entered the strengths, as alpha_v is then not explained by a class
            // name.
            if (s.thread) {
                Write_OLI_Text(oli, "%sGewinde in der Scherfuge: α╬\\v╬r = %.1lf"_cp, OLI_Line_Prefix, s.alpha_v);
                if (!s.user_strengths) Write_OLI_Text(oli, " für FK %s"_cp, Get_Bolt_Class_Name(s.bolt_class));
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
                    OLI_Line_Prefix, dot, dot, s.beta_Lf, s.L_j);
        }
        if (print) {
            Write_OLI_Text(oli, "%sAbschertragfähigkeit je Scherfuge%s F╬\\v,Rd╬r = "_cp, OLI_Line_Prefix,
                           Colon(level));
            // The factor joins the printed formula when it is below 0.99, so a joint barely over
            // the limit shows the formula without it.
            if (s.beta_Lf < 0.99) Write_OLI_Text(oli, "β╬\\Lf╬r%s"_cp, dot);
            Write_OLI_Text(oli, "α╬\\v╬r%sf╬\\ub╬r%sA / γ╬\\M2╬r = %.2lf kN"_cp, dot, dot, F * 0.001);
            // Level 1 has no derivation lines, so the factors follow the result on the same line;
            // from level 2 they stand above, and the strength is added here.
            if (level == 1) {
                Write_OLI_Text(oli, ",  α╬\\v╬r = %.2lf"_cp, s.alpha_v);
                if (s.long_joint) Write_OLI_Text(oli, ",  β╬\\Lf╬r = %.2lf"_cp, s.beta_Lf);
            } else {
                Write_OLI_Text(oli, ",  f╬\\ub╬r = %.1lf N/mm²"_cp, s.strength);
            }
            Write_OLI_Text(oli, "\n");
        }
    } else if (s.kind == FASTENER_RIVET) {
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
void Print_Shear_Reductions(const BOLT_SHEAR_RESULT& s, FILE* oli, int level) {
    if (!oli) return;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    if (s.packing) {
        // This text is itself a format string. Both variants must keep exactly one %s, which takes
        // the line prefix.
        const char* object = s.pin_is_bolt ? "%sTrennschicht" : "%sFutterblech";
        const double d = s.d_packing;
        // That no reduction is needed is a remark for level 2; a reduction changes the result and
        // is therefore reported from level 1.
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
                s.t_p, d / 3.0, dot, dot, dot, s.beta_p, s.F_packed * 0.001);
        }
    }
    // When the M12 rule applies with a factor of practically 1 nothing is reduced, and no line is
    // written.
    if (s.m12 && print && s.m12_factor < 0.999)
        Write_OLI_Text(
            oli,
            "%sM12-Schraube mit vergrößertem Lochspiel von maximal 2 mm:  Abminderungsfaktor %.2lf  →  F╬\\v,Rd╬r = %.2lf kN\n"_cp,
            OLI_Line_Prefix, s.m12_factor, s.F * 0.001);
}

}  // namespace

// Forms the shear result without touching the record or the print list. The checks run from
// special to general: the oversized-hole exclusion, kinds without shear, the missing partial
// factor, then the formula. In the result, code 1 marks a resistance that is negative or cannot be
// determined.
BOLT_SHEAR_RESULT Compute_Bolt_Shear_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f) {
    BOLT_SHEAR_RESULT s;
    s.kind = f.kind;
    const double gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);

    // Oversized holes: no shear resistance where the M12 rule does not cover the clearance.
    s.m12 = f.kind == FASTENER_BOLT && Get_M12_Clearance_Factor(&f, &s.m12_factor);
    // An oversized hole counts as such when its clearance exceeds the fastener's normal one by
    // more than 0.01 mm. The exclusion is a valid result, not an error, so the code is left alone.
    if ((f.kind == FASTENER_BOLT || f.kind == FASTENER_INJECTION) && !s.m12 && f.hole == HOLE_OVERSIZED &&
        f.oversize_or_slot > f.clearance + 0.01) {
        s.stage = BOLT_RESISTANCE_STAGE::computed;
        s.oversized_no_shear = true;
        return s;
    }
    if (f.kind > FASTENER_PIN || f.kind < 0) {
        s.stage = BOLT_RESISTANCE_STAGE::computed;  // F_v,Rd = 0 for a kind without shear
        return s;
    }
    // gamma_M2 is a divisor in all three shear formulas, so the function stops here before
    // dividing by a missing value.
    if (gamma_M2 < 0.001) {
        s.stage = BOLT_RESISTANCE_STAGE::not_determinable;
        s.code = 1;
        return s;
    }

    // Marks that the formula was evaluated. The print-out may then show the shear plane line even
    // if the result below turns out to be not determinable.
    s.formula = true;
    Calc_Shear_Values(r, f, gamma_M2, s);
    // A zero strength, area or diameter leaves no resistance to check against.
    if (std::fabs(s.F_plane) < 0.001) {
        s.stage = BOLT_RESISTANCE_STAGE::not_determinable;
        s.F = 0.0;
        s.code = 1;
        return s;
    }
    s.stage = BOLT_RESISTANCE_STAGE::computed;
    // A negative resistance counts as computed and is printed, but the code reports it as an
    // error.
    s.code = s.F < -0.001 ? 1 : 0;
    return s;
}

void Print_Bolt_Shear_Resistance(const BOLT_SHEAR_RESULT& s, FILE* oli, int level) {
    if (!oli) return;
    // This case is tested before the formula flag, because that flag is not set here and the
    // explanation would be lost.
    if (s.oversized_no_shear) {
        if (level >= 1)
            Write_OLI_Text(
                oli, "%sEine Abschertragfähigkeit wird bei Schraubenlöchern mit großem Lochspiel nicht angesetzt.\n"_cp,
                OLI_Line_Prefix);
        return;
    }
    if (!s.formula) return;
    Print_Shear_Plane(s, oli, level);
    // A resistance that could not be determined ends with the shear plane line, as there is no
    // value left to reduce.
    if (s.stage == BOLT_RESISTANCE_STAGE::computed) Print_Shear_Reductions(s, oli, level);
}

void Store_Bolt_Shear_Resistance(const BOLT_SHEAR_RESULT& s, LAP_JOINT_RECORD* r) {
    // A result that is not determinable is written as well, so the record does not keep a value
    // from an earlier calculation.
    if (r && s.stage != BOLT_RESISTANCE_STAGE::not_applicable) r->F_v_Rd = s.F;
}

// Computes, stores, then prints, and returns the code. The record is filled even with a null print
// list, and the computation sees it before it is changed.
int Calc_Bolt_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const BOLT_SHEAR_RESULT s = Compute_Bolt_Shear_Resistance(*r, r->fastener);
    Store_Bolt_Shear_Resistance(s, r);
    Print_Bolt_Shear_Resistance(s, oli, level);
    return s.code;
}

namespace {

// Computes the bearing resistance of one plate; false when it cannot be formed (missing
// partial factor, strength or hole diameter).
bool Calc_Bearing_Values(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f, int hole, const PLATE_RECORD& p,
                         bool second, BOLT_BEARING_RESULT& b) {
    // The caller must have put the end distance of the chosen plate into the result beforehand;
    // the spacings p1, p2 and e2 come from the joint.
    const double e1 = b.e1;
    b.p1 = r.p1;
    b.p2 = r.p2;
    b.e2 = r.e2;
    b.rivet = f.kind == FASTENER_RIVET;
    // Pins do not arrive here, since Compute_Bolt_Bearing_Resistance handles them itself, so
    // everything that is not a rivet is a bolt.
    const bool bolt_like = !b.rivet;  // bolts and injection bolts
    const double gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);

    // Diameters and strengths.
    b.d = b.rivet ? f.d0 : f.d;
    b.d0 = b.rivet ? f.d0 : f.d + Get_Lap_Joint_Clearance(&f);
    const double fub = b.rivet ? f.material.fu : f.fub;
    b.fu = p.material.fu;
    const double fy = p.material.fy;
    // These three are divisors in the formulas below, so the function gives up here and lets the
    // caller mark the result.
    if (gamma_M2 < 0.001 || b.fu < 0.001 || b.d0 < 0.001) return false;

    // Stainless bolts: reduced ultimate strength of the plate.
    b.stainless = bolt_like && f.bolt_class >= BOLT_CLASS_STAINLESS_FIRST;
    // Must come before the strength ratio below, which divides by the reduced value. With f_y =
    // 220 and f_u = 520 it is min(520, 110 + 312) = 422.
    if (b.stainless) b.fu = std::min(b.fu, 0.5 * fy + 0.6 * b.fu);

    // The M12 rule only suppresses the oversized-hole reduction.
    b.m12 = f.kind == FASTENER_BOLT && Get_M12_Clearance_Factor(&f, nullptr);

    // Thickness under a countersunk bolt.
    b.t = p.t;
    // Plate 1 and plate 2 have their own countersink depths, and half the depth is taken off the
    // thickness: a depth of 10 in a plate of 15 leaves 10.
    if (f.kind == FASTENER_BOLT && f.countersunk) {
        const double depth = second ? f.t_m_s : f.t_k_s;
        if (r.shear_planes != 2) {
            b.t -= depth / 2.0;
            // The flag is for the print-out, which then marks the thickness as belonging to a
            // countersunk bolt.
            b.deducted = depth > 0.001;
        } else if (second && f.t_m_s > 0.001) {
            const double used = std::max(f.t_k_s, f.t_m_s);
            b.t -= used / 2.0;
            b.deducted = used > 0.001;
        }
    }

    // alpha_b in force direction; always capped by f_ub/f_u and 1.
    b.ratio = fub / b.fu;
    // Starts with the strength ratio capped at 1, and each distance given can only lower it. A
    // distance of 0 means that there is none.
    b.alpha_b = std::min(b.ratio, 1.0);
    if (r.p1 > 0.1) {
        // With d_0 = 22 a spacing of 70 gives 70 / 66 - 0.25 = 0.81, and an end distance of 40
        // gives 40 / 66 = 0.61, so the end bolt governs.
        b.alpha_d_i = r.p1 / (3.0 * b.d0) - 0.25;
        b.alpha_b = std::min(b.alpha_b, b.alpha_d_i);
    }
    if (e1 > 0.1) {
        b.alpha_d_a = e1 / (3.0 * b.d0);
        b.alpha_b = std::min(b.alpha_b, b.alpha_d_a);
    }

    // k1 across the force direction.
    const double p2 = r.p2, e2 = r.e2;
    // Without a spacing across the force the inner value is set to the upper limit 2.5, so it does
    // not take part in the minimum.
    b.k1_i = p2 > 0.001 ? 1.4 * p2 / b.d0 - 1.7 : 2.5;
    b.k1 = 2.5;
    if (e2 > 0.001) {
        b.k1_a = 2.8 * e2 / b.d0 - 1.7;
        // The edge value is limited by the spacing too. With d_0 = 22, e_2 = 30 and p_2 = 55 the
        // edge term is 2.12 and the spacing term 1.8, so k1_a becomes 1.8 and k1 with it.
        if (p2 > 0.001 && b.k1_i < b.k1_a) b.k1_a = b.k1_i;
        if (p2 > 0.1 || e2 > 0.1) {
            b.k1 = std::min({b.k1_i, b.k1_a, 2.5});
            // Tells the print-out that k1 comes from distances; otherwise it is the plain 2.5 and
            // gets a simpler line.
            b.k1_computed = true;
        }
    } else if (p2 > 0.1) {
        b.k1 = std::min(b.k1_i, 2.5);
        b.k1_computed = true;
    }

    // Single-lap joint with one bolt row: k1 alpha_b <= 1.5 (EN 1993-1-8 3.6.1 (10)).
    b.product = b.k1 * b.alpha_b;
    // The limit needs all of these together: a bolt, one shear plane, no spacing in the force
    // direction, and the switch for a single bolt row.
    b.single_row = bolt_like && r.shear_planes == 1 && r.p1 < 0.001 && (r.switches & LJ_SINGLE_BOLT_ROW);
    if (b.single_row) {
        // Comparing as float keeps rounding noise in the double product from counting as more than
        // 1.5, which would print a pointless limitation.
        b.single_row_exceeds = static_cast<float>(b.product) > 1.5f;
        if (b.single_row_exceeds) b.product = 1.5;
    }

    // With a product of 1.5, f_u = 360, d = 20, t = 10 and gamma_M2 = 1.25 this gives 86400 N. The
    // value is kept before the hole and packing rules, as the main result line shows it.
    double F = b.product * b.fu * b.d * b.t / gamma_M2;
    b.F_basic = F;

    // Slotted and oversized holes (EN 1993-1-8 Table 3.4 notes).
    if (bolt_like) {
        // Slots are told apart by direction alone; short and long ones are treated alike. Rivets
        // skip this whole block.
        if (hole == HOLE_SHORT_SLOT_PERP || hole == HOLE_LONG_SLOT_PERP) {
            F *= 0.6;
            b.hole_rule = BOLT_BEARING_HOLE_RULE::slot_across;
        } else if (hole == HOLE_SHORT_SLOT_PAR || hole == HOLE_LONG_SLOT_PAR) {
            // The share is a percentage: above 99.9 the full resistance counts, 50 halves it, and
            // below 0.1 nothing is left. That zero is a computed result, so the return value stays
            // true.
            b.slot_share = r.slot_share;
            if (b.slot_share > 99.9) {
                b.hole_rule = BOLT_BEARING_HOLE_RULE::slot_along_full;
            } else if (b.slot_share >= 0.1) {
                F *= b.slot_share / 100.0;
                b.hole_rule = BOLT_BEARING_HOLE_RULE::slot_along_share;
            } else {
                F = 0.0;
                b.hole_rule = BOLT_BEARING_HOLE_RULE::slot_along_none;
            }
        } else if (hole == HOLE_OVERSIZED && f.oversize_or_slot > f.clearance + 0.01 && !b.m12) {
            F *= 0.8;
            b.hole_rule = BOLT_BEARING_HOLE_RULE::oversized;
        }
    }
    // Stored between the hole rule and the packing rule, because the hole line prints the value at
    // exactly this point.
    b.F_hole = F;

    // Packing plate.
    b.packing = r.packing;
    b.t_p = r.t_p;
    // The packing factor of the shear check is applied to the bearing resistance as well, with the
    // bearing diameter as d.
    if (b.packing && r.t_p > b.d / 3.0 + 0.001) {
        b.packing_reduces = true;
        b.beta_p = Packing_Factor(b.d, r.t_p);
        F *= b.beta_p;
    }
    b.F = F;
    return true;
}

// Prints from the stored result and computes nothing that feeds back. Level 2 adds the derivation
// of alpha_b and k1; the result line, the hole rule and a packing reduction appear from level 1.
void Print_Bearing_Values(const BOLT_BEARING_RESULT& b, FILE* oli, int level) {
    if (!oli) return;
    const double e1 = b.e1;
    const char* dot = OLI_Multiply_Dot;
    const bool print = level >= 1;
    // The word ending belongs to the fixed text before it: "liegende" becomes "liegender Niet" or
    // "liegende Schraube".
    const char* object = b.rivet ? "r Niet" : " Schraube";
    if (level >= 2) {
        if (b.p1 > 0.1)
            Write_OLI_Text(
                oli,
                "%sin Kraftrichtung wirkend:  α╬\\d,i╬r = p╬\\1╬r/(3%sd╬\\0╬r)-1/4 = %.2lf  (innen liegende%s)\n"_cp,
                OLI_Line_Prefix, dot, b.alpha_d_i, object);
        if (e1 > 0.1)
            Write_OLI_Text(
                oli, "%sin Kraftrichtung wirkend:  α╬\\d,a╬r = e╬\\1╬r/(3%sd╬\\0╬r) = %.2lf  (am Rand liegende%s)\n"_cp,
                OLI_Line_Prefix, dot, b.alpha_d_a, object);
        // The line naming the smallest value makes sense when a distance took part; otherwise
        // alpha_b is just the capped strength ratio and is printed plainly.
        if (b.p1 > 0.1 || e1 > 0.1)
            Write_OLI_Text(
                oli,
                "%s  →  α╬\\b╬r = %.2lf  (der kleinste Wert von  α╬\\d╬r  oder  f╬\\ub╬r/f╬\\u╬r = %.2lf  oder  1.0)\n"_cp,
                OLI_Line_Prefix, b.alpha_b, b.ratio);
        else Write_OLI_Text(oli, "%sin Kraftrichtung wirkend:  α╬\\b╬r = %.2lf\n"_cp, OLI_Line_Prefix, b.alpha_b);
        if (b.stainless)
            Write_OLI_Text(oli,
                           "%s  mit f╬\\u╬r = 0.5%sf╬\\y╬r + 0.6%sf╬\\u╬r = %.1lf N/mm² ≤ f╬\\u╬r  (Edelstahl)\n"_cp,
                           OLI_Line_Prefix, dot, dot, b.fu);

        const double p2 = b.p2, e2 = b.e2;
        if (e2 > 0.001) {
            if (p2 > 0.001)
                Write_OLI_Text(
                    oli,
                    "%squer zur Kraftrichtung wirkend:  k╬\\1,i╬r = 1.4%sp╬\\2╬r/d╬\\0╬r-1.7 = %.2lf  (innen liegende%s)\n"_cp,
                    OLI_Line_Prefix, dot, b.k1_i, object);
            // The argument list of the minimum is put together first, so that the spacing term
            // appears in the formula just when a spacing exists.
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
            // When the limit was exceeded b.product already holds 1.5, so the original product is
            // formed again to show what was limited.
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
        // At level 1 the line carries the factors, for a single bolt row their limited product.
        // From level 2 it carries the strength and thickness used, as the factors already stand
        // above.
        if (level == 1) {
            if (b.single_row) Write_OLI_Text(oli, ",  k╬\\1╬r%sα╬\\b╬r = %.2lf"_cp, dot, b.product);
            else Write_OLI_Text(oli, ",  k╬\\1╬r = %.2lf,  α╬\\b╬r = %.2lf"_cp, b.k1, b.alpha_b);
        } else {
            Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²%s,  t = %.1lf mm"_cp, b.fu, b.stainless ? " (s.o.)" : "",
                           b.t);
            // For a countersunk bolt with a deduction the note takes the place of the diameter,
            // explaining why t differs from the plate thickness.
            if (b.deducted) Write_OLI_Text(oli, " (Senkschraube)");
            else Write_OLI_Text(oli, ",  d = %.1lf mm", b.d);
        }
        Write_OLI_Text(oli, "\n");

        // Each rule set in Calc_Bearing_Values has its own line here, so a new rule needs a case
        // in both places. The values shown are F_hole, still without the packing reduction.
        switch (b.hole_rule) {
            case BOLT_BEARING_HOLE_RULE::none: break;
            case BOLT_BEARING_HOLE_RULE::slot_across:
                Write_OLI_Text(
                    oli,
                    "%sLangloch quer zur Kraftrichtung  →  Lochleibungstragfähigkeit wird mit 0.6 abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.F_hole * 0.001);
                break;
            case BOLT_BEARING_HOLE_RULE::slot_along_full:
                Write_OLI_Text(oli,
                               "%sLangloch in Kraftrichtung  →  Lochleibungstragfähigkeit wird voll angesetzt\n"_cp,
                               OLI_Line_Prefix);
                break;
            case BOLT_BEARING_HOLE_RULE::slot_along_share:
                Write_OLI_Text(
                    oli,
                    "%sLangloch in Kraftrichtung  →  Lochleibungstragfähigkeit wird mit %.1lf abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.slot_share / 100.0, b.F_hole * 0.001);
                break;
            case BOLT_BEARING_HOLE_RULE::slot_along_none:
                Write_OLI_Text(oli,
                               "%sLangloch in Kraftrichtung  →  keine Lochleibungstragfähigkeit (F╬\\b,Rd╬r = 0)\n"_cp,
                               OLI_Line_Prefix);
                break;
            case BOLT_BEARING_HOLE_RULE::oversized:
                Write_OLI_Text(
                    oli,
                    "%sGroßes Lochspiel  →  Lochleibungstragfähigkeit wird mit 0.8 abgemindert (F╬\\b,Rd╬r = %.2lf kN)\n"_cp,
                    OLI_Line_Prefix, b.F_hole * 0.001);
                break;
        }
    }

    // As with shear, the remark that nothing is reduced needs level 2, a reduction level 1. The
    // value printed last is the final resistance.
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
                OLI_Line_Prefix, b.t_p, b.d / 3.0, dot, dot, dot, b.beta_p, b.F * 0.001);
        }
    }
}

}  // namespace

BOLT_BEARING_RESULT Compute_Bolt_Bearing_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f, int plate,
                                                    int hole) {
    BOLT_BEARING_RESULT b;
    // Any plate number other than 2 means plate 1, and the normalised number is stored because
    // Store_Bolt_Bearing_Resistance picks the target field by it.
    b.plate = plate == 2 ? 2 : 1;
    if (f.kind > FASTENER_PIN || f.kind < 0) return b;
    const bool second = plate == 2;
    const PLATE_RECORD& p = second ? r.plate_2 : r.plate_1;
    b.e1 = second ? r.e1_2 : r.e1_1;

    if (f.kind == FASTENER_PIN) {
        // EN 1993-1-8 Table 3.10: F_b,Rd = 1.5 t d f_y,min / gamma_M0.
        b.pin = true;
        // The pin formula works against yielding and therefore divides by gamma_M0, while the bolt
        // and rivet formula uses gamma_M2.
        const double gamma_M0 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M0);
        if (gamma_M0 < 0.001) {
            b.stage = BOLT_RESISTANCE_STAGE::not_determinable;
            b.code = 1;
            return b;
        }
        b.t = p.t;
        b.d = f.d_pin;
        // The weaker of plate and pin material governs. With t = 20, d = 40, f_y,min = 235 and
        // gamma_M0 = 1 the result is 282000 N. Hole shape, spacings and packing have no part in
        // it.
        b.fy_min = std::min(p.material.fy, f.material.fy);
        b.F = 1.5 * b.t * b.d * b.fy_min / gamma_M0;
        b.stage = BOLT_RESISTANCE_STAGE::computed;
        b.code = b.F < -0.001 ? 1 : 0;
        return b;
    }

    // A negative hole code means the hole of the fastener itself; another value lets the caller
    // examine a different hole shape with the same fastener.
    if (!Calc_Bearing_Values(r, f, hole < 0 ? f.hole : hole, p, second, b)) {
        b.stage = BOLT_RESISTANCE_STAGE::not_determinable;
        // Calc_Bearing_Values may have filled several fields before it gave up, so the force is
        // set to zero explicitly.
        b.F = 0.0;
        b.code = 1;
        return b;
    }
    b.stage = BOLT_RESISTANCE_STAGE::computed;
    b.code = b.F < -0.001 ? 1 : 0;
    return b;
}

void Print_Bolt_Bearing_Resistance(const BOLT_BEARING_RESULT& b, FILE* oli, int level) {
    // Unlike the shear print-out, a bearing result that is not determinable leaves no line.
    if (!oli || b.stage != BOLT_RESISTANCE_STAGE::computed) return;
    if (b.pin) {
        if (level < 1) return;
        const char* dot = OLI_Multiply_Dot;
        Write_OLI_Text(oli,
                       "%sLochleibungstragfähigkeit%s F╬\\b,Rd╬r = (1.5%sf╬\\y,min╬r%sd%st) / γ╬\\M0╬r = %.2lf kN"_cp,
                       OLI_Line_Prefix, Colon(level), dot, dot, dot, b.F * 0.001);
        if (level > 1) Write_OLI_Text(oli, ",  f╬\\y,min╬r = %.1lf N/mm²,  t = %.1lf mm"_cp, b.fy_min, b.t);
        Write_OLI_Text(oli, "\n");
        return;
    }
    Print_Bearing_Values(b, oli, level);
}

void Store_Bolt_Bearing_Resistance(const BOLT_BEARING_RESULT& b, LAP_JOINT_RECORD* r) {
    if (!r || b.stage == BOLT_RESISTANCE_STAGE::not_applicable) return;
    (b.plate == 2 ? r->F_b_Rd_2 : r->F_b_Rd_1) = b.F;
}

// Handles one plate per call and fills the field of that plate alone; a joint with two plates
// needs two calls.
int Calc_Bolt_Bearing_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level, int plate) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const BOLT_BEARING_RESULT b = Compute_Bolt_Bearing_Resistance(*r, r->fastener, plate);
    Store_Bolt_Bearing_Resistance(b, r);
    Print_Bolt_Bearing_Resistance(b, oli, level);
    return b.code;
}

BOLT_TENSION_RESULT Compute_Bolt_Tension_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f) {
    BOLT_TENSION_RESULT t;
    // Injection bolts return before the stage is set, so no tension resistance is computed for
    // them here.
    if (f.kind == FASTENER_INJECTION) return t;
    t.rivet = f.kind == FASTENER_RIVET;
    const double gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);
    const double gamma_M7 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M7);
    if (gamma_M2 < 0.001) {
        t.stage = BOLT_RESISTANCE_STAGE::not_determinable;
        t.code = 1;
        return t;
    }
    // The formula itself lives in Compute_Fastener_Tension_Resistance. Just gamma_M2 is checked
    // beforehand; gamma_M7 is handed on as it is.
    t.tension = Compute_Fastener_Tension_Resistance(&f, r.full_strength, gamma_M2, gamma_M7);
    t.F = t.tension.F;
    // No strength or area: not determinable.
    t.stage = std::fabs(t.F) < 0.001 ? BOLT_RESISTANCE_STAGE::not_determinable : BOLT_RESISTANCE_STAGE::computed;
    // Zero and negative values both give code 1, but a negative one keeps the stage computed while
    // zero does not.
    t.code = (std::fabs(t.F) < 0.001 || t.F < -0.001) ? 1 : 0;
    return t;
}

void Print_Bolt_Tension_Resistance(const BOLT_TENSION_RESULT& t, FILE* oli, int level) {
    if (!oli || t.stage == BOLT_RESISTANCE_STAGE::not_applicable) return;
    // A missing gamma_M2 leaves no line at all.
    if (!t.tension.determinable) return;
    // Line prefix and line end are written at level 0 too, so the text from
    // Print_Fastener_Tension_Resistance stands on a line of its own; just the leading words need
    // level 1.
    Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
    if (level >= 1)
        Write_OLI_Text(oli, t.rivet ? "Zugtragfähigkeit eines Niets%s "_cp : "Zugtragfähigkeit einer Schraube%s "_cp,
                       Colon(level));
    Print_Fastener_Tension_Resistance(t.tension, oli, level);
    Write_OLI_Text(oli, "\n");
}

void Store_Bolt_Tension_Resistance(const BOLT_TENSION_RESULT& t, LAP_JOINT_RECORD* r) {
    if (r && t.stage != BOLT_RESISTANCE_STAGE::not_applicable) r->F_t_Rd = t.F;
}

// The same sequence as for shear: compute from the unchanged record, store F_t_Rd, print, return
// the code.
int Calc_Bolt_Tension_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const BOLT_TENSION_RESULT t = Compute_Bolt_Tension_Resistance(*r, r->fastener);
    Store_Bolt_Tension_Resistance(t, r);
    Print_Bolt_Tension_Resistance(t, oli, level);
    return t.code;
}

PUNCHING_SHEAR_RESULT Compute_Punching_Shear_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f) {
    PUNCHING_SHEAR_RESULT p;
    // Rivets return before the stage is set, so Store_Punching_Shear_Resistance has to tell this
    // case from a computed result by the stage.
    if (f.kind == FASTENER_RIVET) return p;
    const double gamma_M2 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M2);
    if (gamma_M2 < 0.001) {
        p.stage = BOLT_RESISTANCE_STAGE::not_determinable;
        p.code = 1;
        return p;
    }

    // Plate 2; in a single-lap joint the plate with the smaller t f_u.
    const PLATE_RECORD* plate = &r.plate_2;
    // The resistance is proportional to t f_u, so the smaller product finds the weaker plate: 10
    // mm with 510 N/mm² gives 5100 and governs over 15 mm with 360 N/mm² and 5400. With two shear
    // planes plate 2 is taken without comparing.
    if (r.shear_planes != 2 && r.plate_1.t * r.plate_1.material.fu < r.plate_2.t * r.plate_2.material.fu)
        plate = &r.plate_1;
    p.t = plate->t;
    p.fu = plate->material.fu;

    // Mean of across flats and across corners; a countersunk head limits it.
    p.d_m = (f.s + f.e) / 2.0;
    if (f.countersunk) p.d_m = std::min(p.d_m, f.d_k);

    // Punching resistance with the mean diameter d_m.
    p.B = kZeroPointSixPi * p.d_m * p.t * p.fu / gamma_M2;
    p.stage = BOLT_RESISTANCE_STAGE::computed;
    // No head size, thickness or strength: not determinable.
    p.code = (std::fabs(p.B) < 0.001 || p.B < -0.001) ? 1 : 0;
    return p;
}

void Print_Punching_Shear_Resistance(const PUNCHING_SHEAR_RESULT& p, FILE* oli, int level) {
    if (!oli || level < 1 || p.stage != BOLT_RESISTANCE_STAGE::computed) return;
    const char* dot = OLI_Multiply_Dot;
    Write_OLI_Text(
        oli, "%sDurchstanztragfähigkeit%s B╬\\p,Rd╬r = (0.6%sπ%sd╬\\m╬r%st╬\\p╬r%sf╬\\u╬r) / γ╬\\M2╬r = %.2lf kN"_cp,
        OLI_Line_Prefix, Colon(level), dot, dot, dot, dot, p.B * 0.001);
    // Level 1 names just the thickness, which also tells the reader which plate was chosen; higher
    // levels list all values of the formula.
    if (level == 1) {
        Write_OLI_Text(oli, ",  t╬\\p╬r = %.1lf mm"_cp, p.t);
    } else {
        Write_OLI_Text(oli, ",  d╬\\m╬r = %.1lf mm"_cp, p.d_m);
        Write_OLI_Text(oli, ",  t╬\\p╬r = %.1lf mm"_cp, p.t);
        Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²"_cp, p.fu);
    }
    Write_OLI_Text(oli, "\n");
}

void Store_Punching_Shear_Resistance(const PUNCHING_SHEAR_RESULT& p, LAP_JOINT_RECORD* r) {
    if (r && p.stage != BOLT_RESISTANCE_STAGE::not_applicable) r->B_p_Rd = p.B;
}

int Calc_Punching_Shear_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const PUNCHING_SHEAR_RESULT p = Compute_Punching_Shear_Resistance(*r, r->fastener);
    Store_Punching_Shear_Resistance(p, r);
    Print_Punching_Shear_Resistance(p, oli, level);
    return p.code;
}

BOLT_SLIP_RESULT Compute_Slip_Resistance(const LAP_JOINT_RECORD& r, const FASTENER_RECORD& f) {
    BOLT_SLIP_RESULT s;
    if (f.kind == FASTENER_RIVET) return s;
    // The result starts as not determinable with code 1, so the early returns below need not set
    // anything. A new return before the formula inherits this failure state.
    s.stage = BOLT_RESISTANCE_STAGE::not_determinable;
    s.code = 1;
    s.slip_resistant = f.slip_resistant != 0;
    // Without a controlled preload there is no slip resistance. The flag is stored first, because
    // printing and storing both depend on it.
    if (!s.slip_resistant) return s;
    const double gamma_M3 = Get_Lap_Joint_Factor(&r, &PARTIAL_FACTOR_SET::gamma_M3);
    if (gamma_M3 < 0.001) return s;

    // EN 1993-1-8 Tables 3.6 and 3.7.
    s.n = r.shear_planes;
    // The clamped hole and class codes are stored, not the raw ones, since the print-out selects
    // its text and the class letter from them.
    s.hole = std::clamp(f.hole, 0, 5);
    s.k_s = Get_Slip_Hole_Factor_ks(s.hole);
    s.slip_class = std::clamp(r.slip_class, 0, 3);
    s.mu = Get_Slip_Factor_mu(r.slip_class);

    // Preload F_p,C = 0.7 f_ub A_s; a smaller given preload governs.
    s.preload_formed = true;
    s.preload = Compute_Slip_Preload(f);
    const double F_p_C = s.preload.F;
    if (F_p_C < 0.001) return s;  // no preload: not determinable

    // Category C with tension (EN 1993-1-8 (3.8a)).
    s.combined =
        f.kind == FASTENER_BOLT && r.forces_given && r.F_t_Ed > 0.001 && r.tension_category != TENSION_CATEGORY_NONE;
    s.F_t_Ed = r.F_t_Ed;
    // With k_s = 1, n = 1, mu = 0.5, gamma_M3 = 1.25 and a preload of 172000 N the resistance is
    // 68800 N. A tension of 50000 N takes 40000 N off the preload and leaves 52800 N.
    s.F = s.combined ? s.k_s * s.n * s.mu * (F_p_C - 0.8 * r.F_t_Ed) / gamma_M3 : s.k_s * s.n * s.mu * F_p_C / gamma_M3;
    s.stage = BOLT_RESISTANCE_STAGE::computed;
    // The result turns negative once 0.8 F_t,Ed exceeds the preload; it stays computed, but the
    // code reports it.
    s.code = s.F < -0.001 ? 1 : 0;
    return s;
}

void Print_Slip_Resistance(const BOLT_SLIP_RESULT& s, FILE* oli, int level) {
    if (!oli || s.stage == BOLT_RESISTANCE_STAGE::not_applicable) return;
    // This alert is written at any level, because the whole check fails for want of the preload.
    if (!s.slip_resistant) {
        Write_OLI_Alert_Line(oli, "Schraube nicht gleitfest (kontrolliert voll) vorgespannt");
        return;
    }
    // Reached without a preload when gamma_M3 was missing; hole factor and friction class were not
    // looked up then, so there is nothing to print.
    if (!s.preload_formed) return;
    const char* dot = OLI_Multiply_Dot;

    // Hole factor k_s and number of friction surfaces into the print-out.
    if (level >= 2) {
        Write_OLI_Text(oli, "%sBemessungswert des Gleitwiderstands:\n", OLI_Line_Prefix);
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        // The stored code is clamped to 0 to 5, so the default branch stands for the one remaining
        // slot, long and parallel to the force.
        switch (s.hole) {
            case HOLE_NORMAL: Write_OLI_Text(oli, "Normales Lochspiel"); break;
            case HOLE_OVERSIZED: Write_OLI_Text(oli, "Übergroßes Loch"_cp); break;
            case HOLE_SHORT_SLOT_PERP: Write_OLI_Text(oli, "Kurzes Langloch %s zur Kraftrichtung", "s"); break;
            case HOLE_SHORT_SLOT_PAR: Write_OLI_Text(oli, "Kurzes Langloch %s zur Kraftrichtung", "p"); break;
            case HOLE_LONG_SLOT_PERP: Write_OLI_Text(oli, "Großes Langloch %s zur Kraftrichtung"_cp, "s"); break;
            default: Write_OLI_Text(oli, "Großes Langloch %s zur Kraftrichtung"_cp, "p"); break;
        }
        Write_OLI_Text(oli, "  →  Beiwert k╬\\s╬r = %.2lf\n"_cp, s.k_s);
        Write_OLI_Text(oli, "%sAnzahl Reibflächen n = %d\n"_cp, OLI_Line_Prefix, s.n);
    }

    // The preload only with the result lines (level 1 and above), so that a level-0 print keeps
    // whole lines.
    if (level < 1) return;
    Write_OLI_Text(oli, "%sVorspannkraft ", OLI_Line_Prefix);
    Print_Slip_Preload(s.preload, oli, level);
    Write_OLI_Text(oli, "\n");
    // With no usable preload the print-out ends after the preload line, which shows the reason.
    if (s.stage != BOLT_RESISTANCE_STAGE::computed) return;

    // The formula must match the branch taken in Compute_Slip_Resistance, so the stored flag
    // decides here and not the tension force.
    if (s.combined) {
        Write_OLI_Text(oli, "%sGleitwiderstand im GZT (kombinierte Scher- und Zugbeanspr.)%s\n"_cp, OLI_Line_Prefix,
                       Colon(level));
        Write_OLI_Text(oli, "%s  F╬\\s,Rd╬r = (k╬\\s╬r%sn%sμ%s(F╬\\p,C╬r-0.8%sF╬\\t,Ed╬r)) / γ╬\\M3╬r = %.2lf kN"_cp,
                       OLI_Line_Prefix, dot, dot, dot, dot, s.F * 0.001);
    } else {
        Write_OLI_Text(oli,
                       "%sGleitwiderstand im GZT%s F╬\\s,Rd╬r = (k╬\\s╬r%sn%sμ%sF╬\\p,C╬r) / γ╬\\M3╬r = %.2lf kN"_cp,
                       OLI_Line_Prefix, Colon(level), dot, dot, dot, s.F * 0.001);
    }
    if (level == 1) Write_OLI_Text(oli, ",  k╬\\s╬r = %.2lf,  n = %d"_cp, s.k_s, s.n);
    // The friction factor is the one value of the formula the reader cannot find elsewhere.
    Write_OLI_Text(oli, ",  μ = %.2lf (Gleitflächenklasse %c)\n"_cp, s.mu, static_cast<char>('A' + s.slip_class));
}

void Store_Slip_Resistance(const BOLT_SLIP_RESULT& s, LAP_JOINT_RECORD* r) {
    // For a bolt without controlled preload the record keeps its former F_p_C and F_s_Rd, while
    // other undeterminable cases overwrite F_s_Rd.
    if (!r || s.stage == BOLT_RESISTANCE_STAGE::not_applicable || !s.slip_resistant) return;
    // The preload is stored even if the resistance could not be formed. Compute_Slip_Preload reads
    // the preload of the fastener, so this write does not alter the fastener's own value unless
    // both are the same field.
    if (s.preload_formed) r->F_p_C = s.preload.F;
    r->F_s_Rd = s.F;
}

int Calc_Slip_Resistance(LAP_JOINT_RECORD* r, FILE* oli, int level) {
    if (!KB_PRECONDITION_HELD(r != nullptr)) return 0;
    const BOLT_SLIP_RESULT s = Compute_Slip_Resistance(*r, r->fastener);
    Store_Slip_Resistance(s, r);
    Print_Slip_Resistance(s, oli, level);
    return s.code;
}

// Works from plain numbers instead of a joint record, so there is no store step. The inputs are
// copied into the result, which lets the print-out do without further arguments.
BLOCK_TEARING_RESULT Compute_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy,
                                                      double fu, double gamma_M0, double gamma_M2) {
    BLOCK_TEARING_RESULT b;
    b.centric = centric;
    b.t = t;
    b.l_nt = l_nt;
    b.l_nv = l_nv;
    b.fy = fy;
    b.fu = fu;
    b.gamma_M0 = gamma_M0;
    b.gamma_M2 = gamma_M2;
    // Both partial factors are divisors; if one is missing the result returns before its stage is
    // set to computed, and nothing is printed.
    if (gamma_M2 < 0.001 || gamma_M0 < 0.001) return b;
    b.stage = BOLT_RESISTANCE_STAGE::computed;
    b.A_nt = t * l_nt;
    b.A_nv = t * l_nv;
    b.V_shear = b.A_nv * fy * kInvSqrt3 / gamma_M0;
    // The tension area counts fully for a centric load and half otherwise. With t = 10, l_nt = 50,
    // f_u = 360 and gamma_M2 = 1.25 that is 144000 N or 72000 N.
    b.V_tension = (centric ? 1.0 : 0.5) * b.A_nt * fu / gamma_M2;
    // With l_nv = 150, f_y = 235 and gamma_M0 = 1 the shear part adds about 203500 N, so the sum
    // is about 347500 N centric and 275500 N eccentric.
    b.V = b.V_tension + b.V_shear;
    return b;
}

void Print_Block_Tearing_Resistance(const BLOCK_TEARING_RESULT& b, FILE* oli, int level) {
    if (!oli || level < 1 || b.stage != BOLT_RESISTANCE_STAGE::computed) return;
    const char* dot = OLI_Multiply_Dot;
    if (level > 1)
        Write_OLI_Text(oli,
                       b.centric ? "%ssymmetrisch angeordnete Schraubengruppe unter zentrischer Belastung:\n"
                                 : "%sSchraubengruppe unter exzentrischer Belastung:\n",
                       OLI_Line_Prefix);
    // The two texts differ by the factor 0.5 and so take a different number of multiplication
    // signs; the arguments must follow the chosen format.
    if (b.centric)
        Write_OLI_Text(
            oli,
            "%sSchubwiderstand V╬\\eff,Rd╬r = (A╬\\nt╬r%sf╬\\u╬r) / γ╬\\M2╬r + (A╬\\nv╬r%sf╬\\y╬r/3╬/1/2╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, dot, dot, b.V * 0.001);
    else
        Write_OLI_Text(
            oli,
            "%sSchubwiderstand V╬\\eff,Rd╬r = (0.5%sA╬\\nt╬r%sf╬\\u╬r) / γ╬\\M2╬r + (A╬\\nv╬r%sf╬\\y╬r/3╬/1/2╬r) / γ╬\\M0╬r = %.2lf kN"_cp,
            OLI_Line_Prefix, dot, dot, dot, b.V * 0.001);
    if (level > 1) Write_OLI_Text(oli, ",  f╬\\u╬r = %.1lf N/mm²,  f╬\\y╬r = %.1lf N/mm²"_cp, b.fu, b.fy);
    Write_OLI_Text(oli, "\n");
}

// Returns the resistance itself and not a code, so the caller has to judge a zero on its own.
double Calc_Block_Tearing_Resistance(int centric, double t, double l_nt, double l_nv, double fy, double fu,
                                     double gamma_M0, double gamma_M2, FILE* oli, int level) {
    const BLOCK_TEARING_RESULT b = Compute_Block_Tearing_Resistance(centric, t, l_nt, l_nv, fy, fu, gamma_M0, gamma_M2);
    Print_Block_Tearing_Resistance(b, oli, level);
    return b.V;
}
