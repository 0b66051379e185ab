// Main window, tab pages, command loop, finish sheet and abort; see knotenblech_window.h.
#include "stahl_ec3/knotenblech/knotenblech_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/compfile.h"
#include "base/textbytes.h"
#include "nad/nad.h"
#include "nad/nad_legacy.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwhelp.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/messages.h"
#include "platform/vemowin/propsheet.h"
#include "stahl_ec3/knotenblech/knotenblech_calc.h"
#include "stahl_ec3/knotenblech/knotenblech_main.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "printlist/oliside.h"
#include "stahl_ec3/partial_factors.h"

namespace {

int g_page_id = PAGE_PLATE;
EDITING_STATE g_edit;  // zero until the first Model_to_Pages

struct Tab {
    int page;
    const char* label;
    const char* help_topic;
};
// In the visual order of the tab row.
const Tab kTabs[6] = {
    {PAGE_PLATE, "Blech", "kbx42_register1"},
    {PAGE_WELD_GROUPS, "Nähte", "kbx42_register2"},
    {PAGE_BOLT_GROUPS, "Schrauben", "kbx42_register3"},
    {PAGE_LOADS, "Lasten", "kbx42_register4"},
    {PAGE_RESULTS, "Ergebnisse", "kbx42_register5"},
    {PAGE_FE_RESULTS, "FE-Ergebnisse", "kbx42_register6"},
};

struct Tool {
    int menu_x;  // position inside the menu
    int command;
    const char* label;
    const char* tooltip;
};
const Tool kTools[7] = {
    {-10, 8, "NA", "nationaler Anhang zum EC"}, {45, 1, "Einst", "Druckeinstellung"},
    {90, 2, "Vors", "Vorschau"},                {135, 3, "Druck", "drucken"},
    {180, 4, "Plot", "plotten"},                {225, 6, "Hilfe", "Hilfe"},
    {270, 7, "Ende", "Ende"},
};
constexpr int kToolWidth = 42;
constexpr int kToolHeight = 37;

std::string Component_Path(const std::string& suffix) {
    const char* path = Make_Component_Path_Static(suffix.c_str());
    return path ? std::string(path) : std::string();
}

const char* Help_Topic_of_Page(int page) {
    for (const Tab& tab : kTabs)
        if (tab.page == page) return tab.help_topic;
    return kTabs[0].help_topic;
}

// The toolbar command under the pointer, 0 when it lies between the entries.
int Toolbar_Command_at(int x, int y) {
    const int menu_x0 = NPIXEL_X - 321;
    const int menu_y0 = 3;
    for (const Tool& tool : kTools) {
        const int x0 = menu_x0 + tool.menu_x;
        if (x >= x0 && x < x0 + kToolWidth && y >= menu_y0 && y < menu_y0 + kToolHeight + 6) return tool.command;
    }
    return 0;
}

void Draw_Toolbar() {
    const int menu_x0 = NPIXEL_X - 321;
    for (const Tool& tool : kTools) {
        const int x0 = menu_x0 + tool.menu_x;
        Draw_Funny_Area_to_PS(1, x0, 6, x0 + kToolWidth - 1, 6 + kToolHeight - 1, 1);
        Draw_Funny_Text_to_PS(x0 + 3, 30, textbytes::Utf8_To_Cp(tool.label).c_str(), 1);
    }
}

// Writes the committed model and the national-annex choice into the input file. The file is
// written beside the old one first, so that a failed write never leaves a cut input file.
int Save_Input_File() {
    const POSITION_FILES& files = Get_Position_Files();
    const std::string scratch_suffix = files.input_suffix + ".neu";
    std::FILE* file = Open_Component_File(scratch_suffix.c_str(), "w");
    if (!file) return 1;
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    Pages_to_Model(model);
    int failed = Write_Model(file, model) != 0 ? 1 : 0;
    if (!failed && Write_NAD_Choice(file) < 0) failed = 1;
    Model_to_Pages(model);
    if (std::fclose(file) != 0) failed = 1;
    if (failed) {
        Remove_Component_File(scratch_suffix.c_str());
        std::fprintf(stderr, "knotenblech: die Eingabedatei %s kann nicht geschrieben werden\n",
                     Component_Path(files.input_suffix).c_str());
        return 1;
    }
    Remove_Component_File(files.input_suffix.c_str());
    return Rename_Component_File(scratch_suffix.c_str(), files.input_suffix.c_str()) == 0 ? 0 : 1;
}

// The items of the plate page: the plate and the partial safety factors.
struct Plate_Page {
    std::vector<int> items;
};

// A number row of the plate block: label, symbol with its index, field, unit.
void Add_Number_Row(Plate_Page& page, int x, int h, int y, const char* label, const char* symbol, const char* index,
                    double* value, const char* format, const char* unit) {
    page.items.push_back(Add_Text_to_PS(x, y, textbytes::Utf8_To_Cp(label).c_str()));
    page.items.push_back(Add_Text_to_PS(h - 30, y, textbytes::Utf8_To_Cp(symbol).c_str()));
    page.items.push_back(Add_Text_to_PS(h - 24, y + 2, index));
    page.items.push_back(Add_Float_Field_to_PS(h, y - 14, 7, format, value));
    if (unit) page.items.push_back(Add_Text_to_PS(h + 65, y, unit));
}

Plate_Page Build_Plate_Page(int x, int y) {
    Plate_Page page;
    EDITING_STATE* e = &g_edit;
    page.items.push_back(Add_Text_to_PS(NPIXEL_X - 1 - 50 - 8 * 8, y + 10, "7K-KBX42"));
    y += 20;
    // The plate block in the long labels (label column 110 px).
    const int h = x + 110 + 70;
    y += 22;
    Add_Number_Row(page, x, h, y, "Blechdicke", "t", "p", &e->plate.t, "%6.1f", "mm");
    y += 22;
    Add_Number_Row(page, x, h, y, "Blechbreite", "b", "p", &e->plate.b, "%6.1f", "mm");
    y += 22;
    Add_Number_Row(page, x, h, y, "Blechlänge", "l", "p", &e->plate.l, "%6.1f", "mm");
    y += 40;
    // The material-safety block with the rows of gamma M0 and gamma M2.
    page.items.push_back(Add_Text_to_PS(x, y, "Materialsicherheit"));
    page.items.push_back(Add_Text_to_PS(x + 110, y, "("));
    page.items.push_back(Add_Check_Box_to_PS(x + 137, y - 11, "genormt)", &e->safety_factors.standard));
    y += 26;
    const char gamma[] = {static_cast<char>(0xC0), 0};  // the screen font's gamma
    page.items.push_back(Add_Text_to_PS(x, y, "Beanspruchbarkeit von Querschnitten"));
    page.items.push_back(Add_Text_to_PS(x + 335, y, gamma));
    page.items.push_back(Add_Text_to_PS(x + 343, y + 2, "M0"));
    page.items.push_back(Add_Float_Field_to_PS(x + 385, y - 14, 7, "%6.2f", &e->safety_factors.gamma_M0));
    y += 22;
    page.items.push_back(Add_Text_to_PS(x, y, "Beanspruchbarkeit von Verbindungsmitteln"));
    page.items.push_back(Add_Text_to_PS(x + 335, y, gamma));
    page.items.push_back(Add_Text_to_PS(x + 343, y + 2, "M2"));
    page.items.push_back(Add_Float_Field_to_PS(x + 385, y - 14, 7, "%6.2f", &e->safety_factors.gamma_M2));
    // The corners of the plate outline: number, x and y in mm.
    const int tx = x + 500;
    int ty = 102;
    page.items.push_back(Add_Text_to_PS(tx, ty, "Eckpunkte des Blechs"));
    ty += 22;
    page.items.push_back(Add_Text_to_PS(tx, ty, "Nr"));
    page.items.push_back(Add_Text_to_PS(tx + 40, ty, "x [mm]"));
    page.items.push_back(Add_Text_to_PS(tx + 120, ty, "y [mm]"));
    for (int i = 0; i < e->outline_count; ++i) {
        ty += 22;
        char number[16];
        std::snprintf(number, sizeof number, "%d", e->outline[i].number);
        page.items.push_back(Add_Text_to_PS(tx, ty, number));
        page.items.push_back(Add_Float_Field_to_PS(tx + 40, ty - 14, 7, "%6.1f", &e->outline[i].x));
        page.items.push_back(Add_Float_Field_to_PS(tx + 120, ty - 14, 7, "%6.1f", &e->outline[i].y));
    }
    return page;
}

// A dimension or a partial factor cannot be negative: a negative entry becomes 0.
void Clamp_Negative_Entries(EDITING_STATE* e) {
    for (double* v : {&e->plate.t, &e->plate.b, &e->plate.l, &e->safety_factors.gamma_M0,
                      &e->safety_factors.gamma_M2})
        if (*v < 0.0) *v = 0.0;
}

void Show_Page_Items(const Plate_Page& page, bool on) {
    for (int handle : page.items) Change_Activity_PS(handle, on ? 1 : 0);
}

// The pages other than the plate page are not built yet in this version; they say so.
int Add_Page_Notice(int x, int y) {
    return Add_Text_to_PS(x, y, textbytes::Utf8_To_Cp("Diese Seite ist in dieser Programmversion noch nicht "
                                                      "vorhanden.").c_str());
}

constexpr const char* kHelpFile = "HLPG_731.HLP";

// The help file lies in the private data path of the position when the environment put one
// there, else in the data folder of the installation.
std::string Help_Folder() {
    const std::string private_path = Get_Position_Files().private_datapath;
    std::string in_private = private_path;
    if (!in_private.empty() && in_private.back() != '/') in_private += '/';
    if (std::FILE* f = std::fopen((in_private + kHelpFile).c_str(), "rb")) {
        std::fclose(f);
        return private_path;
    }
    const char* data = KTWGetEnv("DATA");
    return data ? std::string(data) : private_path;
}

int Write_Print_List_and_Report() {
    if (Write_Print_List() != 0) {
        std::fprintf(stderr, "knotenblech: die Druckliste %s kann nicht geschrieben werden\n",
                     Component_Path(Get_Position_Files().oli_suffix).c_str());
        return 1;
    }
    return 0;
}

void Run_Toolbar_Command(int command) {
    KNOTENBLECH_MODEL* model = Get_Current_Model();
    const std::string oli = Component_Path(Get_Position_Files().oli_suffix);
    switch (command) {
    case 8:
        Pages_to_Model(model);
        Select_NAD();
        Take_Partial_Factors_from_NAD(&model->safety_factors);
        Model_to_Pages(model);
        break;
    case 2:
    case 3:
        Write_Print_List_and_Report();
        if (command == 2)
            Quick_OLI_View(Get_Component_Base(), oli.c_str());
        else
            Quick_OLI_Print(Get_Component_Base(), oli.c_str());
        break;
    case 4:
        Write_Print_List_and_Report();
        break;
    case 6:
        Helpview(Help_Topic_of_Page(g_page_id));
        break;
    default:
        break;
    }
}

}  // namespace

