// A page with an editable table of loads (N, M per row) and OK, built with the sheet kit and
// driven by scripted or real events in the tests. On OK it writes the rows to --out=<file>, one
// "N M" line each; cancelling (Escape) writes "Abbrechen".
//
//   sheetkit_tabledemo --out=<file> [--ktw-events=<script>] [--ktw-screens=<dir>] [--ktw-window=...]
#include "sheetkit/sva.h"
#include "sheetkit/table.h"

#include "platform/program_end.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Load {
    double n = 0;
    double m = 0;
};

int Cells(int, int area, int x0, int top, void* record) {
    auto* row = static_cast<Load*>(record);
    Add_Float_Field_to_SVA(area, x0 + 60, top + 15, &row->n, "%8.2lf", 0, BLACK_CI, nullptr);
    Add_Float_Field_to_SVA(area, x0 + 160, top + 15, &row->m, "%8.2lf", 0, BLACK_CI, nullptr);
    return 0;
}

int Demo_Main(int argc, char** argv) {
    std::vector<std::string> rest;
    if (KTW_Take_Platform_Args(argc, argv, &rest) != 0) return 2;
    std::string out_path;
    for (const std::string& a : rest)
        if (a.rfind("--out=", 0) == 0) out_path = a.substr(6);
    if (out_path.empty()) {
        std::fputs("tabledemo: --out=<Datei> fehlt\n", stderr);
        return 2;
    }
    KTW_Set_Screen_Size(640, 480);
    if (Init_Grafik_Mode() != 0) return 1;
    Init_RFont();
    Init_Prop_Sheets();
    KTWSetFrameTitle("KTW Tabellendemo");
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 0, 1, "", 0, 0);
    const int area = Open_SVA(10, 10, 400, 300, 0, 1);
    const int table = Define_Table(area, 20, 0, 330, 24, sizeof(Load), Cells);
    Set_Table_Button(table, TABLE_DELETE_BUTTON, 250, 4);
    Set_Table_Button(table, TABLE_DUPLICATE_BUTTON, 275, 4);
    Set_Table_Button(table, TABLE_ADD_ROW_BUTTON, 250, 4);
    Set_Table_Button(table, TABLE_ROW_NUMBERS, 30, 15);
    const Load blank;
    Set_Table_New_Row(table, &blank);
    Append_Table_Row(table, &blank);
    Add_Escape_Area_to_PS(10, 10, 383, 300, 1, 20);
    Add_Single_Button_to_PS(420, 320, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Single_Button_to_PS(500, 320, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    int answer = 0;
    for (;;) {
        Clear_SVA(area);
        Draw_Table(table);
        Update_SVA(area);
        answer = Edit_Prop_Sheet();
        if (answer == 20) {
            Handle_Table_Event(table);
            continue;
        }
        if (answer == 1 || answer == 2 || answer < 0) break;
    }
    std::string text;
    if (answer == 2) {
        for (void* r = Get_First_Table_Row(table); r; r = Get_Next_Table_Row(table)) {
            char line[64];
            std::snprintf(line, sizeof line, "%g %g\n", static_cast<Load*>(r)->n, static_cast<Load*>(r)->m);
            text += line;
        }
    } else {
        text = "Abbrechen\n";
    }
    Undefine_Tables_of_SVA(area);
    Close_SVA(area);
    Undefine_Prop_Sheet();
    std::FILE* f = std::fopen(out_path.c_str(), "w");
    const bool written = f && std::fputs(text.c_str(), f) >= 0;
    if (f && std::fclose(f) != 0) return 1;
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return KTW_Run_Program([&] { return Demo_Main(argc, argv); });
}
