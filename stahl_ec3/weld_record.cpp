// Weld record: life cycle, file line, effective length and data check.
#include "stahl_ec3/weld_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/checked_scan.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/check_print.h"
#include "stahl_ec3/partial_factors.h"

namespace {

// Tolerance in mm for the limit comparisons. A value up to 0.001 mm below a lower limit still
// counts as meeting it, so a plate of 3.9995 mm passes the 4 mm rule and rounding in the input
// does not turn an exact limit into an error.
constexpr double kEps = 0.001;

using check_print::LE;
using check_print::GE;

// Plate thicknesses of at least 4 mm (EN 1993-1-8 4.1(1)); 2.5 mm for hollow sections.
int Check_Thicknesses(double t1, double t2, int hollow, CHECK_FINDINGS& findings, int show, const char* prefix) {
    const double t[2] = {t1, t2};
    int result = 0;
    if (!hollow) {
        for (int i = 0; i < 2; ++i) {
            // A thickness up to 2.499 mm is read as not given and yields no line, so a caller that
            // knows only one plate can pass 0 for the other. From there up to the 4 mm limit the
            // plate is refused: 3.5 mm sets the result to 1, 4.0 mm gives a passed line.
            if (t[i] <= 2.5 - kEps) continue;
            const bool thin = t[i] < 4.0 - kEps;
            findings.Add(thin ? FINDING_REFUSAL : FINDING_PASSED, FINDING_WELD_PLATE_4MM, !thin, t[i], 4.0,
                         i == 0 ? "%s%sBlechdicke t╬\\1╬r = %.1lf mm %s 4 mm  %s\n"_cp
                                : "%s%sBlechdicke t╬\\2╬r = %.1lf mm %s 4 mm  %s\n"_cp,
                         OLI_Line_Prefix, prefix, t[i], LE(t[i], 4.0), check_print::Fault_Mark(thin));
            if (thin) {
                result = 1;
                if (show)
                    PrintMessage(i == 0 ? "Blechdicke t1 = %.1lf mm < 4 mm" : "Blechdicke t2 = %.1lf mm < 4 mm", t[i]);
            }
        }
        return result;
    }
    // Thicknesses up to 2.5 mm count as not given, so the hollow-section limit never fails;
    // the detailed print lists the plates when one of them lies between 2.5 and 4 mm.
    const bool any_between = (t1 > 2.5 - kEps && t1 < 4.0 - kEps) || (t2 > 2.5 - kEps && t2 < 4.0 - kEps);
    // Lines appear only if at least one plate lies in the band, but then for both given plates: 3
    // and 8 mm give two lines, 5 and 8 mm none.
    if (any_between) {
        for (int i = 0; i < 2; ++i) {
            if (t[i] <= 2.5 - kEps) continue;
            findings.Add(FINDING_PASSED, FINDING_WELD_HOLLOW_2_5MM, 1, t[i], 2.5,
                         i == 0 ? "%s%sHohlprofil: Blechdicke t╬\\1╬r = %.1lf mm %s 2.5 mm  %s\n"_cp
                                : "%s%sHohlprofil: Blechdicke t╬\\2╬r = %.1lf mm %s 2.5 mm  %s\n"_cp,
                         OLI_Line_Prefix, prefix, t[i], LE(t[i], 2.5), Get_Verdict_Mark_Ok());
        }
    }
    return 0;
}

// Throat rules of a fillet weld: notes of the report, never errors.
void Check_Fillet_Throat(const WELD_RECORD* w, double t1, double t2, int hollow, CHECK_FINDINGS& findings, int show,
                         const char* prefix, const NAD_EC3_BLOCK* annex) {
    const double a = w->a;
    if (Is_German_NAD(annex)) {
        // The larger plate governs the minimum throat. A plate not given as 0 cannot win the
        // maximum, so one known thickness is enough.
        const double t_max = std::max(t1, t2);
        // Exactly 30 mm belongs to this branch, and the root rule below is then not applied. The
        // two rules nearly meet there, since sqrt(30) - 0.5 = 4.98 mm, but at 40 mm the root would
        // ask for 5.82 mm while this branch stays at 5 mm.
        if (t_max > 30.0 - kEps) {
            // DIN EN 1993-1-8/NA: a >= 5 mm for plates of 30 mm and more.
            const bool low = a < 5.0 - kEps;
            findings.Add(
                low ? FINDING_NOTE : FINDING_PASSED, FINDING_WELD_NA_THROAT_30, !low, a, 5.0,
                "%s%sNA-DE: Blechdicke t╬\\max╬r ≥ 30 mm: Nahtdicke a = %.1lf mm %s a╬\\min╬r = %.0lf mm  %s\n"_cp,
                OLI_Line_Prefix, prefix, a, LE(a, 5.0), 5.0, low ? Get_Verdict_Mark_Alert() : Get_Verdict_Mark_Ok());
            if (low && show)
                PrintMessage("%sNA-DE: Blechdicke tmax ≥ 30 mm: Nahtdicke a = %.1lf mm %s amin = %.2lf mm"_cp, prefix,
                             a, LE(a, 5.0), 5.0);
        } else if (t_max > 3.0 - kEps) {
            // DIN EN 1993-1-8/NA: a >= sqrt(t_max) - 0.5 mm.
            const double a_min = std::sqrt(t_max) - 0.5;
            const bool low = a < a_min - kEps;
            findings
                .Add(
                    low ? FINDING_NOTE : FINDING_PASSED, FINDING_WELD_NA_THROAT_ROOT, !low, a, a_min,
                    "%s%sNA-DE: Blechdicke t╬\\max╬r ≥ 3 mm: Nahtdicke a = %.1lf mm %s a╬\\min╬r = t╬\\max╬r╬/1/2╬r - 0.5 = %.2lf mm  %s\n"_cp,
                    OLI_Line_Prefix, prefix, a, LE(a, a_min), a_min,
                    low ? Get_Verdict_Mark_EC3_Condition() : Get_Verdict_Mark_Ok())
                .raises_condition_note = low ? 1 : 0;
            if (low) {
                // The pending note is set right here, while the finding is only being collected,
                // and the finding carries the same flag in raises_condition_note. Keep both in
                // step when the condition changes.
                Set_EC3_1_8_Note_Pending(1);
                if (show)
                    PrintMessage("%sNA-DE: Blechdicke tmax ≥ 3 mm: Nahtdicke a = %.1lf mm %s amin = %.2lf mm"_cp,
                                 prefix, a, LE(a, a_min), a_min);
            }
        }
        if (!hollow) {
            double t_min = std::min(t1, t2);
            // If the thinner plate is not given, the other one supplies the limit. With t1 = 0 and
            // t2 = 10 mm, t_min becomes 10 and a_max 7 mm instead of 0.
            if (t_min < 2.5 - kEps) t_min = std::max(t1, t2);
            if (t_min > kEps) {
                const double a_max = 0.7 * t_min;
                // Printed beyond a_max + 0.1 mm; marked from a_max on.
                const bool high = a > a_max + kEps;
                // Kind and mark follow `high`, while the flag passed after the rule id allows
                // another 0.1 mm. With a_max = 7 mm, a = 7.05 mm is a note with the flag still 1,
                // and a = 7.2 mm is a note with the flag 0.
                findings.Add(
                    high ? FINDING_NOTE : FINDING_PASSED, FINDING_WELD_NA_THROAT_MAX, !(a > a_max + 0.1), a, a_max,
                    "%s%sNahtdicke a = %.1lf mm %s a╬\\max╬r = 0.7%st╬\\min╬r = %.1lf mm (Schweisstechnik, s. DIN 18800)  %s\n"_cp,
                    OLI_Line_Prefix, prefix, a, LE(a, a_max), OLI_Multiply_Dot, a_max,
                    high ? Get_Verdict_Mark_Note() : Get_Verdict_Mark_Ok());
            }
        }
    }
    // EN 1993-1-8 4.5.2(2): a >= 3 mm.
    const bool low = a < 3.0 - kEps;
    // This rule runs for every annex, also after the German ones. Up to t_max = 12.25 mm, where
    // sqrt(t_max) - 0.5 reaches 3 mm, it is the stricter of the two.
    findings
        .Add(low ? FINDING_NOTE : FINDING_PASSED, FINDING_WELD_THROAT_MIN, !low, a, 3.0,
             "%s%sNahtdicke a = %.1lf mm %s a╬\\min╬r = %.0lf mm  %s\n"_cp, OLI_Line_Prefix, prefix, a, GE(a, 3.0), 3.0,
             low ? Get_Verdict_Mark_EC3_Condition() : Get_Verdict_Mark_Ok())
        .raises_condition_note = low ? 1 : 0;
    if (low) {
        Set_EC3_1_8_Note_Pending(1);
        if (show) PrintMessage("%sNahtdicke a = %.1lf mm %s amin = %.0lf mm", prefix, a, GE(a, 3.0), 3.0);
    }
}

// Throat of a butt weld that is not welded through, against the thickness left by the
// unwelded root (t - dt) of one-sided or (t - dt)/2 of two-sided welds.
int Check_Partial_Butt_Throat(const WELD_RECORD* w, double t1, double t2, int side_mode, CHECK_FINDINGS& findings,
                              int show, const char* prefix) {
    // Without a throat there is nothing to compare, so the report gets a note and the weld is not
    // counted as an error.
    if (w->a < 0.1) {
        findings.Add(FINDING_NOTE, FINDING_WELD_BUTT_NO_THROAT, 0, w->a, 0.0, "%s%sNahtdicke a = 0  →  kein Check\n"_cp,
                     OLI_Line_Prefix, prefix);
        return 0;
    }
    // For side 2 the complement of theta is used. With theta = 60 degrees and t2 = 10 mm, side 2
    // works with 30 degrees and t2p = 20 mm, the other modes with 60 degrees and t2p = 11.5 mm.
    // The absolute value of the sine covers theta above 90, where the complement turns negative.
    const double alpha = (side_mode == 2 ? 90.0 - w->theta : w->theta) * std::numbers::pi / 180.0;
    const double s = std::fabs(std::sin(alpha));
    // Along the plate (sin alpha = 0) plate 2 sets no finite limit.
    const double t2p = s > 1e-9 ? std::fabs(t2 / s) : 0.0;
    // Plate 1 limits the throat only when the plates lie in line, that is with theta below 0.1
    // degrees, and when its thickness is given.
    const bool in_line = t1 > 2.5 - kEps && w->theta < 0.1;
    // T is only the starting value for the search of the smallest remaining thickness. As the
    // maximum of both, it is larger than any limit that applies below, so such a limit replaces it
    // together with its dt.
    double T = std::max(t1, t2p);
    if (s <= 1e-9 && !in_line) T = 0.0;
    if (T <= 2.5 - kEps) return 0;

    const bool two_sided = side_mode == 0;
    double t_eff = T, dt = 0.0;
    if (in_line) {
        // The unwelded root takes 20 % of the thickness, for two-sided welds at least 3 mm; that
        // minimum governs below 15 mm. For t = 10 mm, two sides leave 10 - 3 = 7 mm, so 3.5 mm per
        // weld, and one side leaves 10 - 2 = 8 mm.
        const double dt1 = two_sided ? std::max(0.2 * t1, 3.0) : 0.2 * t1;
        if (t1 - dt1 < t_eff) {
            t_eff = t1 - dt1;
            dt = dt1;
        }
    }
    if (t2p > 2.5 - kEps) {
        const double dt2 = two_sided ? std::max(0.2 * t2p, 3.0) : 0.2 * t2p;
        // The smaller remainder wins, and t_eff and dt must change together. One-sided in line
        // with t1 = 10 and t2p = 8 mm, plate 1 leaves 8 mm and plate 2 leaves 6.4 mm, so a_lim is
        // 6.4 mm.
        if (t2p - dt2 < t_eff) {
            t_eff = t2p - dt2;
            dt = dt2;
        }
    }
    const double a_lim = two_sided ? t_eff / 2.0 : t_eff;
    const bool fails = w->a > a_lim + kEps;
    // The report shows the governing thickness as t_eff + dt, which restores t1 or t2p without
    // remembering which one won.
    findings.Add(
        fails ? FINDING_REFUSAL : FINDING_PASSED, FINDING_WELD_BUTT_THROAT, !fails, w->a, a_lim,
        two_sided
            ? "%s%snicht durchgeschweißt: Nahtdicke a = %.1lf mm %s (t-Δt)/2 = %.1lf mm, t = %.1lf mm, Δt = %.1lf mm  %s\n"_cp
            : "%s%snicht durchgeschweißt: Nahtdicke a = %.1lf mm %s t-Δt = %.1lf mm, t = %.1lf mm, Δt = %.1lf mm  %s\n"_cp,
        OLI_Line_Prefix, prefix, w->a, GE(w->a, a_lim), a_lim, t_eff + dt, dt, check_print::Fault_Mark(fails));
    if (fails && show)
        PrintMessage(
            two_sided
                ? "nicht durchgeschweißt: Nahtdicke a = %.1lf mm ≥ (t-Δt)/2 = %.1lf mm, t = %.1lf mm, Δt = %.1lf mm\n"_cp
                : "nicht durchgeschweißt: Nahtdicke a = %.1lf mm ≥ t-Δt = %.1lf mm, t = %.1lf mm, Δt = %.1lf mm\n"_cp,
            w->a, a_lim, t_eff + dt, dt);
    return fails ? 1 : 0;
}

}  // namespace

