// Dialog kit: drawing state, the width rule, text and symbol builders, row raster and colours.
#include "sheetkit/dialog_text.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/textwidth.h"
#include "sheetkit/dialog_buttons.h"
#include "sheetkit/dialog_draw.h"
#include "sheetkit/sva.h"

namespace {

// Appends text and formula symbols to one current area and reports the pixels each takes, so that
// a page can be laid out from left to right. Begin_Area_Drawing chooses the area and resets font,
// colours and hover context; the builders read that shared state, measure through
// Get_Marked_Text_Width and hand their text on through Add_Text. Save_Area_Drawing and
// Restore_Area_Drawing bracket a nested page, which would otherwise leave its own area and font
// behind. Row raster and row colours are separate state that Begin_Area_Drawing does not touch, so
// they carry over from page to page.
int current_area = -1;
int current_font = DIALOG_FONT;
int text_colour = 0;
int fill_colour = 15;
DIALOG_HOVER_CONTEXT hover;
DIALOG_LAST_ELEMENT last_element;

double raster_offset = 10.0;
double raster_step = 20.0;
// The -1 entries are placeholders until the palette is looked up; colours_set, not the -1, tells
// whether that has happened.
int colours_a[3] = {-1, -1, -1};
int colours_b[3] = {-1, -1, -1};
bool colours_set = false;

bool Enabled(const int* enabled) { return !enabled || *enabled != 0; }

// Element width of a measured width under the width rule.
int Element_Width(int w, int font) { return (w > 0 ? w + 3 : 0) + ((font & DIALOG_STYLE_BITS) ? 2 : 0); }

// Plain measured width of a text in a font without its style bits.
int Measured_Width(const char* text, int font) {
    // Despite the names, the Pop call takes the font and comes first, and the Push call follows
    // the measurement. The mask drops the style bits, which begin at 0x10000; Element_Width and
    // Shadow_Width add a fixed allowance for them afterwards.
    Pop_RFont(font & 0xFFFF);
    const int w = Get_Marked_Text_Width(text);
    Push_RFont();
    return w;
}

// Gives the same result as Element_Width for a font with a style bit (w + 3 + 2), for callers
// whose font code may not carry the bit yet.
int Shadow_Width(int w) { return w <= 0 ? 2 : w + 5; }

bool Has_Area() { return current_area >= 0; }

// A null text is added as an empty one, so an element arises in either case. The area is passed on
// unchecked; the Has_Area test belongs to the public builders.
void Add_Text(int x, int y, const char* text, int font, const int* enabled) {
    Add_Text_to_SVA(current_area, x, y, text ? text : "", font, Enabled_Text_Colour(enabled), 0);
}

int Vertical_Y(int y, int vertical) { return vertical == 0 ? y + 9 : vertical == 4 ? y + 5 : y; }

// With x = 100 and a width of 41, alignment 1 starts the text at 59 and alignment 4 at 79, because
// 20.5 is rounded to 21.
int Aligned_X(int x, int width, int alignment) {
    if (alignment == 1) return x - width;
    if (alignment == 4) return x - Round_Dialog_Pixels(width / 2.0);
    return x;
}

void Fill_Row_Colours() {
    if (!colours_set) Init_Row_Colours();
}

// The upper bound is tested first because, with a positive step, a y beyond it passes the lower
// test as well. With offset 10 and step 20, y up to 29 gives entry 0, 30 to 49 entry 1 and 50
// onwards entry 2.
int Row_Entry(int y) {
    if (y >= raster_offset + 2 * raster_step) return 2;
    if (y >= raster_offset + raster_step) return 1;
    return 0;
}

// Symbol and index in the given fonts; part widths by the symbol rules.
int Symbol_with_Index(int x, int y, const char* symbol, const char* index, const int* enabled) {
    const bool bold = (current_font & DIALOG_BOLD) != 0;
    // Only the bold bit of the current font counts here; its low code and its shadow bits reach
    // neither the symbol nor the index.
    const int symbol_font = bold ? FONT_NORMAL_BOLD : DIALOG_FONT;
    const int index_font = bold ? FONT_SMALL_BOLD : DIALOG_SMALL_FONT;
    Add_Text(x, y, symbol, symbol_font, enabled);
    const int w = Measured_Width(symbol ? symbol : "", DIALOG_FONT);
    // A symbol of 10 pixels with an index of 6 gives part1 = 13, the index at x + 14 and a total
    // of 23; in bold 15, x + 16 and 27.
    const int part1 = (w > 0 ? w + 3 : 0) + (bold ? 2 : 0);
    if (!index || !*index) return part1;
    Add_Text(x + part1 + 1, y + 1, index, index_font, enabled);
    const int wi = Measured_Width(index, DIALOG_SMALL_FONT);
    // The 4 is the usual allowance of 3 plus the pixel by which the index was moved away from the
    // symbol.
    return part1 + (wi > 0 ? wi + 4 : 1) + (bold ? 2 : 0);
}

}  // namespace

