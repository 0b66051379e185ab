// Property sheets drawn and hit-tested on the raster: the sheet stack, its items and the
// sheet editor.
#include "platform/vemowin/ktwsheet.h"

#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/system/ktwdesktop.h"
#include "platform/vemowin/ktwedit.h"
#include "platform/vemowin/ktwevent.h"
#include "platform/vemowin/ktwhelp.h"
#include "platform/vemowin/ktwlook.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

// Keeps a stack of modal property sheets with their items, paints them and turns mouse and key
// messages into answers and item values. A program defines a sheet, adds items, activates it to
// have it drawn, runs Edit_Prop_Sheet and undefines it, which puts the saved screen back. Adding
// works on the top sheet; later calls name an item by its handle, which Find looks up in the whole
// stack. The stack is static and used without a lock, so the sheets belong to one thread. Choices
// and field values go straight into the caller's variables.
int RFONT_WIDTH = 7;
int RFONT_SPACE = 1;

namespace {

// ---- glyphs, from readable pictures ----

struct Glyph {
    // Sixteen rows of two bytes, the highest bit of a byte being its leftmost column. The symbolic
    // rasters point straight into these rows, so the glyph constants must have static storage.
    std::array<unsigned char, 2 * 16> rows{};
};

// '#' set, anything else clear; 16 columns at most, 16 rows at most.
constexpr Glyph Make_Glyph(const char* const (&art)[16]) {
    // Column 9 of row 2 goes to byte 2 * 2 + 9 / 8 = 5, as bit 0x80 >> 1 = 0x40. A row shorter
    // than 16 characters ends at its zero byte and leaves the remaining columns clear.
    Glyph g;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16 && art[r][c]; ++c)
            if (art[r][c] == '#')
                g.rows[static_cast<size_t>(r * 2 + c / 8)] |= static_cast<unsigned char>(0x80 >> (c % 8));
    return g;
}

constexpr const char* kTickArt[16] = {"................", "..............##", ".............###", "............###.",
                                      "...........###..", "..........###...", ".##......###....", ".###....###.....",
                                      "..###..###......", "...######.......", "....####........", ".....##.........",
                                      "................", "................", "................", "................"};
constexpr const char* kCrossArt[16] = {"................", ".##.........##..", ".###.......###..", "..###.....###...",
                                       "...###...###....", "....###.###.....", ".....#####......", "......###.......",
                                       ".....#####......", "....###.###.....", "...###...###....", "..###.....###...",
                                       ".###.......###..", ".##.........##..", "................", "................"};
constexpr const char* kBinArt[16] = {"......####......", "..############..", "................", "...##########...",
                                     "...#.#.##.#.#...", "...#.#.##.#.#...", "...#.#.##.#.#...", "...#.#.##.#.#...",
                                     "...#.#.##.#.#...", "...#.#.##.#.#...", "...#.#.##.#.#...", "...##########...",
                                     "................", "................", "................", "................"};
constexpr const char* kDotsArt[16] = {"................", "................", "................", "................",
                                      "................", "................", "................", "................",
                                      ".##...##...##...", ".##...##...##...", "................", "................",
                                      "................", "................", "................", "................"};

constexpr Glyph kTick = Make_Glyph(kTickArt);
constexpr Glyph kCross = Make_Glyph(kCrossArt);
constexpr Glyph kBin = Make_Glyph(kBinArt);
constexpr Glyph kDots = Make_Glyph(kDotsArt);

}  // namespace

// Glyph_Colour and Edit_Prop_Sheet recognise this picture by its address: a button made with this
// very array is drawn in the OK colour and can answer Return. A copy of the picture would have the
// same shape but count as an ordinary one.
BUTTON_PICTURE SYMBOLIC_OK_RASTER[1] = {{16, 16, 2, kTick.rows.data()}};
BUTTON_PICTURE SYMBOLIC_BREAK_RASTER[1] = {{16, 16, 2, kCross.rows.data()}};
BUTTON_PICTURE SYMBOLIC_REMOVE_RASTER[1] = {{16, 16, 2, kBin.rows.data()}};
BUTTON_PICTURE SYMBOLIC_MORE_RASTER[1] = {{16, 16, 2, kDots.rows.data()}};

