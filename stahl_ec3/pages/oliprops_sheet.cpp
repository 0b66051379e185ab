// The sheet "Ausdrucksteuerung" of the print-control settings (see oliprops_sheet.h).
#include "stahl_ec3/pages/oliprops_sheet.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/mem.h"
#include "base/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/framedialogs.h"
#include "sheetkit/sva.h"
#include "sheetkit/usercomment.h"

namespace {

constexpr int kAreaCode = 1;
constexpr int kOk = 8;
constexpr int kBreak = 9;
// Remarks of this length or shorter are taken as none.
constexpr std::size_t kShortestRemarks = 4;

int sheet_centre_x = 0, sheet_centre_y = 0;
bool sheet_placed = false;
int remarks_button_pressed = 0;
int remarks_line_count = 0;
int combination_choice = 1;
double combination_number = 1.0;
int always = 1;

// The place of an element that follows a text on its line: where the design puts it, or further
// right when the screen font draws the text wider than the space left for it.
int After_Text(int design_x, int text_x, const char* text, int gap) {
    const int end = text_x + Get_Text_Width_in_Font(text, FONT_NORMAL) + gap;
    return end > design_x ? end : design_x;
}

constexpr const char* kScaleText = "im Maßstab  1 :"_cp;
constexpr const char* kNumberLabel = "Lastkombination detailliert: Nr.";
constexpr const char* kToleranceText = "Toleranz im Endergebnis";

int Scale_Text_X() { return After_Text(95, 55, "Grafik", 10); }
int Scale_Field_X() { return After_Text(195, Scale_Text_X(), kScaleText, 10); }
int Number_Field_X() { return After_Text(265, 75, kNumberLabel, 10); }
int Tolerance_Field_X() { return After_Text(190, 35, kToleranceText, 10); }

void Choice_from_Record(const OLIPROPS_RECORD* rec) {
    Combination_Choice_of_Record(rec->detailed_combination, &combination_choice, &combination_number);
}

void Record_from_Choice(OLIPROPS_RECORD* rec) {
    rec->detailed_combination = Detailed_Combination_of_Choice(combination_choice, combination_number);
}

void Band(int area, int y0, int y1, const char* title, int title_y) {
    Add_Filled_Rectangle_to_SVA(area, 10, y0, 340, y1, Nearest_RGB_Color(203, 248, 235));
    Add_Text_to_SVA(area, 35, title_y, title, FONT_NORMAL_BOLD, BLACK_CI, 0);
}

void Check(int area, int y, const char* label, int* state) {
    Add_Check_Box_to_SVA(area, 55, y, label, FONT_NORMAL, BLACK_CI, state, &always);
}

void Radio(int area, int x, int y, const char* label, int value, int* selection) {
    Add_Radio_Button_to_SVA(area, x, y, label, FONT_NORMAL, BLACK_CI, value, selection, &always);
}

}  // namespace

void Combination_Choice_of_Record(int detailed_combination, int* choice, double* number) {
    if (!choice || !number) return;
    if (detailed_combination < 0) {
        *choice = 2;
        *number = -static_cast<double>(detailed_combination);
    } else {
        *choice = detailed_combination != 0 ? 1 : 0;
    }
    if (!(*number >= 0.1)) *number = 1.0;
}

int Detailed_Combination_of_Choice(int choice, double number) {
    if (choice == 1) return 1;
    if (choice != 2) return 0;
    // The field shows the number with "%4.0f": the combination printed is the one shown.
    if (!(number >= 1.0)) return -1;
    if (number > 1.0e6) return -1000000;
    return -static_cast<int>(std::lround(number));
}

void Get_Oliprops_Field_Places(int* scale_x, int* number_x, int* tolerance_x) {
    if (scale_x) *scale_x = Scale_Field_X();
    if (number_x) *number_x = Number_Field_X();
    if (tolerance_x) *tolerance_x = Tolerance_Field_X();
}

void Get_Oliprops_Sheet_State(int* choice, double* number, int* line_count) {
    if (choice) *choice = combination_choice;
    if (number) *number = combination_number;
    if (line_count) *line_count = remarks_line_count;
}

