// Symbols, arrows, loads and diagrams of the graphic blocks.
#include "printlist/olisymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "base/geo2d.h"
#include "base/mem.h"
#include "base/rounding.h"
#include "base/textbytes.h"
#include "printlist/olidimension.h"
#include "printlist/oliplotfile.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

namespace {

OLI_GRAFIC_STATE& G() { return *Get_OLI_Grafic_State(); }
FILE* Block() { return G().block_file; }
double SX() { return G().x_reversed ? -1.0 : 1.0; }
double SY() { return G().y_mirrored ? -1.0 : 1.0; }
double Mx(double page) { return page / G().scale_x; }  // page length along x as model length
double My(double page) { return page / G().scale_y; }
double Mm(double page) { return page / G().max_scale; }

void Width(double w) { Print_to_File(Block(), " 6 %lf\n", w); }
void Width_Class(int c) { Print_to_File(Block(), " 4 %d\n", c); }
void Text_Height(double h) { Print_to_File(Block(), " 13 %lf\n", h); }
void Font(int f) { Print_to_File(Block(), " 8 %d\n", f); }

// Local points (page units) turned by angle (radians) and placed at (x0, y0) in model units.
void Place(int n, double* lx, double* ly, double x0, double y0, double angle) {
    Transform_Points_Back(lx, ly, n, x0, y0, angle, G().max_scale);
}

void Format_Text(char (&buffer)[255], const char* format, va_list args) {
    buffer[0] = '\0';
    if (format) std::vsnprintf(buffer, sizeof buffer, format, args);
}

void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, bool fill, bool outline) {
    double x[3] = {x0, x1, x2}, y[3] = {y0, y1, y2};
    if (fill) Fill_OLI_Polygon(3, x, y);
    if (outline) Draw_OLI_Polyline(3, x, y);
}

// Level triangle: apex at (x, y), base 0.22 size above, half base 0.16 size.
void Level_Triangle(double x, double y, double size, int pattern, bool outline_first) {
    const double hx = Mx(0.16 * size) * SX(), hy = My(0.22 * size) * SY();
    if (outline_first) {
        Triangle(x, y, x - hx, y + hy, x + hx, y + hy, false, true);
        Set_OLI_Fill_Pattern(pattern);
        Triangle(x, y, x - hx, y + hy, x + hx, y + hy, true, false);
    } else {
        Set_OLI_Fill_Pattern(pattern);
        Triangle(x, y, x - hx, y + hy, x + hx, y + hy, true, false);
        Triangle(x, y, x - hx, y + hy, x + hx, y + hy, false, true);
    }
}

void Level_Text(double x, double y, double size, const char* text) {
    Text_Height(0.24 * size);
    Set_OLI_Text_Angle(0);
    Draw_OLI_Text(x - Mx(0.14 * size) * SX(), y + My(0.33 * size) * SY(), text ? text : "");
}

// Arrow with its tip at (x, y) pointing along angle; length and head sizes in model units.
void Arrow(double x, double y, double angle, double length, double head_length, double head_width, int style) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double bx = x - head_length * c, by = y - head_length * s;
    const double nx = -s * head_width / 2, ny = c * head_width / 2;
    const double tx = x - length * c, ty = y - length * s;
    if (style == 0) {
        Draw_OLI_Line(x, y, tx, ty);
        Draw_OLI_Line(x, y, bx + nx, by + ny);
        Draw_OLI_Line(x, y, bx - nx, by - ny);
        return;
    }
    if (length > head_length) Draw_OLI_Line(bx, by, tx, ty);
    if (style == 2) {
        Set_OLI_Fill_Pattern(55);
        Triangle(x, y, bx + nx, by + ny, bx - nx, by - ny, true, false);
    }
    Triangle(x, y, bx + nx, by + ny, bx - nx, by - ny, false, true);
}

// Text at (x, y) aligned by the direction (degrees) of an arrow pointing away from it.
void Text_by_Direction(double x, double y, double angle, const char* text) {
    double deg = std::fmod(angle * 180 / std::numbers::pi, 360.0);
    if (deg < 0) deg += 360;
    int v = OLI_TEXT_MIDDLE, h = OLI_TEXT_RIGHT;
    if (deg < 45 || deg >= 315) {
        v = OLI_TEXT_MIDDLE;
        h = OLI_TEXT_RIGHT;
    } else if (deg < 135) {
        v = OLI_TEXT_BOTTOM;
        h = OLI_TEXT_CENTRE;
    } else if (deg < 225) {
        v = OLI_TEXT_MIDDLE;
        h = OLI_TEXT_LEFT;
    } else {
        v = OLI_TEXT_TOP;
        h = OLI_TEXT_CENTRE;
    }
    Draw_OLI_Upright_Text_Format(x, y, v, h, "%s", text ? text : "");
}

void Load_Arrows(double x1, double y1, double x2, double y2, double length1, double length2, int count,
                 double text_height, const char* text) {
    Width_Class(2);
    Set_OLI_Dash_Pattern(0);
    Set_OLI_Fill_Pattern(55);
    count = std::max(count, 3);
    const double sy = SY();
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
        const double len = (length1 + t * (length2 - length1)) * sy;
        const double head = 0.15 * len;
        Draw_OLI_Line(x, y + head, x, y + len);
        Triangle(x, y, x - head / 3, y + head, x + head / 3, y + head, true, false);
    }
    Draw_OLI_Line(x1, y1, x2, y2);
    Draw_OLI_Line(x1, y1 + length1 * sy, x2, y2 + length2 * sy);
    if (text && text[0]) {
        const double n = static_cast<double>(std::strlen(text));
        const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2 + (length1 + length2) / 4 * sy;
        const double w = Mx(0.75 * text_height * n) / 2, h = My(1.3 * text_height) / 2;
        Set_OLI_Fill_Pattern(0);
        Draw_OLI_Filled_Rectangle(cx - w, cy - h, cx + w, cy + h);
        Text_Height(text_height);
        Draw_OLI_Upright_Text_Centred(cx, cy, text);
    }
}

