// Dialog kit: buttons, tooltips and the hover watch.
#include "sheetkit/dialog_buttons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ktwlib/ktwtools.h"
#include "platform/textbytes.h"
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/sva.h"

namespace {

// Keeps the page areas that take part in hovering and the tooltips and hover buttons of the
// current page, and paints on the screen what belongs under the mouse. Register_Hover_Area
// switches the watch on; the button functions and Set_Area_Tooltip then fill the tables in area
// pixels, and Watch_Hover_Elements compares them with the mouse. An element must be added before
// its tooltip, because the tooltip takes its rectangle from the last element. When a page is drawn
// anew, the covered screen is put back first and the tables are emptied after that.
std::vector<HOVER_AREA_ENTRY> registry;
bool watch_on = false;

// x0 to y1 is the element's rectangle that the mouse must enter, in area pixels. The box itself is
// placed from it with width and height only when the tip is shown, so it follows a moved or
// scrolled sheet.
struct TOOLTIP_BOX {
    int element = 0;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    std::vector<std::string> lines;
    int width = 0, height = 0;
    int below = 0, side = 0;
};
std::vector<TOOLTIP_BOX> tooltips;

// The strings are copies, so the caller's texts need not outlive the call. The normal picture
// decides how the button is left: with one, picture and text are redrawn; without one, the saved
// screen comes back.
struct HOVER_BUTTON {
    int element = 0;
    std::string normal, hover;  // picture names, empty for none
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    int transparent = 0;
    std::string text;
    int font = 0;
    int text_x = 0, text_y = 0;
    int text_colour = 0;
};
std::vector<HOVER_BUTTON> hover_buttons;

// What the watch has on the screen: its rectangle and the saved screen under it.
struct SHOWN {
    bool on = false;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<unsigned char> saved;
    // Must run before anything is drawn in the rectangle, otherwise Restore would bring back the
    // drawing itself. A size of 0 or less leaves the buffer empty; the state still counts as
    // shown, and Restore then only clears it.
    void Save(int ax, int ay, int bx, int by) {
        x0 = ax;
        y0 = ay;
        x1 = bx;
        y1 = by;
        saved.resize(static_cast<std::size_t>(std::max(0, pxQSvR(x0, y0, x1, y1))));
        if (!saved.empty()) pxSvRc(x0, y0, x1, y1, saved.data());
        on = true;
    }
    // Uses the corners kept by Save rather than newly computed ones, because the pixels belong to
    // that place even if the sheet has been scrolled since.
    void Restore() {
        if (on && !saved.empty()) pxStRc(x0, y0, x1, y1, saved.data());
        on = false;
    }
};
SHOWN tip_shown;
int tooltips_drawn = 0;
SHOWN hover_shown;
// Index into hover_buttons, -1 for none. It has to be reset wherever that table is emptied.
int hover_entry = -1;

bool Enabled(const int* enabled) { return !enabled || *enabled != 0; }

// Screen offsets of the current area: displacement plus the area's origin less its scroll.
void Screen_Offset(int* ox, int* oy) {
    const DIALOG_HOVER_CONTEXT& h = Get_Hover_Context();
    int sx = 0, sy = 0;
    // Example: a sheet moved by 20, an area starting at 100 and a scroll of 30 give an offset of
    // 90, so area pixel 10 lies at screen pixel 100.
    Inquire_SVA_Scroll_Origin(Get_Current_Area(), &sx, &sy);
    *ox = (h.dx ? *h.dx : 0) + h.x0 - sx;
    *oy = (h.dy ? *h.dy : 0) + h.y0 - sy;
}

// The mouse is brought back to area pixels instead of moving the rectangle to the screen. The
// comparisons are strict, so the edge is no hit: with x0 = 10 and x1 = 20 the columns 11 to 19
// count.
bool Mouse_Hits(int x0, int y0, int x1, int y1) {
    int ox = 0, oy = 0;
    Screen_Offset(&ox, &oy);
    const int mx = M_XPOS - ox, my = M_YPOS - oy;
    return x0 < mx && mx < x1 && y0 < my && my < y1;
}

// The half is cut by integer division: a height of 19 at y = 50 starts at 41 in mode 4 and at 31
// in mode 2.
int Top_Left(int y, int height, int vertical) {
    if (vertical == 2) return y - height;
    if (vertical == 4) return y - height / 2;
    return y;
}

int Left_Edge(int x, int width, int alignment) {
    if (alignment == 1) return x - width;
    if (alignment == 4) return x - width / 2;
    return x;
}

// The transparent colour comes as a colour index, but the drawing call wants its red, green and
// blue parts, so it is looked up first.
void Draw_Picture(const std::string& picture, int transparent, int x0, int y0, int x1, int y1) {
    int r = 0, g = 0, b = 0;
    pxQCR(transparent, &r, &g, &b);
    pxDrawPartialTransparentDIB(picture.c_str(), 0, 0, -1, -1, x0, y0, x1, y1, 201, -1, r, g, b);
}

// A full table drops the entry silently; the button still works but gets no hover effect. The
// element is taken from the hover context of the moment, so the context must already be that of
// the page being drawn.
void Add_Hover_Entry(HOVER_BUTTON entry) {
    if (static_cast<int>(hover_buttons.size()) >= HOVER_BUTTONS_MAX) return;
    entry.element = Get_Hover_Context().element;
    hover_buttons.push_back(std::move(entry));
}

// The framed and the text button share their geometry and text.
void Framed(int area, int x, int y, int w, int vertical, int alignment, int text_colour, int frame_colour,
            const char* text, int value, int* target, int enabled, const char* background, const char* normal,
            const char* hover) {
    // With the watch off nothing at all is added, not even the click area, and the last element
    // stays the one before.
    if (!watch_on) return;
    const int y0 = vertical == 2 ? y - 18 : vertical == 4 ? y - 9 : y;
    const int x0 = Left_Edge(x, w - 1, alignment);
    const int x1 = x0 + w - 1, y1 = y0 + 18;
    // The replaced text colour also goes into the hover entry below, so a disabled button stays
    // grey under the mouse.
    if (!enabled) {
        frame_colour = Nearest_RGB_Color(196, 196, 196);
        text_colour = Dialog_Disabled_Colour();
    }
    // The background goes in before the frame and the text, which are meant to lie on top of it.
    if (background) Add_Bitmap_to_SVA(area, background, x0, y0, x1, y1, WHITE_CI);
    if (enabled) {
        Add_Click_Area_to_SVA(area, x0, y0, x1, y1, value, target);
        Set_SVA_Click_Area_Cursor(area, 18);
    }
    Add_Line_to_SVA(area, x0, y0, x1, y0, frame_colour);
    Add_Line_to_SVA(area, x1, y0, x1, y1, frame_colour);
    Add_Line_to_SVA(area, x1, y1, x0, y1, frame_colour);
    Add_Line_to_SVA(area, x0, y1, x0, y0, frame_colour);
    const int tw = Get_Text_Width_in_Font(text ? text : "", 0);
    // Centres the text with 3 pixels to spare: w = 100 and a text 40 wide give (99 - 43) / 2 = 28
    // pixels from the left edge. A text of width 0 starts in the middle.
    const int tx = tw == 0 ? x0 + (w - 1) / 2 : x0 + ((w - 1) - (tw + 3)) / 2;
    const int ty = y0 + 14;
    Add_Text_to_SVA(area, tx, ty, text ? text : "", 0, text_colour, 0);
    // Recorded for disabled buttons too; Set_Area_Tooltip reads the flag and then adds no tooltip.
    Set_Last_Element(x0, y0, x1, y1, enabled);
    if (text && *text) {
        HOVER_BUTTON e;
        e.normal = normal ? normal : "";
        e.hover = hover ? hover : "";
        e.x0 = x0;
        e.x1 = x0 + w - 2;
        e.y0 = y0;
        e.y1 = y1;
        e.transparent = WHITE_CI;
        e.text = text;
        // An enabled button turns bold under the mouse, a disabled one keeps its weight.
        e.font = enabled ? FONT_BOLD : 0;
        e.text_x = tx;
        e.text_y = ty;
        e.text_colour = text_colour;
        Add_Hover_Entry(std::move(e));
    }
}

// Kit variables the import buttons' elements point at (they outlive the call).
int ktw_import_enabled = 0;
// One int for this kind of button: a further call overwrites it, and elements given its address
// share the state of the latest call.
int ascii_import_enabled = 0;

}  // namespace

