// Print-out of a reinforced-concrete material set: the concrete and the steel table side by
// side, their legends and the notes on special reinforcement.
#include <cstdarg>
#include <cstring>
#include <cstdio>
#include <string>

#include "platform/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "vemoextr/stbmat_set.h"

namespace {

// Symbol bytes of the print font.
const char* const kEps = "ε"_cp;
const char* const kPerMille = "‰"_cp;
const char* const kRho = "ρ"_cp;
const char* const kSigma = "σ"_cp;
const char* const kGe = "≥"_cp;
const char* const kBeta = "β"_cp;
const char* const kGamma = "γ"_cp;

// Forwards a printf-style line to the file. Grade names, symbols and note texts are passed as
// arguments, so a percent sign inside one of them is not read as a conversion.
void Out(FILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
}

// The answer steers four places in Print_Newer_Concrete: heading, unit row, value row and legend.
// All four must follow the same answer, or the density column shifts against its heading.
bool Shows_Density(const RC_CONCRETE& c) { return c.lightweight != 0 || c.grade == RC_FREE_CONCRETE; }

// Lightweight grades 5 to 15 are named from the lightweight table and not from the record. The
// length limit keeps the read inside the name field even when no terminating zero fits in it.
std::string Concrete_Name(const RC_CONCRETE& c) {
    if (c.lightweight != 0 && c.grade >= 5 && c.grade <= 15) return Get_Lightweight_Grade_Name(c.grade);
    return std::string(c.name, strnlen(c.name, RC_NAME_SIZE));
}

// An empty stored name falls back to the table name of the grade, set off by one blank.
std::string Steel_Name(const RC_STEEL& s) {
    std::string n(s.name, strnlen(s.name, RC_NAME_SIZE));
    if (n.empty()) n = std::string(" ") + Get_RC_Steel_Name(s.grade, 1);
    return n;
}

// Prints the first concrete of the set; further records are ignored. With peak the second column
// holds f_cm, otherwise alpha, or the shear stress when austrian_switch is set. Heading, unit row
// and value row branch on the same conditions, so a changed column has to be changed in all three.
// The caller writes the closing #END_OF_TEXT.
void Print_Newer_Concrete(FILE* f, const RC_MATERIAL_SET* set, int peak, int legend) {
    const RC_CONCRETE& c = set->concrete[0];
    const bool at = set->austrian_switch != 0;
    const bool rho = Shows_Density(c);
    Out(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n");
    if (peak) Out(f, " Beton     f╬\\ck╬r   f╬\\cm╬r  %s╬\\c1╬r   %s╬\\c1u╬r   n╬\\c╬r "_cp, kEps, kEps);
    else
        Out(f, " Beton     f╬\\ck╬r   %s   %s╬\\c2╬r   %s╬\\c2u╬r   n╬\\c╬r "_cp,
            at ? static_cast<const char*>("τ╬\\d╬r"_cp) : static_cast<const char*>("α "_cp), kEps, kEps);
    if (rho) Out(f, "  %s╬\\c╬r "_cp, kRho);
    Out(f, "    E╬\\cm╬r   f╬\\ctm╬r \n"_cp);
    if (peak) Out(f, "          MN/m╬/2╬r MN/m╬/2╬r  %s     %s     -   "_cp, kPerMille, kPerMille);
    else
        Out(f, "          MN/m╬/2╬r %s  %s     %s     -   "_cp, at ? static_cast<const char*>("MN/m╬/2╬r"_cp) : " -   ",
            kPerMille, kPerMille);
    if (rho) Out(f, "kg/m╬/3╬r"_cp);
    Out(f, "  MN/m╬/2╬r  MN/m╬/2╬r\n"_cp);
    const std::string name = Concrete_Name(c);
    // The field widths have to match the headings above. The second column needs three decimals
    // when it holds alpha: 0.85 is printed as 0.850, while f_cm gets one decimal.
    if (peak)
        Out(f, "%-8s%6.1lf%6.1lf%6.2lf%6.2lf%s", name.c_str(), c.f_ck, c.f_cm, c.eps_peak, c.eps_cu,
            Format_Law_Exponent(c.n));
    else
        Out(f, "%-8s%6.1lf%6.3lf%6.2lf%6.2lf%s", name.c_str(), c.f_ck,
            at ? Get_Austrian_Shear_Stress(c.grade, c.f_ck) : c.alpha, c.eps_peak, c.eps_cu, Format_Law_Exponent(c.n));
    if (rho) Out(f, "%5.0lf", c.rho);
    Out(f, "%9.1lf%6.3lf\n", c.E, c.f_ctm);
    if (!legend) return;
    // The last number equals the count of legend rows that follow: strength, strains, stress law
    // and modulus give 4, the shear stress row makes 5. The density text is appended to the last
    // row and therefore does not count.
    Out(f, "#SHOWTABLE\n0 0 %d\n", at ? 5 : 4);
    if (peak)
        Out(f, " Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der Zylinderdruckfestigkeit f╬\\cm╬r\n"_cp);
    else
        Out(f, " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = %sf╬\\ck╬r / %s╬\\c╬r\n"_cp,
            at ? "" : static_cast<const char*>("α╬\\c╬r "_cp), kGamma);
    if (at) Out(f, "  Rechenwert der Schubspannungen τ╬\\d╬r\n"_cp);
    Out(f, " Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\c2╬r,  Bruchdehnung %s╬\\c2u╬r\n"_cp, kEps, kEps);
    // Compression is negative, which explains the direction of the comparisons. Example of the
    // printed law: with a peak strain of -2, n = 2 and a strain of -1 the stress is (1-(1-0.5)^2)
    // = 0.75 f_cd. The symbol arguments are matched by position, so any change to the text must
    // keep their order.
    Out(f,
        " Betonspannungen %s╬\\c╬r = f╬\\cd╬r (1-(1-%s╬\\c╬r/%s╬\\c2╬r)╬/n╬r) für 0%s%s╬\\c╬r>%s╬\\c2╬r  und  "
        "%s╬\\c╬r = f╬\\cd╬r für %s╬\\c2╬r%s%s╬\\c╬r>%s╬\\c2u╬r\n"_cp,
        kSigma, kEps, kEps, kGe, kEps, kEps, kSigma, kEps, kGe, kEps, kEps);
    Out(f, " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r"_cp);
    if (rho) Out(f, ", Rohdichte %s╬\\c╬r"_cp, kRho);
    Out(f, "\n0 0 -1 -1\n");
}

// Counterpart for code_flag 0. The record has no fields of its own for the older symbols: f_ck
// appears under beta_WN and f_cd under beta_R, which Update_Concrete takes directly from the grade
// table for this code.
void Print_Old_Concrete(FILE* f, const RC_MATERIAL_SET* set, int legend) {
    const RC_CONCRETE& c = set->concrete[0];
    Out(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n5.5\n");
    Out(f, " Beton   %s╬\\WN╬r    %s╬\\R╬r    %s╬\\b1╬r     n       E╬\\b╬r\n"_cp, kBeta, kBeta, kEps);
    Out(f, "        MN/m╬/2╬r  MN/m╬/2╬r   %s      -      MN/m╬/2╬r\n"_cp, kPerMille);
    Out(f, " %s %6.1lf %6.1lf%6.2lf%8.2lf%9.1lf\n", Concrete_Name(c).c_str(), c.f_ck, c.f_cd, c.eps_peak, c.n, c.E);
    if (!legend) return;
    Out(f, "#SHOWTABLE\n0 0 3\n");
    Out(f, "  Würfeldruckfestigkeit %s╬\\WN╬r,  Rechenwert der Betondruckfestigkeit %s╬\\R╬r\n"_cp, kBeta, kBeta);
    Out(f, "  Dehnung beim Erreichen der Festigkeitsgrenze %s╬\\b1╬r,  Elastizitätsmodul E╬\\b╬r\n"_cp, kEps);
    Out(f,
        "  Betonspannungen %s╬\\b╬r = %s╬\\R╬r (1-(1-%s╬\\b╬r/%s╬\\b1╬r)╬/n╬r) für 0%s%s╬\\b╬r>%s╬\\b1╬r  und  "
        "%s╬\\b╬r = %s╬\\R╬r für %s╬\\b1╬r%s%s╬\\b╬r>%s╬\\b1u╬r\n"_cp,
        kSigma, kBeta, kEps, kEps, kGe, kEps, kEps, kSigma, kBeta, kEps, kGe, kEps, kEps);
    Out(f, "0 0 -1 -1\n");
}

// Writes up to three rows: the first steel, the second one if both is set, and the extra grade.
// The table must already be open, and steel[0] must exist; Print_RC_Material_Set takes care of
// both.
void Print_Newer_Steel(FILE* f, const RC_MATERIAL_SET* set, int extra, int both, int legend) {
    Out(f, " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   %s╬\\su╬r     E╬\\s╬r\n"_cp, kEps);
    Out(f, "              MN/m╬/2╬r  MN/m╬/2╬r   %s     MN/m╬/2╬r\n"_cp, kPerMille);
    const RC_STEEL& s0 = set->steel[0];
    std::string n0 = Steel_Name(s0);
    if (both && s0.grade == RC_BENDING_STEEL) n0 += " ╬T(unten)╬r"_cp;
    Out(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", n0.c_str(), s0.f_yk, s0.f_tk, s0.eps_su, s0.E_s);
    // No extra grade that passes the range test below can equal -1, so without a second steel the
    // comparison with second has no effect.
    int second = -1;
    if (both && set->steel_count > 1) {
        const RC_STEEL& s1 = set->steel[1];
        second = s1.grade;
        // A second steel of the same grade would repeat the first row and is left out. Two bending
        // steels are both printed, told apart by the bottom and top labels.
        if (s1.grade != s0.grade || s1.grade == RC_BENDING_STEEL) {
            std::string n1 = Steel_Name(s1);
            if (s1.grade == RC_BENDING_STEEL) n1 += " ╬T(oben)╬r"_cp;
            Out(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", n1.c_str(), s1.f_yk, s1.f_tk, s1.eps_su, s1.E_s);
        }
    }
    // The extra grade has no record in the set, so its values are looked up here. Values outside 0
    // to 12 mean that no extra row is wanted, and a grade already printed is not repeated.
    if (extra >= 0 && extra <= 12 && extra != s0.grade && extra != second) {
        double eps_uk = 5.0;
        const double f_yk = Get_Steel_fyk(extra);
        const double f_tk = Get_Steel_ftk(extra, f_yk, &eps_uk);
        Out(f, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf\n", Get_RC_Steel_Name(extra, 0), f_yk, f_tk, eps_uk,
            Get_Steel_Es(extra));
    }
    if (!legend) return;
    Out(f, "#SHOWTABLE\n0 0 3\n");
    Out(f, " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / %s╬\\s╬r\n"_cp, kGamma);
    Out(f, " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / %s╬\\s╬r\n"_cp, kGamma);
    Out(f, " Stahlbruchdehnung %s╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"_cp, kEps);
    Out(f, "0 0 -1 -1\n");
}

// The column beta_S shows f_yd. For the older code Check_RC_Material_Set sets gamma_s to 1, so for
// grades 0 to 2 this equals the table strength.
void Print_Old_Steel(FILE* f, const RC_MATERIAL_SET* set, int extra, int legend) {
    Out(f, " Bewehrung      %s╬\\S╬r      E╬\\s╬r\n"_cp, kBeta);
    Out(f, "               MN/m╬/2╬r   MN/m╬/2╬r\n"_cp);
    const RC_STEEL& s0 = set->steel[0];
    Out(f, "%-13s %6.1lf%9.1lf\n", Steel_Name(s0).c_str(), s0.f_yd, s0.E_s);
    if (set->steel_count > 1) {
        const RC_STEEL& s1 = set->steel[1];
        if (s1.grade != s0.grade) Out(f, "%-13s %6.1lf%9.1lf\n", Steel_Name(s1).c_str(), s1.f_yd, s1.E_s);
        if (extra >= 0 && extra <= 2 && extra != s0.grade && extra != s1.grade)
            Out(f, "%-13s %6.1lf%9.1lf\n", Get_RC_Steel_Name(extra, 0), Get_Steel_fyk(extra), Get_Steel_Es(extra));
    }
    if (!legend) return;
    Out(f, "#SHOWTABLE\n0 0 2\n");
    Out(f, " Streckgrenze der Bewehrung %s╬\\S╬r\n"_cp, kBeta);
    Out(f, " Elastizitätsmodul E╬\\s╬r\n"_cp);
    Out(f, "0 0 -1 -1\n");
}

// The text must be a single row ending in a newline: the block announces one row, and the closing
// numbers follow the text directly.
void Print_Note(FILE* f, const char* text) {
    OLI_setYPositionCM(f, 1, -0.6f);
    Out(f, "#SHOWTABLE\n0 0 1\n%s0 0 -1 -1\n#END_OF_TEXT\n", text);
}

}  // namespace

// Derived values such as f_cd and f_yd are printed as stored, so the set has to be updated
// beforehand. A table that is missing, empty or starts with a negative grade is left out.
void Print_RC_Material_Set(FILE* f, const RC_MATERIAL_SET* set, int extra, int both, int peak, int legend, float margin,
                           int indent) {
    if (f == nullptr || set == nullptr) return;
    const bool newer = set->code_flag != 0;
    OLI_setMarginsChar(f, 1, margin, static_cast<float>(indent));
    OLI_resetMaxMargin(f);
    OLI_reserveSpaceCM(f, 3.5f);
    const bool concrete = set->concrete != nullptr && set->concrete_count > 0 && set->concrete[0].grade >= 0;
    const bool steel = set->steel != nullptr && set->steel_count > 0 && set->steel[0].grade >= 0;
    if (concrete) {
        // The height is stored before the concrete table and restored under the same number
        // afterwards, so that the steel table starts level with it, moved sideways by the changed
        // margins.
        OLI_storeYPosition(f, 8);
        if (newer) Print_Newer_Concrete(f, set, peak, legend);
        else Print_Old_Concrete(f, set, legend);
        Out(f, "#END_OF_TEXT\n");
        if (!steel) return;
        OLI_restoreYPosition(f, 8);
        OLI_setMarginsChar(f, 0x80001, 1.5f, 7.0f, 0.0f, 7.0f);
    }
    if (!steel) return;
    Out(f, "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n");
    if (newer) Print_Newer_Steel(f, set, extra, both, legend);
    else Print_Old_Steel(f, set, extra, legend);
    Out(f, "#END_OF_TEXT\n");
    // The margins were moved only if a concrete table stands on the left; they go back to the
    // caller's values so that the notes start at the original indent.
    if (concrete) {
        OLI_setMarginsChar(f, 1, margin, static_cast<float>(indent));
        OLI_setYPositionCM(f, 4, 0.0f);
    }
    // steel[0] can be read without a test because the function has already returned if there is no
    // steel.
    auto is = [&](int grade) {
        return set->steel[0].grade == grade || (set->steel_count > 1 && set->steel[1].grade == grade);
    };
    if (is(RC_COMBAR_GFK))
        Print_Note(f,
                   " ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff von Schöck Bauteile GmbH "
                   "(Zulassung Z-1.6-238 vom 8.7.2019)\n"_cp);
    if (is(RC_GITTERTRAEGER) || extra == RC_GITTERTRAEGER)
        Print_Note(f,
                   " Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r "
                   "(weitere Informationen s. Handbuch)\n"_cp);
}