int Get_Page_Id() { return g_page_id; }

std::vector<SKETCH_POINT> Sketch_Outline_Points(const EDITING_STATE& state, int x0, int y0, int x1, int y1) {
    std::vector<SKETCH_POINT> points;
    const int n = state.outline_count;
    constexpr int margin = 20;
    const double width = x1 - x0 - 2 * margin, height = y1 - y0 - 2 * margin;
    if (n <= 0 || width <= 0 || height <= 0) return points;
    double xmin = state.outline[0].x, xmax = xmin, ymin = state.outline[0].y, ymax = ymin;
    for (int i = 1; i < n; ++i) {
        xmin = std::min(xmin, state.outline[i].x);
        xmax = std::max(xmax, state.outline[i].x);
        ymin = std::min(ymin, state.outline[i].y);
        ymax = std::max(ymax, state.outline[i].y);
    }
    const double dx = xmax - xmin, dy = ymax - ymin;
    double scale = 0.0;
    if (dx > 0 && dy > 0)
        scale = std::min(width / dx, height / dy);
    else if (dx > 0)
        scale = width / dx;
    else if (dy > 0)
        scale = height / dy;
    const double cx = 0.5 * (x0 + x1), cy = 0.5 * (y0 + y1);
    const double mx = 0.5 * (xmin + xmax), my = 0.5 * (ymin + ymax);
    for (int i = 0; i < n; ++i)
        points.push_back({static_cast<int>(std::lround(cx + (state.outline[i].x - mx) * scale)),
                          static_cast<int>(std::lround(cy - (state.outline[i].y - my) * scale))});
    return points;
}

