// Scrollable view areas: the area table, the element list and its adders (see sva.h).
#include "sheetkit/sva.h"
#include "base/checked_scan.h"

#include "platform/vemowin/dibpicture.h"

#include "platform/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The program's one set of area state. The index into areas is the number callers hold, and the
// address of a slot goes to the platform as callback data, so the slots have to stay where they
// are: a fixed array, not a container that moves its elements.
struct Kit {
    std::array<SCROLLABLE_VIEW_AREA, SVA_MAX_AREAS> areas{};
    bool background_known = false;
    bool settings_read = false;
    int default_background = 0;
    SVA_SHORT_KEYS keys;
};

// A function-local static is built on the first call, so other code can reach the table without
// depending on the initialisation order of globals.
Kit& K() {
    static Kit kit;
    return kit;
}

// Create_Platform_Area registers this function with the slot's address as user, which is how a
// platform redraw finds its element list. A slot whose active flag is not 1 draws nothing.
void Platform_Draw_Callback(int handle, int scroll_x, int scroll_y, int x0, int y0, int x1, int y1, void* user) {
    (void)handle;
    auto* area = static_cast<SCROLLABLE_VIEW_AREA*>(user);
    if (area == nullptr || area->active != 1) return;
    Draw_SVA_Elements(scroll_x, scroll_y, x0, y0, x1, y1, area);
}

// The colour index is looked up once and then kept. Open_SVA and Reserve_SVA call this before
// Reset_Area, which copies default_background into the slot; in the other order the first area
// would start with index 0.
void Know_Background() {
    Kit& k = K();
    if (k.background_known) return;
    k.default_background = Nearest_Color_Index(255, 251, 240);
    k.background_known = true;
}

// Runs its body once, at the first Open_SVA. The flag is set before the reading, so absent
// settings are not looked for again at later calls.
void Read_Short_Key_Settings() {
    Kit& k = K();
    if (k.settings_read) return;
    k.settings_read = true;
    struct Setting {
        const char* key;
        int* target;
    } const settings[] = {{"UseSheetBreakShortKey", &k.keys.break_key},
                          {"UseSheetOkShortKey", &k.keys.ok_key},
                          {"UseSheetHelpShortKey", &k.keys.help_key},
                          {"UseSheetJumpShortKey", &k.keys.jump_key}};
    for (const Setting& s : settings) {
        char buffer[21] = {};
        int value = 0;
        // A key code is replaced only when the setting was found and scans as a number; otherwise
        // the default in SVA_SHORT_KEYS stays.
        if (KTWGetUserString(s.key, buffer, sizeof buffer) == 1 && Scan_Checked_Text(buffer, "%d", &value) == 1)
            *s.target = value;
    }
}

// A negative area_handle marks a free slot and the lowest one is taken. Close_SVA frees slots this
// way, so an area number kept after closing may later mean a different area.
int First_Free_Slot() {
    for (int i = 0; i < SVA_MAX_AREAS; ++i)
        if (K().areas[static_cast<size_t>(i)].area_handle < 0) return i;
    std::printf("maximale Anzahl Scrollable_View_Areas erreicht\n");
    std::fflush(stdout);
    return -1;
}

// The area as it starts: default background, frame, nothing in it.
void Reset_Area(SCROLLABLE_VIEW_AREA& a) {
    a = SCROLLABLE_VIEW_AREA{};
    a.background = K().default_background;
    a.frame_flag = 1;
}

// The rectangle passed in includes the sliders: a vertical one takes SVA_SLIDER_WIDTH off the
// right side, a horizontal one off the bottom, and the slot stores what is left. The content size
// is not passed on here; that happens in Update_SVA.
void Create_Platform_Area(SCROLLABLE_VIEW_AREA& a, int x0, int y0, int x1, int y1, int horizontal, int vertical) {
    a.x0 = x0;
    a.y0 = y0;
    a.x1 = vertical ? x1 - SVA_SLIDER_WIDTH : x1;
    a.y1 = horizontal ? y1 - SVA_SLIDER_WIDTH : y1;
    a.active = 1;
    // The slot's own address is the callback's user pointer, so the platform area stays tied to
    // this slot.
    a.area_handle = Add_Scrollable_Area_to_PS(a.x0, a.y0, a.x1, a.y1, 1, 0, 10, 10, Platform_Draw_Callback, &a, 1);
    // 0 stands for "no slider"; the scrolling and activity code tests these handles before using
    // them.
    a.vertical_slider = 0;
    a.horizontal_slider = 0;
    if (vertical) {
        a.vertical_slider = Add_VSlider_to_Scrollable_Area(a.area_handle, 5, 10, -1, 0);
        Set_VSlider_Speed(a.vertical_slider, 0.1, 0.0);
    }
    if (horizontal) {
        a.horizontal_slider = Add_HSlider_to_Scrollable_Area(a.area_handle, 5, 10, -1, 0);
        Set_HSlider_Speed(a.horizontal_slider, 0.1, 0.0);
    }
}