// ---- registry and watch ----

void Register_Hover_Area(int element, int area, int x0, int y0, int x1, int y1, int* dx, int* dy) {
    if (static_cast<int>(registry.size()) >= HOVER_AREAS_MAX) return;
    registry.push_back(HOVER_AREA_ENTRY{element, area, x0, y0, x1, y1, dx, dy});
    // Only the step from no entry to one starts the watch. Later entries leave its state alone,
    // even when Switch_Hover_Watch has turned it off in between.
    if (registry.size() == 1) {
        Define_Call_Allways_Function(Watch_Hover_Elements);
        Activate_Call_Allways_Function(1);
        watch_on = true;
    }
}

// Takes no area number: entries leave in the reverse order of registering, so nested page areas
// have to be closed innermost first.
void Unregister_Hover_Area() {
    if (!registry.empty()) {
        const int area = registry.back().area;
        registry.pop_back();
        // The page's tooltips and hover buttons, and the context pointing at its displacement,
        // go with it.
        if (!Find_Hover_Area_Entry(area) && area == Get_Current_Area()) {
            tooltips.clear();
            hover_buttons.clear();
            // Only the flag is cleared, without Restore, so the saved pixels are not painted over
            // whatever the screen holds by now.
            tip_shown.on = false;
            hover_shown.on = false;
            hover_entry = -1;
        }
        Forget_Hover_Context(area);
    }
    if (registry.empty()) {
        Activate_Call_Allways_Function(0);
        watch_on = false;
        // What the watch drew lay on the sheet that closes: nothing to put back any more.
        tip_shown.on = false;
        hover_shown.on = false;
        hover_entry = -1;
    }
}

