// Material record of the EC3 checks and the structural-steel table of EN 1993-1-1 Table 3.1.
#include "stahl_ec3/material_record.h"

#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <initializer_list>

#include "base/checked_scan.h"
#include "base/strhelp.h"
#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "printlist/olitexts.h"
#include "printlist/oliwriter.h"
#include "stahl_ec3/check_findings.h"
#include "stahl_ec3/partial_factors.h"
#include "vemoextr/alguete.h"
#include "vemoextr/stguete.h"

// Names padded with blanks to 15 characters.
const EC3_STEEL_GRADE_ROW EC3_STEEL_GRADE_TABLE[EC3_STEEL_GRADE_COUNT] = {
    {235, 360, 215, 360, 0.8, "S235           "},  {275, 430, 255, 410, 0.85, "S275           "},
    {355, 490, 335, 470, 0.9, "S355           "},  {440, 550, 410, 550, 1.0, "S450           "},
    {275, 390, 255, 370, 0.85, "S275 N/NL      "}, {355, 490, 335, 470, 0.9, "S355 N/NL      "},
    {420, 520, 390, 520, 1.0, "S420 N/NL      "},  {460, 540, 430, 540, 1.0, "S460 N/NL      "},
    {275, 370, 255, 360, 0.85, "S275 M/ML      "}, {355, 470, 335, 450, 0.9, "S355 M/ML      "},
    {420, 520, 390, 500, 1.0, "S420 M/ML      "},  {460, 540, 430, 530, 1.0, "S460 M/ML      "},
    {235, 360, 215, 340, 0.8, "S235 W         "},  {355, 490, 335, 490, 0.9, "S355 W         "},
    {460, 570, 440, 550, 1.0, "S460 Q/QL/QL1  "},  {235, 360, 215, 340, 0.8, "S235 H         "},
    {275, 430, 255, 410, 0.85, "S275 H         "}, {355, 510, 335, 490, 0.9, "S355 H         "},
    {275, 390, 255, 370, 0.85, "S275 NH/NLH    "}, {355, 490, 335, 470, 0.9, "S355 NH/NLH    "},
    {420, 540, 390, 520, 1.0, "S420 NH/NLH    "},  {460, 560, 430, 550, 1.0, "S460 NH/NLH    "},
    {275, 360, 0, 0, 0.85, "S275 MH/MLH    "},     {355, 470, 0, 0, 0.9, "S355 MH/MLH    "},
    {420, 500, 0, 0, 1.0, "S420 MH/MLH    "},      {460, 530, 0, 0, 1.0, "S460 MH/MLH    "},
};

