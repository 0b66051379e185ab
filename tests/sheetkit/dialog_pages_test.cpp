// Pages of the dialog kit: the program hints page (counts, words, the button and its tooltip,
// re-activation after the click), the grade lists, the concrete parameter panel (E_cm from
// f_ck, the free-grade dialog cancelled and opened through its link), tooltips split into
// lines, the hover watch on a running sheet, and golden screens of the concrete parameter
// panel and of the hints page.
#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_driver.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/grade_panels.h"
#include "sheetkit/hints_page.h"
#include "tests/sheetkit/golden.h"

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class Pages : public ::testing::Test {
protected:
    // The installation's pictures, generated once for the suite as at staging.
    static void SetUpTestSuite() {
        const char* root = std::getenv("KB_TEST_TMP");
        data_ = (root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path()) /
                ("sheetkit_dialog_pictures_" + std::to_string(::getpid()));
        const std::string command = std::string(MAKE_PICTURES) + " " + (data_ / "bitmaps").string();
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(data_); }
    static inline std::filesystem::path data_;
    void SetUp() override {
        setenv("DATA", data_.c_str(), 1);
        KTW_Set_Screen_Size(800, 600);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_RFont();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        M_LEFT = 0;
    }
    void TearDown() override {
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        KTW_Clear_Events();
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
        unsetenv("DATA");
    }
    // A frameless sheet with one area to build pages into directly.
    int Open_Page_Area() {
        Set_NoFrameFlag_to_Next_PropSheet();
        Define_Prop_Sheet(0, 0, 799, 599, 0, 1, "", 0, 0);
        return Open_SVA(10, 10, 700, 500, 0, 0);
    }
    static std::vector<std::string> Texts(int area) {
        std::vector<std::string> out;
        for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
            if (e->type == SVA_TEXT) out.push_back(textbytes::Cp_To_Utf8(e->text));
        return out;
    }
    static const SVA_ELEMENT* First_of(int area, int type) {
        for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
            if (e->type == type) return e;
        return nullptr;
    }
};

// ---- program hints page ----

TEST_F(Pages, HintsPageCountsTheSwitchedOffHints) {
    const int area = Open_Page_Area();
    struct Case {
        HINT_FLAGS flags;
        const char* verb;
        const char* count;
        int enabled;
        const char* tooltip;
    } const cases[] = {
        {{{1, 1, 1, 1}}, "ist", "keiner", 0, "0 Hinweis wieder aktivieren"},
        {{{1, 0, 1, 1}}, "ist", "einer", 1, "1 Hinweis wieder aktivieren"},
        {{{0, 1, 0, 1}}, "sind", "zwei", 1, "2 Hinweise wieder aktivieren"},
        {{{0, 0, 0, 0}}, "sind", "vier", 1, "4 Hinweise wieder aktivieren"},
    };
    for (const Case& c : cases) {
        Clear_SVA(area);
        HINT_FLAGS flags = c.flags;
        Add_Area_Program_Hints(area, &flags, 690);
        const auto texts = Texts(area);
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], std::string("Von insgesamt vier möglichen Programmhinweisen ") + c.verb);
        EXPECT_EQ(texts[1], c.count);
        EXPECT_EQ(texts[2], "deaktiviert.");
        const SVA_ELEMENT* button = First_of(area, SVA_IMAGE_BUTTON);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(*button->enabled, c.enabled) << c.count;
        EXPECT_STREQ(button->text2, c.tooltip);
        EXPECT_EQ(button->x, 239);  // round((690 - 212) / 2)
    }
    // The click stores 1 into the request; the next build switches every hint on.
    HINT_FLAGS flags{{0, 1, 0, 0}};
    *Program_Hints_Request() = 1;
    Clear_SVA(area);
    Add_Area_Program_Hints(area, &flags, 690);
    for (int s : flags.shown) EXPECT_EQ(s, 1);
    EXPECT_EQ(Texts(area)[1], "keiner");
    EXPECT_EQ(*Program_Hints_Request(), 0);
}

