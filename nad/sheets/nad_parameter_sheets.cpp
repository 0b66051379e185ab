// The parameter sheets of the steel, masonry and aluminium blocks (see nad_parameter_sheets.h).
#include "nad/sheets/nad_parameter_sheets.h"

#include <cstring>
#include <deque>
#include <map>
#include <type_traits>
#include <vector>

#include "base/textbytes.h"
#include "nad/nad_sheet_rows.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"

namespace {

constexpr int kHeadFont = 0x11000;
constexpr int kChapterFont = 4096;
constexpr int kTextFont = 4098;
constexpr int kLine = 16;   // text line step inside a row
constexpr int kRowGap = 6;  // space between two rows
constexpr int kSheetWidth = 420;
// The sheet takes the screen's height up to 1000 px, at least 300.
int Sheet_Height() { return NPIXEL_Y - 24 > 1000 ? 1000 : (NPIXEL_Y - 24 < 300 ? 300 : NPIXEL_Y - 24); }

// Enable words of the fields of the last fills: they must outlive the elements.
std::deque<int> enable_words;
// Content y of each field and switch of the last fill, for tests.
std::map<const void*, int> field_places;
int always = 1;
int centre_x = 0, centre_y = 0;
bool placed = false;

int* Enable_Word(int value) {
    enable_words.push_back(value ? 1 : 0);
    return &enable_words.back();
}

int Row_Colour() { return Nearest_RGB_Color(234, 255, 251); }
int Bar_Colour() { return Nearest_RGB_Color(205, 254, 244); }
int Grey() { return Nearest_RGB_Color(192, 192, 192); }

int Lines_of(const NAD_SHEET_ROW& r) {
    int lines = 1;
    if (*r.parameter[1] || *r.explanation[1]) lines = 2;
    if (*r.explanation[2]) lines = 3;
    if (r.kind == NAD_FIELD_RADIO) lines = lines < 2 ? 2 : lines;
    return lines;
}

// One row with its boxes from y - 10; returns the y of the next row.
int Add_Row(int area, int y, const NAD_SHEET_ROW& r) {
    const int lines = Lines_of(r);
    const int height = r.height > 0 ? r.height : kLine * (lines - 1) + 4;
    Add_Filled_Rectangle_to_SVA(area, 4, y - 10, 56, y + height, Row_Colour());
    Add_Filled_Rectangle_to_SVA(area, 200, y - 10, 382, y + height, Row_Colour());
    if (*r.chapter) Add_Text_to_SVA(area, 10, y, r.chapter, kChapterFont, BLACK_CI, 0);
    for (int k = 0; k < 3; ++k)
        if (*r.explanation[k]) Add_Text_to_SVA(area, 206, y + kLine * k, r.explanation[k], kTextFont, BLACK_CI, 0);
    int* enabled = Enable_Word(r.editable);
    if (r.number) field_places[r.number] = y;
    if (r.switch_value) field_places[r.switch_value] = y;
    switch (r.kind) {
        case NAD_FIELD_CHECK:
            Add_Check_Box_to_SVA(area, 67, y, r.labels[0], kTextFont, BLACK_CI, r.switch_value, enabled);
            if (*r.parameter[1]) Add_Text_to_SVA(area, 67, y + kLine, r.parameter[1], kTextFont, BLACK_CI, 0);
            break;
        case NAD_FIELD_RADIO:
            Add_Radio_Button_to_SVA(area, 67, y, r.labels[0], kTextFont, BLACK_CI, r.radio_values[0], r.switch_value,
                                    enabled);
            Add_Radio_Button_to_SVA(area, 67, y + kLine, r.labels[1], kTextFont, BLACK_CI, r.radio_values[1],
                                    r.switch_value, enabled);
            break;
        default:
            for (int k = 0; k < 2; ++k)
                if (*r.parameter[k]) Add_Text_to_SVA(area, 67, y + kLine * k, r.parameter[k], kTextFont, BLACK_CI, 0);
            break;
    }
    if (*r.symbol) {
        Add_Text_to_SVA(area, 67, y, r.symbol, kChapterFont, BLACK_CI, 0);
        if (*r.subscript) Add_Text_to_SVA(area, 75, y + 3, r.subscript, kTextFont, r.editable ? BLACK_CI : Grey(), 0);
    } else if (*r.subscript && r.kind != NAD_FIELD_NONE) {
        // The subscript of a switch's symbol, on the line that holds the symbol.
        const int sy = r.kind == NAD_FIELD_RADIO ? y + kLine : (*r.parameter[1] ? y + kLine : y);
        const int sx = r.kind == NAD_FIELD_RADIO ? 67 + 8 : 67 + 44;
        Add_Text_to_SVA(area, sx, sy + 3, r.subscript, kTextFont, r.editable ? BLACK_CI : Grey(), 0);
    }
    if (r.kind == NAD_FIELD_NUMBER) {
        if (r.number) Add_Float_Field_to_SVA(area, 136, y, r.number, r.format, kTextFont, BLACK_CI, enabled);
        if (r.number2) Add_Float_Field_to_SVA(area, 136 + 50, y, r.number2, r.format, kTextFont, BLACK_CI, enabled);
    }
    return y + height + 10 + kRowGap;
}

int Add_Column_Titles(int area, int y) {
    Add_Text_to_SVA(area, 10, y, "Kapitel", kHeadFont, BLACK_CI, 0);
    Add_Text_to_SVA(area, 67, y, "Parameter", kHeadFont, BLACK_CI, 0);
    Add_Text_to_SVA(area, 206, y, "Erläuterung"_cp, kHeadFont, BLACK_CI, 0);
    Add_Line_to_SVA(area, 4, y + 6, 382, y + 6, BLACK_CI);
    return y + 30;
}

int Add_Parts(int area, int y, const std::vector<NAD_SHEET_PART>& parts) {
    for (const NAD_SHEET_PART& part : parts) {
        Add_Filled_Rectangle_to_SVA(area, 4, y - 13, 382, y + 6, Bar_Colour());
        Add_Check_Box_to_SVA(area, 26, y, part.title, kHeadFont, BLACK_CI, part.open, &always);
        field_places[part.open] = y;
        y += 30;
        if (!part.open || !*part.open) continue;
        y = Add_Column_Titles(area, y);
        for (const NAD_SHEET_ROW& r : part.rows) y = Add_Row(area, y, r);
        y += 10;
    }
    return y;
}

void Frame(int* x0, int* y0, int* x1, int* y1) {
    if (!placed) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        placed = true;
    }
    *x0 = centre_x - kSheetWidth / 2;
    *y0 = centre_y - Sheet_Height() / 2;
    *x1 = *x0 + kSheetWidth - 1;
    *y1 = *y0 + Sheet_Height() - 1;
    Check_Prop_Sheet_Frames(x0, y0, x1, y1);
}

}  // namespace