int Round_Dialog_Pixels(double v) { return static_cast<int>(v < 0 ? v - 0.5 : v + 0.5); }

int Dialog_Disabled_Colour() { return Nearest_RGB_Color(198, 195, 198); }
int Dialog_Read_Only_Colour() { return Nearest_RGB_Color(220, 220, 220); }
int Dialog_Background_Colour() { return Nearest_RGB_Color(255, 251, 240); }

int Enabled_Text_Colour(const int* enabled) { return Enabled(enabled) ? text_colour : Dialog_Disabled_Colour(); }

void Begin_Area_Drawing(int area) {
    current_area = area;
    current_font = DIALOG_FONT;
    text_colour = Nearest_RGB_Color(0, 0, 0);
    fill_colour = Nearest_RGB_Color(255, 255, 255);
    Clear_Area_Hover_Tables();
    // Cleared before the lookup, so that an area without a registry entry does not inherit the
    // rectangle and displacement pointers of the area before it.
    hover = DIALOG_HOVER_CONTEXT{};
    if (const HOVER_AREA_ENTRY* e = Find_Hover_Area_Entry(area)) {
        hover.element = e->element;
        hover.x0 = e->x0;
        hover.y0 = e->y0;
        hover.x1 = e->x1;
        hover.y1 = e->y1;
        // Copied as pointers, not values: a reader of the context sees the displacement as it
        // stands at that moment.
        hover.dx = e->dx;
        hover.dy = e->dy;
    }
}

int Get_Current_Area() { return current_area; }
void Set_Area_Font(int code) { current_font = code; }
int Get_Area_Font() { return current_font; }
void Set_Area_Text_Colour(int colour) { text_colour = colour; }
int Get_Area_Text_Colour() { return text_colour; }
void Set_Area_Fill_Colour(int colour) { fill_colour = colour; }
int Get_Area_Fill_Colour() { return fill_colour; }

const DIALOG_HOVER_CONTEXT& Get_Hover_Context() { return hover; }

DIALOG_DRAWING_STATE Save_Area_Drawing() { return {current_area, current_font, text_colour, fill_colour}; }

// Unlike Begin_Area_Drawing this leaves the hover tables alone and takes font and colours from the
// saved state instead of the defaults.
void Restore_Area_Drawing(const DIALOG_DRAWING_STATE& state) {
    current_area = state.area;
    current_font = state.font;
    text_colour = state.text_colour;
    fill_colour = state.fill_colour;
    // The hover context is not part of the saved state. It is looked up afresh, because the
    // registry entry may have changed or gone since the state was saved.
    hover = DIALOG_HOVER_CONTEXT{};
    if (const HOVER_AREA_ENTRY* e = Find_Hover_Area_Entry(current_area)) {
        hover.element = e->element;
        hover.x0 = e->x0;
        hover.y0 = e->y0;
        hover.x1 = e->x1;
        hover.y1 = e->y1;
        hover.dx = e->dx;
        hover.dy = e->dy;
    }
}

void Forget_Hover_Context(int area) {
    // The second condition drops the context whichever area was passed, once the current area has
    // no entry of its own. The copied dx and dy pointers go with it.
    if (area == current_area || !Find_Hover_Area_Entry(current_area)) hover = DIALOG_HOVER_CONTEXT{};
}

void Set_Last_Element(int x0, int y0, int x1, int y1, int enabled) {
    last_element = DIALOG_LAST_ELEMENT{x0, y0, x1, y1, enabled};
}
// Keeps the enabled value of the last Set_Last_Element, so it serves to correct the box of an
// element already recorded.
void Set_Last_Element_Rectangle(int x0, int y0, int x1, int y1) {
    last_element.x0 = x0;
    last_element.y0 = y0;
    last_element.x1 = x1;
    last_element.y1 = y1;
}
const DIALOG_LAST_ELEMENT& Get_Last_Element() { return last_element; }

