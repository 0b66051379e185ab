// Closed-form section values of steel profiles (plate-and-fillet model of each type).
#include "stahl_ec3/steel_profile_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "material/ctools.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/profile_manager_link.h"
#include "stahl_ec3/profile_section_dwqb.h"

namespace {

// Computes section values of a steel profile from its dimensions and stores them in the record.
// Calc_Steel_Profile_Section_Values drives the run: it corrects dimensions and welds, then fills
// clear widths, area, shear areas, centroid and second moments, where later steps read what
// earlier ones stored. Cross-sections are assembled from plates plus corner fillets, with z
// counted from the top edge and y from the left. A thin-walled model, run on a copy, supplies what
// the closed forms lack. The routines for I_y, I_z and shear area can be called alone and then
// rely on the A, y_s and z_s already in the record.
constexpr double k1 = 0.21460183660255172;  // 1 - pi/4: area of one fillet spandrel per s²
constexpr double e1 = 0.22337;              // spandrel centroid from the corner, per s
// Twice k1, with two uses: the area of two spandrels per s², and the perimeter saved by one fillet
// per s. There two edges of length s give way to a quarter arc, 2 - pi/2 = 0.4292.
constexpr double k2 = 0.42920367320510344;
// Four times k1: the area of four spandrels per s², or the perimeter saved by two fillets per s.
constexpr double k4 = 0.8584073464102069;
// Lengths below this many mm count as zero, and widths closer together than this count as equal.
constexpr double tol = 0.001;

double sq(double x) { return x * x; }

// File and screen are independent: a caller may ask for both, one or neither. The prefix goes
// straight into a %s, which is why the main routine replaces a null prefix with an empty text
// before calling.
void Report_Error(FILE* oli, int show, const char* prefix, const char* text_cp) {
    if (oli) Write_OLI_Text(oli, "%s%s%s %s\n", OLI_Line_Prefix, prefix, text_cp, Get_Verdict_Mark_Alert());
    if (show) PrintMessage("%s%s", prefix, text_cp);
}

// Name without blanks, bounded to the record's field.
std::string Blank_Free_Name(const STEEL_PROFILE* p) {
    std::string s;
    for (int i = 0; i < STEEL_PROFILE_NAME_SIZE && p->name[i]; ++i)
        if (p->name[i] != ' ') s += p->name[i];
    return s;
}

// Dimension checks by type; true when the dimensions are acceptable. Adjustments stay.
bool Check_Dimensions(STEEL_PROFILE* p) {
    // A negative entry also counts as missing, since only the lower limit is tested.
    const auto missing = [](double v) { return v < tol; };
    bool ok = true;
    switch (p->type) {
        case PROFILE_I:
        case PROFILE_H:
        case PROFILE_DIL:
        case PROFILE_S:
        case PROFILE_W:
            // A flange narrower than the web is widened to the web. One missing flange thickness
            // is copied from the other flange, so 0 and 12 become 12 and 12; only when both are
            // missing does the check fail.
            p->b_fo = std::max(p->b_fo, p->t_w);
            p->b_fu = std::max(p->b_fu, p->t_w);
            if (missing(p->t_fo)) p->t_fo = p->t_fu;
            if (missing(p->t_fu)) p->t_fu = p->t_fo;
            ok = !(missing(p->t_fo) || missing(p->t_fu) || missing(p->b_fo) || missing(p->b_fu) || missing(p->t_w) ||
                   p->t_fo + p->t_fu > p->h);
            p->r_2 = 0;
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            p->b_fo = std::max(p->b_fo, p->t_w);
            ok = !(missing(p->t_fo) || missing(p->b_fo) || missing(p->t_w) || p->t_fo > p->h);
            if (p->r_2 < tol) p->r_2 = 0;
            // These sections have one flange. Clearing the bottom fields keeps leftovers of an
            // earlier type out of the formulas that subtract t_fu and out of the symmetry test.
            p->through_welded_bottom = 0;
            p->b_fu = p->t_fu = 0;
            break;
        case PROFILE_L:
            // Each leg must be at least as long as the other leg is thick: t_w has to fit into
            // b_fo, and t_fo into h.
            ok = !(missing(p->t_fo) || p->t_w > p->b_fo || missing(p->t_w) || p->t_fo > p->h);
            p->through_welded_top = p->through_welded_bottom = 0;
            p->b_fu = p->t_fu = 0;
            break;
        case PROFILE_C:
        case PROFILE_U:
        case PROFILE_Z:
            // Two flanges of the same thickness t_fo share the height, hence twice t_fo against h.
            ok = !(missing(p->t_fo) || p->t_w > p->b_fo || missing(p->t_w) || 2 * p->t_fo > p->h);
            p->through_welded_top = p->through_welded_bottom = 0;
            p->b_fu = p->t_fu = 0;
            break;
        case PROFILE_ROHR:
            p->rolled = 1;
            p->a_o = p->a_u = p->r_2 = 0;
            p->through_welded_top = p->through_welded_bottom = 0;
            p->b_fo = p->t_fo = p->b_fu = p->t_fu = 0;
            // h is the outside diameter. A wall of exactly half of it is accepted and means a tube
            // without a bore.
            ok = !(missing(p->t_w) || 2 * p->t_w > p->h);
            break;
        case PROFILE_RECHTECK:
            // The bottom flange mirrors the top, so formulas that subtract t_fo and t_fu
            // separately also hold for the rectangular section.
            p->b_fu = p->b_fo;
            p->t_fu = p->t_fo;
            p->a_u = p->a_o;
            p->through_welded_top = p->through_welded_bottom = 0;
            ok = !(missing(p->t_w) || missing(p->b_fo) || missing(p->t_fo) || missing(p->h));
            break;
        case PROFILE_FLACHSTAHL:
            p->rolled = 1;
            p->r = p->r_2 = p->a_o = p->a_u = 0;
            p->through_welded_top = p->through_welded_bottom = 0;
            p->b_fo = p->t_fo = p->b_fu = p->t_fu = 0;
            ok = !(missing(p->t_w) || missing(p->h));
            break;
        case PROFILE_RUNDSTAHL:
            p->rolled = 1;
            p->t_w = p->b_fo = p->t_fo = p->b_fu = p->t_fu = p->r = p->r_2 = p->a_o = p->a_u = 0;
            p->through_welded_top = p->through_welded_bottom = 0;
            ok = !missing(p->h);
            break;
        case PROFILE_HOHLKASTEN:
            // Both webs stand within b_fo and b_fu, so each width is at least two web thicknesses.
            // The overhangs b_uo and b_uu are added outside these widths.
            p->b_fo = std::max(p->b_fo, 2 * p->t_w);
            p->b_fu = std::max(p->b_fu, 2 * p->t_w);
            if (missing(p->t_fo)) p->t_fo = p->t_fu;
            if (missing(p->t_fu)) p->t_fu = p->t_fo;
            // Limits the shape: an overhang may reach half the flange width, and the two flange
            // widths may differ by at most a third of h. With h = 300 a difference of 100 still
            // passes.
            ok = !(p->b_uo > p->b_fo / 2 || p->b_uu > p->b_fu / 2 || p->h < 3 * std::fabs(p->b_fo - p->b_fu) ||
                   missing(p->t_fo) || missing(p->b_fo) || missing(p->t_fu) || missing(p->b_fu) || missing(p->t_w) ||
                   p->t_fo + p->t_fu > p->h);
            break;
        case PROFILE_TRAPEZ: {
            // Limits the lean of the webs. The foot can be at most h wider than the top, so each
            // web moves outwards by no more than h / 2 over the height h.
            p->b_fu = std::min(p->b_fu, p->b_fo + p->h);
            // Widen the top until both inclined webs fit; each widening flattens the webs, so the
            // required width falls and the loop ends (bounded for safety).
            for (int i = 0; i < 100; ++i) {
                const double phi = Calc_Profile_Web_Angle(p);
                // The clear width between the webs at the underside of the top flange is b_fo + 2
                // * (t_fo * tan(phi) - t_w / cos(phi)). w_min is the top width at which it becomes
                // zero.
                const double w_min = 2 * (p->t_w / std::cos(phi) - p->t_fo * std::tan(phi));
                if (!(p->b_fo < w_min - tol)) break;
                p->b_fo = w_min;
                // When the new top is wider than the foot, the foot follows. Both widths are then
                // equal and the webs stand vertical.
                if (w_min > p->b_fu) p->b_fu = w_min;
            }
            // A foot narrower than the top must still hold both webs, or they would cross.
            const double foot_min = 2 * p->t_w / std::cos(Calc_Profile_Web_Angle(p));
            ok = !(missing(p->b_fo) || missing(p->t_fo) || missing(p->b_fu) || missing(p->t_w) || p->t_fo > p->h ||
                   p->b_fu < foot_min - tol);
            break;
        }
        default: ok = false; break;
    }
    // Both types are treated as plates without fillets. Clearing the weld sizes also means that
    // Normalise_Welds finds nothing to raise, since zero stands for no weld.
    if (p->type == PROFILE_HOHLKASTEN || p->type == PROFILE_TRAPEZ) {
        p->rolled = 0;
        p->through_welded_top = p->through_welded_bottom = 0;
        p->a_o = p->a_u = p->r = p->r_2 = 0;
    }
    return ok;
}

// Rolled profiles have no welds and stay as they are. A through weld gets half the web thickness
// as its size, 5 for t_w = 10; this is a figure for the record only, because
// Get_Profile_Fillet_Sizes still gives such a weld no leg.
void Normalise_Welds(STEEL_PROFILE* p, FILE* oli, const char* prefix) {
    if (p->rolled) return;
    if (p->through_welded_top) {
        p->a_o = p->t_w / 2;
    } else if (p->a_o > 0.01 && p->a_o < 3.0) {
        // A size up to 0.01 means no weld and is left alone, while 2.0 becomes 3.0. The size is
        // changed whether or not there is a file to take the note.
        p->a_o = 3.0;
        if (oli)
            Write_OLI_Text(oli, "%s%swirksame Nahtdicke a╬\\o╬r < %.1lf mm, wird auf a╬\\o╬r = %.1lf mm gesetzt.\n"_cp,
                           OLI_Line_Prefix, prefix, 3.0, 3.0);
    }
    if (p->through_welded_bottom) {
        p->a_u = p->t_w / 2;
    } else if (p->a_u > 0.01 && p->a_u < 3.0) {
        p->a_u = 3.0;
        if (oli)
            Write_OLI_Text(oli, "%s%swirksame Nahtdicke a╬\\u╬r < %.1lf mm, wird auf a╬\\u╬r = %.1lf mm gesetzt\n"_cp,
                           OLI_Line_Prefix, prefix, 3.0, 3.0);
    }
}

void Calc_Clear_Widths(STEEL_PROFILE* p) {
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w;
    switch (p->type) {
        case PROFILE_FLACHSTAHL:
            p->d_w = h;
            p->c_fo = p->c_fu = 0;
            break;
        case PROFILE_RUNDSTAHL:
            p->d_w = 0;
            p->c_fo = p->c_fu = 0;
            break;
        case PROFILE_ROHR:
            p->d_w = h - 2 * tw;
            p->c_fo = p->c_fu = 0;
            break;
        case PROFILE_L:
            p->d_w = h - p->t_fo - s_o;
            p->c_fo = p->c_fu = p->b_fo - tw - s_o;
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            p->d_w = h - p->t_fo - s_o;
            p->c_fo = p->c_fu = (p->b_fo - tw) / 2 - s_o;
            break;
        case PROFILE_C:
        case PROFILE_U:
            p->d_w = h - 2 * p->t_fo - 2 * s_o;
            p->c_fo = p->c_fu = p->b_fo - tw - s_o;
            break;
        case PROFILE_Z:
            p->d_w = h - 2 * p->t_fo - 2 * s_o;
            // (b_fo - t_w) / 2 is the part of one flange that projects from the web, because b_fo
            // spans both flanges with the web counted once.
            p->c_fo = p->c_fu = (p->b_fo - tw) / 2 - s_o;
            break;
        case PROFILE_RECHTECK:
            // The inner corner radius r_2 limits the flat parts here, not the outer radius r.
            p->d_w = h - 2 * p->t_fo - 2 * s_3;
            p->c_fo = p->c_fu = p->b_fo - 2 * tw - 2 * s_3;
            break;
        case PROFILE_HOHLKASTEN:
            p->d_w = h - p->t_fo - p->t_fu - s_o - s_u;
            p->c_fo = p->b_fo - 2 * tw - 2 * s_o;
            p->c_fu = p->b_fu - 2 * tw - 2 * s_u;
            break;
        case PROFILE_TRAPEZ: {
            const double phi = Calc_Profile_Web_Angle(p);
            const double w = tw / std::cos(phi);
            // Measured along the web. With t_w = 12, t_fo = 12, h = 120, b_fo = 150 and b_fu =
            // 250, tan(phi) = 5/12 and cos(phi) = 12/13. That gives d_w = 108 * 13 / 12 = 117 and
            // a clear flange width of 150 + 2 * (5 - 13) = 134.
            p->d_w = (h - p->t_fo) / std::cos(phi);
            p->c_fo = p->c_fu = p->b_fo + 2 * (p->t_fo * std::tan(phi) - w);
            break;
        }
        default:
            if (Is_I_Family_Type(p->type)) {
                p->d_w = h - p->t_fo - p->t_fu - s_o - s_u;
                p->c_fo = (p->b_fo - tw) / 2 - s_o;
                p->c_fu = (p->b_fu - tw) / 2 - s_u;
            }
            break;
    }
}

// Trapezoid (17): outer minus inner trapezoid, with the flange and web helpers.
struct Trapez_Geometry {
    // w is the web thickness measured horizontally; bi and bui are the inner widths below the
    // flange and at the foot, and hi is the inner height.
    double phi, w, bi, bui, hi;
    // Tell whether the outer and the inner trapezoid have usable dimensions. Users add the one and
    // subtract the other only when its flag is set.
    bool outer, inner;
};
Trapez_Geometry Get_Trapez(const STEEL_PROFILE* p) {
    Trapez_Geometry g{};
    g.phi = Calc_Profile_Web_Angle(p);
    g.w = p->t_w / std::cos(g.phi);
    // The webs may lean outwards (a foot wider than the top) or inwards (a foot narrower than
    // the top); both trapezoids hold either way.
    g.outer = p->b_fo >= tol && p->h >= tol && p->b_fu >= tol;
    // Down to the underside of the flange the outer faces have moved by t_fo * tan(phi) on each
    // side, and each web takes w from the inside. A foot narrower than the top makes phi negative,
    // and the same formula then narrows the width.
    g.bi = p->b_fo + 2 * (p->t_fo * std::tan(g.phi) - g.w);
    g.bui = p->b_fu - 2 * g.w;
    g.hi = p->h - p->t_fo;
    // Webs that just meet at the foot can give a bui slightly below zero by rounding. That is
    // accepted within the tolerance and then set to zero, so the inner trapezoid becomes a
    // triangle.
    g.inner = g.bi >= tol && g.hi >= tol && g.bui > -tol;
    g.bui = std::max(g.bui, 0.0);
    return g;
}

// Area, centroid from the top edge and own second moment of the top flange, cut off by the outer
// faces of the inclined webs. E is its width at the underside. Missing dimensions leave all three
// results at zero.
void Trapez_Flange(const STEEL_PROFILE* p, double phi, double* A_f, double* z_f, double* I_f) {
    const double E = p->b_fo + 2 * p->t_fo * std::tan(phi);
    *A_f = *z_f = *I_f = 0;
    if (p->b_fo < tol || p->t_fo < tol || E < tol) return;
    if (std::fabs(E - p->b_fo) > tol) {  // inclined webs: wider or narrower at its underside
        // J is the sum of the parallel sides. With widths 150 and 160 and t_fo = 12 it is 310, so
        // the area is 12 * 310 / 2 = 1860 and the centroid lies at 12 * 470 / 930 = 6.06, a little
        // below mid-thickness.
        const double J = p->b_fo + E;
        *A_f = p->t_fo * J / 2;
        *z_f = p->t_fo * (p->b_fo + 2 * E) / (3 * J);
        *I_f = (J * J + 2 * p->b_fo * E) * std::pow(p->t_fo, 3) / (36 * J);
    } else {
        *A_f = p->t_fo * p->b_fo;
        *z_f = p->t_fo / 2;
        *I_f = p->b_fo * std::pow(p->t_fo, 3) / 12;
    }
}

// Factor for the fillet terms: they count for rolled sections and vanish for welded ones. Weld
// metal thus adds nothing to area or second moments, although Calc_Clear_Widths does deduct the
// weld legs.
double rolled_of(const STEEL_PROFILE* p) { return p->rolled ? 1.0 : 0.0; }

// Must run before the shear areas, which read A. A type without a formula here gets zero for both
// results.
void Calc_Area_Perimeter(STEEL_PROFILE* p) {
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, r = p->r, r2 = p->r_2;
    const double R = rolled_of(p);
    double A = 0, U = 0;
    switch (p->type) {
        case PROFILE_FLACHSTAHL:
            A = h * tw;
            U = 2 * (h + tw);
            break;
        case PROFILE_RUNDSTAHL:
            A = std::numbers::pi * h * h / 4;
            U = std::numbers::pi * h;
            break;
        case PROFILE_ROHR:
            // Mean circumference times wall: a diameter of 100 and a wall of 5 give pi * 5 * 95 =
            // 1492. The perimeter below counts the outside only.
            A = std::numbers::pi * tw * (h - tw);
            U = std::numbers::pi * h;
            break;
        case PROFILE_L:
            // The root fillet adds one spandrel, and the rounded toes of the two legs take away
            // one each, hence the factor 2 before r2.
            A = to * bo + tw * (h - to) + R * k1 * (r * r - 2 * r2 * r2);
            U = 2 * h - to + 2 * bo - tw - R * k2 * (r + 2 * r2);
            break;
        case PROFILE_C:
        case PROFILE_U:
            A = 2 * to * bo + tw * (h - 2 * to) + R * k2 * (r * r - r2 * r2);
            U = 2 * (h - to) + 4 * bo - 2 * tw - R * k4 * (r + r2);
            break;
        case PROFILE_RECHTECK:
            // Signs are reversed compared with the open sections: the four outer corners of radius
            // r remove material, the four inner ones of radius r_2 add it.
            A = 2 * (to * bo + tw * (h - 2 * to)) + R * k4 * (r2 * r2 - r * r);
            U = 2 * (h + bo) - R * 8 * k1 * r;
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            A = to * bo + tw * (h - to) + R * k2 * (r * r - r2 * r2);
            U = 2 * (bo - tw) + h + to - R * k4 * (r + r2);
            break;
        case PROFILE_Z:
            // (t_w + b_fo) * t_fo covers both flanges at once, each being (b_fo + t_w) / 2 wide.
            A = tw * (h - 2 * to) + (tw + bo) * to + R * k2 * (r * r - r2 * r2);
            U = 2 * (h + bo) - R * k4 * (r + r2);
            break;
        case PROFILE_HOHLKASTEN: {
            const double Bo = bo + 2 * p->b_uo, Bu = p->b_fu + 2 * p->b_uu;
            A = Bu * p->t_fu + 2 * tw * (h - to - p->t_fu) + Bo * to;
            U = 2 * (p->b_uo + h) + 2 * p->b_uu + bo + p->b_fu;
            break;
        }
        case PROFILE_TRAPEZ: {
            const Trapez_Geometry g = Get_Trapez(p);
            // The inner trapezoid is taken from the outer one. For h = 120, widths 150 and 250,
            // t_w = 12 and t_fo = 12 this is 24000 - 108 * (134 + 224) / 2 = 4668, the same as
            // flange 1860 plus two webs of 13 * 108.
            if (g.outer) A = h * (bo + p->b_fu) / 2;
            if (g.inner) A -= g.hi * (g.bi + g.bui) / 2;
            U = bo + p->b_fu + 2 * h / std::cos(g.phi);
            break;
        }
        default:
            if (Is_I_Family_Type(p->type)) {
                // Two fillets per flange make the factor k2. For h = 200, b = 100, t_w = 6, t_f =
                // 10 and r = 12: web 1080, flanges 2000, fillets 0.4292 * 288 = 124, together
                // about 3204.
                A = tw * (h - to - p->t_fu) + to * bo + p->t_fu * p->b_fu + R * k2 * (s_o * s_o + s_u * s_u);
                U = 2 * (bo + p->b_fu + h - tw) - R * (k4 * (s_o + s_u) + 8 * k1 * s_3);
            }
            break;
    }
    p->A = A;
    p->U = U;
}

void Calc_Shear_Areas(STEEL_PROFILE* p) {
    // A_vz comes first because the general case below gets A_vy as the rest of the area, A - A_vz.
    p->A_vz = Calc_Profile_Shear_Area_z(p);
    const double A = p->A;
    switch (p->type) {
        case PROFILE_FLACHSTAHL:
        case PROFILE_RUNDSTAHL: p->A_vy = A; break;
        case PROFILE_ROHR: p->A_vy = 2 * A / std::numbers::pi; break;
        case PROFILE_Z: {
            double s_3;
            Get_Profile_Fillet_Sizes(p, nullptr, nullptr, &s_3);
            p->A_vy = p->t_fo * (p->b_fo + p->t_w) - k2 * s_3 * s_3;
            break;
        }
        default:
            if (Is_I_Family_Type(p->type)) p->A_vy = p->t_fo * p->b_fo + p->t_fu * p->b_fu;
            else p->A_vy = A - p->A_vz;
            break;
    }
}

// Builds the area X and its first moment Y about the top edge, then divides. Welded T with a 100 x
// 10 flange, t_w = 10 and h = 110: X = 2000, Y = 1000 * 5 + 1000 * 60 = 65000, so z_s = 32.5. The
// second moments read z_s and y_s, so this has to run before them.
void Calc_Centroid(STEEL_PROFILE* p) {
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, tu = p->t_fu, bu = p->b_fu;
    const double r = p->r, r2 = p->r_2, R = rolled_of(p), e = e1, k = k1;
    double X = 0, Y = 0;
    // Cleared by the types that do not need the division, either because z_s is set directly or
    // because there is no formula.
    bool quotient = true;
    switch (p->type) {
        case PROFILE_FLACHSTAHL:
        case PROFILE_DEFAULT: quotient = false; break;
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR:
        case PROFILE_Z:
        case PROFILE_C:
        case PROFILE_U:
        case PROFILE_RECHTECK:
            // These shapes are symmetric about mid-height or, like the Z, symmetric about their
            // centre point, so the centroid lies at h / 2.
            p->z_s = h / 2;
            quotient = false;
            break;
        case PROFILE_L:
            X = to * bo + tw * (h - to) + R * k * (r * r - 2 * r2 * r2);
            // The leg b_fo lies at the bottom, hence its distance h - to / 2. The two toes sit at
            // e * r2 and h - to + e * r2 from the top; their sum is the bracket after r2.
            Y = to * bo * (h - to / 2) + tw * sq(h - to) / 2 +
                R * (k * r * r * (h - to - e * r) - k * r2 * r2 * (h - to + 2 * e * r2));
            break;
        case PROFILE_T:
        case PROFILE_HALF_I:
            X = bo * to + tw * (h - to) + R * k2 * (r * r - r2 * r2);
            Y = bo * to * to / 2 + tw * (h - to) * (h + to) / 2 +
                R * (k2 * r * r * (to + e * r) - k2 * r2 * r2 * (to - e * r2));
            break;
        case PROFILE_HOHLKASTEN: {
            const double d = h - to - tu, Bo = bo + 2 * p->b_uo, Bu = bu + 2 * p->b_uu;
            X = 2 * tw * d + Bo * to + Bu * tu;
            Y = Bo * to * to / 2 + Bu * tu * (h - tu / 2) + 2 * tw * d * (to + d / 2);
            break;
        }
        case PROFILE_TRAPEZ: {
            const Trapez_Geometry g = Get_Trapez(p);
            double A_f, z_f, I_f;
            Trapez_Flange(p, g.phi, &A_f, &z_f, &I_f);
            // Flange and webs do not overlap: the flange runs to the outer faces over its full
            // thickness, and the webs start at its underside with the horizontal width w.
            X = A_f + 2 * g.w * (h - to);
            Y = A_f * z_f + 2 * g.w * (h - to) * (h + to) / 2;
            break;
        }
        default:
            if (Is_I_Family_Type(p->type)) {
                const double d = h - to - tu;
                X = tw * d + bo * to + bu * tu + R * k2 * (s_o * s_o + s_u * s_u);
                Y = tw * d * (to + d / 2) + bo * to * to / 2 + bu * tu * (h - tu / 2) +
                    R * (k2 * s_o * s_o * (to + e * s_o) + k2 * s_u * s_u * (h - tu - e * s_u));
            } else {
                quotient = false;
            }
            break;
    }
    // When area or moment is practically zero the division is left out and z_s keeps the value it
    // had on entry.
    if (quotient && X > tol && Y > tol) p->z_s = Y / X;
    if (p->type == PROFILE_FLACHSTAHL && p->h >= tol) p->z_s = h / 2;  // symmetric bar: no model needed

    // y_s: negative distance of the centroid from the left edge.
    switch (p->type) {
        case PROFILE_RUNDSTAHL:
        case PROFILE_ROHR: p->y_s = -h / 2; break;
        case PROFILE_Z: p->y_s = -bo / 2; break;
        case PROFILE_HOHLKASTEN: p->y_s = -std::max(bo + 2 * p->b_uo, bu + 2 * p->b_uu) / 2; break;
        case PROFILE_TRAPEZ: p->y_s = -std::max(bo, bu) / 2; break;  // from the wider of top and foot
        case PROFILE_L: {
            const double Xp = tw * (h - to) + to * bo + R * k * (r * r - 2 * r2 * r2);
            // Same method as for z_s, now from the left edge. The toes lie at bo - e * r2 and tw -
            // e * r2, which together give bo + tw - 2 * e * r2.
            const double Yp = tw * tw * (h - to) / 2 + to * bo * bo / 2 +
                              R * (k * r * r * (tw + e * r) - k * r2 * r2 * (bo + tw - 2 * e * r2));
            if (Xp > tol && Yp > tol) p->y_s = -Yp / Xp;
            break;
        }
        case PROFILE_C:
        case PROFILE_U: {
            const double Xp = tw * (h - 2 * to) + 2 * to * bo + R * k2 * (r * r - r2 * r2);
            const double Yp = to * bo * bo + tw * tw * (h - 2 * to) / 2 +
                              R * (k2 * r * r * (tw + e * r) - k2 * r2 * r2 * (bo - e * r2));
            if (Xp > tol && Yp > tol) p->y_s = -Yp / Xp;
            break;
        }
        // Types symmetric about the vertical axis: the centroid lies on the axis of symmetry.
        case PROFILE_FLACHSTAHL: p->y_s = -tw / 2; break;
        case PROFILE_RECHTECK:
        case PROFILE_T:
        case PROFILE_HALF_I: p->y_s = -bo / 2; break;
        default:
            // Measured from the left end of the widest part, so with unequal flanges the wider one
            // sets the reference edge.
            if (Is_I_Family_Type(p->type)) p->y_s = -std::max({bo, bu, tw}) / 2;
            break;
    }
}

// Sums area times both distances from the centroid, so y_s and z_s must be final. The first factor
// is positive left of the centroid, the second below it.
double Calc_I_yz(const STEEL_PROFILE* p) {
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, r = p->r, r2 = p->r_2;
    const double R = rolled_of(p), e = e1, k = k1, zs = p->z_s, c = -p->y_s;
    if (p->type == PROFILE_L) {
        return to * bo * (c - bo / 2) * (h - zs - to / 2) + tw * (h - to) * (c - tw / 2) * ((h - to) / 2 - zs) +
               R * (k * r * r * (c - tw - e * r) * (h - zs - to - e * r) -
                    k * r2 * r2 * ((c - bo + e * r2) * (h - zs - to + e * r2) + (c - tw + e * r2) * (e * r2 - zs)));
    }
    if (p->type == PROFILE_Z) {
        // The top flange points left and the bottom flange right, so their products have the same
        // sign and add up. The web passes through the centroid and contributes nothing.
        const double bf = (bo + tw) / 2;
        return to * bf * ((c - bo + bf / 2) * (h - zs - to / 2) + (c - bf / 2) * (to / 2 - zs)) +
               R * (k * r * r * ((tw / 2 + e * r) * (to - zs + e * r) - (tw / 2 + e * r) * (h - zs - to - e * r)) -
                    k * r2 * r2 *
                        ((bf - tw / 2 - e * r2) * (to - zs - e * r2) -
                         (bf - tw / 2 - e * r2) * (h - zs - to + e * r2)));
    }
    // The other shapes have an axis of symmetry parallel to y or z, for which the product moment
    // is zero.
    return 0;
}

// Torsion constant, shear centre and principal angle where a closed form is exact.
bool Calc_Closed_Torsion(STEEL_PROFILE* p) {
    // The reset comes before the switch, so shear centre and angle from an earlier run cannot
    // survive in types with a closed form. For the rest the caller fills in the model's values
    // afterwards.
    p->y_M = p->z_M = p->alpha = 0;
    switch (p->type) {
        case PROFILE_FLACHSTAHL: p->I_T = Calc_Rectangle_Torsion_Constants(p->h, p->t_w, nullptr); return true;
        case PROFILE_RUNDSTAHL: p->I_T = std::numbers::pi * std::pow(p->h, 4) / 32; return true;
        case PROFILE_ROHR:
            p->I_T = std::numbers::pi * (std::pow(p->h, 4) - std::pow(p->h - 2 * p->t_w, 4)) / 32;
            return true;
        default: p->I_T = 0; return false;
    }
}

}  // namespace

