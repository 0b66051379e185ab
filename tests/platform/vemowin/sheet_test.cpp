// Property sheets on the raster: placement, the items' answers to clicks and keys, scrolling,
// the sheet stack and what the screen looks like before and after.
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"
#include "platform/vemowin/propsheet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Drives property sheets without a user: a test defines a sheet, adds items, activates it, queues
// events and calls Edit_Prop_Sheet, which works through the queue and returns the value of
// whatever ended the edit. Results are read from that value, from the variables bound to the items
// and from screen pixels. Screen, event queue and sheet stack are shared by the whole process, so
// the fixture sets them up anew around each test. The queued events have to include one that ends
// the edit, such as Escape on a sheet with a BREAK button.
class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(false);
        // Bounds far outside the 640 x 480 screen, so no position pushed by a test is cut by them.
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        // The corners are inclusive: 639 and 479 are the last column and row. The expected frames
        // of the first test are worked out from this base.
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
        Set_MouseWheel_Activity(1);
    }
    // Several tests end with their sheet still defined. This exit and the Init_Prop_Sheets in
    // SetUp stand between that sheet and the next test, which may count on a depth starting at 0.
    void TearDown() override {
        Exit_Prop_Sheets();
        KTW_Clear_Events();
    }
};

// Samples every third column and row, 214 x 160 values on the 640 x 480 screen, which keeps the
// comparison of whole screens cheap.
std::vector<long> Pixels() {
    std::vector<long> p;
    for (int y = 0; y < NPIXEL_Y; y += 3)
        for (int x = 0; x < NPIXEL_X; x += 3) p.push_back(KTW_Screen_Pixel(x, y));
    return p;
}

// ASSERT_TRUE needs a void function, hence the output pointers. For an unknown handle it leaves
// this function only, with *x and *y unchanged, so Click would go on and click at (0, 0).
void Centre(int handle, int* x, int* y) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(KTW_Item_Rectangle(handle, &x0, &y0, &x1, &y1));
    *x = (x0 + x1) / 2;
    *y = (y0 + y1) / 2;
}

// Only queues the click. The position is worked out now, not when the edit takes the event, so the
// item must already be where it will be clicked.
void Click(int handle) {
    int x = 0, y = 0;
    Centre(handle, &x, &y);
    KTW_Push_Click(x, y);
}

}  // namespace

TEST_F(Sheets, FramesArePulledOntoTheScreenBase) {
    struct Case {
        int x0, y0, x1, y1;
        int ex0, ey0, ex1, ey1, moved;
    };
    // Input corners, expected corners, expected return value. Third row: 700 is 61 past 639 and
    // 500 is 21 past 479, so the frame shifts by (-61, -21) and keeps its size. Fourth row: the
    // width is cut to 0..639, while the height of 110 fits and only moves down by 10.
    const Case cases[] = {
        {10, 10, 110, 60, 10, 10, 110, 60, 0},        // inside: unchanged
        {-30, 5, 70, 50, 0, 5, 100, 50, 1},           // left of the screen: moved right
        {600, 450, 700, 500, 539, 429, 639, 479, 1},  // over the bottom right corner
        {-10, -10, 900, 100, 0, 0, 639, 110, 1},      // wider than the screen: cut to it
    };
    for (const Case& c : cases) {
        int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
        EXPECT_EQ(Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1), c.moved);
        EXPECT_EQ(x0, c.ex0);
        EXPECT_EQ(y0, c.ey0);
        EXPECT_EQ(x1, c.ex1);
        EXPECT_EQ(y1, c.ey1);
    }
}

TEST_F(Sheets, UndefinePutsTheScreenBackExactly) {
    pxFgc(Nearest_RGB_Color(10, 200, 30));
    pxRect(0, 0, 639, 479);
    pxFgc(BLACK_CI);
    pxLine(0, 0, 639, 479);
    // The diagonal runs through the area the sheet will cover, so filling that area with one
    // colour would not pass for putting it back.
    const std::vector<long> before = Pixels();
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Probe", 10, 1);
    Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    // Without this check a sheet that drew nothing would pass the comparison after
    // Undefine_Prop_Sheet.
    EXPECT_NE(Pixels(), before);
    Undefine_Prop_Sheet();
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 0);
}