// The visible extent in pixels: the rectangle's corners are both shown, so the scroll range
// is content - extent as the platform area clamps it.
int Visible_Width(const SCROLLABLE_VIEW_AREA& a) { return a.x1 - a.x0 + 1; }
int Visible_Height(const SCROLLABLE_VIEW_AREA& a) { return a.y1 - a.y0 + 1; }

// The platform area behind a slot, when there is one.
bool Has_Platform(const SCROLLABLE_VIEW_AREA& a) { return a.area_handle >= 0 && a.area_handle != SVA_RESERVED_HANDLE; }

// Copies come from malloc because Free_Element releases them with std::free. Null stays null,
// which lets optional texts such as tooltips pass straight through.
char* Copy_Text(const char* text) {
    if (text == nullptr) return nullptr;
    const size_t n = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Which strings an element owns depends on its type. The text of a text field or text editor is
// the caller's buffer and must not be freed here, while a field's inactive text is an own copy. A
// new type that copies a string needs its own case, as the default frees none.
void Free_Element(SVA_ELEMENT* e) {
    switch (e->type) {
        case SVA_FLOAT_FIELD:
        case SVA_IMAGE_BUTTON:
            std::free(e->text);
            std::free(e->text2);
            break;
        case SVA_TEXT_FIELD: std::free(e->text2); break;
        case SVA_TEXT:
        case SVA_BITMAP:
        case SVA_ROTATED_TEXT:
        case SVA_CHECK_BOX:
        case SVA_RADIO_BUTTON:
        case SVA_SELECT_TEXT:
        case SVA_CLICK_AREA:
        case SVA_PICTURE_CHOICE: std::free(e->text); break;
        case SVA_TEXT_EDITOR: delete e->editor; break;
        default: break;
    }
    delete e;
}

void Free_Elements(SCROLLABLE_VIEW_AREA& a) {
    // The live scroll position is saved first, so that a page which is cleared, refilled and shown
    // with Update_SVA comes back at the same place. The origin itself is therefore not reset
    // below.
    if (a.active == 1 && Has_Platform(a)) Inquire_Scrollable_Area_PS(a.area_handle, &a.scroll_x, &a.scroll_y);
    for (SVA_ELEMENT* e = a.first; e != nullptr;) {
        // The successor has to be read before the element is deleted.
        SVA_ELEMENT* next = e->next;
        Free_Element(e);
        e = next;
    }
    a.first = a.last = nullptr;
    // The extents start again from zero, since the adders can only enlarge them.
    a.content_width = a.content_height = 0;
}

// Appends at the tail, so the list keeps the order of adding. The new element becomes a.last,
// which is what the Set_SVA_... functions for a single element work on: they must be called
// directly after the adder they belong to.
SVA_ELEMENT* New_Element(SCROLLABLE_VIEW_AREA& a, int type) {
    auto* e = new SVA_ELEMENT;
    e->type = type;
    if (a.last) a.last->next = e;
    else a.first = e;
    a.last = e;
    return e;
}

// "At least coordinate + 10": grows the extent when the coordinate + 9 reaches it.
void Grow(int& extent, int coordinate) {
    // With an extent of 100, coordinate 90 changes nothing (99 < 100), while coordinate 91 gives
    // 101.
    if (coordinate + 9 >= extent) extent = coordinate + 10;
}
// Grows to the exact value, without the margin of 10 that Grow adds.
void Grow_To(int& extent, int value) { extent = std::max(extent, value); }

// Style bits of a font code: bold flag (1) and the code without them.
int Bold_Of(int font) { return (font & FONT_BOLD) ? 1 : 0; }
// Clears bits 16 to 18, so 0x20005 becomes 5. Text widths are measured with this plain code.
int Plain_Font(int font) { return font & ~0x70000; }

// Brings the platform area in line with the slot. The content size must go first because the
// scroll range depends on it; the origin is then set and read back, so the slot holds what the
// platform really accepted. A reserved slot has nothing to update.
void Apply_Scroll(SCROLLABLE_VIEW_AREA& a) {
    if (!Has_Platform(a)) return;
    Resize_Origin_of_Scrollable_Area_PS(a.area_handle, a.content_width, a.content_height);
    Set_Scrollable_Area_PS(a.area_handle, a.scroll_x, a.scroll_y);
    Inquire_Scrollable_Area_PS(a.area_handle, &a.scroll_x, &a.scroll_y);
    if (a.vertical_slider) Change_Activity_PS(a.vertical_slider, a.y1 - a.y0 < a.content_height ? 1 : -1);
    if (a.horizontal_slider) Change_Activity_PS(a.horizontal_slider, a.x1 - a.x0 < a.content_width ? 1 : -1);
    Change_Activity_PS(a.area_handle, 1);
    Redraw_Scrollable_Area_PS(a.area_handle);
}

// The format must consume exactly one double. Results longer than 127 characters are cut off by
// snprintf, and a null format means "%g".
std::string Format_Double(const char* format, double value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format ? format : "%g", value);
    return buffer;
}

}  // namespace