void Draw_Oliprops_Sheet(int area, OLIPROPS_RECORD* rec) {
    Clear_SVA(area);
    Band(area, 5, 25, "Eingabeprotokoll", 20);
    Add_Filled_Rectangle_to_SVA(area, 30, 33, 50, 52, Nearest_RGB_Color(255, 255, 196));
    Add_Action_Button_to_SVA(area, 55, 47, &remarks_button_pressed, "Vorbemerkungen", 0);
    char lines[32];
    std::snprintf(lines, sizeof lines, "(%d Zeilen)", remarks_line_count);
    Add_Text_to_SVA(area, 175, 47, lines, FONT_NORMAL, BLACK_CI, 0);
    Check(area, 69, "Grafik", &rec->graphic);
    if (rec->graphic) {
        Add_Text_to_SVA(area, Scale_Text_X(), 69, kScaleText, FONT_NORMAL, BLACK_CI, 0);
        Add_Float_Field_to_SVA(area, Scale_Field_X(), 69, &rec->graphic_scale, "%5.1f", FONT_NORMAL, BLACK_CI, &always);
        Set_SVA_Element_Callback(area, Validate_Not_Negative_Callback);
        // 0 is no scale of its own: the drawing takes the one that fits its page.
        char value[32];
        std::snprintf(value, sizeof value, "%5.1f", rec->graphic_scale);
        Add_Text_to_SVA(area, Scale_Field_X() + Get_Text_Width_in_Font(value, FONT_NORMAL) + 14, 69, "(0: passend)",
                        FONT_SMALL, Nearest_RGB_Color(96, 96, 96), 0);
    }
    Check(area, 91, "Eingabeparameter", &rec->input_parameters);
    Check(area, 113, "Materialsicherheitsbeiwerte", &rec->material_factors);
    Check(area, 135, "zusätzliche Informationen"_cp.c_str(), &rec->additional_info);
    Check(area, 157, "Parameter des nationalen Anhangs", &rec->nad_parameters);
    Check(area, 179, "Vorschriften", &rec->regulations);

    Band(area, 196, 216, "Ergebnisse", 211);
    Radio(area, 55, 238, "ausführlich"_cp.c_str(), 2, &rec->result_detail);
    Radio(area, 55, 256, "standard", 1, &rec->result_detail);
    Radio(area, 55, 274, "minimal", 0, &rec->result_detail);
    Radio(area, 55, 292, "tabellarisch", 3, &rec->result_detail);
    int y = 310;
    if (rec->result_detail == 3) {
        Radio(area, 75, 310, "maßgebende Lastkombination detailliert"_cp.c_str(), 1, &combination_choice);
        Radio(area, 75, 328, kNumberLabel, 2, &combination_choice);
        Radio(area, 75, 346, "keine detaillierte Ausgabe", 0, &combination_choice);
        if (combination_choice == 2) {
            Add_Float_Field_to_SVA(area, Number_Field_X(), 328, &combination_number, "%4.0f", FONT_NORMAL, BLACK_CI,
                                   &always);
            Set_SVA_Element_Callback(area, Validate_Not_Below_One_Callback);
        }
        y = 364;
    }
    Radio(area, 55, y, "maßgebende Lastkombination"_cp.c_str(), 4, &rec->result_detail);
    Check(area, y + 27, "optimierte Tabelle (FEM-Ergebnisse)", &rec->design_forces);
    Check(area, y + 49, "Zwischenergebnisse", &rec->intermediate_results);
    Check(area, y + 71, "Erläuterungsskizzen"_cp.c_str(), &rec->sketches);
    Check(area, y + 93, "Abschnittsnummerierung unterdrücken"_cp.c_str(), &rec->no_section_numbers);
    Add_Text_to_SVA(area, 35, y + 120, kToleranceText, FONT_NORMAL, BLACK_CI, 0);
    Add_Float_Field_to_SVA(area, Tolerance_Field_X(), y + 120, &rec->result_tolerance, "%4.1f", FONT_NORMAL, BLACK_CI,
                           &always);
    Set_SVA_Element_Callback(area, Clamp_Result_Tolerance);
    Add_Text_to_SVA(area, Tolerance_Field_X() + 45, y + 120, "%", FONT_NORMAL, BLACK_CI, 0);
    Update_SVA(area);
}

int Apply_Oliprops_Sheet(OLIPROPS_RECORD* rec) {
    int changed = 0;
    if (remarks_button_pressed) {
        Record_from_Choice(rec);
        char* copy = rec->remarks ? MEM_STRDUP(rec->remarks) : nullptr;
        MEM_FREE(rec->remarks);
        rec->remarks = nullptr;
        char* edited = Edit_User_Comment(copy, "Vorbemerkungen");
        if (edited && std::strlen(edited) > kShortestRemarks) rec->remarks = MEM_STRDUP(edited);
        MEM_FREE(edited);
        Choice_from_Record(rec);
        remarks_button_pressed = 0;
        changed = 1;
    }
    remarks_line_count = Wrap_Oliprops_Remarks(rec->remarks);
    return changed;
}

int Run_Oliprops_Sheet(OLIPROPS_RECORD* rec) {
    if (!rec) return 0;
    if (!sheet_placed) {
        sheet_centre_x = NPIXEL_X / 2;
        sheet_centre_y = NPIXEL_Y / 2;
        sheet_placed = true;
    }
    int left = sheet_centre_x - 185, top = sheet_centre_y - 292;
    int right = sheet_centre_x + 184, bottom = sheet_centre_y + 292;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    sheet_centre_x = left + 185;
    sheet_centre_y = top + 292;

    Define_Prop_Sheet(left, top, right, bottom, 1, 1, "Ausdrucksteuerung", 10, 1);
    // A click into a number field selects its value, so that what is typed replaces it: with
    // the cursor put after the value, a tolerance of 3 typed into "0.0" became 0.03 %, which
    // the field's format then showed as 0.0 again.
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int cancel = Add_Single_Button_to_PS(left + 14, bottom - 29, 1, kBreak, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    Add_Help_to_PS((left + right) / 2 - 10, bottom - 29, 1, 0, 0, "kbx07_ausdruck");
    const int ok = Add_Single_Button_to_PS(right - 40, bottom - 29, 1, kOk, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "ok");
    const int area = Open_SVA(left + 10, top + 42, right - 10, bottom - 45, 0, 0);
    const int escape = Add_Escape_Area_to_PS(left + 10, top + 42, right - 30, bottom - 45, 1, kAreaCode);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);

    remarks_button_pressed = 0;
    Choice_from_Record(rec);
    Apply_Oliprops_Sheet(rec);
    int code = 0;
    for (;;) {
        Draw_Oliprops_Sheet(area, rec);
        if (Apply_Oliprops_Sheet(rec)) Draw_Oliprops_Sheet(area, rec);
        code = Edit_Prop_Sheet();
        if (code == kAreaCode) {
            Handle_SVA_Event(area);
            continue;
        }
        if (code == kOk || code == kBreak || code < 0) break;
    }
    sheet_centre_x += dx;
    sheet_centre_y += dy;
    Close_SVA(area);
    Undefine_Prop_Sheet();
    Record_from_Choice(rec);
    return code == kOk ? 1 : 0;
}

int Edit_Oliprops_Record(OLIPROPS_RECORD* rec) {
    Run_Oliprops_Sheet(rec);
    return 0;
}