// Walks from mark to mark: plain runs count in full, then the code letter behind a mark decides
// how much of the segment up to the next mark counts. No font is selected here; Measured_Width
// does that around the call.
int Get_Marked_Text_Width(const char* text) {
    if (!text) return 0;
    const char mark = static_cast<char>(textbytes::kMarkByte);
    const std::string copy(text);
    int sum = 0;
    std::size_t p = 0;
    for (;;) {
        const std::size_t m = copy.find(mark, p);
        if (m == std::string::npos) return sum + Get_Text_Width(copy.substr(p).c_str());
        sum += Get_Text_Width(copy.substr(p, m - p).c_str());
        if (m + 1 >= copy.size()) return sum;  // a mark byte without code ends the text
        // The code letter matches in either case. The cast to unsigned char is needed because
        // toupper is undefined for the negative values that code-page bytes above 0x7F take where
        // char is signed.
        const char code = static_cast<char>(std::toupper(static_cast<unsigned char>(copy[m + 1])));
        const std::size_t start = m + 2;
        const std::size_t close = copy.find(mark, start);
        // Without a closing mark the segment runs to the end of the text, and the walk ends once
        // it has been counted.
        const std::string segment =
            copy.substr(std::min(start, copy.size()),
                        (close == std::string::npos ? copy.size() : close) - std::min(start, copy.size()));
        if (code == 'C') {
            // For the segment "12 Abc" only "Abc" is measured; a segment without a blank, or with
            // nothing behind it, adds nothing.
            const std::size_t blank = segment.find(' ');
            if (blank != std::string::npos && blank + 1 < segment.size())
                sum += Get_Text_Width(segment.substr(blank + 1).c_str());
        } else if (code == 'B') {
            if (segment.size() > 1) sum += Get_Text_Width(segment.c_str());
        }
        if (close == std::string::npos) return sum;
        // The walk goes on two bytes behind the closing mark, unless at most one character
        // follows it.
        if (copy.size() - close - 1 <= 1) return sum;
        // The byte right after the closing mark is skipped unmeasured: with close at 7 the next
        // plain run starts at 9.
        p = close + 2;
    }
}

int Get_Dialog_Text_Width_in_Font(const char* text, int font) {
    return Element_Width(Measured_Width(text ? text : "", font), font);
}

// Fills each line greedily, word by word. Runs of blanks shrink to one, and a null, empty or
// all-blank text gives no lines at all.
std::vector<std::string> Wrap_Dialog_Text(const char* text, int font, int width) {
    std::vector<std::string> lines;
    std::string line;
    const char* p = text ? text : "";
    while (*p) {
        while (*p == ' ') ++p;
        const char* end = p;
        while (*end && *end != ' ') ++end;
        // Only trailing blanks were left; without this exit an empty word would be joined on and
        // the last line would end in a blank.
        if (end == p) break;
        const std::string word(p, end);
        const std::string longer = line.empty() ? word : line + ' ' + word;
        // The candidate is measured as a whole, blank included. The test for an empty line lets an
        // over-wide word through and keeps empty lines out of the result.
        if (!line.empty() && Get_Dialog_Text_Width_in_Font(longer.c_str(), font) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        p = end;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int Get_Choice_List_Width(const char* first_text, int stride, int count, int font) {
    if (!first_text || count <= 0) return 33;
    int m = 0;
    // The offset is multiplied as ptrdiff_t, so that a long list with a large stride does not
    // overflow an int.
    for (int i = 0; i < count; ++i)
        m = std::max(m, Get_Dialog_Text_Width_in_Font(first_text + static_cast<std::ptrdiff_t>(i) * stride, font));
    // The integer division cuts to whole steps of 8 pixels: m = 50 gives 33 + 48 = 81.
    return 33 + 8 * (m / 8);
}

int Add_Area_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    return Add_Area_Label(x, y, text, enabled);
}

int Add_Area_Label(int x, int y, const char* text, const int* enabled) {
    Add_Text(x, y, text, current_font, enabled);
    return Get_Dialog_Text_Width_in_Font(text, current_font);
}

int Add_Area_Text_Format(int x, int y, const char* format, ...) {
    if (!Has_Area() || !format) return 0;
    char text[255];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Add_Area_Label(x, y, text, nullptr);
}

int Add_Area_Text_Aligned(int x, int y, const char* text, int vertical, int alignment, const int* enabled) {
    if (!Has_Area()) return 0;
    // Measured before placing, since right-aligned and centred texts need the width to find their
    // start. For alignment 1 the returned width therefore lies to the left of x.
    const int width = Get_Dialog_Text_Width_in_Font(text, current_font);
    Add_Text(Aligned_X(x, width, alignment), Vertical_Y(y, vertical), text, current_font, enabled);
    return width;
}

int Add_Area_Text_Centred(int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    const int width = Get_Dialog_Text_Width_in_Font(text, current_font);
    // Centred on the area's own width: the registered rectangle is in sheet pixels, the
    // elements in area pixels.
    const int middle = (hover.x1 - hover.x0) / 2;
    Add_Text(middle - Round_Dialog_Pixels(width / 2.0), y, text, current_font, enabled);
    return width;
}

int Add_Area_Shadow_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    Add_Text(x, y, text, current_font | DIALOG_SHADOW, enabled);
    // Measured in the current font without the added shadow bit, for which Shadow_Width already
    // allows.
    return Shadow_Width(Measured_Width(text ? text : "", current_font));
}

int Add_Area_Shadow_Text_Format(int x, int y, const char* format, ...) {
    if (!Has_Area() || !format) return 0;
    char text[255];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Add_Area_Shadow_Text(x, y, text, nullptr);
}

int Add_Area_Small_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    // The bit turns 4096 into 4098, the small variant, and leaves a code that already has it
    // unchanged.
    const int font = current_font | 2;
    Add_Text(x, y, text, font, enabled);
    return Get_Dialog_Text_Width_in_Font(text, font);
}

