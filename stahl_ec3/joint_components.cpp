// Basic joint components, supplementary web plates, bolt rows at stiffeners, least lengths.
#include "stahl_ec3/joint_components.h"

#include <algorithm>
#include <cmath>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "material/ctools.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/check_print.h"

namespace {

using check_print::D;
using check_print::Fault_Mark;
using check_print::GE;
using check_print::Indent;
using check_print::LE;
using check_print::P;

// Supplies building blocks shared by several joint checks: component names, reduction factors for
// a column web, the shear area with web plates, dimension checks and the common verdict lines.
// Most calculations return a small structure that a matching print function later turns into
// report text, so numbers and output stay separate. The two bolt-row functions share one placement
// step, which fills file-wide position arrays. Those arrays and the name buffer below are
// overwritten by the next call that uses them, so their contents must be used or copied before
// then.
char component_name[80];
// Holds the row positions of the latest placement. Only the first Positions::n entries belong to
// it; later ones may come from an earlier call.
double row_positions[JOINT_MAX_ROWS];
double stiffener_positions[JOINT_MAX_STIFFENERS];

// Row and stiffener positions and the zones of the stiffeners; counts limited to the arrays.
struct Positions {
    // The limited counts, to be used in loops instead of the caller's numbers, which may exceed
    // the arrays.
    int n = 0, m = 0;
    double h_last = 0.0;
};

// Puts rows and stiffeners on one common axis so that they can be compared directly. The spacings
// p and q hold one entry fewer than their counts, while t_st, a_st and zone need one entry per
// stiffener.
Positions Place_Rows_and_Stiffeners(int n, const double p[], double y1, int m, const double q[], double s1,
                                    const double t_st[], const double a_st[], double c, double zone[]) {
    Positions pos;
    // Surplus rows are dropped from the end and a negative count becomes 0, which keeps the writes
    // within the arrays.
    pos.n = std::clamp(n, 0, JOINT_MAX_ROWS);
    pos.m = std::clamp(m, 0, JOINT_MAX_STIFFENERS);
    // Must precede both placements, because the stiffeners also start from this value.
    y1 = std::max(y1, 0.0);
    if (pos.n > 0) Cumulate_Positions(pos.n, row_positions, y1, p);
    // The offset s1 runs from the first bolt row to the first stiffener: y1 = 40 and s1 = 35 put
    // it at 75.
    if (pos.m > 0) Cumulate_Positions(pos.m, stiffener_positions, y1 + s1, q);
    // Half the height of the strip blocked by a stiffener, measured from its middle: a_st = 5, c =
    // 20 and t_st = 10 give 5 + 10 + 5 = 20 mm to each side.
    for (int i = 0; i < pos.m; ++i) zone[i] = a_st[i] + c / 2.0 + t_st[i] / 2.0;
    return pos;
}

}  // namespace

// Returns the shared buffer, so the text is valid until the next call. Two names needed together
// must be copied in between. The short form drops part of the wording where a component has two
// texts.
const char* Get_Basic_Component_Name(int number, int short_name) {
    const char* name = nullptr;
    switch (number) {
        case 1:
            name = short_name ? "Stützenstegfeld mit Schub"_cp.c_str()
                              : "Stützenstegfeld mit Schubbeanspruchung"_cp.c_str();
            break;
        case 2:
            name = short_name ? "Stützensteg mit Querdruck"_cp.c_str()
                              : "Stützensteg mit Querdruckbeanspruchung"_cp.c_str();
            break;
        case 3:
            name =
                short_name ? "Stützensteg mit Querzug"_cp.c_str() : "Stützensteg mit Querzugbeanspruchung"_cp.c_str();
            break;
        case 4: name = "Stützenflansch mit Biegung"_cp; break;
        case 5: name = "Stirnblech mit Biegung"; break;
        case 6: name = "Flanschwinkel mit Biegung"; break;
        case 7:
            name = short_name ? "Trägerflansch und -steg mit Druck"_cp.c_str()
                              : "Trägerflansch und -steg mit Druckbeanspruchung"_cp.c_str();
            break;
        case 8:
            name = short_name ? "Trägersteg mit Zug"_cp.c_str() : "Trägersteg mit Zugbeanspruchung"_cp.c_str();
            break;
        case 9:
            name = short_name ? "Blech mit Zug, Druck oder Schub" : "Blech mit Zug-, Druck- oder Schubbeanspruchung";
            break;
        case 10: name = short_name ? "Schrauben mit Zug" : "Schrauben mit Zugbeanspruchung"; break;
        case 11: name = short_name ? "Schrauben mit Abscheren" : "Schrauben mit Abscherbeanspruchung"; break;
        case 12: name = short_name ? "Blech mit Lochleibung" : "Blech mit Lochleibungsbeanspruchung"; break;
        case 15: name = short_name ? "Stirnblech mit Trennschicht" : "Stirnblech mit thermischer Trennschicht"; break;
        case 19: name = "Schweißnaht"_cp; break;
        case 20: name = short_name ? "Gevouteter Träger mit Druck" : "Gevouteter Träger mit Druckbeanspruchung"; break;
        default: break;
    }
    // A number without its own text still gets a usable name, for example 13 becomes
    // "Grundkomponente 13". Texts longer than the buffer are cut.
    if (name) std::snprintf(component_name, sizeof component_name, "%s", name);
    else std::snprintf(component_name, sizeof component_name, "Grundkomponente %d", number);
    return component_name;
}