std::string SVA_Picture_Path(const char* name) { return KTW_Picture_Path(name); }

// The gate for area numbers: out of range or free gives null, and the public functions then do
// nothing. A reserved slot does pass, so elements can be added before the platform area exists;
// code that talks to the platform must also ask Has_Platform.
SCROLLABLE_VIEW_AREA* SVA_Record(int area) {
    if (area < 0 || area >= SVA_MAX_AREAS) return nullptr;
    SCROLLABLE_VIEW_AREA& a = K().areas[static_cast<size_t>(area)];
    return a.area_handle < 0 ? nullptr : &a;
}

// Hands out the shared record itself, so a change applies to the whole program. The first Open_SVA
// may still overwrite values set before it with the user's settings.
SVA_SHORT_KEYS& SVA_Short_Keys() { return K().keys; }

// The slot stores sheet-relative coordinates; adding the sheet's current displacement gives screen
// coordinates, so the result is valid only until the sheet moves.
void SVA_Screen_Rectangle(const SCROLLABLE_VIEW_AREA& a, int* x0, int* y0, int* x1, int* y1) {
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    *x0 = dx + a.x0;
    *y0 = dy + a.y0;
    *x1 = dx + a.x1;
    *y1 = dy + a.y1;
}

// ---- areas ----

int Open_SVA(int x0, int y0, int x1, int y1, int horizontal_slider, int vertical_slider) {
    Know_Background();
    Read_Short_Key_Settings();
    const int index = First_Free_Slot();
    if (index < 0) return -1;
    SCROLLABLE_VIEW_AREA& a = K().areas[static_cast<size_t>(index)];
    Reset_Area(a);
    Create_Platform_Area(a, x0, y0, x1, y1, horizontal_slider, vertical_slider);
    return index;
}

// Takes a slot without a platform area. Elements and settings can be put in at once, and
// Attach_SVA supplies the rectangle later.
int Reserve_SVA() {
    Know_Background();
    const int index = First_Free_Slot();
    if (index < 0) return -1;
    SCROLLABLE_VIEW_AREA& a = K().areas[static_cast<size_t>(index)];
    Reset_Area(a);
    // The reserved handle keeps First_Free_Slot from giving the slot away again, while
    // Has_Platform still answers no.
    a.area_handle = SVA_RESERVED_HANDLE;
    a.active = 0;
    return index;
}

// Works once per reservation, because afterwards the handle is no longer the reserved one.
// Reset_Area is not called, so elements added since Reserve_SVA stay; Update_SVA must follow to
// give the platform their extent.
void Attach_SVA(int area, int x0, int y0, int x1, int y1, int horizontal_slider, int vertical_slider) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || a->area_handle != SVA_RESERVED_HANDLE) return;
    Create_Platform_Area(*a, x0, y0, x1, y1, horizontal_slider, vertical_slider);
}

// To be called after adding elements or setting a scroll position, as those only change the slot.
// It also switches an area back on that Set_SVA_Activity had turned off.
void Update_SVA(int area) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        if (Has_Platform(*a)) a->active = 1;
        Apply_Scroll(*a);
    }
}

// Empties the area but keeps its slot, platform area and scroll position, ready for refilling.
void Clear_SVA(int area) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) Free_Elements(*a);
}

void Close_SVA(int area) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        // The elements must go before the handle: once it is -1, SVA_Record no longer finds the
        // slot, and the next Reset_Area would overwrite the list pointers without freeing
        // anything.
        Free_Elements(*a);
        a->area_handle = -1;
        a->resume_after = nullptr;
        a->resume_direction = 0;
    }
}

void Close_All_SVAs() {
    for (int i = 0; i < SVA_MAX_AREAS; ++i) Close_SVA(i);
}

// Unlike Open_SVA this takes screen coordinates, and the rectangle is that of the view alone: no
// slider width is taken off.
void Reshape_SVA(int area, int x0, int y0, int x1, int y1) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !Has_Platform(*a)) return;
    Reshape_Scrollable_Area_PS(a->area_handle, x0, y0, x1, y1, 5, 10, 5, 10);
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    // Back to sheet-relative values: with the sheet displaced by 100, a screen x0 of 150 is stored
    // as 50.
    a->x0 = x0 - dx;
    a->y0 = y0 - dy;
    a->x1 = x1 - dx;
    a->y1 = y1 - dy;
}

// An unchanged state returns early without any platform call. For a reserved slot only the flag is
// stored.
void Set_SVA_Activity(int area, int state) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || a->active == state) return;
    a->active = state;
    if (!Has_Platform(*a)) return;
    // The platform uses -1 for inactive where the slot uses 0. Both sliders follow the area here
    // whatever the content size; Update_SVA decides again whether they are needed.
    const int platform_state = state ? 1 : -1;
    if (a->vertical_slider) Change_Activity_PS(a->vertical_slider, platform_state);
    if (a->horizontal_slider) Change_Activity_PS(a->horizontal_slider, platform_state);
    Change_Activity_PS(a->area_handle, platform_state);
}