int Add_Area_Small_Bold_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    const int font = current_font | 0x10002;
    Add_Text(x, y, text, font, enabled);
    return Shadow_Width(Measured_Width(text ? text : "", font));
}

int Add_Area_Click_Text(int x, int y, const char* text, int value, int* target, const int* enabled) {
    if (!Has_Area()) return 0;
    const int width = Add_Area_Label(x, y, text, enabled);
    // A disabled text is still drawn, in grey, but gets no click area, so target cannot be changed
    // through it.
    if (Enabled(enabled)) {
        Add_Click_Area_to_SVA(current_area, x, y - 10, x + width, y, value, target);
        Set_SVA_Click_Area_Cursor(current_area, 18);
    }
    return width;
}

int Add_Area_Underlined_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    const int width = Get_Dialog_Text_Width_in_Font(text, current_font);
    // The line sticks out 2 pixels on either side, hence width + 4; the caller has to leave those
    // 2 pixels free to the left of x.
    Add_World_Line(x - 2, y + 3, x + width + 2, y + 3);
    Add_Text(x, y, text, current_font, enabled);
    return width + 4;
}

int Add_Area_Marked_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    const int width = Get_Dialog_Text_Width_in_Font(text, current_font);
    Add_World_Filled_Rectangle(x - 3, y + 5, x + width + 3, y - 12);
    Add_Text(x, y, text, current_font, enabled);
    return width + 6;
}

int Add_Area_Marked_Shadow_Text(int x, int y, const char* text, const int* enabled) {
    if (!Has_Area()) return 0;
    const int w = Measured_Width(text ? text : "", current_font);
    const int width = Shadow_Width(w);
    Add_World_Filled_Rectangle(x - 3, y + 5, x + width + 3, y - 12);
    Add_Text(x, y, text, current_font | DIALOG_SHADOW, enabled);
    // Shadow_Width plus the 3 pixels of fill on either side: w + 5 + 6, or 2 + 6 for an empty
    // text.
    return w <= 0 ? 8 : w + 11;
}

int Add_Area_Symbol(int x, int y, const char* symbol, const char* index, const int* enabled) {
    if (!Has_Area()) return 0;
    return Symbol_with_Index(x, y, symbol, index, enabled);
}

int Add_Area_Bold_Symbol(int x, int y, const char* symbol, const char* index, const int* enabled) {
    if (!Has_Area()) return 0;
    const int before = current_font;
    // Symbol_with_Index takes its style from the shared font, so bold is switched on for the call
    // and the former code put back; otherwise the elements that follow would turn bold too.
    current_font |= DIALOG_BOLD;
    const int width = Symbol_with_Index(x, y, symbol, index, enabled);
    current_font = before;
    return width;
}

