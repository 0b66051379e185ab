#include "vemoextr/tsv_print.h"

#include "base/textbytes.h"
#include "ubtools/ubko.h"

namespace {

// Glyphs of the print list's symbol set.
constexpr const char* kLessEqual = "≤"_cp;   // between a lower limit, a symbol and an upper limit
constexpr const char* kResult = "→"_cp;      // before each utilisation
constexpr const char* kShearIndex = "τ"_cp;  // index of shear utilisations and reduction factors
constexpr const char* kTotalIndex = "σ"_cp;  // index of the total utilisation
constexpr const char* kReduction = "η"_cp;   // reduction factor of the yield strength
static_assert(static_cast<unsigned char>("≤"_cp.bytes[0]) == 0xF3);
static_assert(static_cast<unsigned char>("→"_cp.bytes[0]) == 0x88);
static_assert(static_cast<unsigned char>("τ"_cp.bytes[0]) == 0xD6);
static_assert(static_cast<unsigned char>("σ"_cp.bytes[0]) == 0xCC);
static_assert(static_cast<unsigned char>("η"_cp.bytes[0]) == 0xC1);

constexpr double kNm = 0.01;  // kNcm -> kNm

void Print_Shear_Line(std::FILE* file, const char* s, const TSV_RESULT& r) {
    Print_to_File(file, "%sAusnutzung aus Schub:  V = %.2f kN,  M╬\\xp╬r = %.2f kNm  %s  U╬\\%s╬r = %.3f\n"_cp, s,
                  r.V_s, kNm * r.M_xp_s, kResult, kShearIndex, r.U_tau);
}

void Print_Ring(std::FILE* file, const char* s, const TSV_RESULT& r) {
    const int f = r.flags;
    Print_Shear_Line(file, s, r);
    if (!(f & TSV_SHEAR_DONE)) return;
    Print_to_File(file, "%sReduktionsfaktor der Streckgrenze:  %s╬\\y,%s╬r = %.3f\n"_cp, s, kReduction, kShearIndex,
                  r.kappa_s);
    if (!(f & TSV_N_LIMITS)) return;
    Print_to_File(file, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN,  N = %.2f kN  %s  U╬\\N╬r = %.3f\n"_cp, s,
                  r.N_min, kLessEqual, kLessEqual, r.N_max, r.N, kResult, r.U_N);
    if (!(f & TSV_M_LIMITS)) return;
    Print_to_File(file, "%sAusnutzung Moment:  %.2f kNm %s M %s %.2f kNm,  M = %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp, s,
                  kNm * r.M_min, kLessEqual, kLessEqual, kNm * r.M_max, kNm * r.M_y, kResult, r.U_My);
    if ((f & TSV_M_UTILISATION) && (f & TSV_U_VALID))
        Print_to_File(file, "%sAusnutzung aus Teilschnittgrößenverfahren:  U╬\\%s╬r = %.3f\n"_cp, s, kTotalIndex, r.U);
}

void Print_Flat(std::FILE* file, const char* s, const TSV_RESULT& r) {
    Print_Shear_Line(file, s, r);
    Print_to_File(file, "%sAusnutzung aus y-Biegung:  N = %.2f kN,  M╬\\y╬r = %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp, s,
                  r.N, kNm * r.M_y, kResult, r.U_My);
    Print_to_File(file,
                  "%sAusnutzung aus y/z-Biegung:  M╬\\z╬r = %.2f kNm,  U╬\\My╬r = %.3f  %s  U╬\\Myz╬r = %.3f\n"_cp, s,
                  kNm * r.M_Sa_u, r.U_My, kResult, r.U_MS);
    Print_to_File(file, "%sAusnutzung aus Schub und Biegung:  U╬\\%s╬r = %.3f\n"_cp, s, kTotalIndex, r.U);
}

void Print_Parts(std::FILE* file, const char* s, const TSV_RESULT& r) {
    const int f = r.flags;
    const bool p1 = (f & TSV_FLANGE_1) != 0;
    const bool p2 = (f & TSV_FLANGE_2) != 0;
    const bool pw = (f & TSV_WEB) != 0;
    if (p1)
        Print_to_File(
            file,
            "%sTeilschnittgrößen Gurt oben:  V╬\\o╬r = %.2f kN,  M╬\\xp,o╬r = %.2f kNm,  M╬\\Sa,o╬r = %.2f kNm\n"_cp, s,
            r.V_o, kNm * r.M_xp_o, kNm * r.M_Sa_o);
    if (p2)
        Print_to_File(
            file,
            "%sTeilschnittgrößen Gurt unten:  V╬\\u╬r = %.2f kN,  M╬\\xp,u╬r = %.2f kNm,  M╬\\Sa,u╬r = %.2f kNm\n"_cp,
            s, r.V_u, kNm * r.M_xp_u, kNm * r.M_Sa_u);
    if (pw)
        Print_to_File(file, "%sTeilschnittgrößen Steg:  V╬\\s╬r = %.2f kN,  M╬\\xp,s╬r = %.2f kNm\n"_cp, s, r.V_s,
                      kNm * r.M_xp_s);
    Print_to_File(file, "%sTeilschnittgrößen Hauptbiegung (Schwerpunkt):  N = %.2f kN,  M╬\\y,s╬r = %.2f kNm\n"_cp, s,
                  r.N, kNm * r.M_y_s);

    // Items sharing a line: the first gets "", every further one ",".
    const char* sep = "";
    auto next = [&sep]() {
        const char* now = sep;
        sep = ",";
        return now;
    };

    Print_to_File(file, "%sAusnutzung aus Schub:"_cp, s);
    if (p1) Print_to_File(file, "%s  U╬\\%s,o╬r = %.3f"_cp, next(), kShearIndex, r.U_tau_o);
    if (p2) Print_to_File(file, "%s  U╬\\%s,u╬r = %.3f"_cp, next(), kShearIndex, r.U_tau_u);
    if (pw) Print_to_File(file, "%s  U╬\\%s,s╬r = %.3f"_cp, next(), kShearIndex, r.U_tau_s);
    Print_to_File(file, "  %s  U╬\\%s╬r = %.3f\n"_cp, kResult, kShearIndex, r.U_tau);
    if (!(f & TSV_SHEAR_DONE)) return;

    sep = "";
    Print_to_File(file, "%sReduktionsfaktoren der Streckgrenzen: "_cp, s);
    if (p1) Print_to_File(file, "%s  %s╬\\y,%s,o╬r = %.3f"_cp, next(), kReduction, kShearIndex, r.kappa_o);
    if (p2) Print_to_File(file, "%s  %s╬\\y,%s,u╬r = %.3f"_cp, next(), kReduction, kShearIndex, r.kappa_u);
    if (pw) Print_to_File(file, "%s  %s╬\\y,%s,s╬r = %.3f"_cp, next(), kReduction, kShearIndex, r.kappa_s);
    Print_to_File(file, "\n");

    sep = "";
    Print_to_File(file, "%sAusnutzung aus Gurtbiegung M╬\\Sa╬r: "_cp, s);
    if (p1) Print_to_File(file, "%s  U╬\\MS,o╬r = %.3f"_cp, next(), r.U_MS_o);
    if (p2) Print_to_File(file, "%s  U╬\\MS,u╬r = %.3f"_cp, next(), r.U_MS_u);
    Print_to_File(file, "  %s  U╬\\MS╬r = %.3f\n"_cp, kResult, r.U_MS);

    if (!(f & TSV_N_LIMITS)) return;
    if (p1)
        Print_to_File(file, "%sGrenznormalkräfte Gurt oben:  %.2f kN %s N╬\\o╬r %s %.2f kN\n"_cp, s, r.N_o_min,
                      kLessEqual, kLessEqual, r.N_o_max);
    if (p2)
        Print_to_File(file, "%sGrenznormalkräfte Gurt unten:  %.2f kN %s N╬\\u╬r %s %.2f kN\n"_cp, s, r.N_u_min,
                      kLessEqual, kLessEqual, r.N_u_max);
    if (pw)
        Print_to_File(file, "%sGrenznormalkräfte Steg:  %.2f kN %s N╬\\s╬r %s %.2f kN\n"_cp, s, r.N_s_min, kLessEqual,
                      kLessEqual, r.N_s_max);
    Print_to_File(file, "%sAusnutzung Normalkraft:  %.2f kN %s N %s %.2f kN  %s  U╬\\N╬r = %.3f\n"_cp, s, r.N_min,
                  kLessEqual, kLessEqual, r.N_max, kResult, r.U_N);
    if (!(f & TSV_M_LIMITS)) return;
    Print_to_File(file,
                  "%sAusnutzung y-Moment (Schwerpunkt):  %.2f kNm %s M╬\\y,s╬r %s %.2f kNm  %s  U╬\\My╬r = %.3f\n"_cp,
                  s, kNm * r.M_y_s_min, kLessEqual, kLessEqual, kNm * r.M_y_s_max, kResult, r.U_My);
}

}  // namespace

int Print_TSV_Result(std::FILE* file, int unused, const char* indent, const TSV_RESULT* result) {
    (void)unused;
    if (file == nullptr || result == nullptr) return 0;
    const char* s = indent != nullptr ? indent : "";
    const TSV_RESULT& r = *result;
    const int f = r.flags;
    if (f & TSV_DISTRIBUTED) {
        if (f & TSV_RING) Print_Ring(file, s, r);
        else if (f & TSV_FLAT_BAR) Print_Flat(file, s, r);
        else Print_Parts(file, s, r);
    }
    if ((f & TSV_U_VALID) && !(f & TSV_FLAT_BAR))
        Print_to_File(file, "%sAusnutzung aus Laststeigerung der Teilschnittgrößen:  U╬\\%s,pl╬r = %.3f\n"_cp, s,
                      kTotalIndex, r.U);
    return 1;
}
