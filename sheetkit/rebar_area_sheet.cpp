#include "sheetkit/rebar_area_sheet.h"

#include <cmath>
#include <cstdio>

#include "material/rebar_tools.h"
#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/textcell.h"

namespace {

constexpr int kDiametersMm[REBAR_AREA_ROWS] = {6, 8, 10, 12, 14, 16, 20, 25, 28};
constexpr int kCancel = 1;
constexpr int kTake = 2;
constexpr double kCellCharacters = 11;
constexpr unsigned char kDiameterSign = 0x8C;
constexpr unsigned char kSumSign = 0xB2;

double counts[REBAR_AREA_ROWS] = {};
bool placed = false;
int centre_x = 0;
int centre_y = 0;
std::string last_sum_text;

// A count as the sheet takes it: a whole number from 0 to 99 (a typed 2.6 counts 3 bars, a
// negative or absurd number none or 99), so that the area shown is that of real bars.
int Whole_Count(double value) {
    if (!(value >= 0.0)) return 0;
    if (value > 99.0) return 99;
    return static_cast<int>(std::lround(value));
}

void Show_Areas(int left, int top) {
    double sum = 0.0;
    for (int i = 0; i < REBAR_AREA_ROWS; ++i) {
        counts[i] = Whole_Count(counts[i]);
        const double area = Get_Bars_Area(static_cast<int>(counts[i]), kDiametersMm[i] / 1000.0);
        sum += area;
        const int x = left + 123, y = top + 54 + 25 * i;
        Clear_Text_Cell(x, y, kCellCharacters);
        Draw_Text_Cell(x, y, Rebar_Area_Cell_Text(area).c_str(), 0, 1);
    }
    last_sum_text = Rebar_Area_Cell_Text(sum);
    Clear_Text_Cell(left + 123, top + 283, kCellCharacters);
    Draw_Text_Cell(left + 123, top + 283, last_sum_text.c_str(), 0, 1);
    pxFlsh();
}

// The rounded row areas summed once more, as the cells show them.
double Sum_of_Rows() {
    double sum = 0.0;
    for (int i = 0; i < REBAR_AREA_ROWS; ++i) sum += Get_Bars_Area(Whole_Count(counts[i]), kDiametersMm[i] / 1000.0);
    return sum;
}

}  // namespace

std::string Rebar_Area_Cell_Text(double area_m2) {
    char text[40];
    std::snprintf(text, sizeof text, "%6.2f cm²"_cp, area_m2 * 10000.0);
    return text;
}

void Set_Rebar_Area_Count(int row, double count) {
    if (row >= 0 && row < REBAR_AREA_ROWS) counts[row] = count;
}

double Get_Rebar_Area_Count(int row) { return row >= 0 && row < REBAR_AREA_ROWS ? counts[row] : 0.0; }

std::string Last_Rebar_Area_Sum_Text() { return last_sum_text; }

double Pick_Rebar_Area() {
    if (!placed) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        placed = true;
    }
    int x0 = centre_x - 109, y0 = centre_y - 165, x1 = centre_x + 108, y1 = centre_y + 164;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    // The sheet may have been pulled onto the screen: its centre is where it now stands.
    centre_x = x0 + 109;
    centre_y = y0 + 165;

    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "Bew.fläche Stabstahl"_cp.c_str(), 0, 1);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    for (int i = 0; i < REBAR_AREA_ROWS; ++i) {
        counts[i] = Whole_Count(counts[i]);
        Add_Float_Field_to_PS(x0 + 13, y0 + 42 + 25 * i, 2, "%2.0f", &counts[i]);
        char label[16];
        std::snprintf(label, sizeof label, "%c%3d =", static_cast<char>(kDiameterSign), kDiametersMm[i]);
        Add_Text_to_PS(x0 + 68, y0 + 54 + 25 * i, label);
    }
    char sum_label[8];
    std::snprintf(sum_label, sizeof sum_label, "%c =", static_cast<char>(kSumSign));
    Add_Text_to_PS(x0 + 91, y0 + 283, sum_label);
    const int cancel = Add_Single_Button_to_PS(x0 + 12, y0 + 301, 1, kCancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    const int take = Add_Single_Button_to_PS(x0 + 179, y0 + 302, 1, kTake, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(take, "übernehmen"_cp.c_str());
    Activate_Prop_Sheet();
    pxFgc(BLACK_CI);
    pxLine(x0 + 80, y0 + 264, x0 + 203, y0 + 264);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);

    double result = -1.0;
    for (;;) {
        Show_Areas(x0 + dx, y0 + dy);
        const int code = Edit_Prop_Sheet();
        if (code == kCancel) break;
        if (code == kTake) {
            result = Sum_of_Rows();
            break;
        }
        if (code < 0) break;  // no sheet any more: nothing chosen
    }
    Undefine_Prop_Sheet();
    centre_x += dx;
    centre_y += dy;
    return result;
}