// The depth h enters squared, so the arguments cannot be swapped: b = 100 and h = 10 give 1667 mm³
// elastic and, in the function below, 2500 mm³ plastic.
double Calc_Rect_Elastic_Modulus(double b, double h) { return b * h * h / 6.0; }
double Calc_Rect_Plastic_Modulus(double b, double h) { return b * h * h / 4.0; }

// Finds the reduction ω of a web that also carries shear, depending on the transformation
// parameter β. The range number is stored so that the print function can show the formula used. In
// ranges -1 and 6 β is out of bounds and ω is -1, which must not be used as a factor.
OMEGA_FACTOR Calc_Omega_Shear_Interaction(double b_eff_c_wc, double t_wc, double A_vc, double beta) {
    OMEGA_FACTOR f{};
    // Without a shear area x is 0, so w1 and w2 become 1 and no reduction arises. For b_eff = 200,
    // t = 10 and A_vc = 2500, x is 0.8.
    const double x = A_vc > 0.0 ? b_eff_c_wc * t_wc / A_vc : 0.0;
    const double w1 = 1.0 / std::sqrt(1.0 + 1.3 * Square(x));
    const double w2 = 1.0 / std::sqrt(1.0 + 5.2 * Square(x));
    double omega = -1.0;
    int range = 0;
    // The bounds carry a tolerance of 0.001 so that rounded values of 0, 0.5, 1 and 2 fall into
    // their intended range. Between them ω is interpolated: with the factors above, β = 0.75 gives
    // 0.739 + 0.5 · 0.261 = 0.869 and β = 1.5 gives 0.610.
    if (beta < -0.001) range = -1;
    else if (beta < 0.501) omega = 1.0, range = 1;
    else if (beta < 0.999) omega = w1 + 2.0 * (1.0 - beta) * (1.0 - w1), range = 2;
    else if (beta < 1.001) omega = w1, range = 3;
    else if (beta < 1.999) omega = w1 + (beta - 1.0) * (w2 - w1), range = 4;
    else if (beta < 2.001) omega = w2, range = 5;
    else range = 6;
    f.w1 = w1;
    f.w2 = w2;
    f.omega = omega;
    f.range = range;
    return f;
}