// On a running sheet: a click on the button switches every hint on, and the page built after
// the click shows "keiner".
HINT_FLAGS clicked_hints{{0, 0, 1, 1}};
int hint_builds = 0;
std::string hint_count_after;
void Clicked_Hints_Page(int area, int) {
    Add_Area_Program_Hints(area, &clicked_hints, 440);
    int k = 0;
    for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
        if (e->type == SVA_TEXT && k++ == 1) hint_count_after = e->text;
    if (hint_builds++ == 0) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        Get_Page_Area_Rectangle(0, &x0, &y0, &x1, &y1);
        KTW_Push_Click(x0 + 114 + 100, y0 + 130 + 10);  // the button: x = round((440 - 212) / 2)
        KTW_Push_Key(KTW_KEY_ESCAPE);
    }
}

TEST_F(Pages, HintsButtonClickedOnTheSheet) {
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    d.width = 440;
    d.height = 280;
    page.build_function = Clicked_Hints_Page;
    hint_builds = 0;
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 0);
    EXPECT_GE(hint_builds, 2);
    for (int s : clicked_hints.shown) EXPECT_EQ(s, 1);
    EXPECT_EQ(hint_count_after, "keiner");
}

// ---- grade lists ----

TEST_F(Pages, ConcreteGradeLists) {
    struct Case {
        int long_list, flags, count;
    } const cases[] = {{1, 1 + 2 + 4, 35}, {0, 0, 0}, {0, 1, 5}, {1, 0, 15}, {1, 4, 17}, {1, 1 + 8, 21}};
    for (const Case& c : cases) {
        GRADE_LIST* list = Make_Concrete_Grade_List(c.long_list, c.flags);
        EXPECT_EQ(list->count, c.count) << c.long_list << "/" << c.flags;
        Free_Grade_List(list);
    }
    GRADE_LIST* list = Make_Concrete_Grade_List(1, 1 + 2 + 4);
    EXPECT_STREQ(list->texts + 5 * CONCRETE_TEXT_BYTES, "-------");
    EXPECT_STREQ(list->texts + 6 * CONCRETE_TEXT_BYTES, "C12/15");
    EXPECT_STREQ(list->texts + 34 * CONCRETE_TEXT_BYTES, "frei");
    EXPECT_STREQ(list->texts + Find_Grade_List_Position(list, 5, GRADE_LIGHTWEIGHT) * CONCRETE_TEXT_BYTES, "LC12/13");
    EXPECT_STREQ(list->texts + Find_Grade_List_Position(list, 5, 0) * CONCRETE_TEXT_BYTES, "C12/15");
    EXPECT_EQ(Find_Grade_List_Position(list, 99, 0), 0);
    int number = 0, flags = 0;
    Get_Grade_List_Value(list, 21, &number, &flags);  // the separator before the lightweight grades
    EXPECT_EQ(number, 19);                            // reads as C100/115 above it
    Get_Grade_List_Value(list, 35, &number, &flags);
    EXPECT_EQ(number, -1);
    EXPECT_EQ(flags, 0);
    Free_Grade_List(list);
    GRADE_LIST* steel = Make_Rebar_Grade_List(2);
    EXPECT_EQ(steel->count, 8);
    EXPECT_STREQ(steel->texts + 4 * REBAR_TEXT_BYTES, "B500A");
    Free_Grade_List(steel);
}

// ---- concrete panel ----

