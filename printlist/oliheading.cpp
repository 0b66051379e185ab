// Numbered headings, bookmarks and position slots of the print list.
#include "printlist/oliheading.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <string>

#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/oliwriter.h"
#include "ubtools/ubko.h"

namespace {

// Writes numbered headings and keeps the layout values that go with them. A heading first settles
// its bookmark folder, then Heading_Body formats the text and hands it to the paragraph form or
// the older graphic form, depending on the layout number. Both forms count the heading, write its
// text and leave the left margin where the following text is to start. Counters, margins, folder
// level and position slots live in g_state, so two print lists cannot be written side by side. The
// level spacings start at zero, so Init_OLI_Heading_Numbering or Set_OLI_Heading_Level_Styles must
// run before numbers can hang.
OLI_WRITER_STATE g_state;

// Characters without the terminating zero; the buffer that uses it is one larger.
constexpr std::size_t kHeadingTextMax = 254;

double Spacing_Of_Style(int style) { return style == 1 ? 0.28 : 0.48; }

// Lets the counter functions take any level without leaving the array: level 0 acts as 1, level 9
// as 6.
int Clamp_Level(int level) { return std::clamp(level, 1, OLI_HEADING_LEVELS); }

// Gives an empty text for a null format or a formatting error. The argument list is used up here,
// so a caller must not format with it a second time.
std::string Format_Heading_Text(const char* format, va_list args) {
    char text[kHeadingTextMax + 1];
    if (!format) return {};
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0) return {};
    return text;  // a longer text is cut at 254 characters
}

// The indent depends on the deepest level, not on the level of the heading, so the texts of all
// levels line up. Three levels of style 1 give 3 * 0.28 + 0.3 = 1.14 cm. A result of 0.0 means
// that no tab stop is set.
double Hanging_Indent() {
    if (g_state.no_numbers || g_state.numbers_without_hanging) return 0.0;
    const int deepest = g_state.deepest_level;
    if (deepest <= 0) return 0.35;
    double h = 0.0;
    for (int i = 0; i < deepest && i < OLI_HEADING_LEVELS; ++i) h += g_state.level_spacing[i];
    // The gap between number and text is added to the summed spacings; with four levels of style 1
    // it is 1.12 + 0.2 = 1.32 cm.
    switch (deepest) {
        case 3: return h + 0.3;
        case 4: return h + 0.2;
        default: return h + 0.35;
    }
}

// Counts the heading of level l (1..6) and returns the number text "1.2.3.".
std::string Count_Level(int l) {
    // A heading deeper than announced raises the deepest level for good, which widens the indent
    // of this and the later headings until the numbering is initialised again.
    g_state.deepest_level = std::max(std::max(g_state.deepest_level, 1), l);
    ++g_state.level_counter[l - 1];
    // Deeper levels start again below a new heading: counters 2, 3, 1 become 2, 4, 0 for a level 2
    // heading, which gives "2.4.". A skipped level shows as zero, as in "1.0.1.".
    for (int i = l; i < OLI_HEADING_LEVELS; ++i) g_state.level_counter[i] = 0;
    std::string number;
    for (int i = 0; i < l; ++i) number += std::to_string(g_state.level_counter[i]) + ".";
    return number;
}