// Chooses the text by the stored range, since β itself is not in the structure. Level 1 gives the
// value, level 2 also the formula and its factors.
void Print_Omega_Shear_Interaction(const OMEGA_FACTOR& f, FILE* oli, int level) {
    if (!oli || level <= 0) return;
    const double w1 = f.w1, w2 = f.w2, omega = f.omega;
    const int range = f.range;
    const bool detail = level >= 2;
    // Shared by ranges 2 and 3; the arguments must follow as prefix, two product signs and w1.
    const char* w1_line = "%smit  ω╬\\1╬r = 1 / [1 + 1.3%s(b╬\\eff╬r%st╬\\w╬r/A╬\\v╬r)╬/2╬r]╬/1/2╬r = %.3lf"_cp;
    Write_OLI_Text(oli, "%sAbminderungsbeiwert für die Interaktion mit Schubbeanspruchung"_cp, P());
    switch (range) {
        case -1: Write_OLI_Text(oli, " β < 0  %s"_cp, Get_Verdict_Mark_Not_Ok()); break;
        case 1:
            if (detail) Write_OLI_Text(oli, ": 0 ≤ β ≤ 0.5  → "_cp);
            Write_OLI_Text(oli, " ω = %.3lf"_cp, 1.0);
            break;
        case 2:
            Write_OLI_Text(oli, " 0.5 < β < 1  → "_cp);
            if (!detail) Write_OLI_Text(oli, " ω = %.3lf"_cp, omega);
            else {
                Write_OLI_Text(oli, " ω = ω╬\\1╬r + 2%s(1-β)%s(1-ω╬\\1╬r) = %.3lf\n"_cp, D(), D(), omega);
                Write_OLI_Text(oli, w1_line, P(), D(), D(), w1);
            }
            break;
        case 3:
            Write_OLI_Text(oli, " β = 1  → "_cp);
            if (!detail) Write_OLI_Text(oli, " ω = %.3lf"_cp, omega);
            else {
                Write_OLI_Text(oli, " ω = ω╬\\1╬r = %.3lf\n"_cp, omega);
                Write_OLI_Text(oli, w1_line, P(), D(), D(), w1);
            }
            break;
        case 4:
            Write_OLI_Text(oli, " 1 < β < 2  → "_cp);
            if (!detail) Write_OLI_Text(oli, " ω = %.3lf"_cp, omega);
            else {
                Write_OLI_Text(oli, " ω = ω╬\\1╬r + (β-1)%s(ω╬\\2╬r-ω╬\\1╬r) = %.3lf\n"_cp, D(), omega);
                Write_OLI_Text(oli,
                               "%smit  ð╬\\1╬r = 1 / [1 + 1.3%s(b╬\\eff╬r%st╬\\w╬r/A╬\\v╬r)╬/2╬r]╬/1/2╬r = %.3lf,  "
                               "ð╬\\2╬r = 1 / [1 + "
                               "5.2%s(b╬\\eff╬r%st╬\\w╬r/A╬\\v╬r)╬/2╬r]╬/1/2╬r = %.3lf"_cp,
                               P(), D(), D(), w1, D(), D(), w2);
            }
            break;
        case 5:
            Write_OLI_Text(oli, " β = 2  → "_cp);
            if (!detail) Write_OLI_Text(oli, " ω = %.3lf"_cp, omega);
            else {
                Write_OLI_Text(oli, " ω = ω╬\\2╬r = %.3lf\n"_cp, omega);
                Write_OLI_Text(oli,
                               "%smit  ω╬\\2╬r = 1 / [1 + 5.2%s(b╬\\eff╬r%st╬\\w╬r/A╬\\v╬r)╬/2╬r]╬/1/2╬r = %.3lf"_cp,
                               P(), D(), D(), w2);
            }
            break;
        default: break;
    }
    // Ends the line for each range, which is why the cases leave their last line open.
    Write_OLI_Text(oli, "\n");
}

// Reduces the resistance of a slender web for plate buckling. For b_eff = 200, d = 300, t = 8, f_y
// = 235 and E = 210000 the slenderness is 0.955 and ρ = 0.755 / 0.911 = 0.828.
WEB_BUCKLING Calc_Rho_Web_Buckling(double b_eff_c_wc, double d_wc, double E, double t_wc, double f_y_wc) {
    WEB_BUCKLING w{};
    // A zero thickness or modulus would divide by zero; it gives a slenderness of 0 instead and
    // thus ρ = 1.
    const double denominator = E * t_wc * t_wc;
    w.E = E;
    w.lambda_p = denominator > 0.0 ? 0.932 * std::sqrt(b_eff_c_wc * d_wc * f_y_wc / denominator) : 0.0;
    // At the limit the formula yields about 1.002, so the two branches meet almost without a step.
    w.rho = w.lambda_p > 0.721 ? (w.lambda_p - 0.2) / (w.lambda_p * w.lambda_p) : 1.0;
    return w;
}