int Steel_Profile_Needs_Thin_Walled_Values(const STEEL_PROFILE* p) {
    // A range test on the type constants: it depends on their numeric order, and a new type placed
    // between these two is included without any change here. A null record gives 0.
    return p && p->type >= PROFILE_L && p->type <= PROFILE_TRAPEZ && p->type != PROFILE_ROHR ? 1 : 0;
}

// The single source of fillet sizes for clear widths, areas and second moments. s_o and s_u are
// the sizes at top and bottom flange, s_3 is the second radius. Null output pointers are skipped,
// and a null record or XAMO mode gives zeros.
void Get_Profile_Fillet_Sizes(const STEEL_PROFILE* p, double* s_o_out, double* s_u_out, double* s_3_out) {
    double s_o = 0, s_u = 0, s_3 = 0;
    if (p && p->mode != PROFILE_MODE_XAMO) {
        if (p->rolled) {
            s_o = s_u = p->r;
            s_3 = p->r_2;
        } else {
            // A fillet weld with throat a has legs of sqrt(2) * a, so a = 5 takes up 7.07 mm along
            // web and flange. A through weld leaves no fillet.
            s_o = p->through_welded_top ? 0 : 1.4142135623730951 * p->a_o;
            s_u = p->through_welded_bottom ? 0 : 1.4142135623730951 * p->a_u;
        }
        switch (p->type) {
            case PROFILE_FLACHSTAHL:
            case PROFILE_RUNDSTAHL:
            case PROFILE_ROHR: s_o = s_u = s_3 = 0; break;
            case PROFILE_L:
            case PROFILE_C:
            case PROFILE_U:
                s_u = 0;
                if (!p->rolled) s_o = 0;
                break;
            case PROFILE_RECHTECK:
                if (!p->rolled) s_o = s_u = 0;
                break;
            case PROFILE_T:
            case PROFILE_HALF_I: s_u = 0; break;
            case PROFILE_HOHLKASTEN:
            case PROFILE_TRAPEZ: s_o = s_u = 0; break;
            default:
                if (Is_I_Family_Type(p->type)) {
                    // Web and both fillets must fit on the flange; otherwise the fillet at that
                    // flange is dropped. With t_w = 10 and a weld of a = 5 this happens for
                    // flanges narrower than 24.14 mm.
                    if (p->t_w + 2 * s_o > p->b_fo) s_o = 0;
                    if (p->t_w + 2 * s_u > p->b_fu) s_u = 0;
                }
                break;
        }
    }
    if (s_o_out) *s_o_out = s_o;
    if (s_u_out) *s_u_out = s_u;
    if (s_3_out) *s_3_out = s_3;
}

