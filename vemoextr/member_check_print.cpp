// Member-check print-outs and the edge stresses of a section.
#include "vemoextr/member_check_print.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "base/textbytes.h"
#include "printlist/oliwriter.h"
#include "vemoextr/dwqb_builder.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/member_check_elastic.h"
#include "vemoextr/member_check.h"
#include "vemoextr/member_interaction.h"
#include "vemoextr/nchwdata.h"
#include "vemoextr/tsv.h"
#include "vemoextr/tsv_ex.h"

namespace {

// Holds where the print-outs go and the text that indents their lines. A null file switches
// printing off: each public print function here returns before writing anything. The prefix is a
// string copy, so the caller's buffer need not outlive the call that sets it.
struct Print_Log {
    std::FILE* file = nullptr;
    std::string prefix = "  ";
};

// The function-local static is built on first use, so the state exists even when another unit
// prints during its own static initialisation. All print functions share this one instance, and
// nothing locks it.
Print_Log& Log_State() {
    static Print_Log s;
    return s;
}

const char* const kSigma = "σ"_cp;
const char* const kTau = "τ"_cp;
const char* const kAlpha = "α"_cp;

// Builds the section of the check as the member check does; true when the tables hold it.
bool Build_Section(const SECTION_SELECTOR* selector, const char* name, SECTION_DIMENSIONS* dims, int spatial,
                   std::FILE* user_file, std::FILE* log_file) {
    // The model type follows from the section code and the spatial flag, and a builder result of 0
    // means success. A build refills the shared section tables, so whatever is read from them
    // afterwards belongs to the section built last.
    const int model_type = Get_Querschnitt_Model_Type(selector->section_code, spatial);
    return Make_DWQB_Querschnitt_Simple(selector, name ? name : "", dims, model_type, user_file, log_file) == 0;
}

// The name proper of a profile name (it begins at the fifth character), trimmed.
std::string Name_Proper(const char* name) {
    // Null and names of up to four characters give an empty string, which keeps name + 4 inside
    // the text. The skipped start is not meaningless: Print_Member_Section reads a '-' in the
    // first character as the turned position.
    if (!name || std::strlen(name) <= 4) return {};
    std::string s(name + 4);
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    // The search from the end cannot fail here, because a non-blank was already found at a.
    // Example: "     HEA 200 " loses its first four characters, then the blank on each side, and
    // gives "HEA 200".
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The geometry text is a printf format. Write_Geometry picks the arguments by shape code and tests
// count only for 0, so a changed format needs the matching case there changed as well.
struct Shape_Text {
    const char* name;
    const char* geometry;  // null: no geometry line
    int count;             // dimensions printed
};

// Shape names and geometry lines of the parametrised shapes, codes 0 to 14.
Shape_Text Shape_of_Code(int code) {
    // Static because the returned Shape_Text keeps only the c_str() pointer. With a local string
    // that pointer would dangle as soon as the function returns.
    static const std::string hsbt = "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  t = %.1f cm";
    switch (code) {
        case 1: return {"I-Querschnitt", hsbt.c_str(), 4};
        case 2: return {"T-Querschnitt", hsbt.c_str(), 4};
        case 3: return {"U-Querschnitt", hsbt.c_str(), 4};
        case 4: return {"M-Querschnitt", hsbt.c_str(), 4};
        case 5: return {"L-Querschnitt", hsbt.c_str(), 4};
        case 6: return {"Z-Querschnitt", hsbt.c_str(), 4};
        case 7: return {"Rohr", "r╬\\a╬r = %.1f cm,  r╬\\i╬r = %.1f cm"_cp, 2};
        case 8:
            return {"doppeltsymm. Kasten",
                    "h = %.1f cm,  s = %.1f cm,  b = %.1f cm,  b╬\\ü╬r = %.1f cm,  t = %.1f cm"_cp, 5};
        case 9:
            // The text breaks after the fifth number, and the %s that follows takes the line
            // prefix so that the second line is indented like the first. Code 10 is laid out the
            // same way.
            return {"Pi-Querschnitt",
                    "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n %s    "
                    "b╬\\u╬r = %.1f cm,  b╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm"_cp,
                    8};
        case 10:
            return {"einfachsymm. Kasten",
                    "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  b╬\\oü╬r = %.1f cm,  t╬\\o╬r = %.1f cm\n %s    "
                    "t╬\\uü╬r = %.1f cm,  t╬\\u╬r = %.1f cm"_cp,
                    7};
        case 11: return {"Flacheisen", "h = %.1f cm,  b = %.1f cm", 2};
        case 12: return {"Rundstahl", "d = %.1f cm", 1};
        case 13:
            return {"allg. I-Querschnitt",
                    "h = %.1f cm,  s = %.1f cm,  b╬\\o╬r = %.1f cm,  t╬\\o╬r = %.1f cm,  b╬\\u╬r = %.2f cm,  "
                    "t╬\\u╬r = %.1f cm"_cp,
                    6};
        case 14: return {"gedrehter I-Querschnitt", hsbt.c_str(), 4};
        // Code 0 has no geometry line at all, and Print_Member_Section stops after it without
        // printing section values. Any other unknown code gets the placeholder as its geometry,
        // with count 0.
        case 0: return {"?????", nullptr, 0};
        default: return {"?????", "?????", 0};
    }
}

// Printed number of a shape code: the spatial and the plane numbering of the check input.
int Printed_Shape_Number(int code, int spatial) {
    // Spatial members differ from the internal codes only in a rotation of three: 11 prints as 12,
    // 12 as 13 and 13 as 11. The printed number is for the reader only; the geometry is still
    // chosen by the internal code.
    if (spatial) {
        switch (code) {
            case 12: return 13;
            case 13: return 11;
            case 11: return 12;
            default: return code;
        }
    }
    // Plane members have a numbering of their own. For example the tube, code 7, prints as type 8
    // and the flat bar, code 11, as type 9. Codes without a case print unchanged.
    switch (code) {
        case 4: return 2;
        case 7: return 8;
        case 8: return 6;
        case 9: return 4;
        case 10: return 5;
        case 11: return 9;
        case 12: return 10;
        case 13: return 3;
        case 14: return 7;
        default: return code;
    }
}

// The geometry line of a shape from its dimensions (cm), with the prefix where the line breaks.
void Write_Geometry(std::FILE* log, const Shape_Text& s, int code, const SECTION_DIMENSIONS& d, const char* pre) {
    if (!s.geometry) return;
    // A count of 0 marks plain text, which goes out through "%s" so that it is never read as a
    // format with conversions of its own.
    if (s.count == 0) {
        Write_OLI_Text(log, "%s", s.geometry);
        return;
    }
    double v[8] = {};
    // Works on a copy, so the tube conversion below does not alter the caller's dimensions, which
    // are used again for later builds.
    for (int i = 0; i < 8; ++i) v[i] = d.d[i];
    // The tube is stored as diameter and wall but printed as two radii. With d = 20 cm and a wall
    // of 1 cm, v[0] = 10 and v[1] = 10 - 1 = 9.
    if (code == 7) {  // the tube by its radii: outer, and outer minus the wall
        v[0] = d.d[0] / 2.0;
        v[1] = d.d[0] / 2.0 - d.d[1];
    }
    // Number, type and order of the arguments must agree with the format from Shape_of_Code. In
    // cases 9 and 10 the prefix is the sixth value, exactly where their formats hold the %s; a
    // number in that place would be read as a pointer.
    switch (code) {
        case 9: Write_OLI_Text(log, s.geometry, v[0], v[1], v[2], v[3], v[4], pre, v[5], v[6], v[7]); break;
        case 10: Write_OLI_Text(log, s.geometry, v[0], v[1], v[2], v[3], v[4], pre, v[5], v[6]); break;
        case 8: Write_OLI_Text(log, s.geometry, v[0], v[1], v[2], v[3], v[4]); break;
        case 13: Write_OLI_Text(log, s.geometry, v[0], v[1], v[2], v[3], v[4], v[5]); break;
        case 7:
        case 11: Write_OLI_Text(log, s.geometry, v[0], v[1]); break;
        case 12: Write_OLI_Text(log, s.geometry, v[0]); break;
        default: Write_OLI_Text(log, s.geometry, v[0], v[1], v[2], v[3]); break;
    }
}

// The part model of the partial-internal-forces method and the plastic shape factors.
void Print_Member_TSV_Parts(std::FILE* log, const char* pre, const SECTION_SELECTOR* selector, SECTION_DIMENSIONS* dims,
                            int spatial) {
    const int kind = Get_TSV_Code_Word(selector, dims) & TSV_CODE_KIND_MASK;
    const float* pm = Get_TSV_Part_Model(selector, dims);
    // Without a part model nothing is printed, not even the shape factors, since those are read
    // from the same model.
    if (!pm) return;
    TSV_PART_MODEL m{};
    Load_TSV_Part_Model(pm, &m);
    // The kind value itself is printed as the plate count in "%d-Blech", so this branch relies on
    // the two constants being equal to the number of plates.
    if (kind == TSV_CODE_KIND_TWO_PARTS || kind == TSV_CODE_KIND_THREE_PARTS) {
        // The angle is taken from the shared section tables and not from the part model, so the
        // section must have been built before. It is stored in radians: 0.1 rad prints as 5.73 °.
        Write_OLI_Text(
            log, " %s%d-Blech Querschnitt, Bezugspunkt ist Mittelpunkt Steg, Hauptachsendrehwinkel %s = %.2f °:\n"_cp,
            pre, kind, kAlpha, Get_Querschnitt_Tables()->values[QV_ALPHA] * (180.0 / std::numbers::pi));
        // Flange positions relative to the web centre.
        if (m.b_1 > 0 && m.t_1 > 0)
            Write_OLI_Text(log,
                           " %s b╬\\o╬r = %.2f cm,  t╬\\o╬r = %.2f cm,  y╬\\o╬r = %.2f cm,  z╬\\o╬r = %.2f cm\n"_cp,
                           pre, m.b_1, m.t_1, m.y_1 - m.y_w, m.z_1 - m.z_w);
        // A width or thickness of 0 marks a plate that the section does not have, and its line is
        // left out. The same test guards both flanges.
        if (m.h_w > 0 && m.t_w > 0)
            Write_OLI_Text(log, " %s h╬\\s╬r = %.2f cm,  t╬\\s╬r = %.2f cm\n"_cp, pre, m.h_w, m.t_w);
        if (m.b_2 > 0 && m.t_2 > 0)
            Write_OLI_Text(log,
                           " %s b╬\\u╬r = %.2f cm,  t╬\\u╬r = %.2f cm,  y╬\\u╬r = %.2f cm,  z╬\\u╬r = %.2f cm\n"_cp,
                           pre, m.b_2, m.t_2, m.y_2 - m.y_w, m.z_2 - m.z_w);
    } else if (kind == TSV_CODE_KIND_SOLID_ROUND) {
        // h_w is the outer diameter and t_w the wall. A wall that reaches the radius means a solid
        // bar, with a small tolerance for rounding. With d = 10 cm, t = 5 prints as a round bar,
        // while t = 1 prints as a ring with an inner diameter of 8 cm.
        if (m.t_w >= m.h_w / 2 - 0.00001) Write_OLI_Text(log, " %sRundstahl-Querschnitt:  d = %.2f cm\n", pre, m.h_w);
        else
            Write_OLI_Text(log, " %sKreisring-Querschnitt:  d╬\\a╬r = %.2f cm,  d╬\\i╬r = %.2f cm\n"_cp, pre, m.h_w,
                           m.h_w - 2 * m.t_w);
    } else if (kind == TSV_CODE_KIND_FLAT) {
        Write_OLI_Text(log, " %sFlachstahl-Querschnitt:  h = %.2f cm,  b = %.2f cm\n", pre, m.h_w, m.t_w);
    } else if (kind == TSV_CODE_KIND_RING) {
        Write_OLI_Text(log, " %sRohr-Querschnitt:  d = %.2f cm,  t = %.2f cm\n", pre, m.h_w, m.t_w);
    }
    // A plane member bends about one axis only, so it gets just the factor about y.
    if (spatial)
        Write_OLI_Text(log, " %sPlastische Formbeiwerte:  %s╬\\pl,%s╬r = %.3f,  %s╬\\pl,%s╬r = %.3f\n"_cp, pre, kAlpha,
                       "y", m.alpha_pl_y, kAlpha, "z", m.alpha_pl_z);
    else Write_OLI_Text(log, " %sPlastischer Formbeiwert:  %s╬\\pl╬r = %.3f\n"_cp, pre, kAlpha, m.alpha_pl_y);
}

// The plastic limit forces of the parts for the partial-internal-forces method (kN, kNm), with the
// design strength f_yd (MN/m²) and tau_Rd = f_yd / √3; the part model in cm. They are the
// resistances the method compares each part with: a part of width b and thickness t carries
// V_pl = b t tau_Rd, M_pl,xp = tau_Rd (2 b - t) t² / 2, N_pl = b t f_yd and in its plane
// M_pl = f_yd t b² / 4; its share of the torsion is I_T,part / I_T with I_T,part = b t³ / 3. The
// last value of a flange is the relative eccentricity of the web in it, e = 2 dy / b.
void Print_TSV_Part_Limits(std::FILE* log, const char* pre, int kind, const TSV_PART_MODEL& m, double f_yd) {
    // 1 N/mm² is 0.1 kN/cm², which fits the part model in cm and gives forces directly in kN.
    // Example: f_yd = 235 gives f = 23.5 and tau = 13.57 kN/cm².
    const double f = f_yd * 0.1, tau = f / std::sqrt(3.0);  // kN/cm²
    constexpr double kNm = 0.01;                            // kNcm -> kNm
    Write_OLI_Text(log, " %s plastische Grenzschnittgrößen der Querschnittsteile in KN,m:\n"_cp, pre);
    if (kind == TSV_CODE_KIND_TWO_PARTS || kind == TSV_CODE_KIND_THREE_PARTS) {
        const auto present = [](double b, double t) { return b > 0 && t > 0; };
        // An absent plate adds 0 to the torsion constant. Example: two flanges 20 x 1 cm give 6.67
        // cm⁴ each and a web 30 x 0.8 cm gives 5.12, together 18.45, so the shares are 0.36, 0.36
        // and 0.28.
        const double I_1 = present(m.b_1, m.t_1) ? m.b_1 * m.t_1 * m.t_1 * m.t_1 / 3.0 : 0.0;
        const double I_2 = present(m.b_2, m.t_2) ? m.b_2 * m.t_2 * m.t_2 * m.t_2 / 3.0 : 0.0;
        const double I_w = present(m.h_w, m.t_w) ? m.h_w * m.t_w * m.t_w * m.t_w / 3.0 : 0.0;
        const double I_T = I_1 + I_2 + I_w;
        // With no plate present the sum is 0, and the share is then 0 instead of the result of a
        // division by zero.
        const auto share = [&](double I) { return I_T > 0 ? I / I_T : 0.0; };
        // Both flanges share this lambda; only the format with its index letters differs. For b =
        // 20, t = 1 and f = 23.5 it prints V = 271.4 kN, M_xp = 2.65 kNm, N = 470 kN and M = 23.5
        // kNm. The "e" fills the %s before the eccentricity.
        const auto flange = [&](const char* format, double b, double t, double dy, double I) {
            if (!present(b, t)) return;
            const double A = b * t;
            Write_OLI_Text(log, format, pre, A * tau, tau * (2 * b - t) * t * t / 2 * kNm, A * f,
                           f * t * b * b / 4 * kNm, share(I), "e", 2 * dy / b);
        };
        flange(
            " %s  V╬\\pl,o╬r = %.1f,  M╬\\pl,xp,o╬r = %.2f,  N╬\\pl,o╬r = %.1f,  M╬\\pl,o╬r = %.2f,  I╬\\T,o╬r/I╬\\T╬r = %.2f,  %s╬\\o╬r = %.2f\n"_cp,
            m.b_1, m.t_1, m.y_1 - m.y_w, I_1);
        // The web uses the flange formulas with h_w as its width. It has no eccentricity, because
        // the flange offsets are measured from the web centre itself.
        if (present(m.h_w, m.t_w)) {
            const double A = m.h_w * m.t_w;
            Write_OLI_Text(
                log,
                " %s  V╬\\pl,s╬r = %.1f,  M╬\\pl,xp,s╬r = %.2f,  N╬\\pl,s╬r = %.1f,  M╬\\pl,s╬r = %.2f,  I╬\\T,s╬r/I╬\\T╬r = %.2f\n"_cp,
                pre, A * tau, tau * (2 * m.h_w - m.t_w) * m.t_w * m.t_w / 2 * kNm, A * f,
                f * m.t_w * m.h_w * m.h_w / 4 * kNm, share(I_w));
        }
        flange(
            " %s  V╬\\pl,u╬r = %.1f,  M╬\\pl,xp,u╬r = %.2f,  N╬\\pl,u╬r = %.1f,  M╬\\pl,u╬r = %.2f,  I╬\\T,u╬r/I╬\\T╬r = %.2f,  %s╬\\u╬r = %.2f\n"_cp,
            m.b_2, m.t_2, m.y_2 - m.y_w, I_2);
    } else if (kind == TSV_CODE_KIND_RING || kind == TSV_CODE_KIND_SOLID_ROUND) {
        // Ring of outer radius R_a and wall t (solid: t = R_a): Q = R_a² - R_i², K = R_a³ - R_i³;
        // V_pl = 2 Q tau, M_pl,xp = (2π/3) K tau, N_pl = π Q f, M_pl = (4/3) K f.
        const double R_a = m.h_w / 2.0, t = std::min(static_cast<double>(m.t_w), R_a), R_i = R_a - t;
        // The wall is capped at the outer radius, so R_i cannot become negative and a solid bar is
        // simply the case R_i = 0. Example: R_a = 5 and t = 1 give Q = 25 - 16 = 9 cm² and K = 125
        // - 64 = 61 cm³.
        const double Q = R_a * R_a - R_i * R_i, K = R_a * R_a * R_a - R_i * R_i * R_i;
        Write_OLI_Text(
            log, " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\pl╬r = %.2f kNm\n"_cp, pre,
            2 * Q * tau, (2 * std::numbers::pi / 3) * K * tau * kNm, std::numbers::pi * Q * f,
            1.3333333333333333 * K * f * kNm);
    } else if (kind == TSV_CODE_KIND_FLAT) {
        // Flat bar h_w x t_w (longer side L, shorter s): V_pl = A tau, M_pl,xp = tau s² (2 L - s) / 2,
        // N_pl = A f, M_y,pl = f t_w h_w² / 4, M_z,pl = f h_w t_w² / 4.
        const double A = m.h_w * m.t_w;
        // The torsion formula needs the longer and the shorter side, whichever way the bar stands,
        // while the bending moments keep h_w and t_w apart. A bar with h_w = 10 and t_w = 2 has
        // M_y,pl = 50 f but M_z,pl = 10 f.
        const double L = std::max(m.h_w, m.t_w), sh = std::min(m.h_w, m.t_w);
        Write_OLI_Text(
            log,
            " %s V╬\\pl╬r = %.1f kN,  M╬\\pl,xp╬r = %.2f kNm,  N╬\\pl╬r = %.1f kN,  M╬\\y,pl╬r = %.2f kNm,  M╬\\z,pl╬r = %.2f kNm\n"_cp,
            pre, A * tau, tau * sh * sh * (2 * L - sh) / 2 * kNm, A * f, f * m.t_w * m.h_w * m.h_w / 4 * kNm,
            f * m.h_w * m.t_w * m.t_w / 4 * kNm);
    }
}

}  // namespace

// Returns the previous file so that a caller can put it back afterwards. The file is always
// replaced, also by null, but a null prefix keeps the old one. The old prefix is not returned, so
// a caller who wants to restore it has to copy it first. No file is opened or closed here.
std::FILE* Set_Member_Print_Log(std::FILE* file, const char* prefix) {
    Print_Log& s = Log_State();
    std::FILE* old = s.file;
    s.file = file;
    if (prefix) s.prefix = prefix;
    return old;
}

std::FILE* Get_Member_Print_Log() { return Log_State().file; }
// The pointer leads into the stored string and may become invalid once Set_Member_Print_Log is
// called with a new prefix. Copy the text if it is needed beyond that.
const char* Get_Member_Print_Prefix() { return Log_State().prefix.c_str(); }

// Adds the standard in brackets to a line that is already begun, without a line end. A null mode
// counts as EN 1993, and a standard value outside the three known ones prints a placeholder.
void Write_Member_Print_Standard(const MEMBER_CHECK_MODE* mode) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log) return;
    const int standard = mode ? static_cast<int>(mode->word[0] & MCM_STANDARD_MASK) : MCM_EN1993;
    switch (standard) {
        case MCM_EN1993: Write_OLI_Text(log, " (EN 1993)"); break;
        case MCM_EN1999: Write_OLI_Text(log, " (EN 1999)"); break;
        case MCM_DIN18800: Write_OLI_Text(log, " (DIN 18800)"); break;
        default: Write_OLI_Text(log, " (%s)", "?????"); break;
    }
}

