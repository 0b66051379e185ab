// Dialog kit: grade lists and the parameter panels of concrete and reinforcing steel.
#include "sheetkit/grade_panels.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/dialog_driver.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/sva.h"
#include "ubtools/ubko.h"

namespace {

// Builds pick lists of material grades as parallel arrays, lays out the rows in which a grade is
// chosen, and edits the parameters of a free grade. A list maker fills the arrays, the choice row
// works on the caller's position, and the panels translate that position back into number and
// flags to decide which further rows follow. For the free grade the parameters appear inline, or a
// link stores a marker that the next build of the panel consumes by opening a modal dialog. The
// dialog pages receive only an area, so the record being edited reaches them through file-level
// pointers.
constexpr int kConcreteMarker = 1;
constexpr int kSteelMarker = 2;
constexpr char kCoefficient[] = "\xBA";  // glyph of the coefficient symbol
constexpr char kStrain[] = "\xBE";       // glyph of the strain symbol
constexpr char kPerMille[] = "\x89";
constexpr char kDensityUnit[] = "kg/m\xFA";
const char* const kStress = "MN/m²"_cp.c_str();

int panel_mode = 0;
int concrete_request = 0;
int steel_request = 0;
// Kept between calls and initialised once, at the first edit; titles, sizes and build functions
// are written again on each call.
SHEET_DIALOG concrete_dialog, steel_dialog;
SHEET_PAGE concrete_page, steel_page;
bool concrete_set_up = false, steel_set_up = false;
CONCRETE_GRADE* concrete_edited = nullptr;
REBAR_GRADE* steel_edited = nullptr;
// State of elements that are enabled in every build. File-level storage keeps the address valid
// after a builder has returned.
int always = 1;
int read_only = -1;

const char* const kOldConcrete[] = {"B15", "B25", "B35", "B45", "B55"};
// The order fixes the grade numbers: index i becomes number 5 + i, so C12/15 is 5, C25/30 is 8 and
// C100/115 is 19, directly below FREE_CONCRETE_NUMBER.
const char* const kConcrete[] = {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37", "C35/45",  "C40/50",  "C45/55",
                                 "C50/60", "C55/67", "C60/75", "C70/85", "C80/95", "C90/105", "C100/115"};
// Numbered from 5 as well, so LC25/28 shares number 8 with C25/30; only the GRADE_LIGHTWEIGHT flag
// tells them apart.
const char* const kLightweight[] = {"LC12/13", "LC16/18", "LC20/22", "LC25/28", "LC30/33", "LC35/38",
                                    "LC40/44", "LC45/50", "LC50/55", "LC55/60", "LC60/66"};

// The capacity is not stored in the list, so the caller must pass one that covers every later Put.
// Slots not yet filled carry number -1, the same as a separator.
GRADE_LIST* New_List(int capacity, int text_length) {
    auto* list = static_cast<GRADE_LIST*>(Realloc_Block(nullptr, static_cast<int>(sizeof(GRADE_LIST)), 1));
    list->text_length = text_length;
    list->texts = static_cast<char*>(Realloc_Block(nullptr, capacity * text_length, 1));
    list->colours = static_cast<int*>(Realloc_Block(nullptr, capacity * static_cast<int>(sizeof(int)), 1));
    list->flags = static_cast<int*>(Realloc_Block(nullptr, capacity * static_cast<int>(sizeof(int)), 1));
    list->numbers = static_cast<int*>(Realloc_Block(nullptr, capacity * static_cast<int>(sizeof(int)), 1));
    for (int i = 0; i < capacity; ++i) list->numbers[i] = -1;
    return list;
}

// Appends one row at the index count without checking the capacity. The text is cut to text_length
// - 1 characters; "C100/115" with its terminator just fills the 9 bytes of a concrete text.
void Put(GRADE_LIST* list, const char* text, int colour, int flags, int number) {
    const int i = list->count++;
    std::snprintf(list->texts + static_cast<std::ptrdiff_t>(i) * list->text_length,
                  static_cast<std::size_t>(list->text_length), "%s", text);
    list->colours[i] = colour;
    list->flags[i] = flags;
    list->numbers[i] = number;
}

// The number -1 is what the position handling recognises as a separator; the flag bit only marks
// the row for callers that read the flags array.
void Separator(GRADE_LIST* list) { Put(list, "-------", Nearest_RGB_Color(234, 164, 0), GRADE_SEPARATOR, -1); }

// The position moved up over separators (not below 0).
int Walk_Back(const GRADE_LIST* list, int position) {
    while (position > 0 && position < list->count && list->numbers[position] == -1) --position;
    // A position at or past the count comes back unchanged, because the range test precedes the
    // array access. In the long steel list the separators at 3 and 6 lead to 2 and 5.
    return position;
}

// Without a record being edited the page stays empty.
void Concrete_Page_Build(int area, int) {
    if (concrete_edited) Add_Area_Concrete_Parameters(area, 20, 0, concrete_edited);
}
void Steel_Page_Build(int area, int) {
    if (steel_edited) Add_Area_Rebar_Parameters(area, 20, 15, steel_edited);
}

// Returned by value: the callers use c_str() within the same call expression, which keeps the
// temporary alive until that call ends.
std::string Tools_Picture(const char* name) { return SVA_Picture_Path("tools") + "/" + name; }

// A row: label or symbol at x, the field at x + 75, the unit 3 pixels behind it.
void Symbol_Row(int x, int y, const char* symbol, const char* index, double* value, double factor, int w, int d,
                const char* unit, const int* state) {
    // The factor leads from the record's unit to the shown one: with 0.001 an f_ck of 25000 kN/m²
    // appears as 25. The unit is placed by the width the field reports, and a null unit leaves it
    // out.
    Add_Area_Symbol(x, y, symbol, index, &always);
    const int width = Add_Area_Float_Field(x + 75, y, value, factor, w, d, state);
    if (unit) Add_Area_Label(x + 75 + width + 3, y, unit, &always);
}

}  // namespace

