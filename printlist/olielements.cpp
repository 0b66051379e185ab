// Text blocks, title lines, column lines and the collected lists of the print list.
#include "printlist/olielements.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "base/rounding.h"
#include "base/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "printlist/olifile.h"
#include "printlist/oliheading.h"
#include "printlist/oliwriter.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

namespace {

constexpr std::size_t kElementTextMax = 254;
const char kMark = static_cast<char>(OLI_MARK_BYTE);

int text_block_style = 7;
int column_style = 7;
int strip_trailing_zeros = 0;
int text_block_switch = 1;
int title_switch = 1;
int symbol_list_switch = 1;
int literature_switch = 1;
std::string picture_folder;

struct OLI_COLUMN_STATE {
    int count = 0;
    int current = 0;
    bool active = false;
    bool restart = false;
    bool first_tab_skipped = false;
};
OLI_COLUMN_STATE columns;

struct OLI_SYMBOL_ENTRY {
    std::string symbol;             // at most 25 characters
    std::string explanation;        // at most 200
    std::string line;               // at most 235
    std::string shown_explanation;  // the explanation formatted with its arguments
};
constexpr std::size_t kMaxSymbols = 75;
std::vector<OLI_SYMBOL_ENTRY> symbols;
std::size_t symbol_mark = 0;

constexpr std::size_t kMaxReferences = 20;
std::vector<std::string> references;

struct MESSAGE_LIST {
    bool open = false;
    int mode = 1;
    int text_lines = 0;
    int blank_lines = 0;
    int widest = 0;
    std::vector<std::string> lines;
};
constexpr int kMaxMessageLines = 100;
std::vector<MESSAGE_LIST> message_lists;  // made on first use
double message_tabs[3] = {0.0, 0.0, 0.0};

std::string Vformat(const char* format, va_list args, std::size_t max) {
    if (!format) return {};
    std::vector<char> buf(max + 1);
    const int n = std::vsnprintf(buf.data(), buf.size(), format, args);
    if (n < 0) return {};
    return buf.data();
}

std::string With_Line_End(std::string text) {
    if (text.empty() || text.back() != '\n') text += '\n';
    return text;
}

bool Contains(const std::string& text, const char* piece) { return text.find(piece) != std::string::npos; }

void Strip_Zeros(std::string& t) {
    std::string out;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool point_after_digit =
            t[i] == '.' && i > 0 && std::isdigit(static_cast<unsigned char>(t[i - 1])) && i + 1 < t.size();
        if (!point_after_digit) {
            out += t[i];
            continue;
        }
        std::size_t j = i + 1;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j;
        std::string digits = t.substr(i + 1, j - i - 1);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (!digits.empty()) out += "." + digits;
        i = j - 1;
    }
    t = out;
}

void Title_Line(FILE* oli, int paragraph_style, const char* old_head, double old_step, const std::string& text) {
    if (Get_OLI_Layout_Number() > OLI_LAYOUT_PARAGRAPHS) {
        Set_OLI_Para_Style(paragraph_style);
        Write_OLI_Text(oli, "%s", With_Line_End(text).c_str());
        End_OLI_Paragraph(oli);
    } else {
        Print_to_File(oli, "%s", old_head);
        Print_to_File(oli, " %s", With_Line_End(text).c_str());
        Print_to_File(oli, " 0 0 0 0\n");
        OLI_setYPositionCM(oli, 1, static_cast<float>(old_step));
    }
}

void Ensure_Message_Lists() {
    if (message_lists.empty()) message_lists.resize(OLI_MESSAGE_LISTS);
}

MESSAGE_LIST* Open_List(unsigned index) {
    if (index >= OLI_MESSAGE_LISTS) return nullptr;
    Ensure_Message_Lists();
    MESSAGE_LIST& list = message_lists[index];
    list.open = true;
    list.text_lines = 0;
    list.blank_lines = 0;
    list.widest = 0;
    list.lines.clear();
    return &list;
}

