// Dialog drivers driven by queued events as a user would: a one-page dialog with a value in
// another unit, a text field and a grade list, confirmed and cancelled; presets, nesting and
// the tooltips and hover pictures of the hover watch on a running sheet.
#include "sheetkit/dialog_driver.h"

#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/grade_panels.h"

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwdesktop.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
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
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    KTW_Set_Screen_Size(1280, 1024);
  }
};

// The data the dialog edits, in the caller's units.
struct JOINT_DATA {
  double f_ck = 25000.0;   // kN/m², shown in MN/m²
  char name[21] = "Knoten";
  int grade = 0;
};

JOINT_DATA* edited = nullptr;
GRADE_LIST* grades = nullptr;
std::function<void()> script;   // queued once, at the first build
int builds = 0;

void Joint_Page(int area, int) {
  ++builds;
  const int one = 1;
  Add_Area_Label(10, 30, "f", &one);
  Add_Area_Float_Field(100, 30, &edited->f_ck, 0.001, 8, 2, &one);
  Add_Area_Text_Field_of_Width(100, 60, edited->name, 20, 20, &one);
  Add_Area_Grade_Choice(100, 90, grades, &edited->grade, &one);
  if (script) {
    auto s = std::move(script);
    script = nullptr;
    s();
  }
  (void)area;
}

// Screen point of a content point of the current page.
void Click_Content(int x, int y) {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  ASSERT_TRUE(Get_Page_Area_Rectangle(Get_Current_Page(), &x0, &y0, &x1, &y1));
  KTW_Push_Click(x0 + x, y0 + y);
}

void Keys(std::initializer_list<int> keys) {
  for (int k : keys) KTW_Push_Key(k);
}

// The buttons of a kind-0 dialog: cancel at the left margin - 3, confirm at the right edge
// - right margin - 23, both 29 above the bottom (36 x 22 pixels).
void Click_Confirm(const SHEET_DIALOG& d) {
  int x = 0, y = 0;
  Get_Sheet_Origin(&x, &y);
  const int W = d.width + d.left + d.right, H = d.height + d.top + 33 + d.bottom + 27;
  KTW_Push_Click(x + W - 1 - d.right - 23 + 18, y + H - 1 - 29 + 11);
}

void Type_into_Float(int x, int y, const char* text) {
  Click_Content(x + 7 + 20, y - 4);
  KTW_Push_Key(KTW_KEY_END);
  for (int i = 0; i < 12; ++i) KTW_Push_Key(KTW_KEY_BACKSPACE);
  KTW_Push_Text(text);
  KTW_Push_Key(KTW_KEY_RETURN);
}

int Run_Joint_Dialog(JOINT_DATA* data, std::function<void(const SHEET_DIALOG&)> events, int preset = -1) {
  static SHEET_DIALOG d;
  static SHEET_PAGE page;
  Init_Sheet_Dialog(&d);
  Init_Sheet_Pages(1, &page);
  d.height = 140;
  d.width = 420;
  std::strcpy(d.title, "Knotenblech");
  d.preset_result = preset;
  page.build_function = Joint_Page;
  edited = data;
  script = [events] { events(d); };
  builds = 0;
  return Run_Sheet_Dialog(&d, &page);
}

TEST_F(Driver, TypedValuesAndAChosenGradeReachTheCallerOnConfirm) {
  grades = Make_Rebar_Grade_List(1);
  JOINT_DATA data;
  const int result = Run_Joint_Dialog(&data, [](const SHEET_DIALOG& d) {
    Type_into_Float(100, 30, "30");                     // f_ck in MN/m²
    Click_Content(100 + 7 + 20, 60 - 4);                // the name field
    KTW_Push_Key(KTW_KEY_HOME);
    for (int i = 0; i < 20; ++i) KTW_Push_Key(KTW_KEY_DELETE);
    KTW_Push_Text("Anschluss A");
    Click_Content(100 + 7 + 10, 90 - 4);                 // open the grade list
    Keys({KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_DOWN, KTW_KEY_RETURN});
    Click_Confirm(d);
  });
  EXPECT_EQ(result, 1);
  EXPECT_DOUBLE_EQ(data.f_ck, 30000.0);   // 30 MN/m² back in kN/m²
  EXPECT_EQ(std::string(data.name).substr(0, 11), "Anschluss A");
  int number = -1;
  Get_Grade_List_Value(grades, data.grade, &number, nullptr);
  EXPECT_EQ(data.grade, 4);    // BSt 220/340, 420 S, 500 S, separator, BSt 500 (A)
  EXPECT_EQ(number, 3);
  EXPECT_EQ(Get_Unit_Entry_Count(), 0);
  EXPECT_EQ(Get_Dialog_Level(), 0);
  Free_Grade_List(grades);
}

TEST_F(Driver, CancelLeavesTheValueInItsOwnUnit) {
  grades = Make_Rebar_Grade_List(1);
  JOINT_DATA data;
  const int result = Run_Joint_Dialog(&data, [](const SHEET_DIALOG&) { KTW_Push_Key(KTW_KEY_ESCAPE); });
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(data.f_ck, 25000.0);   // shown as 25.00 MN/m², divided back
  EXPECT_STREQ(data.name, "Knoten              ");
  EXPECT_EQ(data.grade, 0);
  Free_Grade_List(grades);
}

TEST_F(Driver, PresetResultConfirmsAfterTheFirstBuild) {
  grades = Make_Rebar_Grade_List(0);
  JOINT_DATA data;
  EXPECT_EQ(Run_Joint_Dialog(&data, [](const SHEET_DIALOG&) {}, DIALOG_CONFIRM), 1);
  EXPECT_EQ(builds, 1);
  EXPECT_DOUBLE_EQ(data.f_ck, 25000.0);
  Free_Grade_List(grades);
}

TEST_F(Driver, NothingQueuedCancels) {
  grades = Make_Rebar_Grade_List(0);
  JOINT_DATA data;
  data.f_ck = 12345.0;
  EXPECT_EQ(Run_Joint_Dialog(&data, [](const SHEET_DIALOG&) {}), 0);
  EXPECT_DOUBLE_EQ(data.f_ck, 12345.0);
  Free_Grade_List(grades);
}

}  // namespace