// The capacity of 35 is exactly the fullest list: 5 old grades, 15 normal, 11 lightweight, "frei"
// and 3 separators. A new grade or group needs a larger number here. A short list without
// GRADE_OLD_CONCRETE comes back empty.
GRADE_LIST* Make_Concrete_Grade_List(int long_list, int flags) {
    GRADE_LIST* list = New_List(long_list ? 35 : 5, CONCRETE_TEXT_BYTES);
    list->long_list = long_list;
    const int green = Nearest_RGB_Color(0, 164, 0);
    if (flags & GRADE_OLD_CONCRETE) {
        for (int i = 0; i < 5; ++i) Put(list, kOldConcrete[i], green, GRADE_OLD_CONCRETE, i);
        if (!long_list) return list;
        // Added only behind the old grades, so a list never starts with a separator and walking
        // back from one always ends on a grade.
        Separator(list);
    }
    if (!long_list) return list;
    for (int i = 0; i < 15; ++i) Put(list, kConcrete[i], BLACK_CI, 0, 5 + i);
    if (flags & GRADE_LIGHTWEIGHT) {
        Separator(list);
        const int brown = Nearest_RGB_Color(155, 126, 66);
        for (int i = 0; i < 11; ++i) Put(list, kLightweight[i], brown, GRADE_LIGHTWEIGHT, 5 + i);
    }
    if (flags & GRADE_FREE_CONCRETE) {
        Separator(list);
        Put(list, "frei", Nearest_RGB_Color(0, 0, 255), GRADE_FREE_CONCRETE, FREE_CONCRETE_NUMBER);
    }
    // Reached by long lists only; GRADE_COEFFICIENT has no effect on a short one.
    list->coefficient_flag = (flags & GRADE_COEFFICIENT) ? 1 : 0;
    return list;
}

// The capacity of 8 covers three older steels, two current ones, "frei" and two separators. Modes
// 1 and 2 differ in the texts alone; the numbers 3 and 4 are the same, so a stored number fits
// both.
GRADE_LIST* Make_Rebar_Grade_List(int mode) {
    GRADE_LIST* list = New_List(mode ? 8 : 3, REBAR_TEXT_BYTES);
    list->long_list = mode;
    const int green = Nearest_RGB_Color(0, 164, 0);
    Put(list, "BSt 220/340", green, GRADE_OLDER_REBAR, 0);
    Put(list, "BSt 420 S", green, GRADE_OLDER_REBAR, 1);
    Put(list, "BSt 500 S", green, GRADE_OLDER_REBAR, 2);
    if (mode == 0) return list;
    Separator(list);
    Put(list, mode == 2 ? "B500A" : "BSt 500 (A)", BLACK_CI, 0, 3);
    Put(list, mode == 2 ? "B500B" : "BSt 500 (B)", BLACK_CI, 0, 4);
    Separator(list);
    Put(list, "frei", Nearest_RGB_Color(0, 0, 255), GRADE_FREE_REBAR, FREE_REBAR_NUMBER);
    return list;
}