// Arrows of a load row; `kind` 0 normal to the line, 1 horizontal, 2 vertical, 3 inclined.
void Load_Row(double x1, double y1, double x2, double y2, double value1, double value2, int kind) {
    // Model y runs downwards in load rows.
    y1 = -y1;
    y2 = -y2;
    Save_OLI_Grafic_State();
    Width_Class(1);
    Set_OLI_Dash_Pattern(0);
    Draw_OLI_Line(x1, y1, x2, y2);
    const double length = std::hypot(x2 - x1, y2 - y1);
    const int count = std::max(static_cast<int>(length * 0.005), 1) + 1;
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double head = Mm(0.15), width = Mm(0.1);
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        const double v = value1 + t * (value2 - value1);
        if (std::fabs(v) < 1e-9) continue;
        const double x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
        double dir;
        switch (kind) {
            case 1: dir = 0; break;
            case 2: dir = -std::numbers::pi / 2; break;
            case 3: dir = phi - std::numbers::pi / 4; break;
            default: dir = phi - std::numbers::pi / 2; break;
        }
        if (v < 0) dir += std::numbers::pi;
        Arrow(x, y, dir, std::fabs(v), std::min(head, std::fabs(v)), width, 0);
    }
    Restore_OLI_Grafic_State();
}

}  // namespace

// ---- marks and symbols -------------------------------------------------------------------------