TEST_F(Pages, AutomaticModulusFollowsTheStrength) {
    const int area = Open_Page_Area();
    Set_Field_Level(0);
    CONCRETE_GRADE grade{};
    Init_Concrete_Grade(&grade, 3, 0, 2200.0);  // C25/30
    ASSERT_EQ(grade.flag, 1);
    Begin_Area_Drawing(area);
    EXPECT_EQ(Add_Area_Concrete_Parameters(area, 20, 0, &grade), 183);
    EXPECT_NEAR(grade.f_ck, 25.0, 1e-9);  // shown in MN/m²
    grade.f_ck = 30.0;                    // the user types 30 MN/m²
    Clear_SVA(area);
    Begin_Area_Drawing(area);
    Add_Area_Concrete_Parameters(area, 20, 0, &grade);
    // DIN 1045-1: E_c0m = 9500 (f_ck + 8)^(1/3) = 9500 * 38^(1/3) = 31 938.8 MN/m², and
    // E_cm = alpha_i E_c0m with alpha_i = 0.8 + 0.2 f_cm / 88 = 0.8 + 38 / 440 = 0.88636:
    // E_cm = 28 309.4 MN/m²
    const double e_cm = 9500.0 * std::cbrt(38.0) * (0.8 + 38.0 / 440.0);
    EXPECT_NEAR(grade.E_cm, e_cm, 0.5);
    Write_Back_Unit_Entries(0);
    Drop_Limit_Entries(0);
    EXPECT_NEAR(grade.f_ck, 30000.0, 1e-6);
    EXPECT_NEAR(grade.E_cm, e_cm * 1000.0, 500.0);
    EXPECT_NEAR(grade.eps_c2, -0.002, 1e-12);  // shown as 2.000 per mille, back as a fraction
}

TEST_F(Pages, CancelledFreeConcreteKeepsTheStartingGrade) {
    CONCRETE_GRADE grade{};
    grade.f_ck = 99999.0;
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Concrete_Parameters(&grade), 0);
    CONCRETE_GRADE c25{};
    Init_Concrete_Grade(&c25, 3, 0, 2200.0);
    EXPECT_DOUBLE_EQ(grade.f_ck, c25.f_ck);
    EXPECT_DOUBLE_EQ(grade.E_cm, c25.E_cm);
    EXPECT_DOUBLE_EQ(grade.eps_c2, c25.eps_c2);
    EXPECT_STREQ(grade.name, c25.name);
}

// The link of panel mode 1 opens the free-grade dialog at the next build (a nested level).
CONCRETE_GRADE* link_grade = nullptr;
GRADE_LIST* link_list = nullptr;
int link_position = 0;
int nested_level = 0;
int area_after_nested = -2, link_area = -3;
void Link_Page(int area, int) {
    link_area = area;
    Add_Area_Concrete_Grade_Panel(area, 10, 30, link_grade, link_list, &link_position);
    area_after_nested = Get_Current_Area();
}
int Watch_Level() {
    nested_level = std::max(nested_level, Get_Dialog_Level());
    return 0;
}

TEST_F(Pages, LinkOpensTheFreeGradeDialogNested) {
    Set_Material_Panel_Mode(1);
    CONCRETE_GRADE grade{};
    Init_Concrete_Grade(&grade, 0, 0, 2200.0);
    link_grade = &grade;
    link_list = Make_Concrete_Grade_List(1, 1 + 4);
    link_position = link_list->count - 1;  // "frei"
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    d.width = 500;
    page.build_function = Link_Page;
    // The outer dialog confirms after the first build; the link's request is set as the click
    // would, so the panel opens the nested dialog right at that build.
    *Concrete_Panel_Request() = 1;
    d.preset_result = DIALOG_CONFIRM;
    d.cancel_check = nullptr;
    KTW_Push_Key(KTW_KEY_ESCAPE);  // cancels the nested dialog
    nested_level = 0;
    d.cycle_function = [](int) { Watch_Level(); };
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 1);
    EXPECT_EQ(*Concrete_Panel_Request(), 0);
    EXPECT_EQ(area_after_nested, link_area);  // the rest of the outer page went to its own area
    CONCRETE_GRADE c25{};
    Init_Concrete_Grade(&c25, 3, 0, 2200.0);
    EXPECT_DOUBLE_EQ(grade.f_ck, c25.f_ck);  // the nested dialog started from C25/30 and was cancelled
    EXPECT_EQ(Get_Dialog_Level(), 0);
    Free_Grade_List(link_list);
    Set_Material_Panel_Mode(0);
}