// A result of 0 may mean a hit on the first row or no hit at all. The mask resolves shared
// numbers: 8 without a mask finds C25/30, with GRADE_LIGHTWEIGHT it finds LC25/28.
int Find_Grade_List_Position(const GRADE_LIST* list, int number, int mask) {
    if (!list) return 0;
    for (int i = 0; i < list->count; ++i)
        if (list->numbers[i] == number && (mask == 0 || (list->flags[i] & mask))) return i;
    return 0;
}

// Either output pointer may be null. Positions out of range are answered before the walk, so the
// array reads below stay inside the list.
void Get_Grade_List_Value(const GRADE_LIST* list, int position, int* number, int* flags) {
    if (!list || position < 0 || position >= list->count) {
        if (number) *number = -1;
        if (flags) *flags = 0;
        return;
    }
    position = Walk_Back(list, position);
    if (number) *number = list->numbers[position];
    if (flags) *flags = list->flags[position];
}

// The arrays go first because their pointers live in the list block. The list pointer is passed by
// value, so the caller's own copy is not cleared and must not be used again.
void Free_Grade_List(GRADE_LIST* list) {
    if (!list) return;
    Free_Block(&list->texts);
    Free_Block(&list->colours);
    Free_Block(&list->flags);
    Free_Block(&list->numbers);
    Free_Block(&list);
}

void Set_Material_Panel_Mode(int mode) { panel_mode = mode; }
int* Concrete_Panel_Request() { return &concrete_request; }

int Add_Area_Grade_Choice(int x, int y, GRADE_LIST* list, int* position, const int* state) {
    if (!list || !position) return 0;
    // Corrects the caller's position in place, so a separator that was picked turns into the grade
    // above it before the list is shown. Positions out of range are passed on as they are.
    if (*position >= 0 && *position < list->count && list->numbers[*position] == -1)
        *position = Walk_Back(list, *position);
    return Add_Area_Choice_List(x, y, list->texts, list->colours, list->text_length, list->count, position, state);
}

int Add_Area_Concrete_Grade_Choice(int, int x, int y, int, GRADE_LIST* list, int* position) {
    Set_Area_Text_Colour(BLACK_CI);
    Add_Area_Shadow_Text(x, y, "Betongüte"_cp.c_str(), &always);
    Add_Area_Grade_Choice(x + 75, y, list, position, &always);
    return 0;
}

int Add_Area_Steel_Grade_Choice(int, int x, int y, int, GRADE_LIST* list, int* position) {
    Set_Area_Text_Colour(BLACK_CI);
    Add_Area_Shadow_Text(x, y, "Stahlgüte"_cp.c_str(), &always);
    Add_Area_Grade_Choice(x + 75, y, list, position, &always);
    return 0;
}

int Add_Area_Concrete_Grade_Panel(int area, int x, int y, CONCRETE_GRADE* record, GRADE_LIST* list, int* position) {
    Set_Area_Text_Colour(BLACK_CI);
    Add_Area_Shadow_Text(x, y, "Betongüte"_cp.c_str(), &always);
    // The choice panel takes the x of the field column, not of the label, and finds the label
    // column again at x - 75.
    return Add_Area_Concrete_Choice_Panel(area, x + 75, y, record, list, position);
}