void Draw_Model_Sketch(const EDITING_STATE& state, int x0, int y0, int x1, int y1) {
    pxFgc(Nearest_RGB_Color(255, 255, 255));
    pxRect(x0, y0, x1, y1);
    pxFgc(Nearest_RGB_Color(0, 0, 0));
    pxFrame(x0, y0, x1, y1);
    const std::vector<SKETCH_POINT> p = Sketch_Outline_Points(state, x0, y0, x1, y1);
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i) {
        const SKETCH_POINT& a = p[i];
        const SKETCH_POINT& b = p[(i + 1) % n];
        pxTkLn(a.x, a.y, b.x, b.y, 2);
    }
    pxFgc(Nearest_RGB_Color(0, 0, 255));
    for (int i = 0; i < n; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", state.outline[i].number);
        pxCrcl(p[i].x, p[i].y, 3);
        pxText(p[i].x + 5, p[i].y - 5, number, -1);
    }
}

EDITING_STATE* Get_Editing_State() { return &g_edit; }

void Model_to_Pages(const KNOTENBLECH_MODEL* model) {
    if (!model) return;
    Copy_Plate_Record(&model->plate, &g_edit.plate);
    Copy_Partial_Factor_Set(&model->safety_factors, &g_edit.safety_factors);
    g_edit.outline_count = model->outline_count < 0 ? 0
                           : model->outline_count > MODEL_MAX_OUTLINE ? MODEL_MAX_OUTLINE
                                                                      : model->outline_count;
    for (int i = 0; i < MODEL_MAX_OUTLINE; ++i) Copy_Numbered_Point(&model->outline[i], &g_edit.outline[i]);
}