void Draw_OLI_Level_Mark(double x, double y, double length, const char* text, const char* subtext, int pattern,
                         double size) {
    Save_OLI_Grafic_State();
    Width(0.035 * size);
    Level_Triangle(x, y, size, pattern, true);
    Draw_OLI_Line(x - Mx(0.17 * size) * SX(), y, x + Mx(length * size) * SX(), y);
    Level_Text(x, y, size, text);
    Text_Height(0.2 * size);
    Font(0);
    Width(0.02 * size);
    Print_to_File(Block(), " 16 %lf\n", 0.05 * size / G().scale_x);
    Draw_OLI_Text(x + Mx(0.25 * size) * SX(), y + My(0.1 * size) * SY(), subtext ? subtext : "");
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Level_Triangle(double x, double y, const char* text, int filled, double size) {
    Save_OLI_Grafic_State();
    Level_Triangle(x, y, size, filled ? 64 : 0, false);
    Level_Text(x, y, size, text);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Level_Triangle_Underlined(double x, double y, const char* text, double size) {
    Save_OLI_Grafic_State();
    Level_Triangle(x, y, size, 64, false);
    Level_Text(x, y, size, text);
    const double y1 = y - My(0.08 * size) * SY(), y2 = y - My(0.16 * size) * SY();
    Draw_OLI_Line(x - Mx(0.16 * size), y1, x + Mx(0.16 * size), y1);
    Draw_OLI_Line(x - Mx(0.1 * size), y2, x + Mx(0.1 * size), y2);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Point_Marker(double x, double y, double angle_deg, int pattern, int circle, int base_line, double size) {
    Save_OLI_Grafic_State();
    const double a = -angle_deg * std::numbers::pi / 180;
    double tx[3] = {0, -0.08 * size, 0.08 * size}, ty[3] = {0, -0.15 * size, -0.15 * size};
    Place(3, tx, ty, x, y, a);
    Set_OLI_Fill_Pattern(pattern);
    Fill_OLI_Polygon(3, tx, ty);
    Width(0.015 * size);
    Draw_OLI_Polyline(3, tx, ty);
    if (base_line) {
        double bx[2] = {-0.08 * size, 0.08 * size}, by[2] = {-0.19 * size, -0.19 * size};
        Place(2, bx, by, x, y, a);
        Draw_OLI_Line(bx[0], by[0], bx[1], by[1]);
    }
    if (circle) {
        const double d = 0.065 * size / G().scale_x;
        Set_OLI_Fill_Pattern(0);
        Fill_OLI_Circle(x, y, d);
        Draw_OLI_Arc(x, y, d, 0, 360);
    }
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Hatched_Base(double x, double y, double angle_deg, double size) {
    Save_OLI_Grafic_State();
    const double a = -angle_deg * std::numbers::pi / 180;
    double bx[2] = {-0.15 * size, 0.15 * size}, by[2] = {0, 0};
    Place(2, bx, by, x, y, a);
    Width(0.015 * size);
    Draw_OLI_Line(bx[0], by[0], bx[1], by[1]);
    Width_Class(1);
    for (int k = 0; k < 6; ++k) {
        double sx[2] = {(-0.15 + 0.06 * k) * size, (-0.25 + 0.06 * k) * size}, sy[2] = {0, -0.1 * size};
        Place(2, sx, sy, x, y, a);
        Draw_OLI_Line(sx[0], sy[0], sx[1], sy[1]);
    }
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Double_Arrow_Dimension(double x1, double y1, double x2, double y2, const char* text, const char* value) {
    if (!text) text = "";
    if (!value) value = "";
    Save_OLI_Grafic_State();
    Width(0.017);
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double c = std::cos(phi), s = std::sin(phi);
    const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    if (text[0] == '\0') {
        const double g = static_cast<double>(std::strlen(value)) * 0.25 / (4 * G().max_scale);
        Draw_OLI_Line(x1, y1, xm - g * c, ym - g * s);
        Draw_OLI_Line(xm + g * c, ym + g * s, x2, y2);
    } else {
        Draw_OLI_Line(x1, y1, x2, y2);
    }
    const double h = Mm(0.35), spread = 18 * std::numbers::pi / 180;
    for (int side = -1; side <= 1; side += 2) {
        Draw_OLI_Line(x1, y1, x1 + h * std::cos(phi + side * spread), y1 + h * std::sin(phi + side * spread));
        Draw_OLI_Line(x2, y2, x2 - h * std::cos(phi + side * spread), y2 - h * std::sin(phi + side * spread));
    }
    Set_OLI_Text_Angle(phi);
    Text_Height(0.25);
    const double o = Mm(0.2);
    if (text[0] != '\0') {
        Draw_OLI_Centred_Text(xm - o * s, ym + o * c, text);
        Draw_OLI_Centred_Text(xm + o * s, ym - o * c, value);
    } else {
        Draw_OLI_Centred_Text(xm, ym, value);
    }
    Restore_OLI_Grafic_State();
}

int Draw_OLI_Reinforcement_Label(double x1, double y1, double x2, double y2, double size, int grade_index,
                                 int bar_index, double spacing, double area, double cover, double v, int number) {
    if (std::hypot(x2 - x1, y2 - y1) < 5) return 0;
    static const int kBars[10] = {6, 8, 12, 14, 16, 18, 20, 22, 25, 28};
    static const char* const kGrades[3] = {"BSt 220/340", "BSt 420S", "BSt 500S"};
    Save_OLI_Grafic_State();
    Width_Class(1);
    Set_OLI_Dash_Pattern(0);
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double c = std::cos(phi), s = std::sin(phi), e = Mm(size);
    Draw_OLI_Line(x1 - e * c, y1 - e * s, x2 + e * c, y2 + e * s);
    const double t = Mm(size * 0.565685) * 1.5;
    for (const double* p : {&x1, &x2}) {
        const double ex = *p, ey = (p == &x1) ? y1 : y2;
        Draw_OLI_Line(ex - 4 * s * e, ey + 4 * c * e, ex + 2 * s * e, ey - 2 * c * e);
        Draw_OLI_Line(ex - t * std::cos(phi + std::numbers::pi / 4), ey - t * std::sin(phi + std::numbers::pi / 4),
                      ex + t * std::cos(phi + std::numbers::pi / 4), ey + t * std::sin(phi + std::numbers::pi / 4));
    }
    Set_OLI_Text_Angle(phi);
    const double H = 2.1 * size;
    Text_Height(H);
    Font(6);
    const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    auto at = [&](double above, double* px, double* py) {
        *px = xm - Mm(above) * s;
        *py = ym + Mm(above) * c;
    };
    char text[96];
    double px, py;
    std::snprintf(text, sizeof text, "%5.2f cm", area);
    std::string area_text = std::string(text) + "²"_cp.str();
    at(1.0 * H, &px, &py);
    Draw_OLI_Centred_Text(px, py, area_text.c_str());
    const int bar = kBars[std::clamp(bar_index, 0, 9)];
    std::snprintf(text, sizeof text, "   %d/%4.1f", bar, spacing);
    at(-1.0 * H, &px, &py);
    Draw_OLI_Centred_Text(px, py, text);
    double bx, by;
    Transform_OLI_Grafic_Point(px - Mm(1.2 * H) * c, py - Mm(1.2 * H) * s, &bx, &by);
    Print_to_File(Block(), " 27 %.1f %.1f %%FONT%%\\%s\n", bx, by, "DURCHM.OCM");
    Text_Height(1.8 * size);
    std::snprintf(text, sizeof text, "C=%.0fcm V=%.0f", cover * 100, v);
    at(-2.2 * H, &px, &py);
    Draw_OLI_Centred_Text(px, py, text);
    const char* grade = kGrades[std::clamp(grade_index, 0, 2)];
    if (number >= 1) std::snprintf(text, sizeof text, "%s Nr. %i", grade, number);
    else std::snprintf(text, sizeof text, "%s", grade);
    at(2.2 * H, &px, &py);
    Draw_OLI_Centred_Text(px, py, text);
    Restore_OLI_Grafic_State();
    return 1;
}

void Draw_OLI_Section_Line(double x1, double y1, double x2, double y2, double side, const char* start_label,
                           const char* end_label) {
    Save_OLI_Grafic_State();
    Width(0.025);
    Print_to_File(Block(), " 38 %d %s %d\n", 4, "0.2 0.07 0.008 0.07", 0);
    Draw_OLI_Line(x1, y1, x2, y2);
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double c = std::cos(phi), s = std::sin(phi);
    const double head = Mm(0.26);
    struct END {
        double x, y, dir;
        const char* label;
    } ends[2] = {{x1, y1, 1, start_label}, {x2, y2, -1, end_label}};
    std::vector<END> labelled;
    for (const END& e : ends) {
        if (!e.label) continue;
        const double kx = e.x - 2 * side * s, ky = e.y + 2 * side * c;
        Draw_OLI_Line(e.x, e.y, kx, ky);
        Set_OLI_Fill_Pattern(64);
        const double tx = kx + e.dir * head * c, ty = ky + e.dir * head * s;
        Triangle(tx, ty, kx - head / 3 * s, ky + head / 3 * c, kx + head / 3 * s, ky - head / 3 * c, true, true);
        labelled.push_back({kx, ky, e.dir, e.label});
    }
    Set_OLI_Dash_Pattern(0);
    Text_Height(0.25);
    Font(6);
    for (const END& e : labelled) Draw_OLI_Upright_Text_Centred(e.x - Mm(0.3) * s, e.y + Mm(0.3) * c, e.label);
    Restore_OLI_Grafic_State();
}

// ---- arrows and loads --------------------------------------------------------------------------

void Draw_OLI_Arrow_Head(double x, double y, double angle, double length, double head_length, double head_width,
                         int style) {
    Save_OLI_Grafic_State();
    Arrow(x, y, angle, length, head_length, head_width, style);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Arrow_between_Points(double x1, double y1, double x2, double y2, double head_length, double head_width,
                                   int style) {
    Draw_OLI_Arrow_Head(x1, y1, std::atan2(y1 - y2, x1 - x2), std::hypot(x2 - x1, y2 - y1), head_length, head_width,
                        style);
}

void Draw_OLI_Labelled_Arrow(double x, double y, double angle, double length, double head_length, double head_width,
                             int style, double text_height, const char* text) {
    Save_OLI_Grafic_State();
    Arrow(x, y, angle, length, head_length, head_width, style);
    Text_Height(text_height);
    Font(6);
    Text_by_Direction(x - length * std::cos(angle), y - length * std::sin(angle), angle, text);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Moment_Arrow(double x, double y, double radius, double start_angle, double end_angle, double head_length,
                           double head_width, int style, double text_height, const char* text) {
    const double r = std::fabs(radius);
    Draw_OLI_Arc(x, y, 2 * r, start_angle * 180 / std::numbers::pi, (end_angle - start_angle) * 180 / std::numbers::pi);
    const double ex = x + r * std::cos(end_angle), ey = y + r * std::sin(end_angle);
    const double turn = end_angle >= start_angle ? 1.0 : -1.0;
    const double dir = end_angle + turn * std::numbers::pi / 2;
    Draw_OLI_Labelled_Arrow(ex + head_length * std::cos(dir), ey + head_length * std::sin(dir), dir, head_length,
                            head_length, head_width, style, text_height, text);
}

void Draw_OLI_Vertical_Load_Arrow(double x, double y, double length, const char* text) {
    Save_OLI_Grafic_State();
    const double len = length * SY(), head = 0.15 * len;
    Width_Class(2);
    Set_OLI_Dash_Pattern(0);
    Set_OLI_Fill_Pattern(55);
    Triangle(x, y, x - std::fabs(head) / 3, y + head, x + std::fabs(head) / 3, y + head, true, false);
    Draw_OLI_Line(x, y + head, x, y + len);
    Text_Height(0.22);
    Font(6);
    Draw_OLI_Upright_Text_Centred(x, y + len + 1.5 * head, text ? text : "");
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Horizontal_Load_Arrow(double x, double y, double length, const char* text) {
    Save_OLI_Grafic_State();
    const double head = 0.15 * length;
    Width_Class(2);
    Set_OLI_Dash_Pattern(0);
    Set_OLI_Fill_Pattern(55);
    Triangle(x, y, x + head, y - std::fabs(head) / 3, x + head, y + std::fabs(head) / 3, true, false);
    Draw_OLI_Line(x + head, y, x + length, y);
    Text_Height(0.22);
    Font(6);
    Draw_OLI_Upright_Text_Above(x + length + 1.5 * head, y, text ? text : "");
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Uniform_Line_Load(double x1, double y1, double x2, double y2, double length, double text_height,
                                const char* text) {
    Save_OLI_Grafic_State();
    const int count = static_cast<int>((x2 - x1) * 5 * G().max_scale + 1);
    Load_Arrows(x1, y1, x2, y2, length, length, count, text_height, text);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Trapezoid_Line_Load(double x1, double y1, double x2, double y2, double length1, double length2,
                                  double text_height, const char* text) {
    Save_OLI_Grafic_State();
    const int count = static_cast<int>((x2 - x1) * 0.5 * G().max_scale + 1);
    Load_Arrows(x1, y1, x2, y2, length1, length2, count, text_height, text);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Normal_Load_Row(double x1, double y1, double x2, double y2, double v1, double v2) {
    Load_Row(x1, y1, x2, y2, v1, v2, 0);
}
void Draw_OLI_Horizontal_Load_Row(double x1, double y1, double x2, double y2, double v1, double v2) {
    Load_Row(x1, y1, x2, y2, v1, v2, 1);
}
void Draw_OLI_Vertical_Load_Row(double x1, double y1, double x2, double y2, double v1, double v2) {
    Load_Row(x1, y1, x2, y2, v1, v2, 2);
}
void Draw_OLI_Inclined_Load_Row(double x1, double y1, double x2, double y2, double v1, double v2) {
    Load_Row(x1, y1, x2, y2, v1, v2, 3);
}

void Draw_OLI_Support_Symbol(const void*, unsigned type, double size, double x, double y, double length) {
    Save_OLI_Grafic_State();
    Width(0.02);
    const double half = length / 2;
    const bool plot = Is_Plot_File_Open();
    if (type <= 1) {
        // Stacked filled rectangles under the support line.
        const int patterns[2][2] = {{1, 19}, {11, 20}};
        const double h = My(0.1 * size);
        for (int k = 0; k < 2; ++k) {
            Set_OLI_Fill_Pattern(patterns[type][k]);
            if (plot) {
                Set_Plot_Pen(k);
                Set_Plot_Filling(3 * k);
            }
            Draw_OLI_Filled_Rectangle(x - half, y - k * h, x + half, y - (k + 1) * h);
        }
        Draw_OLI_Line(x - half, y, x + half, y);
    } else if (type <= 5) {
        // Hinged support: a six-point outline, turned by a quarter turn per type.
        const double s = size;
        double px[6] = {0, 0.15 * s, half * G().max_scale, half * G().max_scale, -half * G().max_scale, -0.15 * s};
        double py[6] = {0, -0.25 * s, -0.25 * s, -0.35 * s, -0.35 * s, -0.25 * s};
        px[5] = -half * G().max_scale;
        Place(6, px, py, x, y, (type - 2) * std::numbers::pi / 2);
        Set_OLI_Fill_Pattern(43);
        Fill_OLI_Polygon(6, px, py);
        Draw_OLI_Polyline(6, px, py);
    } else if (type <= 7) {
        Width(0.035);
        Draw_OLI_Line(x - half, y - My(0.1 * size), x + half, y - My(0.1 * size));
        if (type == 7) Draw_OLI_Line(x - half, y - My(0.2 * size), x + half, y - My(0.2 * size));
        Set_OLI_Fill_Pattern(64);
        Fill_OLI_Circle(x, y, Mx(0.2 * size));
        Draw_OLI_Arc(x, y, Mx(0.2 * size), 0, 360);
    } else {
        Width(0.015);
        Draw_OLI_Line(x - half, y, x + half, y);
    }
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Hatched_Band(double x1, double y1, double x2, double y2, double width, int side) {
    Save_OLI_Grafic_State();
    Width(0);
    Print_to_File(Block(), " 38 %d %s %d\n", 2, "0.01 0.55", 0);
    Set_OLI_Fill_Pattern(45);
    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double nx = -std::sin(phi), ny = std::cos(phi);
    // Side 0 left of the direction, 1 right, 2 centred on the line, 3 both sides.
    double a = 0, b = width;
    switch (side) {
        case 1:
            a = -width;
            b = 0;
            break;
        case 2:
            a = -width / 2;
            b = width / 2;
            break;
        case 3:
            a = -width;
            b = width;
            break;
        default: break;
    }
    double px[4] = {x1 + a * nx, x2 + a * nx, x2 + b * nx, x1 + b * nx};
    double py[4] = {y1 + a * ny, y2 + a * ny, y2 + b * ny, y1 + b * ny};
    PLOT_WRITER_STATE* ps = Get_Plot_Writer_State();
    FILE* plot = ps->plot_file;
    ps->plot_file = nullptr;  // the block gets the filled band, the plot file hatch lines
    Fill_OLI_Polygon(4, px, py);
    ps->plot_file = plot;
    if (plot && width > 0) {
        const int keep_pen = ps->pen, keep_type = ps->line_type;
        ps->pen = 0;
        ps->line_type = 0;
        const double length = std::hypot(x2 - x1, y2 - y1), c = std::cos(phi), s = std::sin(phi);
        const double span = b - a;
        for (double t = 0; t <= length + 1e-9; t += span) {
            // 45-degree stroke across the band from the near edge to the far edge.
            const double sx = x1 + t * c + a * nx, sy = y1 + t * s + a * ny;
            const double ex = sx + span * (nx + c), ey = sy + span * (ny + s);
            double qx[2] = {sx, ex}, qy[2] = {sy, ey};
            Transform_Points(qx, qy, 2, 0, 0, G().rotation_angle, 1);
            auto mirror = [](double v) { return G().y_mirrored ? G().y_sum - v : v; };
            Write_Plot_Line(qx[0], mirror(qy[0]), qx[1], mirror(qy[1]));
        }
        ps->pen = keep_pen;
        ps->line_type = keep_type;
    }
    Restore_OLI_Grafic_State();
}

// ---- labels ------------------------------------------------------------------------------------

namespace {
void Leader(double x, double y, double kx, double ky, double text_height, const char* text, bool level,
            int no_triangle) {
    const double n = static_cast<double>(std::strlen(text));
    Width_Class(1);
    Set_OLI_Dash_Pattern(0);
    if (Is_Plot_File_Open()) {
        Set_Plot_Pen(0);
        Set_Plot_Filling(5);
        Set_Plot_Font(4);
    }
    const double line = level ? Mx((n + 2) * 0.82 * text_height) : (1 + n) * text_height / G().scale_y;
    const double ex = kx + line * SX();
    const bool far = std::fabs(x - ex) < std::fabs(x - kx);
    Draw_OLI_Line(kx, ky, ex, ky);
    Draw_OLI_Line(x, y, far ? ex : kx, ky);
    const double ty = ky + My(0.2 * text_height) * SY();
    if (level) {
        Draw_OLI_Upright_Text_Format(kx + Mx(0.1 * text_height) * SX(), ty, OLI_TEXT_BOTTOM, OLI_TEXT_LEFT, "%s", text);
        if (!no_triangle) {
            const double tx = kx + Mx(0.96 * n * text_height) * SX();
            const double leg_x = Mx(text_height) * SX(), leg_y = My(text_height) * SY();
            Set_OLI_Fill_Pattern(1);
            if (Is_Plot_File_Open()) Set_Plot_Filling(0);
            Triangle(tx, ky, tx + leg_x, ky, tx, ky + leg_y, true, false);
            Width_Class(2);
            Triangle(tx, ky, tx + leg_x, ky, tx, ky + leg_y, false, true);
        }
    } else if (far) {
        Draw_OLI_Upright_Text_Format(ex - Mx(0.6 * text_height) * SX(), ty, OLI_TEXT_BOTTOM, OLI_TEXT_RIGHT, "%s",
                                     text);
    } else {
        Draw_OLI_Upright_Text_Format(kx + Mx(0.6 * text_height) * SX(), ty, OLI_TEXT_BOTTOM, OLI_TEXT_LEFT, "%s", text);
    }
}

void Trim_Text(char* text) {
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}
}  // namespace

void Draw_OLI_Leader_Label(double x, double y, double knee_x, double knee_y, double text_height, const char* format,
                           ...) {
    char text[255];
    va_list args;
    va_start(args, format);
    Format_Text(text, format, args);
    va_end(args);
    Trim_Text(text);
    Save_OLI_Grafic_State();
    Leader(x, y, knee_x, knee_y, text_height, text, false, 1);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Leader_Level_Label(double x, double y, double knee_x, double knee_y, int no_triangle, double text_height,
                                 const char* format, ...) {
    char text[255];
    va_list args;
    va_start(args, format);
    Format_Text(text, format, args);
    va_end(args);
    Trim_Text(text);
    Save_OLI_Grafic_State();
    Text_Height(text_height);
    Leader(x, y, knee_x, knee_y, text_height, text, true, no_triangle);
    Restore_OLI_Grafic_State();
}

// ---- value diagram -----------------------------------------------------------------------------

void Init_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* d, int n) {
    *d = OLI_VALUE_DIAGRAM{};
    d->fill_pattern = 11;
    d->dashed_base_line = 1;
    d->reserved_mode = 2;
    d->n = std::max(n, 0);
    d->positions = d->n ? static_cast<double*>(MEM_CALLOC(d->n, sizeof(double))) : nullptr;
    d->values = d->n ? static_cast<double*>(MEM_CALLOC(d->n, sizeof(double))) : nullptr;
    d->value_factor = 1.0;
    d->label_offset = 0.3;
    d->decimals = 2;
    d->side = 1;
}

void Copy_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* target, const OLI_VALUE_DIAGRAM* source) {
    if (target == source) return;
    Free_OLI_Value_Diagram(target);
    *target = *source;
    target->positions = target->values = nullptr;
    if (source->n > 0) {
        target->positions = static_cast<double*>(MEM_MALLOC(sizeof(double) * source->n));
        target->values = static_cast<double*>(MEM_MALLOC(sizeof(double) * source->n));
        std::memcpy(target->positions, source->positions, sizeof(double) * source->n);
        std::memcpy(target->values, source->values, sizeof(double) * source->n);
    } else {
        target->n = 0;
    }
}

void Free_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* d) {
    MEM_FREE(d->positions);
    MEM_FREE(d->values);
    d->positions = d->values = nullptr;
    d->n = 0;
}

void Draw_OLI_Value_Diagram(const OLI_VALUE_DIAGRAM* d) {
    const double length = std::hypot(d->end_x - d->start_x, d->end_y - d->start_y);
    if (d->n < 1 || length * G().max_scale < 0.1) return;
    const double phi = Calc_Direction_Angle(d->start_x, d->start_y, d->end_x, d->end_y);
    const double c = std::cos(phi), s = std::sin(phi);
    const double side = d->side ? -1.0 : 1.0;  // right of the line: against the left normal
    std::vector<double> px{d->end_x, d->start_x}, py{d->end_y, d->start_y};
    std::vector<double> cx(d->n), cy(d->n), bx(d->n), by(d->n);
    for (int i = 0; i < d->n; ++i) {
        const double t = std::clamp(d->positions[i], 0.0, length);
        const double off = d->values[i] * d->value_factor * side;
        bx[i] = d->start_x + t * c;
        by[i] = d->start_y + t * s;
        cx[i] = bx[i] - off * s;
        cy[i] = by[i] + off * c;
        px.push_back(cx[i]);
        py.push_back(cy[i]);
    }
    Save_OLI_Grafic_State();
    const int m = static_cast<int>(px.size());
    if (d->fill_pattern >= 0) {
        Set_OLI_Fill_Pattern(d->fill_pattern);
        Fill_OLI_Polygon(m, px.data(), py.data());
    }
    Width_Class(1);
    Set_OLI_Dash_Pattern(0);
    Draw_OLI_Polyline(m, px.data(), py.data());
    char format[16];
    std::snprintf(format, sizeof format, "%%.%df", std::clamp(d->decimals, 0, 9));
    for (int i = 0; i < d->n; ++i) {
        const bool end = i == 0 || i == d->n - 1;
        const bool turn = !end && ((d->values[i] - d->values[i - 1]) * (d->values[i + 1] - d->values[i]) < 0);
        if (!end && !turn) continue;
        const double v = d->values[i];
        const double dir = (v * side >= 0) ? 1.0 : -1.0;
        const double lo = Mm(d->label_offset) * dir;
        char label[64];
        std::snprintf(label, sizeof label, format, v);
        Draw_OLI_Upright_Text_Format(cx[i] - lo * s, cy[i] + lo * c, OLI_TEXT_MIDDLE, OLI_TEXT_CENTRE, "%s", label);
        if (std::fabs(v) > 0) {
            const double mx = (bx[i] + cx[i]) / 2, my = (by[i] + cy[i]) / 2, dd = 0.25 / G().scale_y;
            Set_OLI_Fill_Pattern(0);
            Fill_OLI_Circle(mx, my, dd);
            Draw_OLI_Arc(mx, my, dd, 0, 360);
            Draw_OLI_Upright_Text_Format(mx, my, OLI_TEXT_MIDDLE, OLI_TEXT_CENTRE, "%c", v > 0 ? '+' : '-');
        }
    }
    Width_Class(3);
    Draw_OLI_Line(d->start_x, d->start_y, d->end_x, d->end_y);
    if (d->dashed_base_line) {
        Width_Class(1);
        Set_OLI_Dash_Pattern(1);
        const double o = 0.1 / G().scale_y * -side;
        Draw_OLI_Line(d->start_x - o * s, d->start_y + o * c, d->end_x - o * s, d->end_y + o * c);
    }
    Restore_OLI_Grafic_State();
}

// ---- axes diagram ------------------------------------------------------------------------------

namespace {
bool diagram_open = false;

int Tick_Decimals(double step) { return step < 0.1 ? 2 : (step < 1 ? 1 : 0); }
}  // namespace

void Init_OLI_Axes_Diagram(OLI_AXES_DIAGRAM* d) {
    *d = OLI_AXES_DIAGRAM{};
    d->width = d->height = 5.0;
    d->left_margin = d->right_margin = d->bottom_margin = d->top_margin = 0.5;
    d->x_from = 0;
    d->x_to = 100;
    d->y_from = 0;
    d->y_to = 100;
    d->x_step = d->y_step = -1;
    d->orientation = 1;
}

int Open_OLI_Axes_Diagram(FILE* oli, const OLI_AXES_DIAGRAM* d) {
    const double xr = d->x_to - d->x_from, yr = d->y_to - d->y_from;
    const double w = d->width - d->left_margin - d->right_margin, h = d->height - d->bottom_margin - d->top_margin;
    if (!(Round_to_Decimals(xr, 3) > 0) || !(Round_to_Decimals(yr, 3) > 0) || !(w > 0) || !(h > 0)) {
        diagram_open = false;
        return 1;
    }
    diagram_open = true;
    const double sx = w / xr, sy = h / yr;
    Write_OLI_ShowGrafic_Head_Simple(oli, d->x_from - d->left_margin / sx, d->y_from - d->bottom_margin / sy,
                                     d->x_to + d->right_margin / sx, d->y_to + d->top_margin / sy, sx, sy);
    Text_Height(0.25);
    Print_to_File(Block(), " 16 %lf\n", 2.0);
    Set_OLI_Dash_Pattern(0);
    const double head_x = 0.2 / sx, head_y = 0.2 / sy;
    // Axes with filled heads.
    Set_OLI_Fill_Pattern(55);
    Draw_OLI_Line(d->x_from, d->y_from, d->x_to + 0.3 / sx, d->y_from);
    Triangle(d->x_to + 0.3 / sx, d->y_from, d->x_to + 0.3 / sx - head_x, d->y_from + head_y / 3,
             d->x_to + 0.3 / sx - head_x, d->y_from - head_y / 3, true, false);
    Draw_OLI_Line(d->x_from, d->y_from, d->x_from, d->y_to + 0.3 / sy);
    Triangle(d->x_from, d->y_to + 0.3 / sy, d->x_from - head_x / 3, d->y_to + 0.3 / sy - head_y, d->x_from + head_x / 3,
             d->y_to + 0.3 / sy - head_y, true, false);
    const double flip = d->label_side ? -1.0 : 1.0;
    if (d->x_axis_label)
        Draw_OLI_Upright_Text_Format(d->x_to + 0.3 / sx, d->y_from - flip * 0.45 / sy, OLI_TEXT_TOP,
                                     d->orientation == 3 ? OLI_TEXT_RIGHT : OLI_TEXT_CENTRE, "%s", d->x_axis_label);
    if (d->y_axis_label[0])
        Draw_OLI_Upright_Text_Format(d->x_from - flip * 0.15 / sx, d->y_to + 0.45 / sy, OLI_TEXT_BOTTOM,
                                     d->label_side ? OLI_TEXT_LEFT : OLI_TEXT_RIGHT, "%s", d->y_axis_label);
    Text_Height(0.2);
    char format[16];
    for (int axis = 0; axis < 2; ++axis) {
        const double step = axis == 0 ? d->x_step : d->y_step;
        if (!(step > 0)) continue;
        const double from = axis == 0 ? d->x_from : d->y_from, to = axis == 0 ? d->x_to : d->y_to;
        std::snprintf(format, sizeof format, "%%.%df", Tick_Decimals(step));
        const long first = static_cast<long>(std::ceil(from / step - 1e-9));
        for (long k = first; k * step <= to + 1e-9 && k - first < 1000; ++k) {
            const double v = k * step;
            if (std::fabs(v) < 1e-12) continue;  // 0 is left out
            char label[32];
            std::snprintf(label, sizeof label, format, v);
            Width_Class(2);
            Set_OLI_Dash_Pattern(0);
            if (axis == 0) {
                Draw_OLI_Line(v, d->y_from, v, d->y_from - 0.1 / sy);
                Draw_OLI_Upright_Text_Format(v, d->y_from - flip * 0.15 / sy, flip > 0 ? OLI_TEXT_TOP : OLI_TEXT_BOTTOM,
                                             OLI_TEXT_CENTRE, "%s", label);
                if (d->grid) {
                    Width_Class(1);
                    Set_OLI_Dash_Pattern(2);
                    Draw_OLI_Line(v, d->y_from, v, d->y_to);
                }
            } else {
                Draw_OLI_Line(d->x_from, v, d->x_from - 0.1 / sx, v);
                Draw_OLI_Upright_Text_Format(d->x_from - flip * 0.15 / sx, v, OLI_TEXT_MIDDLE,
                                             flip > 0 ? OLI_TEXT_RIGHT : OLI_TEXT_LEFT, "%s", label);
                if (d->grid) {
                    Width_Class(1);
                    Set_OLI_Dash_Pattern(2);
                    Draw_OLI_Line(d->x_from, v, d->x_to, v);
                }
            }
        }
    }
    Set_OLI_Dash_Pattern(0);
    return 0;
}

void Close_OLI_Axes_Diagram() {
    // Once closed, a second close must not end the enclosing block, nor a curve follow the diagram.
    if (diagram_open) Print_to_File(Block(), " -1\n");
    diagram_open = false;
}

void Write_OLI_Curve_Diagram(FILE* oli, int n, const double x[], const double y[], int x_dir, int y_dir, double width,
                             double height) {
    if (!diagram_open || n < 1) return;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // the ranges include 0
    for (int i = 0; i < n; ++i) {
        xmin = std::min(xmin, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin = std::min(ymin, y[i]);
        ymax = std::max(ymax, y[i]);
    }
    if (!(xmax - xmin > 0) || !(ymax - ymin > 0) || !(width > 0) || !(height > 0)) return;
    const double sx = width / (xmax - xmin), sy = height / (ymax - ymin);
    const double ex = 1 / sx, ey = 1 / sy;
    const bool xr = x_dir != 1, yr = y_dir != 1;
    Write_OLI_ShowGrafic_Head_Simple(oli, xr ? xmax + ex : xmin - ex, yr ? ymax + ey : ymin - ey,
                                     xr ? xmin - ex : xmax + ex, yr ? ymin - ey : ymax + ey, sx, sy);
    Draw_OLI_Line(xmin, 0, xmax, 0);
    Draw_OLI_Line(0, ymin, 0, ymax);
    std::vector<double> px(x, x + n), py(y, y + n);
    Draw_OLI_Polyline(-n, px.data(), py.data());
    Print_to_File(oli, " -1\n");
}

// ---- curves in a box ---------------------------------------------------------------------------

int Draw_OLI_Curve_in_Box(double x1, double y1, double x2, double y2, const double x[], const double y[], int n,
                          const char* y_label, const char* x_label, double text_height) {
    if (n < 2 || n > 100) return 0;
    const double xmin = *std::min_element(x, x + n), xmax = *std::max_element(x, x + n);
    if (xmax - xmin < 0.1) return 0;
    const double left = std::min(x1, x2) + Mx(text_height - 0.04), right = std::max(x1, x2);
    const double bottom = std::min(y1, y2) + (x_label && x_label[0] ? My(1.3 * text_height) : 0),
                 top = std::max(y1, y2);
    if ((right - left) * G().scale_x < 0.1 || (top - bottom) * G().scale_y < 0.1) return 0;
    double vmin = std::min(0.0, *std::min_element(y, y + n)), vmax = std::max(0.0, *std::max_element(y, y + n));
    if (vmax - vmin <= 0) vmax = vmin + 1;
    auto map_x = [&](double v) { return left + (v - xmin) / (xmax - xmin) * (right - left); };
    auto map_y = [&](double v) { return bottom + (v - vmin) / (vmax - vmin) * (top - bottom); };
    Save_OLI_Grafic_State();
    Set_OLI_Fill_Pattern(11);
    Width(0.015);
    std::vector<double> px, py;
    px.push_back(map_x(x[0]));
    py.push_back(map_y(0));
    for (int i = 0; i < n; ++i) {
        px.push_back(map_x(x[i]));
        py.push_back(map_y(y[i]));
    }
    px.push_back(map_x(x[n - 1]));
    py.push_back(map_y(0));
    const int m = static_cast<int>(px.size());
    Fill_OLI_Polygon(m, px.data(), py.data());
    Draw_OLI_Polyline(m, px.data(), py.data());
    Width(0.04);
    Draw_OLI_Rectangle_Outline(left, bottom, right, top);
    Width(0.01);
    // Label step: a power of ten with half the value range between 1 and 10 steps.
    const double half = (vmax - vmin) / 2;
    int k = static_cast<int>(std::floor(std::log10(half)));
    const double step = std::pow(10.0, k);
    char format[16];
    if (k < 0) std::snprintf(format, sizeof format, "%%.%dlf", -k);
    else std::snprintf(format, sizeof format, "%%.0lf");
    Font(6);
    Text_Height(0.8 * text_height);
    for (double v = std::ceil(vmin / step) * step; v <= vmax + 1e-9 * step; v += step) {
        char label[32];
        std::snprintf(label, sizeof label, format, v);
        Draw_OLI_Line(left, map_y(v), left + Mx(0.1), map_y(v));
        Draw_OLI_Upright_Text_Format(left - Mx(0.05), map_y(v), OLI_TEXT_MIDDLE, OLI_TEXT_RIGHT, "%s", label);
    }
    Print_to_File(Block(), " 7 %d\n", 7);
    Set_OLI_Fill_Pattern(0);
    Print_to_File(Block(), " 23 %d %d\n", 1, 0);
    Text_Height(text_height);
    Set_OLI_Text_Angle(std::numbers::pi / 2);
    if (y_label) Draw_OLI_Centred_Text(std::min(x1, x2) + Mx(0.5 * text_height), (bottom + top) / 2, y_label);
    Set_OLI_Text_Angle(0);
    if (x_label) Draw_OLI_Centred_Text((left + right) / 2, bottom - My(0.95 * text_height), x_label);
    Restore_OLI_Grafic_State();
    return 1;
}

int Draw_OLI_Equidistant_Curve_in_Box(double x1, double y1, double x2, double y2, double from, double to,
                                      const double values[], unsigned n, const char* y_label, const char* x_label,
                                      double text_height) {
    if (n < 2 || n > 100) return 0;
    std::vector<double> px(n);
    for (unsigned i = 0; i < n; ++i) px[i] = from + (to - from) * i / (n - 1);
    // Labels upright: draw the curve without labels, then the labels with the upright writers.
    const int r =
        Draw_OLI_Curve_in_Box(x1, y1, x2, y2, px.data(), values, static_cast<int>(n), nullptr, nullptr, text_height);
    if (!r) return 0;
    Text_Height(text_height);
    if (y_label) Draw_OLI_Upright_Text_Vertical(std::min(x1, x2) + Mx(0.5 * text_height), (y1 + y2) / 2, y_label);
    if (x_label) Draw_OLI_Upright_Text_Centred((x1 + x2) / 2, std::min(y1, y2) + My(0.35 * text_height), x_label);
    return 1;
}