// Only stores the colour; no redraw is triggered.
void Set_SVA_Background_Colour(int area, int colour) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) a->background = colour;
}

// -1 means that there is no such area.
int Get_SVA_Background_Colour(int area) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    return a ? a->background : -1;
}

void Set_SVA_Frameflag(int area, int flag) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    a->frame_flag = flag;
    if (Has_Platform(*a)) Set_Scrollable_Area_PS_Frameflag(a->area_handle, flag);
}

void Set_SVA_Key_Break(int area, int flag) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) a->key_break = flag;
}
void Set_SVA_Right_Button_Break(int area, int flag) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) a->right_button_break = flag;
}
// Only the address is kept, so the flag must live as long as the area uses it.
void Set_SVA_Stop_Flag(int area, int* flag) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) a->stop_flag = flag;
}
void Set_SVA_Hover_Rectangle(int area, int x0, int y0, int x1, int y1) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        a->hover_flag = 1;
        a->hover_x0 = x0;
        a->hover_y0 = y0;
        a->hover_x1 = x1;
        a->hover_y1 = y1;
    }
}
// Value and target are stored as a pair for later use. Only the address of the int is kept, so it
// must outlive the area's use of it; the same holds for the OK and help keys below.
void Set_SVA_Break_Key(int area, int value, int* target) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        a->break_value = value;
        a->break_target = target;
    }
}
void Set_SVA_Ok_Key(int area, int value, int* target) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        a->ok_value = value;
        a->ok_target = target;
    }
}
void Set_SVA_Help_Key(int area, int value, int* target) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) {
        a->help_value = value;
        a->help_target = target;
    }
}

// ---- scrolling and queries ----

void Set_SVA_Scroll_Position(int area, double fx, double fy) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    // The fraction refers to the range content minus view, so the elements must have been added
    // already. With content 500 and view 200, fx 0.5 gives 150. A negative fraction leaves the
    // axis alone and values above 1 count as 1. Call this after Clear_SVA, which overwrites the
    // origin, and before Update_SVA, which shows it.
    if (a->horizontal_slider && fx >= 0)
        a->scroll_x = static_cast<int>(std::max(0, a->content_width - Visible_Width(*a)) * std::min(fx, 1.0));
    if (a->vertical_slider && fy >= 0)
        a->scroll_y = static_cast<int>(std::max(0, a->content_height - Visible_Height(*a)) * std::min(fy, 1.0));
}

// Works from the stored origin, not the live one; Save_SVA_Scroll_Origin fetches that beforehand.
void Get_SVA_Scroll_Position(int area, double* fx, double* fy) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    const int rx = a->content_width - Visible_Width(*a);
    const int ry = a->content_height - Visible_Height(*a);
    // Content that fits has no range: testing rx > 0 avoids a division by zero and gives 0.
    if (fx) *fx = (a->horizontal_slider && rx > 0) ? static_cast<double>(a->scroll_x) / rx : 0.0;
    if (fy) *fy = (a->vertical_slider && ry > 0) ? static_cast<double>(a->scroll_y) / ry : 0.0;
}

void Scroll_SVA_By(int area, int* dx, int* dy) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    // The user may have moved a slider since the last update, so the step has to start from the
    // live origin.
    Save_SVA_Scroll_Origin(area);
    auto step = [](int& origin, int* delta, int range) {
        if (delta == nullptr) return;
        const int wanted = origin + *delta;
        // The caller gets back the distance really moved. With origin 280, range 300 and delta 50,
        // the wanted 330 becomes 300 and the delta 20. An axis without a slider leaves its delta
        // untouched. Showing the new origin takes an Update_SVA.
        const int clamped = std::clamp(wanted, 0, std::max(0, range));
        *delta -= wanted - clamped;
        origin = clamped;
    };
    if (a->horizontal_slider) step(a->scroll_x, dx, a->content_width - Visible_Width(*a));
    if (a->vertical_slider) step(a->scroll_y, dy, a->content_height - Visible_Height(*a));
}

