// Print-list description of steel profiles.
#include "stahl_ec3/steel_profile_print.h"

#include <cmath>
#include <cstring>
#include <string>

#include "base/strhelp.h"
#include "base/textbytes.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/material_record.h"
#include "stahl_ec3/profile_section_dwqb.h"
#include "stahl_ec3/steel_profile_values.h"

namespace {

// Turns one steel profile record into lines of the German print list. Print_Steel_Profile is the
// entry: it writes a heading by the record's mode, then calls Print_Dimensions, for the long form
// Print_Junctions, on request one of the two value printers, and the material last. The helpers
// read the record and write straight to the list. Dimensions and junctions come from the caller's
// record, section values from a recomputed copy. Lengths stay in mm, while areas, moduli and
// moments are scaled to cm units. Dimensions that agree within 0.001 mm are merged into one
// printed figure.
bool Same(double a, double b) { return std::fabs(a - b) <= 0.001; }

// The size bounds the search for the terminator, so a character field filled to its last byte is
// not read beyond its end. The result is a string of its own, so c_str() at the call sites stays
// valid until that print statement ends.
std::string Trimmed(const char* text, int size) {
    return std::string(Trimmed_Blanks(std::string_view(text, strnlen(text, static_cast<std::size_t>(size)))));
}

// Continues an open line and writes no line break; the caller does that. A radius up to 0.1 mm
// counts as absent, so "r = 0.0 mm" never appears. The two radii are tested one by one, so either
// can stand alone.
void Rolled_Radii(FILE* oli, const STEEL_PROFILE& p) {
    if (!p.rolled) return;
    if (p.r > 0.1) Write_OLI_Text(oli, ",  r = %.1lf mm", p.r);
    // Texts here with umlauts, special signs or ╬ marks carry the _cp suffix, plain ASCII texts do
    // not. Keep to that when adding a text.
    if (p.r_2 > 0.1) Write_OLI_Text(oli, ",  r╬\\2╬r = %.1lf mm"_cp, p.r_2);
}

// Gives only the stem: the format strings append "gefertigt", which makes "warmgefertigt" or
// "kaltgefertigt".
const char* Formed(const STEEL_PROFILE& p) { return p.hot_formed ? "warm" : "kalt"; }

// Returns false for a type without a description.
bool Print_Dimensions(FILE* oli, const STEEL_PROFILE& p, int L, int V, int F) {
    const char* pre = OLI_Line_Prefix;
    const int type = p.type;
    // The short form opens its line here, before the switch has found out whether the type can be
    // described. For an unsupported type the prefix is then already in the list, so
    // Print_Steel_Profile leaves it out of its message in the short form.
    if (!L) Write_OLI_Text(oli, "%s", pre);
    switch (type) {
        case PROFILE_FLACHSTAHL:
            if (L) {
                Write_OLI_Text(oli, "%sHöhe h = %.1lf mm,  Dicke t = %.1lf mm\n"_cp, pre, p.h, p.t_w);
            } else {
                // No line break yet: the next write chooses between a break and a comma.
                // Print_Steel_Profile tests the same conditions (short form, no values, material
                // flag) before it puts the material on this line, so the two places must change
                // together.
                Write_OLI_Text(oli, "h = %.1lf mm,  t = %.1lf mm", p.h, p.t_w);
                // The material continues the line only when it is printed.
                Write_OLI_Text(oli, "%s", (!V && (F & PROFILE_PRINT_MATERIAL)) ? ",  " : "\n");
            }
            return true;
        case PROFILE_RUNDSTAHL:
            // The diameter is held in h; Check_Dimensions clears the thickness and flange fields
            // of a round bar.
            if (L) Write_OLI_Text(oli, "%sDurchmesser d = %.1lf mm\n", pre, p.h);
            else Write_OLI_Text(oli, "d = %.1lf mm\n", p.h);
            return true;
        case PROFILE_L:
            // h and t_w belong to the first leg, b_fo and t_fo to the second. With 100, 50, 6 and
            // 6 mm one common t = 6.0 is printed; with thicknesses 6 and 8 each leg gets its own.
            if (Same(p.t_w, p.t_fo)) {
                if (L)
                    Write_OLI_Text(
                        oli,
                        "%sSchenkellängen l╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  Schenkeldicke t = %.1lf mm\n"_cp,
                        pre, p.h, p.b_fo, p.t_w);
                else
                    Write_OLI_Text(oli, "l╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  t = %.1lf mm"_cp, p.h, p.b_fo,
                                   p.t_w);
            } else if (L) {
                Write_OLI_Text(oli, "%sSchenkellänge 1 l╬\\1╬r = %.1lf mm,  Schenkeldicke 1 t╬\\1╬r = %.1lf mm\n"_cp,
                               pre, p.h, p.t_w);
                Write_OLI_Text(oli, "%sSchenkellänge 2 l╬\\2╬r = %.1lf mm,  Schenkeldicke 2 t╬\\2╬r = %.1lf mm\n"_cp,
                               pre, p.b_fo, p.t_fo);
            } else {
                Write_OLI_Text(oli,
                               "l╬\\1╬r = %.1lf mm,  t╬\\1╬r = %.1lf mm,  l╬\\2╬r = %.1lf mm,  t╬\\2╬r = %.1lf mm"_cp,
                               p.h, p.t_w, p.b_fo, p.t_fo);
            }
            // The long form skips the radii here because Print_Junctions writes them there on a
            // line of their own.
            if (!L) {
                Rolled_Radii(oli, p);
                Write_OLI_Text(oli, "\n");
            }
            return true;
        case PROFILE_C:
        case PROFILE_U:
            if (L) {
                // This line is left open after h. Equal thicknesses finish it with l and a single
                // t; otherwise it ends with the web thickness, and a second line with its own
                // prefix takes the flanges.
                Write_OLI_Text(oli, "%sProfilhöhe h = %.1lf mm,  "_cp, pre, p.h);
                if (Same(p.t_fo, p.t_w))
                    Write_OLI_Text(oli, "Schenkellängen l = %.1lf mm,  Profildicke t = %.1lf mm\n"_cp, p.b_fo, p.t_w);
                else
                    Write_OLI_Text(
                        oli,
                        "Stegdicke t╬\\w╬r = %.1lf mm\n%sSchenkellängen l = %.1lf mm,  Schenkeldicken t╬\\f╬r = %.1lf mm\n"_cp,
                        p.t_w, pre, p.b_fo, p.t_fo);
            } else {
                Write_OLI_Text(oli, "h = %.1lf mm,  ", p.h);
                if (Same(p.t_fo, p.t_w)) Write_OLI_Text(oli, "l = %.1lf mm,  t = %.1lf mm", p.b_fo, p.t_w);
                else
                    Write_OLI_Text(oli, "t╬\\w╬r = %.1lf mm,  l = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp, p.t_w, p.b_fo,
                                   p.t_fo);
                if (p.rolled && p.r > 0.1) Write_OLI_Text(oli, ",  r = %.1lf mm", p.r);
                Write_OLI_Text(oli, "\n");
            }
            return true;
        case PROFILE_RECHTECK:
            if (L) {
                Write_OLI_Text(oli, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n"_cp, pre, p.h, p.t_w);
                Write_OLI_Text(oli, "%sGesamtbreite b = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm,  %sgefertigt\n"_cp,
                               pre, p.b_fo, p.t_fo, Formed(p));
            } else {
                Write_OLI_Text(oli, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  b = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp, p.h,
                               p.t_w, p.b_fo, p.t_fo);
                Rolled_Radii(oli, p);
                Write_OLI_Text(oli, ",  %sgefertigt\n", Formed(p));
            }
            return true;
        // h is the outside diameter, which is also how the area formula pi * t_w * (h - t_w) in
        // Calc_Area_Perimeter reads it.
        case PROFILE_ROHR:
            if (L)
                Write_OLI_Text(oli, "%sDurchmesser d = %.1lf mm,  Wanddicke t = %.1lf mm,  %sgefertigt\n", pre, p.h,
                               p.t_w, Formed(p));
            else Write_OLI_Text(oli, "d = %.1lf mm,  t = %.1lf mm,  %sgefertigt\n", p.h, p.t_w, Formed(p));
            return true;
        case PROFILE_T:
        case PROFILE_HALF_I:
            if (L) {
                Write_OLI_Text(oli, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n"_cp, pre, p.h, p.t_w);
                Write_OLI_Text(oli, "%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n"_cp, pre,
                               p.b_fo, p.t_fo);
            } else {
                Write_OLI_Text(oli, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp,
                               p.h, p.t_w, p.b_fo, p.t_fo);
                // One of three endings: a rolled section shows its radii, a through weld a word
                // instead of a size, and the rest the fillet weld size a_o. These sections have a
                // single flange, so the bottom weld is not read.
                if (p.rolled) Rolled_Radii(oli, p);
                else if (p.through_welded_top) Write_OLI_Text(oli, ",  durchgeschweißt"_cp);
                else Write_OLI_Text(oli, ",  Kehlnaht a = %.1lf mm", p.a_o);
                Write_OLI_Text(oli, "\n");
            }
            return true;
        case PROFILE_Z: {
            // b_fo is the overall width of the Z, in which both flanges share the web thickness.
            // With b_fo = 115 and t_w = 5 each flange is 60 wide, since 60 + 60 - 5 = 115.
            const double b_f = (p.b_fo + p.t_w) / 2;
            if (L) {
                Write_OLI_Text(oli, "%sProfilhöhe h = %.1lf mm,  "_cp, pre, p.h);
                if (Same(p.t_fo, p.t_w))
                    Write_OLI_Text(
                        oli,
                        "Profilbreite b = %.1lf mm (Flanschbreite b╬\\f╬r = %.1lf mm),  Flansch-, Stegdicke t = %.1lf mm\n"_cp,
                        p.b_fo, b_f, p.t_w);
                else
                    Write_OLI_Text(
                        oli,
                        "Stegdicke t╬\\w╬r = %.1lf mm\n%sProfilbreite b = %.1lf mm (Flanschbreite b╬\\f╬r = %.1lf mm),  Flanschdicke t╬\\f╬r = %.1lf mm\n"_cp,
                        p.t_w, pre, p.b_fo, b_f, p.t_fo);
            } else {
                Write_OLI_Text(oli, "h = %.1lf mm,  ", p.h);
                if (Same(p.t_fo, p.t_w))
                    Write_OLI_Text(oli, "b = %.1lf mm (b╬\\f╬r = %.1lf mm),  t = %.1lf mm"_cp, p.b_fo, b_f, p.t_w);
                else
                    Write_OLI_Text(oli,
                                   "t╬\\w╬r = %.1lf mm,  b = %.1lf mm (b╬\\f╬r = %.1lf mm),  t╬\\f╬r = %.1lf mm"_cp,
                                   p.t_w, p.b_fo, b_f, p.t_fo);
                Rolled_Radii(oli, p);
                Write_OLI_Text(oli, "\n");
            }
            return true;
        }
        case PROFILE_HOHLKASTEN: {
            const bool eq_b = Same(p.b_fo, p.b_fu);
            // Thickness and overhang are merged only together. With t_fo = t_fu = 12 but overhangs
            // of 20 and 30, all four figures are printed, because the shorter text has room for
            // one overhang only. The widths are decided separately by eq_b.
            const bool eq_t = Same(p.t_fo, p.t_fu) && Same(p.b_uo, p.b_uu);
            if (L) {
                Write_OLI_Text(oli, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm,  "_cp, pre, p.h, p.t_w);
                if (eq_b) Write_OLI_Text(oli, "Flanschbreite b╬\\f╬r = %.1lf mm"_cp, p.b_fo);
                else Write_OLI_Text(oli, "Flanschbreiten b╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm"_cp, p.b_fo, p.b_fu);
                Write_OLI_Text(oli, "\n%s", pre);
                if (eq_t)
                    Write_OLI_Text(oli, "Überstand b╬\\ü╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm"_cp, p.b_uo,
                                   p.t_fo);
                else
                    Write_OLI_Text(
                        oli,
                        "Flanschdicken t╬\\fo╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm,  Überstande b╬\\üo╬r = %.1lf mm,  b╬\\üu╬r = %.1lf mm"_cp,
                        p.t_fo, p.t_fu, p.b_uo, p.b_uu);
            } else {
                // t_w is the thickness of one web; "(2x)" tells the reader that the box has two of
                // them, as the area formula also counts them.
                Write_OLI_Text(oli, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm (2x),  "_cp, p.h, p.t_w);
                if (eq_b) Write_OLI_Text(oli, "b╬\\f╬r = %.1lf mm"_cp, p.b_fo);
                else Write_OLI_Text(oli, "b╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm"_cp, p.b_fo, p.b_fu);
                if (eq_t) Write_OLI_Text(oli, ",  b╬\\ü╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp, p.b_uo, p.t_fo);
                else
                    Write_OLI_Text(
                        oli,
                        "\n%sb╬\\üo╬r = %.1lf mm,  t╬\\fo╬r = %.1lf mm,  b╬\\üu╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm"_cp,
                        pre, p.b_uo, p.t_fo, p.b_uu, p.t_fu);
            }
            // Both forms leave their last line open, so this one break closes either of them.
            Write_OLI_Text(oli, "\n");
            return true;
        }
        case PROFILE_TRAPEZ:
            if (L) {
                Write_OLI_Text(oli, "%sProfilhöhe h = %.1lf mm,  "_cp, pre, p.h);
                if (Same(p.t_fo, p.t_w))
                    Write_OLI_Text(oli, "Flanschbreite b╬\\f╬r = %.1lf mm,  Profildicke t = %.1lf mm"_cp, p.b_fo,
                                   p.t_w);
                else
                    Write_OLI_Text(
                        oli,
                        "Stegdicke t╬\\w╬r = %.1lf mm\n%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm"_cp,
                        p.t_w, pre, p.b_fo, p.t_fo);
                // The foot width completes the shape: together with b_fo and h it fixes the slope
                // of the webs. It is written after both thickness variants, which is why neither
                // of them ends its line.
                Write_OLI_Text(oli, ",  Fußbreite b = %.1lf mm\n"_cp, p.b_fu);
            } else {
                Write_OLI_Text(oli, "h = %.1lf mm,  ", p.h);
                if (Same(p.t_fo, p.t_w)) Write_OLI_Text(oli, "b╬\\f╬r = %.1lf mm,  t = %.1lf mm"_cp, p.b_fo, p.t_w);
                else
                    Write_OLI_Text(oli, "t╬\\w╬r = %.1lf mm,  b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp, p.t_w,
                                   p.b_fo, p.t_fo);
                Write_OLI_Text(oli, ",  b = %.1lf mm\n", p.b_fu);
            }
            return true;
        default: break;
    }
    if (Is_I_Family_Type(type)) {
        // Width and thickness must both match before one pair of figures may stand for both
        // flanges. Weld sizes play no part here; they are compared further down in alike.
        const bool eq = Same(p.b_fo, p.b_fu) && Same(p.t_fo, p.t_fu);
        if (L) {
            Write_OLI_Text(oli, "%sGesamthöhe h = %.1lf mm,  Stegdicke t╬\\w╬r = %.1lf mm\n"_cp, pre, p.h, p.t_w);
            if (eq) {
                Write_OLI_Text(oli, "%sFlanschbreite b╬\\f╬r = %.1lf mm,  Flanschdicke t╬\\f╬r = %.1lf mm\n"_cp, pre,
                               p.b_fo, p.t_fo);
            } else {
                Write_OLI_Text(oli,
                               "%sFlanschbreite oben b╬\\fo╬r = %.1lf mm,  Flanschdicke oben t╬\\fo╬r = %.1lf mm\n"_cp,
                               pre, p.b_fo, p.t_fo);
                Write_OLI_Text(
                    oli, "%sFlanschbreite unten b╬\\fu╬r = %.1lf mm,  Flanschdicke unten t╬\\fu╬r = %.1lf mm\n"_cp, pre,
                    p.b_fu, p.t_fu);
            }
        } else {
            Write_OLI_Text(oli, "h = %.1lf mm,  t╬\\w╬r = %.1lf mm,  "_cp, p.h, p.t_w);
            if (eq) Write_OLI_Text(oli, "b╬\\f╬r = %.1lf mm,  t╬\\f╬r = %.1lf mm"_cp, p.b_fo, p.t_fo);
            else
                Write_OLI_Text(
                    oli, "b╬\\fo╬r = %.1lf mm,  t╬\\fo╬r = %.1lf mm,  b╬\\fu╬r = %.1lf mm,  t╬\\fu╬r = %.1lf mm"_cp,
                    p.b_fo, p.t_fo, p.b_fu, p.t_fu);
            if (p.rolled) {
                if (p.r > 0.1) Write_OLI_Text(oli, ",  r = %.1lf mm", p.r);
            } else if (p.a_o > 0.1 || p.a_u > 0.1) {
                // With equal flanges the welds move to a new line, which needs its own prefix;
                // with unequal flanges they continue the present one. The branch is chosen by weld
                // size: a through weld has one too, because Normalise_Welds stores half the web
                // thickness for it.
                Write_OLI_Text(oli, "%s", eq ? "\n" : ",  ");
                if (eq) Write_OLI_Text(oli, "%s", pre);
                // Flags and sizes must both agree. With a_o = a_u = 5 and only the top
                // through-welded, the sizes alone would suggest one common weld; the flag test
                // makes the text name top and bottom separately.
                const bool alike = p.through_welded_top == p.through_welded_bottom && Same(p.a_o, p.a_u);
                if (alike) {
                    if (p.through_welded_top) Write_OLI_Text(oli, "%s", "durchgeschweißt"_cp.c_str());
                    else Write_OLI_Text(oli, "Kehlnaht a = %.1lf mm", p.a_o);
                } else {
                    if (p.through_welded_top) Write_OLI_Text(oli, "%s", "oben durchgeschweißt"_cp.c_str());
                    else Write_OLI_Text(oli, "oben Kehlnaht a╬\\o╬r = %.1lf mm"_cp, p.a_o);
                    Write_OLI_Text(oli, ",  ");
                    if (p.through_welded_bottom) Write_OLI_Text(oli, "%s", "unten durchgeschweißt"_cp.c_str());
                    else Write_OLI_Text(oli, "unten Kehlnaht a╬\\u╬r = %.1lf mm"_cp, p.a_u);
                }
            }
            Write_OLI_Text(oli, "\n");
        }
        return true;
    }
    return false;
}

// Adds the junction line of the long form, or nothing. Flat bar, round bar, tube and trapezoid
// leave at once. After that a rolled profile needs a radius above 0.1 mm, a welded one a weld size
// above 0.1 mm or a through-weld flag.
void Print_Junctions(FILE* oli, const STEEL_PROFILE& p) {
    const int type = p.type;
    if (type == PROFILE_FLACHSTAHL || type == PROFILE_RUNDSTAHL || type == PROFILE_ROHR || type == PROFILE_TRAPEZ)
        return;
    const char* pre = OLI_Line_Prefix;
    if (p.rolled) {
        const bool r1 = p.r > 0.1, r2 = p.r_2 > 0.1;
        if (!r1 && !r2) return;
        // The stem "Ausrundungsradi" takes "us" for one radius and "en" for two. At least one is
        // present here, because the case without any has already returned.
        Write_OLI_Text(oli, "%sgewalztes Profil, Ausrundungsradi%s", pre, r1 && r2 ? "en" : "us");
        if (r1) Write_OLI_Text(oli, " r = %.1lf mm", p.r);
        if (r1 && r2) Write_OLI_Text(oli, ",");
        if (r2) Write_OLI_Text(oli, " r╬\\2╬r = %.1lf mm"_cp, p.r_2);
        Write_OLI_Text(oli, "\n");
        return;
    }
    if (!(p.a_o > 0.1 || p.a_u > 0.1 || p.through_welded_top || p.through_welded_bottom)) return;
    Write_OLI_Text(oli, "%s%s", pre, "geschweißtes Profil"_cp.c_str());
    if (type == PROFILE_L || type == PROFILE_C || type == PROFILE_U || type == PROFILE_RECHTECK ||
        type == PROFILE_HOHLKASTEN) {
        // No size is given for these types. Get_Profile_Fillet_Sizes likewise gives them no fillet
        // when they are welded, so text and section values follow the same assumption.
        Write_OLI_Text(oli, "%s", " (durchgeschweißt)"_cp.c_str());
    } else if (Is_I_Family_Type(type) && !(p.through_welded_top == p.through_welded_bottom && Same(p.a_o, p.a_u))) {
        Write_OLI_Text(oli, ": ");
        if (p.through_welded_top) Write_OLI_Text(oli, "%s", "oben durchgeschweißt (DHV-Naht)"_cp.c_str());
        else Write_OLI_Text(oli, "oben Kehlnaht a╬\\o╬r = %.1lf mm"_cp, p.a_o);
        Write_OLI_Text(oli, ", ");
        if (p.through_welded_bottom) Write_OLI_Text(oli, "%s", "unten durchgeschweißt (DHV-Naht)"_cp.c_str());
        else Write_OLI_Text(oli, "unten Kehlnaht a╬\\u╬r = %.1lf mm"_cp, p.a_u);
    } else if (p.through_welded_top) {
        Write_OLI_Text(oli, "%s", ", durchgeschweißt (DHV-Naht)"_cp.c_str());
    } else {
        Write_OLI_Text(oli, ", Kehlnahtdicke a = %.1lf mm", p.a_o);
    }
    Write_OLI_Text(oli, "\n");
}

// Only scales and formats, so the record must already have been through
// Calc_Steel_Profile_Section_Values. Fields are in mm units: 100 leads to cm², 1e3 to cm³, 1e4 to
// cm⁴ and 1e6 to cm⁶. An I_y of 19430000 mm⁴ is printed as 1943.00.
void Print_Values_Long(FILE* oli, const STEEL_PROFILE& p) {
    const char* pre = OLI_Line_Prefix;
    const int type = p.type;
    if (type == PROFILE_TRAPEZ) {
        // For the trapezoid d_w runs along the inclined web, (h - t_fo) / cos(phi), and is
        // therefore longer than the vertical distance as soon as the webs lean.
        Write_OLI_Text(oli, "%slichte Profilhöhe d╬\\w╬r = %.1lf mm,  lichte Flanschbreite c╬\\f╬r = %.1lf mm\n"_cp,
                       pre, p.d_w, p.c_fo);
    } else if (type == PROFILE_HOHLKASTEN) {
        Write_OLI_Text(oli, "%slichte Profilhöhe d╬\\w╬r = %.1lf mm,  "_cp, pre, p.d_w);
        if (Same(p.c_fo, p.c_fu)) Write_OLI_Text(oli, "lichte Flanschbreite b╬\\f╬r = %.1lf mm\n"_cp, p.c_fo);
        else
            Write_OLI_Text(oli, "lichte Flanschbreiten c╬\\fo╬r = %.1lf mm,  c╬\\fu╬r = %.1lf mm\n"_cp, p.c_fo, p.c_fu);
    } else {
        Write_OLI_Text(oli, "%sSteghöhe ohne Ausrundung/Schweißnaht d╬\\w╬r = %.1lf mm\n"_cp, pre, p.d_w);
        // Flat bar, round bar and tube have no flange, and Calc_Clear_Widths sets their c_fo to 0.
        // For the rectangular section c_fo is the clear width between the webs, which the wording
        // about one side of a flange would not fit.
        if (type != PROFILE_FLACHSTAHL && type != PROFILE_RUNDSTAHL && type != PROFILE_RECHTECK &&
            type != PROFILE_ROHR) {
            if (Same(p.c_fo, p.c_fu))
                Write_OLI_Text(oli, "%sBreite einer Flanschseite ohne Ausrundung/Schweißnaht c╬\\f╬r = %.1lf mm\n"_cp,
                               pre, p.c_fo);
            else
                Write_OLI_Text(
                    oli,
                    "%sBreiten einer Flanschseite ohne Ausrundung/Schweißnaht c╬\\fo╬r = %.1lf mm,  c╬\\fu╬r = %.1lf mm\n"_cp,
                    pre, p.c_fo, p.c_fu);
        }
    }
    // y_s is stored as a negative distance from the left edge, so the sign is turned for the
    // reader. For the other types y_s is simply half a width, and only z_s is printed.
    if (type == PROFILE_L || type == PROFILE_C || type == PROFILE_U)
        Write_OLI_Text(oli, "%sSchwerpunktabstand von links oben y╬\\s╬r = %.1lf mm,  z╬\\s╬r = %.1lf mm\n"_cp, pre,
                       -p.y_s, p.z_s);
    else Write_OLI_Text(oli, "%sSchwerpunktabstand von oben z╬\\s╬r = %.1lf mm\n"_cp, pre, p.z_s);
    // One coordinate above 0.01 mm prints both, so a zero partner is shown as well. When the shear
    // centre coincides with the centroid the line is left out.
    if (std::fabs(p.y_M) > 0.01 || std::fabs(p.z_M) > 0.01)
        Write_OLI_Text(oli,
                       "%sAbstand des Schubmittelpunkts vom Schwerpunkt y╬\\M╬r = %.1lf mm,  z╬\\M╬r = %.1lf mm\n"_cp,
                       pre, p.y_M, p.z_M);
    Write_OLI_Text(oli, "%sQuerschnittsfläche A = %.2lf cm²"_cp, pre, p.A / 100);
    if (p.U > 0.1) Write_OLI_Text(oli, ",  Umfang U = %.2lf cm", p.U / 10);
    Write_OLI_Text(oli, "\n");
    Write_OLI_Text(oli, "%sFlächenträgheitsmomente I╬\\y╬r = %.2lf cm╬/4╬r,  I╬\\z╬r = %.2lf cm╬/4╬r"_cp, pre,
                   p.I_y / 1e4, p.I_z / 1e4);
    if (std::fabs(p.I_yz) > 0.01) Write_OLI_Text(oli, ",  I╬\\yz╬r = %.2lf cm╬/4╬r"_cp, p.I_yz / 1e4);
    if (std::fabs(p.alpha) > 0.01) {
        // phi is twice the rotation of the axes. If I_y equals I_z, as in an equal-leg angle, the
        // quotient becomes infinite and atan returns plus or minus pi/2; half then comes out as
        // the absolute value of I_yz.
        const double phi = std::atan(-2 * p.I_yz / (p.I_y - p.I_z));
        // Centre and signed radius of Mohr's circle. With I_y = 500, I_z = 200 and I_yz = 200,
        // cos(phi) = 0.6 and sin(phi) = -0.8, so half = 90 + 160 = 250 and mid = 350, giving 600
        // and 100. half takes the sign of I_y - I_z, so the first value is the larger one only if
        // I_y is larger than I_z.
        const double mid = (p.I_y + p.I_z) / 2, half = std::cos(phi) * (p.I_y - p.I_z) / 2 - p.I_yz * std::sin(phi);
        Write_OLI_Text(oli, "\n%sHauptträgheitsmomente I╬\\η╬r = %.2lf cm╬/4╬r,  I╬\\ζ╬r = %.2lf cm╬/4╬r"_cp, pre,
                       (mid + half) / 1e4, (mid - half) / 1e4);
        Write_OLI_Text(oli, ",  Hauptachsendrehwinkel α = %.2lf°"_cp, p.alpha);
    }
    Write_OLI_Text(oli, "\n");
    if (p.W_pl_y > 1 || p.W_pl_z > 1)
        Write_OLI_Text(oli, "%splastische Widerstandsmomente W╬\\pl,y╬r = %.2lf cm·,  W╬\\pl,z╬r = %.2lf cm·\n"_cp, pre,
                       p.W_pl_y / 1e3, p.W_pl_z / 1e3);
    Write_OLI_Text(oli, "%swirksame Schubflächen A╬\\vy╬r = %.2lf cm²,  A╬\\vz╬r = %.2lf cm²\n"_cp, pre, p.A_vy / 100,
                   p.A_vz / 100);
    if (p.I_T > 10) Write_OLI_Text(oli, "%sTorsionsträgheitsmoment I╬\\T╬r = %.2lf cm╬/4╬r\n"_cp, pre, p.I_T / 1e4);
    if (p.I_w > 1e3) Write_OLI_Text(oli, "%sWölbträgheitsmoment I╬\\ω╬r = %.2lf cm╬/6╬r\n"_cp, pre, p.I_w / 1e6);
}

void Print_Values_Short(FILE* oli, const STEEL_PROFILE& p) {
    const char* pre = OLI_Line_Prefix;
    Write_OLI_Text(oli, "%sA = %.2lf cm²"_cp, pre, p.A / 100);
    Write_OLI_Text(oli, ",  I╬\\y╬r = %.2lf cm╬/4╬r,  I╬\\z╬r = %.2lf cm╬/4╬r"_cp, p.I_y / 1e4, p.I_z / 1e4);
    // Counts the values written so far, beginning with A, I_y and I_z, and steers the separators
    // below; it is not reset after a line break. A tube adds I_T and y_s, reaches 5, and so keeps
    // z_s on the same line.
    int n = 3;
    const bool yz = std::fabs(p.I_yz) > 0.01;
    if (yz) {
        Write_OLI_Text(oli, ",  I╬\\yz╬r = %.2lf cm╬/4╬r"_cp, p.I_yz / 1e4);
        ++n;
    }
    if (std::fabs(p.alpha) > 0.01) {
        Write_OLI_Text(oli, ",  α = %.2lf°"_cp, p.alpha);
        if (yz) Write_OLI_Text(oli, "\n%s", pre);
        ++n;
    }
    if (p.I_T > 10) {
        Write_OLI_Text(oli, ",  I╬\\T╬r = %.2lf cm╬/4╬r"_cp, p.I_T / 1e4);
        ++n;
    }
    if (n >= 5) Write_OLI_Text(oli, "\n%s", pre);
    if (std::fabs(p.y_s) > 0.01) {
        Write_OLI_Text(oli, ",  y╬\\s╬r = %.1lf mm"_cp, -p.y_s);
        ++n;
    }
    // z_s is written for every profile, so the count decides only what comes before it: a comma
    // while fewer than six values are out, otherwise a new line with its prefix.
    if (n < 6) Write_OLI_Text(oli, ",  ");
    else Write_OLI_Text(oli, "\n%s", pre);
    Write_OLI_Text(oli, "z╬\\s╬r = %.1lf mm"_cp, p.z_s);
    if (std::fabs(p.y_M) > 0.01 || std::fabs(p.z_M) > 0.01) {
        if (n == 3) Write_OLI_Text(oli, ",  ");
        else Write_OLI_Text(oli, "\n%s", pre);
        Write_OLI_Text(oli, "y╬\\M╬r = %.1lf mm,  z╬\\M╬r = %.1lf mm"_cp, p.y_M, p.z_M);
    }
    Write_OLI_Text(oli, "\n");
}

}  // namespace

// Without a record or a list nothing is written. Parametrised and manager records get a heading;
// for any other mode the body is skipped and at most the material is printed.
void Print_Steel_Profile(const STEEL_PROFILE* profile, FILE* oli, int long_form, int values, int flags) {
    if (!profile || !oli) return;
    const STEEL_PROFILE& p = *profile;
    const char* pre = OLI_Line_Prefix;
    if (p.mode == PROFILE_MODE_PARAMETRISED) {
        Write_OLI_Text(oli, "%sProfilparameter (%s):\n", pre, Trimmed(Get_Steel_Profile_Type_Name(p.type), 64).c_str());
    } else if (p.mode == PROFILE_MODE_MANAGER) {
        Write_OLI_Text(oli, "%sProfil  %s", pre, Trimmed(p.name, STEEL_PROFILE_NAME_SIZE).c_str());
        // Without values a manager profile ends with its name, so the material can share that
        // line. With values the dimensions come next and need a line of their own.
        Write_OLI_Text(oli, "%s", (!values && (flags & PROFILE_PRINT_MATERIAL)) ? ",  " : "\n");
    }
    // A manager profile is identified by its name and shows dimensions only along with its values.
    // A parametrised one has nothing but its dimensions to describe it, so they are printed in
    // either case.
    const bool body = p.mode == PROFILE_MODE_PARAMETRISED || (p.mode == PROFILE_MODE_MANAGER && values);
    if (body) {
        const double indent = Get_OLI_Para_Indent();
        // The indent belongs to the print list, not to this call. Each way out of the block has to
        // restore it, the early return for an unsupported type included, or whatever is printed
        // next stays shifted.
        Set_OLI_Para_Indent(indent + 0.3);
        if (!Print_Dimensions(oli, p, long_form, values, flags)) {
            Write_OLI_Text(oli, "%s╬HProfil nicht möglich %s\n"_cp, long_form ? pre : "", Get_Verdict_Mark_Alert());
            Set_OLI_Para_Indent(indent);
            return;
        }
        // Works on the record as handed in. A weld entered below 3 mm therefore shows its entered
        // size here, while the recomputed copy uses the size raised by Normalise_Welds.
        if (long_form) Print_Junctions(oli, p);
        if (values) {
            // The values are recomputed on a copy: printing never changes the caller's record.
            // With the plastic-modulus switch on for this run only, so that W_pl is printed.
            STEEL_PROFILE c = p;
            const int plastic_was = Get_Plastic_Modulus_Switch();
            Set_Plastic_Modulus_Switch(1);
            // No file and show = 0 keep this run silent, so its notes about corrected welds do not
            // land in the middle of the description.
            Calc_Steel_Profile_Section_Values(&c, nullptr, 0, nullptr);
            Set_Plastic_Modulus_Switch(plastic_was);
            if (long_form) Print_Values_Long(oli, c);
            else Print_Values_Short(oli, c);
        }
        // A flat bar's short line ends in ",  " for its material: the material goes on that line,
        // in the line's own indent.
        const bool material_on_line =
            !long_form && !values && p.type == PROFILE_FLACHSTAHL && (flags & PROFILE_PRINT_MATERIAL);
        // The mask hands on bits 2 and 4 and drops the material bit, which has done its work here.
        if (material_on_line) Print_Material_Input(&p.material, oli, flags & 6, values, "");
        Set_OLI_Para_Indent(indent);
        // Without this return the statement below would print the material a second time.
        if (material_on_line) return;
    }
    if (flags & PROFILE_PRINT_MATERIAL) Print_Material_Input(&p.material, oli, flags & 6, values, "");
}
