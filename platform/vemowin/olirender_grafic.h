// Print-list renderer, drawings: the drawing steps of a "#SHOWGRAFIC" block (lines, polygons,
// hatched and shaded areas, texts, pictures, pen and colour settings) turned into items of the
// current page, and the block itself: its head, captions and the scale that fits it on the page.
//
// Drawing coordinates run in the block's own units with y upwards; Map takes them to cm on the
// page. A step the drawer does not understand is skipped and named in the diagnostics.
#pragma once

#include "platform/vemowin/olirender_fonts.h"
#include "platform/vemowin/olirender_page.h"
#include "platform/vemowin/olirender_picture.h"
#include "platform/vemowin/olirender_records.h"
#include "platform/vemowin/olirender_text.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace olirender {

class TextFlow;

inline constexpr double kGraficAfter = 0.5;  // paper left below a drawing or a diagram

// One drawing step: its line of the print list.
struct Op {
    int line;
    std::string_view text;
};

// The pen, fill and text settings of a drawing.
struct GState {
    double line_width = 0.018;
    std::vector<double> dash;
    int pattern = 64;
    Rgb line_colour, fill_colour;
    double text_height = 0.3;
    bool text_bold = false;
    double text_angle = 0.0;  // degrees
};

// Block-to-page mapping.
struct Map {
    double px = 0, py = 0, x1 = 0, y2 = 0, sx = 1, sy = 1, f = 1;
    // Far outside the paper nothing is seen; the clamp keeps cairo's fixed-point range.
    double X(double x) const { return Clamp(px + (x - x1) * sx * f, -1000.0, 1000.0); }
    double Y(double y) const { return Clamp(py + (y2 - y) * sy * f, -1000.0, 1000.0); }
};

// A line or polyline through pts (cm on the page) with the pen of g.
Item Line_Item(const GState& g, std::vector<double> pts);

class GraficDrawer {
public:
    GraficDrawer(PageBuilder& page, Measurer& measure, PictureSource& pictures)
        : page_(page), measure_(measure), pictures_(pictures), diagnose_(page.Diagnose()) {}

    // Draws the steps onto the current page.
    void Draw_Ops(const std::vector<Op>& ops, const Map& m);

    // A text of a drawing at (x, y) on the page: alignment code 200 + horizontal (1 left,
    // 2 centre, 4 right) + vertical (0 top, 8 middle, 24 bottom), + 256 for a text turned by
    // 90 degrees; -1 = left end of the base line at the point. f scales the text height.
    void Grafic_Text(const GState& g, double x, double y, double angle, int align, std::string_view bytes, double f);

private:
    struct State;
    struct Step;

    bool Shape_Step(Step& s, State& st, const Map& m);
    bool Text_Step(Step& s, State& st, const Map& m);
    bool Pen_Step(Step& s, State& st);
    bool Colour_Step(Step& s, State& st);
    void Fill_Item(const GState& g, std::vector<double> pts);
    void Picture_Symbol(const Op& op, const std::vector<double>& v, const Map& m);
    void Picture_Line(const std::vector<Op>& ops, std::size_t* k, const std::vector<double>& v, const Map& m);
    void Place_Image(const std::shared_ptr<cairo_surface_t>& image, double x, double y, double dpi, double w, double h);

    PageBuilder& page_;
    Measurer& measure_;
    PictureSource& pictures_;
    Diagnostics diagnose_;
};

// A "#SHOWGRAFIC" block whose command line l has been read: captions above, the drawing scaled
// down to fit the text area and the body height, captions below.
void Grafic_Block(const Line& l, RecordReader& records, PageBuilder& page, TextFlow& flow, GraficDrawer& drawer);

}  // namespace olirender