namespace {

// With E = 210000 N/mm² this gives G = 80769.23 N/mm², the same figure Init_Material_Record sets
// directly; with E = 70000 N/mm² it gives 26923.08 N/mm².
constexpr double kG_of_E = 0.3846153846153846;  // G = E / 2.6 (nu = 0.3)

// A grade that is not listed simply yields false, so negative grades and the stainless grade 26
// fall out of every list in this file without a range test of their own.
bool In(int grade, std::initializer_list<int> rows) {
    for (int r : rows)
        if (r == grade) return true;
    return false;
}

// One violated rule: a refusal of the findings and, when asked, a message box.
void Report(CHECK_FINDINGS& findings, int rule, int show, const char* prefix, const char* list_format,
            const char* box_format, double a, double b) {
    // The list format receives five arguments in this order: line prefix, caller's prefix, a, b,
    // verdict mark. It must therefore start with two %s, hold two floating-point conversions and
    // end with %s. The box format receives only prefix, a and b. Both values are doubles, so a
    // limit such as 1 has to be passed as 1.0.
    findings.Add(FINDING_REFUSAL, rule, 0, a, b, list_format, OLI_Line_Prefix, prefix, a, b, Get_Verdict_Mark_Not_Ok());
    // The box depends on show alone; the finding above is recorded in either case, so a silent
    // check still collects its refusals.
    if (show) PrintMessage(box_format, prefix, a, b);
}

// The last byte is set to zero first, because a name field filled to its end would otherwise give
// the padding no end of string to work from.
void Pad_Name(MATERIAL_RECORD* m) {
    m->name[MATERIAL_NAME_SIZE - 1] = '\0';
    Pad_with_Blanks(m->name, MATERIAL_NAME_PAD);
}

// Name trimmed of blanks (a local copy).
struct TrimmedName {
    char text[MATERIAL_NAME_SIZE];
    explicit TrimmedName(const MATERIAL_RECORD* m) {
        // The precision limits the read to 27 bytes, so a name field without a terminator is not
        // read past its end. The record stays const and keeps its padding; only the copy is
        // trimmed.
        std::snprintf(text, sizeof text, "%.*s", MATERIAL_NAME_SIZE - 1, m->name);
        Trim_Blanks(text);
    }
    // A name of a single character counts as no name and is left out of the print list, just like
    // a field of blanks.
    bool shown() const { return std::strlen(text) > 1; }
};

// Picks the current pair from the three stored ranges whatever the kind or grade, so all three
// pairs must be filled beforehand. The 0.001 mm margin keeps a thickness of nominally 40 or 80 mm
// in the lower range despite rounding. For a checked S355, t = 40 gives 355/490 and t = 60 gives
// 335/470.
void Select_Current_by_Thickness(MATERIAL_RECORD* m, double t) {
    if (t < 40.001) {
        m->fy = m->fy_40;
        m->fu = m->fu_40;
    } else if (t < 80.001) {
        m->fy = m->fy_80;
        m->fu = m->fu_80;
    } else {
        m->fy = m->fy_over_80;
        m->fu = m->fu_over_80;
    }
}

// Sets values_follow on each path; the callers print strength lines and change the indent only
// when it is true. User values are followed by their numbers even in the short form, since no
// grade name stands for them.
void Write_Steel_Head(const MATERIAL_RECORD* m, FILE* oli, int long_form, bool* values_follow) {
    const TrimmedName name(m);
    if (m->user_values) {
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (name.shown()) Write_OLI_Text(oli, "%s, ", name.text);
        Write_OLI_Text(oli, "Stahlparameter:\n");
        *values_follow = true;
        return;
    }
    // The first argument is 0 because user values have already returned above. DIN steels take
    // their name from the same table, as both kinds share the row numbers. Grade 26 has no row and
    // yields an empty name.
    Write_OLI_Text(oli, "%sStahlgüte %s"_cp, OLI_Line_Prefix, Get_EC3_Grade_Name(0, m->grade));
    if (name.shown()) Write_OLI_Text(oli, "  (%s)", name.text);
    if (m->grade == EC3_GRADE_STAINLESS) Write_OLI_Text(oli, ", Edelstahl");
    if (!long_form) {
        Write_OLI_Text(oli, "\n");
        *values_follow = false;
        return;
    }
    Write_OLI_Text(oli, ", Rechenparameter:\n");
    *values_follow = true;
}

// Prints the current fy and fu, thus the values of the last check or copy and not those of a
// particular range. The index is set directly behind the y or u of the symbol.
void Write_fy_fu_Lines(const MATERIAL_RECORD* m, FILE* oli, const char* index) {
    Write_OLI_Text(oli, "%schar. Streckgrenze f╬\\y%s╬r = %.1lf N/mm²\n"_cp, OLI_Line_Prefix, index, m->fy);
    Write_OLI_Text(oli, "%schar. Zugfestigkeit f╬\\u%s╬r = %.1lf N/mm²\n"_cp, OLI_Line_Prefix, index, m->fu);
}

// Each line needs its flag. The flag for alpha_T is not enough by itself: with_alpha must be true
// as well, which lets the thickness table and the alloys leave that line out.
void Write_Constant_Lines(const MATERIAL_RECORD* m, FILE* oli, int flags, const char* index, bool with_alpha) {
    if (flags & MATERIAL_PRINT_BETA_W)
        Write_OLI_Text(oli, "%sKorrelationsbeiwert für Kehlnähte β╬\\w%s╬r = %.2lf\n"_cp, OLI_Line_Prefix, index,
                       m->beta_w);
    if (flags & MATERIAL_PRINT_E)
        Write_OLI_Text(oli, "%sElastizitätsmodul E╬\\%s╬r = %.1lf N/mm²\n"_cp, OLI_Line_Prefix, index, m->E);
    // The record holds the coefficient in units of 1e-5 1/K, so 1.2 is printed unscaled and the
    // power of ten is part of the text.
    if (with_alpha && (flags & MATERIAL_PRINT_ALPHA_T))
        Write_OLI_Text(oli, "%sTemperaturausdehnungskoeffizient α╬\\T%s╬r = %.2lf%s10╬/-5╬r 1/K\n"_cp, OLI_Line_Prefix,
                       index, m->alpha_T, OLI_Multiply_Dot);
}

}  // namespace

// Clears the whole record first, which makes it kind 0, grade 0, without user values. The
// strengths stay 0 until Check_Material_Data fills them from the grade.
int Init_Material_Record(MATERIAL_RECORD* m) {
    if (!m) return 0;
    *m = MATERIAL_RECORD{};
    Pad_Name(m);
    m->E = 210000.0;
    m->beta_w = 0.8;
    m->G = 80769.23076923077;
    m->nu = 0.3;
    m->alpha_T = 1.2;
    return 1;
}

