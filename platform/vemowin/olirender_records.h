// Print-list renderer, records: the print list as numbered lines, read one record line after
// the other; the heads of paragraphs and the caption lines of tables, drawings and diagrams.
//
// A record runs up to the next command line (a line that starts with '#'). What a broken record
// lacks is named in the diagnostics with its line number.
#pragma once

#include "platform/vemowin/olirender_diagnostics.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace olirender {

struct Line {
    std::string_view text;  // without the line end; points into the bytes of the print list
    int number;             // 1-based
};

// The format of a paragraph, as its head record gives it.
struct ParaFormat {
    int style = 4;
    double space_before = 0.0;
    double indent = 0.0;
    double line_spacing = 1.0;
    int tab_count = 0;         // -1 one interval
    std::vector<double> tabs;  // characters of the paragraph's font from the left margin
};

struct Caption {
    std::string_view text;
    int kind;  // 0 above (title style), 1 title line, 2 below
};

class RecordReader {
public:
    // The bytes must outlive the reader: the lines point into them.
    RecordReader(std::string_view bytes, Diagnostics diagnose);

    bool At_End() const { return pos_ >= lines_.size(); }
    // Takes the next line, whatever it is; only when not At_End.
    Line Next() { return lines_[pos_++]; }
    // The next line without taking it; null at the end.
    const Line* Peek() const { return At_End() ? nullptr : &lines_[pos_]; }
    // Takes the line Peek shows.
    void Skip() { ++pos_; }
    // Gives the line taken last back.
    void Put_Back() { --pos_; }

    // The next line when it belongs to the record being read (no command line); else null.
    const Line* Record_Line();
    // Line number of the next line (of the last one at the end).
    int Where() const;
    // Reads a record line of numbers; at least min of them.
    bool Record_Numbers(std::vector<double>* v, std::size_t min);
    // Names what is wrong and skips the rest of a broken block up to the next command line.
    void Skip_Block(int line, const std::string& what);

    // The head record of a paragraph (flag word, style, the parts the flags announce, -1).
    bool Read_Para_Record(ParaFormat* fmt, int line);
    // The caption lines of a block: counts[0..2] lines of the kinds 0, 1 and 2 (all of kind 2
    // when first_kind is 2).
    bool Read_Captions(std::vector<Caption>* caps, const std::vector<double>& counts, int first_kind);

    const Diagnostics& Diagnose() const { return diagnose_; }

private:
    bool Read_Para_Tabs(ParaFormat* fmt, int line);

    std::vector<Line> lines_;
    std::size_t pos_ = 0;
    Diagnostics diagnose_;
};

}  // namespace olirender