void Forget_NAD_Sheet_Fields() { field_places.clear(); }
void Note_NAD_Sheet_Field(const void* field, int y) {
    if (field) field_places[field] = y;
}

int Get_NAD_Sheet_Field_Y(const void* field) {
    const auto at = field_places.find(field);
    return at == field_places.end() ? -1 : at->second;
}

int Fill_NAD_EC3_Sheet(int area, NAD_EC3_BLOCK* block, int editable) {
    enable_words.clear();
    field_places.clear();
    Clear_SVA(area);
    const int height = Add_Parts(area, 20, Get_EC3_Sheet_Parts(block, editable));
    Update_SVA(area);
    return height;
}

int Add_EC9_Sheet_Content(int area, NAD_EC9_BLOCK* block, int editable) {
    enable_words.clear();
    field_places.clear();
    Clear_SVA(area);
    int y = Add_Column_Titles(area, 20);
    for (const NAD_SHEET_ROW& r : Get_EC9_Sheet_Rows(block, editable)) y = Add_Row(area, y, r);
    Update_SVA(area);
    return y;
}

int Add_EC6_Sheet_Content(int area, NAD_EC6_BLOCK* block, int editable) {
    enable_words.clear();
    field_places.clear();
    Clear_SVA(area);
    const int height = Add_Parts(area, 20, Get_EC6_Sheet_Parts(block, editable));
    Update_SVA(area);
    return height;
}

void Get_NAD_Parameter_Sheet_Frame(int* x0, int* y0, int* x1, int* y1) {
    int a, b, c, d;
    Frame(&a, &b, &c, &d);
    if (x0) *x0 = a;
    if (y0) *y0 = b;
    if (x1) *x1 = c;
    if (y1) *y1 = d;
}

int Run_NAD_Parameter_Sheet(const char* title, NAD_SHEET_FILL fill, void* block, std::size_t block_size, int editable) {
    if (!fill || !block) return 0;
    std::vector<unsigned char> before(block_size);
    std::memcpy(before.data(), block, block_size);
    int x0, y0, x1, y1;
    Frame(&x0, &y0, &x1, &y1);
    centre_x = x0 + kSheetWidth / 2;
    centre_y = y0 + Sheet_Height() / 2;
    constexpr int kArea = 1, kOk = 2, kCancel = 3;
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, title ? title : "", 0, 1);
    const int cancel = Add_Single_Button_to_PS(x0 + 12, y1 - 32, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    const int ok = Add_Single_Button_to_PS(x1 - 48, y1 - 32, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "ok");
    Add_Escape_Area_to_PS(x0 + 8, y0 + 30, x1 - 8 - SVA_SLIDER_WIDTH, y1 - 40, 1, kArea);
    const int area = Open_SVA(x0 + 8, y0 + 30, x1 - 8, y1 - 40, 0, 1);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    fill(area, block, editable);
    int code = 0;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == kArea) {
            if (Handle_SVA_Event(area)) fill(area, block, editable);
            continue;
        }
        if (code == kOk || code == kCancel || code < 0) break;
    }
    centre_x += dx;
    centre_y += dy;
    Close_SVA(area);
    Undefine_Prop_Sheet();
    enable_words.clear();
    if (code == kOk) return 1;
    std::memcpy(block, before.data(), block_size);
    return 0;
}

// Cancel puts a block back byte for byte: the blocks must stay plain records.
static_assert(std::is_trivially_copyable_v<NAD_EC3_BLOCK>);
static_assert(std::is_trivially_copyable_v<NAD_EC6_BLOCK>);
static_assert(std::is_trivially_copyable_v<NAD_EC9_BLOCK>);

int Edit_NAD_EC3_Block(NAD_EC3_BLOCK* block, int editable) {
    return Run_NAD_Parameter_Sheet(
        "EC3-Parameter",
        [](int area, void* b, int e) { return Fill_NAD_EC3_Sheet(area, static_cast<NAD_EC3_BLOCK*>(b), e); }, block,
        sizeof *block, editable);
}

int Edit_NAD_EC9_Block(NAD_EC9_BLOCK* block, int editable) {
    return Run_NAD_Parameter_Sheet(
        "EC9-Parameter",
        [](int area, void* b, int e) { return Add_EC9_Sheet_Content(area, static_cast<NAD_EC9_BLOCK*>(b), e); }, block,
        sizeof *block, editable);
}
