// Print-list renderer, text layout: the text lines of paragraphs, tables and captions set
// into a box on the page, with their tab stops, wrapping at blanks and the cell graphics of
// table rows. Every line is placed at the builder's position and moves it down.
#pragma once

#include "platform/vemowin/olirender_fonts.h"
#include "platform/vemowin/olirender_page.h"
#include "platform/vemowin/olirender_records.h"
#include "platform/vemowin/olirender_text.h"

#include <string>
#include <string_view>
#include <vector>

namespace olirender {

// What the text flow needs to know about the box it fills (cm from the left paper edge).
struct FlowBox {
    double left = 0.0;          // first line starts here
    double right = 0.0;         // wrap limit
    double tab_origin = 0.0;    // tab stops count from here
    std::vector<double> tabs;   // tab stops, cm from tab_origin
    double tab_interval = 0.0;  // > 0: repeating stops
    double size = 0.3;          // em
    double line_height = 0.38;
    bool mono = true;
    bool bold = false;
    bool wrap = true;
    double table_right = 0.0;  // right end of a table row (cell graphics)
};

// Characters a text line takes (a tab counts 8), marks not counted.
int Visible_Chars(std::string_view bytes);

class TextFlow {
public:
    TextFlow(PageBuilder& page, Measurer& measure) : page_(page), measure_(measure) {}

    // One line of text as its own flow (captions, heading rows, rows).
    void Text_Line(const FlowBox& box, std::string_view bytes);

    // The box of a paragraph between the current margins.
    FlowBox Para_Box(const ParaFormat& fmt) const;
    // The box of table rows in the normal style scaled by scale, not wrapped.
    FlowBox Table_Box(double scale) const;

private:
    struct Flow {
        FlowBox box;
        double x = 0.0;
        double wrap_left = 0.0;
        double line_top = 0.0;
        bool line_open = false;
        bool line_empty = true;
        // segment being collected
        std::string seg;
        Span seg_span;
        double seg_x = 0.0;
    };

    static double Piece_Size(const Flow& f, const Span& s);
    static double Baseline(const Flow& f);
    void Flush(Flow& f);
    void Begin_Line(Flow& f);
    void End_Line(Flow& f);
    void Add_Text(Flow& f, const std::string& utf8, const Span& span);
    void Flow_Pieces(Flow& f, const std::vector<Piece>& pieces);
    void Flow_Tab(Flow& f, const Piece& p);
    // A word or a blank run of a wrapped line (or a tab or cell graphic: piece of its own kind).
    struct Flow_Token {
        const Piece* piece;
        std::string text;
        bool blank;
        bool glued;       // stays on the line of the word before it
        double width;     // cm
        double run_rest;  // first word of a run: width of the glued words after it, cm
    };
    std::vector<Flow_Token> Wrap_Tokens(const Flow& f, const std::vector<Piece>& pieces);
    void Flow_Word(Flow& f, const std::string& word, const Span& span, double run_rest);
    void Flow_Long_Word(Flow& f, const std::string& word, const Span& span, double size);
    void Cell_Graphic(Flow& f, const Piece& p);

    PageBuilder& page_;
    Measurer& measure_;
};

}  // namespace olirender