// The check does the real filling: with grade 0 and t = 1 mm it takes the first table row, so fy =
// 235 and fu = 360. It runs without print file and message boxes.
int Set_Material_Defaults(MATERIAL_RECORD* m) {
    if (!m) return 0;
    Init_Material_Record(m);
    m->grade = 0;
    m->kind = MATERIAL_KIND_EC3;
    Check_Material_Data(m, 1.0, nullptr, 0, nullptr);
    return 1;
}

// Collects the findings first and hands them to the print list afterwards, so this form and the
// collecting form below apply the same rules. The result comes from the check, not from the
// printing.
int Check_Material_Data(MATERIAL_RECORD* m, double t, FILE* oli, int show, const char* prefix,
                        const NAD_EC3_BLOCK* annex) {
    CHECK_FINDINGS findings;
    const int result = Check_Material_Data(m, t, show, prefix, annex, findings);
    Print_Check_Findings(findings, oli, 1);
    return result;
}

// Works in a fixed order: limit t, take the strengths from the user, the steel table, the DIN
// library or the alloy table, then test E and beta_w, and finally derive G, nu and rule_grade. An
// error sets the result to 1 but does not stop the run, so the record is completed in that case
// too. A null record returns 0.
int Check_Material_Data(MATERIAL_RECORD* m, double t, int show, const char* prefix, const NAD_EC3_BLOCK* annex,
                        CHECK_FINDINGS& findings) {
    if (!m) return 0;
    if (!prefix) prefix = "";
    int result = 0;

    // Thickness: table steels above 80 mm keep t (the table ends there: a warning asks the
    //    user to give values); every other case is limited to 80 mm.
    if (t > 80.1 && m->kind == MATERIAL_KIND_EC3) {
        // This notice is a message box only. It adds no finding and leaves the result unchanged.
        if (!m->user_values && show)
            PrintMessage("%sStahldicke t = %.1lf mm > 80 mm: Materialparameter überprüfen (ggf. vorgeben)"_cp, prefix,
                         t);
    } else if (t > 80.0) {
        t = 80.0;
    }

    const bool steel = m->kind == MATERIAL_KIND_EC3 || m->kind == MATERIAL_KIND_DIN;
    if (m->user_values && steel) {
        // Grades above 25 have a single pair of strengths, held in the fields for up to 40 mm, so
        // the thickness plays no part for them.
        if (m->grade > 25 || t < 40.001) {
            m->fy = m->fy_40;
            m->fu = m->fu_40;
        } else if (t < 80.001) {
            m->fy = m->fy_80;
            m->fu = m->fu_80;
        } else {
            // Reached only by kind 0 with t above 80.1 mm, because t was limited to 80 mm for
            // everything else.
            m->fy = m->fy_over_80;
            m->fu = m->fu_over_80;
        }
        // The limit of 1 N/mm² catches zero and negative entries as well. The test of fu that
        // follows is independent, so a steel can collect both refusals in one run.
        if (m->fy < 1.0) {
            Report(findings, FINDING_MATERIAL_FY, show, prefix,
                   "%s%sStreckgrenze f╬\\y╬r = %.1lf N/mm² < %.0lf N/mm²  %s\n"_cp,
                   "%sStreckgrenze fy = %.1lf N/mm² < %.0lf N/mm²"_cp, m->fy, 1.0);
            result = 1;
        }
        // A shortfall of up to 0.001 N/mm² is taken as rounding and levelled out. With fy = 355,
        // an fu of 354.9995 is raised to 355, while 354.9 is refused. Only the current fu is
        // raised; the stored range values stay as entered.
        if (m->fu < m->fy - 0.001) {
            Report(findings, FINDING_MATERIAL_FU, show, prefix,
                   "%s%sZugfestigkeit f╬\\u╬r = %.1lf N/mm² < Streckgrenze f╬\\y╬r = %.1lf N/mm²  %s\n"_cp,
                   "%sZugfestigkeit fu = %.1lf N/mm² < Streckgrenze fy = %.1lf N/mm²"_cp, m->fu, m->fy);
            result = 1;
        } else if (m->fu < m->fy) {
            m->fu = m->fy;
        }
    } else if (m->user_values && m->kind == MATERIAL_KIND_ALU) {
        // Alloys have no thickness ranges here: the user's f_o and f_u stand in the fields for up
        // to 40 mm.
        m->fy = m->fy_40;
        m->fu = m->fu_40;
        if (m->fy < 1.0) {
            Report(findings, FINDING_MATERIAL_ALU_FO, show, prefix,
                   "%s%s0,2%%-Dehngrenze f╬\\o╬r = %.1lf N/mm² < %.0lf N/mm²  %s\n"_cp,
                   "%s0,2%%-Dehngrenze fo = %.1lf N/mm² < %.0lf N/mm²"_cp, m->fy, 1.0);
            result = 1;
        } else if (m->fu < m->fy - 1.0) {
            // The margin is 1 N/mm² here, wider than for steel. With fo = 200, an fu of 199.5 is
            // raised to 200 and 198.5 is refused. This test runs only when fo itself has passed.
            Report(findings, FINDING_MATERIAL_ALU_FU, show, prefix,
                   "%s%sZugfestigkeit f╬\\u╬r = %.1lf N/mm² < f╬\\o╬r = %.0lf N/mm²  %s\n"_cp,
                   "%sZugfestigkeit fu = %.1lf N/mm² < fo = %.0lf N/mm²"_cp, m->fu, m->fy);
            result = 1;
        } else if (m->fu < m->fy) {
            m->fu = m->fy;
        }
    } else if (m->kind == MATERIAL_KIND_EC3) {
        // A negative grade is replaced by the first row before it is used as an index. The error
        // shows only in the result; no finding is added.
        if (m->grade < 0) {
            m->grade = 0;
            m->beta_w = 0.8;
            result = 1;
        }
        // The bound keeps the index inside the 26 rows. Grade 26 skips the block and keeps the
        // strengths, E and beta_w already in the record. For S355 (row 2) and t = 50 mm the
        // current values become 335/470.
        if (m->grade <= 25) {
            const EC3_STEEL_GRADE_ROW& row = EC3_STEEL_GRADE_TABLE[m->grade];
            m->beta_w = row.beta_w;
            m->fy_40 = row.fy_40;
            m->fu_40 = row.fu_40;
            // The table has no column beyond 80 mm, so the range above it repeats the values for
            // 40 to 80 mm.
            m->fy_80 = m->fy_over_80 = row.fy_80;
            m->fu_80 = m->fu_over_80 = row.fu_80;
            if (t < 40.001) {
                m->fy = row.fy_40;
                m->fu = row.fu_40;
            } else {
                m->fy = row.fy_80;
                m->fu = row.fu_80;
            }
            m->E = 210000.0;
        }
        m->alpha_T = 1.2;
        // Must come after the table row has been taken, since it overrides the beta_w just set.
        // Under the German annex S420 goes from 1.0 to 0.88, and S450 and S460 go from 1.0 to
        // 0.85. Grade 26 belongs to neither family and keeps its own value.
        if (Is_German_NAD(annex)) {
            if (Is_S420_Grade(m->grade)) m->beta_w = 0.88;
            if (Is_S450_S460_Grade(m->grade)) m->beta_w = 0.85;
        }
    } else if (m->kind == MATERIAL_KIND_DIN) {
        if (m->grade < 0) {
            m->grade = 0;
            result = 1;
        }
        // These three rows (S450, S460 N/NL, S460 M/ML) are moved to the row before, so 3 becomes
        // 2, 7 becomes 6 and 11 becomes 10. The step has to precede the next test, which grade 11
        // would otherwise fail. The changed grade stays in the record.
        if (m->grade == 3 || m->grade == 7 || m->grade == 11) --m->grade;
        if (m->grade <= 10) {
            const STEEL_GRADE_ID r = Get_Steel_Grade_Number(m->grade);  // high word 0: DIN 18800
            const STEEL_GRADE_RECORD* row = Get_Steel_Grade(r);
            // The current fy follows the real thickness, while 1, 41 and 81 mm serve as one sample
            // from each range to fill the stored values. The library gives one f_u per grade, so
            // all ranges share it.
            m->fy = Get_Steel_Grade_fy(r, t);
            m->fy_40 = Get_Steel_Grade_fy(r, 1.0);
            m->fy_80 = Get_Steel_Grade_fy(r, 41.0);
            m->fy_over_80 = Get_Steel_Grade_fy(r, 81.0);
            m->fu = m->fu_40 = m->fu_80 = m->fu_over_80 = row->f_u;
            m->beta_w = row->alpha_w;
        }
        m->E = 210000.0;
        m->alpha_T = 1.2;
    } else if (m->kind == MATERIAL_KIND_ALU) {
        // The grade is used as the alloy number without a range test at this point, so it must
        // already be a valid ALU_GRADE_ID.
        const ALU_GRADE_RECORD* alu = Get_Alu_Grade(static_cast<ALU_GRADE_ID>(m->grade));
        m->fy_40 = m->fy_80 = m->fy_over_80 = m->fy = alu->f_o;
        m->fu_40 = m->fu_80 = m->fu_over_80 = m->fu = alu->f_u;
        // An alloy has no correlation factor. The zero is accepted because the test of beta_w
        // further down applies to steel only.
        m->beta_w = 0.0;
        m->E = 70000.0;
        m->alpha_T = 2.3;
    }

    // A modulus the user gives for steel or alloy: below 1 N/mm² it is none.
    if (m->user_values && (steel || m->kind == MATERIAL_KIND_ALU) && m->E < 1.0) {
        Report(findings, FINDING_MATERIAL_E, show, prefix, "%s%sE-Modul E = %.1lf N/mm² < %.1lf N/mm²  %s\n"_cp,
               "%sE-Modul E = %.1lf N/mm² < %.1lf N/mm²"_cp, m->E, 1.0);
        result = 1;
    }

    // The weld resistances divide by beta_w: a value of 0 or less would pass any weld.
    if (steel && !(m->beta_w > 0.0)) {
        Report(findings, FINDING_MATERIAL_BETA_W, show, prefix,
               "%s%sKorrelationsbeiwert β╬\\w╬r = %.2lf ≤ %.0lf  %s\n"_cp,
               "%sKorrelationsbeiwert beta_w = %.2lf <= %.0lf"_cp, m->beta_w, 0.0);
        result = 1;
    }

    // nu and G are always derived anew for the known kinds, so a G read from a file or entered
    // elsewhere does not survive the check.
    if (steel || m->kind == MATERIAL_KIND_ALU) {
        m->nu = 0.3;
        m->G = m->E * kG_of_E;
    }
    // Copied only here, after the corrections above, so the family rules see the grade actually
    // used: a DIN steel entered as 7 has rule_grade 6.
    m->rule_grade = m->grade;
    Pad_Name(m);
    return result;
}