// Needs a level of at least 1, because Count_Level indexes with l - 1; Heading_Body deals with
// level 0 before it gets here.
void Heading_Paragraph_Form(FILE* oli, int level, const std::string& text, bool bookmark, int kind) {
    const int l = std::min(level, OLI_HEADING_LEVELS);
    // Counting comes before the test of the write switch, so a heading that is only counted still
    // advances the numbers.
    const std::string number = Count_Level(l);
    const bool level_1 = l == 1;
    const int style = level_1 ? 5 : 4;
    if (level_1) g_state.base_indent = 0.0;
    if (!oli) return;

    // The heading itself starts at the base indent; the hanging margin left by the previous
    // heading has to be taken back first.
    if (g_state.write_switch) {
        g_state.left_margin = static_cast<float>(g_state.base_indent);
        OLI_setMarginsCM(oli, 1, g_state.left_margin, g_state.right_margin);
        OLI_setYPositionCM(oli, 1, 0.254f);
        OLI_reserveSpaceCM(oli, 3.0f);
    }
    const double h = Hanging_Indent();

    std::string heading_text = text;
    std::string bookmark_text = text;
    if (!g_state.no_numbers) {
        // With numbers switched off the counters still run, but last_number keeps the number of
        // the last numbered heading.
        std::snprintf(g_state.last_number, sizeof g_state.last_number, "%s", number.c_str());
        const std::string mark = static_cast<const char*>("╬@"_cp);
        heading_text =
            mark + number +
            (g_state.numbers_without_hanging ? std::string(" ") : std::string(static_cast<const char*>("╬t"_cp))) +
            text;
        // The bookmark always has a blank after the number, whatever separator the printed heading
        // uses.
        bookmark_text = mark + number + " " + text;
    }
    // Stands before the return below so that a counted heading still gets its bookmark. Levels
    // beyond bookmark_max_level get none.
    if (bookmark && l <= g_state.bookmark_max_level) OLI_setBookmark(oli, kind, bookmark_text.c_str());
    if (!g_state.write_switch) return;

    Set_OLI_Para_Style(style);
    // The tab stop lies at the same distance as the margin set at the end, so heading text and
    // body text start in one column.
    if (h != 0.0) {
        const double tab[1] = {h};
        Set_OLI_Para_Tabs(17, nullptr, tab, 1);
    }
    if (level_1) Write_OLI_Text(oli, "%s\n", heading_text.c_str());
    else Write_OLI_Text(oli, "╬H%s╬r\n"_cp, heading_text.c_str());
    if (level_1) {
        Add_OLI_Para_Space(0.1);
        End_OLI_Paragraph(oli);
        OLI_setYPositionCM(oli, 1, 0.1f);
    } else {
        End_OLI_Paragraph(oli);
    }
    // The body text is indented to the heading's text, not to its number.
    g_state.left_margin = static_cast<float>(h + g_state.base_indent);
    OLI_setMarginsCM(oli, 1, g_state.left_margin, g_state.right_margin);
}