// Switching off keeps the registry and both tables. While it is off, tooltips and the framed, text
// and hover-picture buttons are not added, since they ask watch_on.
void Switch_Hover_Watch(int flag) {
    if (flag) {
        if (!registry.empty()) {
            Activate_Call_Allways_Function(1);
            watch_on = true;
        }
    } else {
        Activate_Call_Allways_Function(0);
        watch_on = false;
    }
}

int Is_Hover_Watch_On() { return watch_on ? 1 : 0; }
int Get_Hover_Area_Count() { return static_cast<int>(registry.size()); }

const HOVER_AREA_ENTRY* Find_Hover_Area_Entry(int area) {
    // Searched from the end, so the newest entry wins when an area is registered more than once.
    // The result points into the vector and must not be kept across Register_Hover_Area or
    // Unregister_Hover_Area.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        if (it->area == area) return &*it;
    return nullptr;
}

void Clear_Area_Hover_Tables() {
    // The page is drawn anew: what the watch shows goes first, so that it never comes back
    // over the new page.
    tip_shown.Restore();
    if (hover_shown.on) hover_shown.Restore();
    hover_entry = -1;
    tooltips.clear();
    hover_buttons.clear();
}

// Works on changes only: entering an element saves the screen and draws, staying on it draws
// nothing, leaving it puts the screen back. Tooltip and hover picture go through this separately,
// each with its own SHOWN, so an element can have both.
void Watch_Hover_Elements() {
    const DIALOG_HOVER_CONTEXT& h = Get_Hover_Context();
    if (registry.empty() || !h.dx || !h.dy) return;  // no page takes part
    int ox = 0, oy = 0;
    Screen_Offset(&ox, &oy);
    bool tip_hit = false;
    for (const TOOLTIP_BOX& box : tooltips) {
        if (ActivState_of_Button_PS(box.element) != 1 || !Mouse_Hits(box.x0, box.y0, box.x1, box.y1)) continue;
        tip_hit = true;
        if (!tip_shown.on) {
            int left = (box.x0 + box.x1) / 2 + ox;
            if (box.side == 3) left -= box.width;
            // With an element from y0 = 100 and one line (height 18) the box above it runs from 77
            // to 95, before the screen offset. Side 3 puts the right edge of the box at the
            // element's middle, otherwise the left edge lies there.
            const int top = (box.below ? box.y1 + 5 : box.y0 - 5 - box.height) + oy;
            const int right = left + box.width, bottom = top + box.height;
            int before = 0;
            // The foreground colour is shared with all other drawing, so it is read here and set
            // back once the box is done.
            pxQFgc(&before);
            tip_shown.Save(left, top, right, bottom);
            ++tooltips_drawn;
            pxFgc(WHITE_CI);
            pxRect(left, top, right, bottom);
            const int grey = Nearest_RGB_Color(64, 64, 64);
            pxFgc(grey);
            pxLine(left, top, right, top);
            pxLine(right, top, right, bottom);
            pxLine(right, bottom, left, bottom);
            pxLine(left, bottom, left, top);
            pxSFnt(FONT_NORMAL);
            // Lines stand 12 pixels apart, and the last one ends up 6 pixels above the bottom,
            // matching the height set in Set_Area_Tooltip.
            for (std::size_t k = 0; k < box.lines.size(); ++k)
                pxText(left + 3, top + 12 * static_cast<int>(k + 1), box.lines[k].c_str(), -1);
            pxFgc(before);
            pxFlsh();
        }
        break;
    }
    if (!tip_hit && tip_shown.on) {
        tip_shown.Restore();
        pxFlsh();
    }
    bool hover_hit = false;
    for (int k = 0; k < static_cast<int>(hover_buttons.size()); ++k) {
        const HOVER_BUTTON& e = hover_buttons[static_cast<std::size_t>(k)];
        if (ActivState_of_Button_PS(e.element) != 1 || !Mouse_Hits(e.x0, e.y0, e.x1, e.y1)) continue;
        hover_hit = true;
        if (!hover_shown.on) {
            const int x0 = e.x0 + ox, y0 = e.y0 + oy, x1 = e.x1 + ox, y1 = e.y1 + oy;
            int before = 0;
            pxQFgc(&before);
            hover_shown.Save(x0, y0, x1, y1);
            if (!e.hover.empty()) Draw_Picture(SVA_Picture_Path(e.hover.c_str()), e.transparent, x0, y0, x1, y1);
            if (!e.text.empty()) {
                pxFgc(e.text_colour);
                // Bold is made by drawing the text a second time one pixel to the right, so the
                // bold bit is taken out of the font first.
                pxSFnt(e.font & ~FONT_BOLD);
                pxText(e.text_x + ox, e.text_y + oy, e.text.c_str(), -1);
                if (e.font & FONT_BOLD) pxText(e.text_x + ox + 1, e.text_y + oy, e.text.c_str(), -1);
            }
            pxFgc(before);
            pxFlsh();
        }
        // Kept for the call in which the mouse has left, which needs this button's normal picture
        // and text.
        hover_entry = k;
    }
    if (!hover_hit && hover_shown.on) {
        // The index is checked against the table before use; without a valid entry the saved
        // pixels are put back instead.
        const HOVER_BUTTON* e = hover_entry >= 0 && hover_entry < static_cast<int>(hover_buttons.size())
                                    ? &hover_buttons[static_cast<std::size_t>(hover_entry)]
                                    : nullptr;
        if (e && !e->normal.empty()) {
            Draw_Picture(SVA_Picture_Path(e->normal.c_str()), e->transparent, hover_shown.x0, hover_shown.y0,
                         hover_shown.x1, hover_shown.y1);
            if (!e->text.empty()) {
                int before = 0;
                pxQFgc(&before);
                pxFgc(e->text_colour);
                pxSFnt(0);
                pxText(e->text_x + ox, e->text_y + oy, e->text.c_str(), -1);
                pxFgc(before);
            }
            // The normal picture now covers the place, so the saved pixels are not needed and only
            // the flag is cleared.
            hover_shown.on = false;
        } else {
            hover_shown.Restore();
        }
        hover_entry = -1;
        pxFlsh();
    }
    (void)h;
}