void Print_Rho_Web_Buckling(const WEB_BUCKLING& w, FILE* oli, int level) {
    if (!oli || level <= 0) return;
    Write_OLI_Text(
        oli,
        "%sPlattenschlankheitsgrad λ╬\\p╬r = 0.932%s[(b╬\\eff,c╬r%sd╬\\w╬r%sf╬\\y╬r) / (E%st╬\\w╬r╬/2╬r)]╬/1/2╬r = %.3lf"_cp,
        P(), D(), D(), D(), D(), w.lambda_p);
    if (level >= 2) Write_OLI_Text(oli, ",  E = %.0lf N/mm²"_cp, w.E);
    Write_OLI_Text(oli, "\n");
    // Must use the same limit as the calculation, otherwise the printed formula would not match ρ.
    if (w.lambda_p > 0.721)
        Write_OLI_Text(oli, "%sAbminderungsbeiwert für Stegbeulen ρ = (λ╬\\p╬r-0.2) / λ╬\\p╬r╬/2╬r = %.3lf\n"_cp, P(),
                       w.rho);
    else Write_OLI_Text(oli, "%sAbminderungsbeiwert für Stegbeulen ρ = 1\n"_cp, P());
}

// Both ends are excluded with a tolerance: 0 and 2.5 give 0, while 1.2 gives 1.
int Is_Between_0_and_2_5(double x) { return x > 0.001 && x < 2.499 ? 1 : 0; }