double Calc_Profile_Web_Angle(const STEEL_PROFILE* p) {
    if (!p || (p->type != PROFILE_HOHLKASTEN && p->type != PROFILE_TRAPEZ)) return 0;
    const double db = p->b_fu - p->b_fo;
    if (std::fabs(db) <= tol) return 0;
    // The box webs lean only between the flanges, so both thicknesses come off the height. The
    // trapezoid webs run over the full height.
    const double height = p->type == PROFILE_HOHLKASTEN ? p->h - p->t_fo - p->t_fu : p->h;
    // Angle from the vertical, positive when the foot is wider than the top and negative when it
    // is narrower. Types with upright webs have already returned 0.
    return std::atan2(db / 2, height);
}

double Calc_Profile_Flange_Width_c(const STEEL_PROFILE* p, int top) {
    if (!p) return 0;
    // Calc_Clear_Widths writes into the record it is given, so a copy keeps the caller's fields
    // unchanged.
    STEEL_PROFILE c = *p;
    Calc_Clear_Widths(&c);
    return top ? c.c_fo : c.c_fu;
}

// Reads the area already stored in the record, so A must be current; Calc_Shear_Areas calls this
// after Calc_Area_Perimeter.
double Calc_Profile_Shear_Area_z(const STEEL_PROFILE* p) {
    if (!p) return 0;
    double s_o, s_u;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, nullptr);
    const double A = p->A, h = p->h, tw = p->t_w, to = p->t_fo, tu = p->t_fu, bo = p->b_fo, r = p->r;
    const bool R = p->rolled != 0;
    switch (p->type) {
        case PROFILE_FLACHSTAHL:
        case PROFILE_RUNDSTAHL: return A;
        case PROFILE_ROHR: return 2 * A / std::numbers::pi;
        case PROFILE_C:
        case PROFILE_U: return R ? A - 2 * bo * to + (tw + r) * to : tw * (h - to - tu);
        case PROFILE_T:
        case PROFILE_HALF_I: return R ? A - bo * to + (tw + 2 * r) * to / 2 : tw * (h - to / 2);
        case PROFILE_L: return R ? A * h / (bo + h) : tw * (h - to - tu);
        // Rolled: the area is divided in the ratio of the sides, so h = 100, b = 50 and A = 1500
        // give 1000. Welded: the two webs between the flanges.
        case PROFILE_RECHTECK: return R ? A * h / (bo + h) : 2 * tw * (h - to - tu);
        case PROFILE_Z: return R ? tw * (h - 2 * to) + (tw / 2 + s_o) * to + k2 * s_o * s_o : tw * (h - to - tu);
        case PROFILE_HOHLKASTEN: return R ? 0 : 2 * tw * (h - to - tu);
        case PROFILE_TRAPEZ: return 2 * tw * (h - to);
        default:
            if (Is_I_Family_Type(p->type)) {
                const double web = tw * (h - to - tu);
                if (!R) return web;
                // Flange areas come off, and a strip of half the web plus the fillet is given back
                // on each flange. With A = 3204, h = 200, b = 100, t_w = 6, t_f = 10, r = 12: 3204
                // - 2000 + 300 = 1504. The plain web, here 1080, is the lower limit.
                return std::max(web, A - (to * bo + tu * p->b_fu) + (tw / 2 + s_o) * to + (tw / 2 + s_u) * tu);
            }
            return 0;
    }
}