void Write_Member_Print_Stress_Symbols(int selection) {
    std::FILE* log = Get_Member_Print_Log();
    // Without any bit of the DIN set the line stays as it is, so the introducing words never
    // appear because of an unrelated selection.
    if (!log || (selection & MCS_DIN_SET) == 0) return;
    Write_OLI_Text(log, ",  Ausnutzung aus ");
    // The separator is empty until the first symbol has been written, so any combination reads
    // correctly: sigma and tau give "σ, τ", tau alone gives "τ".
    const char* sep = "";
    if (selection & MCS_SIGMA) Write_OLI_Text(log, "%s%s", sep, kSigma), sep = ", ";
    if (selection & MCS_TAU) Write_OLI_Text(log, "%s%s", sep, kTau), sep = ", ";
    if (selection & MCS_SIGMA_V) Write_OLI_Text(log, "%s%s%s", sep, kSigma, "╬\\v╬r"_cp.c_str());
}

// Returns 1 when the section was printed and 0 when nothing was written. General sections are
// printed straight from their dimensions; the others are built first, and their values are then
// read from the shared tables.
int Print_Member_Section(const MEMBER_CHECK_MODE* mode, int /*id*/, const SECTION_SELECTOR* selector,
                         SECTION_DIMENSIONS* dimensions, const char* name, int spatial) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log || !selector || !dimensions) return 0;
    (void)mode;
    const char* pre = Get_Member_Print_Prefix();
    const int code = selector->section_code;
    if (code < 0) {
        // A general section carries only its area and moduli (m², m³).
        Write_OLI_Text(log, " %s", pre);
        // The stored values are in metres: an area of 0.00538 m² prints as 53.8 cm², and the
        // moduli are scaled by 1e6 to cm³. They may carry a sign, so their magnitude is printed.
        // No section is built here, and the shared tables keep what they held.
        Write_OLI_Text(
            log, "Allgemeiner Querschnitt:  A = %.1f cm╬/2╬r,  W╬\\o╬r = %.1f cm╬/3╬r,  W╬\\u╬r = %.1f cm╬/3╬r\n"_cp,
            dimensions->d[0] * 1e4, std::fabs(dimensions->d[2]) * 1e6, std::fabs(dimensions->d[3]) * 1e6);
        return 1;
    }
    // The build comes before the first output, so a section that cannot be built leaves no
    // half-written line in the log.
    if (!Build_Section(selector, name, dimensions, spatial, nullptr, nullptr)) return 0;
    Write_OLI_Text(log, " %s", pre);
    if (code == SECTION_CODE_USER) {
        Write_OLI_Text(log, "Benutzerdefinierter Querschnitt aus 7K-XAMO: %s\n", Name_Proper(name).c_str());
    } else if (selector->profil_record > 0) {
        // A leading '-' in the name marks the profile turned by 90°. A spatial member gets a note
        // for it, while a plane member names the bending axis instead, z when turned and y
        // otherwise.
        const bool turned = name && name[0] == '-';
        Write_OLI_Text(log, "Profil %s", Name_Proper(name).c_str());
        if (spatial) {
            if (turned) Write_OLI_Text(log, "%s", " (90° gedreht)"_cp.c_str());
        } else {
            Write_OLI_Text(log, ", Biegung um die %s-Achse", turned ? "z" : "y");
        }
        Write_OLI_Text(log, "\n");
    } else {
        const Shape_Text s = Shape_of_Code(code);
        Write_OLI_Text(log, spatial ? "Querschnitts-Typ S%d" : "Querschnitts-Typ %d",
                       Printed_Shape_Number(code, spatial));
        Write_OLI_Text(log, ":  %s\n %sQuerschnittsgeometrie:  ", s.name, pre);
        Write_Geometry(log, s, code, *dimensions, pre);
        Write_OLI_Text(log, "\n");
        if (code == 0) return 1;
    }
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double* v = t->values;
    Write_OLI_Text(log, " %sQuerschnittswerte:  ", pre);
    // In the plane case only the area and the moment of inertia for bending in the plane are
    // shown; the second axis, the principal axes and torsion follow for spatial members only.
    if (!spatial) {
        Write_OLI_Text(log, "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r\n"_cp, v[QV_A], v[QV_I_Y]);
        return 1;
    }
    Write_OLI_Text(log,
                   "A = %.1f cm╬/2╬r,  I╬\\m╬r = %.1f cm╬/4╬r,  I╬\\n╬r = %.1f cm╬/4╬r,  I╬\\mn╬r = %.1f cm╬/4╬r\n"_cp,
                   v[QV_A], v[QV_I_Y], v[QV_I_Z], v[QV_I_YZ]);
    // The principal values are left out when the axes practically coincide with the model axes.
    // The bound of 0.001 rad is about 0.06 °.
    if (std::fabs(v[QV_ALPHA]) > 0.001)
        Write_OLI_Text(
            log,
            " %sQuerschnittswerte (Hauptachsen):  I╬\\%s╬r = %.1f cm╬/4╬r,  I╬\\%s╬r = %.1f cm╬/4╬r,  %s = %.2f °\n"_cp,
            pre, "1", v[QV_I_1], "2", v[QV_I_2], kAlpha, v[QV_ALPHA] * (180.0 / std::numbers::pi));
    Write_OLI_Text(log, " %sQuerschnittswerte (Torsion):  I╬\\T╬r = %.2f cm╬/4╬r,  I╬\\w╬r = %.2f cm╬/6╬r\n"_cp, pre,
                   v[QV_I_T], v[QV_I_W]);
    return 1;
}

