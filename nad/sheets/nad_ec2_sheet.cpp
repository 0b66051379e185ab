// The parameter sheet of the concrete block (see nad_ec2_sheet.h).
#include "nad/sheets/nad_ec2_sheet.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "base/textbytes.h"
#include "nad/sheets/nad_parameter_sheets.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/sva.h"

namespace {

constexpr int kStep = 12;  // explanation line step

// Open state of the three groups: the first and the bridge group start open, the fire group
// closed. The check boxes write here through the addresses, so the state lasts from one build to
// the next.
int group_open[3] = {1, 0, 1};
// Separate from the sheet's own enable word, so that groups can be opened and closed even when the
// values are read-only.
int group_enabled = 1;
// Common enable word of the fields and radio buttons. They are given its address, so it must be
// static; Build_EC2_Parameter_Sheet sets it before adding them.
int ec2_sheet_editable = 0;
// Stays 0. Controls that show a value but must not change it in an editable sheet get this address
// instead of the common word.
int ec2_sheet_never_enabled = 0;
// -1 marks colours not yet looked up; the first build fills all three.
int row_colour = -1, title_colour = -1, rule_colour = -1;

// Whether a rule is shown. The answers come from flags that Build_EC2_Parameter_Sheet sets at its
// start, so the tables must not be drawn without that step.
bool F(int position) { return Get_EC2_Rule_Flag(position) != 0; }

// α and θ of the concrete tables stand at their second font positions (0xE0, 0xB0), which a
// "..."_cp literal gives to the code page's own glyphs of these bytes.
constexpr const char* kAlphaConcrete = "\xE0";
constexpr const char* kThetaConcrete = "\xB0";
constexpr const char* kCotThetaConcrete = "cot \xB0";
// Returns a temporary string: a c_str() taken from it holds until the end of the calling
// statement, so the result has to be kept in a std::string if it is needed longer. Null gives an
// empty string.
std::string Cp(const char* utf8) { return textbytes::Utf8_To_Cp(utf8 ? utf8 : ""); }

void Explain(int area, int y, std::initializer_list<const char*> lines) {
    int k = 0;
    for (const char* line : lines) {
        if (line && *line) Add_Text_to_SVA(area, 206, y + kStep * k, Cp(line).c_str(), FONT_SMALL, BLACK_CI, 0);
        ++k;
    }
}

// A symbol: main text (code-page bytes) and its subscript a little lower.
void Symbol(int area, int x, int y, const char* main, const char* subscript) {
    // Both texts start at the same x. Callers separate them with leading blanks, either in the
    // subscript ("   cc") or, in the mode rows, in the main text, so these blanks are part of the
    // layout. Nothing is converted here.
    if (main && *main) Add_Text_to_SVA(area, x, y, main, FONT_NORMAL, BLACK_CI, 0);
    if (subscript && *subscript) Add_Text_to_SVA(area, x, y + 3, subscript, FONT_SMALL, BLACK_CI, 0);
}

// Adds the field and notes it under the same address and y. The field edits the block's number
// itself; by default it follows the sheet's common enable word.
void Field(int area, int x, int y, double* value, const char* format, int* enabled = &ec2_sheet_editable) {
    Add_Float_Field_to_SVA(area, x, y, value, format, FONT_NORMAL, BLACK_CI, enabled);
    Note_NAD_Sheet_Field(value, y);
}

// A section head: its clause and the first explanation lines.
int Section(int area, int y, const char* clause, std::initializer_list<const char*> lines) {
    // The height grows with the lines: two lines give 6 + 2 * 12 = 30, and the returned y lies 34
    // further down. These extra 4 pixels make the coloured bands of successive rows meet.
    const int h = 6 + kStep * static_cast<int>(lines.size());
    Add_EC2_Sheet_Row(area, y, h, clause, "", "", FONT_NORMAL);
    Explain(area, y, lines);
    return y + h + 4;
}

// A parameter row: sub-clause, symbol, value field and explanation.
int Param(int area, int y, const char* sub, const char* main, const char* subscript, double* value, const char* format,
          std::initializer_list<const char*> lines, int x = 136) {
    // Up to one line of explanation gives height 18 and an advance of 22, two lines give 34, three
    // give 46. Some callers subtract such an advance to add text to the row just drawn, so a
    // change here moves that text too.
    const int h = lines.size() > 1 ? 6 + kStep * static_cast<int>(lines.size()) : 18;
    Add_EC2_Sheet_Row(area, y, h, sub, "", "", FONT_NORMAL);
    Symbol(area, 67, y, main, subscript);
    // A null value draws the row without a field; it is used where the row only refers to the
    // national annex.
    if (value) Field(area, x, y, value, format);
    Explain(area, y, lines);
    return y + h + 4;
}

// Layout choices for Mode_Rows, with defaults for the common case. `picture` is dereferenced
// without a test, so "no picture" is the empty string and not null.
struct Mode_Options {
    int x = 136;                  // value field
    bool short_function = false;  // "= Funkt. von x" at x 99
    bool na_de = false;           // the NA-DE form applies (with base type not 0)
    const char* picture = "";     // function picture beside the rows
    int* enabled = nullptr;       // radio buttons' enable word (default: the sheet's)
};

// Two rows for a parameter with a mode int (1 the value itself, 2 a function of x).
int Mode_Rows(int area, int y, const char* sub, const char* main, const char* subscript, int* mode, double* value,
              const char* format, std::initializer_list<const char*> lines, const Mode_Options& o) {
    // Applies to the two radio buttons alone. The value field keeps the sheet's common word, so a
    // row whose mode is locked can still have an editable value.
    int* radio_enabled = o.enabled ? o.enabled : &ec2_sheet_editable;
    Add_EC2_Sheet_Row(area, y, 36, sub, "", "", FONT_NORMAL);
    // The buttons carry blank labels because symbol and text are drawn beside them separately,
    // depending on the mode.
    Add_Radio_Button_to_SVA(area, 55, y, "    ", FONT_NORMAL, BLACK_CI, 1, mode, radio_enabled);
    Add_Radio_Button_to_SVA(area, 55, y + 18, "    ", FONT_NORMAL, BLACK_CI, 2, mode, radio_enabled);
    Note_NAD_Sheet_Field(mode, y);
    Symbol(area, 67, y, main, subscript);
    // The same number has two meanings: the parameter itself, or the x of the function when the
    // mode is 2. The field therefore moves from the first to the second line with the mode. Any
    // mode other than 2 is drawn as a fixed value.
    if (*mode != 2) {
        Field(area, o.x, y, value, format);
        if (!o.na_de) Add_Text_to_SVA(area, 55, y + 18, "   x    ", FONT_NORMAL, BLACK_CI, 0);
        Add_Text_to_SVA(area, 82, y + 18, "(Funktion wird ignoriert)", FONT_SMALL, BLACK_CI, 0);
    } else if (o.na_de) {
        Add_Text_to_SVA(area, 105, y, "(Fkt. wird ignoriert)", FONT_SMALL, BLACK_CI, 0);
        Symbol(area, 67, y + 18, main, subscript);
        Add_Text_to_SVA(area, 105, y + 18, "s. NA-DE", FONT_SMALL, BLACK_CI, 0);
    } else {
        Add_Text_to_SVA(area, o.short_function ? 99 : 87, y, o.short_function ? "= Funkt. von x" : "= Funktion von x",
                        FONT_SMALL, BLACK_CI, 0);
        Add_Text_to_SVA(area, 55, y + 18, "   mit x =", FONT_NORMAL, BLACK_CI, 0);
        Field(area, o.x, y + 18, value, format);
    }
    // The picture fills what the explanation leaves free: with two lines it reaches from y + 20 to
    // y + 36, without lines from y - 4. More than two lines would leave it hardly any height.
    if (*o.picture)
        Add_Bitmap_to_SVA(area, o.picture, 206, y + kStep * static_cast<int>(lines.size()) - 4, 382, y + 36, -1);
    Explain(area, y, lines);
    // Fixed advance for the row height of 36 plus 4; unlike in Param, the number of explanation
    // lines does not stretch it.
    return y + 40;
}

// Returns a y 48 pixels below the one passed in: 24 to the heads and 24 more to the first row.
int Column_Heads(int area, int y) {
    Add_EC2_Sheet_Row(area, y, 11, "", "", "", FONT_NORMAL);
    y += 24;
    Add_Text_to_SVA(area, 10, y, "Kapitel", FONT_NORMAL_BOLD, BLACK_CI, 0);
    Add_Text_to_SVA(area, 67, y, "Parameter", FONT_NORMAL_BOLD, BLACK_CI, 0);
    Add_Text_to_SVA(area, 206, y, "Erläuterung"_cp, FONT_NORMAL_BOLD, BLACK_CI, 0);
    Add_Line_to_SVA(area, 4, y + 6, 382, y + 6, BLACK_CI);
    return y + 24;
}

// Draws the bar whether the group is open or not; the caller tests the open state and adds the
// content. The title is passed on unconverted, so one with umlauts must be a code-page literal.
int Group(int area, int y, const char* title, int group) {
    Add_Filled_Rectangle_to_SVA(area, 4, y - 13, 382, y + 6, title_colour);
    Add_Check_Box_to_SVA(area, 26, y, title, FONT_NORMAL_BOLD, BLACK_CI, &group_open[group], &group_enabled);
    Note_NAD_Sheet_Field(&group_open[group], y);
    return y + 22;
}

void Grey_Line(int area, int y) { Add_Line_to_SVA(area, 55, y, 200, y, rule_colour); }

// The order must match the enumeration below, which supplies the indices.
const char* const kPicture[] = {
    "%DATA%\\NAD\\NAD_Func1.bmp",  "%DATA%\\NAD\\NAD_Func8.bmp",  "%DATA%\\NAD\\NAD_Func2a.bmp",
    "%DATA%\\NAD\\NAD_Func2b.bmp", "%DATA%\\NAD\\NAD_Func2c.bmp", "%DATA%\\NAD\\NAD_Func2d.bmp",
    "%DATA%\\NAD\\NAD_Func7a.bmp", "%DATA%\\NAD\\NAD_Func7b.bmp", "%DATA%\\NAD\\NAD_Func5.bmp",
    "%DATA%\\NAD\\NAD_Func6.bmp",  "%DATA%\\NAD\\NAD_Func3a.bmp", "%DATA%\\NAD\\NAD_Func3b.bmp",
    "%DATA%\\NAD\\NAD_Func4.bmp"};
// Indices into kPicture, for example PIC5 = 8 for the ninth path. A picture added in one list
// needs the same place in the other, or the rows after it show the wrong function.
enum { PIC1, PIC8, PIC2A, PIC2B, PIC2C, PIC2D, PIC7A, PIC7B, PIC5, PIC6, PIC3A, PIC3B, PIC4 };

// Leaves `enabled` null, so the radio buttons follow the sheet's common word unless the caller
// sets another one afterwards.
Mode_Options With(const char* picture, bool short_function = false, bool na_de = false, int x = 136) {
    Mode_Options o;
    o.picture = picture;
    o.short_function = short_function;
    o.na_de = na_de;
    o.x = x;
    return o;
}

// Partial factors of concrete and reinforcing steel; the bridge group has its own arrays and no
// serviceability row.
int Partial_Factors(int area, int y, NAD_EC2_BLOCK* b, double* gc, double* gs, bool bridge) {
    // Draws the factors from the arrays passed in, so both groups share the layout; the situation
    // names come from the block in either case.
    y = Section(
        area, y, "2.4.2.4",
        {"Teilsicherheitsbeiwerte für", bridge ? "Beton und Betonstahl nach Tab. 2.1DE" : "Beton und Betonstahl"});
    Add_EC2_Sheet_Row(area, y, 18, "(1)", "", "", FONT_NORMAL);
    Symbol(area, 97, y, "γ"_cp, "  c");
    Symbol(area, 156, y, "γ"_cp, "  s");
    Explain(area, y, {"im Grenzzustand der Tragfähigkeit", "Bemessungssituation:"});
    y += 24;
    Grey_Line(area, y - 14);
    // Without rule 1 only the first design situation is shown. The factors of the others stay in
    // the block unchanged.
    const int rows = F(1) ? NAD_EC2_SITUATIONS : 1;
    for (int i = 0; i < rows; ++i) {
        Add_EC2_Sheet_Row(area, y, 14, "", "", "", FONT_NORMAL);
        Field(area, 76, y, &gc[i], "%5.2f");
        Field(area, 136, y, &gs[i], "%5.2f");
        // The name goes out without conversion and must therefore be stored in the block as
        // code-page text, unlike the literals given to Explain.
        Add_Text_to_SVA(area, 206, y, b->design_situations[i], FONT_SMALL, BLACK_CI, 0);
        y += 18;
    }
    y += 7;
    if (!bridge) {
        Add_EC2_Sheet_Row(area, y, 22, "(2)", "", "", FONT_NORMAL);
        Field(area, 76, y, &b->gamma_c_sls, "%5.2f");
        Field(area, 136, y, &b->gamma_s_sls, "%5.2f");
        Explain(area, y, {"im Grenzzustand der", "Gebrauchstauglichkeit"});
        y += 28;
    }
    return y;
}

int Shear_Block(int area, int y, NAD_EC2_BLOCK* b, bool bridge) {
    // The pointers choose the building or the bridge set once, so the rows below are written only
    // once. Each set has its own mode, and switching one leaves the other as it is.
    double* c_rd = bridge ? &b->c_rd_c_bridge : &b->c_rd_c;
    double* v_min = bridge ? &b->v_min_bridge : &b->v_min;
    int* v_mode = bridge ? &b->v_min_bridge_mode : &b->v_min_mode;
    double* k1 = bridge ? &b->k1_shear_bridge : &b->k1_shear;
    y = Section(area, y, "6.2.2", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
    // The bridge group shows these rows whenever its shear part is drawn; the building group needs
    // rule 30 as well.
    if (bridge || F(30)) {
        y = Param(area, y, bridge ? "(101)" : "(1)", "C", "   Rd,c", c_rd, "%5.2f",
                  {"Beiwerte zur Ermittlung des", "Querkraftwiderstandes"}, 121);
        Symbol(area, 170, y - 26, "/γ"_cp, " c");
        // As a factor of the function the number gets four decimals and a field further left (121
        // instead of 136). A value of 0.035 reads 0.035 in the first mode and 0.0350 in the
        // second.
        y = Mode_Rows(area, y, "", "   ν     "_cp, "min", v_mode, v_min, *v_mode == 2 ? "%6.4f" : "%5.3f", {},
                      With(kPicture[PIC2A], true, false, *v_mode == 2 ? 121 : 136));
        y = Param(area, y, "", "k", "   1", k1, "%5.2f", {});
    }
    // The reduction factor belongs to the building group alone; the bridge call ends with k1.
    if (!bridge)
        y = Mode_Rows(area, y, "(6)", "   ν     "_cp, "", &b->nu_v_mode, &b->nu_v, "%5.3f",
                      {"Festigkeitsabminderungsbeiwert", "für Querkraft"}, With(kPicture[PIC2B]));
    return y;
}

// Adds the sections of the building group from top to bottom. y is read from and written back
// through `py`, and it advances only for sections that are shown, so hidden rules leave no gaps.
// Values of hidden rules remain in the block untouched.
void Table_1(int area, int* py, NAD_EC2_BLOCK* b) {
    int y = *py;
    // A base type other than 0 selects the national form of several rows, which print "s. NA-DE"
    // in place of a number or function.
    const bool de = b->base_type != 0;
    if (F(0)) y = Partial_Factors(area, y, b, b->gamma_c, b->gamma_s, false);
    // The head is drawn only if at least one of its two rows follows, so no empty section appears.
    if (F(30) && (F(2) || F(3))) {
        y = Section(area, y, "3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        if (F(2))
            y = Param(area, y, "(1)P", kAlphaConcrete, "   cc", &b->alpha_cc, "%5.2f",
                      {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
        if (F(3))
            y = Param(area, y, "(2)P", kAlphaConcrete, "   ct", &b->alpha_ct, "%5.2f",
                      {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
    }
    if (F(4)) {
        y = Section(area, y, "11.3.5", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        y = Param(area, y, "(1)", kAlphaConcrete, "   lcc", &b->alpha_lcc, "%5.2f",
                  {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "Leichtbeton"});
        y = Param(area, y, "(2)", kAlphaConcrete, "   lct", &b->alpha_lct, "%5.2f",
                  {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "Leichtbeton"});
    }
    if (F(5)) {
        y = Section(area, y, "12.3.1", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        y = Param(area, y, "(1)", kAlphaConcrete, "   cc,pl", &b->alpha_cc_pl, "%5.2f",
                  {"Abminderungsbeiwert für die", "Betondruckfestigkeit bei", "unbewehrtem Beton"});
        y = Param(area, y, "", kAlphaConcrete, "   ct,pl", &b->alpha_ct_pl, "%5.2f",
                  {"Abminderungsbeiwert für die", "Betonzugfestigkeit bei", "unbewehrtem Beton"});
    }
    if (F(6)) {
        y = Section(area, y, "4.4.1.2", {"Mindestbetondeckung"});
        Add_EC2_Sheet_Row(area, y, 18, "(5)", "", "", FONT_NORMAL);
        Add_Text_to_SVA(area, 59, y, "Exp.", FONT_NORMAL, BLACK_CI, 0);
        Symbol(area, 94, y, "C", "   min,dur");
        Symbol(area, 150, y, "Δc"_cp, "     dur,γ"_cp);
        if (ec2_sheet_editable)
            Explain(area, y, {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]"});
        else
            Explain(area, y,
                    {"Mindestbetondeckung in Abhängig-", "keit von der Expositionsklasse [cm]",
                     "für die Anforderungsklasse S4", "(vgl. Tabelle 4.4N)"});
        y += 26;
        Grey_Line(area, y - 14);
        // One row per exposure class, with the two values side by side from parallel arrays. Only
        // the first row carries the clause number and the explanation.
        for (int i = 0; i < NAD_EC2_EXPOSURE_CLASSES; ++i) {
            Add_EC2_Sheet_Row(area, y, 14, i == 0 ? "(6)" : "", "", "", FONT_NORMAL);
            Add_Text_to_SVA(area, 59, y, b->exposure_classes[i], FONT_NORMAL, BLACK_CI, 0);
            Field(area, 94, y, &b->c_min_dur[i], "%5.2f");
            Field(area, 150, y, &b->delta_c_dur_gamma[i], "%5.2f");
            if (i == 0) Explain(area, y, {"Mindestbetondeckung: additives", "Sicherheitselement [cm]"});
            y += 18;
        }
        y += 4;
        y = Param(area, y, "(7)", "Δc"_cp, "     dur,st", &b->delta_c_dur_st, "%5.2f",
                  {"Mindestbetondeckung: Verwendung", "von rostfreiem Stahl [cm]"});
        y = Param(area, y, "(8)", "Δc"_cp, "     dur,add", &b->delta_c_dur_add, "%5.2f",
                  {"Mindestbetondeckung: Beton mit", "zusätzlichem Schutz [cm]"});
        y = Section(area, y, "4.4.1.3", {"Vorhaltemaß"});
        y = Param(area, y, "(1)P", "Δc"_cp, "     dev", &b->delta_c_dev, "%5.2f",
                  {"Vorhaltemaß für die", "Betondeckung [cm]"});
    }
    if (F(32)) {
        y = Section(area, y, "5.2", {"Imperfektionen"});
        // The field holds the denominator of the inclination: 200 reads as 1/200. The field starts
        // at 141 instead of 136 to leave room for this prefix.
        Add_Text_to_SVA(area, 121, y, "1/", FONT_NORMAL, BLACK_CI, 0);
        y = Param(area, y, "(5)", kThetaConcrete, "   0", &b->theta0_denominator, "%5.0f",
                  {"Grundwert der Schiefstellung"}, 141);
    }
    if (F(7)) {
        y = Section(area, y, "5.5", {"Linear-elastische Berechnung mit", "begrenzter Umlagerung"});
        y = Param(area, y, "(4)", "k", "   1", &b->k1_redistribution, "%5.2f",
                  {"Linear-elastische Berechnung mit", "begrenzter Umlagerung: Beiwerte"});
        y = Param(area, y, "", "k", "   3", &b->k3_redistribution, "%5.2f",
                  {"zur Ermittlung des erlaubten", "Umlagerungsverhältnisses"});
        y = Param(area, y, "", "k", "   5", &b->k5_redistribution, "%5.2f", {});
        y = Param(area, y, "", "k", "   6", &b->k6_redistribution, "%5.2f", {});
        // k2 and k4 can each be a fixed value or a function of x, with separate modes, while k1,
        // k3, k5 and k6 above are plain numbers.
        y = Mode_Rows(area, y, "", "   k", "2", &b->k2_mode, &b->k2_redistribution, "%5.2f", {}, With(kPicture[PIC1]));
        y = Mode_Rows(area, y, "", "   k", "4", &b->k4_mode, &b->k4_redistribution, "%5.2f", {}, With(kPicture[PIC1]));
    }
    if (F(8)) {
        y = Section(area, y, "5.8.3.1", {"Grenzwerte der Schlankheit für", "Einzeldruckglieder"});
        // The national form shows no field for the slenderness limit. Param without explanation
        // lines advances by 22, so y - 22 puts the reference back on the row just drawn.
        if (de) {
            y = Param(area, y, "(1)", "   λ"_cp, "lim", nullptr, "", {});
            Add_Text_to_SVA(area, 97, y - 22, "s. NA-DE", FONT_SMALL, BLACK_CI, 0);
        } else {
            y = Mode_Rows(area, y, "(1)", "   λ"_cp, "lim", &b->lambda_lim_mode, &b->lambda_lim, "%5.2f", {},
                          With(kPicture[PIC8]));
        }
    }
    if (F(9)) {
        y = Section(area, y, "5.8.6",
                    {"Allgemeines Verfahren zur Ermittlung", "der Knicksicherheit (Th.II.O. im Zust.2)"});
        y = Param(area, y, "(3)", "γ"_cp, "   cE", &b->gamma_ce, "%5.2f",
                  {"Sicherheitsbeiwert für den E-Modul", "zur Berechnung von Formänderungen"});
    }
    // Encloses all shear, torsion and joint sections down to rule 16. With rule 10 off none of
    // them appears, even if its own flag is set.
    if (F(10)) {
        y = Shear_Block(area, y, b, false);
        if (F(11)) {
            // Torsion has its own value but shares the mode with the shear factor drawn by
            // Shear_Block. Its radio buttons are locked so that the mode is chosen in one place;
            // they show the choice made there.
            Mode_Options o = With(kPicture[PIC2B]);
            o.enabled = &ec2_sheet_never_enabled;
            y = Mode_Rows(area, y, "6.3.2(4)", "   ν     "_cp, "", &b->nu_v_mode, &b->nu_t, "%5.3f",
                          {"Festigkeitsabminderungsbeiwert", "für Torsion"}, o);
        }
        if (F(14)) {
            y = Section(area, y, "11.6.1", {"Querkraftbemesung, Bauteile ohne", "erforderliche Querkraftbewehrung"});
            y = Param(area, y, "(1)", "C", "   lRd,c", &b->c_lrd_c, "%5.2f",
                      {"Beiwerte zur Ermittlung des Quer-", "kraftwiderstandes bei Leichtbeton"}, 121);
            y = Mode_Rows(area, y, "", "   ν     "_cp, "l,min", &b->v_l_min_mode, &b->v_l_min,
                          b->v_l_min_mode == 2 ? "%6.4f" : "%5.3f", {}, With(kPicture[PIC2C], true));
            y = Param(area, y, "", "k", "   l1", &b->k_l1, "%5.2f", {});
            y = Mode_Rows(area, y, "(2)", "   ν     "_cp, "l", &b->nu_l_mode, &b->nu_l, "%5.3f",
                          {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Querkraft"},
                          With(kPicture[PIC2D], false, false, b->nu_l_mode == 2 ? 136 : 121));
        }
        if (F(12)) {
            // The same arrangement for lightweight concrete: the mode belongs to the shear row of
            // rule 14, and this row adds only the torsion value. When rule 14 is hidden, the mode
            // cannot be changed on this sheet.
            Mode_Options o = With(kPicture[PIC2D]);
            o.enabled = &ec2_sheet_never_enabled;
            y = Mode_Rows(area, y, "", "   ν     "_cp, "l", &b->nu_l_mode, &b->nu_l_torsion, "%5.3f",
                          {"Festigkeitsabminderungsbeiwert", "bei Leichtbeton für Torsion"}, o);
        }
        if (F(13)) {
            y = Section(area, y, "12.6.3", {"Querkraftbemesung, Bauteile aus", "unbewehrtem Beton"});
            if (de) {
                y = Param(area, y, "(2)", "k", "   p", nullptr, "", {"Beiwert für die Bemessungs-", "spannung"});
                Add_Text_to_SVA(area, 87, y - 26, "s. NA-DE", FONT_SMALL, BLACK_CI, 0);
            } else {
                y = Param(area, y, "(2)", "k", "   p", &b->k_p, "%5.2f", {"Beiwert für die Bemessungs-", "spannung"},
                          121);
            }
        }
        if (F(30)) {
            y = Section(area, y, "6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
            // The two limits of the strut inclination are plain fields; the sheet does not check
            // that the lower one stays below the upper one.
            y = Param(area, y, "(2)", "untere Grenze", "", &b->cot_theta_min, "%5.2f",
                      {"Grenzen für die Druckstrebenneigung"}, 142);
            y = Param(area, y, "", "obere Grenze", "", &b->cot_theta_max, "%5.2f", {}, 142);
            y = Param(area, y, "(3)", kAlphaConcrete, "   cw", &b->alpha_cw, "%5.2f",
                      {"Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt"});
            y = Mode_Rows(area, y, "", "   ν     "_cp, "1", &b->nu_1_mode, &b->nu_1, "%5.3f",
                          {"Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton"},
                          With(kPicture[PIC7A]));
        }
        if (F(14)) {
            y = Section(area, y, "11.6.2", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
            y = Mode_Rows(area, y, "(1)", "   ν     "_cp, "1l", &b->nu_1l_mode, &b->nu_1l, "%5.3f",
                          {"Festigkeitsabminderungsbeiwert für", "unter Querkraft geriss. Leichtbeton"},
                          With(kPicture[PIC7B]));
        }
        if (F(15)) {
            y = Section(area, y, "6.2.4", {"Schubkräfte zwischen Balkensteg", "und Gurten (Plattenbalken, Doppel-T)"});
            y = Param(area, y, "(4)", kCotThetaConcrete, "        fz", &b->cot_theta_f_tension, "%5.2f",
                      {"Druckstrebenneigung für Zuggurte"});
            y = Param(area, y, "", kCotThetaConcrete, "        fd", &b->cot_theta_f_compression, "%5.2f",
                      {"Druckstrebenneigung für Druckgurte"});
            y = Param(area, y, "(6)", "k", "", &b->k_flange, "%5.2f",
                      {"Beiwert für die aufnehmbare Zug-", "spannung ohne Anschlussbewehrung"});
        }
        if (F(16)) {
            y = Section(area, y, "6.2.5", {"Schubkraftübertragung in Fugen"});
            Add_EC2_Sheet_Row(area, y, 30, "(1)", "", "", FONT_NORMAL);
            Add_Text_to_SVA(area, 67, y, "c", FONT_NORMAL, BLACK_CI, 0);
            Add_Text_to_SVA(area, 115, y, "μ"_cp, FONT_NORMAL, BLACK_CI, 0);
            Add_Text_to_SVA(area, 163, y, "ν"_cp, FONT_NORMAL, BLACK_CI, 0);
            Add_Text_to_SVA(area, 206, y, "Rauhigkeitsbeiwerte c, μ und ν"_cp, FONT_SMALL, BLACK_CI, 0);
            // The first explanation line has been drawn separately just above, so these two start
            // one step lower.
            Explain(area, y + kStep, {"in Abhängigkeit von der", "Oberflächenkategorie"});
            y += 36;
            Grey_Line(area, y - 14);
            // The index ties the three coefficients and the name of a joint kind together, so the
            // four arrays must keep the same order.
            for (int i = 0; i < NAD_EC2_JOINT_KINDS; ++i) {
                Field(area, 62, y, &b->joint_c[i], "%4.2f");
                Field(area, 110, y, &b->joint_mu[i], "%4.2f");
                Field(area, 158, y, &b->joint_nu[i], "%4.2f");
                Add_Text_to_SVA(area, 206, y, b->joint_kinds[i], FONT_SMALL, BLACK_CI, 0);
                y += 18;
            }
            y += 4;
        }
    }
    if (F(17)) {
        y = Section(area, y, "6.8.4", {"Nachweis gegen Ermüdung für", "Beton- und Spannstahl"});
        y = Param(area, y, "(1)", "γ"_cp, "   F,fat", &b->gamma_f_fat, "%5.2f",
                  {"Sicherheitsbeiwert für die", "Einwirkungen"});
        // The concrete part of the fatigue check needs rule 30 in addition to rule 17, while the
        // load factor above needs rule 17 alone.
        if (F(30)) {
            y = Section(area, y, "6.8.7",
                        {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
            y = Param(area, y, "(1)", "k", "   1", &b->k1_fatigue, "%5.2f",
                      {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
        }
    }
    if (F(18)) {
        y = Section(area, y, "7.3.4", {"Berechnung der Rissbreite"});
        y = Param(area, y, "(3)", "k", "   3", &b->k3_crack, "%5.2f",
                  {"Beiwerte zur Ermittlung des maximalen", "Rissabstands bei abgeschlossenem", "Rissbild"});
        y = Param(area, y, "", "k", "   4", &b->k4_crack, "%5.3f", {});
    }
    if (F(19)) {
        y = Section(area, y, "7.4.2", {"Begrenzung der Verformungen", "ohne direkte Berechnung"});
        if (ec2_sheet_editable)
            Explain(area, y, {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems"});
        else
            Explain(
                area, y,
                {"Biegeschlankheit:", "Beiwert zur Berücksichtigung des", "statischen Systems", "(vgl. Tabelle 7.4N)"});
        // The order is that of the five values in k_slenderness. The names are UTF-8 and are
        // converted when drawn.
        static const char* const spans[5] = {"Einfeld", "Endfeld", "Mittelfeld", "Flachdecke", "Kragträger"};
        for (int i = 0; i < 5; ++i) {
            Add_EC2_Sheet_Row(area, y, 14, i == 0 ? "(2)" : "", "", "", FONT_NORMAL);
            Add_Text_to_SVA(area, 67, y, "K", FONT_NORMAL, BLACK_CI, 0);
            Add_Text_to_SVA(area, 76, y, Cp(spans[i]).c_str(), FONT_SMALL, BLACK_CI, 0);
            Field(area, 141, y, &b->k_slenderness[i], "%5.2f");
            y += 18;
        }
        y += 8;
    }
    if (F(20)) {
        y = Section(area, y, "8.2", {"Stababstände von Betonstählen"});
        y = Param(area, y, "(2)", "k", "   1", &b->k1_bar_spacing, "%5.2f",
                  {"Beiwert für den lichten Abstand zw.", "parellelen Einzelstählen od. Stahllagen"});
    }
    if (F(21)) {
        y = Section(area, y, "9.2.1.1", {"Mindestbewehrung für Balken [cm²]"});
        // In function mode a base type other than 0 replaces the factor field by the reference to
        // the national annex; with base type 0 the factor stays editable.
        y = Mode_Rows(area, y, "(1)", "   A     ", "s,min", &b->as_min_beam_mode, &b->as_min_beam, "%5.2f", {},
                      With(kPicture[PIC5], true, de));
    }
    if (F(22)) {
        y = Section(area, y, "9.2.1.2", {"Mindeststützmomente", "an gelenkigen Endauflagern"});
        y = Param(area, y, "(1)", "β"_cp, "   1", &b->beta1, "%5.3f",
                  {"Anteil des größten Feldmoments", "am Stützmoment"});
    }
    if (F(23)) {
        y = Section(area, y, "9.2.1.4", {"Verankerung der unteren", "Bewehrung an Endauflagern"});
        y = Param(area, y, "(1)", "β"_cp, "   2", &b->beta2, "%5.3f",
                  {"Mindestanteil der Feldbewehrung", "an der unteren Bewehrung"});
    }
    if (F(24)) {
        y = Section(area, y, "9.2.2", {"Querkraftbewehrung"});
        y = Mode_Rows(area, y, "(5)", "   ρ     "_cp, "w,min", &b->rho_w_min_mode, &b->rho_w_min, "%5.3f",
                      {"Mindestbewehrungsgrad der", "Querkraftbewehrung"}, With(kPicture[PIC6], true, de));
    }
    if (F(25) && F(30)) {
        y = Section(area, y, "9.5.2", {"Mindestbewehrung für Stützen [cm²]"});
        y = Mode_Rows(area, y, "(2)", "   A     ", "s,min", &b->as_min_column_mode, &b->as_min_column,
                      b->as_min_column_mode == 2 ? "%5.3f" : "%5.2f", {}, With(kPicture[PIC3A], true));
        y = Param(area, y, "", "   min A", "s,min", &b->as_min_column_lower, "%5.3f", {});
        // Param has just advanced by 22, so this stands on the same line as the field, right of
        // it: the number reads as a factor of A with subscript c.
        Symbol(area, 180, y - 22, "A", "c");
    }
    if (F(26)) {
        y = Section(area, y, "9.6.2", {"Vertikale Mindestbewehrung", "für Wände [cm²]"});
        y = Mode_Rows(area, y, "(1)", "   A     ", "s,vmin", &b->as_vmin_wall_mode, &b->as_vmin_wall,
                      b->as_vmin_wall_mode == 2 ? "%5.3f" : "%5.2f", {}, With(kPicture[PIC3B], true, de));
    }
    *py = y;
}

// Adds the fire group. The steel class, the conductivity and the class of high-strength concrete
// are shown whenever the group is open; the two reduction factors depend on rules 28 and 29.
void Table_2(int area, int* py, NAD_EC2_BLOCK* b) {
    int y = *py;
    y = Section(area, y, "3.2.3", {"Betonstahl"});
    Add_EC2_Sheet_Row(area, y, 18, "(5)", "", "", FONT_NORMAL);
    Add_Text_to_SVA(area, 67, y, "Klasse", FONT_NORMAL, BLACK_CI, 0);
    Add_Radio_Button_to_SVA(area, 132, y, "N", FONT_NORMAL, BLACK_CI, 0, &b->fire_rebar_class, &ec2_sheet_editable);
    Add_Radio_Button_to_SVA(area, 182, y, "X", FONT_NORMAL, BLACK_CI, 1, &b->fire_rebar_class, &ec2_sheet_editable);
    Note_NAD_Sheet_Field(&b->fire_rebar_class, y);
    Explain(area, y, {"Betonstahl-Klasse"});
    y += 24;
    y = Section(area, y, "3.3.3", {"thermische Leitfähigkeit des Betons"});
    Add_EC2_Sheet_Row(area, y, 36, "(1)", "", "", FONT_NORMAL);
    Add_Radio_Button_to_SVA(area, 55, y, "    ", FONT_NORMAL, BLACK_CI, 1, &b->fire_lambda_mode, &ec2_sheet_editable);
    Add_Radio_Button_to_SVA(area, 55, y + 18, "    ", FONT_NORMAL, BLACK_CI, 2, &b->fire_lambda_mode,
                            &ec2_sheet_editable);
    Note_NAD_Sheet_Field(&b->fire_lambda_mode, y);
    Symbol(area, 67, y, "   λ     "_cp, "c");
    // Here the first choice is a limit without a number of its own, so the factor field exists in
    // function mode only. This is why Mode_Rows, which shows a field for a fixed value, is not
    // used.
    if (b->fire_lambda_mode != 2) {
        Add_Text_to_SVA(area, 87, y, "=  Grenzwert", FONT_SMALL, BLACK_CI, 0);
    } else {
        Add_Text_to_SVA(area, 87, y, "= Funkt. von x", FONT_SMALL, BLACK_CI, 0);
        Add_Text_to_SVA(area, 55, y + 18, "   mit x =", FONT_NORMAL, BLACK_CI, 0);
        Field(area, 136, y + 18, &b->fire_lambda_factor, "%5.3f");
    }
    Add_Bitmap_to_SVA(area, kPicture[PIC4], 206, y + 8, 382, y + 36, -1);
    y += 40;
    y = Section(area, y, "6.1", {"Hochfester Beton"});
    Add_EC2_Sheet_Row(area, y, 18, "(5)", "", "", FONT_NORMAL);
    Add_Text_to_SVA(area, 62, y, "Klasse", FONT_NORMAL, BLACK_CI, 0);
    // The buttons for classes 1 to 3 stand at x 127, 157 and 187. The button value is the class
    // itself, so hsc_class counts from 1.
    for (int k = 1; k <= 3; ++k) {
        const char label[2] = {static_cast<char>('0' + k), 0};
        Add_Radio_Button_to_SVA(area, 97 + 30 * k, y, label, FONT_NORMAL, BLACK_CI, k, &b->hsc_class,
                                &ec2_sheet_editable);
    }
    Note_NAD_Sheet_Field(&b->hsc_class, y);
    Explain(area, y, {"Beton-Klasse für hochfesten Beton"});
    y += 24;
    // With a base type other than 0 both factors are locked, in an editable sheet too;
    // Build_EC2_Parameter_Sheet then sets them to 1.0.
    int* hsc_enabled = b->base_type != 0 ? &ec2_sheet_never_enabled : &ec2_sheet_editable;
    if (F(28)) {
        y = Section(area, y, "6.4.2.1", {"Stützen und Wände"});
        Add_EC2_Sheet_Row(area, y, 22, "(3)", "", "", FONT_NORMAL);
        Symbol(area, 67, y, "   k     ", "");
        Field(area, 136, y, &b->k_hsc_columns, "%5.3f", hsc_enabled);
        Explain(area, y, {"Beiwert für die Querschnittsreduktion", "bei hochfestem Beton"});
        y += 28;
    }
    if (F(29)) {
        y = Section(area, y, "6.4.2.2", {"Balken und Platten"});
        Add_EC2_Sheet_Row(area, y, 22, "(2)", "", "", FONT_NORMAL);
        Symbol(area, 67, y, "   k     ", "m");
        Field(area, 136, y, &b->k_m_hsc, "%5.3f", hsc_enabled);
        Explain(area, y, {"Beiwert für die Momententragfähigkeit", "bei hochfestem Beton"});
        y += 28;
    }
    *py = y;
}

// Adds the bridge group. It reads the same rule flags as the building group but edits the separate
// bridge fields, so hiding a rule acts on both groups while a changed value acts on one.
void Table_3(int area, int* py, NAD_EC2_BLOCK* b) {
    int y = *py;
    if (F(0)) {
        y = Partial_Factors(area, y, b, b->gamma_c_bridge, b->gamma_s_bridge, true);
        y = Section(area, y, "5.10.9",
                    {"Streuung der Vorspannkraft", "im Grenzz. d. Gebrauchstauglichkeit", "und der Ermüdung"});
        Add_EC2_Sheet_Row(area, y, 18, "(1)P", "", "", FONT_NORMAL);
        Symbol(area, 97, y, "r", "  sup");
        Symbol(area, 156, y, "r", "  inf");
        y += 24;
        Grey_Line(area, y - 14);
        Add_Text_to_SVA(area, 206, y, "sofortiger oder ohne Verbund", FONT_SMALL, BLACK_CI, 0);
        Field(area, 76, y, &b->r_sup_immediate, "%5.2f");
        Field(area, 136, y, &b->r_inf_immediate, "%5.2f");
        y += 18;
        // The second row of the prestress scatter depends on rule 1, the rule that also opens the
        // further design situations in the factor table above.
        if (F(1)) {
            Add_Text_to_SVA(area, 206, y, "Nachträglicher Verbund"_cp, FONT_SMALL, BLACK_CI, 0);
            Field(area, 76, y, &b->r_sup_post, "%5.2f");
            Field(area, 136, y, &b->r_inf_post, "%5.2f");
            y += 18;
        }
        y += 6;
    }
    if (F(2) || F(3)) {
        y = Section(area, y, "3.1.6", {"Bemessungswerte der Betondruck-", "und Betonzugfestigkeit"});
        if (F(2))
            y = Param(area, y, "(101)P", kAlphaConcrete, "   cc", &b->alpha_cc_bridge, "%5.2f",
                      {"Abminderungsbeiwert für die", "Betondruckfestigkeit"});
        if (F(3))
            y = Param(area, y, "(102)P", kAlphaConcrete, "   ct", &b->alpha_ct_bridge, "%5.2f",
                      {"Abminderungsbeiwert für die", "Betonzugfestigkeit"});
    }
    if (F(10)) {
        y = Shear_Block(area, y, b, true);
        y = Section(area, y, "6.2.3", {"Querkraftbemesung, Bauteile mit", "erforderlicher Querkraftbewehrung"});
        y = Param(area, y, "(2)", "untere Grenze", "", &b->cot_theta_min_bridge, "%5.2f",
                  {"Grenzen für die Druckstrebenneigung"}, 142);
        y = Param(area, y, "", "obere Grenze", "", &b->cot_theta_max_bridge, "%5.2f", {}, 142);
        y = Param(area, y, "(103)", kAlphaConcrete, "   cw", &b->alpha_cw_bridge, "%5.2f",
                  {"Beiwert zur Berücksichtigung des", "Spannungszustands im Druckgurt"});
        // The empty picture name leaves the space below the explanation blank; the mode and the
        // value are separate from those of the building group.
        y = Mode_Rows(area, y, "", "   ν     "_cp, "1", &b->nu_1_bridge_mode, &b->nu_1_bridge, "%5.3f",
                      {"Festigkeitsabminderungsbeiwert für", "unter Querkraft gerissenem Beton"}, With(""));
    }
    if (F(17)) {
        y = Section(area, y, "6.8.7",
                    {"Nachweis gegen Ermüdung des", "Betons unter Druck- oder", "Querkraftbeanspruchung"});
        y = Param(area, y, "(101)", "k", "   1", &b->k1_fatigue_bridge, "%5.2f",
                  {"Beiwert zur Ermittlung der", "Bemessungsfestigkeit des Betons"});
    }
    // The stress limits have no rule number of their own here: they follow rule 2, like the
    // compressive strength factor of this group.
    if (F(2)) {
        y = Section(area, y, "7.2", {"Begrenzung der Spannungen"});
        y = Param(area, y, "(102)", "k", "   1", &b->k1_stress, "%5.2f",
                  {"Faktor für zulässige", "Betondruckspannung"});
        y = Param(area, y, "(3)", "k", "   2", &b->k2_stress, "%5.2f",
                  {"Faktor fü Betondruckspannung", "(lineares Kriechen)"});
        y = Param(area, y, "(5)", "k", "   3", &b->k3_stress, "%5.2f", {"Faktor fü Stahlspannung"});
        y = Param(area, y, "(5)", "k", "   4", &b->k4_stress, "%5.2f",
                  {"Faktor fü Stahlspannung", "(infolge indirekter Einwirkung)"});
        y = Param(area, y, "(5)", "k", "   5", &b->k5_stress, "%5.2f", {"Faktor fü Spannstahlspannung"});
    }
    if (F(25)) {
        y = Section(area, y, "9.5.2", {"Mindestbewehrung für Stützen [cm²]"});
        y = Mode_Rows(area, y, "(2)", "   A     ", "s,min", &b->as_min_column_bridge_mode, &b->as_min_column_bridge,
                      b->as_min_column_bridge_mode == 2 ? "%5.3f" : "%5.2f", {}, With(kPicture[PIC3A], true));
        y = Param(area, y, "", "   min A", "s,min", &b->as_min_column_lower_bridge, "%5.3f", {});
        Symbol(area, 180, y - 22, "A", "c");
    }
    *py = y;
}

}  // namespace

// Gives access to the stored state itself: a write through the pointer opens or closes the group
// at the next build. A number outside 0 to 2 gives null.
int* Get_EC2_Sheet_Group_State(int group) { return group >= 0 && group < 3 ? &group_open[group] : nullptr; }

// Colours the clause and explanation columns and leaves the middle, x 56 to 200, free for symbols
// and fields. At y 100 with height 30 the bands run from 87 to 122; the next row at 134 starts its
// bands at 121, so no gap shows. Height 0 draws text without bands. The texts must be in the code
// page.
int Add_EC2_Sheet_Row(int area, int y, int height, const char* clause, const char* symbol, const char* explanation,
                      int font) {
    if (height > 0) {
        Add_Filled_Rectangle_to_SVA(area, 4, y - 5 - 8, 56, y + height - 8, row_colour);
        Add_Filled_Rectangle_to_SVA(area, 200, y - 5 - 8, 382, y + height - 8, row_colour);
    }
    if (clause && *clause) Add_Text_to_SVA(area, 10, y, clause, font, BLACK_CI, 0);
    if (symbol && *symbol) Add_Text_to_SVA(area, 67, y, symbol, font, BLACK_CI, 0);
    if (explanation && *explanation) Add_Text_to_SVA(area, 206, y, explanation, font, BLACK_CI, 0);
    return y + height;
}

// Builds the whole sheet anew: flags and colours first, then the enable word, then the area is
// emptied and the groups are added with y running from one to the next. Fields point into the
// block, so it must stay alive as long as the area shows them. With a null block the area is left
// empty.
int Build_EC2_Parameter_Sheet(int area, NAD_EC2_BLOCK* b, int editable) {
    Set_EC2_Rule_Flags();
    // Looked up at the first build instead of at program start, and kept for later builds.
    if (row_colour < 0) {
        row_colour = Nearest_RGB_Color(234, 255, 251);
        title_colour = Nearest_RGB_Color(205, 254, 244);
        rule_colour = Nearest_RGB_Color(130, 130, 130);
    }
    ec2_sheet_editable = editable ? 1 : 0;
    // Notes from the last build go before new ones are made, so rows that are no longer shown do
    // not remain listed.
    Forget_NAD_Sheet_Fields();
    Clear_SVA(area);
    if (!b) {
        Update_SVA(area);
        return 0;
    }
    int y = 20;
    y = Group(area, y, "EN 1992-1-1 (Eurocode 2, Hochbau)", 0);
    // A closed group costs only its bar: y then goes on directly below it, and the next group
    // starts 20 pixels further down.
    if (group_open[0]) {
        y = Column_Heads(area, y);
        Table_1(area, &y, b);
    }
    // Rule 27 decides whether the fire group exists at all; its check box decides only whether the
    // content is shown. Rule 31 does the same for the bridge group.
    if (F(27)) {
        y = Group(area, y + 20, "EN 1992-1-2 (Eurocode 2, Brandfall)", 1);
        if (group_open[1]) {
            y = Column_Heads(area, y);
            Table_2(area, &y, b);
        }
    }
    if (F(31)) {
        y = Group(area, y + 20, "EN 1992-2 (Eurocode 2, Betonbrücken)"_cp, 2);
        if (group_open[2]) {
            y = Column_Heads(area, y);
            Table_3(area, &y, b);
        }
    }
    // This writes to the block even when the sheet is read-only or the fire group is hidden: with
    // a base type other than 0 both reduction factors are 1.0 after any build. It is done before
    // Update_SVA, so the area is updated with the new numbers.
    if (b->base_type != 0) {
        b->k_hsc_columns = 1.0;
        b->k_m_hsc = 1.0;
    }
    Update_SVA(area);
    return 0;
}

// The block is passed on below as a plain address and size; a member with its own copy logic, such
// as a std::string, would break any bytewise copy of it.
static_assert(std::is_trivially_copyable_v<NAD_EC2_BLOCK>);

// Hands the build function to the common sheet runner. The lambda restores the block's type from
// void*, so the pointer and the size passed here must belong to the same NAD_EC2_BLOCK.
int Edit_NAD_EC2_Block(NAD_EC2_BLOCK* block, int editable) {
    return Run_NAD_Parameter_Sheet(
        "EC2-Parameter",
        [](int area, void* b, int e) { return Build_EC2_Parameter_Sheet(area, static_cast<NAD_EC2_BLOCK*>(b), e); },
        block, sizeof *block, editable);
}
