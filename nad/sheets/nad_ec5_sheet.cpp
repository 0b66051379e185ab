// The parameter sheet of the timber block (see nad_ec5_sheet.h).
#include "nad/sheets/nad_ec5_sheet.h"

#include <deque>
#include <type_traits>

#include "base/textbytes.h"
#include "nad/sheets/nad_parameter_sheets.h"
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/sva.h"

namespace {

constexpr int kTextFont = 4098;
constexpr int kSymbolFont = 4096;
// Rows are drawn from y - 13 to y + 5, so a step of 22 leaves a narrow gap before the next row's
// background, which starts at y + 9.
constexpr int kRow = 22;

// Open states by rule position (all sections start open), and the block the crack-factor
// callback writes into.
int section_open[EC5_RULE_FLAG_COUNT] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
// Not owned. Each build with a non-null block stores the pointer again, and the block has to
// outlive the sheet content because the check box callback writes through it.
NAD_EC5_BLOCK* edited_block = nullptr;
// A 0/1 copy of k_cr_mode for the check box, since the block itself stores the mode as 1 or 2.
int crack_check = 0;
// Enable word of the headline check boxes. It stays 1, so sections can be opened and closed even
// when the values are read-only.
int always = 1;
// A deque because the sheet elements are given the addresses of these words: push_back on a deque
// leaves existing elements where they are, while a vector could move them and leave the pointers
// dangling.
std::deque<int> enable_words;
// The draw callback receives its cell number through a pointer, so the numbers need static
// storage; the address of a local variable would be dead by the time of drawing.
int picture_cells[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Each entry is top row, width and height within the picture strip: cell 1 covers rows 0 to 129
// and cell 2 starts at row 142. Entry 0 is the empty cell that stands in for an invalid number.
constexpr NAD_EC5_PICTURE_CELL kCells[10] = {
    {0, 0, 0},       {0, 368, 130},   {142, 368, 95},  {244, 368, 60},  {310, 368, 105},
    {418, 368, 123}, {540, 376, 157}, {700, 376, 129}, {832, 376, 112}, {940, 376, 109},
};

// Appends a fresh word, with non-zero input normalised to 1, and returns its address. The address
// holds until enable_words is cleared at the next build.
int* Enabled(int editable) {
    enable_words.push_back(editable ? 1 : 0);
    return &enable_words.back();
}

int Row_Colour() { return Nearest_RGB_Color(234, 255, 251); }
int Bar_Colour() { return Nearest_RGB_Color(205, 254, 244); }

// The headline bar with its check box; true when the section is open.
bool Headline(int area, int* y, const char* title, int position) {
    Add_Filled_Rectangle_to_SVA(area, 4, *y - 13, 382, *y + 6, Bar_Colour());
    Add_Check_Box_to_SVA(area, 26, *y, title, FONT_NORMAL_BOLD, BLACK_CI, &section_open[position], &always);
    Note_NAD_Sheet_Field(&section_open[position], *y);
    *y += 24;
    // The state is read while the content is being built, so toggling the box changes the rows
    // below only once the content is added again.
    return section_open[position] != 0;
}

// Reserves the cell's rectangle with inclusive corners and moves y past it plus 16 pixels: cell 1,
// 368 by 130, takes x 6 to 373 and advances y by 146. The cell number also indexes picture_cells
// without a check, so it has to be within 0 to 9.
void Picture(int area, int* y, int cell) {
    const NAD_EC5_PICTURE_CELL c = Get_EC5_Picture_Cell(cell);
    Add_Draw_Callback_to_SVA(area, 6, *y, 6 + c.width - 1, *y + c.height - 1, &picture_cells[cell],
                             [](int x0, int y0, int x1, int y1, void* data) {
                                 Draw_EC5_Sheet_Picture(x0, y0, x1, y1, static_cast<const int*>(data));
                             });
    *y += c.height + 16;
}

void Text(int area, int* y, const char* text) {
    Add_Text_to_SVA(area, 10, *y, text, kTextFont, BLACK_CI, 0);
    *y += kRow;
}

// A row: its label on the left and up to three fields from x 200 on, 60 px apart.
void Fields(int area, int* y, const char* label, double* a, double* b, double* c, const char* format, int* enabled) {
    Add_Filled_Rectangle_to_SVA(area, 4, *y - 13, 382, *y + 5, Row_Colour());
    Add_Text_to_SVA(area, 10, *y, label, kTextFont, BLACK_CI, 0);
    double* fields[3] = {a, b, c};
    for (int k = 0; k < 3; ++k)
        if (fields[k]) {
            // The column position depends on k, not on how many fields are present, so a null
            // pointer leaves its place empty: the fields sit at x 200, 260 and 320.
            Add_Float_Field_to_SVA(area, 200 + 60 * k, *y, fields[k], format, kTextFont, BLACK_CI, enabled);
            Note_NAD_Sheet_Field(fields[k], *y);
        }
    *y += kRow;
}

void Check(int area, int* y, const char* label, int* value, int* enabled, const char* explanation = "") {
    Add_Check_Box_to_SVA(area, 30, *y, label, kTextFont, BLACK_CI, value, enabled);
    if (*explanation) Add_Text_to_SVA(area, 206, *y, explanation, kTextFont, BLACK_CI, 0);
    *y += kRow;
}

// Draws the left and right boxes and leaves the middle free for a symbol, field or check box.
// Unlike the other row helpers it does not advance y, so the caller can add to the same line and
// must step on itself.
void Table_Row(int area, int* y, const char* chapter, const char* explanation) {
    Add_Filled_Rectangle_to_SVA(area, 4, *y - 13, 56, *y + 5, Row_Colour());
    Add_Filled_Rectangle_to_SVA(area, 200, *y - 13, 382, *y + 5, Row_Colour());
    if (*chapter) Add_Text_to_SVA(area, 10, *y, chapter, kSymbolFont, BLACK_CI, 0);
    if (*explanation) Add_Text_to_SVA(area, 206, *y, explanation, kTextFont, BLACK_CI, 0);
}

void Gamma_Row(int area, int* y, double* value, const char* explanation, int* enabled) {
    Table_Row(area, y, "", explanation);
    Add_Text_to_SVA(area, 67, *y, "γ"_cp, kSymbolFont, BLACK_CI, 0);
    // Set 3 pixels lower and directly right of the symbol so that it reads as a subscript.
    Add_Text_to_SVA(area, 75, *y + 3, "M", kTextFont, BLACK_CI, 0);
    Add_Float_Field_to_SVA(area, 136, *y, value, "%5.2f", kTextFont, BLACK_CI, enabled);
    Note_NAD_Sheet_Field(value, *y);
    *y += kRow;
}

// The check box is added after the boxes and texts of the row, which makes it the row's last
// element; the callback set after the crack-factor row builds on that order.
void Switch_Row(int area, int* y, const char* chapter, const char* label, int* value, const char* explanation,
                int* enabled) {
    Table_Row(area, y, chapter, explanation);
    Add_Check_Box_to_SVA(area, 80, *y, label, kTextFont, BLACK_CI, value, enabled);
    *y += kRow;
}

}  // namespace

// Numbers outside 1 to 9 yield the empty entry 0, so callers get a zero size and no out-of-range
// read.
NAD_EC5_PICTURE_CELL Get_EC5_Picture_Cell(int cell) { return cell >= 1 && cell <= 9 ? kCells[cell] : kCells[0]; }

int* Get_EC5_Sheet_Section_State(int position) {
    return position >= 0 && position < EC5_RULE_FLAG_COUNT ? &section_open[position] : nullptr;
}

// A null pointer or a number outside 1 to 9 draws nothing. Otherwise the source rectangle is cut
// from the strip with inclusive corners: cell 3 is columns 0 to 367 and rows 244 to 303.
void Draw_EC5_Sheet_Picture(int x, int y, int x1, int y1, const int* cell) {
    if (!cell || *cell < 1 || *cell > 9) return;
    const NAD_EC5_PICTURE_CELL c = kCells[*cell];
    pxDrawPartialTransparentDIB(NAD_EC5_PICTURE_STRIP, 0, c.y0, c.width - 1, c.y0 + c.height - 1, x, y, x1, y1, 201, -1,
                                255, 251, 240);
}

// Translates the check box state into the block's mode: 0 becomes 1 (fixed factors), anything else
// 2 (national formulas). The mode is returned even when no block has been set yet.
int Set_EC5_Crack_Factor_Mode(int value) {
    const int mode = value ? 2 : 1;
    if (edited_block) edited_block->k_cr_mode = mode;
    return mode;
}

// Rebuilds the whole sheet from the block. One y runs down the page and each helper moves it on,
// so the order of the calls is the order on screen. A section whose rule flag is off adds nothing,
// and a closed one adds its headline alone. Fields are bound to the block's members directly, so
// there is no separate step that copies values back. Returns the y after the last row, or 0
// without a block.
int Add_EC5_Sheet_Content(int area, NAD_EC5_BLOCK* b, int editable) {
    // The words, the noted fields and the area are reset together, because the old elements still
    // point at the words being dropped here.
    enable_words.clear();
    Forget_NAD_Sheet_Fields();
    Clear_SVA(area);
    // Without a block the area is still updated, so the cleared state is shown and no old fields
    // remain.
    if (!b) {
        Update_SVA(area);
        return 0;
    }
    edited_block = b;
    // Has to run before the first flag is read, as the flags decide which sections are added.
    Set_EC5_Rule_Flags();
    auto flag = [](int k) { return Get_EC5_Rule_Flag(k) != 0; };
    // One enable word shared by most fields; the fixed crack factors further down get their own.
    int* on = Enabled(editable);
    int y = 20;
    if (flag(0)) {
        Add_Text_to_SVA(area, 10, y, "Parameter für alle vemo-Stabwerksprogramme"_cp, FONT_NORMAL_BOLD, BLACK_CI, 0);
        y += 25;
    }
    // The flag is tested first, so a hidden section neither draws its bar nor moves y.
    if (flag(1) && Headline(area, &y, "Materialsicherheitsbeiwerte", 1)) {
        Picture(area, &y, 1);
        Text(area, &y, "ständig und vorübergehend:"_cp);
        Fields(area, &y, "   Vollholz", &b->gamma_M_solid, nullptr, nullptr, "%4.2f", on);
        Fields(area, &y, "   Brettschichtholz", &b->gamma_M_glulam, nullptr, nullptr, "%4.2f", on);
        Picture(area, &y, 2);
        Fields(area, &y, "außergewöhnlich: alle Arten"_cp, &b->gamma_M_accidental, nullptr, nullptr, "%4.2f", on);
        Fields(area, &y, "Brandschutz: alle Arten", &b->gamma_M_fire, nullptr, nullptr, "%4.2f", on);
    }
    if (flag(2) && Headline(area, &y, "Modifikationsbeiwerte", 2)) {
        Text(area, &y, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.1 (Ausschnitt):");
        Picture(area, &y, 6);
        Text(area, &y, "KLED                                   Nutzungsklasse 1, 2, 3");
        static const char* const classes[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};
        // Rows of k_mod are the load-duration classes from permanent to very short, columns the
        // service classes 1 to 3.
        for (int k = 0; k < 5; ++k) {
            // The names in the array are UTF-8 and are converted here, as the _cp suffix does for
            // single literals.
            const std::string label = textbytes::Utf8_To_Cp(classes[k]);
            Fields(area, &y, label.c_str(), &b->k_mod[k][0], &b->k_mod[k][1], &b->k_mod[k][2], "%4.2f", on);
        }
        Text(area, &y, "nach DIN EN 1995-1-1-NA (Deutschland) Tab. NA.1 Index (b):");
        Picture(area, &y, 9);
        Check(area, &y, "Index (b) anwenden", &b->na1_index_b, on);
    }
    if (flag(3) && Headline(area, &y, "Verformungsbeiwerte", 3)) {
        Text(area, &y, "nach DIN EN 1995-1-1 Abschnitt 3.1.3 Tab. 3.2 (Ausschnitt):");
        Picture(area, &y, 7);
        Text(area, &y, "                                          Nutzungsklasse 1, 2, 3");
        Fields(area, &y, "k def", &b->k_def[0], &b->k_def[1], &b->k_def[2], "%4.2f", on);
    }
    if (flag(4) && Headline(area, &y, "Verformungsgrenzwerte", 4)) {
        Text(area, &y, "gemäß DIN EN 1995-1-1 Abschnitt 7.2 Tab. 7.2:"_cp);
        Picture(area, &y, 3);
        Text(area, &y, "Grenzwerte l / ...                        normal,  Kragarm");
        // Rows of w_limits follow these three names; column 0 is the normal case and column 1 the
        // cantilever. The value is the divisor of the length, so 300 stands for l/300.
        const char* const limits[3] = {"w inst", "w fin", "w net,fin"};
        for (int k = 0; k < 3; ++k)
            Fields(area, &y, limits[k], &b->w_limits[k][0], &b->w_limits[k][1], nullptr, "%3.0f", on);
    }
    if (flag(5) && Headline(area, &y, "Tragfähigkeit: Rissfaktor"_cp, 5)) {
        Picture(area, &y, 4);
        Add_Radio_Button_to_SVA(area, 30, y, "k cr fest vorgeben", kTextFont, BLACK_CI, 1, &b->k_cr_mode, on);
        y += kRow;
        // Noted after the step to the next row, so the recorded y is that of the second button,
        // the one that selects mode 2.
        Note_NAD_Sheet_Field(&b->k_cr_mode, y);
        Add_Radio_Button_to_SVA(area, 30, y, "k cr nach NA-DE (Formeln)", kTextFont, BLACK_CI, 2, &b->k_cr_mode, on);
        y += kRow;
        // The fixed factors can be edited only in mode 1: with editable 1 and mode 2 the word is
        // 0. It is worked out at build time, so a change of mode reaches these fields with the
        // next build.
        int* fixed = Enabled(editable && b->k_cr_mode == 1);
        Fields(area, &y, "Voll- und Brettschichtholz", &b->k_cr_solid, nullptr, nullptr, "%4.2f", fixed);
        Fields(area, &y, "Andere", &b->k_cr_other, nullptr, nullptr, "%4.2f", fixed);
    }
    // The number is the rule position, not the place on the sheet, which is why 8 comes between 5
    // and 6. It must match in the flag test and the headline, or the section would use another
    // one's open state.
    if (flag(8) && Headline(area, &y, "Tragfähigkeit: Nachweis der Torsionsspannungen"_cp, 8)) {
        Picture(area, &y, 5);
        // As the labels put it, the factor multiplies h/b and the next field caps the result:
        // factor 0.15 with h/b = 2 gives 1.30.
        Fields(area, &y, "k shape = 1 + Faktor h/b", &b->k_shape_factor, nullptr, nullptr, "%4.2f", on);
        Fields(area, &y, "jedoch maximal", &b->k_shape_max, nullptr, nullptr, "%4.2f", on);
    }
    if (flag(6) && Headline(area, &y, "Gebrauchstauglichkeit: 3. Teilnachweis", 6)) {
        Picture(area, &y, 8);
        Add_Radio_Button_to_SVA(area, 30, y, "charakteristische Kombination", kTextFont, BLACK_CI, 1,
                                &b->w_net_fin_mode, on);
        y += kRow;
        Add_Radio_Button_to_SVA(area, 30, y, "quasiständige Kombination (NA.A1)"_cp, kTextFont, BLACK_CI, 2,
                                &b->w_net_fin_mode, on);
        y += kRow;
    }
    // Position 0 is used twice: its flag also controls the general heading at the top, but the
    // open state affects this section alone.
    if (flag(0) && Headline(area, &y, "Biegedrillknicken: Berechnung der bezogenen Kippschlankheit", 0)) {
        Text(area, &y, "DIN EN 1995-1-1 Abschnitt 6.3.3:  Faktor gemäß NCI Zu 6.3.3(2)"_cp);
        Fields(area, &y, "Faktor   (nur für Brettschichtholz)"_cp, &b->ltb_nci_factor, nullptr, nullptr, "%4.2f", on);
    }
    if (flag(7) && Headline(area, &y, "EN 1995-1-1 (Eurocode 5, Grundnorm)", 7)) {
        Add_Text_to_SVA(area, 10, y, "Kapitel", FONT_NORMAL_BOLD, BLACK_CI, 0);
        Add_Text_to_SVA(area, 67, y, "Parameter", FONT_NORMAL_BOLD, BLACK_CI, 0);
        Add_Text_to_SVA(area, 206, y, "Erläuterung"_cp, FONT_NORMAL_BOLD, BLACK_CI, 0);
        Add_Line_to_SVA(area, 4, y + 6, 382, y + 6, BLACK_CI);
        // More than a normal row, to clear the rule drawn at y + 6: the first box then starts at y
        // + 17.
        y += 30;
        Switch_Row(area, &y, "2.3.1.2", "Tabelle NA.1 anwenden", &b->na1_load_duration, "Zuordnung von Einwirkungen zu",
                   on);
        Table_Row(area, &y, "(2)P", "Klassen der Lasteinwirkungsdauer");
        y += kRow;
        Table_Row(area, &y, "2.4.1", "Teilsicherheitsbeiwerte");
        y += kRow;
        Table_Row(area, &y, "Tab. 2.3", "");
        y += 4;
        // Solid timber, glulam and the accidental factor are the same members as in the
        // safety-factor section above, so both places edit one value.
        struct {
            double* value;
            const char* text;
        } const gammas[] = {
            {&b->gamma_M_solid, "Vollholz"},
            {&b->gamma_M_glulam, "Brettschichtholz"},
            {&b->gamma_M_clt, "Brettsperrholz"},
            {&b->gamma_M_lvl, "LVL, Sperrholz, OSB"},
            {&b->gamma_M_particle, "Spanplatten"},
            {&b->gamma_M_hard_fibre, "Harte Faserplatten"},
            {&b->gamma_M_medium_fibre, "Mittelharte Faserplatten"},
            {&b->gamma_M_mdf, "MDF-Faserplatten"},
            {&b->gamma_M_soft_fibre, "Weiche Faserplatten"},
            {&b->gamma_M_connections, "Verbindungen"},
            {&b->gamma_M_nail_plates, "Nagelplatten"},
            {&b->gamma_M_accidental, "Außergewöhnliche Kombinationen"},
        };
        for (const auto& g : gammas) {
            const std::string text = textbytes::Utf8_To_Cp(g.text);
            Gamma_Row(area, &y, g.value, text.c_str(), on);
        }
        // Any base type other than 0 adds the remaining material factors and the national
        // switches; type 0 shows the two crack factors as plain fields instead.
        if (b->base_type != 0) {
            Gamma_Row(area, &y, &b->gamma_M_steel, "Stahl in Verbindungen", on);
            Gamma_Row(area, &y, &b->gamma_M_gypsum, "Gipskarton, etc.", on);
            Switch_Row(area, &y, "3.1.3", "Tabelle NA.4 anwenden", &b->na4_kmod, "Modifikationsbeiwerte", on);
            Switch_Row(area, &y, "8.3.2", "Tabelle NA.15 anwenden", &b->na15_nails,
                       "fax, fhead für profilierte Nägel"_cp, on);
            Switch_Row(area, &y, "8.3.1.2", "NA.11 anwenden", &b->na11_penetration, "Holz-Holz-Nagelverbindungen", on);
            Table_Row(area, &y, "(2)P", "Einschlagtiefen > 4 d");
            y += kRow;
            // Refreshed from the block before the row is added, so that the box starts out
            // matching the radio buttons: mode 2 gives 1, mode 1 gives 0.
            crack_check = b->k_cr_mode == 2 ? 1 : 0;
            Switch_Row(area, &y, "6.1.7", "k cr nach NA-DE anwenden", &crack_check, "GZT: Schub", on);
            // The call names no element, so it has to follow directly after the row whose check
            // box it serves; a row inserted between them would take the callback. It is needed
            // because the box changes crack_check, not the block.
            Set_SVA_Element_Callback(area, [](int value) { Set_EC5_Crack_Factor_Mode(value); });
            Switch_Row(area, &y, "8.5.3", "Gewindestangen nach NA-DE", &b->threaded_rods, "Gewindestangen zulassen",
                       on);
            Switch_Row(area, &y, "6.3.3", "Biegedrillknicken nach NA-DE", &b->ltb_national, "Biegedrillknicknachweis",
                       on);
            Switch_Row(area, &y, "8.2.4", "Vereinfachtes Verfahren nach NA-DE", &b->simplified_fasteners,
                       "Verbindungsmittel", on);
            Switch_Row(area, &y, "9.2.4.2", "NA.20 anwenden", &b->na20_reduction, "Abminderung d. Tragfähigkeit"_cp,
                       on);
            Switch_Row(area, &y, "", "NA.21 anwenden", &b->na21_increase, "Erhöhung d. Tragfähigkeit"_cp, on);
            Switch_Row(area, &y, "", "NA.8.1.6 anwenden", &b->na816_tension, "Zugverbindungen", on);
            Switch_Row(area, &y, "", "NA.8.6 (NA.7) anwenden", &b->na7_hole, "Bohrloch Stahlteil", on);
        } else {
            Table_Row(area, &y, "6.1.7", "GZT: Schub");
            y += kRow;
            Table_Row(area, &y, "(2)", "Voll- und Brettschichtholz");
            // Placed before y is advanced, so the symbol and its field land between the boxes of
            // the row just drawn.
            Add_Text_to_SVA(area, 67, y, "k cr", kTextFont, BLACK_CI, 0);
            Add_Float_Field_to_SVA(area, 136, y, &b->k_cr_solid, "%5.2f", kTextFont, BLACK_CI, on);
            y += kRow;
            Table_Row(area, &y, "", "Andere");
            Add_Text_to_SVA(area, 67, y, "k cr", kTextFont, BLACK_CI, 0);
            Add_Float_Field_to_SVA(area, 136, y, &b->k_cr_other, "%5.2f", kTextFont, BLACK_CI, on);
            y += kRow;
        }
    }
    Update_SVA(area);
    return y;
}

// The block is handed on as a void pointer with a byte size, which suits only types that may be
// copied as raw bytes. A member such as std::string would stop the build here.
static_assert(std::is_trivially_copyable_v<NAD_EC5_BLOCK>);

int Edit_NAD_EC5_Block(NAD_EC5_BLOCK* block, int editable) {
    // The shared sheet runner knows the block only as void*, so the lambda restores the type
    // before building the content. It must match the pointer and size passed alongside.
    return Run_NAD_Parameter_Sheet(
        "EC5-Parameter",
        [](int area, void* b, int e) { return Add_EC5_Sheet_Content(area, static_cast<NAD_EC5_BLOCK*>(b), e); }, block,
        sizeof *block, editable);
}