// The reset mark closes the red text, so that the colour does not run on into the following lines.
void Write_TStub_Leff_Not_Determined(FILE* oli) {
    if (oli)
        Write_OLI_Text(oli, "%s%swirksame Länge des äquivalenten T-Stummels nicht ermittelbar !%s\n"_cp, P(),
                       Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
}

void Write_TStub_Resistance_Not_Determined(FILE* oli) {
    if (oli)
        Write_OLI_Text(oli, "%s%sTragfähigkeit des äquivalenten T-Stummels nicht ermittelbar !%s\n"_cp, P(),
                       Get_Colour_Mark_Red(), Get_Colour_Mark_Reset());
}

// Adds the contribution of web plates to the shear area. For A_vc = 3000, b_s = 150, t_s = 12 and
// t_wc = 8, the thickness counts as 8, dA is 1200 and the total 4200 mm². A second plate changes
// nothing, since the number is only tested for being positive.
WEB_PLATE_SHEAR_AREA Calc_Shear_Area_with_Web_Plates(double A_vc, int n_plates, double b_s, double t_s, double t_wc) {
    WEB_PLATE_SHEAR_AREA a{};
    a.A_vc = A_vc;
    a.n_plates = n_plates;
    a.b_s = b_s;
    a.t_wc = t_wc;
    // Set before the early return, so that A is usable without web plates; the thickness and width
    // increase then stay 0.
    a.A = A_vc;
    if (n_plates <= 0) return a;
    // A thickness below 0.1 mm means not given and is taken as equal to the web.
    a.t_given = t_s < 0.1 ? t_wc : t_s;
    a.t_used = std::min(a.t_given, t_wc);
    a.dA = b_s * a.t_used;  // 6.2.6.1(6): one plate only, never thicker than the web
    a.A = A_vc + a.dA;
    return a;
}

// Without plates there is output from level 2 on; with plates level 1 gives the total alone. The
// factor 0.01 turns mm² into cm².
void Print_Shear_Area_with_Web_Plates(const WEB_PLATE_SHEAR_AREA& a, FILE* oli, int level) {
    const bool detail = oli && level > 1;
    if (a.n_plates <= 0) {
        if (detail) Write_OLI_Text(oli, "%sSchubfläche A╬\\v╬r = %.2lf cm²\n"_cp, P(), a.A_vc * 0.01);
        return;
    }
    if (detail) {
        Write_OLI_Text(oli, "%sAnordnung von zusätzlichen Stegblechen"_cp, P());
        if (a.n_plates != 1) Write_OLI_Text(oli, " (nur ein Stegblech zulässig)"_cp);
        Write_OLI_Text(oli, ":\n");
        Indent(0.3);
        // Mentions the cut only when the given thickness exceeds the web by more than 0.1 mm, so
        // that rounding differences cause no remark.
        if (a.t_given > a.t_wc + 0.1)
            Write_OLI_Text(oli, "%sStegblechdicke t╬\\s╬r > t╬\\wc╬r  →  t╬\\s╬r = t╬\\wc╬r = %.1lf mm\n"_cp, P(),
                           a.t_wc);
        Write_OLI_Text(oli, "%sSchubfläche ohne Verstärkung A╬\\v╬r' = %.2lf cm²\n"_cp, P(), a.A_vc * 0.01);
        Write_OLI_Text(
            oli,
            "%sErhöhung der Schubfläche um ΔA╬\\v╬r = b╬\\s╬r%st╬\\s╬r = %.2lf cm²,  b╬\\s╬r = %.1lf mm,  t╬\\s╬r = %.1lf mm\n"_cp,
            P(), D(), a.dA * 0.01, a.b_s, a.t_used);
        Write_OLI_Text(oli, "%sSchubfläche mit Verstärkung A╬\\v╬r%s = %.2lf cm²\n"_cp, P(),
                       " = A╬\\v╬r'+ΔA╬\\v╬r"_cp.c_str(), a.A * 0.01);
        Indent(-0.3);
    } else if (oli && level == 1) {
        Write_OLI_Text(oli, "%sSchubfläche mit Verstärkung A╬\\v╬r%s = %.2lf cm²\n"_cp, P(), "", a.A * 0.01);
    }
}

// Works in two ways. With check set, lines get a mark, message boxes are possible and the return
// value is 1 if a condition fails. Without it the function informs and returns 0, adding one
// closing hint if something failed. Tests do not stop at the first failure. By default failing
// dimensions are printed; print_all adds those that hold.
int Check_Web_Plate(const PLATE_RECORD* wp, double a_s, double t_wc, double d_c, const MATERIAL_RECORD* column,
                    double b_eff_c_wc, double b_eff_t_wc, double l_s_min, int check, FILE* oli, int show_message,
                    int print_all) {
    // Missing data counts as a failure only when a verdict is asked for.
    if (!wp || !column) return check ? 1 : 0;
    const bool boxes = check && show_message;
    int failed = 0;
    // Ends a dimension line and adds the mark in checking mode. It is called only where oli has
    // already been tested.
    auto end_line = [&](bool bad) {
        if (check) Write_OLI_Text(oli, "  %s", Fault_Mark(bad));
        Write_OLI_Text(oli, "\n");
    };
    // Thickness: a thinner plate is marked, not refused (it counts with its own thickness).
    double t = wp->t;
    if (t > 0.1) {
        const bool thin = t < t_wc - 0.05;
        if (oli && (thin || print_all)) {
            Write_OLI_Text(oli, "%sStegblechdicke t╬\\s╬r = %.1lf mm %s Stegdicke t╬\\wc╬r = %.1lf mm"_cp, P(), t,
                           LE(t, t_wc), t_wc);
            end_line(thin);
        }
    } else {
        // The replacement value is needed beyond the report, because the width limit below is
        // calculated from t.
        t = t_wc;
        if (oli && print_all)
            Write_OLI_Text(oli, "%sStegblechdicke t╬\\s╬r = Stegdicke t╬\\wc╬r = %.1lf mm\n"_cp, P(), t_wc);
    }
    const double b_s = wp->b, l_s = wp->l;
    // Width against 40 ε t_s.
    if (t > 0.1 && b_s > 0.1) {
        // ε comes from the yield strength of the column, not of the plate. With ε = 1 and t = 8
        // the width limit is 320 mm.
        const double eps = Calc_Epsilon(column->fy, 0.0, nullptr);
        const double limit = 40.0 * eps * t;
        const bool fails = b_s > limit + 0.05;
        const bool marked = b_s > limit + 0.001;
        if (oli && (fails || print_all)) {
            Write_OLI_Text(oli, "%sStegblechbreite b╬\\s╬r = %.1lf mm %s 40%sε%st╬\\s╬r = %.2lf mm"_cp, P(), b_s,
                           GE(b_s, limit), D(), D(), limit);
            Write_OLI_Text(oli, ",  ε = %.2lf"_cp, eps);
            end_line(marked);
        }
        if (fails) {
            failed = 1;
            if (boxes) PrintMessage("Stegblechbreite > %.2lf mm (40*ε*Stegblechdicke)!"_cp, limit);
        }
    }
    // Width against the web depth less the weld legs.
    const double depth = d_c - 2.8284271247461903 * a_s;
    // The deduction is two weld legs of a_s · √2 each: a_s = 5 and d_c = 200 leave 185.9 mm. With
    // a_s = 0 the depth equals d_c, so the branch taken through print_all applies the same limit
    // as the one below, with other wording.
    if (a_s > 0.001 || print_all) {
        const bool fails = b_s < depth - 0.05;
        if (oli && (fails || print_all)) {
            Write_OLI_Text(oli, "%sStegblechbreite b╬\\s╬r = %.1lf mm %s d╬\\c╬r-2%sa╬\\s╬r%s2╬/1/2╬r = %.1lf mm"_cp,
                           P(), b_s, LE(b_s, depth), D(), D(), depth);
            end_line(fails);
        }
        if (fails) {
            failed = 1;
            if (boxes)
                PrintMessage(
                    "Stegblechbreite < Steghöhe (ohne Ausrundung) - 2 * Länge des Schweißnahtschenkels am Steg!"_cp);
        }
    } else if (b_s < d_c - 0.05) {
        // This branch is reached without print_all, so it has output for a failure and none for a
        // width that fits.
        failed = 1;
        if (oli) {
            Write_OLI_Text(
                oli,
                "%sStegblechbreite b╬\\s╬r = %.1lf mm %s Stützensteghöhe zwischen den Ausrundungen d╬\\c╬r = %.1lf mm"_cp,
                P(), b_s, LE(b_s, d_c), d_c);
            end_line(true);
        }
        if (boxes) PrintMessage("Stegblechbreite < Stützensteghöhe zwischen den Ausrundungen!"_cp);
    }
    // Length against the effective widths in compression and tension.
    if (b_eff_c_wc > 0.1 && b_eff_t_wc > 0.1 && l_s > 0.001) {
        // The plate has to cover both zones, so the widths are added: 180 + 150 requires 330 mm.
        // The test is skipped if either width or the length is missing.
        const double S = b_eff_c_wc + b_eff_t_wc;
        const bool fails = l_s < S - 0.05;
        if (oli && (fails || print_all)) {
            Write_OLI_Text(oli, "%sStegblechlänge l╬\\s╬r = %.1lf mm %s b╬\\eff,c╬r+b╬\\eff,t╬r = %.2lf mm"_cp, P(),
                           l_s, LE(l_s, S), S);
            end_line(fails);
        }
        if (fails) {
            failed = 1;
            if (boxes) PrintMessage("Stegblechlänge < wirksame Breiten des Stützenstegs für Querdruck und Querzug!"_cp);
        }
    }
    // Length against the least length.
    if (l_s_min > 0.1 && l_s > 0.1) {
        // A length 0.05 mm short still passes, as in the tests above, so rounded input is not
        // rejected.
        const bool fails = l_s < l_s_min - 0.05;
        if (oli && (fails || print_all)) {
            Write_OLI_Text(oli, "%sStegblechlänge l╬\\s╬r = %.1lf mm %s min l╬\\s╬r = %.2lf mm"_cp, P(), l_s,
                           LE(l_s, l_s_min), l_s_min);
            if (check) {
                if (fails) Write_OLI_Text(oli, ", Stegblech wird nicht berücksichtigt."_cp);
                else Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Ok());
            }
            Write_OLI_Text(oli, "\n");
        }
        if (fails) {
            failed = 1;
            if (boxes) PrintMessage("Stegblechlänge < Trägerhöhe!"_cp);
        }
    }
    // Strength of the plate not below that of the column.
    if (wp->material.fy < column->fy - 0.1 || wp->material.fu < column->fu - 0.1) {
        // One lower value is enough, either yield or tensile strength, beyond a tolerance of 0.1
        // N/mm². No line appears when the strengths suffice, even with print_all.
        failed = 1;
        if (oli) {
            Write_OLI_Text(
                oli, "%sDie Stahlfestigkeit des Stegblechs ist geringer als die Stahlfestigkeit des Stützenprofils"_cp,
                P());
            if (check) Write_OLI_Text(oli, "  %s", Get_Verdict_Mark_Not_Ok());
            Write_OLI_Text(oli, "\n");
        }
        if (boxes)
            PrintMessage(
                "Die Stahlfestigkeit des Stegblechs ist geringer als die Stahlfestigkeit des Stützenprofils!"_cp);
    }
    // In checking mode the result goes to the caller; the hint below belongs to the informing
    // mode, where the return value does not reveal a failure.
    if (check) return failed;
    if (failed && oli)
        Write_OLI_Text(oli, "%sAbmessungen des Stegblechs überprüfen %s\n"_cp, P(), Get_Verdict_Mark_Alert());
    return 0;
}