// Gets the section record by id, finds f_y from the wall thickness, prints the material line, then
// the section, and last the values of the chosen plastic method. The section is built twice: here
// for the thickness, and again inside Print_Member_Section.
void Print_Member_Material_and_Section(const MEMBER_CHECK_MODE* mode, int id, int spatial) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log) return;
    SECTION_SELECTOR* selector = nullptr;
    SECTION_DIMENSIONS* dims = nullptr;
    char* name = nullptr;
    // The hook hands over pointers to the selector, dimensions and name belonging to id. They
    // start as null, so an id for which it sets no selector or dimensions ends the print-out
    // silently.
    Call_Check_Hook(id, &selector, &dims, &name);
    if (!selector || !dims) return;
    const char* pre = Get_Member_Print_Prefix();
    const int grade = Make_Member_Grade_Id(mode, selector->grade);
    const int selection = Get_Member_Check_Selection(mode, selector, name, dims, spatial);
    // f_y of the grade at the largest wall thickness of the built section.
    MEMBER_SECTION_VALUES sv{};
    // The order of the && chain matters: the values may be read only after a successful build,
    // otherwise they would describe an earlier section. General sections have a negative code and
    // skip the build, which leaves the thickness at 0.
    const bool built = selector->section_code >= 0 && Build_Section(selector, name, dims, spatial, nullptr, nullptr) &&
                       Get_Member_Section_Values(&sv);
    // The grade lookup takes the thickness in mm while the section values are in cm, so 1.5 cm
    // becomes 15 mm.
    const double t_max = built ? 10.0 * sv.t_max : 0.0;
    const double f_y = mode ? Get_Member_Grade_fy(mode, grade, t_max) : 235.0;
    const bool alu = mode && Get_Member_Check_Standard(mode) == MCM_EN1999;
    Write_OLI_Text(log, " %sMaterial", pre);
    Write_Member_Print_Standard(mode);
    Write_OLI_Text(log, ":  %s %s,  t╬\\max╬r = %.0f mm"_cp, alu ? "Aluminium" : "Stahl",
                   mode ? Get_Member_Grade_Name(mode, grade) : "?????", t_max);
    // In the fire case the line shows how the reduced strength comes about: f_y = 235 with k = 0.5
    // prints as 117.50. Otherwise the unreduced value just ends the material line.
    if (selection & MCS_FIRE) {
        Write_OLI_Text(
            log,
            "\n %sBrandfall:  T╬\\fi╬r = %.2f °C,  f╬\\y,k,fi╬r = f╬\\y,k╬r * k╬\\y,fi╬r = %.0f * %.4f MN/m╬/2╬r = %.2f MN/m╬/2╬r\n"_cp,
            pre, static_cast<double>(dims->T_fi), f_y, static_cast<double>(dims->k_y_fi), f_y * dims->k_y_fi);
    } else {
        Write_OLI_Text(log, ",  f╬\\y,k╬r = %.0f MN/m╬/2╬r\n"_cp, f_y);
    }
    Print_Member_Section(mode, id, selector, dims, name, spatial);
    if (selection & MCS_INTERACTION) {
        // The values of the standard-section interaction, cm units; the strength in MN/m².
        const int kind = selector->shape_kind;
        const float* v = dims->interaction;
        Write_OLI_Text(log, " %sInteraktionsbedingung %d:%s\n %sInteraktionswerte:  ", pre, kind,
                       Get_Interaction_Kind_Name(kind), pre);
        // The first entries of the interaction array change their meaning with the kind: v[0] is a
        // total area for kind 1 but a mean diameter for kind 5. A new kind needs its own case
        // here, or only the strength is printed.
        switch (kind) {
            case 1:
                Write_OLI_Text(log, "A = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm,  s = %.1f cm,  W╬\\pl╬r = %.1f cm╬/3╬r"_cp,
                               v[0], v[1], v[2], v[3]);
                break;
            case 2:
                Write_OLI_Text(
                    log,
                    "A╬\\1╬r = %.1f cm╬/2╬r,  A╬\\2╬r = %.1f cm╬/2╬r,  A╬\\3╬r = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm"_cp,
                    v[0], v[1], v[2], v[3]);
                break;
            case 3:
                Write_OLI_Text(log, "A = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  h╬\\S╬r = %.1f cm"_cp, v[0], v[1],
                               v[2]);
                break;
            case 4:
                Write_OLI_Text(log, "A╬\\G╬r = %.1f cm╬/2╬r,  A╬\\S╬r = %.1f cm╬/2╬r,  b = %.1f cm"_cp, v[0], v[1],
                               v[2]);
                break;
            case 5: Write_OLI_Text(log, "d╬\\M╬r = %.1f cm,  t = %.1f cm"_cp, v[0], v[1]); break;
            default: break;
        }
        // Entry 4 holds the strength for every kind, in kN/m². The factor 0.001 turns 240000 into
        // 240.0 MN/m².
        Write_OLI_Text(log, ",  %s╬\\S╬r = %.1f MN/m╬/2╬r\n"_cp, kSigma, v[4] * 0.001);
    } else if (selection & MCS_TSV) {
        Print_Member_TSV_Parts(log, pre, selector, dims, spatial);
    }
}