// The reset zeroes every field, so a field added to the record starts at 0 without further code.
// Theta is the one default that differs from zero.
WELD_RECORD* Init_Weld_Record(WELD_RECORD* w) {
    if (!w) return nullptr;
    *w = WELD_RECORD{};
    w->kind = WELD_FILLET;
    w->theta = 90.0;
    return w;
}

// full_length = 1 means that no end craters are deducted once a length is entered. The length
// itself stays 0, so the effective length is 0 until then.
void Set_Weld_Defaults(WELD_RECORD* w) {
    if (!w) return;
    Init_Weld_Record(w);
    w->a = 4.0;
    w->full_length = 1;
}

// A null src leaves dst with the initial values. src and dst must be different records, because
// dst is reset before src is read.
void Copy_Weld_Record(const WELD_RECORD* src, WELD_RECORD* dst) {
    if (!dst) return;
    Init_Weld_Record(dst);
    if (src) *dst = *src;
}

// A null argument compares as different, even against another null. The negated comparison also
// makes a NaN count as a difference. Throats of 4.000 and 4.005 mm are equal, 4.00 and 4.02 mm are
// not.
int Compare_Weld_Record(const WELD_RECORD* a, const WELD_RECORD* b) {
    if (!a || !b) return 0;
    if (a->kind != b->kind || a->full_penetration != b->full_penetration || a->full_length != b->full_length) return 0;
    const double pa[6] = {a->a, a->e, a->l_w, a->theta, a->d, a->l};
    const double pb[6] = {b->a, b->e, b->l_w, b->theta, b->d, b->l};
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(pa[i] - pb[i]) <= 0.01)) return 0;
    return 1;
}