// dst is reset before src is read, so the two must be different records. With a null src, dst is
// left as a valid initial record and the result is 0.
int Copy_Material_Record(const MATERIAL_RECORD* src, MATERIAL_RECORD* dst) {
    if (!dst) return 0;
    Init_Material_Record(dst);
    if (!src) return 0;
    *dst = *src;
    dst->name[MATERIAL_NAME_SIZE - 1] = '\0';
    return 1;
}

// Changes only the current fy and fu of the copy. The stored ranges are kept, so the copy can be
// taken again for another thickness.
int Copy_Material_for_Thickness(const MATERIAL_RECORD* src, MATERIAL_RECORD* dst, double t) {
    if (!Copy_Material_Record(src, dst)) return 0;
    Select_Current_by_Thickness(dst, t);
    return 1;
}

// Numbers count as equal within 0.01. The name and rule_grade are not compared, and a null pointer
// gives 0.
int Compare_Material_Record(const MATERIAL_RECORD* a, const MATERIAL_RECORD* b) {
    if (!a || !b) return 0;
    auto same = [](double x, double y) { return std::fabs(x - y) <= 0.01; };
    if (a->user_values != b->user_values || a->grade != b->grade || a->kind != b->kind) return 0;
    // The range strengths, E and beta_w count only for user values; otherwise equal kind and grade
    // stand for them.
    if (a->user_values && !(same(a->fy_40, b->fy_40) && same(a->fu_40, b->fu_40) && same(a->fy_80, b->fy_80) &&
                            same(a->fu_80, b->fu_80) && same(a->fy_over_80, b->fy_over_80) &&
                            same(a->fu_over_80, b->fu_over_80) && same(a->E, b->E) && same(a->beta_w, b->beta_w)))
        return 0;
    // The current strengths always count, so the same S355 checked once at 30 mm and once at 60 mm
    // compares as different (355 against 335).
    return same(a->fy, b->fy) && same(a->fu, b->fu) && same(a->G, b->G) && same(a->nu, b->nu) &&
                   same(a->alpha_T, b->alpha_T)
               ? 1
               : 0;
}

