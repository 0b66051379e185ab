// Print-list renderer, text bytes: the tokens and numbers of a record line and the inline
// marks of a text line (bold, italic, underline, sub- and superscript, colour, tabs and the
// cell graphics of table rows), decoded from code-page bytes to UTF-8 pieces.
#pragma once

#include "platform/vemowin/olirender_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace olirender {

// Blanks, tabs and carriage returns removed at both ends.
std::string_view Trim(std::string_view s);
bool Blank(std::string_view s);

// Splits at blanks (tabs and carriage returns count as blanks).
std::vector<std::string_view> Tokens(std::string_view s);
// The first of them; empty for a line of blanks alone.
std::string_view First_Token(std::string_view s);

// A decimal or 0x-hexadecimal number, finite, the whole token; false leaves v as it was.
bool To_Double(std::string_view t, double* v);

// True when the line holds numbers only (at least one); they are appended to out (when not null).
bool Numbers(std::string_view line, std::vector<double>* out);

// v as an integer between lo and hi (NaN gives lo).
int Clamp_Int(double v, int lo, int hi);
// A number of the print list used as an integer; values beyond the int range saturate.
int Int_Of(double v);
// A flag word of the print list; negative values give 0, values beyond 64 bits saturate.
unsigned long long Flags_Of(double v);
// v between lo and hi (NaN gives lo).
double Clamp(double v, double lo, double hi);

// The look an inline mark gives the text that follows it.
struct Span {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool small = false;
    int script = 0;  // -1 subscript, +1 superscript
    Rgb colour;
    bool operator==(const Span& o) const {
        return bold == o.bold && italic == o.italic && underline == o.underline && small == o.small &&
               script == o.script && colour.r == o.colour.r && colour.g == o.colour.g && colour.b == o.colour.b;
    }
};

// One piece of a text line: a run of text in one look, a tab, or a cell graphic of a table row.
struct Piece {
    enum Kind { Text, Tab, CellLine, CellBar } kind = Text;
    std::string utf8;
    Span span;
    std::vector<double> values;  // CellLine: 0 x1 y1 x2 y2; CellBar: pattern x1 x2 from to
};

// The pieces of a text line, its marks interpreted (control bytes are dropped).
std::vector<Piece> Parse_Runs(std::string_view bytes);

}  // namespace olirender