bool Is_Blank_Line(const std::string& line) {
    const std::size_t n = std::min<std::size_t>(line.size(), 99);
    for (std::size_t i = 0; i < n; ++i)
        if (line[i] != ' ') return false;
    return true;
}

}  // namespace

void Set_OLI_Text_Block_Style(int style) { text_block_style = style; }
int Get_OLI_Text_Block_Style() { return text_block_style; }
int Get_OLI_Text_Block_Chars_Per_Line() {
    return Get_OLI_Chars_Per_Line(static_cast<unsigned>(Get_OLI_Text_Block_Style()));
}
void Set_OLI_Strip_Trailing_Zeros(int on) { strip_trailing_zeros = on; }
int Get_OLI_Strip_Trailing_Zeros() { return strip_trailing_zeros; }

int Is_In_OLI_Span(const char* text, char mark, int position) {
    if (!text || position <= 0) return 0;
    const std::string before(text, strnlen(text, static_cast<std::size_t>(position)));
    const std::string open_mark{kMark, mark};
    const std::string reset{kMark, 'r'};
    const auto last = before.rfind(open_mark);
    if (last == std::string::npos) return 0;
    return before.find(reset, last + 2) == std::string::npos ? 1 : 0;
}

void Replace_OLI_Text_Keeping_Spans(char* text, const char* pattern, const char* replacement, int size) {
    if (!text || !pattern || !*pattern || !replacement || size < 1) return;
    static constexpr char kSpanMarks[] = {'\\', '/', '_', 'u', 'b', 's'};
    const std::string source = text;
    const std::size_t plen = std::strlen(pattern);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = source.find(pattern, from)) != std::string::npos; from = at + plen) {
        out += source.substr(from, at - from);
        out += replacement;
        for (char m : kSpanMarks)
            if (Is_In_OLI_Span(source.c_str(), m, static_cast<int>(at))) out += std::string{kMark, m};
    }
    out += source.substr(from);
    std::snprintf(text, static_cast<std::size_t>(size), "%s", out.c_str());
}

void Write_OLI_Text_Block(FILE* oli, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = Vformat(format, args, kElementTextMax);
    va_end(args);
    if (strip_trailing_zeros) Strip_Zeros(text);
    std::vector<char> buf(text.size() * 4 + 20);
    std::snprintf(buf.data(), buf.size(), "%s", text.c_str());
    Replace_OLI_Text_Keeping_Spans(buf.data(), "²"_cp, "╬/2╬r"_cp, static_cast<int>(buf.size()));
    Replace_OLI_Text_Keeping_Spans(buf.data(), "·"_cp, "╬/3╬r"_cp, static_cast<int>(buf.size()));
    text = buf.data();
    if (!oli || !text_block_switch) return;
    if (Get_OLI_Layout_Number() > OLI_LAYOUT_PARAGRAPHS) {
        Set_OLI_Para_Style(text_block_style);
        Write_OLI_Text(oli, "%s", With_Line_End(text).c_str());
        End_OLI_Paragraph(oli);
        return;
    }
    const bool underscore = Contains(text, "╬_"_cp);
    Print_to_File(oli, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
    Print_to_File(oli, " %s", With_Line_End(text).c_str());
    if (underscore) Print_to_File(oli, " \n");
    Print_to_File(oli, "#END_OF_TEXT\n");
    if (underscore) OLI_setYPositionCM(oli, 1, -0.38f);
    OLI_setYPositionCM(oli, 1, -0.6011333f);
}

void Write_OLI_Text_Block_Mark(FILE* oli, const char* text, int no_mark) {
    Write_OLI_Text_Block(oli, "%s", text ? text : "");
    if (no_mark || !oli) return;
    const double left = Get_OLI_Left_Margin();
    OLI_setYPositionCM(oli, 1, -0.38f);
    Set_OLI_Left_Margin(oli, Get_OLI_Text_Width());
    Write_OLI_Text_Block(oli, "%s", static_cast<const char*>("╬b!!"_cp));
    Set_OLI_Left_Margin(oli, left);
}

void Write_OLI_Tabbed_Line(FILE* oli, double tab_cm, const char* text) {
    if (!oli) return;
    Set_OLI_Para_Style(text_block_style);
    const double tab[1] = {tab_cm};
    Set_OLI_Para_Tabs(50, nullptr, tab, 1);
    Write_OLI_Text(oli, "%s", text ? text : "");
    Clear_OLI_Para_Tabs();
    End_OLI_Paragraph(oli);
}

void Write_OLI_Title_Line(FILE* oli, const char* format, ...) {
    if (!oli || !title_switch) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args, kElementTextMax);
    va_end(args);
    Title_Line(oli, 3, "#SHOWTABLE\n 0 0 1\n", -0.85, text);
}

