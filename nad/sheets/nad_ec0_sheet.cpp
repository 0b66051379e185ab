// The parameter sheet of the load-factor block (see nad_ec0_sheet.h).
#include "nad/sheets/nad_ec0_sheet.h"

#include <cstring>
#include <deque>
#include <type_traits>

#include "base/textbytes.h"
#include "nad/nad_profiles.h"
#include "nad/sheets/nad_parameter_sheets.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/sva.h"

namespace {

constexpr int kTextFont = 4098;
constexpr int kSymbolFont = 4096;
constexpr int kRow = 18;
constexpr unsigned char kMark = 0xCE;

// The check boxes in the headlines write these words through their addresses, so the open state
// survives each rebuild of the sheet.
int part_open[2] = {1, 1};
int always = 1;
// Fields keep the address of their enable word. A deque leaves existing elements in place on
// push_back, where a vector could move them and leave the fields with dangling pointers.
std::deque<int> enable_words;

// The returned pointer is valid until Show_NAD_EC0_Sheet clears the deque at its next call.
int* Enabled(int editable) {
    enable_words.push_back(editable ? 1 : 0);
    return &enable_words.back();
}

int Bar_Colour() { return Nearest_RGB_Color(83, 217, 190); }
int Grid_Colour() { return Nearest_RGB_Color(192, 192, 192); }

// Draws the bar with its check box and returns whether the part is open, so the caller can chain
// the tables behind it. The check box stays enabled in a read-only sheet, so parts can still be
// opened there.
bool Headline(int area, int* y, const char* title, int part) {
    Add_Filled_Rectangle_to_SVA(area, 4, *y - 13, 382, *y + 6, Bar_Colour());
    Add_Check_Box_to_SVA(area, 26, *y, title, FONT_NORMAL_BOLD, BLACK_CI, &part_open[part], &always);
    Note_NAD_Sheet_Field(&part_open[part], *y);
    *y += 28;
    return part_open[part] != 0;
}

void Title(int area, int* y, const char* title) {
    Add_Text_to_SVA(area, 10, *y, title, FONT_NORMAL_BOLD, BLACK_CI, 0);
    *y += kRow + 2;
}

// Column heads: a Greek letter with its subscript at each x.
void Heads(int area, int* y, const char* letter, const char* const subscripts[], const int xs[], int n) {
    // The letter and its subscript sit 8 and 16 pixels right of the field's x, which places the
    // head over the field that Row adds at the same x.
    for (int k = 0; k < n; ++k) {
        Add_Text_to_SVA(area, xs[k] + 8, *y, letter, kSymbolFont, BLACK_CI, 0);
        Add_Text_to_SVA(area, xs[k] + 16, *y + 3, subscripts[k], kTextFont, BLACK_CI, 0);
    }
    Add_Line_to_SVA(area, 4, *y + 6, 382, *y + 6, BLACK_CI);
    *y += kRow + 2;
}

// One table row: label (and code), fields at xs (a null value leaves its column with `blank`).
void Row(int area, int* y, const std::string& label, const char* code, double* const values[], const int xs[], int n,
         const char* format, int* enabled, const char* blank = "") {
    Add_Text_to_SVA(area, 10, *y, label.c_str(), kTextFont, BLACK_CI, 0);
    if (code && *code) Add_Text_to_SVA(area, 172, *y, code, kTextFont, BLACK_CI, 0);
    for (int k = 0; k < n; ++k) {
        // The field works on the block's own number, with no copy in between. The noted position
        // is the row's y, the same one the field gets.
        if (values[k]) {
            Add_Float_Field_to_SVA(area, xs[k], *y, values[k], format, kTextFont, BLACK_CI, enabled);
            Note_NAD_Sheet_Field(values[k], *y);
        } else if (*blank) {
            Add_Text_to_SVA(area, xs[k] + 12, *y, blank, kTextFont, BLACK_CI, 0);
        }
    }
    Add_Line_to_SVA(area, 4, *y + 5, 382, *y + 5, Grid_Colour());
    *y += kRow;
}

// Plain UTF-8, converted in Gamma_Tables when drawn. The order is the order of the situations in
// the gamma arrays, since one index serves both.
const char* const kSituations[NAD_EC0_SITUATIONS] = {
    "ständige und vorübergehende Bemessungssituation", "außergewöhnliche Bemessungssituation",
    "Erdbebenbemessungssituation", "Gebrauchstauglichkeit und Ermüdung"};

// Draws one table per situation from a gamma array laid flat, situation after situation. With 8
// actions per situation, action 3 of situation 2 is row 2 * 8 + 3 = 19.
void Gamma_Tables(int area, int* y, double (*gamma)[2], int actions, const char* const labels[], int per_situation,
                  int skip_in_seismic, int* enabled) {
    static const char* const subs[2] = {"F,sup", "F,inf"};
    static const int xs[2] = {250, 315};
    for (int s = 0; s < NAD_EC0_SITUATIONS; ++s) {
        Title(area, y, textbytes::Utf8_To_Cp(kSituations[s]).c_str());
        Heads(area, y, "γ"_cp, subs, xs, 2);
        for (int a = 0; a < actions; ++a) {
            // The skipped row keeps its values in the block, and the index of the rows after it
            // does not shift. The bridge tables pass -1, which matches no action.
            if (s == NAD_EC0_SEISMIC && a == skip_in_seismic) continue;
            double* const values[2] = {&gamma[s * per_situation + a][0], &gamma[s * per_situation + a][1]};
            Row(area, y, EC0_Screen_Label(labels[a]), "", values, xs, 2, "%5.2f", enabled);
        }
        *y += 8;
    }
}

void Psi_Table(int area, int* y, const char* title, double (*psi)[3], int rows, const char* const labels[],
               int* enabled, bool rail) {
    static const char* const subs[3] = {"0", "1", "2"};
    static const int xs[3] = {230, 280, 330};
    Title(area, y, title);
    Heads(area, y, "ψ"_cp, subs, xs, 3);
    for (int r = 0; r < rows; ++r) {
        // The rows LM 71, SW/0 and the horizontal earth pressure take the track factor a for psi1.
        const bool track = rail && (r == 0 || r == 1 || r == 8);
        // A null pointer makes Row print the letter a in the psi1 column instead of a field, so
        // the stored psi1 of these rows is not editable here. The row numbers in `track` depend on
        // the order of the railway labels.
        double* const values[3] = {&psi[r][0], track ? nullptr : &psi[r][1], &psi[r][2]};
        Row(area, y, EC0_Screen_Label(labels[r]), "", values, xs, 3, "%4.2f", enabled, track ? "a" : "");
    }
    *y += 8;
}

}  // namespace