// ---- tooltips and the hover watch ----

TEST_F(Pages, TooltipLinesAreCutAtNinetyNineAndFive) {
    const int area = Open_Page_Area();
    int dx = 0, dy = 0;
    Register_Hover_Area(0, area, 10, 10, 700, 500, &dx, &dy);
    ASSERT_EQ(Is_Hover_Watch_On(), 1);
    Begin_Area_Drawing(area);
    Add_Area_Text(20, 30, "Schraube", nullptr);
    Set_Last_Element(20, 17, 80, 35, 1);
    struct Case {
        std::string text;
        std::vector<std::size_t> lengths;
    } const cases[] = {
        {std::string(150, 'a'), {99, 51}},
        {"eins\nzwei\ndrei\nvier\nacht\nneun", {4, 4, 4, 4, 4}},
        {std::string(99, 'b') + "\nc", {99, 1}},
    };
    for (const Case& c : cases) {
        const int before = Get_Tooltip_Count();
        Set_Area_Tooltip(c.text.c_str(), 1, 0);
        ASSERT_EQ(Get_Tooltip_Count(), before + 1);
        ASSERT_EQ(static_cast<std::size_t>(Get_Tooltip_Line_Count(before)), c.lengths.size()) << c.text;
        for (std::size_t k = 0; k < c.lengths.size(); ++k)
            EXPECT_EQ(std::strlen(Get_Tooltip_Line(before, static_cast<int>(k))), c.lengths[k]) << c.text;
    }
    Set_Last_Element(20, 17, 80, 35, 0);  // a disabled element gets no tooltip
    const int count = Get_Tooltip_Count();
    Set_Area_Tooltip("nichts", 1, 0);
    EXPECT_EQ(Get_Tooltip_Count(), count);
    Unregister_Hover_Area();
    EXPECT_EQ(Is_Hover_Watch_On(), 0);
    Begin_Area_Drawing(area);
    Set_Last_Element(20, 17, 80, 35, 1);
    Set_Area_Tooltip("aus", 1, 0);  // the watch is off: not recorded
    EXPECT_EQ(Get_Tooltip_Count(), 0);
}

// The watch called by hand with the pointer set: a tooltip appears under the first element,
// stays while the pointer goes straight onto the second, and leaves the screen as it was.
TEST_F(Pages, TooltipStaysAcrossNeighboursAndRestoresTheScreen) {
    const int area = Open_Page_Area();
    const int element = Add_Escape_Area_to_PS(10, 10, 700, 500, 0, 2000);
    int dx = 0, dy = 0;
    Register_Hover_Area(element, area, 10, 10, 700, 500, &dx, &dy);
    Begin_Area_Drawing(area);
    int target = 0;
    Add_Area_Framed_Button(area, 40, 30, 90, 0, 0, BLACK_CI, BLACK_CI, 0, "Weiter", 7, &target, 1);
    Set_Area_Tooltip("zur nächsten Seite"_cp.c_str(), 1, 0);
    Add_Area_Framed_Button(area, 130, 30, 90, 0, 0, BLACK_CI, BLACK_CI, 0, "Zurück"_cp.c_str(), 8, &target, 1);
    Set_Area_Tooltip("zur Seite davor", 1, 0);
    EXPECT_EQ(Get_Tooltip_Count(), 2);
    EXPECT_EQ(Get_Hover_Button_Count(), 2);
    Update_SVA(area);
    const auto folder = sheetkit_test::Scratch_Folder();
    const std::string before = (folder / "before.png").string();
    ASSERT_EQ(KTW_Save_Screen_PNG(before.c_str()), 0);
    // The first button spans area x 40..129, y 30..48; its tooltip hangs 5 px below it, from the
    // button's middle (x 84) on: screen (10 + 84, 10 + 48 + 5).
    M_XPOS = 10 + 60;
    M_YPOS = 10 + 40;
    Watch_Hover_Elements();
    EXPECT_EQ(Is_Tooltip_Shown(), 1);
    EXPECT_EQ(Is_Hover_Shown(), 1);
    EXPECT_EQ(KTW_Screen_Pixel(10 + 84 + 3, 10 + 48 + 5 + 3), 0xFFFFFF);  // inside the white box
    M_XPOS = 10 + 160;                                                    // straight onto the second button
    Watch_Hover_Elements();
    EXPECT_EQ(Is_Tooltip_Shown(), 1);
    EXPECT_EQ(KTW_Screen_Pixel(10 + 84 + 3, 10 + 48 + 5 + 3), 0xFFFFFF);  // still the first box
    M_XPOS = 10 + 400;
    M_YPOS = 10 + 300;
    Watch_Hover_Elements();
    EXPECT_EQ(Is_Tooltip_Shown(), 0);
    EXPECT_EQ(Is_Hover_Shown(), 0);
    const std::string after = (folder / "after.png").string();
    ASSERT_EQ(KTW_Save_Screen_PNG(after.c_str()), 0);
    EXPECT_EQ(sheetkit_test::Png_Difference(before, after), 0);
    Unregister_Hover_Area();
}