namespace {

constexpr int kTitleHeight = 22;
constexpr int kSliderWidth = 17;
constexpr int kRowHeight = 16;
constexpr int kMaxSheets = 32;

enum class Kind {
    Button,
    Help,
    Escape,
    Register,
    Member,
    Label,
    Check,
    Radio,
    Float,
    Text,
    List,
    Area,
    VSlider,
    HSlider
};

// One record serves all kinds, so value has several meanings: a button's or member's answer, a
// radio button's own number, and for a list the answer to a click on a row, where 0 means the
// sheet stays open. The pointers picture, ivalue, dvalue, buffer and user belong to the caller and
// must stay valid as long as the sheet is on the stack.
struct Item {
    int handle = 0;
    Kind kind = Kind::Label;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // definition coordinates
    int value = 0;
    bool active = true;
    std::string text, tip;
    const BUTTON_PICTURE* picture = nullptr;
    int* ivalue = nullptr;
    double* dvalue = nullptr;
    char* buffer = nullptr;
    int buffer_size = 0;
    int width_chars = 0;
    std::string format;
    bool mouse_move = false;                        // escape area
    int owner = 0;                                  // member: register; slider: area
    int selected = 0;                               // register: selected member
    int row = 1;                                    // member: tab row
    std::vector<std::pair<std::string, int>> rows;  // string list
    int first_row = 0;
    // scrollable area
    PS_AREA_DRAW_FCT draw = nullptr;
    void* user = nullptr;
    int frame = 0, step_x = 10, step_y = 10;
    // Size of the whole content and the origin of the visible part in it; Clamp_Scroll keeps sx
    // and sy in range.
    int content_w = 0, content_h = 0, sx = 0, sy = 0;
    // Handles of the area's own sliders, 0 for none. The sliders point back through owner.
    int vslider = 0, hslider = 0;
    // Share of the visible length that a click on an arrow scrolls; 0 takes the area's step_x or
    // step_y.
    double speed = 0;  // slider
    // Slider: its picture stands on the screen (drawn, not wiped since); a drawing detail, so
    // that drawing a sheet stays a const walk over its items.
    mutable bool on_screen = false;
    // button
    int action_state = 1;                 // 0: no pressed look when clicked
    bool no_frame = false;                // Reset_Button_Frame: no 3-D frame
    int snap_width = 0, snap_height = 0;  // Snap_Colored_Layout_of_Single_Button: its look
    std::vector<unsigned char> snap;      // rows of 4-byte pixels
};

// A sheet and its items. x0 to y1 stay as defined; dragging changes dx and dy alone, and frame and
// items are drawn at the sum.
struct Sheet {
    int handle = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool frame = true;
    std::string title;
    std::vector<Item> items;
    int saved = 0;  // screen under the sheet
    int dx = 0, dy = 0;
    int* report_dx = nullptr;
    int* report_dy = nullptr;
    bool float_auto = false;
    // The button that Return presses, set by Move_Mouse_Cursor_to_Button_of_PS; 0 leaves Return to
    // the OK picture.
    int focus_button = 0;
    int click_outside = 0;          // value a click outside the sheet returns, 0 none
    int window_ok = 0;              // value of the title bar's box, 0: none
    const char* window_box = "OK";  // its label: "OK" or the close cross "x"
};

struct SheetState {
    // A deque: a sheet opened while one below is being edited (a message box over a field)
    // leaves the sheets below, and the references the editor holds to them, where they are.
    std::deque<Sheet> stack;
    // Sheets and items draw their handles from this one counter. It starts at 1, so 0 can stand
    // for no item.
    int next_handle = 1;
    int base_x0 = 0, base_y0 = 0, base_x1 = -1, base_y1 = -1;
    bool no_frame_next = false;
};

SheetState& St() {
    static SheetState s;
    return s;
}

Sheet* Top() { return St().stack.empty() ? nullptr : &St().stack.back(); }

KTW_CALL_ALLWAYS_FCT call_allways = nullptr;
bool call_allways_on = false;

void Call_Allways() {
    if (call_allways && call_allways_on) call_allways();
}

// The sheet system's periodic function (propsheet.h); only the waiting thread calls it.
std::atomic<int (*)()> call_sometimes{nullptr};

// The pointer is loaded once and that copy is tested and called, so a function taken away by
// another thread in between cannot leave a null to call. The result is not used.
void Call_Sometimes() {
    if (int (*f)() = call_sometimes.load()) f();
}

// Searches every sheet on the stack, so items of a covered sheet can be changed while another lies
// above it. The pointer goes into a vector: adding an item to that sheet can move it, and it must
// then be looked up again. Zero and negative handles find nothing.
Item* Find(int handle, Sheet** owner = nullptr) {
    if (handle <= 0) return nullptr;
    for (Sheet& s : St().stack)
        for (Item& i : s.items)
            if (i.handle == handle) {
                if (owner) *owner = &s;
                return &i;
            }
    return nullptr;
}

// Puts the item on the top sheet with its corners in order, so that x0 <= x1 and y0 <= y1 hold for
// what builds on it. Returns 0 without a sheet; Find(0) then gives null, which is how the Add
// functions skip their settings.
int New_Item(Kind kind, int x0, int y0, int x1, int y1) {
    Sheet* s = Top();
    if (!s) return 0;
    Item i;
    i.handle = St().next_handle++;
    i.kind = kind;
    i.x0 = std::min(x0, x1);
    i.y0 = std::min(y0, y1);
    i.x1 = std::max(x0, x1);
    i.y1 = std::max(y0, y1);
    s->items.push_back(i);
    return i.handle;
}

// Screen rectangle of an item of sheet s.
struct Box {
    int x0, y0, x1, y1;
    bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Box Screen_Box(const Sheet& s, const Item& i) { return {i.x0 + s.dx, i.y0 + s.dy, i.x1 + s.dx, i.y1 + s.dy}; }

// Saves and restores colour, viewport and font around drawing.
struct Drawing_State {
    int colour = 0, vx0 = 0, vy0 = 0, vx1 = 0, vy1 = 0;
    // Colour and viewport are read at construction, so the object has to be declared before the
    // pxView it is to undo; leaving the scope restores them.
    Drawing_State() {
        pxQFgc(&colour);
        pxQVwp(&vx0, &vy0, &vx1, &vy1);
    }
    ~Drawing_State() {
        pxFgc(colour);
        pxView(vx0, vy0, vx1, vy1);
        pxSLn(0);
    }
};

// ---- drawing of items ----

void Draw_Glyph(const BUTTON_PICTURE* p, int cx, int cy, int colour) {
    if (!p || !p->rows || p->width <= 0 || p->height <= 0) return;
    pxFgc(colour);
    const int x0 = cx - p->width / 2, y0 = cy - p->height / 2;
    // pxMask wants (width + 7) / 8 bytes a row; pictures may carry more.
    const int need = (p->width + 7) / 8;
    // The rows are packed into a zeroed buffer. A picture 11 pixels wide needs (11 + 7) / 8 = 2
    // bytes a row; a source row with fewer bytes leaves the remaining pixels clear.
    std::vector<unsigned char> bits(static_cast<size_t>(need * p->height));
    for (int r = 0; r < p->height; ++r)
        std::memcpy(&bits[static_cast<size_t>(r * need)], p->rows + r * p->bytes_per_row,
                    static_cast<size_t>(std::min(need, p->bytes_per_row)));
    pxMask(x0, y0, x0 + p->width - 1, y0 + p->height - 1, bits.data(), 2);
}

int Glyph_Colour(const BUTTON_PICTURE* p) {
    const ktwlook::Colours& c = ktwlook::Look();
    if (p == SYMBOLIC_OK_RASTER) return c.ok;
    if (p == SYMBOLIC_BREAK_RASTER) return c.cancel;
    if (p == SYMBOLIC_REMOVE_RASTER) return c.remove;
    return c.text;
}

// Paints a button from the ground up, so the pressed and the released look can replace each other
// without wiping. A snapped look goes first, then the question mark of a help item, then the
// picture, and the text if there is no picture.
void Draw_Button(const Box& b, const Item& i, bool pressed) {
    const ktwlook::Colours& c = ktwlook::Look();
    if (i.action_state == 0) pressed = false;
    if (!i.snap.empty()) {
        // The look taken from the screen; pressed, it sits one pixel lower right in a sunken frame.
        const int w = std::min(i.snap_width, b.x1 - b.x0 + 1), h = std::min(i.snap_height, b.y1 - b.y0 + 1);
        if (pressed) {
            pxStRc(b.x0 + 1, b.y0 + 1, b.x0 + w - 1, b.y0 + h - 1, i.snap.data());
            Draw_Funny_Area_to_PS(2, b.x0, b.y0, b.x1, b.y1, 0);
        } else {
            pxStRc(b.x0, b.y0, b.x0 + w - 1, b.y0 + h - 1, i.snap.data());
        }
        return;
    }
    ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, c.face);
    if (!i.no_frame) Draw_Funny_Area_to_PS(pressed ? 4 : 3, b.x0, b.y0, b.x1, b.y1, 0);
    const int shift = pressed ? 1 : 0;
    const int cx = (b.x0 + b.x1 + 1) / 2 + shift, cy = (b.y0 + b.y1 + 1) / 2 + shift;
    if (i.kind == Kind::Help) {
        ktwlook::Text(cx - ktwlook::Text_Width("?", FONT_NORMAL_BOLD) / 2, cy + 5, "?", c.title, FONT_NORMAL_BOLD);
    } else if (i.picture) {
        Draw_Glyph(i.picture, cx, cy, Glyph_Colour(i.picture));
    } else {
        ktwlook::Text(cx - ktwlook::Text_Width(i.text) / 2, cy + 5, i.text, c.text);
    }
}

// The box takes 13 by 13 pixels and the label starts 19 to the right, the distance that
// Add_Check_Box_to_PS counts into the item's width, so a click on the label hits too.
void Draw_Check(const Box& b, const Item& i) {
    const ktwlook::Colours& c = ktwlook::Look();
    ktwlook::Fill(b.x0, b.y0, b.x0 + 12, b.y0 + 12, c.field);
    Draw_Funny_Area_to_PS(2, b.x0, b.y0, b.x0 + 12, b.y0 + 12, 0);
    if (i.ivalue && *i.ivalue) {
        static constexpr const char* kArt[16] = {
            "................", ".........#......", "........##......", ".#.....##.......",
            ".##...##........", "..##.##.........", "...###..........", "....#...........",
            "................", "................", "................", "................",
            "................", "................", "................", "................"};
        static constexpr Glyph kSmallTick = Make_Glyph(kArt);
        BUTTON_PICTURE p{11, 9, 2, kSmallTick.rows.data()};
        Draw_Glyph(&p, b.x0 + 7, b.y0 + 6, c.text);
    }
    ktwlook::Text(b.x0 + 19, b.y0 + 11, i.text, c.text);
}

void Draw_Radio(const Box& b, const Item& i) {
    const ktwlook::Colours& c = ktwlook::Look();
    pxFgc(c.field);
    const int cx = b.x0 + 6, cy = b.y0 + 6;
    for (int r = 5; r >= 0; --r) pxCrcl(cx, cy, r);
    pxFgc(c.shadow);
    pxCrcl(cx, cy, 6);
    // The group shares one caller variable, and the button whose own value it holds shows the dot.
    if (i.ivalue && *i.ivalue == i.value) {
        pxFgc(c.text);
        for (int r = 2; r >= 0; --r) pxCrcl(cx, cy, r);
    }
    ktwlook::Text(b.x0 + 19, b.y0 + 11, i.text, c.text);
}

// Formats the number with the format given by the caller, which must take exactly one double.
// Leading blanks from a field width go, so "%8.2f" of 1.5 shows "1.50" at the left edge.
std::string Float_Text(const Item& i) {
    char text[128] = "";
    if (i.dvalue) std::snprintf(text, sizeof text, i.format.c_str(), *i.dvalue);
    std::string t = text;
    const size_t first = t.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : t.substr(first);
}

void Draw_Field(const Box& b, const std::string& text) {
    const ktwlook::Colours& c = ktwlook::Look();
    ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, c.field);
    Draw_Funny_Area_to_PS(4, b.x0, b.y0, b.x1, b.y1, 0);
    // Declared before the viewport is narrowed, so that the old one comes back at the end. The
    // narrowed one cuts a long text at the inside of the frame.
    Drawing_State keep;
    pxView(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2);
    ktwlook::Text(b.x0 + 5, b.y0 + 15, text, c.text);
}

