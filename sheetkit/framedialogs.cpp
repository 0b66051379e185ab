// Frame dialogs of the sheet kit (see framedialogs.h).
#include "sheetkit/framedialogs.h"

#include "sheetkit/sva.h"

#include "base/compfile.h"
#include "platform/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kCancelId = 1;
constexpr int kOkId = 2;
constexpr int kAreaEvent = 20;

struct Centre {
    int x = 0, y = 0;
    bool set = false;
    void Ensure() {
        if (set) return;
        x = NPIXEL_X / 2;
        y = NPIXEL_Y / 2;
        set = true;
    }
};

Centre finish_centre, info_centre;
int finish_choice = 1;
int radio_enabled = 1;

// The area and escape area of a modal sheet's content; returns the area.
int Open_Content(int x0, int y0, int width, int height, int slider) {
    const int area = Open_SVA(x0 + 10, y0 + 40, x0 + 10 + width + slider, y0 + 40 + height, 0, slider ? 1 : 0);
    const int escape = Add_Escape_Area_to_PS(x0 + 10, y0 + 40, x0 + 10 + width, y0 + 40 + height, 1, kAreaEvent);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    return area;
}

void Label(int area, int x, int y, const char* text, int font) { Add_Text_to_SVA(area, x, y, text, font, BLACK_CI, 0); }

}  // namespace