void Write_OLI_Title_Line_Always(FILE* oli, const char* format, ...) {
    if (!oli) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args, kElementTextMax);
    va_end(args);
    Title_Line(oli, 3, "#SHOWTABLE\n 0 0 1\n", -0.85, text);
}

void Write_OLI_Main_Title(FILE* oli, const char* format, ...) {
    if (!oli) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args, kElementTextMax);
    va_end(args);
    Title_Line(oli, 5, "#SHOWTABLE\n 1 0 0\n", -0.9, text);
}

const char* Compare_OLI_Values_Tolerance(double a, double b, int decimals, double tolerance) {
    const double d = Round_to_Decimals(a - b, decimals);
    if (d == 0.0) return "=";
    if (d > 0.0) return ">";
    if (Round_to_Decimals(std::fabs(a - b) - tolerance, decimals) <= 0.0) return "≈"_cp;
    return "<";
}

const char* Compare_OLI_Values(double a, double b, int decimals) {
    const double d = Round_to_Decimals(a - b, decimals);
    if (d == 0.0) return "=";
    return d > 0.0 ? ">" : "<";
}

void Set_OLI_Columns(int n, const double positions[]) {
    Set_OLI_Para_Style(column_style);
    if (n < 1 || !positions) {
        columns = OLI_COLUMN_STATE{};
        return;
    }
    const bool was_active = columns.active;
    const int stops = std::min(n, OLI_MAX_TAB_STOPS + 1);
    if (Round_to_Decimals(positions[0], 2) == 0.0) {
        if (stops > 1) Set_OLI_Para_Tabs(2, nullptr, positions + 1, stops - 1);
        else Clear_OLI_Para_Tabs();
        columns.first_tab_skipped = true;
    } else {
        Set_OLI_Para_Tabs(2, nullptr, positions, std::min(stops, OLI_MAX_TAB_STOPS));
        columns.first_tab_skipped = false;
    }
    columns.count = n;
    columns.current = 0;
    columns.active = true;
    columns.restart = was_active;
}

void Set_OLI_Columns_2(double p1, double p2) {
    const double p[2] = {p1, p2};
    Set_OLI_Columns(2, p);
}

void Set_OLI_Columns_3(double p1, double p2, double p3) {
    const double p[3] = {p1, p2, p3};
    Set_OLI_Columns(3, p);
}

void Write_OLI_Column_Cell(FILE* oli, const char* format, ...) {
    if (!columns.active) return;
    va_list args;
    va_start(args, format);
    const std::string cell = Vformat(format, args, kElementTextMax);
    va_end(args);
    const bool tab = !(columns.current == 0 && columns.first_tab_skipped);
    const bool last = columns.current == columns.count - 1;
    Write_OLI_Text(oli, "%s%s%s", tab ? static_cast<const char*>("╬t"_cp) : "", cell.c_str(), last ? "\n" : "");
    columns.current = last ? 0 : columns.current + 1;
}

void End_OLI_Columns(FILE* oli) {
    End_OLI_Paragraph(oli);
    columns = OLI_COLUMN_STATE{};
}

void Set_OLI_Column_Style(int style) { column_style = style; }
int Get_OLI_Column_Style() { return column_style; }