void Draw_List(const Box& b, const Item& i) {
    const ktwlook::Colours& c = ktwlook::Look();
    ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, c.field);
    Draw_Funny_Area_to_PS(4, b.x0, b.y0, b.x1, b.y1, 0);
    Drawing_State keep;
    pxView(b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2);
    // Two pixels go to the frame at either end: with y1 - y0 = 100, (100 - 4) / 16 = 6 rows are
    // shown.
    const int visible = std::max(1, (b.y1 - b.y0 - 4) / kRowHeight);
    for (int r = 0; r < visible; ++r) {
        const int index = i.first_row + r;
        if (index < 0 || index >= static_cast<int>(i.rows.size())) break;
        const int top = b.y0 + 2 + r * kRowHeight;
        const bool sel = i.ivalue && *i.ivalue == index;
        if (sel) ktwlook::Fill(b.x0 + 2, top, b.x1 - 2, top + kRowHeight - 1, c.highlight);
        ktwlook::Text(b.x0 + 5, top + 12, i.rows[static_cast<size_t>(index)].first,
                      sel ? c.highlight_text : i.rows[static_cast<size_t>(index)].second);
    }
}

// Paints the whole row of tabs, as the selected one differs from its neighbours in height, font
// and bottom line. Two passes are needed: the first settles the font size that the second uses for
// the row.
void Draw_Register(const Sheet& s, const Item& reg) {
    const ktwlook::Colours& c = ktwlook::Look();
    // One font size for the whole row: the normal one, or the small one when a label would not
    // fit its tab in bold (as it is drawn when selected).
    int size = FONT_NORMAL;
    for (const Item& m : s.items) {
        if (m.kind != Kind::Member || m.owner != reg.handle || !m.active || m.text.empty()) continue;
        const Box b = Screen_Box(s, m);
        if (ktwlook::Text_Width(m.text, FONT_NORMAL_BOLD) > b.x1 - b.x0 - 4) size = FONT_SMALL;
    }
    for (const Item& m : s.items) {
        if (m.kind != Kind::Member || m.owner != reg.handle || !m.active) continue;
        const Box b = Screen_Box(s, m);
        const bool sel = reg.selected == m.handle;
        // A member without text is not painted, so what stands there remains; its selection shows
        // as a two pixel strip at the lower edge.
        if (m.text.empty()) {
            if (sel) ktwlook::Fill(b.x0 + 4, b.y1 - 2, b.x1 - 4, b.y1 - 1, c.highlight);
            continue;
        }
        const int lift = sel ? 0 : 2;
        // The strip a selected tab rises into goes back to the background when it is not.
        if (lift > 0) ktwlook::Fill(b.x0, b.y0, b.x1, b.y0 + lift - 1, GetKTWColor(-1));
        ktwlook::Fill(b.x0, b.y0 + lift, b.x1, b.y1, c.face);
        pxFgc(c.light);
        pxLine(b.x0, b.y1, b.x0, b.y0 + lift);
        pxLine(b.x0, b.y0 + lift, b.x1 - 1, b.y0 + lift);
        pxFgc(c.dark);
        pxLine(b.x1, b.y0 + lift + 1, b.x1, b.y1);
        if (!sel) {
            pxFgc(c.light);
            pxLine(b.x0, b.y1, b.x1, b.y1);
        }
        const int font = sel ? size | FONT_BOLD : size;
        Drawing_State keep;
        pxView(b.x0 + 1, b.y0, b.x1 - 1, b.y1);  // a label never reaches into its neighbour
        ktwlook::Text((b.x0 + b.x1) / 2 - ktwlook::Text_Width(m.text, font) / 2, b.y0 + lift + 15, m.text, c.text,
                      font);
    }
}

// Holds the origin where the area is filled with content. An area 200 high with content 800 high
// allows sy from 0 to 600; content of 150 gives max(0, -50) = 0, which also keeps the bounds of
// std::clamp in order.
void Clamp_Scroll(Item& a) {
    const int w = a.x1 - a.x0 + 1, h = a.y1 - a.y0 + 1;
    a.sx = std::clamp(a.sx, 0, std::max(0, a.content_w - w));
    a.sy = std::clamp(a.sy, 0, std::max(0, a.content_h - h));
}

// The thumb of a slider: its extent along the slider (screen pixels).
struct Thumb {
    int from, to;
};

// The thumb is to the track as the visible part is to the content, but at least 8 pixels long.
// Take area and slider 200 high from y = 0, content 800 and sy 300: the track runs from 17 to 182,
// the length is 165 * 200 / 800 = 41, and from is 17 + 124 * 300 / 600 = 79.
Thumb Slider_Thumb(const Item& area, bool vertical, const Box& sb) {
    const int track0 = (vertical ? sb.y0 : sb.x0) + kSliderWidth;
    const int track1 = (vertical ? sb.y1 : sb.x1) - kSliderWidth;
    const int visible = vertical ? area.y1 - area.y0 + 1 : area.x1 - area.x0 + 1;
    const int content = std::max(visible, vertical ? area.content_h : area.content_w);
    const int length = std::max(8, (track1 - track0) * visible / std::max(1, content));
    const int range = std::max(1, content - visible);
    const int origin = vertical ? area.sy : area.sx;
    const int from = track0 + (track1 - track0 - length) * origin / range;
    return {from, from + length};
}

// Worked out from the area's present rectangle: a slider's own coordinates are not used, so it
// follows when the area is reshaped. The strip lies outside the area, right of it or below it.
Box Slider_Box(const Sheet& s, const Item& area, bool vertical) {
    const Box a = Screen_Box(s, area);
    if (vertical) return {a.x1 + 1, a.y0, a.x1 + kSliderWidth, a.y1};
    return {a.x0, a.y1 + 1, a.x1, a.y1 + kSliderWidth};
}

void Draw_Slider(const Sheet& s, const Item& slider) {
    const Item* area = nullptr;
    for (const Item& i : s.items)
        if (i.handle == slider.owner) area = &i;
    if (!area) return;
    const ktwlook::Colours& c = ktwlook::Look();
    const bool vertical = slider.kind == Kind::VSlider;
    const Box b = Slider_Box(s, *area, vertical);
    slider.on_screen = true;
    ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, c.light);
    // arrows
    const Box a0 =
        vertical ? Box{b.x0, b.y0, b.x1, b.y0 + kSliderWidth - 1} : Box{b.x0, b.y0, b.x0 + kSliderWidth - 1, b.y1};
    const Box a1 =
        vertical ? Box{b.x0, b.y1 - kSliderWidth + 1, b.x1, b.y1} : Box{b.x1 - kSliderWidth + 1, b.y0, b.x1, b.y1};
    for (const Box& a : {a0, a1}) {
        ktwlook::Fill(a.x0, a.y0, a.x1, a.y1, c.face);
        Draw_Funny_Area_to_PS(3, a.x0, a.y0, a.x1, a.y1, 0);
    }
    pxFgc(c.text);
    const int m0x = (a0.x0 + a0.x1) / 2, m0y = (a0.y0 + a0.y1) / 2;
    const int m1x = (a1.x0 + a1.x1) / 2, m1y = (a1.y0 + a1.y1) / 2;
    if (vertical) {
        pxTri(m0x - 4, m0y + 2, m0x + 4, m0y + 2, m0x, m0y - 2);
        pxTri(m1x - 4, m1y - 2, m1x + 4, m1y - 2, m1x, m1y + 2);
    } else {
        pxTri(m0x + 2, m0y - 4, m0x + 2, m0y + 4, m0x - 2, m0y);
        pxTri(m1x - 2, m1y - 4, m1x - 2, m1y + 4, m1x + 2, m1y);
    }
    const Thumb t = Slider_Thumb(*area, vertical, b);
    const Box tb = vertical ? Box{b.x0, t.from, b.x1, t.to} : Box{t.from, b.y0, t.to, b.y1};
    ktwlook::Fill(tb.x0, tb.y0, tb.x1, tb.y1, c.face);
    Draw_Funny_Area_to_PS(3, tb.x0, tb.y0, tb.x1, tb.y1, 0);
}

// Lets the program paint the visible part: draw gets the origin in the content and the rectangle
// on the screen, with the viewport set to it so that nothing spills over. The sliders come
// afterwards, as they lie outside that viewport.
void Draw_Area(const Sheet& s, Item& a) {
    Clamp_Scroll(a);
    const Box b = Screen_Box(s, a);
    if (a.frame) Draw_Funny_Area_to_PS(4, b.x0 - 2, b.y0 - 2, b.x1 + 2, b.y1 + 2, 0);
    if (a.draw) {
        Drawing_State keep;
        pxView(b.x0, b.y0, b.x1, b.y1);
        a.draw(a.handle, a.sx, a.sy, b.x0, b.y0, b.x1, b.y1, a.user);
    }
    for (const Item& sl : s.items)
        if ((sl.kind == Kind::VSlider || sl.kind == Kind::HSlider) && sl.owner == a.handle && sl.active)
            Draw_Slider(s, sl);
}