// Draws the heading as a graphic block 17 cm wide, with each piece of text placed by coordinates.
// Like the paragraph form it needs a level of at least 1.
void Heading_Old_Form(FILE* oli, int level, const std::string& text, bool bookmark, int kind) {
    const int l = std::min(level, OLI_HEADING_LEVELS);
    const std::string number = Count_Level(l);
    const bool doubled = l == 2 || l == 3;
    const double height = l == 1 ? 0.8 : 0.7;
    const double text_line = l == 1 ? 0.2 : 0.1;
    const int font = l == 1 ? 5 : 4;
    if (l == 1) g_state.base_indent = 0.0;
    if (!oli) return;

    OLI_setMarginsCM(oli, 1, static_cast<float>(g_state.base_indent), g_state.right_margin);
    OLI_reserveSpaceCM(oli, 3.0f);
    Print_to_File(oli, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Print_to_File(oli, "-1\n");
    Print_to_File(oli, " %lf %lf %lf %lf\n", 0.0, 17.0, 0.0, height);
    Print_to_File(oli, " 7 %d\n", font);

    auto text_line_at = [&](double x, const std::string& t) {
        const int copies = doubled ? 4 : 1;
        // For levels 2 and 3 the text is written four times, at offsets (0, 0), (0.01, 0), (0,
        // 0.01) and (0.01, 0.01); bit 0 of c shifts x and bit 1 shifts y. Other levels are written
        // once.
        for (int c = 0; c < copies; ++c) {
            const double dx = (c & 1) ? 0.01 : 0.0;
            const double dy = (c & 2) ? 0.01 : 0.0;
            Print_to_File(oli, " 2 %lf %lf «%s»\n"_cp, x + dx, text_line + dy, t.c_str());
        }
    };
    double text_x = 0.0;
    if (!g_state.no_numbers) std::snprintf(g_state.last_number, sizeof g_state.last_number, "%s", number.c_str());
    if (g_state.no_numbers) {
        text_line_at(0.0, text);
    } else if (g_state.numbers_without_hanging) {
        text_line_at(0.0, number + " " + text);
    } else {
        // Each part of the number is a text of its own: with a spacing of 0.28, "2.4.1." has its
        // parts at 0, 0.28 and 0.56 cm, and the heading text follows at the common indent.
        for (int i = 0; i < l; ++i)
            text_line_at(i * g_state.level_spacing[i], std::to_string(g_state.level_counter[i]) + ".");
        text_x = Hanging_Indent();
        text_line_at(text_x, text);
    }
    Print_to_File(oli, " -1\n");
    if (bookmark && l <= g_state.bookmark_max_level) {
        // In this form the bookmark carries the text without its number, and a second, empty
        // bookmark of the old form kind follows it.
        OLI_setBookmark(oli, kind, text.c_str());
        OLI_setBookmark(oli, OLI_BOOKMARK_OLD_FORM, "");
    }
    OLI_setYPositionCM(oli, 1, -0.6f);
    const bool flush_left = g_state.numbers_without_hanging || g_state.base_indent != 0.0;
    // text_x is still 0 when numbers are off, so only hanging numbers move the body text to the
    // right.
    g_state.left_margin = static_cast<float>(flush_left ? 0.0 : text_x);
    OLI_setMarginsCM(oli, 1, g_state.left_margin, g_state.right_margin);
}

// The body of a heading: text, level 0 line or numbered heading.
void Heading_Body(FILE* oli, int level, bool bookmark, int kind, const char* format, va_list args) {
    const std::string text = Format_Heading_Text(format, args);
    if (level == 0) {
        // A level 0 line is neither counted nor bookmarked. It borrows paragraph style 4 and puts
        // the caller's style back afterwards.
        const int saved_style = Get_OLI_Para_Style();
        OLI_setYPositionCM(oli, 1, 0.114f);
        if (saved_style != 4) Set_OLI_Para_Style(4);
        Write_OLI_Text(oli, "╬H%s╬r\n"_cp, text.c_str());
        End_OLI_Paragraph(oli);
        if (saved_style != 4) Set_OLI_Para_Style(saved_style);
        return;
    }
    // The layout number is asked for at every heading, so the form follows the layout in force at
    // that moment.
    if (Get_OLI_Layout_Number() > OLI_LAYOUT_PARAGRAPHS) Heading_Paragraph_Form(oli, level, text, bookmark, kind);
    else Heading_Old_Form(oli, level, text, bookmark, kind);
    if (level == 1) OLI_setYPositionCM(oli, 1, -0.19f);
}

void Heading_With_Folders(FILE* oli, int level, const char* format, va_list args) {
    if (!oli || level < 0) return;
    // Folders stop one level above the deepest bookmark, so that a folder has a level of bookmarks
    // to hold. The defaults give min(2 - 1, 3) = 1: level 1 opens folders and level 2 is a plain
    // bookmark inside.
    const int limit = std::min(g_state.bookmark_max_level - 1, g_state.folder_level);
    int kind = OLI_BOOKMARK_PLAIN;
    if (level >= 1 && level <= limit) {
        // Folders of the same or a deeper level must be closed before the new one opens. With
        // level 2 open, a level 1 heading closes 2 - 1 + 1 = 2 folders, and another level 2
        // heading closes one.
        if (g_state.open_folder_level >= level)
            for (int i = 0; i < g_state.open_folder_level - level + 1; ++i)
                OLI_setBookmark(oli, OLI_BOOKMARK_CLOSE_FOLDER, nullptr);
        g_state.open_folder_level = level;
        kind = OLI_BOOKMARK_OPEN_FOLDER;
    }
    Heading_Body(oli, level, true, kind, format, args);
}

}  // namespace