// Tests whether bolt rows collide with stiffeners or lie too many above the first one. Returns 1
// on a finding and 0 otherwise, also when there are no rows. The count is read through the pointer
// but not changed.
int Check_Bolt_Rows_at_Stiffeners(const int* n, const double p[], double y1, int m, const double q[], double s1,
                                  const double t_st[], const double a_st[], double c, FILE* oli, int show_message) {
    if (!n || *n <= 0) return 0;
    double zone[JOINT_MAX_STIFFENERS];
    const Positions pos = Place_Rows_and_Stiffeners(*n, p, y1, m, q, s1, t_st, a_st, c, zone);
    const double* y = row_positions;
    const double* z = stiffener_positions;
    int failed = 0;
    // Collects a finding for report and message box and sets the result. The row number is
    // 1-based; the first two findings pass 0 because their texts name no row.
    auto report = [&](const char* line, const char* box, int row) {
        failed = 1;
        if (oli) {
            Write_OLI_Text(oli, line, P(), row);
            Write_OLI_Text(oli, "  %s\n", Get_Verdict_Mark_Not_Ok());
        }
        if (show_message) PrintMessage(box, row);
    };
    if (pos.m > 0) {
        // The blocked strip of the first stiffener: a position of 60 with a zone of 20 reaches
        // from 40 to 80.
        const double top = z[0] - zone[0], bottom = z[0] + zone[0];
        // Positions ascend with non-negative spacings, so testing the second row is enough to find
        // more than one row above the strip.
        if (y[0] < top && pos.n >= 2 && y[1] < top)
            report("%sEs befinden sich mehr als eine Schraubenreihe oberhalb der Steife (des Flanschs)",
                   "Es befinden sich mehr als eine Schraubenreihe oberhalb der Steife (des Flanschs) !", 0);
        // A first row inside the strip is reported here and again with its number by the loop
        // below. Here the edges count as inside, while the loop leaves them free by 0.001 mm.
        if (top <= y[0] && y[0] <= bottom)
            report("%sDie erste Schraubenreihe befindet sich in Höhe einer Steife (eines Flanschs)"_cp,
                   "Die erste Schraubenreihe befindet sich in Höhe einer Steife (eines Flanschs) !"_cp, 0);
    }
    for (int k = 0; k < pos.n; ++k)
        for (int i = 0; i < pos.m; ++i)
            if (z[i] - zone[i] + 0.001 < y[k] && y[k] < z[i] + zone[i] - 0.001) {
                // Leaves the inner loop after the first hit, so a row lying in two overlapping
                // strips is reported once.
                report("%sSchraubenreihe %d befindet sich in Höhe einer Steife (eines Flanschs)"_cp,
                       "Schraubenreihe %d befindet sich in Höhe einer Steife (eines Flanschs) !"_cp, k + 1);
                break;
            }
    return failed;
}