int Ask_Finish_Editing() {
    const bool design = CurOb_Application_Number() == 731;
    finish_centre.Ensure();
    const int W = std::min(NPIXEL_X, 280);
    int sheet_height = design ? 195 : 155;
    int content_height = design ? 110 : 70;
    int half = design ? 97 : 77;
    int content_width = W - 40, slider = 0;
    if (NPIXEL_Y - 104 <= content_height) {
        sheet_height = NPIXEL_Y - 20;
        half = (NPIXEL_Y - 20) / 2;
        content_height = NPIXEL_Y - 105;
        content_width = W - 57;
        slider = 17;
    }
    const int width = content_width + slider + 20;
    int x0 = finish_centre.x - width / 2, x1 = x0 + width - 1;
    int y0 = finish_centre.y - half, y1 = y0 + sheet_height - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    finish_centre.x = x0 + width / 2;
    finish_centre.y = y0 + half;

    const int keep = pxBuff(-1);
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "BEARBEITUNG BEENDEN", 10, 1);
    Add_Single_Button_to_PS(x0 + 30, y1 - 28, 1, kCancelId, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(x1 - 50, y1 - 28, 1, kOkId, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(static_cast<int>((x0 + x1) * 0.5 - 10), y1 - 28, 1, 0, 0, "FINISH_BTN_000");
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int area = Open_Content(x0, y0, content_width, content_height, slider);
    int dx = 0, dy = 0;
    Activate_Prop_Sheet();
    Prop_Sheet_Displacement(&dx, &dy);
    pxBuff(keep);
    Move_Mouse_Cursor_to_Button_of_PS(ok, 0, 0);

    finish_choice = 1;
    int result = -1;
    for (;;) {
        Clear_SVA(area);
        Label(area, 20, 20, "Bearbeitungszustand", FONT_NORMAL_BOLD);
        if (design) {
            Add_Radio_Button_to_SVA(area, 40, 38, "berechnen und speichern", FONT_NORMAL, BLACK_CI, 1, &finish_choice,
                                    &radio_enabled);
            Label(area, 40, 50, "(Aktualisierung der Druckliste)", FONT_SMALL);
            Add_Radio_Button_to_SVA(area, 40, 68, "speichern ohne zu rechnen", FONT_NORMAL, BLACK_CI, 2, &finish_choice,
                                    &radio_enabled);
            Label(area, 40, 80, "(Druckliste wird nicht neu erstellt)", FONT_SMALL);
            Add_Radio_Button_to_SVA(area, 40, 98, "nicht speichern", FONT_NORMAL, BLACK_CI, 0, &finish_choice,
                                    &radio_enabled);
        } else {
            Add_Radio_Button_to_SVA(area, 40, 38, "speichern und beenden", FONT_NORMAL, BLACK_CI, 1, &finish_choice,
                                    &radio_enabled);
            Add_Radio_Button_to_SVA(area, 40, 56, "beenden ohne zu speichern", FONT_NORMAL, BLACK_CI, 0, &finish_choice,
                                    &radio_enabled);
        }
        Update_SVA(area);
        const int answer = Edit_Prop_Sheet();
        if (answer == kOkId) {
            result = finish_choice;
            break;
        }
        if (answer == kCancelId || answer == -1) {
            result = -1;
            break;
        }
        if (answer == kAreaEvent) Handle_SVA_Event(area);
    }
    finish_centre.x += dx;
    finish_centre.y += dy;
    Close_SVA(area);
    Undefine_Prop_Sheet();
    return result;
}

int Run_Info_Sheet(int kind, int width, int height, const char* help_key, void* data, INFO_SHEET_FILL_FCT fill) {
    info_centre.Ensure();
    int w = std::min(width, NPIXEL_X - 40);
    int slider = 0;
    if (height >= NPIXEL_Y - 104) {
        height = NPIXEL_Y - 105;
        w -= 17;
        slider = 17;
    }
    const int sheet_width = w + slider + 20, sheet_height = height + 85;
    int x0 = info_centre.x - sheet_width / 2, y0 = info_centre.y - sheet_height / 2;
    int x1 = x0 + sheet_width - 1, y1 = y0 + sheet_height - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    info_centre.x = x0 + sheet_width / 2;
    info_centre.y = y0 + sheet_height / 2;

    const int keep = pxBuff(-1);
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, kind < 0 ? "Info" : "Nachfrage", 10, 1);
    const int cancel = Add_Single_Button_to_PS(x0 + 30, y1 - 28, 1, kCancelId, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    int ok = 0;
    if (static_cast<unsigned>(kind) <= 1u)
        ok = Add_Single_Button_to_PS(x1 - 50, y1 - 28, 1, kOkId, nullptr, SYMBOLIC_OK_RASTER, 0);
    if (help_key) Add_Help_to_PS(static_cast<int>((x0 + x1) * 0.5 - 10), y1 - 28, 1, 0, 0, help_key);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int area = Open_Content(x0, y0, w, height, slider);
    int dx = 0, dy = 0;
    Activate_Prop_Sheet();
    Prop_Sheet_Displacement(&dx, &dy);
    pxBuff(keep);
    Move_Mouse_Cursor_to_Button_of_PS(kind == 1 && ok ? ok : cancel, 0, 0);

    int result = 0;
    for (;;) {
        Clear_SVA(area);
        int y = 20;
        if (fill) fill(area, 20, &y, data);
        Update_SVA(area);
        const int answer = Edit_Prop_Sheet();
        if (answer == kOkId) {
            result = 1;
            break;
        }
        if (answer == kCancelId || answer == -1) break;
        if (answer == kAreaEvent) Handle_SVA_Event(area);
    }
    info_centre.x += dx;
    info_centre.y += dy;
    Close_SVA(area);
    Undefine_Prop_Sheet();
    return result;
}

double* Validate_Not_Negative(double* v) {
    if (v && *v < 0) *v = 0;
    return v;
}
double* Validate_Not_Below_One(double* v) {
    if (v && *v < 1) *v = 1;
    return v;
}
double* Validate_Unit_Range(double* v) {
    if (v) *v = std::clamp(*v, 0.0, 1.0);
    return v;
}
double* Validate_Absolute_Value(double* v) {
    if (v && *v < 0) *v = -*v;
    return v;
}
void Validate_Not_Negative_Callback(double* v) { Validate_Not_Negative(v); }
void Validate_Not_Below_One_Callback(double* v) { Validate_Not_Below_One(v); }
void Validate_Unit_Range_Callback(double* v) { Validate_Unit_Range(v); }
void Validate_Absolute_Value_Callback(double* v) { Validate_Absolute_Value(v); }

namespace {

// One pending click per button kind. The click area's value names the caller's int through
// its place in the list of ints seen (the value of a click area is an int).
struct Pending {
    int* armed = nullptr;
    int target = 0;
};
Pending area_button, action_button, work_button, updown_upper, updown_lower;

int Id_Of(int* pointer) {
    static std::vector<int*> seen;
    for (size_t k = 0; k < seen.size(); ++k)
        if (seen[k] == pointer) return static_cast<int>(k + 1);
    seen.push_back(pointer);
    return static_cast<int>(seen.size());
}

void Arm(Pending& p, int area, int x0, int y0, int x1, int y1, int* caller) {
    p.armed = caller;
    Add_Click_Area_to_SVA(area, x0, y0, x1, y1, Id_Of(caller), &p.target);
}

// The click that the last rebuild's event stored: written into the caller's int.
void Report(Pending& p, int* caller, int value) {
    if (p.target != 0 && p.target == Id_Of(caller) && p.armed == caller) {
        if (caller) *caller = value;
        p.armed = nullptr;
        p.target = 0;
    }
}

void Add_Picture_Button(Pending& p, int area, int x, int y, int* pressed, const char* picture, const char* label,
                        bool draw_label) {
    Add_Bitmap_to_SVA(area, picture, x - 20, y - 9, x - 7, y + 4, WHITE_CI);
    const bool has_label = label && *label;
    int right = x - 7;
    if (has_label && draw_label) {
        Add_Text_to_SVA(area, x, y, label, FONT_NORMAL, BLACK_CI, 0);
        right = x + 6 * static_cast<int>(std::strlen(label));
    }
    Arm(p, area, x - 20, y - 9, right, y + 4, pressed);
    Set_SVA_Click_Area_Cursor(area, 18);
    if (has_label) Set_SVA_Click_Area_Tooltip(area, label, FONT_NORMAL, BLACK_CI, 0);
    Report(p, pressed, 1);
}

}  // namespace

void Add_Area_Button_to_SVA(int area, int x0, int y0, int x1, int y1, int* pressed, const char* tooltip) {
    Arm(area_button, area, x0, y0, x1, y1, pressed);
    if (tooltip && *tooltip) {
        Set_SVA_Click_Area_Cursor(area, 18);
        Set_SVA_Click_Area_Tooltip(area, tooltip, FONT_NORMAL, BLACK_CI, 0);
    }
    Report(area_button, pressed, 1);
}

void Add_Action_Button_to_SVA(int area, int x, int y, int* pressed, const char* label, int no_label) {
    Add_Picture_Button(action_button, area, x, y, pressed, "act_but.bmp", label, no_label == 0);
}

void Add_Work_Button_to_SVA(int area, int x, int y, int* pressed, const char* label) {
    Add_Picture_Button(work_button, area, x, y, pressed, "work_but.bmp", label, true);
}

void Add_UpDown_Button_to_SVA(int area, int x, int y, int* result) {
    Add_Bitmap_to_SVA(area, "updown_but.bmp", x, y - 12, x + 15, y + 5, -1);
    Arm(updown_upper, area, x, y - 12, x + 15, y - 3, result);
    Arm(updown_lower, area, x, y - 3, x + 15, y + 5, result);
    Report(updown_upper, result, 1);
    Report(updown_lower, result, 2);
}

void Add_Utilisation_Bar_to_SVA(int area, int x, int y, double ratio) {
    static bool known = false;
    static int background, frame, red, shade[10];
    if (!known) {
        background = Nearest_RGB_Color(220, 220, 220);
        frame = Nearest_RGB_Color(120, 120, 120);
        red = Nearest_RGB_Color(255, 0, 0);
        const int g[10] = {89, 108, 128, 164, 187, 230, 187, 164, 128, 108};
        for (int k = 0; k < 10; ++k) shade[k] = Nearest_RGB_Color(0, g[k], 0);
        known = true;
    }
    Add_Filled_Rectangle_to_SVA(area, x, y - 9, x + 100, y, background);
    Add_Line_to_SVA(area, x, y - 9, x + 100, y - 9, frame);
    Add_Line_to_SVA(area, x, y, x + 100, y, frame);
    Add_Line_to_SVA(area, x + 101, y - 9, x + 101, y, frame);
    Add_Line_to_SVA(area, x - 1, y - 9, x - 1, y, frame);
    if (!(ratio >= 0 && ratio <= 1)) {  // a NaN counts as outside
        Add_Filled_Rectangle_to_SVA(area, x, y - 8, x + 100, y - 1, red);
        Add_Text_to_SVA(area, x + 2, y - 2, "xxxxxxxxxxxx", 0, WHITE_CI, 0);
        return;
    }
    const int n = static_cast<int>(std::lround(ratio * 100));
    for (int k = 0; k < 10; ++k) Add_Line_to_SVA(area, x, y - 9 + k, x + n, y - 9 + k, shade[k]);
}

const char* Get_Import_Button_Text() {
    static char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%s",
                  static_cast<const char*>("Schnittgrößenimport aus\n7K-TORV² (2D-Rahmen)\n7K-BELU² (3D-Stabtragwerk)\n"
                                           "7K-WENTA (Durchlaufträger)"_cp));
    return buffer;
}

