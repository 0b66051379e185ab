// Dialog kit: the dialog drivers and the write-back of a level's registered values.
#include "sheetkit/dialog_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/textbytes.h"
#include "platform/vemowin/dibpicture.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwframe.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwsheet.h"
#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_fields.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/ktwfield.h"
#include "sheetkit/message_output.h"
#include "sheetkit/sva.h"
#include "sheetkit/table.h"
#include "sheetkit/textcell.h"

namespace {

constexpr const char* kWeiter = "Weiter      ";

// State of one open sheet. A driver fills it through Prepare_Level, Set_Up_Register and
// Set_Up_Pages, Edit_Loop works on it until the sheet is confirmed or cancelled, and Close_Level
// resets it for reuse.
struct LEVEL {
    SHEET_DIALOG* dialog = nullptr;  // null for the quick sheet
    SHEET_PAGE* pages = nullptr;
    int n = 0;
    int kind = 0;
    bool quick = false;
    bool registered = true;  // page areas take part in the hover watch
    // current is the page wanted, shown the page last built (-1 before the first build). Callers
    // change current alone; Edit_Loop sees the difference and makes the switch.
    int current = 0;
    int shown = -1;
    // Indexed by page number and sized by Prepare_Level. A page without an area has -1 in area,
    // escape and table; member is 0 where the sheet has no register.
    std::vector<int> area, escape, table, table_shown, member, last_state;
    int register_handle = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the sheet as set up
    // Kept apart from x0 to y1, so whatever is drawn on the screen later has to add it. The
    // addresses of both go to the hover watch and to Prop_Sheet_Displacement, so an open level
    // must stay in its slot.
    int dx = 0, dy = 0;                  // the user's displacement
    int strip_x0 = 0, strip_y1 = 0, tab_width = 0;
    int help_x = 0, confirm_x = 0;
    int default_button = 0;
};

// Open levels use slots 1 to level_count, and level_count is also the index of the innermost one.
// Slot 0 never holds a sheet; its n stays 0, so Apply_Dialog_Level_Values(0) writes entries back
// but has no page checks to run.
LEVEL levels[DIALOG_LEVELS_MAX + 1];
int level_count = 0;
// The centre outlives the dialog: Edit_Loop adds the user's displacement to it, so the next sheet
// opens where the last one was moved to. Quick sheets have a centre of their own.
bool centre_set = false;
int centre_x = 0, centre_y = 0;
bool quick_centre_set = false;
int quick_centre_x = 0, quick_centre_y = 0;
// One set of flags for all levels, not one per level. Edit_Loop clears the first two at the start
// of a round and Close_Level clears them again; Build_Page looks after the third.
bool confirm_request = false, cancel_request = false, rebuild_request = false;
bool cursor_flag = true;
bool applying_all = false;
// Indexed by level, so nested quick sheets remember their pages separately; -1 means none yet.
// There are six initial values: with a larger DIALOG_LEVELS_MAX the further entries would start at
// 0, which counts as a remembered page 0.
int quick_current_page[DIALOG_LEVELS_MAX + 1] = {-1, -1, -1, -1, -1, -1};

LEVEL* Current() { return level_count > 0 ? &levels[level_count] : nullptr; }

// Symbolic colours of the tab labels: the window library's environment colours.
int Label_Colour(int colour) {
    if (colour == -9) return BLACK_CI;
    if (colour == -6) return Nearest_RGB_Color(128, 128, 128);
    // Negative values other than the two above fall back to black; the rest are taken as colour
    // indices.
    return colour < 0 ? BLACK_CI : colour;
}

// State 0 is a disabled page, which still takes up a tab; -2 takes up none. Label drawing and
// register layout must both count with this test, or labels land on the wrong tabs.
bool Visible(const SHEET_PAGE& p) { return p.state != -2; }

// k is the position among the visible tabs, not the page number. With strip_x0 100, tab_width 60
// and k 2 the text starts at 100 + 8 + 2 * 61 = 230, plus the displacement.
void Draw_Tab_Label(const LEVEL& L, int page, int k, int colour) {
    const SHEET_PAGE& p = L.pages[page];
    const int x = L.strip_x0 + 8 + k * (L.tab_width + 1) + L.dx;
    const int bottom = L.strip_y1 + L.dy;
    if (p.upper_label[0]) {
        Draw_Text_in_Colour(x, bottom - 18, p.upper_label, FONT_SMALL, colour);
        Draw_Text_in_Colour(x, bottom - 6, p.label, FONT_NORMAL, colour);
    } else {
        Draw_Text_in_Colour(x, bottom - 10, p.label, FONT_NORMAL, colour);
    }
}

// Draws the labels of the disabled tabs (the enabled ones carry their text on the member).
void Draw_Disabled_Labels(const LEVEL& L) {
    if (L.register_handle == 0) return;
    int k = 0;
    for (int i = 0; i < L.n; ++i) {
        if (!Visible(L.pages[i])) continue;
        if (L.pages[i].state == 0) Draw_Tab_Label(L, i, k, Label_Colour(L.pages[i].disabled_label_colour));
        // Enabled tabs are counted too, though nothing is drawn for them; hidden pages were
        // skipped above.
        ++k;
    }
    pxFlsh();
}

// L must be the innermost level, because the entries are addressed through level_count. The quick
// sheet passes true: its integer entries are dropped here, having been written by
// Apply_Dialog_Level_Values if the sheet was confirmed.
void Close_Level(LEVEL& L, bool drop_int_entries_only) {
    const int level = level_count;
    Write_Back_Unit_Entries(level);
    if (drop_int_entries_only) Drop_Int_Entries(level);
    else Write_Back_Int_Entries(level, false);
    Drop_Limit_Entries(level);
    for (int i = 0; i < L.n; ++i) {
        if (L.area[static_cast<std::size_t>(i)] < 0) continue;
        int sx = 0, sy = 0;
        // Must come before Close_SVA. The position goes into the caller's page record, from which
        // Build_Page restores it when the same pages are opened again.
        Inquire_SVA_Scroll_Origin(L.area[static_cast<std::size_t>(i)], &sx, &sy);
        L.pages[i].scroll_x = sx;
        L.pages[i].scroll_y = sy;
        Undefine_Tables_of_SVA(L.area[static_cast<std::size_t>(i)]);
        Close_SVA(L.area[static_cast<std::size_t>(i)]);
        Release_Area_Choice_Items(L.area[static_cast<std::size_t>(i)]);
        // Takes no argument, so the calls have to match those of Register_Hover_Area in number:
        // one for each page with an area, under the same registered flag.
        if (L.registered) Unregister_Hover_Area();
    }
    // Called with the page areas already closed but the level still counted, so Get_Current_Page
    // and Get_Page_State still answer for this dialog.
    if (L.dialog && L.dialog->close_function) L.dialog->close_function();
    if (L.dialog) L.dialog->remembered_page = L.current;
    if (L.quick) quick_current_page[level] = L.current;
    Undefine_Prop_Sheet();
    L = LEVEL{};
    --level_count;
    Set_Field_Level(level_count);
    // A nested dialog usually runs inside the outer dialog's button_function. A request left over
    // from it would be read by the outer Edit_Loop on return and close that dialog as well. For
    // the same reason an outer request has to be made after the nested dialog has ended.
    confirm_request = false;
    cancel_request = false;
}

// Builds page i of the level into its area (once more when the build asked for it).
void Build_Page(LEVEL& L, int i) {
    const std::size_t k = static_cast<std::size_t>(i);
    if (L.area[k] < 0 || !L.pages[i].build_function) return;
    // At most two passes: a request made during the second is discarded, so a build function that
    // asks every time cannot loop for ever.
    for (int pass = 0; pass < 2; ++pass) {
        rebuild_request = false;
        Clear_SVA(L.area[k]);
        Begin_Area_Drawing(L.area[k]);
        Release_Area_Choice_Items(L.area[k]);
        L.pages[i].build_function(L.area[k], L.table[k]);
        // Drawn after the build function, which may still switch the table on or off with
        // Set_Page_Table_Shown.
        if (L.table_shown[k] && L.table[k] >= 0) Draw_Table(L.table[k]);
        // The content size is known only after the build, so the saved position is turned into a
        // fraction of the scrollable range here. Content 500 high in a view of 300 with scroll_y
        // 50 gives 50 / 200 = 0.25; content that fits the view gives 0.
        if (L.pages[i].scroll_x > 0 || L.pages[i].scroll_y > 0) {
            int cw = 0, ch = 0, vw = 0, vh = 0;
            Get_SVA_Content_Size(L.area[k], &cw, &ch);
            Get_SVA_Size(L.area[k], &vw, &vh);
            const double fx = cw > vw ? static_cast<double>(std::max(0, L.pages[i].scroll_x)) / (cw - vw) : 0.0;
            const double fy = ch > vh ? static_cast<double>(std::max(0, L.pages[i].scroll_y)) / (ch - vh) : 0.0;
            Set_SVA_Scroll_Position(L.area[k], fx, fy);
            // Marks the position as used. Later builds of the page in this dialog then leave the
            // user's own scrolling alone.
            L.pages[i].scroll_x = -1;
            L.pages[i].scroll_y = -1;
        }
        // Area and escape area were created inactive; building the page is what activates them, so
        // one page at a time takes input.
        Set_SVA_Activity(L.area[k], 1);
        Update_SVA(L.area[k]);
        Change_Activity_PS(L.escape[k], 1);
        if (!rebuild_request) break;
    }
    rebuild_request = false;
}

void Add_Help_Button(LEVEL& L, const char* key, int x, int y) {
    const int h = Add_Help_to_PS(x, y, 1, 0, 0, key);
    Set_Comment_to_Button_PS(h, "Hilfe");
    // Remembered because the info text of Edit_Loop starts 30 pixels to the right of it.
    L.help_x = x;
}

// The page areas, escape areas, hover entries and tables inside the rectangle of the pages.
void Set_Up_Pages(LEVEL& L, int ax0, int ay0, int ax1, int ay1) {
    for (int i = 0; i < L.n; ++i) {
        SHEET_PAGE& p = L.pages[i];
        const std::size_t k = static_cast<std::size_t>(i);
        if (!Visible(p) || !p.build_function) continue;
        int x0 = ax0, y0 = ay0, x1 = ax1, y1 = ay1;
        // A page may take up part of the rectangle: with ax0 20, area_x 10 and area_width 100 it
        // covers 30 to 129, cut off at ax1. Negative values, the default, mean the full extent.
        if (p.area_x >= 0 && p.area_width > 0) {
            x0 = ax0 + p.area_x;
            x1 = std::min(ax1, x0 + p.area_width - 1);
        }
        if (p.area_y >= 0 && p.area_height > 0) {
            y0 = ay0 + p.area_y;
            y1 = std::min(ay1, y0 + p.area_height - 1);
        }
        // The event number carries the page index, which Edit_Loop recovers by subtracting
        // DIALOG_PAGE_EVENT_BASE. The strips of the sliders are left out of the escape area.
        L.escape[k] =
            Add_Escape_Area_to_PS(x0, y0, x1 - (p.vertical_slider ? SVA_SLIDER_WIDTH : 0),
                                  y1 - (p.horizontal_slider ? SVA_SLIDER_WIDTH : 0), 0, DIALOG_PAGE_EVENT_BASE + i);
        Set_Escape_Area_to_MouseMoveEvent(L.escape[k], 1);
        L.area[k] = Open_SVA(x0, y0, x1, y1, p.horizontal_slider, p.vertical_slider);
        // The page then stays without an area. Resetting escape to -1 makes Build_Page, Edit_Loop
        // and Close_Level pass over it, and the dialog opens all the same.
        if (L.area[k] < 0) {
            Change_Activity_PS(L.escape[k], 0);
            L.escape[k] = -1;
            continue;
        }
        Set_SVA_Background_Colour(L.area[k], Dialog_Background_Colour());
        if (L.registered) Register_Hover_Area(L.escape[k], L.area[k], x0, y0, x1, y1, &L.dx, &L.dy);
        // Without a width of its own the table ends 10 pixels before the right edge of the area,
        // or before the slider if there is one. The coordinates are relative to the area.
        const int table_x1 = p.table_width > 0 ? p.table_x + p.table_width
                                               : (x1 - x0 + 1) - 10 - (p.vertical_slider ? SVA_SLIDER_WIDTH : 0);
        L.table[k] = Define_Table(L.area[k], p.table_y, p.table_x, table_x1, 20, p.row_size, p.cell_function);
        L.table_shown[k] = 1;
        Set_SVA_Activity(L.area[k], 0);
        Change_Activity_PS(L.escape[k], 0);
    }
}

void Prepare_Level(LEVEL& L, int n, SHEET_PAGE* pages) {
    L.n = n;
    L.pages = pages;
    L.area.assign(static_cast<std::size_t>(n), -1);
    L.escape.assign(static_cast<std::size_t>(n), -1);
    L.table.assign(static_cast<std::size_t>(n), -1);
    L.table_shown.assign(static_cast<std::size_t>(n), 0);
    L.member.assign(static_cast<std::size_t>(n), 0);
    L.last_state.assign(static_cast<std::size_t>(n), 1);
    // Starting from the present states keeps Edit_Loop from taking them for changes in its first
    // round.
    for (int i = 0; i < n; ++i) L.last_state[static_cast<std::size_t>(i)] = pages[i].state;
}

// The register strip and its members; returns the strip's bottom.
void Set_Up_Register(LEVEL& L, int sx0, int sy0, int sx1, int strip_height, int page_bottom, const char* picture,
                     int tab_width_wanted, int page_width) {
    const int strip_y1 = sy0 + strip_height;
    L.strip_x0 = sx0;
    L.strip_y1 = strip_y1;
    int visible = 0;
    for (int i = 0; i < L.n; ++i) visible += Visible(L.pages[i]) ? 1 : 0;
    // Equal tabs with one pixel between them: a width of 304 and 3 visible pages give (304 - 2) /
    // 3 = 100. The max avoids a division by zero when all pages are hidden.
    L.tab_width = tab_width_wanted > 0 ? tab_width_wanted : (page_width - (visible - 1)) / std::max(1, visible);
    L.register_handle = Add_Register_to_PS(sx0, sy0, sx1, page_bottom, strip_y1);
    int k = 0, last_visible = -1;
    for (int i = 0; i < L.n; ++i)
        if (Visible(L.pages[i])) last_visible = i;
    for (int i = 0; i < L.n; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        if (!Visible(L.pages[i])) {
            // A hidden page gets an inactive member too, so that member stays indexed by page
            // number. It does not advance k and so leaves no gap in the strip.
            L.member[s] = Add_Member_to_Register(L.register_handle, sx0, sx0, 1, DIALOG_TAB_BASE + i);
            Change_Activity_PS(L.member[s], 0);
            continue;
        }
        const int from = sx0 + k * (L.tab_width + 1);
        int to = from + L.tab_width - 1;
        // The last visible tab takes up the remainder of the division. In the example of 304
        // pixels the three tabs with their gaps cover 302, and the last grows by 2.
        if (i == last_visible && tab_width_wanted <= 0) to = sx1;
        L.member[s] = Add_Member_to_Register(L.register_handle, from, to, 1, DIALOG_TAB_BASE + i);
        // With a picture the labels are left out, since Run_Dialog draws the picture over the
        // strip. Disabled tabs get theirs from Draw_Disabled_Labels.
        if (!(picture && *picture) && L.pages[i].state != 0) {
            std::string text = L.pages[i].upper_label[0] ? std::string(L.pages[i].upper_label) + " " : std::string();
            Set_Register_Member_Text(L.member[s], (text + L.pages[i].label).c_str());
        }
        ++k;
    }
}

// The edit loop shared by the drivers; 1 confirmed, 0 cancelled.
int Edit_Loop(LEVEL& L) {
    SHEET_DIALOG* d = L.dialog;
    // One round draws the info text, settles the current page, builds it and handles one event.
    // Each continue below starts a new round, so the current page is built again after every event
    // that does not end the dialog.
    for (;;) {
        // Only requests made during the round count, and they are looked at after its event. A
        // request made before the loop starts is lost.
        confirm_request = false;
        cancel_request = false;
        if (d && d->info_text) {
            // Cleared first and terminated again afterwards, so a callback that writes nothing or
            // fills all 200 bytes still leaves a proper string.
            char buffer[200] = {};
            d->info_text(buffer);
            buffer[199] = '\0';
            const int right = (L.kind == 1 || L.kind == 3 || L.kind == 8) ? (L.x0 + L.x1) / 2 - 20 : L.confirm_x - 20;
            Draw_Framed_Text(L.help_x + 30 + L.dx, L.y1 - 26 + L.dy, right + L.dx, L.y1 - 9 + L.dy, buffer, 209, 1,
                             FONT_NORMAL, BLACK_CI, BUTTON_CI);
        }
        if (L.default_button) Change_Activity_PS(L.default_button, 1);
        if (d && d->cycle_function) d->cycle_function(L.current);
        // A build that switches a page's state is followed by one more cycle before editing.
        for (int pass = 0; pass < 2; ++pass) {
            // The old page is put to sleep before the check is asked. If the check refuses with a
            // nonzero value, current goes back to the old page and Build_Page wakes it again.
            if (L.current != L.shown && L.shown >= 0) {
                const std::size_t s = static_cast<std::size_t>(L.shown);
                if (L.area[s] >= 0) Set_SVA_Activity(L.area[s], 0);
                if (L.escape[s] > 0) Change_Activity_PS(L.escape[s], 0);
                if (d && d->page_change_check && d->page_change_check(L.shown, L.current)) L.current = L.shown;
            }
            // A disabled page cannot stay current. The page shown last is preferred if it is
            // another one and enabled, otherwise the first enabled visible page is taken; if there
            // is none, current stays as it is.
            if (L.register_handle != 0 && L.pages[L.current].state == 0) {
                int next = L.shown >= 0 && L.shown != L.current && L.pages[L.shown].state != 0 ? L.shown : -1;
                for (int i = 0; next < 0 && i < L.n; ++i)
                    if (L.pages[i].state != 0 && Visible(L.pages[i])) next = i;
                if (next >= 0) L.current = next;
                if (L.member[static_cast<std::size_t>(L.current)] > 0)
                    Set_Selected_Register_Member(L.member[static_cast<std::size_t>(L.current)]);
            }
            // Tabs of a quick sheet follow changes of state made since the last pass: -1 is passed
            // for a page now disabled, 1 for others.
            if (L.quick)
                for (int i = 0; i < L.n; ++i) {
                    const std::size_t s = static_cast<std::size_t>(i);
                    if (L.pages[i].state != L.last_state[s] && L.member[s] > 0)
                        Change_Activity_PS(L.member[s], L.pages[i].state == 0 ? -1 : 1);
                    L.last_state[s] = L.pages[i].state;
                }
            // The build function may call Set_Page_State. Comparing the states before and after
            // tells whether the choice of page above has to be made again.
            std::vector<int> before(static_cast<std::size_t>(L.n));
            for (int i = 0; i < L.n; ++i) before[static_cast<std::size_t>(i)] = L.pages[i].state;
            Build_Page(L, L.current);
            L.shown = L.current;
            bool changed = false;
            for (int i = 0; i < L.n; ++i) changed = changed || before[static_cast<std::size_t>(i)] != L.pages[i].state;
            if (!changed) break;
        }
        Draw_Disabled_Labels(L);
        int result = -1;
        // A preset result stands in for one event and is used up at once. Were it kept, a dialog
        // whose check refuses it would run through the loop without ever waiting for the user.
        if (d && d->preset_result >= 0) {
            result = d->preset_result;
            d->preset_result = -1;
        } else {
            result = Edit_Prop_Sheet();
        }
        if (result < 0) result = DIALOG_CANCEL;  // the sheet went away: nothing confirmed
        auto move_centre = [&L]() {
            if (L.quick) {
                quick_centre_x += L.dx;
                quick_centre_y += L.dy;
            } else {
                centre_x += L.dx;
                centre_y += L.dy;
            }
        };
        bool cancelled = result == DIALOG_CANCEL;
        if (!cancelled && result != DIALOG_CONFIRM) {
            bool handled = false;
            if (d && d->button_function) {
                // The hover watch is off while the callback runs, which may open a dialog itself.
                // It comes back on only if it was on before.
                const int watch = Is_Hover_Watch_On();
                Switch_Hover_Watch(0);
                handled = d->button_function(result) != 0;
                if (watch) Switch_Hover_Watch(1);
            }
            // button_function sees tab and page events first and claims one by returning nonzero;
            // the standard handling is then skipped. Confirm and cancel events never reach it.
            if (!handled) {
                if (result >= DIALOG_TAB_BASE && result < DIALOG_PAGE_EVENT_BASE) {
                    const int page = result - DIALOG_TAB_BASE;
                    // Only notes the wanted page; the switch itself, with its check, happens at
                    // the top of the next round.
                    if (L.n > 1 && page < L.n) L.current = page;
                } else if (result >= DIALOG_PAGE_EVENT_BASE && result < DIALOG_PAGE_EVENT_BASE + 1000) {
                    const int page = result - DIALOG_PAGE_EVENT_BASE;
                    if (page < L.n && L.area[static_cast<std::size_t>(page)] >= 0) {
                        // The table has the first go at the event; a return of 0 passes it on to
                        // the area.
                        if (Handle_Table_Event(L.table[static_cast<std::size_t>(page)]) == 0)
                            Handle_SVA_Event(L.area[static_cast<std::size_t>(page)]);
                    }
                }
            }
            // Ends the dialog on request after an ordinary event. A cancel request wins over a
            // confirm request, and quick sheets ignore both.
            if (!L.quick && cancel_request) cancelled = true;
            else if (L.quick || !confirm_request) continue;
        }
        move_centre();
        if (cancelled) {
            // As with the two checks below, a nonzero return keeps the dialog open.
            if (d && d->cancel_check && d->cancel_check()) continue;
            return 0;
        }
        // Values are written before confirm_check is asked, so that check can look at the
        // program's variables and not at the entry fields.
        if (Apply_Dialog_Level_Values(level_count) != 0) continue;
        if (d && d->confirm_check && d->confirm_check()) continue;
        return 1;
    }
}

bool Open_Level() {
    // Refused before anything is changed: the caller must return without calling Close_Level.
    if (level_count >= DIALOG_LEVELS_MAX) {
        Report_Error_in_Mode(-1, "Zu viele geschachtelte Dialoge (höchstens %d)"_cp.c_str(), DIALOG_LEVELS_MAX);
        return false;
    }
    ++level_count;
    levels[level_count] = LEVEL{};
    Set_Field_Level(level_count);
    return true;
}

void Place_Buttons(LEVEL& L, const SHEET_DIALOG& d) {
    const int y = L.y1 - 29;
    const int centre = (L.x0 + L.x1) / 2;
    const int help_x = d.info_text ? L.x0 + d.left + 32 : centre - 23;
    // Kinds 1 and 3 have a single centred button, which cancels in kind 1 and confirms in kind 3;
    // 8 has a confirming one without help; 2 and 4 have none; 6 has only the OK button, 7 only the
    // cancel button. The rest have both, with OK as the default in kind 5 and cancel otherwise.
    switch (L.kind) {
        case 1:
        case 3: {
            const int b = Add_Single_Button_to_PS(centre - 50, y, 1, L.kind == 1 ? DIALOG_CANCEL : DIALOG_CONFIRM,
                                                  kWeiter, nullptr, 0);
            L.default_button = b;
            L.confirm_x = centre - 50;
            if (d.help_key[0]) Add_Help_Button(L, d.help_key, help_x, y);
            break;
        }
        case 2:
        case 4: break;
        case 8: {
            const int b = Add_Single_Button_to_PS(centre - 50, L.y1 - 37, 1, DIALOG_CONFIRM, kWeiter, nullptr, 0);
            L.default_button = b;
            L.confirm_x = centre - 50;
            break;
        }
        case 6: {
            L.confirm_x = L.x1 - d.right - 23;
            const int ok = Add_Single_Button_to_PS(L.confirm_x, y, 1, DIALOG_CONFIRM, nullptr, SYMBOLIC_OK_RASTER, 0);
            Set_Comment_to_Button_PS(ok, "bestätigen"_cp.c_str());
            L.default_button = ok;
            if (d.help_key[0]) Add_Help_Button(L, d.help_key, help_x, y);
            break;
        }
        default: {
            const int cancel =
                Add_Single_Button_to_PS(L.x0 + d.left - 3, y, 1, DIALOG_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
            Set_Comment_to_Button_PS(cancel, "abbrechen");
            L.default_button = cancel;
            if (d.help_key[0]) Add_Help_Button(L, d.help_key, help_x, y);
            // Set for kind 7 as well, though it has no OK button, because the info text takes its
            // right end from it.
            L.confirm_x = L.x1 - d.right - 23;
            if (L.kind != 7) {
                const int ok =
                    Add_Single_Button_to_PS(L.confirm_x, y, 1, DIALOG_CONFIRM, nullptr, SYMBOLIC_OK_RASTER, 0);
                Set_Comment_to_Button_PS(ok, "bestätigen"_cp.c_str());
                if (L.kind == 5) L.default_button = ok;
            }
            break;
        }
    }
    // Without a help button the info text still needs a left end.
    if (L.help_x == 0) L.help_x = help_x;
}

int Run_Dialog(SHEET_DIALOG* d, int n, SHEET_PAGE* pages, bool multi) {
    // Returns 0, which the caller cannot tell from a cancelled dialog; the same goes for a refused
    // level.
    if (!d || !pages || n < 1) return 0;
    // A dialog may be opened while an outer one is drawing into its page area. The saved state is
    // put back after Close_Level.
    const DIALOG_DRAWING_STATE outer = Save_Area_Drawing();
    Watch_Hover_Elements();
    if (!centre_set) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
        centre_set = true;
    }
    const int kind = d->kind;
    // t is the height kept for the title, b the height kept for the button row, s the height of
    // the tab strip and m the margin around the pages of a register.
    const int t = (kind == 4 || kind == 8) ? 0 : 33;
    const int b = (kind == 2 || kind == 4 || kind == 8) ? 0 : 27;
    const bool with_register = multi && n > 1;
    const int s = with_register ? (d->tab_height > 0 ? d->tab_height : 30) : 0;
    const int m = with_register ? 10 : 0;
    const int buffering = pxBuff(-1);
    int x0 = 0, y0 = 0, x1 = NPIXEL_X - 1, y1 = NPIXEL_Y - 1;
    char title[100];
    std::snprintf(title, sizeof title, "%s", d->title);
    if (kind == 8 || kind == 4) {
        Init_Mouse_Move_Restriction(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
        Set_NoFrameFlag_to_Next_PropSheet();
        if (kind == 8) {
            KTWSetMinMaxSize(NPIXEL_X, NPIXEL_Y, NPIXEL_X, NPIXEL_Y);
            pxBgc(MENUE_CI);
            pxCls();
        }
    } else {
        const int extra = with_register ? s + 10 + m : 0;
        const int h = std::min(d->height, NPIXEL_Y - t - d->top - d->bottom - b - 30 - (with_register ? 2 * m + s : 0));
        const int w = std::min(d->width, NPIXEL_X - d->left - d->right - 15 - 2 * m) + 2 * m;
        // Chosen so that the pages get the size asked for. With a register and the defaults
        // (height 150, margins 8), H is 150 + 8 + 33 + 8 + 27 + 50 = 276; the pages then run from
        // y0 + 81 to y0 + 230, which is 150 pixels again.
        const int H = h + d->top + t + d->bottom + b + extra;
        const int W = w + d->left + d->right;
        x0 = centre_x - W / 2;
        x1 = x0 + W - 1;
        y0 = centre_y - H / 2;
        y1 = y0 + H - 1;
        // May move the rectangle, so everything below is placed from x0 to y1 and not from the
        // centre.
        Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    }
    if (!Open_Level()) {
        pxBuff(buffering);
        return 0;
    }
    LEVEL& L = levels[level_count];
    L.dialog = d;
    L.kind = kind;
    L.registered = kind != 1 && kind != 3;
    Prepare_Level(L, n, pages);
    Define_Prop_Sheet(x0, y0, x1, y1, (kind == 4 || kind == 8) ? 0 : 1, 0, title, d->number + 5 * (multi ? n : 1) + 100,
                      1);
    L.x0 = x0;
    L.y0 = y0;
    L.x1 = x1;
    L.y1 = y1;
    const int ax0 = x0 + d->left + m, ax1 = x1 - d->right - m;
    const int strip_y0 = y0 + d->top + t;
    const int ay0 = strip_y0 + (with_register ? s + 10 : 0);
    const int ay1 = y1 - d->bottom - b - m;
    if (with_register)
        Set_Up_Register(L, x0 + d->left, strip_y0, x1 - d->right, s, y1 - d->bottom - b, d->tab_picture, d->tab_width,
                        ax1 - ax0 + 1 + 2 * m);
    Set_Up_Pages(L, ax0, ay0, ax1, ay1);
    Place_Buttons(L, *d);
    // Without a cancel button, a click outside the sheet ends the dialog as its own button
    // would (so that an unattended run, whose exhausted input clicks off the screen, ends too).
    if (kind == 1 || kind == 2 || kind == 4) Set_ClickOutsideEvent_to_PS(DIALOG_CANCEL);
    if (kind == 3 || kind == 8) Set_ClickOutsideEvent_to_PS(DIALOG_CONFIRM);
    if (d->frame_function) d->frame_function(x0, y0, x1, y1);
    // The tables exist by now; a page without an area passes -1. The start page is chosen
    // afterwards, so a page hidden by its init function is not opened.
    for (int i = 0; i < n; ++i)
        if (pages[i].init_function) pages[i].init_function(L.table[static_cast<std::size_t>(i)]);
    // Start page.
    L.current = 0;
    if (with_register && kind != 4 && kind != 8) {
        // A remembered page outside the present range counts as page 0. If the page found is
        // hidden, the last visible one is taken.
        L.current = d->remembered_page >= 0 && d->remembered_page < n ? d->remembered_page : 0;
        if (!Visible(pages[L.current]))
            for (int i = n - 1; i >= 0; --i)
                if (Visible(pages[i])) {
                    L.current = i;
                    break;
                }
        if (L.member[static_cast<std::size_t>(L.current)] > 0)
            Set_Selected_Register_Member(L.member[static_cast<std::size_t>(L.current)]);
    }
    if (cursor_flag && L.default_button) Move_Mouse_Cursor_to_Button_of_PS(L.default_button, 0, 0);
    Activate_Prop_Sheet();
    if (with_register) {
        pxFgc(GetKTWColor(-1));
        if (d->tab_picture[0])
            pxDrawTransparentDIB(d->tab_picture, x0 + d->left, strip_y0, x1 - d->right, strip_y0 + s, 201, -1, 192, 192,
                                 192);
    }
    pxBuff(buffering);
    Prop_Sheet_Displacement(&L.dx, &L.dy);
    const int result = Edit_Loop(L);
    Close_Level(L, false);
    Restore_Area_Drawing(outer);
    return result;
}

}  // namespace

SHEET_DIALOG* Init_Sheet_Dialog(SHEET_DIALOG* d) {
    if (!d) return d;
    std::memset(d, 0, sizeof *d);
    d->number = 40;
    d->height = 150;
    d->width = 200;
    d->top = d->bottom = d->left = d->right = 8;
    // -1 and not the 0 left by memset, because 0 is a valid page here and a valid result below: a
    // preset of 0 would be taken as the first event.
    d->remembered_page = -1;
    d->preset_result = -1;
    return d;
}

void Init_Sheet_Pages(int n, SHEET_PAGE pages[]) {
    if (!pages) return;
    for (int i = 0; i < n; ++i) {
        SHEET_PAGE& p = pages[i];
        std::memset(&p, 0, sizeof p);
        p.state = 1;
        p.label_colour = -9;
        p.disabled_label_colour = -6;
        // -1 stands for "not given": the page takes the whole rectangle, no scroll position is
        // restored, and the table width follows from the area.
        p.area_x = p.area_y = p.area_width = p.area_height = -1;
        p.scroll_x = p.scroll_y = -1;
        p.table_width = -1;
        p.table_x = 30;
        p.table_y = 10;
    }
}

// Never has a register. Like the other two runners it returns 1 for confirmed and 0 otherwise.
int Run_Sheet_Dialog(SHEET_DIALOG* dialog, SHEET_PAGE* page) { return Run_Dialog(dialog, 1, page, false); }

int Run_Multi_Page_Sheet(SHEET_DIALOG* dialog, int n, SHEET_PAGE pages[]) { return Run_Dialog(dialog, n, pages, true); }

int Run_Quick_Sheet(int height, int width, const char* title, int n, SHEET_PAGE pages[],
                    void (*info_text)(char buffer[200]), const char* help_key) {
    if (n < 1 || !pages) return 0;
    const DIALOG_DRAWING_STATE outer = Save_Area_Drawing();
    Watch_Hover_Elements();
    if (!quick_centre_set) {
        quick_centre_x = NPIXEL_X / 2;
        quick_centre_y = NPIXEL_Y / 2;
        quick_centre_set = true;
    }
    const bool tabs = n > 1;
    const int inner = tabs ? 10 : 7, top = tabs ? 40 : 35, bottom = tabs ? 35 : 30, side = tabs ? 20 : 14;
    const int strip = tabs ? 30 : 0;
    const int w = std::min(width, NPIXEL_X - side - 30) + 2 * inner;
    const int W = w + 2 * inner;
    const int h = std::min(height, NPIXEL_Y - top - bottom - strip - 45);
    // With tabs, a height of 100 gives 40 + 100 + 10 + 40 + 35 = 225. The pages start at y0 + 80
    // and end at y0 + 179, so they are 100 high again.
    const int H = (tabs ? 40 : 7) + h + inner + top + bottom;
    int x0 = quick_centre_x - W / 2, y0 = quick_centre_y - H / 2, x1 = x0 + W - 1, y1 = y0 + H - 1;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    // Takes over the place the frame check settled on, so that the displacement added later starts
    // from the true centre.
    quick_centre_x = (x0 + x1 + 1) / 2;
    quick_centre_y = (y0 + y1 + 1) / 2;
    const int buffering = pxBuff(-1);
    if (!Open_Level()) {
        pxBuff(buffering);
        return 0;
    }
    LEVEL& L = levels[level_count];
    L.quick = true;
    L.kind = 0;
    Prepare_Level(L, n, pages);
    char text[100];
    std::snprintf(text, sizeof text, "%s", title ? title : "");
    Define_Prop_Sheet(x0, y0, x1, y1, 1, 0, text, 140, 1);
    L.x0 = x0;
    L.y0 = y0;
    L.x1 = x1;
    L.y1 = y1;
    const int ay0 = y0 + top + (tabs ? strip + inner : 0);
    if (tabs) {
        L.strip_x0 = x0 + side;
        L.strip_y1 = y0 + top + strip;
        L.tab_width = (x1 - side - (x0 + side) - (n - 1)) / n;
        L.register_handle = Add_Register_to_PS(x0 + side, y0 + top, x1 - side, y1 - bottom, L.strip_y1);
        for (int i = 0; i < n; ++i) {
            const int from = x0 + side + i * (L.tab_width + 1);
            L.member[static_cast<std::size_t>(i)] =
                Add_Member_to_Register(L.register_handle, from, from + L.tab_width - 1, 1, DIALOG_TAB_BASE + i);
            if (pages[i].state != 0) Set_Register_Member_Text(L.member[static_cast<std::size_t>(i)], pages[i].label);
        }
    }
    // This changes the caller's array, which keeps the new state after the sheet is closed.
    for (int i = 0; i < n; ++i)
        if (pages[i].state == -2) pages[i].state = 0;  // the quick sheet has no hidden pages
    Set_Up_Pages(L, x0 + side, ay0, x1 - side, y1 - bottom - inner);
    const int y = y1 - 29;
    const int cancel = Add_Single_Button_to_PS(x0 + inner - 3, y, 1, DIALOG_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Set_Comment_to_Button_PS(cancel, "abbrechen");
    Add_Help_Button(L, help_key ? help_key : "", info_text ? x0 + inner + 30 : (x0 + x1) / 2, y);
    L.confirm_x = x1 - inner - 20;
    const int ok = Add_Single_Button_to_PS(L.confirm_x, y, 1, DIALOG_CONFIRM, nullptr, SYMBOLIC_OK_RASTER, 0);
    Set_Comment_to_Button_PS(ok, "bestätigen"_cp.c_str());
    L.default_button = cancel;
    for (int i = 0; i < n; ++i)
        if (pages[i].init_function) pages[i].init_function(L.table[static_cast<std::size_t>(i)]);
    const int remembered = quick_current_page[level_count];
    // Without a usable remembered page a sheet with several pages opens on its last one.
    L.current = n == 1 ? 0 : (remembered >= 0 && remembered < n ? remembered : n - 1);
    if (tabs) Set_Selected_Register_Member(L.member[static_cast<std::size_t>(L.current)]);
    if (cursor_flag) Move_Mouse_Cursor_to_Button_of_PS(cancel, 0, 0);
    Activate_Prop_Sheet();
    pxBuff(buffering);
    Prop_Sheet_Displacement(&L.dx, &L.dy);
    static SHEET_DIALOG quick_info;
    SHEET_DIALOG* info = nullptr;
    if (info_text) {
        // The defaults leave the other callbacks null and preset_result at -1, so Edit_Loop finds
        // nothing but the info text to act on.
        Init_Sheet_Dialog(&quick_info);
        quick_info.info_text = info_text;
        info = &quick_info;
    }
    L.dialog = info;  // only the info text; no checks or requests
    const int result = Edit_Loop(L);
    // Keeps Close_Level from storing the page in the shared info record; for quick sheets it goes
    // into quick_current_page.
    L.dialog = nullptr;
    Close_Level(L, true);
    Restore_Area_Drawing(outer);
    return result;
}

int Get_Current_Page() {
    const LEVEL* L = Current();
    return L ? L->current : -1;
}

// Sets the page at once and leaves the change of areas to the next round of Edit_Loop. While
// page_change_check runs, Get_Current_Page already returns the new page; a refusal restores the
// old page and its tab.
void Select_Page(int page) {
    LEVEL* L = Current();
    if (!L || page < 0 || page >= L->n || page == L->current) return;
    const int old = L->current;
    L->current = page;
    if (L->member[static_cast<std::size_t>(page)] > 0)
        Set_Selected_Register_Member(L->member[static_cast<std::size_t>(page)]);
    if (L->dialog && L->dialog->page_change_check && L->dialog->page_change_check(old, page)) {
        L->current = old;
        if (L->member[static_cast<std::size_t>(old)] > 0)
            Set_Selected_Register_Member(L->member[static_cast<std::size_t>(old)]);
    }
}

// Only stores the state in the caller's page record. The tabs and the choice of page follow when
// Edit_Loop next looks at the states.
void Set_Page_State(int page, int state) {
    LEVEL* L = Current();
    if (L && page >= 0 && page < L->n) L->pages[page].state = state;
}

int Get_Page_State(int page) {
    const LEVEL* L = Current();
    return L && page >= 0 && page < L->n ? L->pages[page].state : -1;
}

void Set_Page_Table_Shown(int page, int flag) {
    LEVEL* L = Current();
    if (L && page >= 0 && page < L->n) L->table_shown[static_cast<std::size_t>(page)] = flag;
}

// Takes effect after the event of the running round, and the checks can still refuse it.
void Request_Dialog_Ok() { confirm_request = true; }
void Request_Dialog_Cancel() { cancel_request = true; }
// Meant to be called from a build function: Build_Page clears the flag before and after, so a
// request made elsewhere has no effect.
void Request_Page_Rebuild() { rebuild_request = true; }

// Either pointer may be null. The displacement is included; without an open dialog both values are
// 0.
void Get_Sheet_Origin(int* x, int* y) {
    const LEVEL* L = Current();
    if (x) *x = L ? L->x0 + L->dx : 0;
    if (y) *y = L ? L->y0 + L->dy : 0;
}

// Read when a sheet opens, so a change made while one is open affects later sheets, until it is
// changed again.
void Set_Default_Button_Cursor(int flag) { cursor_flag = flag != 0; }
void Enable_Default_Button_Cursor() { cursor_flag = true; }
void Disable_Default_Button_Cursor() { cursor_flag = false; }
int Get_Dialog_Level() { return level_count; }

bool Get_Page_Area_Rectangle(int page, int* x0, int* y0, int* x1, int* y1) {
    const LEVEL* L = Current();
    // On a false return the four results are left untouched.
    if (!L || page < 0 || page >= L->n || L->area[static_cast<std::size_t>(page)] < 0) return false;
    const SCROLLABLE_VIEW_AREA* a = SVA_Record(L->area[static_cast<std::size_t>(page)]);
    if (!a) return false;
    SVA_Screen_Rectangle(*a, x0, y0, x1, y1);
    return true;
}

int Apply_Dialog_Level_Values(int level) {
    // A level that is not open gives 0, the same as success.
    if (level < 0 || level > level_count) return 0;
    // Entries go first, so that the check functions below see the new values. The first nonzero
    // check ends the run and is returned; the values written stay written.
    Write_Back_Unit_Entries(level);
    Write_Back_Int_Entries(level, applying_all);
    const LEVEL& L = levels[level];
    for (int i = 0; i < L.n; ++i)
        if (L.pages[i].check_function) {
            const int r = L.pages[i].check_function(L.table[static_cast<std::size_t>(i)]);
            if (r != 0) return r;
        }
    return 0;
}

int Apply_All_Dialog_Values() {
    if (level_count == 0) return 0;
    applying_all = true;
    int result = 0;
    // From the innermost level outwards, stopping at the first check that refuses. Level 0 is not
    // included.
    for (int level = level_count; level >= 1 && result == 0; --level) result = Apply_Dialog_Level_Values(level);
    // Reset after a refusal too; otherwise later single-level calls would still pass the flag to
    // Write_Back_Int_Entries.
    applying_all = false;
    return result;
}
