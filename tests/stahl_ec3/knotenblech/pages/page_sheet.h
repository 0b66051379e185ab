// The test sheet of the input-page tests: a 1280 x 1024 screen, a property sheet without frame
// over all of it, one scrolling area for the page, the data check registered and the current
// model of the main window in `model_`.
#pragma once

#include <gtest/gtest.h>

#include "platform/system/messages.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_page_model.h"
#include "tests/sheetkit/screen_fixture.h"

class Page_Sheet : public ::testing::Test {
protected:
    // Opens the screen and the sheet, and the page area from (x0, y0) to (x1, y1), with a
    // horizontal slider or without; with select_numbers the number fields select their whole
    // text when their editor opens, as the main window's do. The model is left as it is.
    void Open_Sheet(int x0, int y0, int x1, int y1, int horizontal_slider = 0, bool select_numbers = false) {
        sheetkit_test::Open_Test_Screen(1280, 1024);
        if (HasFatalFailure()) return;
        KTW_Clear_Recorded_Messages();
        Set_NoFrameFlag_to_Next_PropSheet();
        ASSERT_GT(Define_Prop_Sheet(0, 0, 1279, 1023, 0, 1, "", 0, 0), 0);
        if (select_numbers) Set_Prop_Sheet_Edit_Float_Auto_Mode();
        area_ = Open_SVA(x0, y0, x1, y1, horizontal_slider, 1);
        ASSERT_GE(area_, 0);
        Register_Model_Data_Check();
        model_ = Get_Current_Model();
    }

    // Closes the area, the sheet and the screen and releases the model (the caller has taken
    // the pages back into it, as it needs).
    void Close_Sheet() {
        Undefine_Tables_of_SVA(area_);
        Close_All_SVAs();
        while (KTW_Prop_Sheet_Depth() > 0) Undefine_Prop_Sheet();
        KTW_Clear_Events();
        Exit_Grafik_Mode();
        Release_Model(model_);
    }

    int area_ = -1;
    KNOTENBLECH_MODEL* model_ = nullptr;
};