void Draw_Item(Sheet& s, Item& i) {
    if (!i.active) return;
    const Box b = Screen_Box(s, i);
    switch (i.kind) {
        case Kind::Button:
        case Kind::Help: Draw_Button(b, i, false); break;
        case Kind::Label: ktwlook::Text(b.x0, b.y0, i.text, ktwlook::Look().text); break;
        case Kind::Check: Draw_Check(b, i); break;
        case Kind::Radio: Draw_Radio(b, i); break;
        case Kind::Float: Draw_Field(b, Float_Text(i)); break;
        case Kind::Text:
            Draw_Field(b, i.buffer ? std::string(i.buffer, strnlen(i.buffer, static_cast<size_t>(i.buffer_size)))
                                   : std::string());
            break;
        case Kind::List: Draw_List(b, i); break;
        case Kind::Register: Draw_Register(s, i); break;
        case Kind::Area: Draw_Area(s, i); break;
        // Members are painted by their register and sliders by their area; escape areas have no
        // picture.
        default: break;
    }
}

// The title bar's OK box of a sheet with a window OK value: "OK" at the right end of the bar.
Box Window_OK_Box(const Sheet& s) {
    const int x1 = s.x1 + s.dx - 6, y0 = s.y0 + s.dy + 5;
    return Box{x1 - 25, y0, x1, y0 + kTitleHeight - 8};
}

void Draw_Window_OK_Box(const Sheet& s) {
    const ktwlook::Colours& c = ktwlook::Look();
    const Box b = Window_OK_Box(s);
    ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, c.face);
    Draw_Funny_Area_to_PS(1, b.x0, b.y0, b.x1, b.y1, 0);
    ktwlook::Text((b.x0 + b.x1) / 2 - ktwlook::Text_Width(s.window_box, FONT_NORMAL) / 2, b.y1 - 3, s.window_box,
                  c.text, FONT_NORMAL);
}

// Paints the frame and title, then the items in the order they were added, so later items lie over
// earlier ones. An unframed sheet leaves its background as it is on the screen.
void Draw_Sheet(Sheet& s) {
    const ktwlook::Colours& c = ktwlook::Look();
    Drawing_State keep;
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    const int x0 = s.x0 + s.dx, y0 = s.y0 + s.dy, x1 = s.x1 + s.dx, y1 = s.y1 + s.dy;
    if (s.frame) {
        ktwlook::Fill(x0, y0, x1, y1, c.face);
        Draw_Funny_Area_to_PS(3, x0, y0, x1, y1, 0);
        ktwlook::Fill(x0 + 3, y0 + 3, x1 - 3, y0 + kTitleHeight, c.title);
        ktwlook::Text(x0 + 8, y0 + 17, s.title, c.title_text, FONT_NORMAL_BOLD);
        if (s.window_ok) Draw_Window_OK_Box(s);
    }
    for (Item& i : s.items) Draw_Item(s, i);
    pxFlsh();
    KTW_Note_Full_Redraw();
}

// A member is redrawn through its register, since a change of selection alters two tabs.
void Redraw_Item(Sheet& s, Item& i) {
    Drawing_State keep;
    pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
    if (i.kind == Kind::Member) {
        for (Item& r : s.items)
            if (r.handle == i.owner) Draw_Item(s, r);
    } else {
        Draw_Item(s, i);
    }
    pxFlsh();
}

void Report_Displacement(Sheet& s) {
    if (s.report_dx) *s.report_dx = s.dx;
    if (s.report_dy) *s.report_dy = s.dy;
}

// ---- the editor ----

bool Is_Field(const Item& i) { return i.active && (i.kind == Kind::Float || i.kind == Kind::Text); }

// Runs the editor of a field; returns the editor's result.
int Edit_Field(Sheet& s, Item& i) {
    // The editor opens over the field's own rectangle and works on the caller's variable, so the
    // redraw afterwards shows the result.
    const Box b = Screen_Box(s, i);
    int r = 0;
    if (i.kind == Kind::Float) {
        KTW_Set_Float_Editor_Select_All(s.float_auto);
        r = Short_Edit_Float(b.x0, b.y0, i.format.c_str(), i.dvalue);
    } else if (i.buffer && i.buffer_size > 1) {
        // One byte is left for the terminator. A buffer of 81 bytes shown 20 characters wide gives
        // max_length 80, more than fits, so the editor is told to scroll.
        const int max_length = i.buffer_size - 1;
        if (max_length > i.width_chars) Set_Short_Edit_Text_Scrollmode(max_length);
        r = Short_Edit_Text(b.x0, b.y0, i.buffer, std::min(i.width_chars, max_length), 0);
    }
    Redraw_Item(s, i);
    return r;
}

// Edits a field and then, while the user moves on, the next (or previous) fields.
void Edit_Field_Chain(Sheet& s, size_t index) {
    // An editor's result of 0 ends the chain, 2 goes back, and other results go forward. The bound
    // of 1000 rounds ends the loop even if the editors keep asking to move on.
    for (int guard = 0; guard < 1000; ++guard) {
        const int r = Edit_Field(s, s.items[index]);
        if (r == 0) return;
        // On to the next field (back to the one before); the chain ends at the last (first) one.
        const long n = static_cast<long>(s.items.size());
        const long step = r == 2 ? -1 : 1;
        size_t next = index;
        bool found = false;
        // Passes over items that are not fields or are inactive. The order is that of adding, not
        // of place on the sheet.
        for (long k = static_cast<long>(index) + step; k >= 0 && k < n; k += step)
            if (Is_Field(s.items[static_cast<size_t>(k)])) {
                next = static_cast<size_t>(k);
                found = true;
                break;
            }
        if (!found) return;
        index = next;
    }
}

int Value_Of_Glyph_Button(const Sheet& s, const BUTTON_PICTURE* glyph, bool* found) {
    // The first active button with this picture counts. found is needed because 0 can be a
    // button's value.
    for (const Item& i : s.items)
        if (i.active && i.kind == Kind::Button && i.picture == glyph) {
            *found = true;
            return i.value;
        }
    *found = false;
    return 0;
}

// Waits for the release of the left button with the button drawn pressed while the mouse is
// on it. Returns whether it was released on the button.
bool Track_Button(Sheet& s, Item& i) {
    const Box b = Screen_Box(s, i);
    bool inside = true;
    Draw_Button(b, i, true);
    pxFlsh();
    // Redraws just when the mouse crosses the edge, not on each move. Leaving the button before
    // the release is the way to take a click back.
    while (M_LEFT) {
        Get_Mouse_Event();
        const bool now = b.Has(M_XPOS, M_YPOS);
        if (now != inside) {
            inside = now;
            Draw_Button(b, i, inside && M_LEFT);
            pxFlsh();
        }
    }
    Draw_Button(b, i, false);
    pxFlsh();
    return b.Has(M_XPOS, M_YPOS);
}

void Scroll_Area_By(Sheet& s, Item& a, int dx, int dy) {
    const int sx = a.sx, sy = a.sy;
    a.sx += dx;
    a.sy += dy;
    Clamp_Scroll(a);
    if (a.sx != sx || a.sy != sy) Redraw_Item(s, a);
}

// A press on an arrow scrolls one step and a press beside the thumb one visible length, once for
// each press; on the thumb it starts a drag.
void Track_Slider(Sheet& s, Item& slider) {
    Item* area = Find(slider.owner);
    if (!area) return;
    const bool vertical = slider.kind == Kind::VSlider;
    const Box b = Slider_Box(s, *area, vertical);
    const int pos = vertical ? M_YPOS : M_XPOS;
    const int start = vertical ? b.y0 : b.x0, end = vertical ? b.y1 : b.x1;
    const int visible = vertical ? area->y1 - area->y0 + 1 : area->x1 - area->x0 + 1;
    int step = vertical ? area->step_y : area->step_x;
    // A speed of 0.5 on an area 200 high gives steps of 100 pixels; a very small fraction still
    // moves by 1.
    if (slider.speed > 0) step = std::max(1, static_cast<int>(slider.speed * visible));
    auto scroll = [&](int d) { Scroll_Area_By(s, *area, vertical ? 0 : d, vertical ? d : 0); };
    const Thumb t = Slider_Thumb(*area, vertical, b);
    if (pos < start + kSliderWidth) scroll(-step);
    else if (pos > end - kSliderWidth) scroll(step);
    else if (pos < t.from) scroll(-visible);
    else if (pos > t.to) scroll(visible);
    else {
        // Dragging the thumb: the origin follows the mouse in proportion to the content.
        const int content = std::max(visible, vertical ? area->content_h : area->content_w);
        // Pixels the thumb can travel. With area 200 and content 800 these are 199 - 34 - 41 = 124
        // for 600 pixels of scrolling, so a move of 62 scrolls 62 * 600 / 124 = 300.
        const int track = std::max(1, end - start - 2 * kSliderWidth - (t.to - t.from));
        const int origin0 = vertical ? area->sy : area->sx;
        while (M_LEFT) {
            if (!(GetKTWMessage(KTW_MSG_MOVE | KTW_MSG_LEFT, nullptr) & KTW_MSG_MOVE)) continue;
            const int moved = (vertical ? M_YPOS : M_XPOS) - pos;
            const int target = origin0 + moved * (content - visible) / track;
            // The target is counted from where the drag began, so rounding does not add up over
            // many moves.
            scroll(target - (vertical ? area->sy : area->sx));
        }
        return;
    }
    while (M_LEFT) Get_Mouse_Event();
}