void Set_OLI_Picture_Folder(const char* folder) { picture_folder = folder ? std::string(folder).substr(0, 99) : ""; }

void Write_OLI_Font_Picture(FILE* oli, double width, double height, const char* name) {
    if (!oli || !name) return;
    Print_to_File(oli, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Print_to_File(oli, "-1\n");
    Print_to_File(oli, "0 %.1lf 0 %.1lf\n", width, height);
    Print_to_File(oli, " 27 0 %.1lf %%FONT%%\\%s%s\n", height, picture_folder.c_str(), name);
    Print_to_File(oli, "-1\n");
    OLI_setYPositionCM(oli, 1, -0.3f);
}

void Clear_OLI_Symbol_List() { symbols.clear(); }
int Get_OLI_Symbol_Count() { return static_cast<int>(symbols.size()); }

int Add_OLI_Symbol(const char* symbol, const char* explanation, ...) {
    if (!symbol) return 0;
    const std::string sym = std::string(symbol).substr(0, 25);
    for (const auto& e : symbols)
        if (e.symbol == sym) return 0;
    if (symbols.size() >= kMaxSymbols) return -1;  // full: refused, never overwrites an entry
    OLI_SYMBOL_ENTRY entry;
    entry.symbol = sym;
    entry.explanation = std::string(explanation ? explanation : "").substr(0, 200);
    // The line format holds symbol and explanation; the explanation may itself be a format, the
    // symbol is plain text: a per cent sign in it must not read an argument that is not there.
    std::string symbol_text;
    for (const char c : entry.symbol) symbol_text += c == '%' ? std::string("%%") : std::string(1, c);
    const std::string line_format =
        symbol_text + static_cast<const char*>("╬r - "_cp) + entry.explanation + static_cast<const char*>("╬r"_cp);
    va_list args;
    va_start(args, explanation);
    va_list copy;
    va_copy(copy, args);
    entry.line = Vformat(line_format.c_str(), args, 235);
    entry.shown_explanation = Vformat(entry.explanation.c_str(), copy, 200);
    va_end(copy);
    va_end(args);
    symbols.push_back(entry);
    return static_cast<int>(entry.line.size());
}

void Write_OLI_Symbol_List(FILE* oli) {
    if (!oli) return;
    if (!symbol_list_switch) {
        OLI_setYPositionCM(oli, 1, 0.19f);
        return;
    }
    if (symbols.empty()) return;
    OLI_setYPositionCM(oli, 1, 0.1f);
    int widest = 0;
    for (const auto& e : symbols) widest = std::max(widest, MT_String_Length(e.symbol.c_str()));
    column_style = 3;
    Set_OLI_Columns_2(0.0, 1.0 + widest);
    for (const auto& e : symbols) {
        Write_OLI_Column_Cell(oli, "%s", e.symbol.c_str());
        Write_OLI_Column_Cell(oli, "%s", e.shown_explanation.c_str());
    }
    End_OLI_Columns(oli);
}

void Clear_OLI_References() { references.clear(); }

int Add_OLI_Reference(const char* text) {
    if (!text) return 0;
    const std::string t = std::string(text).substr(0, 200);
    for (std::size_t i = 0; i < references.size(); ++i)
        if (references[i] == t) return static_cast<int>(i + 1);
    if (references.size() >= kMaxReferences) return 0;
    references.push_back(t);
    return static_cast<int>(references.size());
}

void Write_OLI_Literature_List(FILE* oli) {
    if (!oli || !literature_switch || references.empty()) return;
    const int n = static_cast<int>(references.size());
    OLI_reserveSpaceCM(oli, static_cast<float>((n + 3) * 0.286));
    Print_to_File(oli, "#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n");
    Print_to_File(oli, "0 0 -1 -1\n");
    Print_to_File(oli, "#END_OF_TEXT\n");
    OLI_setYPositionCM(oli, 1, -0.8f);
    OLI_setConvertionFlags(oli, 1);
    Print_to_File(oli, "#SHOWTABLE\n 0 0 %d\n", n);
    for (int i = 0; i < n; ++i)
        Print_to_File(oli, "  [%d] %s\n", i + 1, references[static_cast<std::size_t>(i)].c_str());
    Print_to_File(oli, "0 0 -1 -1\n");
    Print_to_File(oli, "#END_OF_TEXT\n");
    OLI_setConvertionFlags(oli, 0);
}

void Open_Message_List(unsigned index) {
    if (MESSAGE_LIST* list = Open_List(index)) list->mode = 1;
}

void Open_Message_List_2_Columns(unsigned index, double first_tab, double second_tab) {
    if (MESSAGE_LIST* list = Open_List(index)) {
        list->mode = 2;
        message_tabs[0] = first_tab;
        message_tabs[1] = second_tab;
    }
}

void Open_Message_List_3_Columns(unsigned index, double first_tab, double second_tab, double third_tab) {
    if (MESSAGE_LIST* list = Open_List(index)) {
        list->mode = 3;
        message_tabs[0] = first_tab;
        message_tabs[1] = second_tab;
        message_tabs[2] = third_tab;
    }
}

int Is_Message_List_Open(unsigned index) {
    if (index >= OLI_MESSAGE_LISTS || message_lists.empty()) return 0;
    return message_lists[index].open ? 1 : 0;
}

void Add_Message_List_Line(unsigned index, const char* format, ...) {
    if (!Is_Message_List_Open(index) || !format) return;
    MESSAGE_LIST& list = message_lists[index];
    if (list.text_lines + list.blank_lines >= kMaxMessageLines) return;
    // The whole format is used (a cut format could end inside a conversion); the line is cut.
    va_list args;
    va_start(args, format);
    const std::string line = Vformat(format, args, 299);
    va_end(args);
    list.lines.push_back(line);
    if (Is_Blank_Line(line)) {
        ++list.blank_lines;
        return;
    }
    ++list.text_lines;
    const int w = MT_String_Length(line.c_str());
    int candidate = -1;
    if (list.mode == 1) candidate = w;
    else if (list.mode == 2 && list.text_lines % 2 == 0) candidate = static_cast<int>(w + message_tabs[1]);
    else if (list.mode == 3 && list.text_lines % 3 == 0) candidate = static_cast<int>(w + message_tabs[2]);
    list.widest = std::max(list.widest, candidate);
}

const char* Get_Message_List_Line(unsigned index, int line) {
    if (!Is_Message_List_Open(index)) return "?????";
    const MESSAGE_LIST& list = message_lists[index];
    if (line < 0 || line >= static_cast<int>(list.lines.size())) return "";
    return list.lines[static_cast<std::size_t>(line)].c_str();
}

int Get_Message_List_Line_Count(unsigned index) {
    if (index >= OLI_MESSAGE_LISTS || message_lists.empty()) return 0;
    return message_lists[index].text_lines + message_lists[index].blank_lines;
}

void Write_Message_List(unsigned index, int style, FILE* oli) {
    if (!Is_Message_List_Open(index)) return;
    MESSAGE_LIST& list = message_lists[index];
    if (!oli) {
        list.open = false;
        return;
    }
    if (list.mode == 2 || list.mode == 3) {
        if (list.mode == 2) Set_OLI_Columns_2(message_tabs[0], message_tabs[1]);
        else Set_OLI_Columns_3(message_tabs[0], message_tabs[1], message_tabs[2]);
        for (const auto& line : list.lines) {
            if (Is_Blank_Line(line)) Add_OLI_Para_Space(0.19);
            else Write_OLI_Column_Cell(oli, "%s", line.c_str());
        }
        End_OLI_Columns(oli);
        list.mode = 1;
    } else {
        const bool block = style <= 3;
        if (block) Print_to_File(oli, "#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
        for (std::size_t i = 0; i < list.lines.size(); ++i) {
            const std::string& line = list.lines[i];
            if (Is_Blank_Line(line)) {
                Print_to_File(oli, " \n");
                continue;
            }
            const bool continuation = line[0] == '+';
            const char* text = line.c_str() + (continuation ? 1 : 0);
            switch (style) {
                case 1:
                    if (continuation) Print_to_File(oli, "   %s\n", text);
                    else Print_to_File(oli, " ╬/o╬r %s\n"_cp, text);
                    break;
                case 2:
                    if (continuation) Print_to_File(oli, "    %s\n", text);
                    else Print_to_File(oli, " %2d %s\n", static_cast<int>(i), text);
                    break;
                case 3:
                    if (continuation) Print_to_File(oli, "     %s !\n", text);
                    else Print_to_File(oli, " >>> %s !\n", text);
                    break;
                case 4:
                    if (!continuation) Write_OLI_Title_Line(oli, "%s", text);
                    break;
                default: Print_to_File(oli, " %s\n", text); break;
            }
        }
        if (block) Print_to_File(oli, "#END_OF_TEXT\n");
    }
    list.open = false;
}

static void Framed_Message_List(FILE* oli, int index, double width, double line_height, int style) {
    if (index < 0 || !Is_Message_List_Open(static_cast<unsigned>(index))) return;
    const MESSAGE_LIST& list = message_lists[static_cast<std::size_t>(index)];
    const double t = list.text_lines;
    const double b = list.blank_lines;
    double h = 0.0;
    if (list.mode == 2) h = (t / 2 + 0.8) * line_height + b * 0.19;
    else if (list.mode == 3) h = (t / 3 + 0.8) * line_height + b * 0.19;
    else h = (t + 0.8) * line_height + b * 0.38;
    if (width < 0.0) width = 0.18 * list.widest;
    if (!oli) {
        Write_Message_List(static_cast<unsigned>(index), 0, nullptr);
        return;
    }
    OLI_reserveSpaceCM(oli, static_cast<float>(h + 0.5));
    const int slot = Push_OLI_Y_Position(oli);
    // The frame: a graphic block of the list's size at scale 1 holding its outline.
    Write_OLI_ShowGrafic_Head_Uniform(oli, 0.0, 0.0, width, h, 1.0, 0.0, nullptr);
    Draw_OLI_Rectangle_Outline(0.0, 0.0, width, h);
    Print_to_File(oli, " -1\n");
    if (slot >= 0) Pop_OLI_Y_Position(oli, slot);
    OLI_setYPositionCM(oli, 1, 0.19f);
    const double left = Get_OLI_Left_Margin();
    Set_OLI_Left_Margin(oli, left + 0.3);
    Write_Message_List(static_cast<unsigned>(index), style, oli);
    Set_OLI_Left_Margin(oli, left);
}

void Write_OLI_Framed_Message_List(FILE* oli, int index, double width) {
    Framed_Message_List(oli, index, width, 0.38, 0);
}

void Write_OLI_Framed_Message_List_Titles(FILE* oli, int index, double width) {
    const int saved = title_switch;
    title_switch = 1;
    Framed_Message_List(oli, index, width, 0.286, 4);
    title_switch = saved;
}

int Is_In_OLI_Subscript(const char* text, int position) { return Is_In_OLI_Span(text, '\\', position); }
int Is_In_OLI_Superscript(const char* text, int position) { return Is_In_OLI_Span(text, '/', position); }
int Is_In_OLI_Underscore_Span(const char* text, int position) { return Is_In_OLI_Span(text, '_', position); }
int Is_In_OLI_Bold_Span(const char* text, int position) { return Is_In_OLI_Span(text, 'b', position); }
int Is_In_OLI_S_Span(const char* text, int position) { return Is_In_OLI_Span(text, 's', position); }

void Write_OLI_Tabbed_Line_Format(FILE* oli, double tab_cm, const char* format, ...) {
    if (!oli) return;
    va_list args;
    va_start(args, format);
    const std::string text = Vformat(format, args, kElementTextMax);
    va_end(args);
    Write_OLI_Tabbed_Line(oli, tab_cm, text.c_str());
}

void Write_OLI_Version_Title(FILE* oli, const char* program_folder) {
    const std::string folder = std::string(program_folder ? program_folder : "").substr(0, 99);
    const char* version = Read_OLI_Program_Version(folder.c_str());
    std::string text;
    if (version) {
        text = version;
    } else {
        std::string upper = folder;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        text = upper + " Version: ???";
    }
    if (text.empty() || !oli) return;
    const double left = Get_OLI_Left_Margin();
    // Right-aligned at 0.13333 cm per character of the title.
    Set_OLI_Left_Margin(oli, left + Get_OLI_Text_Width() + 1.0 - 0.13333 * static_cast<double>(text.size()));
    Write_OLI_Title_Line(oli, "%s", text.c_str());
    Set_OLI_Left_Margin(oli, left);
}

const char* Format_OLI_Comparison(double a, double b, int decimals, double tolerance, int type, const char* name,
                                  const char* unit) {
    static char result[512];
    // "a [unit] <sign> b [unit]"; the unit is copied, never taken as a format.
    const std::string u = unit && *unit ? std::string(" ") + unit : std::string();
    const char sign = Compare_OLI_Values_Tolerance(a, b, decimals, tolerance)[0];
    char va[64], vb[64];
    std::snprintf(va, sizeof va, "%.*f", decimals, a);
    std::snprintf(vb, sizeof vb, "%.*f", decimals, b);
    std::snprintf(result, sizeof result, "%s%s %c %s%s", va, u.c_str(), sign, vb, u.c_str());
    if (name && *name) {
        const double ra = Round_to_Decimals(a, decimals);
        const double rb = Round_to_Decimals(b, decimals);
        bool tail = false;
        double shown = a;
        if (type == 3) {
            tail = ra < rb;
            shown = b;
        } else if (type == 4) {
            tail = ra > rb;
            shown = b;
        } else if (type == 2) {
            tail = ra > rb;
            shown = a;
        } else {
            tail = ra < rb;
            shown = a;
        }
        if (tail) {
            // "  → name = value unit", the value at the decimals.
            char number[64];
            std::snprintf(number, sizeof number, "%.*f", decimals, shown);
            const std::string piece = std::string(static_cast<const char*>("  →"_cp)) + " " + name + " = " + number +
                                      " " + (unit ? unit : "");
            std::strncat(result, piece.c_str(), sizeof result - std::strlen(result) - 1);
        }
    }
    return result;
}

static bool Relation_Holds(const char* relation, double value, double limit, int decimals) {
    const double v = Round_to_Decimals(value, decimals);
    const double l = Round_to_Decimals(limit, decimals);
    const std::string r = relation ? relation : "";
    if (r == "<=" || r == "=<") return v <= l;
    if (r == ">=" || r == "=>") return v >= l;
    if (r == "<") return v < l;
    if (r == ">") return v > l;
    return true;
}

char* Format_OLI_Check_Text(const char* name, double value, const char* relation, double limit, int decimals,
                            char* buffer) {
    if (!buffer) return buffer;
    const char sign = Compare_OLI_Values(value, limit, decimals)[0];
    std::snprintf(buffer, 256, "%.*f %c %.*f", decimals, value, sign, decimals, limit);
    if (!Relation_Holds(relation, value, limit, decimals)) {
        const std::size_t used = std::strlen(buffer);
        std::snprintf(buffer + used, 256 - used, "  →  %s = %.*f"_cp, name ? name : "", decimals, limit);
    }
    return buffer;
}

int Write_OLI_Check_Line(FILE* oli, const char* prefix, double value, const char* relation, double limit, int decimals,
                         const char* unit, const char* ok_text, const char* fail_text) {
    const bool holds = Relation_Holds(relation, value, limit, decimals);
    char comparison[256];
    Format_OLI_Check_Text(prefix, value, relation, limit, decimals, comparison);
    const char* emphasis = holds ? "" : static_cast<const char*>("╬b"_cp);
    char line[1024];
    std::snprintf(line, sizeof line, "%s %s%s╬r %s %s%s"_cp, prefix ? prefix : "", emphasis, comparison,
                  unit ? unit : "", emphasis, holds ? (ok_text ? ok_text : "") : (fail_text ? fail_text : ""));
    const bool mark = !holds && fail_text && *fail_text && oli;
    Write_OLI_Text_Block_Mark(oli, line, mark ? 0 : 1);
    return holds ? 1 : 0;
}

int Trimmed_Length(const char* text) {
    if (!text) return 0;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') --n;
    return static_cast<int>(n);
}

void Write_OLI_Framed_Font_Picture(FILE* oli, double width, double height, const char* name) {
    if (!oli || !name) return;
    Print_to_File(oli, "\n#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    Print_to_File(oli, "-1\n");
    Print_to_File(oli, "0 %.1lf 0 %.1lf\n", width, height);
    Print_to_File(oli, " 27 0 %.1lf %%FONT%%\\%s\n", height, name);
    Print_to_File(oli, " 1  %lf %lf %lf %lf\n", 0.0, 0.0, width, 0.0);
    Print_to_File(oli, " 1  %lf %lf %lf %lf\n", width, 0.0, width, height);
    Print_to_File(oli, " 1  %lf %lf %lf %lf\n", width, height, 0.0, height);
    Print_to_File(oli, " 1  %lf %lf %lf %lf\n", 0.0, height, 0.0, 0.0);
    Print_to_File(oli, "-1\n");
    OLI_setYPositionCM(oli, 1, -0.3f);
}

int Add_OLI_Symbol_Number(const char* symbol_format, const char* explanation, int n) {
    char symbol[64];
    std::snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", n);
    return Add_OLI_Symbol(symbol, explanation, n);
}

int Add_OLI_Symbol_Reference(const char* symbol_format, const char* text_format, const char* reference) {
    const int i = Add_OLI_Reference(reference);
    char text[256];
    std::snprintf(text, sizeof text, text_format ? text_format : "", i);
    return Add_OLI_Symbol(symbol_format, text, reference);
}

int Add_OLI_Symbol_Number_Reference(const char* symbol_format, const char* text_format, int n, const char* reference) {
    char symbol[64];
    std::snprintf(symbol, sizeof symbol, symbol_format ? symbol_format : "", n);
    return Add_OLI_Symbol_Reference(symbol, text_format, reference);
}

void Mark_OLI_Symbol_List() { symbol_mark = symbols.size(); }
void Reset_OLI_Symbol_List_To_Mark() {
    if (symbol_mark < symbols.size()) symbols.resize(symbol_mark);
}
void Drop_OLI_Symbols(int n) {
    if (n <= 0) return;
    symbols.resize(symbols.size() > static_cast<std::size_t>(n) ? symbols.size() - static_cast<std::size_t>(n) : 0);
}

void Write_OLI_Symbol_List_Rows(FILE* oli) {
    if (!oli) return;
    if (!symbol_list_switch) {
        OLI_setYPositionCM(oli, 1, 0.19f);
        return;
    }
    if (symbols.empty()) return;
    const double tw = Get_OLI_Text_Width();
    const int limit = static_cast<int>(std::lround(160.0 * (tw - Get_OLI_Left_Margin()) / tw));
    std::vector<std::string> rows(1);
    for (const auto& e : symbols) {
        const std::string item = e.line + "     ";
        if (!rows.back().empty() && MT_String_Length((rows.back() + item).c_str()) > limit) rows.emplace_back();
        rows.back() += item;
    }
    OLI_setYPositionCM(oli, 1, 0.1f);
    for (const auto& row : rows) Write_OLI_Title_Line(oli, "%s", row.c_str());
    OLI_setYPositionCM(oli, 1, 0.4f);
}
