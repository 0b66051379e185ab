// The sheet "Darstellungsoptionen" (see nad_display_options.h).
#include "nad/sheets/nad_display_options.h"

#include <cstdio>
#include <string>

#include "base/textbytes.h"
#include "nad/nad_profiles.h"
#include "nad/sheets/nad_selection_sheet.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/sva.h"

namespace {

constexpr int kWidth = 320;
// The sheet hands these codes back from Edit_Prop_Sheet to say which area or button had the event.
// They must differ from each other and stay above zero, because the loop takes a negative code as
// the end of the sheet.
constexpr int kListCode = 1;
constexpr int kButtonsCode = 2;
constexpr int kCloseCode = 9;
// Written into `pressed` by the image buttons. Neither value may be 0, which means that no button
// has been pressed yet.
constexpr int kCancelValue = 1;
constexpr int kOkValue = 2;
constexpr int kFont = 0x1000;
// Shared by Frame and Draw_List, so that the window grows by the same step as the list.
constexpr int kRowStep = 18;

// The centre outlives the call, so the sheet opens again where it was last left; `placed` guards
// the first centring on the screen.
int centre_x = 0, centre_y = 0;
bool placed = false;
int always = 1;

// The height follows the number of profiles, so they must be read first: 5 profiles give 130 + 5 *
// 18 = 220. On a screen 768 high the limit is 709; 32 profiles give 706 and keep it, 33 give 724
// and take the full 768.
void Frame(int* x0, int* y0, int* x1, int* y1) {
    if (!placed) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        placed = true;
    }
    int height = 130 + kRowStep * Get_Application_Profile_Count();
    if (height > NPIXEL_Y - 59) height = NPIXEL_Y;
    *x0 = centre_x - kWidth / 2;
    *x1 = *x0 + kWidth - 1;
    *y0 = centre_y - height / 2;
    *y1 = *y0 + height - 1;
}

// Rebuilds the whole list from the current choice. The first two buttons write 0 or 1 to
// `selected`, the profile buttons write their position to `index`, so a click changes the shared
// choice directly.
void Draw_List(int area) {
    int* selected = Get_Application_Profile_Selected_State();
    int* index = Get_Application_Profile_Selected_Index();
    Clear_SVA(area);
    Add_Radio_Button_to_SVA(area, 30, 18, "alle Regeln darstellen", kFont, BLACK_CI, 0, selected, &always);
    Add_Radio_Button_to_SVA(area, 30, 38, "Darstellung optimieren für"_cp, kFont, BLACK_CI, 1, selected, &always);
    const int grey = Nearest_RGB_Color(150, 150, 150);
    for (int i = 0; i < Get_Application_Profile_Count(); ++i) {
        const APPLICATION_PROFILE* p = Get_Application_Profile(i);
        const int y = 58 + kRowStep * i;
        const char* name = p->name ? p->name : "";
        // Active only while "Darstellung optimieren für" is chosen: the enable word is that state.
        Add_Radio_Button_to_SVA(area, 50, y, name, kFont, BLACK_CI, i, index, selected);
        char service[300];
        std::snprintf(service, sizeof service, "(%s)", p->service ? p->service : "");
        // The service text follows the measured width of the name: a name 120 pixels wide puts it
        // at 50 + 120 + 10 = 180.
        Add_Text_to_SVA(area, 50 + Get_Text_Width_in_Font(name, kFont) + 10, y, service, kFont, grey, 0);
    }
    Update_SVA(area);
}

}  // namespace

int Edit_Display_Options() {
    Read_Application_Profiles();
    int* selected = Get_Application_Profile_Selected_State();
    int* index = Get_Application_Profile_Selected_Index();
    // Saved before the next line can force the choice to 0, so leaving without OK also undoes that
    // step.
    const int selected_before = *selected, index_before = *index;
    if (Get_Application_Profile_Count() == 0) *selected = 0;

    int x0, y0, x1, y1;
    Frame(&x0, &y0, &x1, &y1);
    // The frame is passed by address and may come back changed, so the centre is worked out again
    // from the result. An untouched frame 240 to 559 gives 240 + 160 = 400, the centre it came
    // from.
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    centre_x = x0 + kWidth / 2;
    centre_y = y0 + (y1 - y0 + 1) / 2;
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, "Darstellungsoptionen", 0, 1);
    Set_Windows_Close_Button(kCloseCode);
    Add_Escape_Area_to_PS(x0 + 10, y0 + 32, x1 - 27, y1 - 56, 1, kListCode);
    const int list = Open_SVA(x0 + 10, y0 + 32, x1 - 10, y1 - 56, 0, 1);
    Add_Escape_Area_to_PS(x0 + 10, y1 - 50, x1 - 10, y1 - 8, 1, kButtonsCode);
    const int buttons = Open_SVA(x0 + 10, y1 - 50, x1 - 10, y1 - 8, 0, 0);
    int pressed = 0;
    Clear_SVA(buttons);
    Set_SVA_Frameflag(buttons, 0);
    const int transparent = Nearest_RGB_Color(212, 208, 200);
    Add_Image_Button_to_SVA(buttons, 4, 3, 36, 36, NAD_BUTTON_STRIP, NAD_STRIP_CANCEL, transparent, 0, "abbrechen",
                            kCancelValue, &pressed, &always);
    Add_Image_Button_to_SVA(buttons, kWidth - 20 - 40, 3, 36, 36, NAD_BUTTON_STRIP, NAD_STRIP_OK, transparent, 0, "ok",
                            kOkValue, &pressed, &always);
    Activate_Prop_Sheet();
    Update_SVA(buttons);
    Draw_List(list);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);

    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == kListCode) {
            if (Handle_SVA_Event(list)) Draw_List(list);
            continue;
        }
        if (code == kButtonsCode) {
            Handle_SVA_Event(buttons);
            // Cancel and OK both end the loop here; which of them it was is decided after the
            // sheet is closed.
            if (pressed) break;
            continue;
        }
        if (code == kCloseCode || code < 0) break;
    }
    centre_x += dx;
    centre_y += dy;
    Close_SVA(list);
    Close_SVA(buttons);
    Undefine_Prop_Sheet();
    // Covers cancel (1) as well as the close box and a negative code, which leave `pressed` at 0.
    if (pressed != kOkValue) {
        // Left without OK: the filter stays as it was before the sheet.
        *selected = selected_before;
        *index = index_before;
        return 0;
    }
    Complete_Application_Profile_Selection();
    return 1;
}