// The sheet moves once, when the button is released, by the distance between press and release.
void Drag_Sheet(Sheet& s) {
    const int px = M_XPOS, py = M_YPOS, dx0 = s.dx, dy0 = s.dy;
    while (M_LEFT) Get_Mouse_Event();
    int ndx = dx0 + M_XPOS - px, ndy = dy0 + M_YPOS - py;
    // The sheet stays on the screen.
    ndx = std::clamp(ndx, -s.x0, NPIXEL_X - 1 - s.x1);
    ndy = std::clamp(ndy, -s.y0, NPIXEL_Y - 1 - s.y1);
    if (ndx == s.dx && ndy == s.dy) return;
    // Order matters: the screen under the old place is put back first, then the new place is saved
    // and drawn on. Saved earlier, it could hold a piece of the sheet itself.
    if (s.saved) Restore_Screen_Rectangle(s.saved);
    s.dx = ndx;
    s.dy = ndy;
    s.saved = Save_Screen_Rectangle(s.x0 + s.dx, s.y0 + s.dy, s.x1 + s.dx, s.y1 + s.dy);
    Report_Displacement(s);
    Draw_Sheet(s);
}

int Tip_Item = 0;

// Compares the item under the mouse with the one whose tip is up, so moving within a button does
// not redraw the tip. Where buttons overlap, the one added last counts.
void Update_Tip(Sheet& s) {
    int over = 0;
    for (const Item& i : s.items)
        if (i.active && (i.kind == Kind::Button || i.kind == Kind::Help) && !i.tip.empty() &&
            Screen_Box(s, i).Has(M_XPOS, M_YPOS))
            over = i.handle;
    if (over == Tip_Item) return;
    if (Tip_Item) ktwlook::Hide_Tip();
    Tip_Item = over;
    if (over) ktwlook::Show_Tip(M_XPOS, M_YPOS, Find(over)->tip);
}

void Hide_Tip_Item() {
    if (Tip_Item) ktwlook::Hide_Tip();
    Tip_Item = 0;
}

}  // namespace

// ---- sheets ----

void Set_Prop_Sheet_Screen_Base(int x0, int y0, int x1, int y1) {
    SheetState& st = St();
    st.base_x0 = std::min(x0, x1);
    st.base_y0 = std::min(y0, y1);
    st.base_x1 = std::max(x0, x1);
    st.base_y1 = std::max(y0, y1);
}

// Moves the rectangle into the base area and shrinks it if it is larger. With a base of 0 to 799
// and a frame from 700 to 900, the size 200 stays, the start is clamped to 599 and the end is 799.
// Returns 1 if the place or size had to change; putting swapped corners in order does not count.
int Check_Prop_Sheet_Frames(int* x0, int* y0, int* x1, int* y1) {
    if (!x0 || !y0 || !x1 || !y1) return 0;
    const SheetState& st = St();
    const int bx0 = st.base_x1 < 0 ? 0 : st.base_x0, by0 = st.base_y1 < 0 ? 0 : st.base_y0;
    const int bx1 = st.base_x1 < 0 ? NPIXEL_X - 1 : st.base_x1, by1 = st.base_y1 < 0 ? NPIXEL_Y - 1 : st.base_y1;
    int moved = 0;
    auto fit = [&](int* a0, int* a1, int b0, int b1) {
        if (*a1 < *a0) std::swap(*a0, *a1);
        const int size = std::min(*a1 - *a0, b1 - b0);
        int start = std::clamp(*a0, b0, b1 - size);
        if (start != *a0 || start + size != *a1) moved = 1;
        *a0 = start;
        *a1 = start + size;
    };
    fit(x0, x1, bx0, bx1);
    fit(y0, y1, by0, by1);
    return moved;
}

void Set_NoFrameFlag_to_Next_PropSheet() { St().no_frame_next = true; }

// Puts a new sheet on the stack and returns its handle, or -1 when 32 are there already. Nothing
// is drawn yet, and the sheet becomes the one that the Add functions work on.
int Define_Prop_Sheet(int x0, int y0, int x1, int y1, int frame, int modal, const char* title, int number, int flag) {
    (void)modal;
    (void)number;
    (void)flag;
    SheetState& st = St();
    if (st.stack.size() >= static_cast<size_t>(kMaxSheets)) {
        std::fputs("ktw: zu viele Eigenschaftsblätter übereinander\n", stderr);
        return -1;
    }
    // The tip is taken off before the screen is saved; otherwise closing the sheet would bring its
    // picture back.
    Hide_Tip_Item();
    Sheet s;
    s.handle = st.next_handle++;
    s.x0 = std::min(x0, x1);
    s.y0 = std::min(y0, y1);
    s.x1 = std::max(x0, x1);
    s.y1 = std::max(y0, y1);
    s.frame = frame != 0 && !st.no_frame_next;
    // The flag holds for one sheet. A call refused above leaves it set for the next.
    st.no_frame_next = false;
    s.title = title ? title : "";
    // The screen under the sheet is kept now: what the program paints onto the sheet before it
    // is activated belongs to the sheet and goes with it.
    s.saved = Save_Screen_Rectangle(s.x0, s.y0, s.x1, s.y1);
    st.stack.push_back(std::move(s));
    return st.stack.back().handle;
}

void Activate_Prop_Sheet() {
    Sheet* s = Top();
    if (!s) return;
    Draw_Sheet(*s);
}

// Takes the top sheet off and puts back the screen under it, at the place it was last dragged to.
// Its items go with it, so their handles are unknown to Find from then on.
void Undefine_Prop_Sheet() {
    SheetState& st = St();
    if (st.stack.empty()) return;
    // Done before the restore: hiding the tip later could put a piece of the closed sheet back on
    // the screen.
    Hide_Tip_Item();
    if (st.stack.back().saved) Restore_Screen_Rectangle(st.stack.back().saved);
    st.stack.pop_back();
    pxFlsh();
    KTW_Note_Full_Redraw();
}

// The pointers are kept and written again after each drag, so the variables must live as long as
// the sheet. Nulls stop the reporting.
void Prop_Sheet_Displacement(int* dx, int* dy) {
    Sheet* s = Top();
    if (!s) return;
    s->report_dx = dx;
    s->report_dy = dy;
    Report_Displacement(*s);
}

void Inquire_Prop_Sheet_Displacement(int* dx, int* dy) {
    Sheet* s = Top();
    if (dx) *dx = s ? s->dx : 0;
    if (dy) *dy = s ? s->dy : 0;
}

void Set_Prop_Sheet_Edit_Float_Auto_Mode() {
    if (Sheet* s = Top()) s->float_auto = true;
}

// The OK box and the close cross share one slot in the title bar: the later call wins, and a value
// of 0 removes the box.
void Set_Windows_OK_Button(int value) {
    if (Sheet* s = Top()) {
        s->window_ok = value;
        s->window_box = "OK";
    }
}

void Set_Windows_Close_Button(int value) {
    if (Sheet* s = Top()) {
        s->window_ok = value;
        s->window_box = "x";
    }
}

int Prop_Sheet_Edit_Float_Auto_Mode() {
    const Sheet* s = Top();
    return s && s->float_auto ? 1 : 0;
}

int KTW_Prop_Sheet_Depth() { return static_cast<int>(St().stack.size()); }

