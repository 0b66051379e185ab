// The cross cursor follows the pointer and leaves the screen as it was.
#include "platform/vemowin/crosscursor.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"

#include <gtest/gtest.h>

TEST(CrossCursor, FollowsThePointerAndPutsTheScreenBack) {
    KTW_Set_Screen_Size(200, 150);
    Init_Grafik_Mode();
    KTW_Clear_Events();
    Init_Mouse_Move_Restriction(-1000, -1000, 1000, 1000);
    pxFgc(BLACK_CI);
    pxLine(0, 0, 199, 149);  // something under the cross
    const long diagonal = KTW_Screen_Pixel(100, 75);
    msStCu(50, 40);
    SetCrossCursorRectangle(10, 10, 189, 139);
    SetCrossCursorColor(Nearest_RGB_Color(255, 0, 0));
    EXPECT_EQ(SetCrossCursorActivity(1), 0);
    EXPECT_EQ(KTW_Screen_Pixel(150, 40), 0xFF0000);  // the horizontal line
    EXPECT_EQ(KTW_Screen_Pixel(50, 120), 0xFF0000);  // the vertical line
    EXPECT_EQ(KTW_Screen_Pixel(5, 40), 0xFFFFFF);    // outside the rectangle
    KTW_EVENT move;
    move.kind = KTW_EVENT_MOUSE_MOVE;
    move.x = 100;
    move.y = 75;
    KTW_Push_Event(move);
    Get_Mouse_Event();
    EXPECT_EQ(KTW_Screen_Pixel(150, 40), 0xFFFFFF);  // the old line is gone
    EXPECT_EQ(KTW_Screen_Pixel(150, 75), 0xFF0000);
    EXPECT_EQ(SetCrossCursorActivity(0), 1);
    EXPECT_EQ(KTW_Screen_Pixel(150, 75), 0xFFFFFF);
    EXPECT_EQ(KTW_Screen_Pixel(100, 75), diagonal);  // the diagonal under the crossing is back
}