// Replaces the count by the number of leading rows down to the upper edge of the last stiffener's
// strip. Rows at 40, 100, 160 and 220 with a stiffener at 180 and a zone of 20 give 3. The result
// can be 0. With fewer than two rows or no stiffener the count stays as it is.
void Count_Bolt_Rows_above_Last_Stiffener(int* n, const double p[], double y1, int m, const double q[], double s1,
                                          const double t_st[], const double a_st[], double c) {
    if (!n || *n < 2 || m <= 0) return;
    double zone[JOINT_MAX_STIFFENERS];
    const Positions pos = Place_Rows_and_Stiffeners(*n, p, y1, m, q, s1, t_st, a_st, c, zone);
    // The added 0.001 mm lets a row exactly on the edge count as above the stiffener.
    const double limit = stiffener_positions[pos.m - 1] - zone[pos.m - 1] + 0.001;
    int count = 0;
    while (count < pos.n && row_positions[count] <= limit) ++count;
    *n = count;
}

// Compares a plate's length with the least length needed to carry half of F_Rd in shear. It
// returns 1 if the plate is too short, and also, without any report line, if the plate or a
// divisor is missing.
int Check_Min_Length(int stiffener, const PLATE_RECORD* plate, double r, double t, double F_Rd, double f_y,
                     double gamma_M0, const char* index, FILE* oli, int level) {
    if (!plate || t < 0.001 || f_y < 0.001 || gamma_M0 < 0.001) return 1;
    if (!index) index = "";
    const char* label = stiffener ? "st" : "R";
    const double tau_Rd = Calc_Design_Shear_Strength(f_y, gamma_M0);
    // For τ_Rd = 135.7, F_Rd = 200000, t = 10 and r = 15 this is 15 + 73.7 = 88.7 mm, so a plate
    // of 80 mm fails.
    const double l_min = r + 0.5 * F_Rd / (t * tau_Rd);
    const double l = plate->l;
    const bool short_plate = l_min > l + 0.001;
    if (oli) {
        Write_OLI_Text(oli, "%sl╬\\%s,min╬r"_cp, P(), label);
        if (level > 0) Write_OLI_Text(oli, " = 0.5%sF╬\\Rd╬r / (t╬\\%s╬r%sτ╬\\Rd╬r)"_cp, D(), index, D());
        // The radius is part of l_min in each case; a value up to 0.1 mm is merely left out of the
        // printed formula.
        if (r > 0.1) Write_OLI_Text(oli, " + r╬\\%s╬r"_cp, label);
        Write_OLI_Text(oli, " = %.1lf mm  %s  %.1lf mm = l╬\\%s╬r"_cp, l_min, GE(l_min, l), l, label);
        Write_OLI_Text(oli, "  %s\n", Fault_Mark(short_plate));
        if (level > 0) {
            Write_OLI_Text(oli, "%smit τ╬\\Rd╬r = f╬\\y%s╬r/(3╬/1/2╬r%sγ╬\\M0╬r) = %.1lf N/mm²"_cp, P(), index, D(),
                           tau_Rd);
            if (level == 1) Write_OLI_Text(oli, ",  F╬\\Rd╬r = %.1lf kN"_cp, F_Rd * 0.001);
            if (level >= 2) {
                Write_OLI_Text(oli, ",  t╬\\%s╬r = %.1lf mm"_cp, index, t);
                if (r > 0.1) Write_OLI_Text(oli, ",  r╬\\%s╬r = %.1lf mm"_cp, label, r);
            }
            Write_OLI_Text(oli, "\n");
        }
    }
    return short_plate ? 1 : 0;
}