TEST_F(Pages, ImportButtonNeedsTheSelectionTool) {
    const int area = Open_Page_Area();
    unsetenv("EXEC");  // no installation of the selection tool
    Begin_Area_Drawing(area);
    int target = 0;
    const int enabled = 1;
    const int width = Add_Area_KTW_Import_Button(20, 60, nullptr, 5, &target, &enabled);
    const SVA_ELEMENT* button = First_of(area, SVA_IMAGE_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(*button->enabled, 0);  // disabled although the caller enables it
    EXPECT_STREQ(button->text2, "Werte aus KTW-Bauteil\nimportieren");
    const auto texts = Texts(area);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Lagergrößen importieren aus ");
    for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next)
        if (e->type == SVA_TEXT) {
            EXPECT_EQ(e->colour, Nearest_RGB_Color(198, 195, 198));
        }
    EXPECT_EQ(width, button->x - 3 - 20 + 54);  // e - x + 54, the button at e + 3
    Clear_SVA(area);
    Begin_Area_Drawing(area);
    Add_Area_ASCII_Import_Button(20, 60, nullptr, 6, &target, &enabled);
    button = First_of(area, SVA_IMAGE_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(*button->enabled, 1);
    EXPECT_EQ(Texts(area)[0], "Lastkollektive importieren aus Datei ...");
}

TEST_F(Pages, TextButtonOnItsBackgroundWithAHoverEntry) {
    const int area = Open_Page_Area();
    int dx = 0, dy = 0;
    Register_Hover_Area(0, area, 10, 10, 700, 500, &dx, &dy);
    struct Case {
        int enabled;
        const char* background;
        int clicks;
    } const cases[] = {{1, "textbuttonbg.bmp", 1}, {0, "TextButtonBgInaktive.bmp", 0}};
    for (const Case& c : cases) {
        Clear_SVA(area);
        Begin_Area_Drawing(area);
        int target = 0;
        Add_Area_Text_Button(area, 100, 50, 120, 2, 4, "Weiter", 3, &target, c.enabled);
        const SVA_ELEMENT* picture = First_of(area, SVA_BITMAP);
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(std::string(picture->text).find(c.background), std::string::npos) << picture->text;
        // Bottom at y (mode 2): y0 = 50 - 18; middle at x (alignment 4): x0 = 100 - 119 / 2 = 41.
        EXPECT_EQ(picture->x, 41);
        EXPECT_EQ(picture->y, 32);
        int clicks = 0;
        for (const SVA_ELEMENT* e = SVA_Record(area)->first; e; e = e->next) clicks += e->type == SVA_CLICK_AREA;
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(Get_Hover_Button_Count(), 1);
    }
    Unregister_Hover_Area();
}

// A hover picture is a bitmap click with a hover entry, only while the watch is on: enabled it
// shows its picture and counts with its hover picture; disabled it shows the inactive one and
// counts only when an inactive hover picture is given; with the watch off nothing is added.
TEST_F(Pages, HoverPictureWithItsEntryOnlyWhileWatched) {
    const int area = Open_Page_Area();
    int dx = 0, dy = 0;
    Register_Hover_Area(0, area, 10, 10, 700, 500, &dx, &dy);
    struct Case {
        int enabled;
        const char* inactive_hover;
        const char* shown;
        int entries;
    } const cases[] = {
        {1, "", "bild.bmp", 1}, {0, "", "bild_inaktiv.bmp", 0}, {0, "bild_ih.bmp", "bild_inaktiv.bmp", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Clear_SVA(area);
        Begin_Area_Drawing(area);
        int target = 0;
        Add_Area_Hover_Picture(area, 100, 50, 20, 40, 0, 0, "bild.bmp", "bild_inaktiv.bmp", "bild_h.bmp",
                               c.inactive_hover, -1, 4, &target, c.enabled);
        const SVA_ELEMENT* picture = First_of(area, SVA_BITMAP);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(std::string(picture->text), SVA_Picture_Path(c.shown));
        EXPECT_EQ(Get_Hover_Button_Count(), c.entries);
    }
    Unregister_Hover_Area();
    Clear_SVA(area);
    Begin_Area_Drawing(area);
    int target = 0;
    Add_Area_Hover_Picture(area, 100, 50, 20, 40, 0, 0, "bild.bmp", "bild_inaktiv.bmp", "bild_h.bmp", "", -1, 4,
                           &target, 1);
    EXPECT_EQ(First_of(area, SVA_BITMAP), nullptr);
}

// Applying the values of every open level from a nested dialog: the scaled values of both
// levels are back in their own units while the dialogs still run.
double outer_value = 0.5, inner_value = 0.25;
double outer_seen = 0, inner_seen = 0;
int apply_result = -1;
void Inner_Page(int, int) {
    Add_Area_Float_Field(20, 30, &inner_value, 1000, 8, 1, nullptr);
    apply_result = Apply_All_Dialog_Values();
    outer_seen = outer_value;
    inner_seen = inner_value;
}
void Outer_Page(int, int) {
    Add_Area_Float_Field(20, 30, &outer_value, 100, 8, 1, nullptr);
    static SHEET_DIALOG d;
    static SHEET_PAGE p;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &p);
    p.build_function = Inner_Page;
    d.preset_result = DIALOG_CONFIRM;
    Run_Sheet_Dialog(&d, &p);
}

TEST_F(Pages, ApplyAllWritesBackEveryLevel) {
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    page.build_function = Outer_Page;
    d.preset_result = DIALOG_CONFIRM;
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 1);
    EXPECT_EQ(apply_result, 0);
    EXPECT_DOUBLE_EQ(outer_seen, 0.5);   // 50 shown, divided by 100 back
    EXPECT_DOUBLE_EQ(inner_seen, 0.25);  // 250 shown, divided by 1000 back
    EXPECT_DOUBLE_EQ(outer_value, 0.5);
    EXPECT_DOUBLE_EQ(inner_value, 0.25);
    EXPECT_EQ(Get_Unit_Entry_Count(), 0);
}