int Add_Area_Concrete_Choice_Panel(int area, int x, int y, CONCRETE_GRADE* record, GRADE_LIST* list, int* position) {
    if (!record || !list || !position) return 0;
    // A click on the link of the previous build is served before any element is added, so the rows
    // below already show the edited record.
    if (concrete_request == kConcreteMarker) {
        // Cleared before the modal dialog runs; a rebuild of this panel during the dialog would
        // otherwise open another one.
        concrete_request = 0;
        Edit_Concrete_Parameters(record);
    }
    concrete_request = 0;
    Add_Area_Grade_Choice(x, y, list, position, &always);
    int used = 0;
    if (*position >= 0 && *position < list->count) {
        int number = -1, flags = 0;
        Get_Grade_List_Value(list, *position, &number, &flags);
        if (number == FREE_CONCRETE_NUMBER) {
            // The parameters start 57 pixels below their y, so the shift by -34 puts the first row
            // at y + 23, right under the choice. Returning here also skips the coefficient row,
            // which the parameter panel brings itself.
            if (panel_mode == 0) return Add_Area_Concrete_Parameters(area, x - 75, y - 34, record);
            Set_Area_Text_Colour(Nearest_RGB_Color(0, 0, 255));
            Add_Area_Click_Text(x - 75, y + 23, "-> Betonparameter definieren", kConcreteMarker, &concrete_request,
                                &always);
            Set_Area_Text_Colour(BLACK_CI);
            return 23;
        }
        // Rows are stacked in steps of 23 and used holds the offset of the last one: a lightweight
        // grade with the coefficient flag has its density at y + 23, the coefficient at y + 46,
        // and returns 46.
        if (flags & GRADE_LIGHTWEIGHT) {
            Add_Area_Label(x - 75, y + 23, "Rohdichte", &always);
            const int w = Add_Area_Density_Field(x, y + 23, &record->rho, &always);
            Add_Area_Label(x + w + 3, y + 23, kDensityUnit, &always);
            used = 23;
        }
    }
    if (list->coefficient_flag) {
        used += 23;
        Symbol_Row(x - 75, y + used, kCoefficient, "c", &record->alpha, 1.0, 8, 3, nullptr, &always);
    }
    return used;
}

// Works like the concrete choice panel, but x is the label column here and the caption is drawn
// too.
int Add_Area_Rebar_Grade_Panel(int area, int x, int y, REBAR_GRADE* record, GRADE_LIST* list, int* position) {
    if (!record || !list || !position) return 0;
    if (steel_request == kSteelMarker) {
        steel_request = 0;
        Edit_Rebar_Parameters(record);
    }
    steel_request = 0;
    Set_Area_Text_Colour(BLACK_CI);
    Add_Area_Shadow_Text(x, y, "Stahlgüte"_cp.c_str(), &always);
    Add_Area_Grade_Choice(x + 75, y, list, position, &always);
    int number = -1;
    Get_Grade_List_Value(list, *position, &number, nullptr);
    if (number != FREE_REBAR_NUMBER) return 0;
    // No shift is needed: the first parameter row lies at y + 23, below the choice row at y.
    if (panel_mode == 0) return Add_Area_Rebar_Parameters(area, x, y, record);
    Set_Area_Text_Colour(Nearest_RGB_Color(0, 0, 255));
    Add_Area_Click_Text(x, y + 23, "-> Stahlparameter definieren", kSteelMarker, &steel_request, &always);
    Set_Area_Text_Colour(BLACK_CI);
    return 23;
}

// A null record adds nothing but still reports the full height. Placed inline at y - 34, the last
// row at offset 207 ends up 173 below the choice row, within the 183 returned.
int Add_Area_Concrete_Parameters(int area, int x, int y, CONCRETE_GRADE* record) {
    if (!record) return 183;
    Add_Bitmap_to_SVA(area, Tools_Picture("kumel_fcd.bmp").c_str(), x + 200, y, x + 420, y + 192,
                      Nearest_RGB_Color(239, 253, 238));
    Add_Area_Label(x, y + 57, "Rohdichte", &always);
    const int w = Add_Area_Density_Field(x + 75, y + 57, &record->rho, &always);
    Add_Area_Label(x + 75 + w + 3, y + 57, kDensityUnit, &always);
    Symbol_Row(x, y + 80, kCoefficient, "c", &record->alpha, 1.0, 8, 3, nullptr, &always);
    Symbol_Row(x, y + 103, "f", "ck", &record->f_ck, 0.001, 8, 2, kStress, &always);
    // The minus sign is drawn as two overlapping labels, while the field scales by -1000: a stored
    // strain of -0.002 shows as 2 behind the sign. Sign and factor must be changed together.
    Add_Area_Label(x + 65, y + 126, "-", &always);
    Add_Area_Label(x + 68, y + 126, "-", &always);
    Symbol_Row(x, y + 126, kStrain, "c2", &record->eps_c2, -1000.0, 8, 3, kPerMille, &always);
    Add_Area_Label(x + 65, y + 149, "-", &always);
    Add_Area_Label(x + 68, y + 149, "-", &always);
    Symbol_Row(x, y + 149, kStrain, "c2u", &record->eps_c2u, -1000.0, 8, 3, kPerMille, &always);
    Symbol_Row(x, y + 172, "n", "c", &record->n, 1.0, 8, 2, nullptr, &always);
    // E_cm follows f_ck while the automatic flag is set; both are held in MN/m² on the page.
    Add_Area_Symbol(x, y + 207, "E", "cm", &always);
    const int fw =
        Add_Area_Float_Field(x + 75, y + 207, &record->E_cm, 0.001, 8, 1, record->flag ? &read_only : &always);
    // Stands after both fields because the record holds MN/m² from there on: an f_ck of 25 goes
    // into the calculation as 25000 kN/m², and the result is scaled back by 0.001.
    if (record->flag) record->E_cm = Calc_Concrete_E_Modulus(record->f_ck * 1000.0) * 0.001;
    const int uw = Add_Area_Label(x + 75 + fw + 3, y + 207, kStress, &always);
    Add_Area_Check_Box(x + 75 + fw + 3 + uw + 15, y + 207, "E-Modul automatisch ermitteln", &record->flag, &always);
    return 183;
}

