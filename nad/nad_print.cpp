// Prints of the steel (EN 1993) and aluminium (EN 1999) parameters of the active set.
#include "nad/nad_print.h"

#include <string>

#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_profiles.h"
#include "nad/nad_standards.h"
#include "platform/vemogrft/vemogrft.h"

namespace {

// Writes the steel and aluminium tables of the active set into an open print list. For steel, the
// rule flags are recomputed first, the parameter block is fetched, and a table then opens with a
// caption and column head, takes the rows whose flags are set and closes with "#END_OF_TEXT". The
// steel prints share one flag array, so a value read through Get_EC3_Rule_Flag is as old as the
// last recomputation. The aluminium print keeps its three flags in a local array and leaves the
// shared one alone. A missing file or block ends the steel and aluminium prints before anything is
// written.
int g_ec3_flags[NAD_RULE_SLOTS];

bool Flag(EC3_RULE_FLAG f) { return g_ec3_flags[f] != 0; }

// The gamma symbol with its subscript: 0xC0, subscript mark, the subscript, end mark.
std::string Gamma(const char* subscript) { return std::string("γ╬\\"_cp) + subscript + std::string("╬r"_cp); }

// The symbol field counts bytes, marks included: the subscript "M3,ser" gives 3 + 6 + 2 = 11 and
// just fits, while a longer one would lose its end mark to the .11 limit. Four of the 11 bytes are
// marks that take no column, so the explanation starts at 14 + 7 + 3 + 5 + 15 = 44, under
// "Bedeutung" in the column head.
int Factor_Row(FILE* file, const std::string& symbol, double value, const char* explanation) {
    return std::fprintf(file, "              %-11.11s = %-5.2lf               %-40s\n", symbol.c_str(), value,
                        explanation);
}

// Caption table with the standard's designation and the active set's name, then the head of
// the value table.
void Open_Tables(FILE* file, unsigned standard) {
    std::fprintf(file, "#SHOWTABLE\n0 0 1\n");
    std::fprintf(file, " %s", Get_Standard_Designation(standard, 0, 0));
    std::fprintf(file, ", NA %s", Get_NAD_Name());
    std::fprintf(file, "\n");
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
    // The value table is still open on return: the caller adds its rows and must write the closing
    // "#END_OF_TEXT".
    std::fprintf(file, "#SHOWTABLE\n0 0 0\n");
    std::fprintf(file, "1 0 -1 -1 2\n 12 42\n");
    std::fprintf(file, " Kapitel      Wert                          Bedeutung\n");
}

}  // namespace

void Set_EC3_Rule_Flags() {
    Read_Application_Profiles();
    // Clearing first matters on the path without a filter, which writes to the array only when all
    // rules are to be shown.
    for (int& f : g_ec3_flags) f = 0;
    if (Use_NAD_Rule_Filter() == 1) {
        for (int k = 0; k < NAD_RULE_SLOTS; ++k) g_ec3_flags[k] = Is_NAD_Rule_Shown(3, k);
        return;
    }
    // A profile without rule words: the programs of the family that have a built-in rule set
    // for the steel block are not this design program, so nothing is shown unless the user
    // chose to see all rules.
    if (Get_NAD_Show_All_Rules())
        for (int& f : g_ec3_flags) f = 1;
}

// Does not refresh the flags. Before the first Set_EC3_Rule_Flags the array is zero from static
// initialisation, so a query then answers 0.
int Get_EC3_Rule_Flag(int position) { return (position >= 0 && position < NAD_RULE_SLOTS) ? g_ec3_flags[position] : 0; }