// Runs the top sheet until something gives an answer and returns that value. The sheet stays on
// the stack and on the screen, so the caller can run it again or undefine it. Returns -1 when
// there is no sheet or another one has come to the top.
int Edit_Prop_Sheet() {
    Sheet* top = Top();
    if (!top) return -1;
    const int sheet_handle = top->handle;
    for (;;) {
        Sheet* sp = Top();
        // Functions called from this loop may open or close sheets. The top sheet is looked up in
        // each round and compared by handle, as a pointer kept from the start could be stale.
        if (!sp || sp->handle != sheet_handle) return -1;
        Call_Allways();
        Sheet& s = *sp;
        // A key left behind by an earlier wait is taken first.
        const int left_behind = KTW_Take_Key_Left_Behind();
        const unsigned r =
            left_behind
                ? KTW_MSG_KEY
                : GetKTWMessage(KTW_MSG_LEFT | KTW_MSG_RIGHT | KTW_MSG_MOVE | KTW_MSG_WHEEL | KTW_MSG_KEY, nullptr);
        Call_Allways();
        Call_Sometimes();
        if (r & KTW_MSG_KEY) {
            Hide_Tip_Item();
            const int key = left_behind ? left_behind : getkey();
            bool found = false;
            if (key == KTW_KEY_ESCAPE) {
                // Escape gives the value of the cross button, else that of the title bar's box.
                // With neither it does nothing.
                const int v = Value_Of_Glyph_Button(s, SYMBOLIC_BREAK_RASTER, &found);
                if (found) return v;
                if (s.window_ok) return s.window_ok;
            } else if (key == KTW_KEY_RETURN) {
                // The marked button goes first if it is active; the OK picture and the title bar's
                // box follow.
                if (Item* f = Find(s.focus_button); f && f->active) return f->value;
                const int v = Value_Of_Glyph_Button(s, SYMBOLIC_OK_RASTER, &found);
                if (found) return v;
                if (s.window_ok) return s.window_ok;
            } else if (key == KTW_KEY_F1) {
                for (const Item& i : s.items)
                    if (i.active && i.kind == Kind::Help) {
                        Helpview(i.text.c_str());
                        break;
                    }
            } else if (key == KTW_KEY_TAB) {
                for (size_t k = 0; k < s.items.size(); ++k)
                    if (Is_Field(s.items[k])) {
                        Edit_Field_Chain(s, k);
                        break;
                    }
            }
            continue;
        }
        if (r & KTW_MSG_MOVE) {
            Update_Tip(s);
            for (const Item& i : s.items)
                if (i.active && i.kind == Kind::Escape && i.mouse_move && Screen_Box(s, i).Has(M_XPOS, M_YPOS)) {
                    Hide_Tip_Item();
                    return i.value;
                }
            continue;
        }
        if (r & KTW_MSG_WHEEL) {
            // From the last item added back, so the one lying on top takes the wheel. Items other
            // than areas and lists let it through to what is below.
            for (size_t k = s.items.size(); k-- > 0;) {
                Item& i = s.items[k];
                if (!i.active || !Screen_Box(s, i).Has(M_XPOS, M_YPOS)) continue;
                if (i.kind == Kind::Area) {
                    // An area that has just a horizontal slider scrolls sideways. One unit of
                    // M_SCROLL moves three steps, 30 pixels with the default step of 10.
                    const bool vertical = i.vslider != 0 || i.hslider == 0;
                    Scroll_Area_By(s, i, vertical ? 0 : -M_SCROLL * 3 * i.step_x,
                                   vertical ? -M_SCROLL * 3 * i.step_y : 0);
                    break;
                }
                if (i.kind == Kind::List) {
                    const int visible = std::max(1, (i.y1 - i.y0 - 4) / kRowHeight);
                    // The last page stays full: 20 rows with 6 visible allow first_row 0 to 14.
                    i.first_row =
                        std::clamp(i.first_row - M_SCROLL, 0, std::max(0, static_cast<int>(i.rows.size()) - visible));
                    Redraw_Item(s, i);
                    break;
                }
            }
            continue;
        }
        if (!(r & KTW_MSG_LEFT) || !M_LEFT) continue;
        Hide_Tip_Item();
        const int mx = M_XPOS, my = M_YPOS;
        // Sliders lie over the edges of other items: they come first.
        bool used = false;
        for (Item& i : s.items) {
            if (!i.active || (i.kind != Kind::VSlider && i.kind != Kind::HSlider)) continue;
            Item* area = Find(i.owner);
            if (!area || !area->active || !Slider_Box(s, *area, i.kind == Kind::VSlider).Has(mx, my)) continue;
            Track_Slider(s, i);
            used = true;
            break;
        }
        if (used) continue;
        Item* hit = nullptr;
        size_t hit_index = 0;
        // Kinds are tried in this order, and within a kind the item added first wins. Escape areas
        // come last, so one that covers the sheet does not take clicks from the items on it.
        // Areas, labels and registers are not in the list, so a click on them counts as no hit.
        static constexpr Kind kOrder[] = {Kind::Button, Kind::Help, Kind::Check,  Kind::Radio, Kind::Float,
                                          Kind::Text,   Kind::List, Kind::Member, Kind::Escape};
        for (Kind kind : kOrder) {
            for (size_t k = 0; k < s.items.size() && !hit; ++k) {
                Item& i = s.items[k];
                if (i.active && i.kind == kind && Screen_Box(s, i).Has(mx, my)) {
                    hit = &i;
                    hit_index = k;
                }
            }
            if (hit) break;
        }
        if (!hit && s.frame && s.window_ok && Window_OK_Box(s).Has(mx, my)) {
            while (M_LEFT) Get_Mouse_Event();
            if (Window_OK_Box(s).Has(M_XPOS, M_YPOS)) return s.window_ok;
            continue;
        }
        if (!hit) {
            const bool outside = mx < s.x0 + s.dx || mx > s.x1 + s.dx || my < s.y0 + s.dy || my > s.y1 + s.dy;
            if (outside && s.click_outside != 0) {
                while (M_LEFT) Get_Mouse_Event();  // the release belongs to the same click
                return s.click_outside;
            }
            if (s.frame && mx >= s.x0 + s.dx && mx <= s.x1 + s.dx && my >= s.y0 + s.dy &&
                my <= s.y0 + s.dy + kTitleHeight) {
                Drag_Sheet(s);
                continue;
            }
            while (M_LEFT) Get_Mouse_Event();
            continue;
        }
        switch (hit->kind) {
            case Kind::Button:
            case Kind::Help: {
                const bool on = Track_Button(s, *hit);
                if (!on) break;
                if (hit->kind == Kind::Help) {
                    Helpview(hit->text.c_str());
                    break;
                }
                return hit->value;
            }
            case Kind::Check:
                if (hit->ivalue) *hit->ivalue = *hit->ivalue ? 0 : 1;
                Redraw_Item(s, *hit);
                while (M_LEFT) Get_Mouse_Event();
                break;
            case Kind::Radio:
                if (hit->ivalue) *hit->ivalue = hit->value;
                // Radio buttons with the same variable form a group; the former choice has to be
                // redrawn as well as the new one.
                for (Item& i : s.items)
                    if (i.kind == Kind::Radio && i.ivalue == hit->ivalue) Redraw_Item(s, i);
                while (M_LEFT) Get_Mouse_Event();
                break;
            case Kind::Float:
            case Kind::Text:
                while (M_LEFT) Get_Mouse_Event();
                Edit_Field_Chain(s, hit_index);
                break;
            case Kind::List: {
                const Box b = Screen_Box(s, *hit);
                // With y0 = 100, a click at 150 is row (150 - 100 - 2) / 16 = 3 below first_row. A
                // click under the last row selects nothing.
                const int index = hit->first_row + (my - b.y0 - 2) / kRowHeight;
                const bool on_row = index >= 0 && index < static_cast<int>(hit->rows.size());
                if (hit->ivalue && on_row) *hit->ivalue = index;
                Redraw_Item(s, *hit);
                while (M_LEFT) Get_Mouse_Event();
                if (on_row && hit->value) return hit->value;
                break;
            }
            case Kind::Member: {
                Item* reg = Find(hit->owner);
                // The register shows the new tab before the value is returned; bringing up the
                // member's page is left to the caller.
                if (reg) reg->selected = hit->handle;
                Redraw_Item(s, *hit);
                while (M_LEFT) Get_Mouse_Event();
                return hit->value;
            }
            case Kind::Escape: return hit->value;
            default: break;
        }
    }
}

// ---- items ----

int Change_Action_State_PS(int handle, int state) {
    Item* i = Find(handle);
    if (!i) return -1;
    const int before = i->action_state;
    i->action_state = state != 0 ? 1 : 0;
    return before;
}

void Reset_Button_Frame(int handle) {
    if (Item* i = Find(handle)) i->no_frame = true;
}