int Write_Material_Record(FILE* file, const MATERIAL_RECORD* m) {
    if (!file || !m) return 1;
    // The name is one word of the record: blanks become '~', and the padding keeps it from
    // ever being empty (an empty word would shift every later value of the file).
    char word[MATERIAL_NAME_SIZE];
    // The name is prepared in a local copy, since the record is const and must keep its blanks.
    std::snprintf(word, sizeof word, "%.*s", MATERIAL_NAME_SIZE - 1, m->name);
    Pad_with_Blanks(word, MATERIAL_NAME_PAD);
    Replace_Blanks_by_Tildes(word);
    bool ok = std::fprintf(file, " %d\n", MATERIAL_RECORD_VERSION) > 0;
    // The two zeros hold the places where version 0 had its single fy and fu, which the reader
    // still scans there. The kind is not written, so whoever reads the record has to know it.
    ok = ok && std::fprintf(file, " %d %d %lf %lf %lf", m->grade, m->user_values, 0.0, 0.0, m->beta_w) > 0;
    ok = ok && std::fprintf(file, " %lf %lf %lf %lf", m->E, m->nu, m->G, m->alpha_T) > 0;
    ok = ok && std::fprintf(file, " %lf %lf %lf %lf %lf %lf\n", m->fy_40, m->fu_40, m->fy_80, m->fu_80, m->fy_over_80,
                            m->fu_over_80) > 0;
    ok = ok && std::fprintf(file, " %s\n", word) > 0;
    // Each step above runs only if the earlier ones succeeded; ferror adds an error that the
    // stream has already noted.
    return ok && !std::ferror(file) ? 0 : 1;
}

