// Print-list renderer, fonts: the paragraph styles of the report and the advance widths of
// its texts (DejaVu Sans Mono for the report text, DejaVu Sans for the texts of drawings).
// Sizes in cm on the page.
#pragma once

#include "platform/vemowin/olirender_document.h"

#include <string>

typedef struct _cairo cairo_t;

namespace olirender {

inline constexpr double kMonoAdvance = 0.6021;  // advance of DejaVu Sans Mono per em

// Paragraph styles of the report: 4 normal text, 3 small one-line titles, 5 titles and level-1
// headings. The character sizes make 96, 125 and 73 characters fill the 17 cm text width, the
// counts the writers lay their lines out with.
struct StyleFont {
    double size;         // em, cm
    double line_height;  // cm
    bool bold;
};
constexpr StyleFont Style_Font(int style) {
    switch (style) {
        case 3: return {kTextWidthCm / 125.0 / kMonoAdvance, 0.286, false};
        case 5: return {kTextWidthCm / 73.0 / kMonoAdvance, 0.50, true};
        default: return {kTextWidthCm / 96.0 / kMonoAdvance, 0.38, false};
    }
}
inline constexpr StyleFont kNormal = Style_Font(4);
inline constexpr double kCharWidth = kTextWidthCm / 96.0;  // one character of the normal style

// Measures texts with cairo's unhinted metrics, the ones the drawing uses.
class Measurer {
public:
    Measurer();
    ~Measurer();
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    // Advance width of a UTF-8 text in cm at em size size.
    double Advance(const std::string& utf8, bool mono, bool bold, bool italic, double size);

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace olirender