namespace {
const char* (*import_suffix)() = nullptr;
std::string Log_Suffix() { return std::string(import_suffix ? import_suffix() : "") + ".EXP"; }
}  // namespace

void Set_Import_Log_Suffix_Function(const char* (*suffix)()) { import_suffix = suffix; }

std::FILE* Open_Import_Log() { return Open_Component_File(Log_Suffix().c_str(), "r"); }

std::FILE* Open_Import_Log_File(int remove, int read) {
    if (remove) {
        Remove_Component_File(Log_Suffix().c_str());
        return nullptr;
    }
    return Open_Component_File(Log_Suffix().c_str(), read ? "r" : "a+");
}

int Count_Import_Log_Lines() {
    std::FILE* f = Open_Import_Log();
    if (!f) return 0;
    char line[200];
    int n = 0;
    while (std::fgets(line, sizeof line, f))
        if (line[0] != 0) ++n;
    std::fclose(f);
    return n;
}

void Fill_Import_Log_Sheet(int area, int x, int* y, void* data) {
    (void)data;
    std::FILE* f = Open_Import_Log();
    if (!f || !y) {
        if (f) std::fclose(f);
        return;
    }
    Label(area, x, *y, "Schnittgrößenimport: Informationen zum exportierenden Bauteil:"_cp, FONT_NORMAL);
    *y += 22;
    char line[200];
    while (std::fgets(line, sizeof line, f)) {
        line[std::strcspn(line, "\r\n")] = 0;
        if (line[0]) Label(area, x, *y, line, FONT_NORMAL);
        *y += 18;
    }
    std::fclose(f);
}