void Scroll_SVA_to_Rectangle(int area, int x0, int y0, int x1, int y1) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    // Example for the steps below: view 200 x 100, content 500 x 400, origin 0,0 and rectangle
    // 250,150 to 300,180. The right edge 300 lies beyond 200, so nx becomes 300 - 200 = 100; the
    // height 30 fits, so ny becomes 180 - 100 = 80. The view ends at 100,80 with the rectangle in
    // its lower right corner.
    const int W = Visible_Width(*a), H = Visible_Height(*a);
    const int CW = a->content_width, CH = a->content_height;
    const int sx = a->scroll_x, sy = a->scroll_y;
    int nx = std::max(x0, 0);
    int ny = std::max(y0, 0);
    const int bottom = std::min(y1, CH);
    bool bottom_rule = true;  // step 3 applies
    if (nx >= sx) {
        const int right = std::min(x1, CW);
        // A rectangle at least as wide as the view is shown from its left edge; a narrower one is
        // placed against the right edge of the view.
        const int fitted = right - nx >= W ? nx : right - W;
        if (right > sx + W) {
            nx = fitted;
        } else if (ny >= sy) {
            // The only early exit: neither edge pair lies outside the view, so nothing moves.
            if (bottom <= sy + H) return;  // in view already
            nx = fitted;
        } else if (right - nx >= W) {
            bottom_rule = false;
        } else {
            nx = right - W;
        }
    }
    // Rectangles starting above the view, or as high as the view or higher, keep their top edge as
    // the target instead.
    if (bottom_rule && bottom - ny < H && ny >= sy) ny = bottom - H;
    // Placing an edge may give a negative origin or one beyond the content, for example 150 - 200
    // = -50, which becomes 0.
    nx = std::clamp(nx, 0, std::max(0, CW - W));
    ny = std::clamp(ny, 0, std::max(0, CH - H));
    // Glides there in ten steps and blocks for at least about 0.3 seconds in total. Step 10 hits
    // the target exactly despite the integer division. The steps count from the copies sx and sy,
    // because Apply_Scroll writes the platform's origin back into the slot.
    for (int k = 1; k <= 10; ++k) {
        a->scroll_x = sx + k * (nx - sx) / 10;
        a->scroll_y = sy + k * (ny - sy) / 10;
        Apply_Scroll(*a);
        KTWSleep(30);
    }
}

void Save_SVA_Scroll_Origin(int area) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && Has_Platform(*a)) Inquire_Scrollable_Area_PS(a->area_handle, &a->scroll_x, &a->scroll_y);
}

// Reads the live origin without changing the stored one. Without a platform area the outputs keep
// their old values.
void Inquire_SVA_Scroll_Origin(int area, int* x, int* y) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && Has_Platform(*a)) Inquire_Scrollable_Area_PS(a->area_handle, x, y);
}

void Get_SVA_Screen_Origin(int area, int* x, int* y) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    int dx = 0, dy = 0;
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    if (x) *x = dx + a->x0;
    if (y) *y = dy + a->y0;
}

// These are corner differences, one less than the number of pixels shown: corners 10 and 109 give
// 99.
void Get_SVA_Size(int area, int* width, int* height) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    if (width) *width = a->x1 - a->x0;
    if (height) *height = a->y1 - a->y0;
}

// The size includes the margin the adders leave: a lone line ending at x = 90 gives a width of
// 100.
void Get_SVA_Content_Size(int area, int* width, int* height) {
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    if (width) *width = a->content_width;
    if (height) *height = a->content_height;
}

// ---- element adders ----

void Add_Text_to_SVA(int area, int x, int y, const char* text, int font, int colour, int align) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    // The later tests win: 0x20000 beats 0x40000, which beats bold. The result goes into x1, which
    // a text does not need as a corner.
    int style = 0;
    if (font & FONT_BOLD) style = 1;
    if (font & 0x40000) style = 3;
    if (font & 0x20000) style = 2;
    const int plain = Plain_Font(font);
    const int w = Get_Text_Width_in_Font(text, plain);
    // Right-aligned text gives its right edge as x: 300 with a width of 80 starts at 220. The
    // element stores the left edge.
    if (align == 1) x -= w;
    SVA_ELEMENT* e = New_Element(*a, SVA_TEXT);
    e->x = x;
    e->y = y;
    e->colour = colour;
    e->font = plain;
    e->x1 = style;
    e->text = Copy_Text(text ? text : "");
    Grow(a->content_width, x + w);
    Grow(a->content_height, y);
}

void Add_Rotated_Text_to_SVA(int area, int x, int y, const char* text, int font, int colour, int angle) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    const int plain = Plain_Font(font);
    const int w = Get_Text_Width_in_Font(text, plain);
    int code = 0;
    if (angle == 90) code = 256;
    if (angle == 180) code = 512;
    if (angle == 270) code = 1024;
    SVA_ELEMENT* e = New_Element(*a, SVA_ROTATED_TEXT);
    e->x = x;
    e->y = y;
    e->colour = colour;
    e->font = plain;
    e->x1 = Bold_Of(font);
    e->y1 = code;
    e->text = Copy_Text(text ? text : "");
    // Only unrotated text adds its length to the width, and only 270 degrees adds it to the
    // height: y = 50 with length 80 needs a height of 140. For 90 and 180 degrees just the anchor
    // counts. Any angle other than 90, 180 and 270 is treated as unrotated.
    if (code == 256 || code == 512) {
        Grow(a->content_width, x);
        Grow(a->content_height, y);
    } else if (code == 1024) {
        Grow(a->content_width, x);
        Grow(a->content_height, y + w);
    } else {
        Grow(a->content_width, x + w);
        Grow(a->content_height, y);
    }
}