int Write_Weld_Record(FILE* file, const WELD_RECORD* w) {
    if (!file || !w) return 1;
    if (std::fprintf(file, " %d\n", WELD_RECORD_VERSION) < 0) return 1;
    // The constant 0 fills a column that Read_Weld_Record reads and discards; it must stay, or the
    // columns after it shift. The order here has to match the reader's.
    if (std::fprintf(file, " %d %lf %lf %lf %d %d %lf %lf %d %lf\n", w->kind, w->a, w->d, w->l, w->full_penetration, 0,
                     w->theta, w->l_w, w->full_length, w->e) < 0)
        return 1;
    return std::ferror(file) ? 1 : 0;
}

int Read_Weld_Record(FILE* file, WELD_RECORD* w) {
    if (!file || !w) return 1;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return 1;
    if (!Check_Record_Version(version, WELD_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    int ignored = 0;
    if (Scan_Checked(file, "%d%lf%lf%lf%d%d%lf", &w->kind, &w->a, &w->d, &w->l, &w->full_penetration, &ignored,
                     &w->theta) != 7)
        return 1;
    // The fields missing from older versions are cleared first, so a reused record keeps no old
    // values. Version 1 appends l_w and full_length, version 2 appends e; a new field therefore
    // belongs at the end, behind its own version test.
    w->l_w = 0.0;
    w->full_length = 0;
    w->e = 0.0;
    if (version >= 1 && Scan_Checked(file, "%lf%d", &w->l_w, &w->full_length) != 2) return 1;
    if (version >= 2 && Scan_Checked(file, "%lf", &w->e) != 1) return 1;
    return 0;
}

WELD_EFFECTIVE_LENGTH_RESULT Compute_Weld_Effective_Length(const WELD_RECORD* w) {
    WELD_EFFECTIVE_LENGTH_RESULT r{WELD_LEFF_NONE, 0.0};
    if (!w) return r;
    // Slot and plug are decided before the test of l_w, because their length comes from the hole
    // and l_w may be 0. A slot with l = 60 and d = 20 mm gives 80 mm, a fillet weld with l_w = 100
    // and a = 4 mm gives 92 mm. The result is not clamped: l_w = 6 with a = 4 mm gives -2 mm.
    if (w->kind == WELD_SLOT) {
        r = {WELD_LEFF_SLOT, 2.0 * (w->l - w->d)};
    } else if (w->kind == WELD_PLUG) {
        r = {WELD_LEFF_PLUG, w->l};
    } else if (w->l_w <= 0.001) {
        r = {WELD_LEFF_NONE, 0.0};
    } else if (w->kind == WELD_FILLET && !w->full_length) {
        // End craters of a fillet weld: one throat at each end (EN 1993-1-8 4.5.1(2)).
        r = {WELD_LEFF_CRATERS, w->l_w - 2.0 * w->a};
    } else {
        r = {WELD_LEFF_FULL, w->l_w};
    }
    return r;
}

void Find_Weld_Effective_Length(const WELD_EFFECTIVE_LENGTH_RESULT& r, CHECK_FINDINGS& findings) {
    const char* pre = OLI_Line_Prefix;
    const char* format = nullptr;
    switch (r.rule) {
        case WELD_LEFF_SLOT: format = "%swirksame Nahtlänge l╬\\eff╬r = 2%s(l-d) = %.1lf mm\n"_cp; break;
        case WELD_LEFF_PLUG: format = "%swirksame Nahtlänge l╬\\eff╬r = l = %.1lf mm\n"_cp; break;
        case WELD_LEFF_CRATERS: format = "%swirksame Nahtlänge l╬\\eff╬r = l╬\\w╬r-2%sa = %.1lf mm\n"_cp; break;
        case WELD_LEFF_FULL: format = "%swirksame Nahtlänge l╬\\eff╬r = l╬\\w╬r = %.1lf mm\n"_cp; break;
        default: return;
    }
    // These two formats contain an additional %s for the multiplication dot. A new rule must go
    // into the branch whose arguments match its format string.
    if (r.rule == WELD_LEFF_SLOT || r.rule == WELD_LEFF_CRATERS)
        findings.Add(FINDING_VALUE, FINDING_WELD_EFFECTIVE_LENGTH, 1, r.l_eff, 0.0, format, pre, OLI_Multiply_Dot,
                     r.l_eff);
    else findings.Add(FINDING_VALUE, FINDING_WELD_EFFECTIVE_LENGTH, 1, r.l_eff, 0.0, format, pre, r.l_eff);
}

void Print_Weld_Effective_Length(const WELD_EFFECTIVE_LENGTH_RESULT& r, FILE* oli) {
    CHECK_FINDINGS findings;
    Find_Weld_Effective_Length(r, findings);
    // The formula line is a detailed finding, so it is printed with print_all = 1.
    Print_Check_Findings(findings, oli, 1);
}

double Calc_Weld_Effective_Length(const WELD_RECORD* w, FILE* oli) {
    const WELD_EFFECTIVE_LENGTH_RESULT r = Compute_Weld_Effective_Length(w);
    Print_Weld_Effective_Length(r, oli);
    return r.l_eff;
}

int Check_Weld_Effective_Length(int kind, int full_penetration, double a, double l_eff, const char* prefix,
                                CHECK_FINDINGS& findings) {
    // Slot, plug and fully penetrated butt welds are exempt. An l_eff below 0.001 mm counts as no
    // length and returns 0 without a line.
    if (!(kind == WELD_FILLET || (kind == WELD_BUTT && !full_penetration)) || l_eff < 0.001) return 0;
    if (!prefix) prefix = "";
    // EN 1993-1-8 4.5.1(2): a weld shorter than max(30 mm, 6a) carries no load.
    const bool short_30 = l_eff < 30.0;
    const bool short_6a = l_eff < 6.0 * a;
    if (short_30)
        findings.Add(FINDING_NOTE, FINDING_WELD_LENGTH_30, 0, l_eff, 30.0,
                     "%s%swirksame Nahtlänge l╬\\eff╬r = %.1lf mm %s 30 mm  →  statisch nicht wirksam %s\n"_cp,
                     OLI_Line_Prefix, prefix, l_eff, LE(l_eff, 30.0), Get_Verdict_Mark_Note());
    else
        findings.Add(FINDING_PASSED, FINDING_WELD_LENGTH_30, 1, l_eff, 30.0,
                     "%s%swirksame Nahtlänge l╬\\eff╬r = %.1lf mm %s 30 mm  %s\n"_cp, OLI_Line_Prefix, prefix, l_eff,
                     LE(l_eff, 30.0), Get_Verdict_Mark_Ok());
    const double six_a = 6.0 * a;
    if (short_6a)
        findings.Add(
            FINDING_NOTE, FINDING_WELD_LENGTH_6A, 0, l_eff, six_a,
            "%s%swirksame Nahtlänge l╬\\eff╬r = %.1lf mm %s 6%sa = %.1lf mm  →  statisch nicht wirksam %s\n"_cp,
            OLI_Line_Prefix, prefix, l_eff, LE(l_eff, six_a), OLI_Multiply_Dot, six_a, Get_Verdict_Mark_Note());
    else
        findings.Add(FINDING_PASSED, FINDING_WELD_LENGTH_6A, 1, l_eff, six_a,
                     "%s%swirksame Nahtlänge l╬\\eff╬r = %.1lf mm %s 6%sa = %.1lf mm  %s\n"_cp, OLI_Line_Prefix, prefix,
                     l_eff, LE(l_eff, six_a), OLI_Multiply_Dot, six_a, Get_Verdict_Mark_Ok());
    return short_30 || short_6a ? 1 : 0;
}

int Check_Weld_Effective_Length(int kind, int full_penetration, double a, double l_eff, FILE* oli, const char* prefix,
                                int print_all) {
    CHECK_FINDINGS findings;
    const int result = Check_Weld_Effective_Length(kind, full_penetration, a, l_eff, prefix, findings);
    Print_Check_Findings(findings, oli, print_all);
    return result;
}

int Check_Weld_Data(WELD_RECORD* w, double t1, double t2, int side_mode, int hollow_section, int show,
                    const char* prefix, const NAD_EC3_BLOCK* annex, CHECK_FINDINGS& findings) {
    if (!w) return 0;
    if (!prefix) prefix = "";
    // Hollow sections are treated as welded from one side, whatever the caller passed; this
    // selects the one-sided limit and the uncomplemented angle in the butt-weld check.
    if (hollow_section) side_mode = 1;
    int result = 0;

    // A butt weld keeps its angle, because theta near 0 tells Check_Partial_Butt_Throat that the
    // plates are in line. Slot and plug welds, and fillet welds below 0.1 degrees, are set to 90
    // in the caller's record.
    if (w->kind != WELD_BUTT && !(w->kind == WELD_FILLET && w->theta >= 0.1)) w->theta = 90.0;

    // An error does not end the check; the later rules still run, so the report holds all their
    // findings at once.
    if (Check_Thicknesses(t1, t2, hollow_section, findings, show, prefix)) result = 1;

    if (w->kind == WELD_FILLET && w->a >= 0.1)
        Check_Fillet_Throat(w, t1, t2, hollow_section, findings, show, prefix, annex);

    if (w->kind == WELD_BUTT && !w->full_penetration &&
        Check_Partial_Butt_Throat(w, t1, t2, side_mode, findings, show, prefix))
        result = 1;

    // With l equal to d the effective length 2 (l - d) would be 0, and below d negative, so the
    // slot must be longer than its width.
    if (w->kind == WELD_SLOT && w->l < w->d + kEps) {
        result = 1;
        findings.Add(FINDING_REFUSAL, FINDING_WELD_SLOT_LENGTH, 0, w->l, w->d,
                     "%s%sLochlänge l = %.1lf mm ≤ Schlitzdurchmesser d\n"_cp, OLI_Line_Prefix, prefix, w->l);
    }

    if (w->kind == WELD_PLUG) {
        if (w->d > w->l) {
            findings.Add(FINDING_NOTE, FINDING_WELD_PLUG_LENGTH, 0, w->l, w->d,
                         "%s%sLochlänge l = %.1lf mm < Lochdurchmesser d  →  l = d\n"_cp, OLI_Line_Prefix, prefix,
                         w->l);
            // The correction is written to the caller's record and is not an error. Since the
            // effective length of a plug weld is l, compute it after this check: d = 20 and l = 15
            // mm give 20 mm afterwards, 15 mm before. The finding above still receives the length
            // as entered.
            w->l = w->d;
        } else {
            findings.Add(FINDING_PASSED, FINDING_WELD_PLUG_LENGTH, 1, w->l, w->d,
                         "%s%sLochlänge l = %.1lf mm ≥ Lochdurchmesser d  %s\n"_cp, OLI_Line_Prefix, prefix, w->l,
                         Get_Verdict_Mark_Ok());
        }
    }
    return result;
}

int Check_Weld_Data(WELD_RECORD* w, double t1, double t2, int side_mode, int hollow_section, FILE* oli, int show,
                    const char* prefix, int print_all, const NAD_EC3_BLOCK* annex) {
    CHECK_FINDINGS findings;
    // With show set, the message boxes come up during this call, before any line is written to the
    // report.
    const int result = Check_Weld_Data(w, t1, t2, side_mode, hollow_section, show, prefix, annex, findings);
    Print_Check_Findings(findings, oli, print_all);
    return result;
}