// ---- tooltips ----

void Set_Area_Tooltip(const char* text, int below, int side) {
    const DIALOG_LAST_ELEMENT& last = Get_Last_Element();
    if (!watch_on || !last.enabled || !text || static_cast<int>(tooltips.size()) >= TOOLTIPS_MAX) return;
    TOOLTIP_BOX box;
    std::string line;
    for (const char* p = text; *p && static_cast<int>(box.lines.size()) < TOOLTIP_LINES_MAX; ++p) {
        if (*p == '\n') {
            box.lines.push_back(line);
            line.clear();
            continue;
        }
        line += *p;
        // A long line is broken at the limit, not at a blank: 100 characters without a line feed
        // become lines of 99 and 1.
        if (static_cast<int>(line.size()) == TOOLTIP_LINE_CHARS) {
            box.lines.push_back(line);
            line.clear();
            // A line feed right after a full line ends that line, not another empty one.
            if (p[1] == '\n') ++p;
        }
    }
    if (!line.empty() && static_cast<int>(box.lines.size()) < TOOLTIP_LINES_MAX) box.lines.push_back(line);
    // An empty text still gives a box with one empty line, 18 pixels high.
    if (box.lines.empty()) box.lines.emplace_back();
    int widest = 0;
    for (const std::string& l : box.lines)
        widest = std::max(widest, Get_Dialog_Text_Width_in_Font(l.c_str(), DIALOG_FONT));
    box.height = static_cast<int>(box.lines.size()) * 12 + 6;
    box.width = widest + 6;
    box.x0 = last.x0;
    box.x1 = last.x1;
    box.y0 = last.y0;
    box.y1 = last.y1;
    box.element = Get_Hover_Context().element;
    box.below = below;
    box.side = side;
    tooltips.push_back(std::move(box));
}