int hover_target = 0;
int tip_seen = 0;
int hover_phase = 0;
void Hover_Page(int area, int) {
    Add_Area_Framed_Button(area, 40, 30, 90, 0, 0, BLACK_CI, BLACK_CI, 0, "Weiter", 7, &hover_target, 1);
    Set_Area_Tooltip("zur nächsten Seite"_cp.c_str(), 1, 0);
    Add_Area_Framed_Button(area, 140, 30, 90, 0, 0, BLACK_CI, BLACK_CI, 0, "Zurück"_cp.c_str(), 8, &hover_target, 1);
    Set_Area_Tooltip("zur Seite davor", 1, 0);
    if (hover_phase++ > 0) return;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Get_Page_Area_Rectangle(0, &x0, &y0, &x1, &y1);
    auto move = [](int x, int y) {
        KTW_EVENT e;
        e.kind = KTW_EVENT_MOUSE_MOVE;
        e.x = x;
        e.y = y;
        KTW_Push_Event(e);
    };
    move(x0 + 60, y0 + 40);  // onto the first button (queued moves are taken as the last one)
    // Cancel (a click: keys would overtake the queued moves) at the left margin - 3, 29 above
    // the bottom of the sheet.
    int sx = 0, sy = 0;
    Get_Sheet_Origin(&sx, &sy);
    KTW_Push_Click(sx + 8 - 3 + 18, sy + (120 + 8 + 33 + 8 + 27) - 1 - 29 + 11);
}

