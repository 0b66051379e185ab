// Prints of the concrete parameters of the active national-annex set, and the rule-display flags
// of the concrete slot that decide which clauses appear.
//
// The Greek letters are single bytes of the print-list viewer's symbol set, written here as the
// code page 850 glyphs of those bytes: └ gamma (0xC0), Ó alpha (0xE0), Ã nu (0xC7), ã mu (0xC6),
// ┼ lambda (0xC5), ░ theta (0xB0), ¥ epsilon (0xBE), ╦ rho (0xCB), ú Delta (0xA3), ╗ beta (0xBB),
// ┴ eta (0xC1), ‗ the sign >= (0xF2). The concrete tables use their own positions of alpha, nu and
// theta; the viewer maps both sets.
#include <cstdio>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_ec2.h"
#include "nad/nad_print.h"
#include "nad/nad_profiles.h"
#include "nad/nad_standards.h"
#include "platform/vemogrft/vemogrft.h"

namespace {

// Writes the concrete tables of the active set: the main table, then a fire and a bridge table
// when their positions are set. Print_NAD_EC2_Block runs the whole sequence, and a table is opened
// with caption and column head, filled by a row writer and closed with "#END_OF_TEXT". The row
// writers read one shared flag array, so Set_EC2_Rule_Flags must run before them. Position 30
// admits main-table clauses that have a bridge counterpart and position 31 admits the bridge
// table, so several rows depend on two flags. Formulas are printed as text with their coefficient
// and are not evaluated.
int g_flags[EC2_RULE_FLAG_COUNT];

// Takes the position unchecked, unlike Get_EC2_Rule_Flag, so it must stay below
// EC2_RULE_FLAG_COUNT. The row writers pass constants only.
bool F(int position) { return g_flags[position] != 0; }

// Writes a finished caption table for the fire and bridge prints. Unlike the caption of the main
// table it does not name the active set. The value table is opened separately by
// Open_Parameter_Table.
void Title_Table(FILE* file, unsigned code) {
    OLI_reserveSpaceCM(file, 4.0f);
    std::fprintf(file, "#SHOWTABLE\n0 0 1\n");
    std::fprintf(file, " %s\n", Get_Standard_Designation(code, 0, 0));
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
    OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
}

// Leaves the table open, so the caller must write "#END_OF_TEXT" after the rows. "Bedeutung"
// starts after 14 + 4 + 26 = 44 characters, and the row formats are padded towards that column,
// with marks not counted.
void Open_Parameter_Table(FILE* file) {
    std::fprintf(file, "#SHOWTABLE\n0 0 0\n");
    std::fprintf(file, "1 0 -1 -1 2\n 12 42\n");
    std::fprintf(file, " Kapitel      Wert                          Bedeutung\n");
}

// The lines that the EN 1992-2 table repeats from the EN 1992-1-1 table.
void V_Min_Line(FILE* f, int mode, double v_min) {
    if (mode == 1) std::fprintf(f, "              ν╬\\min╬r = %-5.3lf                  \n"_cp, v_min);
    else std::fprintf(f, "              ν╬\\min╬r = %6.4lf/γ╬\\c╬r k╬/3/2╬r f╬\\ck╬r╬/1/2╬r  \n"_cp, v_min);
}

void K1_Shear_Line(FILE* f, double k1) {
    std::fprintf(f, "              k╬\\1╬r = %-5.2lf                    \n"_cp, k1);
}

// The clause number is part of the text, so the bridge table shows its own limits under 6.2.3(2)
// as well.
void Cot_Theta_Lines(FILE* f, double min, double max) {
    std::fprintf(f, " 6.2.3(2)     min cot ░ = %-5.2lf             untere Grenze der Druckstrebenneigung\n"_cp, min);
    std::fprintf(f, "              max cot ░ = %-5.2lf             obere Grenze der Druckstrebenneigung\n"_cp, max);
}

// The first write ends without a newline and the shared explanation completes the row. Outside
// mode 1 nu_1 is the factor before the bracket: 0.6 with f_ck = 25 means 0.6 * (1 - 25/250) =
// 0.54. The concrete grade is not known here, so only the formula can be printed.
void Nu_1_Line(FILE* f, int mode, double nu_1) {
    if (mode == 1) std::fprintf(f, "              ν╬\\1╬r = %-5.3lf                    "_cp, nu_1);
    else std::fprintf(f, "              ν╬\\1╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, nu_1);
    std::fprintf(f, "Beiwert zur Ermittlung der maximalen Querkrafttragfähigkeit\n"_cp);
}

// Builds the entry from two or three pieces. The explanation goes last, so it ends up beside the
// lower bound when there is one and beside the main value otherwise; a newline in the first piece
// would break that.
void Column_Lines(FILE* f, int mode, double as_min, double lower) {
    if (mode == 1) std::fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %-5.2lf        "_cp, as_min);
    else std::fprintf(f, " 9.5.2(2)     A╬\\s,min╬r = %5.3lf N╬\\Ed╬r/f╬\\yd╬r"_cp, as_min);
    // A lower bound of zero means there is none. A value of 0.002 adds a second line reading ≥
    // 0.002 A_c, whichever mode applies.
    if (lower > 0.0001) std::fprintf(f, "\n                     ≥ %-5.3lf A╬\\c╬r     "_cp, lower);
    std::fprintf(f, "        Mindestbewehrung für Stützen [cm²]\n"_cp);
}

// Both arrays hold the situations in a fixed order: 0 persistent and transient, 1 fatigue, 2
// earthquake, 3 accidental. No length is passed, so gc and gs need four entries each. Position 1
// admits the last three together.
void Situation_Rows(FILE* f, const double* gc, const double* gs) {
    std::fprintf(f,
                 " 2.4.2.4(1)                                 Teilsicherheitsbeiwerte für Beton und Betonstahl\n"_cp);
    std::fprintf(
        f,
        "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        ständige und vorübergehende Bemessungssituation\n"_cp,
        gc[0], gs[0]);
    if (F(1)) {
        std::fprintf(f,
                     "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Bemessungssituation für Ermüdung\n"_cp,
                     gc[1], gs[1]);
        std::fprintf(f,
                     "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Bemessungssituation für Erdbeben\n"_cp,
                     gc[2], gs[2]);
        std::fprintf(
            f, "              γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        außergewöhnliche Bemessungssituation\n"_cp,
            gc[3], gs[3]);
    }
}

// The rows largely follow the clause numbers, not the flag positions: position 4, for example, is
// tested after 26 because its clause is 11.3.5. A new rule therefore goes where its clause
// belongs.
void Table_1_Lines(FILE* f, const NAD_EC2_BLOCK* b) {
    // A nonzero base type replaces some formulas by the reference "s. NA-DE". Where a value also
    // has a mode, the mode is tested first, so a fixed value is still printed as a number.
    const bool national = b->base_type != 0;
    if (F(0)) {
        // With position 30 off, the bridge factors are printed here, because Bridge_Lines has no
        // partial factors of its own. With 30 and 31 both on, only the ordinary arrays are shown.
        if (F(30)) Situation_Rows(f, b->gamma_c, b->gamma_s);
        else Situation_Rows(f, b->gamma_c_bridge, b->gamma_s_bridge);
        std::fprintf(
            f, " 2.4.2.4(2)   γ╬\\c╬r = %-5.2lf  γ╬\\s╬r = %-5.2lf        Grenzzustand der Gebrauchstauglichkeit\n"_cp,
            b->gamma_c_sls, b->gamma_s_sls);
    }
    // The scatter of the prestressing force belongs to the partial factors but is shown only
    // together with the bridge position 31.
    if (F(0) && F(31)) {
        std::fprintf(f, " 5.10.9(1)P                                 Streuung der Vorspannkraft\n");
        std::fprintf(f, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Sofortiger oder ohne Verbund\n"_cp,
                     b->r_sup_immediate, b->r_inf_immediate);
        std::fprintf(f, "              P╬\\sup╬r = %-5.2lf  P╬\\inf╬r = %-5.2lf    Nachträglicher Verbund\n"_cp,
                     b->r_sup_post, b->r_inf_post);
    }
    // Without position 30 this row and the next one are dropped; Bridge_Lines then gives its own
    // values under 3.1.6(101)P and 3.1.6(102)P.
    if (F(2) && F(30))
        std::fprintf(
            f,
            " 3.1.6(1)P    Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
            b->alpha_cc);
    if (F(3) && F(30))
        std::fprintf(
            f, " 3.1.6(2)P    Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
            b->alpha_ct);
    if (F(6)) {
        std::fprintf(
            f,
            " 4.4.1.2(5)   Exp.Kl.  C╬\\min,dur╬r  Δc╬\\dur,γ╬r    Mindestbetondeckung in Abhängigkeit von der\n"_cp);
        for (int i = 0; i < NAD_EC2_EXPOSURE_CLASSES; ++i) {
            if (i == 0)
                std::fprintf(f,
                             "              %5s      %-5.2lf     %-5.2lf    Expositionsklasse C╬\\min,dur╬r [cm]\n"_cp,
                             b->exposure_classes[i], b->c_min_dur[i], b->delta_c_dur_gamma[i]);
            else if (i == 1)
                std::fprintf(
                    f,
                    " 4.4.1.2(6)   %5s      %-5.2lf     %-5.2lf    Mindestbetondeckung: additives Sicherheitselement Δc╬\\dur,γ╬r [cm]\n"_cp,
                    b->exposure_classes[i], b->c_min_dur[i], b->delta_c_dur_gamma[i]);
            else
                std::fprintf(f, "              %5s      %-5.2lf     %-5.2lf    \n", b->exposure_classes[i],
                             b->c_min_dur[i], b->delta_c_dur_gamma[i]);
        }
        std::fprintf(
            f,
            " 4.4.1.2(7)   Δc╬\\dur,st╬r  = %-5.2lf             Mindestbetondeckung: Verwendung von rostfreiem Stahl [cm]\n"_cp,
            b->delta_c_dur_st);
        std::fprintf(
            f,
            " 4.4.1.2(8)   Δc╬\\dur,add╬r = %-5.2lf             Mindestbetondeckung: Beton mit zusätzlichem Schutz [cm]\n"_cp,
            b->delta_c_dur_add);
        std::fprintf(f, " 4.4.1.3(1)P  Δc╬\\dev╬r     = %-5.2lf             Vorhaltemaß für die Betondeckung [cm]\n"_cp,
                     b->delta_c_dev);
    }
    // The stored value is the denominator, rounded to a whole number in print: 200 reads 1/200.
    if (F(32))
        std::fprintf(
            f, " 5.2(6)       ░╬\\0╬r = 1/%-5.0lf                  Imperfektion: Grundwert der Schiefstellung\n"_cp,
            b->theta0_denominator);
    if (F(7)) {
        std::fprintf(
            f,
            " 5.5(4)       k╬\\1╬r = %-5.2lf                    Umlagerung: Beiwerte zur Ermittlung des erlaubten\n"_cp,
            b->k1_redistribution);
        // Outside mode 1, k_2 is the factor of a bracket: 1.25 with a strain of 0.0035 means 1.25
        // * (0.6 + 0.0014/0.0035) = 1.25 * 1.0. Neither form ends the line; the explanation after
        // it does.
        if (b->k2_mode == 1)
            std::fprintf(f, "              k╬\\2╬r = %-5.2lf                    "_cp, b->k2_redistribution);
        else std::fprintf(f, "              k╬\\2╬r = %-5.2lf(0.6+0.0014/ε╬\\cu2╬r)   "_cp, b->k2_redistribution);
        std::fprintf(f, "            Umlagerungsverhältnisses\n"_cp);
        std::fprintf(f, "              k╬\\3╬r = %-5.2lf                                \n"_cp, b->k3_redistribution);
        // k_4 has its own mode and may be a plain number while k_2 is a formula. The blank text
        // that follows only ends the row.
        if (b->k4_mode == 1)
            std::fprintf(f, "              k╬\\4╬r = %-5.2lf                    "_cp, b->k4_redistribution);
        else std::fprintf(f, "              k╬\\4╬r = %-5.2lf(0.6+0.0014/ε╬\\cu2╬r)   "_cp, b->k4_redistribution);
        std::fprintf(f, "            \n");
        std::fprintf(f, "              k╬\\5╬r = %-5.2lf                                \n"_cp, b->k5_redistribution);
        std::fprintf(f, "              k╬\\6╬r = %-5.2lf                                \n"_cp, b->k6_redistribution);
    }
    if (F(8)) {
        // The order of the tests decides: a fixed limit wins, then the reference to the annex, and
        // only the remaining case prints the value over the root of n. A stored 16 with n = 0.25
        // means 16 / 0.5 = 32.
        if (b->lambda_lim_mode == 1)
            std::fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r = %-5.2lf                  "_cp, b->lambda_lim);
        else if (national) std::fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r s. NA-DE                 "_cp);
        else std::fprintf(f, " 5.8.3.1(1)   λ╬\\lim╬r = %-5.2lf / n╬/1/2╬r           "_cp, b->lambda_lim);
        std::fprintf(f, "Grenzwert der Schlankheit für Einzeldruckglieder\n"_cp);
    }
    if (F(9)) {
        std::fprintf(
            f,
            " 5.8.6(3)     γ╬\\cE╬r = %-5.2lf                   Teilsicherheitsbeiwert für den E-Modul beim Nachweis\n"_cp,
            b->gamma_ce);
        std::fprintf(f, "                                            der Knicksicherheit (Th. II. O. im Zust. 2)\n");
    }
    // These rows have bridge counterparts and so need position 30. The 6.2.2(6) row below needs
    // only position 10, since the bridge table does not repeat it.
    if (F(10) && F(30)) {
        std::fprintf(
            f,
            " 6.2.2(1)     C╬\\Rd,c╬r = %5.2lf / γ╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n"_cp,
            b->c_rd_c);
        V_Min_Line(f, b->v_min_mode, b->v_min);
        K1_Shear_Line(f, b->k1_shear);
    }
    if (F(10)) {
        if (b->nu_v_mode == 1) std::fprintf(f, " 6.2.2(6)     ν╬\\V╬r = %-5.3lf                    "_cp, b->nu_v);
        else std::fprintf(f, " 6.2.2(6)     ν╬\\V╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, b->nu_v);
        std::fprintf(f, "Festigkeitsabminderungsbeiwert für Querkraft\n"_cp);
    }
    if (F(11)) {
        // nu_v_mode decides here too, so nu_v and nu_t must be stored in the same form: both as
        // finished values or both as factors of the bracket.
        if (b->nu_v_mode == 1) std::fprintf(f, " 6.3.2(4)     ν╬\\T╬r = %-5.3lf                    "_cp, b->nu_t);
        else std::fprintf(f, " 6.3.2(4)     ν╬\\T╬r = %-5.3lf(1 - f╬\\ck╬r/250)       "_cp, b->nu_t);
        std::fprintf(f, "Festigkeitsabminderungsbeiwert für Torsion\n"_cp);
    }
    // Same condition as the 6.2.2(1) rows. The blocks are separate because 6.2.2(6) and 6.3.2(4)
    // are printed between them under other conditions.
    if (F(10) && F(30)) {
        Cot_Theta_Lines(f, b->cot_theta_min, b->cot_theta_max);
        std::fprintf(
            f,
            " 6.2.3(3)     Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp,
            b->alpha_cw);
        Nu_1_Line(f, b->nu_1_mode, b->nu_1);
    }
    // The flange rows are a refinement of the shear rules: position 15 has no effect while
    // position 10 is off. The same holds for the joints and position 16.
    if (F(10) && F(15)) {
        std::fprintf(
            f, " 6.2.4(4)     cot ░╬\\fz╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Zuggurte\n"_cp,
            b->cot_theta_f_tension);
        std::fprintf(
            f, "              cot ░╬\\fd╬r = %-5.2lf               Anschlüsse: Druckstrebenneigung für Druckgurte\n"_cp,
            b->cot_theta_f_compression);
        std::fprintf(
            f,
            " 6.2.4(6)     k = %-5.2lf                     Anschlüsse: Beiwert für die aufnehmbare Zugspannung ohne\n"_cp,
            b->k_flange);
        std::fprintf(f, "                                                        Anschlussbewehrung\n");
    }
    if (F(10) && F(16)) {
        // The text appends "e Fugen" to the stored kind, so joint_kinds must hold the bare stem:
        // "glatt" would read "glatte Fugen". The first row alone carries the clause number and the
        // explanation.
        for (int i = 0; i < NAD_EC2_JOINT_KINDS; ++i) {
            if (i == 0)
                std::fprintf(
                    f,
                    " 6.2.5(1)     c = %-4.2lf, μ = %-4.2lf, ν = %-4.2lf  Fugen: Rauhigkeitsbeiwerte für %se Fugen\n"_cp,
                    b->joint_c[i], b->joint_mu[i], b->joint_nu[i], b->joint_kinds[i]);
            else
                std::fprintf(f, "              c = %-4.2lf, μ = %-4.2lf, ν = %-4.2lf         %se Fugen\n"_cp,
                             b->joint_c[i], b->joint_mu[i], b->joint_nu[i], b->joint_kinds[i]);
        }
    }
    if (F(17)) {
        std::fprintf(
            f,
            " 6.8.4(1)     γ╬\\F,fat╬r = %-5.2lf                Ermüdung: Sicherheitsbeiwert für die Einwirkungen\n"_cp,
            b->gamma_f_fat);
        // The load factor above is printed for bridges too, but k_1 is held back without position
        // 30, as Bridge_Lines prints its own under 6.8.7(101).
        if (F(30)) {
            std::fprintf(
                f,
                " 6.8.7(1)     k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp,
                b->k1_fatigue);
            std::fprintf(f, "                                                      Betons\n");
        }
    }
    // The symbols k_1 to k_5 recur with different meanings from clause to clause. The suffix of
    // the field, here _crack, tells which value belongs to a row.
    if (F(18)) {
        std::fprintf(
            f,
            " 7.3.4(3)     k╬\\3╬r = %-5.2lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"_cp,
            b->k3_crack);
        std::fprintf(f, "                                                   abgeschlossenem Rissbild\n");
        std::fprintf(
            f,
            "              k╬\\4╬r = %-5.3lf                    Risse: Beiwert zur Ermittlung des maximalen Rissabstands bei\n"_cp,
            b->k4_crack);
        std::fprintf(f, "                                                   abgeschlossenem Rissbild\n");
    }
    // The index order is fixed by the texts: 0 Einfeld, 1 Endfeld, 2 Mittelfeld, 3 Flachdecke, 4
    // Kragträger. The name is padded to 11 bytes inside the subscript, which keeps the equals
    // signs in line.
    if (F(19)) {
        std::fprintf(
            f,
            " 7.4.2(2)     K╬\\%-11.11s╬r = %-5.2lf          Verformungen ohne direkte Berechnung (Biegeschlankheit):\n"_cp,
            "Einfeld", b->k_slenderness[0]);
        std::fprintf(
            f,
            "              K╬\\%-11.11s╬r = %-5.2lf          Beiwert zur Berücksichtigung des statischen Systems\n"_cp,
            "Endfeld", b->k_slenderness[1]);
        std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n"_cp, "Mittelfeld", b->k_slenderness[2]);
        std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n"_cp, "Flachdecke", b->k_slenderness[3]);
        // After _cp the ä is one byte, so the name has 10 bytes and one blank fills the field; in
        // UTF-8 it would count 11. The explicit c_str() is needed because a variadic argument is
        // not converted to const char*.
        std::fprintf(f, "              K╬\\%-11.11s╬r = %-5.2lf\n"_cp, "Kragträger"_cp.c_str(), b->k_slenderness[4]);
    }
    if (F(20)) {
        std::fprintf(
            f,
            " 8.2(2)       k╬\\1╬r = %-5.2lf                    Stababstände: Beiwert für den lichten Abstand zwischen\n"_cp,
            b->k1_bar_spacing);
        std::fprintf(
            f,
            "                                                          parallelen Betonstählen oder Stahllagen\n"_cp);
    }
    if (F(21)) {
        if (b->as_min_beam_mode == 1)
            std::fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %-5.2lf cm²            "_cp, b->as_min_beam);
        else if (national) std::fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r s. NA-DE               "_cp);
        else {
            // The formula takes two lines, the second being a lower bound. A stored 0.26 with
            // f_ctm = 2.6 and f_yk = 500 gives 0.26 * 2.6 / 500 = 0.00135, just above 0.0013. That
            // 0.0013 is fixed in the text and does not follow the active set.
            std::fprintf(f, " 9.2.1.1(1)   A╬\\s,min╬r = %5.2lf f╬\\ctm╬r/f╬\\yk╬r b╬\\t╬r d\n"_cp, b->as_min_beam);
            std::fprintf(f, "                     ≥ 0.0013 b╬\\t╬r d          "_cp);
        }
        std::fprintf(f, "Mindestbewehrung für Balken und Platten [cm²]\n"_cp);
    }
    if (F(22)) {
        std::fprintf(
            f,
            " 9.2.1.2(1)   β╬\\1╬r = %-5.2lf                    Mindeststützmomente an gelenkigen Endauflagern:\n"_cp,
            b->beta1);
        std::fprintf(f,
                     "                                            Anteil des größten Feldmoments am Stützmoment\n"_cp);
    }
    if (F(23)) {
        std::fprintf(
            f,
            " 9.2.1.4(1)   β╬\\2╬r = %-5.2lf                    Verankerung der unteren Bewehrung an Endauflagern:\n"_cp,
            b->beta2);
        std::fprintf(
            f,
            "                                            Mindestanteil der größten Feldbewehrung an der unteren Bew.\n"_cp);
    }
    if (F(24)) {
        // In the formula case a stored 0.08 with f_ck = 25 and f_yk = 500 means 0.08 * 5 / 500 =
        // 0.0008. Mode 1 has three decimals only, so a ratio that small would be printed as 0.001.
        if (b->rho_w_min_mode == 1)
            std::fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r = %-5.3lf                "_cp, b->rho_w_min);
        else if (national) std::fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r s. NA-DE               "_cp);
        else std::fprintf(f, " 9.2.2(5)     ρ╬\\w,min╬r = %5.3lf f╬\\ck╬r╬/1/2╬r / f╬\\yk╬r   "_cp, b->rho_w_min);
        std::fprintf(f, "Mindestbewehrungsgrad der Querkraftbewehrung\n");
    }
    // Without position 30 the column reinforcement is left to Bridge_Lines, which passes the
    // bridge fields to the same helper.
    if (F(25) && F(30)) Column_Lines(f, b->as_min_column_mode, b->as_min_column, b->as_min_column_lower);
    if (F(26)) {
        // In mode 1 the number is an area in cm²; in the formula case it is a share of the
        // concrete area, so 0.002 reads 0.002 A_c.
        if (b->as_vmin_wall_mode == 1)
            std::fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %-5.2lf               "_cp, b->as_vmin_wall);
        else if (national) std::fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r s. NA-DE              "_cp);
        else std::fprintf(f, " 9.6.2(1)     A╬\\s,vmin╬r = %5.3lf A╬\\c╬r            "_cp, b->as_vmin_wall);
        std::fprintf(f, "Vertikale Mindestbewehrung für Wände [cm²]\n"_cp);
    }
    if (F(4)) {
        std::fprintf(
            f,
            " 11.3.5(1)    Ó╬\\lcc╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
            b->alpha_lcc);
        std::fprintf(
            f,
            " 11.3.5(2)    Ó╬\\lct╬r = %-5.2lf                  Leichtbeton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
            b->alpha_lct);
    }
    // Picks one of two row formats by nu_l_mode, for shear and torsion alike, so both values must
    // be stored in the same form. Each format must take exactly one double. The converted texts
    // are temporaries that last until the calling statement ends, so the pointers must not be
    // kept.
    auto nu_l_line = [&](const char* first_mode_1, const char* first_mode_2, double value) {
        if (b->nu_l_mode == 1) std::fprintf(f, first_mode_1, value);
        else std::fprintf(f, first_mode_2, value);
    };
    if (F(14)) {
        std::fprintf(
            f,
            " 11.6.1(1)    C╬\\lRd,c╬r = %4.2lf / γ╬\\c╬r            Leichtbeton: Beiwerte zur Ermittlung des Querkraftwiderstandes\n"_cp,
            b->c_lrd_c);
        // Unlike the formula in V_Min_Line this one has no gamma_c, so that helper cannot be used
        // here.
        if (b->v_l_min_mode == 1) std::fprintf(f, "              ν╬\\l,min╬r = %-5.3lf                "_cp, b->v_l_min);
        else std::fprintf(f, "              ν╬\\l,min╬r = %6.4lf k╬/3/2╬r f╬\\lck╬r╬/1/2╬r  "_cp, b->v_l_min);
        std::fprintf(f, "             \n");
        std::fprintf(f, "              k╬\\l1╬r = %4.2lf                                 \n"_cp, b->k_l1);
        nu_l_line(" 11.6.1(2)    ν╬\\l╬r = %-5.3lf η╬\\1╬r                 "_cp,
                  " 11.6.1(2)    ν╬\\l╬r = %5.3lf η╬\\1╬r (1 - f╬\\lck╬r/250)  "_cp, b->nu_l);
        std::fprintf(f, "Leichtbeton: Festigkeitsabminderungsbeiwert für Querkraft\n"_cp);
    }
    // Stands between the two blocks of position 14 so that the torsion row follows the shear row
    // of 11.6.1(2), whose clause number it does not repeat.
    if (F(12)) {
        nu_l_line("              ν╬\\l╬r = %-5.3lf η╬\\1╬r                 "_cp,
                  "              ν╬\\l╬r = %5.3lf η╬\\1╬r (1 - f╬\\lck╬r/250)  "_cp, b->nu_l_torsion);
        std::fprintf(f, "Leichtbeton: Festigkeitsabminderungsbeiwert für Torsion\n"_cp);
    }
    if (F(14)) {
        // nu_1l has a mode of its own and may differ in form from nu_l above.
        if (b->nu_1l_mode == 1)
            std::fprintf(f, " 11.6.2(1)    ν╬\\1l╬r = %-5.3lf η╬\\1╬r                "_cp, b->nu_1l);
        else std::fprintf(f, " 11.6.2(1)    ν╬\\1l╬r = %5.3lf η╬\\1╬r (1 - f╬\\lck╬r/250) "_cp, b->nu_1l);
        std::fprintf(f, "Leichtbeton: Beiwert zur Ermittlung der maximalen\n");
        std::fprintf(f, "                                                         Querkrafttragfähigkeit\n"_cp);
    }
    if (F(5)) {
        std::fprintf(
            f,
            " 12.3.1(1)    Ó╬\\cc,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
            b->alpha_cc_pl);
        std::fprintf(
            f,
            "              Ó╬\\ct,pl╬r = %-5.2lf                unbew.Beton: Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
            b->alpha_ct_pl);
    }
    if (F(13)) {
        // The base type alone decides here. k_p has no mode, so a number in the set is not printed
        // when the reference applies.
        if (national)
            std::fprintf(
                f,
                " 12.6.3(2)    k╬\\p╬r s. NA-DE                   unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"_cp);
        else
            std::fprintf(
                f,
                " 12.6.3(2)    k╬\\p╬r = %-5.2lf                    unbew.Beton: Beiwert zur Ermittlung der Bemessungsspannung\n"_cp,
                b->k_p);
        std::fprintf(f, "                                                         bei der Querkraftbemessung\n");
    }
}

// The caller has already tested position 27, so most rows are written unconditionally. Only the
// last two, for high-strength concrete, have positions of their own, 28 and 29.
void Fire_Lines(FILE* f, const NAD_EC2_BLOCK* b) {
    // Class 1 prints as X and any other value as N. Both texts have 16 characters and fill the
    // field exactly.
    std::fprintf(f, " 3.2.3(5)     Klasse %16s       Betonstahl-Klasse zur Beschreibung der Spannungs-Dehnungs-\n",
                 b->fire_rebar_class == 1 ? "X (Tabelle 3.2b)" : "N (Tabelle 3.2a)");
    std::fprintf(f, "                                            beziehung bei erhöhten Temperaturen\n"_cp);
    // Mode 1 prints no number, because either limit may apply and the row refers to the design
    // options instead.
    if (b->fire_lambda_mode == 1) {
        std::fprintf(f, " 3.3.3(1)     λ╬\\c╬r = λ╬\\co╬r oder λ╬\\cu╬r             "_cp);
        std::fprintf(f, "thermische Leitfähigkeit des Betons\n"_cp);
        std::fprintf(
            f,
            "              s. Bemessungsoptionen         λ╬\\co╬r oberer Grenzwert, λ╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n"_cp);
    } else {
        // The factor places the conductivity between its limits: 0 gives the lower, 1 the upper.
        // With limits of 1.33 and 1.95 a factor of 0.5 means 1.33 + 0.5 * 0.62 = 1.64.
        std::fprintf(f, " 3.3.3(1)     λ╬\\c╬r = λ╬\\cu╬r + %5.3lf (λ╬\\co╬r-λ╬\\cu╬r)    "_cp, b->fire_lambda_factor);
        std::fprintf(f, "thermische Leitfähigkeit des Betons\n"_cp);
        std::fprintf(
            f,
            "                                            λ╬\\co╬r oberer Grenzwert, λ╬\\cu╬r unterer Grenzwert n. 3.3.3(2)\n"_cp);
    }
    std::fprintf(f,
                 " 6.1(5)       Klasse %1d (Tabelle 6.1N)       hochfester Beton: Beton-Klasse zur Beschreibung der\n",
                 b->hsc_class);
    std::fprintf(f, "                                                              Festigkeitsreduktion\n");
    if (F(28))
        std::fprintf(
            f,
            " 6.4.2.1(3)   k = %-5.3lf                     hochfester Beton: Beiwert für die Querschnittsreduktion\n"_cp,
            b->k_hsc_columns);
    if (F(29)) {
        std::fprintf(
            f,
            " 6.4.2.2(2)   k╬\\m╬r = %-5.3lf                    hochfester Beton: Beiwert für die Momententragfähigkeit\n"_cp,
            b->k_m_hsc);
        std::fprintf(
            f, "                                                              bei Brandbeanspruchung in der Zugzone\n");
    }
}

// Prints the bridge counterparts of the rows that Table_1_Lines ties to position 30, taken from
// separate bridge fields. The rule positions are the same ones, so with 30 and 31 both on a rule
// such as alpha_cc appears in both tables, each time with its own value.
void Bridge_Lines(FILE* f, const NAD_EC2_BLOCK* b) {
    if (F(2))
        std::fprintf(
            f,
            " 3.1.6(101)P  Ó╬\\cc╬r = %-5.2lf                   Abminderungsbeiwert für die Betondruckfestigkeit\n"_cp,
            b->alpha_cc_bridge);
    if (F(3))
        std::fprintf(
            f, " 3.1.6(102)P  Ó╬\\ct╬r = %-5.2lf                   Abminderungsbeiwert für die Betonzugfestigkeit\n"_cp,
            b->alpha_ct_bridge);
    if (F(10)) {
        std::fprintf(
            f,
            " 6.2.2(101)   C╬\\Rd,c╬r = %5.2lf / γ╬\\c╬r            Beiwerte zur Ermittlung des Querkraftwiderstandes\n"_cp,
            b->c_rd_c_bridge);
        // The helpers shared with the main table keep the layout of both equal. v_min and nu_1
        // have bridge modes of their own, so the same row may be a number in one table and a
        // formula in the other.
        V_Min_Line(f, b->v_min_bridge_mode, b->v_min_bridge);
        K1_Shear_Line(f, b->k1_shear_bridge);
        Cot_Theta_Lines(f, b->cot_theta_min_bridge, b->cot_theta_max_bridge);
        std::fprintf(
            f,
            " 6.2.3(103)   Ó╬\\cw╬r = %-5.2lf                   Beiwert zur Berücksichtigung des Spannungszustands im Druckgurt\n"_cp,
            b->alpha_cw_bridge);
        Nu_1_Line(f, b->nu_1_bridge_mode, b->nu_1_bridge);
    }
    if (F(17)) {
        std::fprintf(
            f,
            " 6.8.7(101)   k╬\\1╬r = %-5.2lf                    Ermüdung: Beiwert zur Ermittlung der Bemessungsfestigkeit des\n"_cp,
            b->k1_fatigue_bridge);
        std::fprintf(f, "                                                      Betons\n");
    }
    // The stress limits of 7.2 have no position of their own: they come and go with alpha_cc at
    // position 2.
    if (F(2)) {
        std::fprintf(
            f,
            " 7.2(102)     k╬\\1╬r = %-5.2lf                    Beiwert zur Ermittlung der zul. Betondruckspannung\n"_cp,
            b->k1_stress);
        std::fprintf(
            f,
            " 7.2(3)       k╬\\2╬r = %-5.2lf                    Beiwert zur Ermittlung der Betondruckspannung für\n"_cp,
            b->k2_stress);
        std::fprintf(f, "                                                        lineares Kriechen\n");
        std::fprintf(f,
                     " 7.2(3)       k╬\\3╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung\n"_cp,
                     b->k3_stress);
        std::fprintf(
            f, " 7.2(3)       k╬\\4╬r = %-5.2lf                    Beiwert zur Ermittlung der Stahlspannung für\n"_cp,
            b->k4_stress);
        std::fprintf(f, "                                                        indirekte Einwirkungen\n");
        std::fprintf(
            f, " 7.2(3)       k╬\\5╬r = %-5.2lf                    Beiwert zur Ermittlung der Spannstahlspannung\n"_cp,
            b->k5_stress);
    }
    if (F(25)) Column_Lines(f, b->as_min_column_bridge_mode, b->as_min_column_bridge, b->as_min_column_lower_bridge);
}

}  // namespace

// There are three outcomes. With a filter, each position takes the answer for that rule of slot 2;
// without one, only positions 0, 2 and 30 are set; and if the user chose to see all rules,
// everything is set, fire and bridge tables included.
void Set_EC2_Rule_Flags() {
    Read_Application_Profiles();
    for (int& flag : g_flags) flag = 0;
    if (Use_NAD_Rule_Filter() == 1) {
        for (int p = 0; p < EC2_RULE_FLAG_COUNT; ++p) g_flags[p] = Is_NAD_Rule_Shown(2, p);
        // Keeps at least one of the two design kinds active. If the profile shows only rules 0 and
        // 2, position 30 is added here; otherwise Situation_Rows would receive the bridge factors
        // and the alpha_cc row would vanish.
        if (!g_flags[30] && !g_flags[31]) g_flags[30] = 1;
        return;
    }
    // A profile without rule words: the partial factors and alpha_cc of EN 1992-1-1. The other
    // programs of the family that add rules here are not this design program.
    g_flags[30] = 1;
    // With 0, 2 and 30 set, the main table shows the factors for the persistent situation and for
    // serviceability, and alpha_cc. Position 1 stays off, so the other situations are left out,
    // and with 27 and 31 off no further table follows.
    g_flags[2] = 1;
    g_flags[0] = 1;
    if (Get_NAD_Show_All_Rules())
        for (int& flag : g_flags) flag = 1;
}

int Get_EC2_Rule_Flag(int position) {
    return (position >= 0 && position < EC2_RULE_FLAG_COUNT) ? g_flags[position] : 0;
}

// Can be called alone: it refreshes the flags and writes the caption and the main table, but not
// the heading. It returns 0 with nothing written when the file or the block is missing, otherwise
// the result of the closing write, 13 characters or a negative number on failure. Earlier failed
// writes are not reported.
int Print_NAD_EC2_Parameters(FILE* file) {
    const NAD_EC2_BLOCK* b = file ? Get_NAD_EC2_Block() : nullptr;
    if (!file || !b) return 0;
    Set_EC2_Rule_Flags();
    std::fprintf(file, "#SHOWTABLE\n0 0 1\n");
    std::fprintf(file, " %s", Get_Standard_Designation(4, 0, 0));
    std::fprintf(file, ", NA %s", Get_NAD_Name());
    std::fprintf(file, "\n");
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
    Open_Parameter_Table(file);
    Table_1_Lines(file, b);
    return std::fprintf(file, "#END_OF_TEXT\n");
}

// Only the file is tested at the start, so without a concrete block the heading is still written.
// The main table then returns at once, and the tests of b skip the rest.
void Print_NAD_EC2_Block(FILE* file) {
    if (!file) return;
    OLI_setFlags(file, 896);
    Print_NAD_Parameter_Heading(file);
    Set_EC2_Rule_Flags();
    Print_NAD_EC2_Parameters(file);
    const NAD_EC2_BLOCK* b = Get_NAD_EC2_Block();
    // The main table is closed by now, so fire and bridge rows go into tables of their own, in
    // this order. Either can appear without the other.
    if (F(27) && b) {
        Title_Table(file, 10);
        Open_Parameter_Table(file);
        Fire_Lines(file, b);
        std::fprintf(file, "#END_OF_TEXT\n");
    }
    if (F(31) && b) {
        Title_Table(file, 21);
        Open_Parameter_Table(file);
        Bridge_Lines(file, b);
        std::fprintf(file, "#END_OF_TEXT\n");
    }
}