void Pages_to_Model(KNOTENBLECH_MODEL* model) {
    if (!model) return;
    Clamp_Negative_Entries(&g_edit);
    Copy_Plate_Record(&g_edit.plate, &model->plate);
    Copy_Partial_Factor_Set(&g_edit.safety_factors, &model->safety_factors);
    for (int i = 0; i < g_edit.outline_count; ++i) Copy_Numbered_Point(&g_edit.outline[i], &model->outline[i]);
}

void Remove_Exchange_Log_Copy() { Drop_Import_Log_Copy(); }

void End_without_Saving() {
    const std::string log = std::string(Get_File_Suffix()) + ".EXP";
    Remove_Component_File(log.c_str());
    if (Restore_Import_Log_Copy() != 0)
        std::fprintf(stderr, "knotenblech: Importprotokoll %s nicht wiederhergestellt\n", log.c_str());
    Delete_FE_Temp_Files();
}

int Confirm_Abort_Callback() {
    Init_Message();
    Fill_Message("Aktuelle Bearbeitung abbrechen?");
    if (!Answer_is_Yes(1)) return 0;
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    End_without_Saving();
    Remove_Exchange_Log_Copy();
    return 0x8000;
}

int Ask_Finish_Editing_Choice() {
    const int w = 380, h = 230;
    const int x0 = (NPIXEL_X - w) / 2, y0 = (NPIXEL_Y - h) / 2;
    const int x1 = x0 + w - 1, y1 = y0 + h - 1;
    int choice = FINISH_CALC_AND_SAVE;
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "BEARBEITUNG BEENDEN", 0, 1);
    Add_Text_to_PS(x0 + 20, y0 + 45, "Bearbeitungszustand");
    Add_Alternative_Button_to_PS(x0 + 30, y0 + 60, "berechnen und speichern", FINISH_CALC_AND_SAVE, &choice);
    Add_Text_to_PS(x0 + 50, y0 + 88, "(Aktualisierung der Druckliste)");
    Add_Alternative_Button_to_PS(x0 + 30, y0 + 100, "speichern ohne zu rechnen", FINISH_SAVE_ONLY, &choice);
    Add_Text_to_PS(x0 + 50, y0 + 128, "(Druckliste wird nicht neu erstellt)");
    Add_Alternative_Button_to_PS(x0 + 30, y0 + 140, "nicht speichern", FINISH_DISCARD, &choice);
    const int cancel = Add_Single_Button_to_PS(x0 + 10, y1 - 36, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(x1 - 46, y1 - 36, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "Abbrechen");
    Set_Comment_to_Button_PS(ok, "OK");
    Activate_Prop_Sheet();
    int result;
    for (;;) {
        result = Edit_Prop_Sheet();
        if (result == 1 || result == 2 || result < 0) break;
    }
    Undefine_Prop_Sheet();
    return result == 2 ? choice : FINISH_CANCELLED;
}