// Turns spacings into running positions: x1 = 40 with 70 and 80 gives 40, 110, 190. The output
// needs n places, the spacings n - 1. With null spacings each position equals x1.
void Cumulate_Positions(int n, double out[], double x1, const double spacings[]) {
    if (n <= 0 || !out) return;
    out[0] = x1;
    for (int k = 1; k < n; ++k) out[k] = out[k - 1] + (spacings ? spacings[k - 1] : 0.0);
}

// Writes the closing lines of a joint check. A negative U_max stands for a data error and leads to
// the negative verdict.
void Write_Joint_Verdict_Lines(FILE* oli, int level, double U_max, int failed) {
    if (!oli) return;
    // The bounds hide a utilisation that was not formed, such as 0 or -1, and values too large to
    // be meaningful in print.
    if (level >= 1 && U_max > 0.001 && U_max < 999.999) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s", P());
        if (level == 1) Write_OLI_Text(oli, "maximale Ausnutzung U╬\\max╬r"_cp);
        else Write_OLI_Text(oli, "╬Hmaximale Ausnutzung U╬\\max╬r╬H"_cp);
        Write_OLI_Text(oli, " = %.3lf  %s  1  %s\n", U_max, LE(U_max, 1.0), check_print::Utilisation_Mark(U_max));
    }
    // The failed flag overrides the number, since a check may fail for other reasons: U = 0.8 with
    // failed set still ends as not sufficient. This verdict appears even at level 0, whereas the
    // positive one needs level 1.
    if (U_max < -0.001 || U_max > 1.0 || failed) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, P(), Get_Verdict_Not_Sufficient());
    } else if (level > 0) {
        Add_OLI_Para_Space(0.3);
        Write_OLI_Text(oli, "%s╬B%s\n"_cp, P(), Get_Verdict_Proven());
    }
    // Reached for either verdict and also at level 0, so the note does not depend on the outcome.
    Write_OLI_EC3_1_8_Condition_Note(oli);
}