// Returns 1 with the four edge stresses or 0 with all of them zero. The outputs are cleared before
// the first check, so a caller who ignores the result does not read stale values.
int Calc_Member_Edge_Stresses(double /*unused*/, double N, double M_y, double M_z, const SECTION_SELECTOR* selector,
                              const char* name, SECTION_DIMENSIONS* dimensions, double* sigma_1, double* sigma_2,
                              double* sigma_3, double* sigma_4, int spatial, std::FILE* user_section_file,
                              std::FILE* log_file) {
    // Outputs the caller does not want may be null; they are directed to these local slots, so the
    // calculation needs no null tests further down.
    double dummy[4];
    double* out[4] = {sigma_1 ? sigma_1 : &dummy[0], sigma_2 ? sigma_2 : &dummy[1], sigma_3 ? sigma_3 : &dummy[2],
                      sigma_4 ? sigma_4 : &dummy[3]};
    for (double* o : out) *o = 0;
    if (!selector || !dimensions) return 0;
    // Stresses are worked out for these three grade values only; any other ends with zeros and 0.
    if (selector->grade != 2 && selector->grade != 5 && selector->grade != 8) return 0;
    if (selector->section_code < 0) {
        const double A = dimensions->d[0], W_o = dimensions->d[2], W_u = dimensions->d[3];
        const double s_N = A != 0 ? 0.001 * N / A : 0.0;
        // A general section knows only a lower and an upper edge, so M_z has no effect and the
        // stresses come out in equal pairs. Example: N = 100, A = 0.01, M_y = 50 and both moduli
        // 0.001 give 10 from N and 50 from bending, so 60 at the lower and -40 at the upper edge.
        const double lower = W_u != 0 ? 0.001 * M_y / std::fabs(W_u) : 0.0;
        const double upper = W_o != 0 ? s_N - 0.001 * M_y / std::fabs(W_o) : s_N;
        *out[0] = *out[1] = s_N + lower;
        *out[2] = *out[3] = upper;
        return 1;
    }
    if (!Build_Section(selector, name, dimensions, spatial, user_section_file, log_file)) return 0;
    MEMBER_SECTION_VALUES sv{};
    if (!Get_Member_Section_Values(&sv)) return 0;
    // Each term only where its modulus exists.
    const auto over = [](double M, double W) { return W != 0 ? M / std::fabs(W) : 0.0; };
    const double s_N = sv.A != 0 ? 0.001 * N / std::fabs(sv.A) : 0.0;
    // One bending share per outer fibre: a at z_max, b at z_min, c at y_min and d at y_max.
    // Magnitudes of the moduli are used, so the signs come from the sums below: positive moments
    // add at the max fibres and subtract at the min fibres. The corners run around the section,
    // from y_min to y_max at z_max and back at z_min.
    const double a = over(M_y, sv.W_y2), b = over(M_y, sv.W_y1), c = over(M_z, sv.W_z1), d = over(M_z, sv.W_z2);
    *out[0] = s_N + 0.001 * (a - c);
    *out[1] = s_N + 0.001 * (a + d);
    *out[2] = s_N + 0.001 * (d - b);
    *out[3] = s_N - 0.001 * (b + c);
    return 1;
}