int Get_Tooltip_Count() { return static_cast<int>(tooltips.size()); }
int Get_Tooltip_Line_Count(int i) {
    return i >= 0 && i < static_cast<int>(tooltips.size())
               ? static_cast<int>(tooltips[static_cast<std::size_t>(i)].lines.size())
               : 0;
}
// The pointer leads into the table, so it holds only until a tooltip is added or the tables are
// emptied.
const char* Get_Tooltip_Line(int i, int k) {
    if (i < 0 || i >= static_cast<int>(tooltips.size())) return "";
    const auto& lines = tooltips[static_cast<std::size_t>(i)].lines;
    return k >= 0 && k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)].c_str() : "";
}
int Is_Tooltip_Shown() { return tip_shown.on ? 1 : 0; }
int Get_Tooltips_Drawn() { return tooltips_drawn; }
int Get_Hover_Button_Count() { return static_cast<int>(hover_buttons.size()); }
int Is_Hover_Shown() { return hover_shown.on ? 1 : 0; }

// ---- buttons ----

void Add_Area_Bitmap_Click(int area, double x, double y, double height, double width, int vertical, int alignment,
                           const char* picture, const char* inactive_picture, int transparent, int value, int* target,
                           int enabled) {
    // Sizes and positions are cut to whole pixels before aligning: width 50.9 at x = 100.7 with
    // alignment 1 gives 100 - 50 = 50 as the left edge.
    const int w = static_cast<int>(width), hgt = static_cast<int>(height);
    const int x0 = Left_Edge(static_cast<int>(x), w, alignment), y0 = Top_Left(static_cast<int>(y), hgt, vertical);
    const int x1 = x0 + w, y1 = y0 + hgt;
    // Set even when nothing is drawn, as for a disabled button without an inactive picture.
    Set_Last_Element(x0, y0, x1, y1, enabled);
    if (enabled) {
        if (picture) Add_Bitmap_to_SVA(area, picture, x0, y0, x1, y1, transparent);
        Add_Click_Area_to_SVA(area, x0, y0, x1, y1, value, target);
        Set_SVA_Click_Area_Cursor(area, 18);
    } else if (inactive_picture) {
        Add_Bitmap_to_SVA(area, inactive_picture, x0, y0, x1, y1, transparent);
    }
}

void Add_Area_Hover_Picture(int area, double x, double y, double height, double width, int vertical, int alignment,
                            const char* picture, const char* inactive_picture, const char* hover_picture,
                            const char* inactive_hover_picture, int transparent, int value, int* target, int enabled) {
    if (!watch_on) return;
    Add_Area_Bitmap_Click(area, x, y, height, width, vertical, alignment, picture, inactive_picture, transparent, value,
                          target, enabled);
    // The call above has just recorded the aligned rectangle, so the hover entry takes it over
    // instead of computing it again.
    const DIALOG_LAST_ELEMENT& last = Get_Last_Element();
    const char* normal = enabled ? picture : inactive_picture;
    const char* hover = enabled ? hover_picture : inactive_hover_picture;
    if (!hover || !*hover) return;
    HOVER_BUTTON e;
    e.normal = normal ? normal : "";
    e.hover = hover;
    e.x0 = last.x0;
    e.x1 = last.x1;
    e.y0 = last.y0;
    e.y1 = last.y1;
    e.transparent = transparent;
    e.text_colour = BLACK_CI;
    Add_Hover_Entry(std::move(e));
}