// Each plate contributes its own second moment plus area times squared distance from z_s; fillets
// count with the distance term only. T with flange 100 x 10, web 10 x 100 and z_s = 32.5: 764583 +
// 1589583 = 2354167 mm⁴. z_s must be set beforehand.
double Calc_Profile_I_y(const STEEL_PROFILE* p) {
    if (!p) return 0;
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, tu = p->t_fu, bu = p->b_fu;
    const double r = p->r, r2 = p->r_2, R = rolled_of(p), e = e1, k = k1, zs = p->z_s;
    switch (p->type) {
        case PROFILE_FLACHSTAHL: return tw * h * h * h / 12;
        case PROFILE_RUNDSTAHL: return std::numbers::pi * std::pow(h, 4) / 64;
        case PROFILE_ROHR: return std::numbers::pi * (std::pow(h, 4) - std::pow(h - 2 * tw, 4)) / 64;
        case PROFILE_L:
            return to * bo * (to * to / 12 + sq(h - zs - to / 2)) +
                   tw * (h - to) * (sq(h - to) / 12 + sq((h - to) / 2 - zs)) +
                   R * (k * r * r * sq(h - zs - to - e * r) -
                        k * r2 * r2 * (sq(e * r2 - zs) + sq(h - zs - to + e * r2)));
        case PROFILE_C:
        case PROFILE_U:
            return 2 * to * bo * (to * to / 12 + sq(zs - to / 2)) +
                   tw * (h - 2 * to) * (sq(h - 2 * to) / 12 + sq(zs - h / 2)) +
                   R * (k2 * r * r * sq(zs - to - e * r) - k2 * r2 * r2 * sq(zs - to + e * r2));
        case PROFILE_RECHTECK:
            return tw * std::pow(h - 2 * to, 3) / 6 + 2 * to * bo * (to * to / 12 + sq(zs - to / 2)) +
                   R * (k4 * r2 * r2 * sq(zs - to - e * r2) - k4 * r * r * sq(zs - e * r));
        case PROFILE_T:
        case PROFILE_HALF_I:
            return to * bo * (to * to / 12 + sq(zs - to / 2)) +
                   tw * (h - to) * (sq(h - to) / 12 + sq(zs - (h + to) / 2)) +
                   R * (k2 * r * r * sq(zs - to - e * r) - k2 * r2 * r2 * sq(zs - to + e * r2));
        case PROFILE_Z:
            return to * (bo + tw) * (to * to / 12 + sq(zs - to / 2)) + tw * std::pow(h - 2 * to, 3) / 12 +
                   R * (k * r * r * (sq(h - zs - to - e * r) + sq(to - zs + e * r)) -
                        k * r2 * r2 * (sq(h - zs - to + e * r2) + sq(to - zs - e * r2)));
        case PROFILE_HOHLKASTEN: {
            const double d = h - to - tu, Bo = bo + 2 * p->b_uo, Bu = bu + 2 * p->b_uu;
            return Bo * to * sq(zs - to / 2) + bo * std::pow(to, 3) / 12 + Bu * tu * sq(h - zs - tu / 2) +
                   bu * std::pow(tu, 3) / 12 + 2 * tw * d * (d * d / 12 + sq(zs - to - d / 2));
        }
        case PROFILE_TRAPEZ: {
            const Trapez_Geometry g = Get_Trapez(p);
            double A_f, z_f, I_f;
            Trapez_Flange(p, g.phi, &A_f, &z_f, &I_f);
            return I_f + A_f * sq(z_f - zs) + 2 * g.w * (h - to) * (sq(h - to) / 12 + sq((h + to) / 2 - zs));
        }
        default:
            if (Is_I_Family_Type(p->type)) {
                const double d = h - to - tu;
                return to * bo * (to * to / 12 + sq(zs - to / 2)) + tu * bu * (tu * tu / 12 + sq(h - zs - tu / 2)) +
                       tw * d * (d * d / 12 + sq(zs - to - d / 2)) +
                       R * (k2 * s_o * s_o * sq(zs - to - e * s_o) + k2 * s_u * s_u * sq(h - zs - tu - e * s_u));
            }
            return 0;
    }
}

