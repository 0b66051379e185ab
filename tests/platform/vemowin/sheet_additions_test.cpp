// What the dialog kit and the pop-up menus ask of the sheets beyond the basics: screen
// rectangles saved into a caller's buffer, the always-called function, the activity state of
// an item, a click outside a sheet, and the button looks (no pressed look, no frame, a look
// taken from the screen), the frame window's size limits.
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/propsheet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SheetAdditions : public ::testing::Test {
protected:
    void SetUp() override {
        KTW_Set_Screen_Size(640, 480);
        Init_Grafik_Mode();
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(false);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 639, 479);
    }
    void TearDown() override {
        Define_Call_Allways_Function(nullptr);
        Activate_Call_Allways_Function(0);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
        Exit_Grafik_Mode();
        KTW_Set_Screen_Size(1280, 1024);
    }
};

std::vector<long> Pixels(int x0, int y0, int x1, int y1) {
    std::vector<long> p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.push_back(KTW_Screen_Pixel(x, y));
    return p;
}

int sometimes_calls = 0;
int Count_Sometimes() { return ++sometimes_calls; }

// The sometimes-called function runs once for every event the waiting sheet takes (here a move
// and the Escape that ends it); without one, nothing is called.
TEST_F(SheetAdditions, SometimesCalledFunctionRunsWhileTheSheetWaits) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Test", 0, 0);
    Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    Set_CallSometimesFunc_to_PS(Count_Sometimes);
    sometimes_calls = 0;
    KTW_EVENT move;
    move.kind = KTW_EVENT_MOUSE_MOVE;
    move.x = 200;
    move.y = 200;
    KTW_Push_Event(move);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(sometimes_calls, 2);
    Set_CallSometimesFunc_to_PS(nullptr);
    sometimes_calls = 0;
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(sometimes_calls, 0);
    Undefine_Prop_Sheet();
}

TEST_F(SheetAdditions, ScreenRectangleIntoACallersBuffer) {
    struct Case {
        int x0, y0, x1, y1, bytes;
    } const cases[] = {
        {10, 20, 19, 24, 4 * 10 * 5},
        {19, 24, 10, 20, 4 * 10 * 5},       // corners in any order
        {630, 470, 700, 500, 4 * 10 * 10},  // clipped to the screen: 630..639 x 470..479
        {700, 10, 800, 20, 0},              // wholly off the screen
    };
    for (const Case& c : cases) EXPECT_EQ(pxQSvR(c.x0, c.y0, c.x1, c.y1), c.bytes) << c.x0;
    pxFgc(Nearest_RGB_Color(0, 128, 0));
    pxRect(0, 0, 100, 100);
    const auto before = Pixels(10, 20, 19, 24);
    std::vector<unsigned char> buffer(static_cast<size_t>(pxQSvR(10, 20, 19, 24)));
    pxSvRc(10, 20, 19, 24, buffer.data());
    pxFgc(Nearest_RGB_Color(255, 0, 0));
    pxRect(0, 0, 100, 100);
    EXPECT_NE(Pixels(10, 20, 19, 24), before);
    pxStRc(10, 20, 19, 24, buffer.data());
    EXPECT_EQ(Pixels(10, 20, 19, 24), before);
    EXPECT_EQ(KTW_Screen_Pixel(9, 20), 0xFF0000L);  // outside: untouched
}

int calls = 0;
void Count_Call() { ++calls; }

TEST_F(SheetAdditions, AlwaysCalledFunctionRunsWhileTheSheetWaits) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Test", 0, 0);
    const int cancel = Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    Define_Call_Allways_Function(Count_Call);
    Activate_Call_Allways_Function(1);
    calls = 0;
    KTW_EVENT move;
    move.kind = KTW_EVENT_MOUSE_MOVE;
    move.x = 200;
    move.y = 200;
    KTW_Push_Event(move);
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_GE(calls, 2);  // before waiting and after the event
    Activate_Call_Allways_Function(0);
    calls = 0;
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ActivState_of_Button_PS(cancel), 1);
    Change_Activity_PS(cancel, 0);
    EXPECT_EQ(ActivState_of_Button_PS(cancel), 0);
    EXPECT_EQ(ActivState_of_Button_PS(99999), -1);
    Undefine_Prop_Sheet();
}