int Add_Area_Rebar_Parameters(int area, int x, int y, REBAR_GRADE* record) {
    if (!record) return 107;
    Add_Bitmap_to_SVA(area, Tools_Picture("kumel_fyk.bmp").c_str(), x + 220, y, x + 436, y + 141,
                      Nearest_RGB_Color(239, 253, 238));
    Symbol_Row(x, y + 23, "f", "yk", &record->f_yk, 0.001, 8, 2, kStress, &always);
    Symbol_Row(x, y + 46, "f", "tk", &record->f_tk, 0.001, 8, 2, kStress, &always);
    // Steel strain keeps its sign, so the factor is positive and no minus is drawn: 0.05 shows as
    // 50.
    Symbol_Row(x, y + 69, kStrain, "su", &record->eps_uk, 1000.0, 8, 3, kPerMille, &always);
    Symbol_Row(x, y + 92, "E", "s", &record->E_s, 0.001, 8, 1, kStress, &always);
    return 107;
}

int Edit_Concrete_Parameters(CONCRETE_GRADE* record) {
    if (!record) return 0;
    if (!concrete_set_up) {
        Init_Sheet_Dialog(&concrete_dialog);
        Init_Sheet_Pages(1, &concrete_page);
        concrete_set_up = true;
    }
    // Overwrites whatever the record held. The index 3 counts from C12/15 as 0 and is not the list
    // number, which is 8 for the same grade.
    Init_Concrete_Grade(record, 3, 0, 2200.0);
    // The fields write straight into the record, so cancelling needs a full copy, taken while the
    // values are still unscaled.
    const CONCRETE_GRADE copy = *record;
    std::snprintf(concrete_page.label, sizeof concrete_page.label, "Betonparameter");
    std::snprintf(concrete_dialog.title, sizeof concrete_dialog.title, "Freie Definition des Betons");
    concrete_dialog.height = 220;
    concrete_dialog.width = 440;
    concrete_page.horizontal_slider = concrete_page.vertical_slider = 0;
    concrete_page.build_function = Concrete_Page_Build;
    // Saved and put back around the modal run, so an enclosing edit finds its own record again;
    // after the outermost call the pointer is null.
    CONCRETE_GRADE* outer = concrete_edited;
    concrete_edited = record;
    const int result = Run_Sheet_Dialog(&concrete_dialog, &concrete_page);
    concrete_edited = outer;
    // Must follow the dialog's return, since the record is held scaled while the dialog is open
    // and the copy is not.
    if (result == 0) *record = copy;
    return result;
}

// Same sequence as for concrete, with a dialog, page and record pointer of its own, so the two
// editors do not disturb each other.
int Edit_Rebar_Parameters(REBAR_GRADE* record) {
    if (!record) return 0;
    if (!steel_set_up) {
        Init_Sheet_Dialog(&steel_dialog);
        Init_Sheet_Pages(1, &steel_page);
        steel_set_up = true;
    }
    Init_Rebar_Grade(record, 0);
    const REBAR_GRADE copy = *record;
    std::snprintf(steel_page.label, sizeof steel_page.label, "Stahlparameter");
    std::snprintf(steel_dialog.title, sizeof steel_dialog.title, "Freie Definition des Stahls");
    steel_dialog.height = 170;
    steel_dialog.width = 470;
    steel_page.horizontal_slider = steel_page.vertical_slider = 0;
    steel_page.build_function = Steel_Page_Build;
    REBAR_GRADE* outer = steel_edited;
    steel_edited = record;
    const int result = Run_Sheet_Dialog(&steel_dialog, &steel_page);
    steel_edited = outer;
    if (result == 0) *record = copy;
    return result;
}