// Copies byte by byte and drops each mark together with its following byte: s, mark, \, k, mark,
// r, blank becomes "sk". A mark at the very end is dropped alone, so the loop never steps over the
// terminating zero. A null label gives an empty string.
std::string EC0_Screen_Label(const char* label) {
    std::string out;
    for (const char* p = label ? label : ""; *p; ++p) {
        if (static_cast<unsigned char>(*p) == kMark) {
            if (p[1]) ++p;
            continue;
        }
        out += *p;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

int* Get_EC0_Sheet_Part_State(int part) { return part == 0 || part == 1 ? &part_open[part] : nullptr; }

// Builds the sheet from scratch on each call. The old enable words and field notes go first, then
// the area is cleared, and new fields are added with pointers into the block; the block must
// therefore outlive the sheet's content.
int Show_NAD_EC0_Sheet(int area, NAD_EC0_BLOCK* b, int editable) {
    enable_words.clear();
    Forget_NAD_Sheet_Fields();
    Clear_SVA(area);
    if (!b) {
        Update_SVA(area);
        return 0;
    }
    Read_Application_Profiles();
    // One word serves all number fields of this build, so they are enabled or locked together.
    int* on = Enabled(editable);
    int y = 20;
    // The rule is asked before the headline: a hidden part draws no bar and takes no height, while
    // a closed one still shows its bar.
    if (Is_NAD_Rule_Shown(0, 0) && Headline(area, &y, "Faktoren für den Hochbau"_cp, 0)) {
        Gamma_Tables(area, &y, &b->building_gamma[0][0], NAD_EC0_BUILDING_ACTIONS, NAD_EC0_BUILDING_ACTION_LABELS,
                     NAD_EC0_BUILDING_ACTIONS, 5, on);
        static const char* const subs[4] = {"0", "1", "2", "2E"};
        static const int xs[4] = {206, 249, 292, 335};
        Title(area, &y, "Kombinationsbeiwerte");
        Heads(area, &y, "ψ"_cp, subs, xs, 4);
        for (int c = 0; c < NAD_EC0_BUILDING_CATEGORIES; ++c) {
            double* const values[4] = {&b->building_psi[c][0], &b->building_psi[c][1], &b->building_psi[c][2],
                                       &b->building_psi[c][3]};
            const char* code = NAD_EC0_BUILDING_CATEGORY_CODES[c];
            // A code of "-" stands for a category without code and leaves the code column empty.
            Row(area, &y, EC0_Screen_Label(NAD_EC0_BUILDING_CATEGORY_LABELS[c]), std::strcmp(code, "-") ? code : "",
                values, xs, 4, "%4.2f", on);
        }
        y += 8;
    }
    if (Is_NAD_Rule_Shown(0, 1) && Headline(area, &y, "Faktoren für den Brückenbau"_cp, 1)) {
        Gamma_Tables(area, &y, &b->bridge_gamma[0][0], NAD_EC0_BRIDGE_ACTIONS, NAD_EC0_BRIDGE_ACTION_LABELS,
                     NAD_EC0_BRIDGE_ACTIONS, -1, on);
        Psi_Table(area, &y, "Kombinationsbeiwerte Straßenbrücken"_cp, b->road_psi, NAD_EC0_ROAD_ROWS,
                  NAD_EC0_ROAD_LABELS, on, false);
        Psi_Table(area, &y, "Kombinationsbeiwerte Fußgängerbrücken"_cp, b->foot_psi, NAD_EC0_FOOT_ROWS,
                  NAD_EC0_FOOT_LABELS, on, false);
        Psi_Table(area, &y, "Kombinationsbeiwerte Eisenbahnbrücken"_cp, b->rail_psi, NAD_EC0_RAIL_ROWS,
                  NAD_EC0_RAIL_LABELS, on, true);
        static const int xs[3] = {230, 280, 330};
        // The three track factors are shown side by side in one row, under the same columns as the
        // railway psi values above.
        double* const a[3] = {&b->rail_a[0], &b->rail_a[1], &b->rail_a[2]};
        Row(area, &y, "a  (1, 2, 3 und mehr Gleise belastet)", "", a, xs, 3, "%4.2f", on);
    }
    Update_SVA(area);
    return 0;
}

// The block is handed on as an untyped pointer with its size, so it has to stay a type whose bytes
// may be copied as they are.
static_assert(std::is_trivially_copyable_v<NAD_EC0_BLOCK>);

int Edit_NAD_EC0_Block(NAD_EC0_BLOCK* block, int editable) {
    // The lambda captures nothing and gets the block back as void*; its cast must name the same
    // type as `block`.
    return Run_NAD_Parameter_Sheet(
        "EC0-Parameter",
        [](int area, void* b, int e) { return Show_NAD_EC0_Sheet(area, static_cast<NAD_EC0_BLOCK*>(b), e); }, block,
        sizeof *block, editable);
}