// Starts the numbering afresh and forgets open folders without writing their closings, so
// Close_OLI_Bookmark_Folders has to come first. Margins, position slots and the last number stay
// as they are.
void Init_OLI_Heading_Numbering(int deepest_level, int level_style, unsigned flags) {
    for (int& c : g_state.level_counter) c = 0;
    g_state.deepest_level = std::min(deepest_level, OLI_HEADING_LEVELS);
    for (int i = 0; i < OLI_HEADING_LEVELS; ++i) {
        g_state.level_style[i] = level_style;
        g_state.level_spacing[i] = Spacing_Of_Style(level_style);
    }
    g_state.open_folder_level = -1;
    g_state.numbers_without_hanging = (flags & 0x1) ? 1 : 0;
    g_state.no_numbers = (flags & 0x2) ? 1 : 0;
}

void Set_OLI_Bookmark_Max_Level(int level) { g_state.bookmark_max_level = level; }
void Set_OLI_Bookmark_Folder_Level(int level) { g_state.folder_level = level; }

// The array must hold at least deepest_level entries. A null array keeps the styles and only works
// out the spacings again.
void Set_OLI_Heading_Level_Styles(const int styles[]) {
    if (g_state.deepest_level > 0 && styles)
        for (int i = 0; i < g_state.deepest_level; ++i) g_state.level_style[i] = styles[i];
    for (int i = 0; i < OLI_HEADING_LEVELS; ++i) g_state.level_spacing[i] = Spacing_Of_Style(g_state.level_style[i]);
}

void Switch_OLI_Heading_Numbers_Off() { g_state.no_numbers = 1; }
void Switch_OLI_Heading_Numbers_On() { g_state.no_numbers = 0; }
int Get_OLI_Heading_Counter(int level) { return g_state.level_counter[Clamp_Level(level) - 1]; }
// Sets the number already used: after a value of 4 the next heading of that level becomes 5.
// Deeper counters are left alone.
void Set_OLI_Heading_Counter(int level, int value) { g_state.level_counter[Clamp_Level(level) - 1] = value; }
void Increment_OLI_Heading_Counter(int level) { ++g_state.level_counter[Clamp_Level(level) - 1]; }
const char* Get_OLI_Last_Heading_Number() { return g_state.last_number; }

void Write_OLI_Heading(FILE* oli, int level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Heading_With_Folders(oli, level, format, args);
    va_end(args);
}

// Passes the caller's bookmark kind straight on. No folder is closed and open_folder_level does
// not change, so a caller that opens a folder this way must also close it.
void Write_OLI_Heading_Bookmark(FILE* oli, int level, int kind, const char* format, ...) {
    if (!oli || level < 0) return;
    va_list args;
    va_start(args, format);
    Heading_Body(oli, level, true, kind, format, args);
    va_end(args);
}

// Takes part in the numbering like other headings but leaves no bookmark.
void Write_OLI_Heading_Plain(FILE* oli, int level, const char* format, ...) {
    if (!oli || level < 0) return;
    va_list args;
    va_start(args, format);
    Heading_Body(oli, level, false, OLI_BOOKMARK_PLAIN, format, args);
    va_end(args);
}

// Clears the write switch for this one call; the paragraph form then counts, stores the number and
// sets the bookmark, but returns before the text.
void Count_OLI_Heading(FILE* oli, int level, const char* format, ...) {
    g_state.write_switch = 0;
    va_list args;
    va_start(args, format);
    Heading_With_Folders(oli, level, format, args);
    va_end(args);
    g_state.write_switch = 1;
}

void Close_OLI_Bookmark_Folders(FILE* oli) {
    if (!oli) return;
    // Writes one closing for each level from 1 to the open one, and nothing while the level is -1.
    for (int i = 1; i <= g_state.open_folder_level; ++i) OLI_setBookmark(oli, OLI_BOOKMARK_CLOSE_FOLDER, nullptr);
}