// The caller must set kind before the call, because the file does not hold it and both the grade
// test and the final check depend on it. Values are read straight into the record, so after a
// failure it may be partly overwritten.
int Read_Material_Record(FILE* file, MATERIAL_RECORD* m) {
    if (!file || !m) return 1;
    int version = 0;
    if (Scan_Checked(file, "%d", &version) != 1) return 1;
    if (!Check_Record_Version(version, MATERIAL_RECORD_VERSION, RECORD_FILE_INPUT)) return 1;
    if (Scan_Checked(file, "%d%d%lf%lf%lf", &m->grade, &m->user_values, &m->fy, &m->fu, &m->beta_w) != 5) return 1;
    // No grade row below the first, and none of the steel table beyond the stainless steel: such
    // a grade was never offered, so the file is damaged. Taken in, a negative grade would become
    // S235 and one beyond the table would keep whatever strengths the file holds, both under a
    // grade name the print list cannot give.
    const bool steel = m->kind == MATERIAL_KIND_EC3 || m->kind == MATERIAL_KIND_DIN;
    if (steel && (m->grade < 0 || (m->kind == MATERIAL_KIND_EC3 && m->grade > EC3_GRADE_STAINLESS))) return 1;
    if (Scan_Checked(file, "%lf%lf%lf%lf", &m->E, &m->nu, &m->G, &m->alpha_T) != 4) return 1;
    // Version 0 knew one pair of strengths, which then applies to all three ranges. Later versions
    // store three pairs.
    if (version == 0) {
        m->fy_40 = m->fy_80 = m->fy_over_80 = m->fy;
        m->fu_40 = m->fu_80 = m->fu_over_80 = m->fu;
    } else if (Scan_Checked(file, "%lf%lf%lf%lf%lf%lf", &m->fy_40, &m->fu_40, &m->fy_80, &m->fu_80, &m->fy_over_80,
                            &m->fu_over_80) != 6) {
        return 1;
    }
    // Files before version 2 have no name, and the name already in the record is kept.
    if (version >= 2) {
        char word[MATERIAL_NAME_SIZE];
        // The name field holds at most 27 bytes: a longer word in the file is cut there.
        if (Scan_Checked(file, "%27s", word) != 1) return 1;
        int c;
        // Skips the rest of a word longer than 27 bytes, so that it is not taken for the next
        // value. The white space that ends it is put back for the following read.
        while ((c = std::fgetc(file)) != EOF && !std::isspace(c)) {}
        if (c != EOF) std::ungetc(c, file);
        Replace_Tildes_by_Blanks(word);
        std::memcpy(m->name, word, sizeof word);
    }
    // Thickness 0 selects the range up to 40 mm and replaces the current fy and fu scanned above.
    // The result of the check is not passed on: a record with refused values still counts as read.
    Check_Material_Data(m, 0.0, nullptr, 0, nullptr);
    return 0;
}