double Calc_Profile_I_z(const STEEL_PROFILE* p) {
    if (!p) return 0;
    double s_o, s_u, s_3;
    Get_Profile_Fillet_Sizes(p, &s_o, &s_u, &s_3);
    const double h = p->h, tw = p->t_w, bo = p->b_fo, to = p->t_fo, tu = p->t_fu, bu = p->b_fu;
    const double r = p->r, r2 = p->r_2, R = rolled_of(p), e = e1, k = k1, c = -p->y_s;
    const auto cube = [](double x) { return x * x * x; };
    switch (p->type) {
        case PROFILE_FLACHSTAHL: return h * cube(tw) / 12;
        case PROFILE_RUNDSTAHL:
        // Equal about every axis through the centre, so the I_y formula is reused.
        case PROFILE_ROHR: return Calc_Profile_I_y(p);
        case PROFILE_L:
            return tw * (h - to) * (tw * tw / 12 + sq(c - tw / 2)) + to * bo * (bo * bo / 12 + sq(c - bo / 2)) +
                   R * (k * r * r * sq(c - tw - e * r) - k * r2 * r2 * (sq(c - bo + e * r2) + sq(c - tw + e * r2)));
        case PROFILE_C:
        case PROFILE_U:
            return 2 * to * bo * (bo * bo / 12 + sq(bo / 2 - c)) + tw * (h - 2 * to) * (tw * tw / 12 + sq(tw / 2 - c)) +
                   R * (k2 * r * r * sq(tw + e * r - c) - k2 * r2 * r2 * sq(bo - e * r2 - c));
        case PROFILE_RECHTECK:
            return to * cube(bo) / 6 + 2 * tw * (h - 2 * to) * (tw * tw / 12 + sq(tw / 2 - c)) +
                   R * (k4 * r2 * r2 * sq(tw + e * r2 - c) - k4 * r * r * sq(e * r - c));
        case PROFILE_T:
        case PROFILE_HALF_I:
            return to * cube(bo) / 12 + (h - to) * cube(tw) / 12 +
                   R * (k2 * r * r * sq(tw / 2 + e * r) - k2 * r2 * r2 * sq(bo / 2 - e * r2));
        case PROFILE_Z: {
            const double bf = (bo + tw) / 2;
            // bf * bf / 6 is the own term bf²/12 of both flanges taken together; the two squares
            // are the distances of their centres from the centroid.
            return (h - 2 * to) * cube(tw) / 12 + to * bf * (bf * bf / 6 + sq(bf / 2 - c) + sq(bo - c - bf / 2)) +
                   R * (k2 * r * r * sq(tw / 2 + e * r) - k2 * r2 * r2 * sq(bf - tw / 2 - e * r2));
        }
        case PROFILE_HOHLKASTEN: {
            const double Bo = bo + 2 * p->b_uo, Bu = bu + 2 * p->b_uu;
            return 2 * tw * (h - to - tu) * (tw * tw / 12 + sq(tw / 2 - c)) + to * cube(Bo) / 12 + tu * cube(Bu) / 12;
        }
        case PROFILE_TRAPEZ: {
            const Trapez_Geometry g = Get_Trapez(p);
            double I = 0;
            // Each trapezoid is symmetric about the vertical axis, so no distance terms are needed
            // and the inner one can simply be subtracted.
            if (g.outer) I = h * (bo + bu) * (bo * bo + bu * bu) / 48;
            if (g.inner) I -= g.hi * (g.bi + g.bui) * (g.bi * g.bi + g.bui * g.bui) / 48;
            return I;
        }
        default:
            if (Is_I_Family_Type(p->type))
                return to * cube(bo) / 12 + tu * cube(bu) / 12 + (h - to - tu) * cube(tw) / 12 +
                       R * (k2 * s_o * s_o * sq(tw / 2 + e * s_o) + k2 * s_u * s_u * sq(tw / 2 + e * s_u));
            return 0;
    }
}

