// Shared set-up of the scripted parameter-sheet tests: clicks and typing placed relative to the
// sheet frame, one sheet laid out inside the property-sheet frame, and the screen and event
// state each test starts from and leaves behind.
#pragma once

#include <gtest/gtest.h>

#include "nad/sheets/nad_parameter_sheets.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/sva.h"
#include "tests/nad/nad_fixture.h"

namespace nad_sheet_test {

struct Frame_Box {
    int x0, y0, x1, y1;
};
inline Frame_Box Frame() {
    Frame_Box f{};
    Get_NAD_Parameter_Sheet_Frame(&f.x0, &f.y0, &f.x1, &f.y1);
    return f;
}
inline void Click_Content(int x, int y) { KTW_Push_Click(Frame().x0 + 8 + x, Frame().y0 + 30 + y - 4); }
inline void Type_At(int x, const void* field, const char* text) {
    const int y = Get_NAD_Sheet_Field_Y(field);
    ASSERT_GT(y, 0);
    Click_Content(x + 10, y);
    KTW_Push_Key(KTW_KEY_END);
    KTW_Push_Text("\b\b\b\b\b\b\b");
    KTW_Push_Text(text);
    KTW_Push_Key(KTW_KEY_TAB);
}
inline void Click_Ok() { KTW_Push_Click(Frame().x1 - 48 + 18, Frame().y1 - 32 + 11); }
inline void Click_Cancel() { KTW_Push_Click(Frame().x0 + 12 + 18, Frame().y1 - 32 + 11); }

// Lays one sheet out in the sheet frame; `show(area)` fills the content area.
template <typename Show>
void Lay_Out_Sheet(Show show) {
    const Frame_Box f = Frame();
    Define_Prop_Sheet(f.x0, f.y0, f.x1, f.y1, 1, 1, "", 0, 1);
    const int area = Open_SVA(f.x0 + 8, f.y0 + 30, f.x1 - 8, f.y1 - 40, 0, 1);
    show(area);
    Close_SVA(area);
    Undefine_Prop_Sheet();
}

class SheetTest : public nad_test::NadTest {
protected:
    // A 1280x1024 screen with the property sheets started and scripted events on.
    void Open_Sheet_Screen() {
        KTW_Set_Screen_Size(1280, 1024);
        ASSERT_EQ(Init_Grafik_Mode(), 0);
        Init_Prop_Sheets();
        KTW_Clear_Events();
        KTW_Set_Interactive_Run(true);
        Init_Mouse_Move_Restriction(-100000, -100000, 100000, 100000);
        Set_Prop_Sheet_Screen_Base(0, 0, 1279, 1023);
    }
    void Close_Sheet_Screen() {
        KTW_Set_Screen_Folder(nullptr);
        KTW_Set_Interactive_Run(false);
        Exit_Prop_Sheets();
        KTW_Clear_Events();
    }
};

}  // namespace nad_sheet_test