namespace {
// Both corners are counted, so they may come in any order. Callers fill in the remaining fields
// through the returned pointer, which still belongs to the list.
SVA_ELEMENT* Add_Two_Corner(SCROLLABLE_VIEW_AREA& a, int type, int x0, int y0, int x1, int y1) {
    SVA_ELEMENT* e = New_Element(a, type);
    e->x = x0;
    e->y = y0;
    e->x1 = x1;
    e->y1 = y1;
    Grow(a.content_width, x0);
    Grow(a.content_width, x1);
    Grow(a.content_height, y0);
    Grow(a.content_height, y1);
    return e;
}
}  // namespace

void Add_Line_to_SVA(int area, int x0, int y0, int x1, int y1, int colour) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) Add_Two_Corner(*a, SVA_LINE, x0, y0, x1, y1)->colour = colour;
}

void Add_Bitmap_to_SVA(int area, const char* picture, int x0, int y0, int x1, int y1, int transparent_colour) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = Add_Two_Corner(*a, SVA_BITMAP, x0, y0, x1, y1);
    e->colour = transparent_colour;
    // The path is a temporary string that ends with this statement, so the element needs its own
    // copy.
    e->text = Copy_Text(SVA_Picture_Path(picture ? picture : "").c_str());
}

void Fix_SVA_Bitmap(int area) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    // The type test makes the call harmless when something other than a bitmap was added last.
    if (a && a->last && a->last->type == SVA_BITMAP) a->last->param = 1;
}

void Add_Tree_Image_to_SVA(int area, const void* image, int x0, int y0, int x1, int y1, int colour) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = Add_Two_Corner(*a, SVA_TREE_IMAGE, x0, y0, x1, y1);
    e->colour = colour;
    // The image is borrowed: it is neither copied nor freed, so it must outlive the element.
    e->data2 = image;
}

void Add_Mask_Image_to_SVA(int area, int x, int y, const MASK_IMAGE* image, int colour) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !image) return;
    SVA_ELEMENT* e = New_Element(*a, SVA_MASK_IMAGE);
    e->x = x;
    e->y = y;
    // The far corner is the last pixel covered: 16 pixels from x = 10 end at 25. The image itself
    // is borrowed.
    e->x1 = x + image->width - 1;
    e->y1 = y + image->height - 1;
    e->colour = colour;
    e->data = image;
    Grow(a->content_width, x);
    Grow(a->content_width, x + image->width - 1);
    Grow(a->content_height, y);
    Grow(a->content_height, y + image->height - 1);
}

void Add_Draw_Callback_to_SVA(int area, int x0, int y0, int x1, int y1, void* data, SVA_DRAW_FCT draw) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = Add_Two_Corner(*a, SVA_USER_DRAW, x0, y0, x1, y1);
    e->data = data;
    e->draw = draw;
}

namespace {
// Common part of check box, radio button and select text. A null label stays null and counts with
// width 0.
SVA_ELEMENT* Add_Labelled(SCROLLABLE_VIEW_AREA& a, int type, int x, int y, const char* label, int font, int colour) {
    const int plain = Plain_Font(font);
    const int w = label ? Get_Text_Width_in_Font(label, plain) : 0;
    SVA_ELEMENT* e = New_Element(a, type);
    e->x = x;
    e->y = y;
    e->colour = colour;
    e->font = plain;
    e->x1 = Bold_Of(font);
    e->text = Copy_Text(label);
    Grow(a.content_width, x + w);
    Grow(a.content_height, y);
    return e;
}
}  // namespace

void Add_Check_Box_to_SVA(int area, int x, int y, const char* label, int font, int colour, int* state, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = Add_Labelled(*a, SVA_CHECK_BOX, x, y, label, font, colour);
    // Addresses are kept, not values, so both variables must outlive the element.
    e->value = state;
    e->enabled = enabled;
}

void Set_SVA_Check_Images(int area, const void* set_picture, const void* cleared_picture) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !a->last || (a->last->type != SVA_CHECK_BOX && a->last->type != SVA_RADIO_BUTTON)) return;
    a->last->data = set_picture;
    a->last->data2 = cleared_picture;
}

void Add_Radio_Button_to_SVA(int area, int x, int y, const char* label, int font, int colour, int own_value,
                             int* selection, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = Add_Labelled(*a, SVA_RADIO_BUTTON, x, y, label, font, colour);
    // The buttons of a group share one selection variable and differ in own_value.
    e->param = own_value;
    e->value = selection;
    e->enabled = enabled;
}

void Add_Select_Text_to_SVA(int area, int x, int y, const char* text, int font, int colour, int align,
                            int highlight_colour, int value, int* target) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    // The shift must come before Add_Labelled, which takes x as the left edge when it grows the
    // width.
    if (align == 1) x -= Get_Text_Width_in_Font(text, Plain_Font(font));
    SVA_ELEMENT* e = Add_Labelled(*a, SVA_SELECT_TEXT, x, y, text ? text : "", font, colour);
    e->param2 = highlight_colour;
    e->data2_value = value;
    e->target = target;
}