int Add_Area_Symbol_Sub_Sup(int x, int y, const char* symbol, const char* index, const char* exponent,
                            const int* enabled) {
    if (!Has_Area()) return 0;
    const bool bold = (current_font & DIALOG_BOLD) != 0;
    const int index_font = bold ? FONT_SMALL_BOLD : DIALOG_SMALL_FONT;
    const bool has_index = index && *index;
    // The null index makes the helper place the symbol alone; the index follows here because the
    // exponent starts where it ends.
    int part1 = Symbol_with_Index(x, y, symbol, nullptr, enabled);
    if (has_index) {
        Add_Text(x + part1 + 1, y + 1, index, index_font, enabled);
        part1 += Get_Dialog_Text_Width_in_Font(index, index_font) + 1;
    }
    int we = 0;
    if (exponent && *exponent) {
        // Plain widths of 10, 6 and 5 for symbol, index and exponent put the index at x + 14 and
        // the exponent at x + 22, and return 30. Without the index the exponent stands at x + 13
        // and 21 is returned.
        Add_Text(x + part1 - (has_index ? 1 : 0), y - 5, exponent, index_font, enabled);
        we = Measured_Width(exponent, DIALOG_SMALL_FONT);
    }
    return part1 + (bold ? 2 : 0) + (we > 0 ? we + 3 : 0) - (has_index ? 1 : 0);
}

int Add_Area_Aligned_Symbol(int x, int y, const char* symbol, const char* index, int vertical, int alignment,
                            const int* enabled) {
    // Takes over the full set of style bits, shadow included, for both parts, whereas
    // Symbol_with_Index looks at bold alone.
    const int s = current_font & DIALOG_STYLE_BITS;
    const int part1 = Get_Dialog_Text_Width_in_Font(symbol, FONT_NORMAL | s);
    int total = part1;
    const bool has_index = index && *index;
    if (has_index) {
        const int wi = Measured_Width(index, DIALOG_SMALL_FONT);
        total += (wi > 0 ? wi + 4 : 1) + (s ? 2 : 0);
    }
    // The total must be known before anything is placed: a symbol of 10 and an index of 6 take 23
    // pixels, so right-aligned at 100 the symbol starts at 77 and the index at 91.
    const int ax = Aligned_X(x, total, alignment);
    const int ay = Vertical_Y(y, vertical);
    Add_Text(ax, ay, symbol, FONT_NORMAL | s, enabled);
    if (has_index) Add_Text(ax + part1 + 1, ay + 1, index, FONT_SMALL | s, enabled);
    return total;
}

int Add_Area_Symbol_Aligned(int x, int y, const char* symbol, const char* index, int vertical, int alignment,
                            const int* enabled) {
    if (!Has_Area()) return 0;
    return Add_Area_Aligned_Symbol(x, y, symbol, index, vertical, alignment, enabled);
}

void Reset_Row_Raster() {
    raster_offset = 10.0;
    raster_step = 20.0;
}
void Set_Row_Raster_Offset(double offset) { raster_offset = offset; }
void Set_Row_Raster_Step(double step) { raster_step = step; }
// Cut only after the sum, so that fractions do not build up from row to row: offset 10 and step
// 17.5 give 10, 27 and 45.
int Get_Row_Raster_Y(int row) { return static_cast<int>(row * raster_step + raster_offset); }

// Calling this again discards colours set since through Set_Row_Colour_A and Set_Row_Colour_B.
void Init_Row_Colours() {
    colours_set = true;
    colours_a[0] = BLACK_CI;
    colours_a[1] = Nearest_RGB_Color(100, 72, 49);
    colours_a[2] = Nearest_RGB_Color(0, 0, 150);
    colours_b[0] = BLACK_CI;
    colours_b[1] = Nearest_RGB_Color(132, 97, 66);
    colours_b[2] = Nearest_RGB_Color(64, 128, 192);
}

void Set_Row_Colour_A(int index, int colour) {
    // The defaults must be in place before one entry is replaced; otherwise the first read would
    // fill them in and overwrite this colour.
    Fill_Row_Colours();
    colours_a[std::clamp(index, 0, 2)] = colour;
}
void Set_Row_Colour_B(int index, int colour) {
    Fill_Row_Colours();
    colours_b[std::clamp(index, 0, 2)] = colour;
}
int Get_Row_Colour_A(int y) {
    Fill_Row_Colours();
    return colours_a[Row_Entry(y)];
}
int Get_Row_Colour_B(int y) {
    Fill_Row_Colours();
    return colours_b[Row_Entry(y)];
}