int Run_Main_Window() {
    if (Init_Grafik_Mode() != 0) {
        std::fprintf(stderr, "knotenblech: der Grafikmodus kann nicht gestartet werden\n");
        return 0;
    }
    Init_Prop_Sheets();
    std::string title = "Position ";
    title += position_title.id;
    title += ": ";
    title += position_title.title;
    KTWSetFrameTitle(title.c_str());
    const int W = NPIXEL_X, H = NPIXEL_Y;
    msStCu(W / 2, H / 2);
    Set_Prop_Sheet_Screen_Base(2, 2, W - 10, H - 10);
    Init_NAD_Interface();
    KTWSetCloseFct(&Confirm_Abort_Callback);
    Init_Helpview(Help_Folder().c_str(), kHelpFile);
    Set_MouseWheel_Activity(1);

    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, W - 1, H - 1, 0, 1, "", 0, 0);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    pxFgc(-1);
    pxRect(0, 0, W - 1, H - 1);
    const int tabs = Add_Register_to_PS(4, 6, W - 6, H - 6, 50);
    int members[6];
    for (int k = 0; k < 6; ++k) {
        members[k] = Add_Member_to_Register(tabs, 4 + 71 * k, 74 + 71 * k, 1, 10000 + kTabs[k].page);
        Set_Register_Member_Text(members[k], textbytes::Utf8_To_Cp(kTabs[k].label).c_str());
    }
    const int toolbar = Add_Escape_Area_to_PS(W - 321, 3, W - 6, 42, 1, 1);
    (void)toolbar;

    KNOTENBLECH_MODEL* model = Get_Current_Model();
    Load_Position_Data();
    Model_to_Pages(model);
    const Plate_Page plate_page = Build_Plate_Page(20, 60);
    const int notice = Add_Page_Notice(20, 90);

    int exit_status = 0;
    bool running = true;
    int previous_page = g_page_id;
    while (running) {
        Clamp_Negative_Entries(&g_edit);
        if (g_page_id != previous_page && (g_page_id == PAGE_RESULTS || g_page_id == PAGE_FE_RESULTS)) {
            // The result pages show the committed model; results that no longer belong to it
            // are computed again (without a print list).
            Pages_to_Model(model);
            if (!Check_FE_Results_Valid(model)) Calc_Knotenblech(model, nullptr);
            Model_to_Pages(model);
        }
        previous_page = g_page_id;
        for (int k = 0; k < 6; ++k)
            if (kTabs[k].page == g_page_id) Set_Selected_Register_Member(members[k]);
        Show_Page_Items(plate_page, g_page_id == PAGE_PLATE);
        Change_Activity_PS(notice, g_page_id == PAGE_PLATE ? 0 : 1);
        pxFgc(-1);
        pxRect(0, 0, W - 1, H - 1);
        Activate_Prop_Sheet();
        Draw_Toolbar();
        if (g_page_id == PAGE_PLATE) Draw_Model_Sketch(g_edit, W - 400, 60, W - 20, H / 2);
        const int result = Edit_Prop_Sheet();
        if (result > 10000 && result <= 10006) {
            g_page_id = result - 10000;
            continue;
        }
        if (result != 1) continue;
        const int command = Toolbar_Command_at(M_XPOS, M_YPOS);
        if (command != 7) {
            Run_Toolbar_Command(command);
            continue;
        }
        switch (Ask_Finish_Editing_Choice()) {
        case FINISH_CALC_AND_SAVE:
            Write_Print_List_and_Report();
            Save_Input_File();
            exit_status = 1;
            running = false;
            break;
        case FINISH_SAVE_ONLY:
            Save_Input_File();
            exit_status = 1;
            running = false;
            break;
        case FINISH_DISCARD:
            End_without_Saving();
            exit_status = 0;
            running = false;
            break;
        default:
            break;  // cancelled: back to the page, nothing changed
        }
    }
    Undefine_Prop_Sheet();
    KTWSetCloseFct(nullptr);
    Delete_FE_Temp_Files();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    return exit_status;
}