// The rows hang on nested flags: M2 needs positions 0 and 1, the lines on bolts and welds need 0,
// 1 and 2, the accidental rows 0 and 4. Caption and column head are written before the first of
// these tests, so they appear even when no row does. The result covers the last write only: 13,
// the length of "#END_OF_TEXT" with its newline, or a negative number if that write failed.
int Print_NAD_EC3_Parameters(FILE* file) {
    Set_EC3_Rule_Flags();
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    if (!file || !block) return 0;
    const NAD_EC3_1_BLOCK& s = block->ec3_1;
    Open_Tables(file, 12);
    if (Flag(EC3_RULE_PARTIAL_FACTORS)) {
        if (Flag(EC3_RULE_CONNECTION_NOTE))
            std::fprintf(file, " 6.1(1)                                     Teilsicherheitsbeiwerte für Baustahl\n"_cp);
        else
            std::fprintf(file, " 6.1(1)       ständige/vorüberg. Situation  Teilsicherheitsbeiwerte für Baustahl\n"_cp);
        Factor_Row(file, Gamma("M0"), s.gamma_M0, "Querschnittsversagen");
        Factor_Row(file, Gamma("M1"), s.gamma_M1, "Stabilitätsversagen"_cp);
        if (Flag(EC3_RULE_GAMMA_M2)) {
            Factor_Row(file, Gamma("M2"), s.gamma_M2, "Bruchversagen infolge Zug");
            // These lines begin with 44 blanks and so continue the M2 explanation in the third
            // column.
            if (Flag(EC3_RULE_CONNECTION_NOTE)) {
                std::fprintf(file,
                             "                                            bzw. Beanspruchbarkeit von Schrauben,\n");
                std::fprintf(file,
                             "                                            Schweißnähten, Blechen auf Lochleibung\n"_cp);
            }
        }
        if (Flag(EC3_RULE_ACCIDENTAL)) {
            std::fprintf(file, "              außergewöhnliche Situation    Teilsicherheitsbeiwerte für Baustahl\n"_cp);
            Factor_Row(file, Gamma("M0"), s.gamma_M0_acc, "Querschnittsversagen");
            Factor_Row(file, Gamma("M1"), s.gamma_M1_acc, "Stabilitätsversagen"_cp);
            // Position 1 governs the M2 row in both situations, so the accidental value cannot
            // appear without the ordinary one.
            if (Flag(EC3_RULE_GAMMA_M2)) Factor_Row(file, Gamma("M2"), s.gamma_M2_acc, "Bruchversagen infolge Zug");
        }
    }
    if (Flag(EC3_RULE_LATERAL_TORSIONAL)) {
        std::fprintf(file, " 6.3.2.2(2)   Faktor f zur Modifizierung    Biegedrillknicken\n");
        if (s.f_general_case)
            std::fprintf(file, "              von χ╬\\LT╬r ansetzen              Allgemeiner Fall\n"_cp);
        else std::fprintf(file, "              von χ╬\\LT╬r nicht ansetzen        Allgemeiner Fall\n"_cp);
        std::fprintf(file, " 6.3.2.3(1)   λ╬\\LT,0╬r = %-5.2lf                 Schlankheitsgrad Gl. (6.57)\n"_cp,
                     s.lambda_LT_0);
        std::fprintf(file, "              β = %-5.2lf                     Korrekturfaktor Gl. (6.57)\n"_cp, s.beta);
        // Three exclusive ways to state the reduction: a given f wins, then the reference to Table
        // 6.6, and only then the number k_c. With f_given and kc_from_table both set, f alone is
        // printed.
        if (s.f_given)
            std::fprintf(
                file, " 6.3.2.3(2)   Faktor f = %-5.2lf              Berechnung des Abminderungsfaktors χ╬\\LT╬r\n"_cp,
                s.f);
        else if (s.kc_from_table)
            std::fprintf(
                file,
                " 6.3.2.3(2)   Beiwert k╬\\c╬r aus Tabelle 6.6    Berechnung des Abminderungsfaktors χ╬\\LT╬r\n"_cp);
        else
            std::fprintf(
                file,
                " 6.3.2.3(2)   Beiwert k╬\\c╬r = %-5.3lf            Berechnung des Abminderungsfaktor χ╬\\LT╬r\n"_cp,
                s.k_c);
    }
    // The first table has to be closed before the fire table opens its own caption.
    int result = std::fprintf(file, "#END_OF_TEXT\n");
    if (!Flag(EC3_RULE_FIRE)) return result;
    Open_Tables(file, 31);
    std::fprintf(file, " 2.3(1)       Brandfall                     Teilsicherheitsbeiwert für\n"_cp);
    Factor_Row(file, Gamma("M,fi"), s.gamma_M_fi, "mechanisches Versagen");
    result = std::fprintf(file, "#END_OF_TEXT\n");
    return result;
}