// Keeps what stands on the screen in the button's rectangle as its look, four bytes a pixel. The
// program has to have painted it by then, and Draw_Button uses the copy from the next drawing on.
// Returns 0 for an unknown handle, another kind of item or a button partly off the screen.
int Snap_Colored_Layout_of_Single_Button(int handle) {
    Sheet* s = nullptr;
    Item* i = Find(handle, &s);
    if (!i || i->kind != Kind::Button) return 0;
    const Box b = Screen_Box(*s, *i);
    const int bytes = pxQSvR(b.x0, b.y0, b.x1, b.y1);
    if (bytes <= 0 || bytes != 4 * (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1)) return 0;  // not wholly on the screen
    i->snap.resize(static_cast<size_t>(bytes));
    pxSvRc(b.x0, b.y0, b.x1, b.y1, i->snap.data());
    i->snap_width = b.x1 - b.x0 + 1;
    i->snap_height = b.y1 - b.y0 + 1;
    return 1;
}

int ActivState_of_Button_PS(int handle) {
    const Item* i = Find(handle);
    if (!i) return -1;
    return i->active ? 1 : 0;
}

void Set_ClickOutsideEvent_to_PS(int value) {
    if (Sheet* s = Top()) s->click_outside = value;
}

void Define_Call_Allways_Function(KTW_CALL_ALLWAYS_FCT function) { call_allways = function; }
void Activate_Call_Allways_Function(int on) { call_allways_on = on != 0; }
void Run_Call_Allways_Function() { Call_Allways(); }
void KTW_Set_Sometimes_Function(int (*function)()) { call_sometimes = function; }

// The height is 22 pixels. The width is 36 with a picture; a text gets its own width plus 16, at
// least 36, so 60 pixels of text make a button 76 wide.
int Add_Single_Button_to_PS(int x, int y, int mode, int value, const char* text, const BUTTON_PICTURE* picture,
                            int flag) {
    (void)mode;
    (void)flag;
    int w = 36;
    if (!picture) w = std::max(36, ktwlook::Text_Width(text ? text : "") + 16);
    const int h = New_Item(Kind::Button, x, y, x + w - 1, y + 21);
    if (Item* i = Find(h)) {
        i->value = value;
        i->text = text ? text : "";
        i->picture = picture;
    }
    return h;
}

void Set_Comment_to_Button_PS(int handle, const char* tip) {
    if (Item* i = Find(handle)) i->tip = tip ? tip : "";
}

// The item holds the help key in text, which F1 and a click hand to Helpview; F1 takes the first
// active help item of the sheet.
int Add_Help_to_PS(int x, int y, int mode, int a, int b, const char* help_key) {
    (void)mode;
    (void)a;
    (void)b;
    const int h = New_Item(Kind::Help, x, y, x + 19, y + 21);
    if (Item* i = Find(h)) {
        i->text = help_key ? help_key : "";
        i->tip = "Hilfe";
    }
    return h;
}

// Besides moving the mouse to the button's middle, this makes the button the one that Return
// presses. The offsets dx and dy shift just the mouse.
void Move_Mouse_Cursor_to_Button_of_PS(int handle, int dx, int dy) {
    Sheet* s = nullptr;
    Item* i = Find(handle, &s);
    if (!i) return;
    const Box b = Screen_Box(*s, *i);
    s->focus_button = handle;
    msStCu((b.x0 + b.x1) / 2 + dx, (b.y0 + b.y1) / 2 + dy);
}

int Add_Escape_Area_to_PS(int x0, int y0, int x1, int y1, int mode, int value) {
    (void)mode;
    const int h = New_Item(Kind::Escape, x0, y0, x1, y1);
    if (Item* i = Find(h)) i->value = value;
    return h;
}

void Set_Escape_Area_to_MouseMoveEvent(int handle, int on) {
    if (Item* i = Find(handle)) i->mouse_move = on != 0;
}

// Active means greater than 0. Returns the state before, or -1 for an unknown handle. But for the
// wiping of a slider nothing is redrawn; other changes show at the next drawing.
int Change_Activity_PS(int handle, int active) {
    Sheet* s = nullptr;
    Item* i = Find(handle, &s);
    if (!i) return -1;
    const int before = i->active ? 1 : 0;
    i->active = active > 0;
    // A slider lies beside its area, outside what the area's redraw paints: one that is no
    // longer needed is wiped, or its picture would stay beside a page that does not scroll.
    if (before && !i->active && i->on_screen && (i->kind == Kind::VSlider || i->kind == Kind::HSlider))
        if (const Item* area = Find(i->owner); area && area->active) {
            i->on_screen = false;
            int background = 0;
            pxQBgc(&background);
            const Box b = Slider_Box(*s, *area, i->kind == Kind::VSlider);
            Drawing_State keep;
            pxView(0, 0, NPIXEL_X - 1, NPIXEL_Y - 1);
            ktwlook::Fill(b.x0, b.y0, b.x1, b.y1, s->frame ? ktwlook::Look().face : background);
            pxFlsh();
        }
    return before;
}

int Add_Register_to_PS(int x0, int y0, int x1, int y1, int param) {
    (void)param;
    return New_Item(Kind::Register, x0, y0, x1, y1);
}

int Add_Member_to_Register(int register_handle, int x0, int x1, int row, int value) {
    Item* reg = Find(register_handle);
    if (!reg || reg->kind != Kind::Register) return 0;
    // Row 2 of a register at y0 = 50 starts at 50 + 1 * 22 = 72; rows below 1 count as 1.
    const int top = reg->y0 + (std::max(1, row) - 1) * kTitleHeight;
    const int h = New_Item(Kind::Member, x0, top, x1, top + kTitleHeight - 1);
    if (Item* m = Find(h)) {
        m->owner = register_handle;
        m->value = value;
        m->row = row;
    }
    return h;
}

void Set_Register_Member_Text(int member, const char* text) {
    if (Item* m = Find(member); m && m->kind == Kind::Member) m->text = text ? text : "";
}

void Set_Selected_Register_Member(int member) {
    Item* m = Find(member);
    if (!m || m->kind != Kind::Member) return;
    if (Item* reg = Find(m->owner)) reg->selected = member;
}

int Get_Selected_Register_Member(int register_handle) {
    Item* reg = Find(register_handle);
    return reg && reg->kind == Kind::Register ? reg->selected : 0;
}

int Add_Text_to_PS(int x, int y, const char* text) {
    const std::string t = text ? text : "";
    const int h = New_Item(Kind::Label, x, y, x + ktwlook::Text_Width(t), y);
    if (Item* i = Find(h)) {
        i->text = t;
        i->y0 = i->y1 = y;
    }
    return h;
}

int Add_Check_Box_to_PS(int x, int y, const char* label, int* value) {
    const std::string t = label ? label : "";
    const int h = New_Item(Kind::Check, x, y, x + 19 + ktwlook::Text_Width(t), y + 12);
    if (Item* i = Find(h)) {
        i->text = t;
        i->ivalue = value;
    }
    return h;
}

int Add_Alternative_Button_to_PS(int x, int y, const char* label, int own_value, int* selection) {
    const std::string t = label ? label : "";
    const int h = New_Item(Kind::Radio, x, y, x + 19 + ktwlook::Text_Width(t), y + 12);
    if (Item* i = Find(h)) {
        i->text = t;
        i->value = own_value;
        i->ivalue = selection;
    }
    return h;
}

// The field's width follows the character size: 10 characters of 7 + 1 pixels and 10 more for the
// frame put x1 at x + 90. A null or empty format becomes "%lf".
int Add_Float_Field_to_PS(int x, int y, int width_chars, const char* format, double* value) {
    width_chars = std::clamp(width_chars, 1, 100);
    const int h = New_Item(Kind::Float, x, y, x + width_chars * (RFONT_WIDTH + RFONT_SPACE) + 10, y + 19);
    if (Item* i = Find(h)) {
        i->format = format && *format ? format : "%lf";
        i->dvalue = value;
        i->width_chars = width_chars;
    }
    return h;
}

// buffer is edited in place, and its size counts the terminator. A null buffer gets size 0, so the
// field shows empty and cannot be edited.
int Add_Text_Field_to_PS(int x, int y, int width_chars, char* buffer, int buffer_size) {
    width_chars = std::clamp(width_chars, 1, 200);
    const int h = New_Item(Kind::Text, x, y, x + width_chars * (RFONT_WIDTH + RFONT_SPACE) + 10, y + 19);
    if (Item* i = Find(h)) {
        i->buffer = buffer;
        i->buffer_size = buffer ? std::max(0, buffer_size) : 0;
        i->width_chars = width_chars;
    }
    return h;
}

int Add_Stringlist_to_PS(int x0, int y0, int x1, int y1, int* selection) {
    const int h = New_Item(Kind::List, x0, y0, x1, y1);
    if (Item* i = Find(h)) i->ivalue = selection;
    return h;
}