void Print_Material_Input(const MATERIAL_RECORD* m, FILE* oli, int flags, int long_form, const char* index) {
    if (!m || !oli) return;
    if (!index) index = "";
    if (m->kind == MATERIAL_KIND_EC3 || m->kind == MATERIAL_KIND_DIN) {
        bool values = false;
        Write_Steel_Head(m, oli, long_form, &values);
        // Leaves before the indent is touched; from here on each path must restore the saved
        // indent, or the following paragraphs would stay shifted.
        if (!values) return;
        const double indent = Get_OLI_Para_Indent();
        Set_OLI_Para_Indent(indent + 0.3);
        Write_fy_fu_Lines(m, oli, index);
        Write_Constant_Lines(m, oli, flags, index, true);
        Set_OLI_Para_Indent(indent);
        return;
    }
    if (m->kind != MATERIAL_KIND_ALU) return;
    const TrimmedName name(m);
    if (m->user_values) {
        Write_OLI_Text(oli, "%s", OLI_Line_Prefix);
        if (name.shown()) Write_OLI_Text(oli, "%s, ", name.text);
        Write_OLI_Text(oli, "Parameter:\n");
    } else {
        const ALU_GRADE_ID id = static_cast<ALU_GRADE_ID>(m->grade);
        Write_OLI_Text(oli, "%sLegierung %s, %s", OLI_Line_Prefix, Get_Alu_Grade_Alloy(id), Get_Alu_Grade_Temper(id));
        if (name.shown()) Write_OLI_Text(oli, "  (%s)", name.text);
        if (long_form) Write_OLI_Text(oli, ", Rechenparameter:");
        Write_OLI_Text(oli, "\n");
        if (!long_form) return;
    }
    const double indent = Get_OLI_Para_Indent();
    Set_OLI_Para_Indent(indent + 0.3);
    Write_OLI_Text(oli, "%schar. Wert der 0,2%%-Dehngrenze f╬\\o╬r = %.1lf N/mm²\n"_cp, OLI_Line_Prefix, m->fy);
    Write_OLI_Text(oli, "%schar. Zugfestigkeit f╬\\u%s╬r = %.1lf N/mm²\n"_cp, OLI_Line_Prefix, index, m->fu);
    // The mask lets only the E line through, since an alloy has neither a correlation factor nor,
    // in this block, a line for alpha_T.
    Write_Constant_Lines(m, oli, flags & MATERIAL_PRINT_E, index, false);
    Set_OLI_Para_Indent(indent);
}

void Print_Material_Thickness_Values(const MATERIAL_RECORD* m, FILE* oli, int flags, int long_form, const char* index) {
    if (!m || !oli) return;
    if (!index) index = "";
    if (m->kind == MATERIAL_KIND_ALU) {
        // Alloys have the same strengths for every thickness, so the ordinary block says all there
        // is.
        Print_Material_Input(m, oli, flags, long_form, index);
        return;
    }
    double fy[3], fu[3];
    if (m->kind == MATERIAL_KIND_DIN && m->grade >= 0 && m->grade <= 10) {
        const STEEL_GRADE_ID r = Get_Steel_Grade_Number(m->grade);
        // The samples 40, 80 and 81 mm lie one in each range, the first two on its upper limit.
        fy[0] = Get_Steel_Grade_fy(r, 40.0);
        fy[1] = Get_Steel_Grade_fy(r, 80.0);
        fy[2] = Get_Steel_Grade_fy(r, 81.0);
        fu[0] = fu[1] = fu[2] = Get_Steel_Grade(r)->f_u;
    } else if (m->kind == MATERIAL_KIND_DIN) {
        fy[0] = fy[1] = fy[2] = m->fy;
        fu[0] = fu[1] = fu[2] = m->fu;
    } else if (!m->user_values && m->grade >= 0 && m->grade <= 25) {
        const EC3_STEEL_GRADE_ROW& row = EC3_STEEL_GRADE_TABLE[m->grade];
        fy[0] = row.fy_40;
        fu[0] = row.fu_40;
        fy[1] = fy[2] = row.fy_80;
        fu[1] = fu[2] = row.fu_80;
    } else {
        // User values and the stainless grade have no table row to read, so the ranges stored in
        // the record are printed.
        fy[0] = m->fy_40;
        fy[1] = m->fy_80;
        fy[2] = m->fy_over_80;
        fu[0] = m->fu_40;
        fu[1] = m->fu_80;
        fu[2] = m->fu_over_80;
    }
    bool values = false;
    Write_Steel_Head(m, oli, long_form, &values);
    if (!values) return;
    const double indent = Get_OLI_Para_Indent();
    Set_OLI_Para_Indent(indent + 0.3);
    // Above grade 25 there is one pair of strengths, so the split by thickness is replaced by the
    // two plain lines.
    if (m->grade > 25) {
        Write_fy_fu_Lines(m, oli, index);
    } else {
        Write_OLI_Text(oli, "%schar. Streckgrenze f╬\\y%s,t≤40mm╬r = %.1lf N/mm²,  "_cp, OLI_Line_Prefix, index, fy[0]);
        Write_OLI_Text(oli, "f╬\\y%s,t≤80mm╬r = %.1lf N/mm²,  "_cp, index, fy[1]);
        Write_OLI_Text(oli, "f╬\\y%s,t>80mm╬r = %.1lf N/mm²\n"_cp, index, fy[2]);
        Write_OLI_Text(oli, "%schar. Zugfestigkeit f╬\\u%s,t≤40mm╬r = %.1lf N/mm²,  "_cp, OLI_Line_Prefix, index,
                       fu[0]);
        Write_OLI_Text(oli, "f╬\\u%s,t≤80mm╬r = %.1lf N/mm²,  "_cp, index, fu[1]);
        Write_OLI_Text(oli, "f╬\\u%s,t>80mm╬r = %.1lf N/mm²\n"_cp, index, fu[2]);
    }
    Write_Constant_Lines(m, oli, flags & (MATERIAL_PRINT_BETA_W | MATERIAL_PRINT_E), index, false);
    Set_OLI_Para_Indent(indent);
}

