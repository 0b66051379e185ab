// A small sheet built with the toolkit, driven by scripted or real events in the tests:
// two registers ("Blech": the plate thickness t and the kind of joint; "Werkstoff": the
// steel grade), OK and Abbrechen. On leaving it writes what the sheet holds to --out=<file>:
//   t = 20.0 mm / Verbindung = 1 / Werkstoff = S235 / Name = Knoten / Ergebnis = OK|Abbrechen
// (the name, a text field of 20 bytes, in UTF-8)
// The close request of the window writes "geschlossen" and lets the program end.
//
//   ktw_sheetdemo --out=<file> [--ktw-events=<script>] [--ktw-screens=<dir>] [--ktw-window=...]
#include "platform/textbytes.h"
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

std::string out_path;

bool Write_Out(const std::string& text) {
    std::FILE* f = std::fopen(out_path.c_str(), "w");
    if (!f) return false;
    const bool written = std::fputs(text.c_str(), f) >= 0;
    return std::fclose(f) == 0 && written;
}

int Close_Requested() {
    Write_Out("geschlossen\n");
    return 0x8000;
}

struct Plate {
    double t = 20.0;
    int joint = 1;  // 1 geschraubt, 2 geschweißt
    int grade = 0;  // index into the list
    char name[21] = "Knoten";
};

const char* const kGrades[] = {"S235", "S275", "S355", "S460"};

int Demo_Main(int argc, char** argv) {
    std::vector<std::string> rest;
    if (KTW_Take_Platform_Args(argc, argv, &rest) != 0) return 2;
    for (const std::string& a : rest)
        if (a.rfind("--out=", 0) == 0) out_path = a.substr(6);
    if (out_path.empty()) {
        std::fputs("sheetdemo: --out=<Datei> fehlt\n", stderr);
        return 2;
    }
    KTW_Set_Screen_Size(640, 480);
    if (Init_Grafik_Mode() != 0) return 1;
    Init_RFont();
    Init_Prop_Sheets();
    KTWSetFrameTitle("KTW Blechdemo");
    KTWSetCloseFct(Close_Requested);
    Set_MouseWheel_Activity(1);
    pxFgc(Nearest_RGB_Color(102, 153, 204));
    pxRect(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);

    Plate plate;
    const Plate before = plate;
    Define_Prop_Sheet(100, 60, 539, 419, 1, 1, "Blech", 10, 1);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int tabs = Add_Register_to_PS(110, 90, 529, 111, 50);
    const int tab_plate = Add_Member_to_Register(tabs, 110, 189, 1, 10001);
    const int tab_grade = Add_Member_to_Register(tabs, 190, 289, 1, 10002);
    Set_Register_Member_Text(tab_plate, "Blech");
    Set_Register_Member_Text(tab_grade, "Werkstoff");
    Set_Selected_Register_Member(tab_plate);
    const std::vector<int> page_plate = {Add_Text_to_PS(130, 150, "t ="),
                                         Add_Float_Field_to_PS(160, 136, 6, "%.1lf", &plate.t),
                                         Add_Text_to_PS(230, 150, "mm"),
                                         Add_Alternative_Button_to_PS(130, 180, "geschraubt", 1, &plate.joint),
                                         Add_Alternative_Button_to_PS(130, 200, "geschweißt"_cp, 2, &plate.joint),
                                         Add_Text_to_PS(130, 250, "Name"),
                                         Add_Text_Field_to_PS(175, 236, 12, plate.name, sizeof plate.name)};
    const int list = Add_Stringlist_to_PS(130, 130, 330, 250, &plate.grade);
    for (const char* g : kGrades) Fill_Stringlist_of_PS(list, g, BLACK_CI);
    const std::vector<int> page_grade = {list};
    const int cancel = Add_Single_Button_to_PS(110, 385, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(493, 385, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "Abbrechen");
    Set_Comment_to_Button_PS(ok, "OK");
    auto show_page = [&](bool plate_page) {
        for (int h : page_plate) Change_Activity_PS(h, plate_page ? 1 : 0);
        for (int h : page_grade) Change_Activity_PS(h, plate_page ? 0 : 1);
        Set_Selected_Register_Member(plate_page ? tab_plate : tab_grade);
        Activate_Prop_Sheet();
    };
    show_page(true);
    bool accepted = false;
    for (;;) {
        const int r = Edit_Prop_Sheet();
        if (r == 10001 || r == 10002) {
            show_page(r == 10001);
            continue;
        }
        if (r == 2) accepted = true;
        if (r == 2 || r == 1 || r < 0) break;
    }
    Undefine_Prop_Sheet();
    if (!accepted) plate = before;
    char text[256];
    std::snprintf(text, sizeof text, "t = %.1f mm\nVerbindung = %d\nWerkstoff = %s\nName = %s\nErgebnis = %s\n",
                  plate.t, plate.joint, plate.grade >= 0 && plate.grade < 4 ? kGrades[plate.grade] : "?",
                  textbytes::Cp_To_Utf8(plate.name).c_str(), accepted ? "OK" : "Abbrechen");
    const bool written = Write_Out(text);
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    return KTW_Run_Program([&] { return Demo_Main(argc, argv); });
}