TEST_F(Sheets, GlyphsAreDrawnInTheirColours) {
    Define_Prop_Sheet(0, 0, 300, 200, 1, 1, "", 10, 1);
    const int ok = Add_Single_Button_to_PS(20, 150, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    const int cancel = Add_Single_Button_to_PS(100, 150, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    // Counts exact colour matches inside the item's rectangle; the limit of 20 asks for a visible
    // glyph without fixing its shape.
    auto count = [](int handle, long rgb) {
        int x0, y0, x1, y1, n = 0;
        KTW_Item_Rectangle(handle, &x0, &y0, &x1, &y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += KTW_Screen_Pixel(x, y) == rgb;
        return n;
    };
    EXPECT_GT(count(ok, 0x009900), 20);  // the green tick
    EXPECT_EQ(count(ok, 0xCC0000), 0);
    EXPECT_GT(count(cancel, 0xCC0000), 20);  // the red cross
}

TEST_F(Sheets, ButtonsEndTheEditOnlyWhenReleasedOnThem) {
    Define_Prop_Sheet(0, 0, 300, 200, 1, 1, "", 10, 1);
    const int a = Add_Single_Button_to_PS(20, 150, 1, 7, "Weiter", nullptr, 0);
    const int b = Add_Single_Button_to_PS(120, 150, 1, 8, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    int ax = 0, ay = 0;
    Centre(a, &ax, &ay);
    KTW_EVENT down;
    down.kind = KTW_EVENT_MOUSE_DOWN;
    down.button = KTW_BUTTON_LEFT;
    down.x = ax;
    down.y = ay;
    KTW_Push_Event(down);
    KTW_EVENT up = down;
    up.kind = KTW_EVENT_MOUSE_UP;
    up.x = 280;  // released beside the button: nothing
    KTW_Push_Event(up);
    Click(a);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    // Also proves that the stray press and release did not end the first edit: otherwise the full
    // click on a would still be queued and this edit would return 7 instead of 8.
    Click(b);
    EXPECT_EQ(Edit_Prop_Sheet(), 8);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 8);  // Escape: the BREAK button
}

TEST_F(Sheets, CheckBoxRadioAndListWriteTheCallersValues) {
    int check = 0, radio = 1, row = -1;
    Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "", 10, 1);
    const int box = Add_Check_Box_to_PS(20, 40, "Lochleibung", &check);
    Add_Alternative_Button_to_PS(20, 60, "eins", 1, &radio);
    // Both alternatives share radio; the one clicked writes its own value, so 2 replaces the
    // initial 1.
    const int two = Add_Alternative_Button_to_PS(20, 80, "zwei", 2, &radio);
    const int list = Add_Stringlist_to_PS(200, 40, 380, 120, &row);
    for (const char* t : {"S235", "S275", "S355", "S460", "S500", "S550"}) Fill_Stringlist_of_PS(list, t, BLACK_CI);
    Add_Single_Button_to_PS(20, 250, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    Click(box);
    Click(two);
    // The list starts at y 40, with a 2 px inset and 16 px rows. The click at y 79 gives (79 - 42)
    // / 16 = 2, the zero-based index of S355.
    KTW_Push_Click(250, 40 + 2 + 16 * 2 + 5);  // third row
    KTW_Push_Key(KTW_KEY_ESCAPE);
    // One call handles all three clicks: none of these items ends the edit, so it runs on until
    // Escape.
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(check, 1);
    EXPECT_EQ(radio, 2);
    EXPECT_EQ(row, 2);
    // The wheel scrolls the list by rows: one step down shows S275 in the first row.
    KTW_EVENT wheel;
    wheel.kind = KTW_EVENT_WHEEL;
    wheel.wheel = -1;
    wheel.x = 250;
    wheel.y = 60;
    KTW_Push_Event(wheel);
    KTW_Push_Click(250, 40 + 2 + 5);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    Edit_Prop_Sheet();
    // The index counts from the start of the list, not from the first visible row: the top row on
    // screen is now entry 1.
    EXPECT_EQ(row, 1);
}

TEST_F(Sheets, FieldsHandOnWithTabAndRefuseText) {
    double a = 1.5, b = 2.5;
    char name[9] = "Knoten";
    Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "", 10, 1);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int fa = Add_Float_Field_to_PS(20, 40, 6, "%.2lf", &a);
    Add_Float_Field_to_PS(20, 70, 6, "%.2lf", &b);
    Add_Text_Field_to_PS(20, 100, 10, name, sizeof name);
    Add_Single_Button_to_PS(20, 250, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    // Emptied here so that the single message expected below can only come from this edit.
    KTW_Clear_Recorded_Messages();
    Click(fa);
    KTW_Push_Text("3,25");  // a comma is the decimal point
    // Tab stores 3.25 in a, replacing the old 1.5, and opens the next field, so the following text
    // goes to b.
    KTW_Push_Key(KTW_KEY_TAB);
    KTW_Push_Text("x4");        // not a number: refused, b stays
    KTW_Push_Key(KTW_KEY_TAB);  // (the refusal ends the chain)
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_DOUBLE_EQ(a, 3.25);
    EXPECT_DOUBLE_EQ(b, 2.5);
    ASSERT_EQ(KTW_Recorded_Message_Texts().size(), 1u);
    EXPECT_EQ(KTW_Recorded_Message_Texts()[0], "Die Eingabe \"x4\" ist keine Zahl.");
    // The text field takes at most its buffer less the terminator.
    int tx = 0, ty = 0;
    Centre(fa, &tx, &ty);
    // The text field's handle was not kept; it starts at y 100, 60 below the first field at y 40,
    // so the same offset from that field's centre hits it.
    KTW_Push_Click(tx, ty + 60);
    KTW_Push_Text("-Blech-Lasche");
    KTW_Push_Key(KTW_KEY_RETURN);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    Edit_Prop_Sheet();
    // Typing adds to the existing text: 6 letters of Knoten plus 2 typed ones fill the 8 usable
    // places of the 9-byte buffer, and the rest is dropped.
    EXPECT_STREQ(name, "Knoten-B");
}

TEST_F(Sheets, RegistersAndEscapeAreasReturnTheirValues) {
    Define_Prop_Sheet(0, 0, 639, 479, 0, 0, "", 120, 1);
    const int reg = Add_Register_to_PS(4, 6, 634, 473, 50);
    const int m1 = Add_Member_to_Register(reg, 4, 74, 1, 10001);
    const int m2 = Add_Member_to_Register(reg, 75, 145, 1, 10002);
    Set_Selected_Register_Member(m1);
    const int page = Add_Escape_Area_to_PS(9, 55, 600, 450, 1, 100);
    Set_Escape_Area_to_MouseMoveEvent(page, 1);
    Activate_Prop_Sheet();
    Click(m2);
    EXPECT_EQ(Edit_Prop_Sheet(), 10002);
    EXPECT_EQ(Get_Selected_Register_Member(reg), m2);
    KTW_Push_Click(300, 300);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    EXPECT_EQ(M_LEFT, 1);  // returned at the press: the page's own handler takes the click
    // The edit returned at the press, so the release of that click is still queued and is taken
    // here before the next step.
    Get_Mouse_Event();
    KTW_EVENT move;
    move.kind = KTW_EVENT_MOUSE_MOVE;
    move.x = 200;
    move.y = 200;
    KTW_Push_Event(move);
    EXPECT_EQ(Edit_Prop_Sheet(), 100);
    Change_Activity_PS(page, 0);
    // This move lies inside the page, which has just been made inactive. If it still answered, the
    // edit would return 100 before reaching the click on m1.
    KTW_Push_Event(move);
    Click(m1);
    EXPECT_EQ(Edit_Prop_Sheet(), 10001);
}

namespace {
// What Paint was last told; -1 marks a position never reported.
struct Painted {
    int calls = 0, sx = -1, sy = -1;
};
// The painter of the scroll area: it receives the scroll position, the rectangle to fill and, as
// user, the pointer given to Add_Scrollable_Area_to_PS, which must outlive the sheet's use of it.
void Paint(int, int sx, int sy, int x0, int y0, int x1, int y1, void* user) {
    auto* p = static_cast<Painted*>(user);
    ++p->calls;
    p->sx = sx;
    p->sy = sy;
    pxFgc(WHITE_CI);
    pxRect(x0, y0, x1, y1);
}
}  // namespace

TEST_F(Sheets, ScrollAreasClampAndScrollBySliderAndWheel) {
    Painted painted;
    Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "", 10, 1);
    const int area = Add_Scrollable_Area_to_PS(20, 40, 219, 139, 1, 0, 10, 10, Paint, &painted, 1);
    const int slider = Add_VSlider_to_Scrollable_Area(area, 5, 10, -1, 0);
    Add_Single_Button_to_PS(20, 250, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    // The area is 200 x 100 px, corners included, so content of 200 x 1000 can scroll vertically
    // only, from 0 to 900.
    Resize_Origin_of_Scrollable_Area_PS(area, 200, 1000);
    Set_Scrollable_Area_PS(area, 0, 5000);
    int sx = -1, sy = -1;
    Inquire_Scrollable_Area_PS(area, &sx, &sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 900);  // 1000 content - 100 visible
    Set_Scrollable_Area_PS(area, 0, 0);
    Activate_Prop_Sheet();
    // Setting the position before activation painted nothing; the activation painted once.
    EXPECT_EQ(painted.calls, 1);
    // The wheel: three steps of 10 px per notch.
    KTW_EVENT wheel;
    wheel.kind = KTW_EVENT_WHEEL;
    wheel.wheel = -1;
    wheel.x = 100;
    wheel.y = 80;
    KTW_Push_Event(wheel);
    // The slider's down arrow (its bottom 17 px): one step.
    int x0, y0, x1, y1;
    ASSERT_TRUE(KTW_Item_Rectangle(slider, &x0, &y0, &x1, &y1));
    // The slider joins the area's right edge at 219 and is 17 px wide: 220 to 236.
    EXPECT_EQ(x0, 220);
    EXPECT_EQ(x1, 236);
    KTW_Push_Click((x0 + x1) / 2, y1 - 3);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    Edit_Prop_Sheet();
    Inquire_Scrollable_Area_PS(area, &sx, &sy);
    // 3 x 10 from the wheel plus 10 from the arrow.
    EXPECT_EQ(sy, 40);
    EXPECT_EQ(painted.sy, 40);
    // Below the thumb: a page (the visible height).
    KTW_Push_Click((x0 + x1) / 2, y1 - 20);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    Edit_Prop_Sheet();
    Inquire_Scrollable_Area_PS(area, &sx, &sy);
    // y1 - 20 is just above the 17 px arrow, on the track below the thumb: 40 + 100 = 140.
    EXPECT_EQ(sy, 140);
}

TEST_F(Sheets, OnlyTheTopSheetTakesInputAndTheStackUnwinds) {
    Define_Prop_Sheet(0, 0, 400, 300, 1, 1, "unten", 10, 1);
    const int lower = Add_Single_Button_to_PS(20, 250, 1, 5, "unten", nullptr, 0);
    Activate_Prop_Sheet();
    Define_Prop_Sheet(200, 100, 500, 400, 1, 1, "oben", 10, 1);
    Add_Single_Button_to_PS(220, 350, 1, 6, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(KTW_Prop_Sheet_Depth(), 2);
    Click(lower);  // a button of the sheet below: nothing
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 6);
    Undefine_Prop_Sheet();
    // The earlier click was used up by the upper sheet's edit, so a new one is needed. The lower
    // sheet takes input again without a second activation.
    Click(lower);
    EXPECT_EQ(Edit_Prop_Sheet(), 5);
}

TEST_F(Sheets, DraggingTheTitleBarMovesTheSheetAndReportsTheDisplacement) {
    int dx = -1, dy = -1;
    Define_Prop_Sheet(100, 100, 300, 250, 1, 1, "Ziehen", 10, 1);
    const int ok = Add_Single_Button_to_PS(120, 200, 1, 2, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    // Binds dx and dy rather than just reading them: they become 0 now and the edit writes the
    // drag into them later, so they must live as long as the sheet is edited.
    Prop_Sheet_Displacement(&dx, &dy);
    EXPECT_EQ(dx, 0);
    KTW_EVENT e;
    e.kind = KTW_EVENT_MOUSE_DOWN;
    e.button = KTW_BUTTON_LEFT;
    e.x = 150;
    e.y = 110;
    KTW_Push_Event(e);
    e.kind = KTW_EVENT_MOUSE_UP;
    e.x = 180;
    e.y = 130;
    KTW_Push_Event(e);
    KTW_Push_Key(KTW_KEY_RETURN);  // OK
    EXPECT_EQ(Edit_Prop_Sheet(), 2);
    // Press at (150, 110), release at (180, 130): the difference is (30, 20). No move event is
    // needed in between.
    EXPECT_EQ(dx, 30);
    EXPECT_EQ(dy, 20);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    KTW_Item_Rectangle(ok, &x0, &y0, &x1, &y1);
    // The items move with their sheet: 120 + 30 and 200 + 20.
    EXPECT_EQ(x0, 150);
    EXPECT_EQ(y0, 220);
}

TEST_F(Sheets, WhatTheProgramPaintsOnAFramelessSheetGoesWithIt) {
    const std::vector<long> before = Pixels();
    // Applies to the next sheet defined, so it has to come before Define_Prop_Sheet.
    Set_NoFrameFlag_to_Next_PropSheet();
    Define_Prop_Sheet(0, 0, 639, 479, 1, 0, "", 120, 1);
    // Painted after the definition but before the activation. The comparison at the end holds only
    // if the screen underneath was saved by Define_Prop_Sheet already.
    pxFgc(GetKTWColor(-1));  // the main window fills its sheet itself
    pxRect(0, 0, 639, 479);
    Activate_Prop_Sheet();  // frameless: draws its items only
    EXPECT_EQ(KTW_Screen_Pixel(320, 240), KTW_Screen_Pixel(5, 5));
    EXPECT_NE(KTW_Screen_Pixel(320, 240), 0xFFFFFF);
    Undefine_Prop_Sheet();
    EXPECT_EQ(Pixels(), before);
}

TEST_F(Sheets, AKeyAnEarlierWaitLeftBehindDoesNotHideTheKeysAfterIt) {
    Define_Prop_Sheet(0, 0, 300, 200, 1, 1, "", 10, 1);
    Add_Single_Button_to_PS(20, 150, 1, 4, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    KTW_Push_Key('x');
    // A wait that reports keys but leaves them (as a page's hover wait does).
    EXPECT_EQ(GetKTWMessage(KTW_MSG_KEY, nullptr), KTW_MSG_KEY);
    // Escape now waits behind the unread x. The edit has to take the x, which no item here uses,
    // before it can reach Escape.
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 4);
    EXPECT_EQ(KTW_Key_Waiting(), 0);
}

// The window's own OK of a sheet: the box at the right end of the title bar, Return and Escape
// return its value, unless buttons with the OK or BREAK glyph take those keys.
TEST_F(Sheets, WindowOkBoxReturnsItsValue) {
    Define_Prop_Sheet(100, 100, 300, 250, 1, 1, "Warnung", 10, 1);
    Set_Windows_OK_Button(7);
    Activate_Prop_Sheet();
    KTW_Push_Key(KTW_KEY_RETURN);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    // This is (282, 112), the middle of the box.
    KTW_Push_Click(300 - 6 - 12, 100 + 5 + 7);  // the box spans x 269..294, y 105..119
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    // Takes Escape over from the window's OK, which answered it with 7 until now; the sheet need
    // not be activated again.
    Set_Windows_Close_Button(9);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 9);
    Undefine_Prop_Sheet();

    Define_Prop_Sheet(100, 100, 300, 250, 1, 1, "Frage", 10, 1);
    Add_Single_Button_to_PS(120, 200, 1, 3, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Windows_OK_Button(7);
    Activate_Prop_Sheet();
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 3);  // the BREAK button takes Escape
    KTW_Push_Key(KTW_KEY_RETURN);
    // No button here has the OK glyph, so Return still belongs to the window's OK although Escape
    // does not.
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    Undefine_Prop_Sheet();
}