namespace {

// Each name call takes the next of ten buffers, so up to ten names can appear in one print
// statement. A text is overwritten by the tenth call after it; whoever needs it longer must copy
// it.
char g_name_ring[10][20];
int g_name_ring_next = 0;

char g_din_names[DIN_GRADE_NAME_COUNT][16];
bool g_din_names_filled = false;

}  // namespace

const char* Get_EC3_Grade_Name(int user_values, int grade) {
    char* buffer = g_name_ring[g_name_ring_next];
    g_name_ring_next = (g_name_ring_next + 1) % 10;
    buffer[0] = '\0';
    // The buffer was emptied beforehand, so user values and grades without a table row, the
    // stainless steel included, give an empty text and not null.
    if (user_values || grade < 0 || grade > 25) return buffer;
    std::snprintf(buffer, sizeof g_name_ring[0], "%s", EC3_STEEL_GRADE_TABLE[grade].name);
    std::size_t n = std::strlen(buffer);
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = '\0';
    return buffer;
}

// Several table rows share one library row: S235, S235 W and S235 H (0, 12, 15) all give 5.
// Negative grades and those above 25 give -1, which must not be used as a library row.
int Get_Steel_Grade_Number(int grade) {
    if (In(grade, {0, 12, 15})) return 5;
    if (In(grade, {1, 16, 18, 22})) return 6;
    if (In(grade, {2, 13, 17, 19, 23})) return 7;
    if (grade == 3) return 32;
    if (grade == 4) return 8;
    if (grade == 5) return 10;
    if (In(grade, {6, 20, 24})) return 33;
    if (In(grade, {7, 14, 21, 25})) return 12;
    if (grade == 8) return 9;
    if (grade == 9) return 11;
    if (grade == 10) return 34;
    if (grade == 11) return 13;
    return -1;
}

// Returns the lowest matching grade, always in 0 to 11, so the way there and back can lose the
// variant: grade 15 (S235 H) gives number 5, and 5 gives grade 0 (S235).
int Get_Grade_Index_of_Number(int number) {
    switch (number) {
        case 5: return 0;
        case 6: return 1;
        case 7: return 2;
        case 32: return 3;
        case 8: return 4;
        case 10: return 5;
        case 33: return 6;
        case 12: return 7;
        case 9: return 8;
        case 11: return 9;
        case 34: return 10;
        case 13: return 11;
        default: return -1;
    }
}

// The five strength families from here to S450/S460 are disjoint and together cover the rows 0 to
// 25. A new table row has to be entered in exactly one of them.
int Is_S235_Grade(int grade) { return In(grade, {0, 12, 15}) ? 1 : 0; }
int Is_S275_Grade(int grade) { return In(grade, {1, 4, 8, 16, 18, 22}) ? 1 : 0; }
int Is_S355_Grade(int grade) { return In(grade, {2, 5, 9, 13, 17, 19, 23}) ? 1 : 0; }
int Is_S420_Grade(int grade) { return In(grade, {6, 10, 20, 24}) ? 1 : 0; }
int Is_S450_S460_Grade(int grade) { return In(grade, {3, 7, 11, 14, 21, 25}) ? 1 : 0; }
// Cuts across the strength families: row 12 is also an S235 and row 13 also an S355.
int Is_Weathering_Steel_Grade(int grade) { return In(grade, {12, 13}) ? 1 : 0; }

void Fill_DIN_Grade_Name_Cache() {
    // The library is asked only once; later calls return at once.
    if (g_din_names_filled) return;
    g_din_names_filled = true;
    const int rows[DIN_GRADE_NAME_COUNT] = {5, 6, 7, -1, 8, 10, 12, -1, 9, 11, 13};
    for (int i = 0; i < DIN_GRADE_NAME_COUNT; ++i)
        std::snprintf(g_din_names[i], sizeof g_din_names[i], "%s", rows[i] < 0 ? "---" : Get_Steel_Grade_Name(rows[i]));
}

const char* Get_DIN_Grade_Cache_Name(int position) {
    // Positions outside the list give an empty text, so the caller never receives null.
    if (position < 0 || position >= DIN_GRADE_NAME_COUNT) return "";
    return g_din_names[position];
}

// For a table steel the value passed in is ignored and 150 is returned. User values and grades
// above 25 get their own value back.
double Get_Table_Grade_Value(int user_values, int grade, double value) {
    return (user_values == 0 && grade <= 25) ? 150.0 : value;
}