// Describes how the member will be checked: the fire reduction, the one cross-section method that
// applies, the limits of moments and c/t, and then the buckling lengths. The word 0 flags of the
// mode can drop the cross-section part and the buckling part separately.
void Print_Member_Check_Settings(int id, const CHECK_DATA* check_data, int /*unused_1*/, int /*unused_2*/,
                                 int /*unused_3*/, int spatial) {
    std::FILE* log = Get_Member_Print_Log();
    if (!log || !check_data) return;
    SECTION_SELECTOR* selector = nullptr;
    SECTION_DIMENSIONS* dims = nullptr;
    char* name = nullptr;
    Call_Check_Hook(id, &selector, &dims, &name);
    if (!selector || !dims) return;
    const char* pre = Get_Member_Print_Prefix();
    const MEMBER_CHECK_MODE mode = Get_Check_Data_Mode_Pair(check_data);
    const int standard = Get_Member_Check_Standard(&mode);
    const int selection = Get_Member_Check_Selection(&mode, selector, name, dims, spatial);
    // The partial factor is the first double of the check data; without one it counts as 1.0.
    const double gamma = check_data->double_count > 0 && check_data->data ? check_data->data[0] : 1.0;
    const int grade = Make_Member_Grade_Id(&mode, selector->grade);
    MEMBER_SECTION_VALUES sv{};
    const bool built = selector->section_code >= 0 && Build_Section(selector, name, dims, spatial, nullptr, nullptr) &&
                       Get_Member_Section_Values(&sv);
    const double f_yk = Get_Member_Grade_fy(&mode, grade, built ? 10.0 * sv.t_max : 0.0);
    const bool fire = (selection & MCS_FIRE) != 0;
    const double f_y = fire ? f_yk * dims->k_y_fi : f_yk;
    // The order is fire reduction first, then the partial factor. 235 with gamma 1.1 gives f_yd =
    // 213.64 and tau_Rd = 123.34 N/mm². A gamma that is not positive gives 0 instead of a division
    // by zero.
    const double f_yd = gamma > 0 ? f_y / gamma : 0.0, tau_Rd = f_yd / std::sqrt(3.0);
    const char* const kGamma = "γ"_cp;
    // Finishes the heading that the chosen method has begun: it supplies the colon and the line
    // break, so it must follow directly after that heading.
    const auto strength_line = [&] {
        Write_OLI_Text(log, ":\n %s %s╬\\M╬r = %.2f,  f╬\\y,d╬r = %.2f MN/m╬/2╬r,  %s╬\\R,d╬r = %.2f MN/m╬/2╬r\n"_cp,
                       pre, kGamma, gamma, f_yd, kTau, tau_Rd);
    };
    if (fire)
        Write_OLI_Text(
            log,
            " %sBrandfall:  T╬\\fi╬r = %.2f °C,  f╬\\y,k,fi╬r = f╬\\y,k╬r * k╬\\y,fi╬r = %.0f * %.4f MN/m╬/2╬r = %.2f MN/m╬/2╬r\n"_cp,
            pre, static_cast<double>(dims->T_fi), f_yk, static_cast<double>(dims->k_y_fi), f_y);
    if ((mode.word[0] & MCM_NO_SECTION_CHECK) == 0) {
        const float* pm = Get_TSV_Part_Model(selector, dims);
        // Stays all zero when there is no part model. The shape factors are then 0 and the test
        // against 1.25 further down prints nothing.
        TSV_PART_MODEL m{};
        if (pm) Load_TSV_Part_Model(pm, &m);
        // Stays true for the three methods that work on the plastic cross-section; the interaction
        // and the elastic branch clear it, as the moment limit below does not concern them.
        bool plastic_cross_section = true;
        // The order of this chain is the precedence: if several method bits are set, the first
        // match is described and the rest are ignored. The elastic check is what remains when none
        // is set.
        if (selection & MCS_INTERACTION) {
            plastic_cross_section = false;
            Write_OLI_Text(log,
                           standard == MCM_EN1993 ? " %sPlastischer Nachweis (EN 1993-1-1 6.2.1(6)):  Interaktion %d"
                                                  : " %sPlastischer Nachweis (El. 757):  Interaktion %d",
                           pre, selector->shape_kind);
            Write_OLI_Text(log, ",  %s╬\\M╬r = %.2f,  %s╬\\S,d╬r = %.1f MN/m╬/2╬r\n"_cp, kGamma, gamma, kSigma,
                           gamma > 0 ? dims->interaction[4] * 0.001 / gamma : 0.0);
        } else if (selection & MCS_PLO) {
            Write_OLI_Text(log, " %sPlastischer Querschnittsnachweis: Dehnungsiteration", pre);
            // Entry 2 is read from the raw model array and serves as the tolerance of the shear
            // iteration; 0 or no model at all means there is no iteration.
            if (pm && pm[2] > 0)
                Write_OLI_Text(log, ", Iteration der Schubausnutzung (tol = %.3g)", static_cast<double>(pm[2]));
            else Write_OLI_Text(log, ", ohne Iteration der Schubausnutzung");
            strength_line();
        } else if (selection & MCS_TSV_EX) {
            Write_OLI_Text(log, " %sPlastischer Querschnittsnachweis: erweitertes Teilschnittgrößenverfahren"_cp, pre);
            strength_line();
            Print_TSV_EX_Section_Lines(log, 0, pre);
        } else if (selection & MCS_TSV) {
            // Redistribution between the parts when the check data's first int asks for it.
            const bool redistribution = check_data->int_count > 0 && check_data->ints && check_data->ints[0] != 0;
            Write_OLI_Text(log, " %sPlastischer Querschnittsnachweis: Teilschnittgrößenverfahren%s"_cp, pre,
                           redistribution ? " mit Umlagerung" : " ohne Umlagerung");
            strength_line();
            if (pm) Print_TSV_Part_Limits(log, pre, Get_TSV_Code_Word(selector, dims) & TSV_CODE_KIND_MASK, m, f_yd);
        } else {
            plastic_cross_section = false;
            if (standard == MCM_EN1993)
                Write_OLI_Text(log, " %sElastischer Nachweis (EN 1993-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f"_cp, pre, kGamma,
                               gamma);
            else if (standard == MCM_EN1999)
                Write_OLI_Text(log, " %sElastischer Nachweis (EN 1999-1-1 6.2.1(5)):  %s╬\\M╬r = %.2f,  C = %.2f"_cp,
                               pre, kGamma, gamma, Get_Alu_Yield_Criterion_C());
            else Write_OLI_Text(log, " %sElastischer Nachweis (El. 747):  %s╬\\M╬r = %.2f"_cp, pre, kGamma, gamma);
            Write_OLI_Text(log, ",  Ausnutzung aus ");
            // Works as in Write_Member_Print_Stress_Symbols. It is emptied again for the list of
            // El. rules, which starts on a line of its own.
            const char* sep = "";
            if (selection & MCS_SIGMA) Write_OLI_Text(log, "%s%s", sep, kSigma), sep = ", ";
            if (selection & MCS_TAU) Write_OLI_Text(log, "%s%s", sep, kTau), sep = ", ";
            if (selection & MCS_SIGMA_V) Write_OLI_Text(log, "%s%s%s", sep, kSigma, "╬\\v╬r"_cp.c_str());
            if (selection & (MCS_EL747 | MCS_EL749 | MCS_EL750)) {
                Write_OLI_Text(log, "\n %sÖrtlich begrenzte Plastizierung nach "_cp, pre);
                sep = "";
                if (selection & MCS_EL747) Write_OLI_Text(log, "%sEl. 747", sep), sep = ", ";
                if (selection & MCS_EL749) Write_OLI_Text(log, "%sEl. 749", sep), sep = ", ";
                if (selection & MCS_EL750) Write_OLI_Text(log, "%sEl. 750", sep);
            }
            Write_OLI_Text(log, "\n");
        }
        if (plastic_cross_section) {
            if (selection & MCS_NO_MOMENT_LIMIT) {
                Write_OLI_Text(log,
                               standard == MCM_DIN18800
                                   ? " %s Keine Begrenzung der Grenzbiegemomente nach Element 755.\n"
                                   : " %s Keine Begrenzung der Grenzbiegemomente.\n",
                               pre);
            } else if (m.alpha_pl_y > 1.25 || m.alpha_pl_z > 1.25) {
                // The plastic moments are limited to 1.25 times the elastic ones.
                const double k_y = m.alpha_pl_y > 1.25 ? 0.8 * m.alpha_pl_y : 1.0;
                // 0.8 is 1 / 1.25, so the factor is the ratio of the full plastic moment to the
                // limited one. A shape factor of 1.5 gives 1.2, and 1.25 gives exactly 1, so there
                // is no jump at the limit. An axis below the limit shows 1.000 beside one above
                // it.
                const double k_z = m.alpha_pl_z > 1.25 ? 0.8 * m.alpha_pl_z : 1.0;
                Write_OLI_Text(log, " %s Faktoren der Biegemomente wegen der Begrenzung nach El. 755:", pre);
                Write_OLI_Text(log, "  %s╬\\M%s╬r = %.3f,  %s╬\\M%s╬r = %.3f\n"_cp, kAlpha, "y", k_y, kAlpha, "z", k_z);
            }
        }
        // The line is always printed; without the classification bit the word "keine " turns it
        // into the statement that no such limits are checked.
        Write_OLI_Text(log, " %s%sGrenzwerte grenz (%s)\n", pre, (selection & MCS_CLASSIFICATION) ? "" : "keine ",
                       standard == MCM_DIN18800 ? "b/t" : "c/t");
    }
    if (mode.word[0] & MCM_NO_BUCKLING) return;
    const char* const kBeta = "ß"_cp;
    if (selection & MCS_BUCKLING_Y) {
        if (spatial) Write_OLI_Text(log, " %sKnicken um die %s-Achse", pre, "y");
        else Write_OLI_Text(log, " %sKnicken in der Ebene", pre);
        // The length is stored in metres and printed in cm. Example: L_y = 5 with beta 0.7 prints
        // 0.70 * 500 cm = 350 cm.
        const double L = 100.0 * dims->L_y;
        Write_OLI_Text(log, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm\n"_cp, kBeta,
                       static_cast<double>(dims->beta_y), L, dims->beta_y * L);
    }
    // For a plane member, buckling about z is buckling out of its plane, hence the different
    // wording. It uses its own length and factor, independent of those for y.
    if (selection & MCS_BUCKLING_Z) {
        if (spatial) Write_OLI_Text(log, " %sKnicken um die %s-Achse", pre, "z");
        else Write_OLI_Text(log, " %sKnicken aus der Ebene heraus", pre);
        const double L = 100.0 * dims->L_z;
        Write_OLI_Text(log, ":  L╬\\cr╬r = %s * L = %.2f * %.0f cm = %.0f cm\n"_cp, kBeta,
                       static_cast<double>(dims->beta_z), L, dims->beta_z * L);
    }
}