void Add_Float_Field_to_SVA(int area, int x, int y, double* number, const char* format, int font, int colour,
                            int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !number) return;
    const int plain = Plain_Font(font) & ~FONT_NORMAL;
    SVA_ELEMENT* e = New_Element(*a, SVA_FLOAT_FIELD);
    e->x = x;
    e->y = y;
    e->colour = colour;
    e->font = plain;
    e->x1 = Bold_Of(font);
    e->number = number;
    e->enabled = enabled;
    e->text = Copy_Text(format ? format : "%g");
    // The field length in characters comes from formatting zero: "%6.2f" gives 6. The pixel width
    // below uses the current number instead.
    e->param = static_cast<int>(Format_Double(e->text, 0.0).size());
    const int w = Get_Text_Width_in_Font(Format_Double(e->text, *number).c_str(), plain);
    Grow(a->content_width, x + w);
    Grow(a->content_height, y);
}

void Add_Text_Field_to_SVA(int area, int x, int y, char* buffer, int font, int colour, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !buffer) return;
    const int plain = Plain_Font(font) & ~FONT_NORMAL;
    SVA_ELEMENT* e = New_Element(*a, SVA_TEXT_FIELD);
    e->x = x;
    e->y = y;
    e->colour = colour;
    e->font = plain;
    e->x1 = Bold_Of(font);
    // The length is that of the text in the buffer now, not the buffer's size, and later changes
    // to the text do not alter it. The buffer stays the caller's, so it must outlive the element.
    e->param = static_cast<int>(std::strlen(buffer));
    e->y1 = e->param;
    e->text = buffer;
    e->enabled = enabled;
    Grow(a->content_width, x + Get_Text_Width_in_Font(buffer, plain));
    Grow(a->content_height, y);
}

void Set_SVA_Text_Field_Width(int area, int characters) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    // The shown width can only be narrowed: 12 asked for a text of 8 characters stays 8.
    if (a && a->last && a->last->type == SVA_TEXT_FIELD) a->last->y1 = std::min(characters, a->last->param);
}

void Set_SVA_Inactive_Text(int area, const char* text) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !a->last || (a->last->type != SVA_FLOAT_FIELD && a->last->type != SVA_TEXT_FIELD)) return;
    // Frees the earlier text, so repeated calls do not leak; a null text just removes it.
    std::free(a->last->text2);
    a->last->text2 = Copy_Text(text);
}

void Add_Choice_List_to_SVA(int area, int x, int y, const SVA_CHOICE_ITEM* items, int font, int width_chars, int count,
                            int* selection, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !selection) return;
    // An invalid index is corrected in the caller's own variable, not only for display.
    if (*selection < 0 || *selection >= count) *selection = 0;
    SVA_ELEMENT* e = New_Element(*a, SVA_CHOICE_LIST);
    e->x = x;
    e->y = y;
    // For a choice list colour holds the width in characters and param the same width in pixels.
    // The items are borrowed and must outlive the element.
    e->colour = width_chars;
    e->font = Plain_Font(font);
    e->x1 = Bold_Of(font);
    e->param = width_chars * (RFONT_WIDTH + RFONT_SPACE);
    e->param2 = count;
    e->value = selection;
    e->enabled = enabled;
    e->items = items;
    Grow(a->content_width, x + e->param);
    Grow(a->content_height, y);
}

void Add_Picture_Choice_to_SVA(int area, int x, int y, const char* strip, int item_width, int item_height, int count,
                               int kept, int* selection, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !selection) return;
    if (*selection < 0 || *selection >= count) *selection = 0;
    SVA_ELEMENT* e = New_Element(*a, SVA_PICTURE_CHOICE);
    e->x = x;
    e->y = y;
    e->param = kept;
    e->x1 = item_width;
    e->y1 = item_height;
    e->param2 = count;
    e->value = selection;
    e->enabled = enabled;
    e->text = Copy_Text(SVA_Picture_Path(strip ? strip : "").c_str());
    Grow(a->content_width, x + item_width + 21);
    Grow(a->content_height, y + item_height + 6);
}

// Takes effect only on the types that change an int. Float fields have their own overload below,
// and a callback of the wrong kind is ignored.
void Set_SVA_Element_Callback(int area, SVA_INT_CHANGE_FCT callback) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !a->last) return;
    const int t = a->last->type;
    if (t == SVA_CHECK_BOX || t == SVA_RADIO_BUTTON || t == SVA_CHOICE_LIST || t == SVA_PICTURE_CHOICE)
        a->last->changed = callback;
}

void Set_SVA_Element_Rebuilds_Page(int area) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && a->last &&
        (a->last->type == SVA_CHOICE_LIST || a->last->type == SVA_PICTURE_CHOICE || a->last->type == SVA_FLOAT_FIELD))
        a->last->rebuilds_page = true;
}

void Set_SVA_Element_Callback(int area, SVA_FLOAT_CHANGE_FCT callback) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && a->last && a->last->type == SVA_FLOAT_FIELD) a->last->changed_float = callback;
}