void Print_NAD_EC3_8_Parameters(FILE* file) {
    Set_EC3_Rule_Flags();
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    // Needs positions 0 and 3 together: hiding the partial factors hides this table too. The test
    // stands before Open_Tables, so a hidden table leaves no empty caption behind.
    if (!file || !block || !Flag(EC3_RULE_PARTIAL_FACTORS) || !Flag(EC3_RULE_EC3_1_8)) return;
    const NAD_EC3_8_BLOCK& s = block->ec3_8;
    Open_Tables(file, 13);
    std::fprintf(file, " 2.2(2)                                     Teilsicherheitsbeiwerte für Anschlüsse\n"_cp);
    Factor_Row(file, Gamma("M3"), s.gamma_M3, "Gleitfestigkeit (Kat.C, GZT)");
    Factor_Row(file, Gamma("M3,ser"), s.gamma_M3_ser, "Gleitfestigkeit (Kat.B, GZG)");
    Factor_Row(file, Gamma("M4"), s.gamma_M4, "Injektionsschrauben");
    Factor_Row(file, Gamma("M6,ser"), s.gamma_M6_ser, "Bolzen (GZG)");
    Factor_Row(file, Gamma("M7"), s.gamma_M7, "Vorspannung hochfester Schrauben");
    Factor_Row(file, Gamma("M5"), s.gamma_M5, "Hohlprofile in Fachwerken");
    std::fprintf(file, "#END_OF_TEXT\n");
}

void Print_NAD_EC3_1_5_Parameters(FILE* file) {
    Set_EC3_Rule_Flags();
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    if (!file || !block || !Flag(EC3_RULE_EC3_1_5)) return;
    // ec3_8 holds more than the connection factors: the values of this table, of the 1-9 table and
    // of the EN 1993-6 table come from it as well.
    const NAD_EC3_8_BLOCK& s = block->ec3_8;
    Open_Tables(file, 24);
    // Prints the number of a note, not a factor: a stored 3 reads "Anmerkung 3". The blanks after
    // it assume one digit.
    std::fprintf(file, " 3.1(1)       Anmerkung %d                   zur Berücksichtigung der Schubverzerrungen\n"_cp,
                 s.shear_lag_note);
    std::fprintf(file, " 5.1(2)       η = %-5.2lf                     Beiwert zur Berechnung des Schubbeulens\n"_cp,
                 s.eta);
    std::fprintf(file, "#END_OF_TEXT\n");
}

void Print_NAD_EC3_1_9_Parameters(FILE* file) {
    Set_EC3_Rule_Flags();
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    if (!file || !block || !Flag(EC3_RULE_EC3_1_9)) return;
    const NAD_EC3_8_BLOCK& s = block->ec3_8;
    Open_Tables(file, 26);
    std::fprintf(file, " 3(7)         Schadensfolgen                Teilsicherheitsbeiwert für Ermüdung\n"_cp);
    std::fprintf(file, "              niedrig        hoch           \n");
    // Columns are the damage consequence, low then high; the two rows are the assessment concepts.
    // Keep the order low, high in both calls, or a factor lands under the wrong head.
    std::fprintf(file, "              γ╬\\Mf╬r = %-5.2lf    γ╬\\Mf╬r = %-5.2lf    Schadenstoleranz\n"_cp,
                 s.gamma_Mf_low_tolerant, s.gamma_Mf_high_tolerant);
    std::fprintf(file, "              γ╬\\Mf╬r = %-5.2lf    γ╬\\Mf╬r = %-5.2lf    Versagen ohne Vorankündigung\n"_cp,
                 s.gamma_Mf_low_safe_life, s.gamma_Mf_high_safe_life);
    std::fprintf(file, "#END_OF_TEXT\n");
}

void Print_NAD_EC3_6_Parameters(FILE* file) {
    Set_EC3_Rule_Flags();
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    if (!file || !block || !Flag(EC3_RULE_EC3_6)) return;
    Open_Tables(file, 27);
    std::fprintf(file, " 7.5(1)       γ╬\\M,ser╬r  = %-5.2lf               Teilsicherheitsbeiwert (GZG)\n"_cp,
                 block->ec3_8.gamma_M_ser);
    std::fprintf(file, "#END_OF_TEXT\n");
}

// Sets up the list once, then prints the heading and the steel tables in a fixed order. No flag
// step is needed here because each print recomputes the flags itself, which also lets each one be
// called alone.
void Print_NAD_EC3_Section(FILE* file) {
    const NAD_EC3_BLOCK* block = file ? Get_NAD_EC3_Block() : nullptr;
    if (!file || !block) return;
    OLI_setFlags(file, 896);
    OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
    Print_NAD_Parameter_Heading(file);
    Print_NAD_EC3_Parameters(file);
    Print_NAD_EC3_8_Parameters(file);
    Print_NAD_EC3_1_5_Parameters(file);
    Print_NAD_EC3_1_9_Parameters(file);
    Print_NAD_EC3_6_Parameters(file);
}