// Torsion constant of a solid rectangle, with the sides in either order. The resistance goes to
// W_T if a pointer is given; for a side below the tolerance the result is 0 and W_T is not
// written.
double Calc_Rectangle_Torsion_Constants(double side_1, double side_2, double* W_T) {
    static const double n_tab[8] = {1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0};
    static const double beta_tab[8] = {0.14, 0.171, 0.196, 0.229, 0.263, 0.281, 0.299, 0.313};
    static const double alpha_tab[8] = {0.208, 0.221, 0.231, 0.246, 0.267, 0.282, 0.299, 0.313};
    const double t = std::min(side_1, side_2), b = std::max(side_1, side_2);
    if (t < tol) return 0;
    const double n = b / t;
    double beta, alpha;
    if (n > 10.001) {
        // Beyond the table both factors take the thin-rectangle limit of one third.
        beta = alpha = 0.333;
    } else if (n >= 10.0) {
        beta = alpha = 0.313;
    } else {
        // Finds the table interval that contains n. The limit of 6 keeps i + 1 within the eight
        // entries.
        int i = 0;
        while (i < 6 && n > n_tab[i + 1]) ++i;
        // Sides 100 and 20 give n = 5, between 4 and 6, so beta = 0.290 and the constant is 0.290
        // * 20³ * 100 = 232000 mm⁴.
        Interpolate_Linear(n_tab[i], beta_tab[i], n_tab[i + 1], beta_tab[i + 1], n, &beta);
        Interpolate_Linear(n_tab[i], alpha_tab[i], n_tab[i + 1], alpha_tab[i + 1], n, &alpha);
    }
    if (W_T) *W_T = alpha * t * t * b;
    return beta * t * t * t * b;
}