int Fill_Stringlist_of_PS(int list, const char* text, int colour) {
    Item* i = Find(list);
    if (!i || i->kind != Kind::List) return -1;
    i->rows.emplace_back(text ? text : "", colour);
    return static_cast<int>(i->rows.size()) - 1;
}

int Count_Stringlist_of_PS(int list) {
    Item* i = Find(list);
    if (!i || i->kind != Kind::List) return -1;
    return static_cast<int>(i->rows.size());
}

// The pointer goes into the row's own string: it holds until rows are added, the list is cleared
// or the sheet goes.
const char* Get_Stringlist_Row_of_PS(int list, int row) {
    Item* i = Find(list);
    if (!i || i->kind != Kind::List || row < 0 || row >= static_cast<int>(i->rows.size())) return nullptr;
    return i->rows[static_cast<size_t>(row)].first.c_str();
}

void Set_Stringlist_Return_Value(int list, int value) {
    if (Item* i = Find(list); i && i->kind == Kind::List) i->value = value;
}

// The selection variable is the caller's and keeps its old index, so it is for the caller to set
// it anew.
void Clear_Stringlist_of_PS(int list) {
    Item* i = Find(list);
    if (!i || i->kind != Kind::List) return;
    i->rows.clear();
    i->first_row = 0;
}

// ---- scrollable areas ----

int Add_Scrollable_Area_to_PS(int x0, int y0, int x1, int y1, int frame, int a, int step_x, int step_y,
                              PS_AREA_DRAW_FCT draw, void* user, int b) {
    (void)a;
    (void)b;
    const int h = New_Item(Kind::Area, x0, y0, x1, y1);
    if (Item* i = Find(h)) {
        i->frame = frame;
        // A step of 0 would leave the wheel and the arrows without effect and a negative one would
        // turn them round, so 10 is taken.
        i->step_x = step_x > 0 ? step_x : 10;
        i->step_y = step_y > 0 ? step_y : 10;
        i->draw = draw;
        i->user = user;
    }
    return h;
}

namespace {
int Add_Slider(int area, Kind kind) {
    Item* a = Find(area);
    if (!a || a->kind != Kind::Area) return 0;
    const int h = New_Item(kind, a->x0, a->y0, a->x1, a->y1);
    // New_Item may have moved the item vector, which makes the first pointer stale; the area is
    // looked up again.
    a = Find(area);
    if (Item* s = Find(h)) {
        s->owner = area;
        (kind == Kind::VSlider ? a->vslider : a->hslider) = h;
    }
    return h;
}
}  // namespace

int Add_VSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, Kind::VSlider); }
int Add_HSlider_to_Scrollable_Area(int area, int, int, int, int) { return Add_Slider(area, Kind::HSlider); }

void Set_VSlider_Speed(int slider, double fraction, double) {
    if (Item* s = Find(slider)) s->speed = fraction;
}
void Set_HSlider_Speed(int slider, double fraction, double) {
    if (Item* s = Find(slider)) s->speed = fraction;
}

// Sets the size of the content in pixels and brings the origin back into range. It does not draw:
// Redraw_Scrollable_Area_PS does.
void Resize_Origin_of_Scrollable_Area_PS(int area, int width, int height) {
    Item* a = Find(area);
    if (!a || a->kind != Kind::Area) return;
    a->content_w = std::max(0, width);
    a->content_h = std::max(0, height);
    Clamp_Scroll(*a);
}

// A position beyond the content is clamped, so a very large scroll_y goes to the bottom. The
// content size has to be set before, since without it the clamping gives 0.
void Set_Scrollable_Area_PS(int area, int scroll_x, int scroll_y) {
    Item* a = Find(area);
    if (!a || a->kind != Kind::Area) return;
    a->sx = scroll_x;
    a->sy = scroll_y;
    Clamp_Scroll(*a);
}

void Inquire_Scrollable_Area_PS(int area, int* scroll_x, int* scroll_y) {
    Item* a = Find(area);
    if (!a || a->kind != Kind::Area) return;
    if (scroll_x) *scroll_x = a->sx;
    if (scroll_y) *scroll_y = a->sy;
}

// Takes screen coordinates, unlike Add_Scrollable_Area_to_PS; the sheet's displacement is taken
// off to get definition coordinates. On a sheet moved by dx = 30, x0 = 130 is stored as 100.
void Reshape_Scrollable_Area_PS(int area, int x0, int y0, int x1, int y1, int, int, int, int) {
    Sheet* s = nullptr;
    Item* a = Find(area, &s);
    if (!a || a->kind != Kind::Area) return;
    a->x0 = std::min(x0, x1) - s->dx;
    a->y0 = std::min(y0, y1) - s->dy;
    a->x1 = std::max(x0, x1) - s->dx;
    a->y1 = std::max(y0, y1) - s->dy;
    Clamp_Scroll(*a);
}

void Set_Scrollable_Area_PS_Frameflag(int area, int flag) {
    if (Item* a = Find(area); a && a->kind == Kind::Area) a->frame = flag;
}

void Redraw_Scrollable_Area_PS(int area) {
    Sheet* s = nullptr;
    Item* a = Find(area, &s);
    if (a && a->kind == Kind::Area && a->active) Redraw_Item(*s, *a);
}

// ---- drawing helpers ----

void Draw_Funny_Area_to_PS(int style, int x0, int y0, int x1, int y1, int flag) {
    const ktwlook::Colours& c = ktwlook::Look();
    int keep = 0;
    pxQFgc(&keep);
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    if (flag) ktwlook::Fill(x0, y0, x1, y1, c.face);
    // Draws one ring of a frame, inset pixels inside the rectangle: left and top in one colour,
    // right and bottom in the other. Light at the upper left looks raised, shadow there looks
    // sunken.
    auto bevel = [&](int inset, int top_left, int bottom_right) {
        pxFgc(top_left);
        pxLine(x0 + inset, y1 - inset, x0 + inset, y0 + inset);
        pxLine(x0 + inset, y0 + inset, x1 - inset, y0 + inset);
        pxFgc(bottom_right);
        pxLine(x1 - inset, y0 + inset, x1 - inset, y1 - inset);
        pxLine(x1 - inset, y1 - inset, x0 + inset, y1 - inset);
    };
    // Styles 1 and 2 are thin frames, raised and sunken; 3 and 4 are the same with two rings.
    // Other styles give a plain outline.
    switch (style) {
        case 1: bevel(0, c.light, c.shadow); break;
        case 2: bevel(0, c.shadow, c.light); break;
        case 3:
            bevel(0, c.light, c.dark);
            bevel(1, c.face, c.shadow);
            break;
        case 4:
            bevel(0, c.shadow, c.light);
            bevel(1, c.dark, c.face);
            break;
        default: ktwlook::Outline(x0, y0, x1, y1, c.text); break;
    }
    pxFgc(keep);
}

void Draw_Funny_Text_to_PS(int x, int y, const char* text, int style) {
    if (!text) return;
    const ktwlook::Colours& c = ktwlook::Look();
    // The copy one pixel to the lower right is drawn first, so that the text proper lies over it.
    ktwlook::Text(x + 1, y + 1, text, style == 0 ? c.light : c.dark);
    ktwlook::Text(x, y, text, style == 0 ? c.shadow : c.light);
}

void Draw_Prop_Sheet_Box(int x0, int y0, int x1, int y1) { Draw_Funny_Area_to_PS(3, x0, y0, x1, y1, 1); }

// image has to point to a TREEVIEW_IMAGE, and (x, y) is the middle of its picture. The colour is
// kept here because Draw_Glyph leaves its own set.
void Draw_TreeViewImage(const void* image, int x, int y, int colour) {
    if (!image) return;
    int keep = 0;
    pxQFgc(&keep);
    Draw_Glyph(&static_cast<const TREEVIEW_IMAGE*>(image)->picture, x, y, colour);
    pxFgc(keep);
}

// Gives the rectangle on the screen, displacement included. A slider's item holds the rectangle
// its area had when the slider was added, so the strip beside the area is worked out instead.
bool KTW_Item_Rectangle(int handle, int* x0, int* y0, int* x1, int* y1) {
    Sheet* s = nullptr;
    Item* i = Find(handle, &s);
    if (!i) return false;
    Box b = Screen_Box(*s, *i);
    if (i->kind == Kind::VSlider || i->kind == Kind::HSlider) {
        if (Item* a = Find(i->owner)) b = Slider_Box(*s, *a, i->kind == Kind::VSlider);
    }
    if (x0) *x0 = b.x0;
    if (y0) *y0 = b.y0;
    if (x1) *x1 = b.x1;
    if (y1) *y1 = b.y1;
    return true;
}