void Add_Filled_Rectangle_to_SVA(int area, int x0, int y0, int x1, int y1, int colour) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = New_Element(*a, SVA_FILLED_RECTANGLE);
    e->x = x0;
    e->y = y0;
    e->x1 = x1;
    e->y1 = y1;
    e->colour = colour;
    // Without the usual margin, a rectangle ending at 300 asks for a width of exactly 300, so a
    // background fill adds no scroll range beyond its own corner.
    Grow_To(a->content_width, std::max(x0, x1));
    Grow_To(a->content_height, std::max(y0, y1));
}

void Add_Click_Area_to_SVA(int area, int x0, int y0, int x1, int y1, int value, int* target) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = New_Element(*a, SVA_CLICK_AREA);
    e->x = x0;
    e->y = y0;
    e->x1 = x1;
    e->y1 = y1;
    e->data2_value = value;
    e->target = target;
    Grow(a->content_width, x1);
    Grow(a->content_height, y0);
}

void Set_SVA_Click_Area_Cursor(int area, int cursor) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && a->last && a->last->type == SVA_CLICK_AREA) a->last->param = cursor;
}

void Set_SVA_Click_Area_Tooltip(int area, const char* text, int font, int colour, int flag) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !a->last || a->last->type != SVA_CLICK_AREA) return;
    SVA_ELEMENT* e = a->last;
    // Replaces an earlier tooltip instead of leaking it.
    std::free(e->text);
    e->text = Copy_Text(text);
    e->font = font & ~FONT_BOLD;
    e->colour = colour;
    // Two flags in one int: 1 for bold and 16 for flag, so both together give 17.
    e->param2 = Bold_Of(font) + (flag == 1 ? 16 : 0);
}

void Add_Image_Button_to_SVA(int area, int x, int y, int width, int height, const char* strip, int y_offset,
                             int transparent_colour, int cursor, const char* tooltip, int value, int* target,
                             int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* e = New_Element(*a, SVA_IMAGE_BUTTON);
    e->x = x;
    e->y = y;
    e->x1 = x + width;
    e->y1 = y + height;
    e->param = y_offset;
    e->param2 = transparent_colour;
    // Several fields change their meaning for an image button: colour holds the cursor, font the
    // value to report and value the address of the target. Code that handles elements generally
    // must check the type before reading them.
    e->colour = cursor;
    e->font = value;
    e->value = target;
    e->enabled = enabled;
    e->text = Copy_Text(SVA_Picture_Path(strip ? strip : "").c_str());
    e->text2 = Copy_Text(tooltip);
    Grow_To(a->content_width, std::max(x, x + width));
    Grow_To(a->content_height, std::max(y, y + height));
}

// A mark has no position and does not grow the extent; it only divides the list for
// Delete_SVA_Elements_from_Mark.
void Add_Mark_to_SVA(int area, int key) {
    if (SCROLLABLE_VIEW_AREA* a = SVA_Record(area)) New_Element(*a, SVA_MARK)->param = key;
}

// Removes the first mark with this key and everything added after it, so the tail of a page can be
// rebuilt while its head stays. A, mark 5, B, C becomes A for key 5. The content size is not
// reduced, and without a matching mark nothing happens.
void Delete_SVA_Elements_from_Mark(int area, int key) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a) return;
    SVA_ELEMENT* before = nullptr;
    SVA_ELEMENT* mark = a->first;
    while (mark && !(mark->type == SVA_MARK && mark->param == key)) {
        before = mark;
        mark = mark->next;
    }
    if (!mark) return;
    for (SVA_ELEMENT* e = mark; e != nullptr;) {
        SVA_ELEMENT* next = e->next;
        Free_Element(e);
        e = next;
    }
    // last must point at the new tail, or the next New_Element would write through a deleted
    // element.
    if (before) {
        before->next = nullptr;
        a->last = before;
    } else {
        a->first = a->last = nullptr;
    }
}

void Add_Text_Editor_to_SVA(int area, int x0, int y0, int x1, int y1, char* buffer, int buffer_size, int text_colour,
                            int background_colour, int frame_flag, int* enabled) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (!a || !buffer || buffer_size <= 0) return;
    SVA_ELEMENT* e = New_Element(*a, SVA_TEXT_EDITOR);
    e->x = x0;
    e->y = y0;
    e->x1 = x1;
    e->y1 = y1;
    e->colour = text_colour;
    e->param2 = background_colour;
    e->param = frame_flag;
    e->enabled = enabled;
    // The text lives in the caller's buffer, which must outlive the element; only the editor state
    // allocated below belongs to the element and is deleted with it.
    e->text = buffer;
    e->buffer_size = buffer_size;
    e->editor = new SVA_EDITOR_STATE;
    Grow_To(a->content_width, x1 + 4);
    Grow_To(a->content_height, y1 + 4);
}

// Applies to the editor just added; after any other element the call does nothing.
void Set_SVA_Editor_Font(int area, int font) {
    SCROLLABLE_VIEW_AREA* a = SVA_Record(area);
    if (a && a->last && a->last->type == SVA_TEXT_EDITOR && a->last->editor) a->last->editor->font = font;
}