TEST_F(Pages, HoverWatchShowsAndRestoresOnARunningSheet) {
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    d.width = 400;
    d.height = 120;
    page.build_function = Hover_Page;
    hover_phase = 0;
    const int drawn = Get_Tooltips_Drawn();
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 0);
    tip_seen = Get_Tooltips_Drawn() - drawn;
    EXPECT_EQ(Is_Tooltip_Shown(), 0);
    EXPECT_EQ(Is_Hover_Shown(), 0);
    EXPECT_EQ(Get_Hover_Area_Count(), 0);
    EXPECT_EQ(Is_Hover_Watch_On(), 0);
    EXPECT_GE(hover_phase, 2);  // a mouse move in the page is an event of the page: rebuilt
    EXPECT_GE(tip_seen, 1);     // and the watch, called while the sheet waited, showed the tooltip
}

// ---- golden screens ----

CONCRETE_GRADE golden_grade;
void Golden_Concrete_Page(int area, int) { Add_Area_Concrete_Parameters(area, 20, 0, &golden_grade); }
HINT_FLAGS golden_hints{{1, 0, 1, 0}};
void Golden_Hints_Page(int area, int) { Add_Area_Program_Hints(area, &golden_hints, 440); }

void Run_Golden(void (*build)(int, int), int height, int width, const char* title, const char* golden) {
    const auto folder = sheetkit_test::Scratch_Folder();
    KTW_Set_Interactive_Run(true);
    KTW_Set_Screen_Folder(folder.c_str());
    SHEET_DIALOG d;
    SHEET_PAGE page;
    Init_Sheet_Dialog(&d);
    Init_Sheet_Pages(1, &page);
    d.height = height;
    d.width = width;
    std::snprintf(d.title, sizeof d.title, "%s", title);
    page.build_function = build;
    Disable_Default_Button_Cursor();  // the pointer stays off the buttons: no tooltip in the screen
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Run_Sheet_Dialog(&d, &page), 0);
    Enable_Default_Button_Cursor();
    // The first screen saved in the folder is the dialog with its page.
    std::string first;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (first.empty() || entry.path().string() < first) first = entry.path().string();
    ASSERT_FALSE(first.empty());
    sheetkit_test::Expect_Golden_File(first, golden);
}

TEST_F(Pages, GoldenConcreteParameterPanel) {
    Init_Concrete_Grade(&golden_grade, 4, 0, 2200.0);  // C30/37
    Run_Golden(Golden_Concrete_Page, 220, 440, "Freie Definition des Betons", "concrete_parameters.png");
}

TEST_F(Pages, GoldenProgramHintsPage) { Run_Golden(Golden_Hints_Page, 280, 440, "Einstellungen", "program_hints.png"); }

}  // namespace