// a is the height. c counts only when it exceeds b by more than the tolerance: 10, 20 and 30 give
// 250, whereas a smaller c gives the rectangle a * b.
double Calc_Trapezoid_Area(double a, double b, double c) { return c > b + tol ? (b + c) * a / 2 : a * b; }

// Returns 0 when done, 1 after an error, and STEEL_PROFILE_VALUES_INCOMPLETE when the torsion
// constant could not be found. A null record, XAMO mode or the default type returns 0 with nothing
// changed. Corrected dimensions and welds stay in the caller's record.
int Calc_Steel_Profile_Section_Values(STEEL_PROFILE* p, FILE* oli, int show, const char* prefix) {
    if (!p || p->mode == PROFILE_MODE_XAMO || p->type == PROFILE_DEFAULT) return 0;
    if (!prefix) prefix = "";
    if (p->mode == PROFILE_MODE_MANAGER) {
        // Forces an end into the name field before the name is handed on as a C string.
        p->name[STEEL_PROFILE_NAME_SIZE - 1] = '\0';
        Normalise_HE_Profile_Name(p->name);
        if (Blank_Free_Name(p).size() < 3) {
            Report_Error(oli, show, prefix, "Fehler bei der Profilauswahl");
            return 1;
        }
    }
    if (!Check_Dimensions(p)) {
        Report_Error(oli, show, prefix, "Fehler bei der Querschnittsbeschreibung");
        return 1;
    }
    Normalise_Welds(p, oli, prefix);
    if (!Is_I_Family_Type(p->type) && p->type != PROFILE_HOHLKASTEN) p->a_u = p->a_o;
    if (p->type == PROFILE_RECHTECK || p->type == PROFILE_ROHR) {
        if (p->mode == PROFILE_MODE_MANAGER) {
            const std::string n = Blank_Free_Name(p);
            // For a manager profile the name decides: a 'k' in the second-last place, blanks not
            // counted, means cold-formed. A parametrised section keeps the flag it came with, and
            // types other than rectangular section and tube have it cleared.
            p->hot_formed = !(n.size() >= 2 && n[n.size() - 2] == 'k');
        }
    } else {
        p->hot_formed = 0;
    }
    Calc_Clear_Widths(p);
    // The thin-walled model gives torsion constant, principal angle, shear centre and, with the
    // plastic-modulus switch, the plastic moduli; the closed forms below overwrite the rest.
    // Flat bar, round bar and tube keep their exact closed-form torsion constants.
    STEEL_PROFILE model = *p;
    const bool model_ok = Calc_Profile_Section(&model, nullptr, nullptr, 0, 0, nullptr) == 0;
    // The call must stand on the left of ||. It also resets shear centre and angle in the record,
    // and would be skipped for a successful model if the order were turned round.
    const bool torsion_known = Calc_Closed_Torsion(p) || model_ok;
    if (!Steel_Profile_Needs_Thin_Walled_Values(p) && model_ok) {
        p->W_pl_y = model.W_pl_y;
        p->W_pl_z = model.W_pl_z;
    } else if (Steel_Profile_Needs_Thin_Walled_Values(p)) {
        p->I_T = model.I_T;
        p->alpha = model.alpha;
        p->y_M = model.y_M;
        p->z_M = model.z_M;
        p->W_pl_y = model.W_pl_y;
        p->W_pl_z = model.W_pl_z;
        // Starting values only: Calc_Centroid replaces them wherever it has a formula for the
        // type.
        p->y_s = model.y_s;
        p->z_s = model.z_s;
    } else {
        p->W_pl_y = p->W_pl_z = 0;
    }
    // The order matters: shear areas need A, and the second and product moments need the centroid
    // from Calc_Centroid.
    Calc_Area_Perimeter(p);
    Calc_Shear_Areas(p);
    Calc_Centroid(p);
    p->I_y = Calc_Profile_I_y(p);
    p->I_z = Calc_Profile_I_z(p);
    p->I_yz = Calc_I_yz(p);
    // Compares top with bottom flange fields. Types whose bottom fields were cleared while t_fo is
    // set, such as L, C and T, come out as not symmetric.
    p->symmetric =
        std::fabs(p->t_fo - p->t_fu) < 0.01 && std::fabs(p->b_fo - p->b_fu) < 0.01 && std::fabs(p->a_o - p->a_u) < 0.01;
    p->I_w = 0;
    // Comes last, so a material error returns 1 although the section values are already stored.
    if (Check_Material_Data(&p->material, Get_Profile_Max_Thickness(p), oli, show, prefix)) return 1;
    return torsion_known ? 0 : STEEL_PROFILE_VALUES_INCOMPLETE;
}