// Takes the lowest free slot. The caller must give it back with Pop_OLI_Y_Position or
// Free_OLI_Y_Position_Slot, as there are only ten.
int Push_OLI_Y_Position(FILE* oli) {
    if (!oli) return -1;
    for (int slot = 0; slot < OLI_Y_POSITION_SLOTS; ++slot) {
        if (!g_state.position_slot_used[slot]) {
            g_state.position_slot_used[slot] = 1;
            OLI_storeYPosition(oli, slot);
            return slot;
        }
    }
    Print_Console_Message("Fehler in 'uboliwrt': Kein Positionierungsindex mehr frei!\n");
    std::fflush(nullptr);
    // Pop and Restore ignore -1, so a caller may pass this result on unchecked.
    return -1;
}

// Returns to the stored position and frees the slot; a slot that is not in use moves nothing.
void Pop_OLI_Y_Position(FILE* oli, int slot) {
    if (!oli || slot < 0 || slot >= OLI_Y_POSITION_SLOTS) return;
    if (g_state.position_slot_used[slot]) OLI_restoreYPosition(oli, slot);
    g_state.position_slot_used[slot] = 0;
}

// Keeps the slot in use, so the same position can be returned to several times, for instance for
// columns side by side.
void Restore_OLI_Y_Position(FILE* oli, int slot) {
    if (!oli || slot < 0 || slot >= OLI_Y_POSITION_SLOTS) return;
    if (g_state.position_slot_used[slot]) OLI_restoreYPosition(oli, slot);
}

void Free_OLI_Y_Position_Slot(int slot) {
    if (slot >= 0 && slot < OLI_Y_POSITION_SLOTS) g_state.position_slot_used[slot] = 0;
}

void Clear_OLI_Y_Position_Slots() {
    for (int& used : g_state.position_slot_used) used = 0;
}

// Both margins go out in one call, so the other one is taken from the state. With a null file the
// stored margin stays unchanged too.
void Set_OLI_Left_Margin(FILE* oli, double cm) {
    if (!oli) return;
    g_state.left_margin = static_cast<float>(cm);
    OLI_setMarginsCM(oli, 1, g_state.left_margin, g_state.right_margin);
}

void Set_OLI_Right_Margin(FILE* oli, double cm) {
    if (!oli) return;
    g_state.right_margin = static_cast<float>(cm);
    OLI_setMarginsCM(oli, 1, g_state.left_margin, g_state.right_margin);
}

double Get_OLI_Left_Margin() { return g_state.left_margin; }
double Get_OLI_Right_Margin() { return g_state.right_margin; }
double Get_OLI_Text_Width() { return g_state.text_width; }
void Set_OLI_Text_Width(double cm) { g_state.text_width = cm; }

int Get_OLI_Chars_Per_Line(unsigned font_index) {
    // The table holds the characters for the full text width; an index beyond it counts as 96.
    const int n = font_index > 10 ? 96 : g_state.chars_per_line[font_index];
    if (g_state.text_width == 0.0) return n;
    // Scales by the width left beside the margin: 106 characters at a 1.14 cm margin and 17 cm
    // width give 106 * 15.86 / 17 = 98.9, rounded to 99. The test above keeps a zero width out of
    // the division.
    return static_cast<int>(std::lround(n * (g_state.text_width - g_state.left_margin) / g_state.text_width));
}

void Set_OLI_Y_Position(FILE* oli, double cm) {
    if (oli) OLI_setYPositionCM(oli, 1, static_cast<float>(cm));
}
// Converts lines to cm, so 2 lines are 0.76 cm.
void Set_OLI_Y_Position_Lines(FILE* oli, double lines) {
    if (oli) OLI_setYPositionCM(oli, 1, static_cast<float>(lines * 0.38));
}
void Reserve_OLI_Space_Lines(FILE* oli, double lines) {
    if (oli) OLI_reserveSpaceCM(oli, static_cast<float>(lines * 0.38));
}
void Reserve_OLI_Space_Small_Lines(FILE* oli, double lines) {
    if (oli) OLI_reserveSpaceCM(oli, static_cast<float>(lines * 0.286));
}
void Set_OLI_Y_Position_Mode4(FILE* oli) {
    if (oli) OLI_setYPositionCM(oli, 4, 0.0f);
}