TEST_F(SheetAdditions, ClickOutsideEndsTheEditWhenAsked) {
    Define_Prop_Sheet(100, 100, 400, 300, 1, 1, "Test", 0, 0);
    Add_Single_Button_to_PS(120, 260, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    KTW_Push_Click(50, 50);  // ignored by default
    KTW_Push_Key(KTW_KEY_ESCAPE);
    EXPECT_EQ(Edit_Prop_Sheet(), 1);
    EXPECT_EQ(KTW_Pending_Events(), 0);
    Set_ClickOutsideEvent_to_PS(99);
    KTW_Push_Click(50, 50);
    EXPECT_EQ(Edit_Prop_Sheet(), 99);
    EXPECT_EQ(M_LEFT, 0);      // the release was taken with it
    KTW_Push_Click(200, 200);  // inside: nothing there, editing goes on
    KTW_Push_Click(450, 350);
    EXPECT_EQ(Edit_Prop_Sheet(), 99);
    Undefine_Prop_Sheet();
}

TEST_F(SheetAdditions, ButtonLooks) {
    Define_Prop_Sheet(100, 100, 500, 300, 1, 1, "Test", 0, 0);
    const int plain = Add_Single_Button_to_PS(120, 150, 1, 5, "Kopie", nullptr, 0);
    const int frameless = Add_Single_Button_to_PS(220, 150, 1, 6, "Kopie", nullptr, 0);
    Reset_Button_Frame(frameless);
    EXPECT_EQ(Change_Action_State_PS(frameless, 0), 1);
    EXPECT_EQ(Change_Action_State_PS(frameless, 0), 0);
    EXPECT_EQ(Change_Action_State_PS(99999, 0), -1);
    const int snapped = Add_Single_Button_to_PS(320, 150, 1, 7, "", nullptr, 0);
    Activate_Prop_Sheet();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The frame: the plain button's top-left pixel is the raised edge, the frameless one's the face.
    ASSERT_TRUE(KTW_Item_Rectangle(plain, &x0, &y0, &x1, &y1));
    const long plain_corner = KTW_Screen_Pixel(x0, y0);
    ASSERT_TRUE(KTW_Item_Rectangle(frameless, &x0, &y0, &x1, &y1));
    EXPECT_NE(KTW_Screen_Pixel(x0, y0), plain_corner);
    EXPECT_EQ(KTW_Screen_Pixel(x0, y0), KTW_Screen_Pixel(x0 + 2, y0 + 2));
    // A look taken from the screen: the program paints the button red, snaps it, and the sheet
    // drawn again shows it red.
    ASSERT_TRUE(KTW_Item_Rectangle(snapped, &x0, &y0, &x1, &y1));
    pxFgc(Nearest_RGB_Color(255, 0, 0));
    pxRect(x0, y0, x1, y1);
    EXPECT_EQ(Snap_Colored_Layout_of_Single_Button(snapped), 1);
    EXPECT_EQ(Snap_Colored_Layout_of_Single_Button(99999), 0);
    Activate_Prop_Sheet();
    EXPECT_EQ(KTW_Screen_Pixel((x0 + x1) / 2, (y0 + y1) / 2), 0xFF0000L);
    // The snapped button still answers its click.
    KTW_Push_Click((x0 + x1) / 2, (y0 + y1) / 2);
    EXPECT_EQ(Edit_Prop_Sheet(), 7);
    Undefine_Prop_Sheet();
}

TEST_F(SheetAdditions, FrameSizeLimitsAreKept) {
    KTWSetMinMaxSize(640, 480, 1280, 1024);
    int a = 0, b = 0, c = 0, d = 0;
    KTW_Frame_Min_Max_Size(&a, &b, &c, &d);
    EXPECT_EQ(a, 640);
    EXPECT_EQ(b, 480);
    EXPECT_EQ(c, 1280);
    EXPECT_EQ(d, 1024);
    KTWSetMinMaxSize(0, 0, 0, 0);
}

}  // namespace