void Add_Area_Framed_Button(int area, int x, int y, int w, int vertical, int alignment, int text_colour,
                            int frame_colour, int, const char* text, int value, int* target, int enabled) {
    Framed(area, x, y, w, vertical, alignment, text_colour, frame_colour, text, value, target, enabled, nullptr,
           nullptr, nullptr);
}

void Add_Area_Text_Button(int area, int x, int y, int w, int vertical, int alignment, const char* text, int value,
                          int* target, int enabled) {
    if (enabled)
        Framed(area, x, y, w, vertical, alignment, BLACK_CI, Nearest_RGB_Color(144, 144, 144), text, value, target, 1,
               "textbuttonbg.bmp", "TextButtonBg.bmp", "TextButtonBg_ro.bmp");
    else
        Framed(area, x, y, w, vertical, alignment, BLACK_CI, 0, text, value, target, 0, "TextButtonBgInaktive.bmp",
               "TextButtonBgInaktive.bmp", "TextButtonBgInaktive_ro.bmp");
}

// ---- load-page buttons ----

int Add_Area_Delete_Loads_Button(int x, int y, const char* tooltip, int value, int* target, const int* enabled) {
    const int area = Get_Current_Area();
    Add_Image_Button_to_SVA(area, x, y, 51, 36, "SniGrImportButton.bmp", 36, Nearest_RGB_Color(198, 222, 228), 18,
                            tooltip, value, target, const_cast<int*>(enabled));
    return Add_Area_Label(x + 51, y + 12, ".... alle Lastkollektive löschen"_cp.c_str(), enabled);
}

int Add_Area_KTW_Import_Button(int x, int y, const char* label, int value, int* target, const int* enabled) {
    // Both conditions go into one module int, whose address the labels and the button get; the
    // caller's own int is left unchanged.
    ktw_import_enabled = Check_Quandor_Installed() && Enabled(enabled) ? 1 : 0;
    char text[100];
    std::snprintf(text, sizeof text, "%s", label ? label : "Lagergrößen importieren aus "_cp.c_str());
    const int l = Add_Area_Label(x, y, text, &ktw_import_enabled);
    if (Enabled(enabled))
        Add_Bitmap_to_SVA(Get_Current_Area(), "Sni7K.bmp", x + l, y - 12, x + l + 55, y + 2, WHITE_CI);
    else Add_Area_Label(x + l, y, "7K-", &ktw_import_enabled);
    const int e = x + l + 21 + Add_Area_Label(x + l + 21, y, "Programmen ...", &ktw_import_enabled);
    Add_Image_Button_to_SVA(Get_Current_Area(), e + 3, y - 23, 51, 33, "SniGrImportButton.bmp", 0, WHITE_CI, 18,
                            "Werte aus KTW-Bauteil\nimportieren", value, target, &ktw_import_enabled);
    // e is the right end of the label; the button starts 3 pixels after it and is 51 wide, hence
    // 54. With l = 200 and a second label 90 wide, e - x is 311 and the result 365.
    return e - x + 54;
}

int Add_Area_ASCII_Import_Button(int x, int y, const char* label, int value, int* target, const int* enabled) {
    ascii_import_enabled = Enabled(enabled) ? 1 : 0;
    char text[100];
    // 89 characters of label, 10 of " Datei ..." and the end mark fill the 100 bytes exactly, so
    // the ending is never cut off.
    std::snprintf(text, sizeof text, "%.89s Datei ...", label ? label : "Lastkollektive importieren aus");
    const int e = x + Add_Area_Label(x, y, text, &ascii_import_enabled);
    Add_Image_Button_to_SVA(Get_Current_Area(), e + 3, y - 16, 51, 36, "SniGrImportButton.bmp", 76, WHITE_CI, 18,
                            "Werte aus ASCII-Datei\nimportieren", value, target, &ascii_import_enabled);
    return e - x + 54;
}

int Add_Area_Explorer_Button(int x, int y, int value, int* target, const int* enabled) {
    // Hands on the caller's own pointer, unlike the import buttons, which hand on an int of this
    // module.
    Add_Image_Button_to_SVA(Get_Current_Area(), x, y, 38, 38, "deskbuts.bmp", 250, Dialog_Background_Colour(), 18,
                            "Aufruf Eplorer um Datei zu finden", value, target, const_cast<int*>(enabled));
    return 38;
}