void Print_NAD_EC9_Section(FILE* file) {
    const NAD_EC9_BLOCK* b = file ? Get_NAD_EC9_Block() : nullptr;
    if (!file || !b) return;
    Read_Application_Profiles();
    int shown[3];
    // Without a filter all three positions count as shown, whereas the steel flags stay 0 in that
    // case unless the user chose to see all rules.
    for (int k = 0; k < 3; ++k) shown[k] = Use_NAD_Rule_Filter() ? Is_NAD_Rule_Shown(9, k) : 1;
    OLI_setFlags(file, 896);
    OLI_reserveSpaceCM(file, 6.0f);
    std::fprintf(file, "#SHOWTABLE\n0 0 1\n");
    // The caption gives the designation only; Open_Tables would add the name of the active set.
    std::fprintf(file, " %s\n", Get_Standard_Designation(29, 0, 0));
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
    std::fprintf(file, "#SHOWTABLE\n0 0 0\n");
    std::fprintf(file, "1 0 -1 -1 2\n 12 42\n");
    std::fprintf(file, " Kapitel      Wert                          Bedeutung\n");
    if (shown[0]) {
        std::fprintf(file, " 6.1.3(1)     Teilsicherheitsbeiwerte für   Querschnitte / Bauteile \n"_cp);
        Factor_Row(file, Gamma("M0"), b->gamma_M_section, "Querschnittsversagen");
        Factor_Row(file, Gamma("M1"), b->gamma_M_instability, "Stabilitätsversagen"_cp);
        if (shown[1]) Factor_Row(file, Gamma("M2"), b->gamma_M_tension, "Bruchversagen infolge Zug");
    }
    // The constant C depends on no flag, so this table has at least one entry.
    std::fprintf(file, " 6.2.1(5)     Beanspruchbark. d. Querschn.\n");
    // "C" carries no marks, so a field of 7 bytes lines up with the 11 bytes of Factor_Row.
    std::fprintf(file, "              %-7.7s = %-5.2lf               %-40s\n", "C", b->constant_C,
                 "Konstante, ANMERKUNG 2");
    // The connection factors need position 0 as well as their own position 2.
    if (shown[0] && shown[2]) {
        std::fprintf(file, " 8.1.1(2)     Teilsicherheitsbeiwerte für   Anschlüsse\n"_cp);
        Factor_Row(file, Gamma("Mp"), b->gamma_Mp, "Bolzenverbindungen");
        Factor_Row(file, Gamma("Mw"), b->gamma_Mw, "Schweißverbindungen"_cp);
        Factor_Row(file, Gamma("Ms,ser"), b->gamma_Ms_ser, "Gleitwiderstand im GZ d. Gebrauchst.");
        Factor_Row(file, Gamma("Ms,ult"), b->gamma_Ms_ult, "Gleitwiderstand im GZ d. Tragf.");
        Factor_Row(file, Gamma("Ma"), b->gamma_Ma, "Geklebte Verbindungen");
        Factor_Row(file, Gamma("Mp,ser"), b->gamma_Mp_ser, "Bolzen im GZ d. Gebrauchst.");
    }
    std::fprintf(file, "\n");
    std::fprintf(file, "#END_OF_TEXT\n");
}

// The file is not tested here, so the caller must have done so.
void Print_NAD_Parameter_Heading(FILE* file) {
    OLI_reserveSpaceCM(file, 6.0f);
    std::fprintf(file, "#SHOWTABLE\n1 1 0\n");
    std::fprintf(file, " Ausgewählte Bemessungsparameter des nationalen Anhangs\n"_cp);
    std::fprintf(file, " %s\n", Get_NAD_Name());
    std::fprintf(file, "0 0 -1 -1\n");
    std::fprintf(file, "#END_OF_TEXT\n");
    OLI_setYPositionCM(file, 1, -0.5f);
}

void Print_NAD_EC3_Block(FILE* print_list) { Print_NAD_EC3_Section(print_list); }
void Print_NAD_EC9_Block(FILE* print_list) { Print_NAD_EC9_Section(print_list); }
