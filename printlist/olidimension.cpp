// Dimensions, the coordinate-axes symbol and circled numbers of the graphic blocks.
#include "printlist/olidimension.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/geo2d.h"
#include "base/mem.h"
#include "base/rounding.h"
#include "printlist/oliplotfile.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

namespace {

struct DIM_POINT {
    double x, y;
};

OLI_GRAFIC_STATE& G() { return *Get_OLI_Grafic_State(); }
FILE* Block() { return G().block_file; }

void Solid_Line_Type() { Print_to_File(Block(), " 38 %d %s %d\n", 0, " ", 0); }

// A text's area while a drawing keeps its texts apart: centre, unit direction along the text and
// half extents along and across it, in model units.
struct Text_Area {
    double cx, cy, ux, uy, half_along, half_across;
};
bool spacing_on = false;
std::vector<Text_Area> taken;

// Separating axes of two rectangles.
bool Areas_Meet(const Text_Area& a, const Text_Area& b) {
    const double axes[4][2] = {{a.ux, a.uy}, {-a.uy, a.ux}, {b.ux, b.uy}, {-b.uy, b.ux}};
    const double dx = b.cx - a.cx, dy = b.cy - a.cy;
    for (const auto& n : axes) {
        const double ra =
            a.half_along * std::fabs(a.ux * n[0] + a.uy * n[1]) + a.half_across * std::fabs(-a.uy * n[0] + a.ux * n[1]);
        const double rb =
            b.half_along * std::fabs(b.ux * n[0] + b.uy * n[1]) + b.half_across * std::fabs(-b.uy * n[0] + b.ux * n[1]);
        if (std::fabs(dx * n[0] + dy * n[1]) >= ra + rb) return false;
    }
    return true;
}

bool Area_Free(const Text_Area& a) {
    return std::none_of(taken.begin(), taken.end(), [&](const Text_Area& t) { return Areas_Meet(a, t); });
}

// Whether a line drawn already or one the drawing will draw after the text (another chain's
// dimension or extension line, an axis, an outline) runs through the area. The block is in page
// cm, the area in model units.
bool Area_Crossed(const Text_Area& a) {
    const double sx = G().scale_x;
    return OLI_Line_Crosses_Along(a.cx, a.cy, a.ux, a.uy, a.half_along * sx, a.half_across * sx);
}

// Where the text of a dimension goes when the drawing keeps its texts apart: its own place, or
// the nearest free one moved along the dimension line, then the same one step further out.
// flip is the distance that brings the text to the other side of its line, close to it;
// (line_x, line_y) is the middle of the dimension line and half_length half its length. Where
// every place by the line is crossed by a line drawn already or to come, the text moves out
// beside the chain, beyond an end of its dimension line (which the caller then draws on under
// the text): the return value is then the distance moved along the line, else 0.
double Find_Free_Text_Place(double* tx, double* ty, double u, double v, double out_x, double out_y, double half_along,
                            double half_across, double flip, double line_x, double line_y, double half_length) {
    if (!spacing_on) return 0.0;
    Text_Area a{*tx, *ty, u, v, half_along, half_across};
    const double step = 1.2 * half_along + 0.2 * half_across;
    const auto take = [&](double along, double ring) {
        a.cx = *tx + along * u + ring * out_x;
        a.cy = *ty + along * v + ring * out_y;
        return Area_Free(a);
    };
    // Its own place, the same on the other side of the line, then moved along the line by at
    // most a step: the first one free of other texts that no line drawn already (or to come)
    // crosses.
    const double rings[4] = {0.0, -flip, 2.4 * half_across, 4.8 * half_across};
    for (int k = 0; k <= 2; ++k)
        for (int r = 0; r < 2; ++r) {
            const double along = (k % 2 ? 1.0 : -1.0) * ((k + 1) / 2) * step;
            if (take(along, rings[r]) && !Area_Crossed(a)) {
                *tx = a.cx;
                *ty = a.cy;
                taken.push_back(a);
                return 0.0;
            }
        }
    // Beside the chain: beyond either end of the line, on its own side or the far side, the
    // line's continuation under the text clear of the other texts.
    for (int j = 0; j < 6; ++j)
        for (const double end : {1.0, -1.0})
            for (int r = 0; r < 2; ++r) {
                const double along = end * (half_length + half_along + 0.4 * half_across + j * step);
                const double reach = std::fabs(along) + half_along - half_length;
                const Text_Area on{line_x + end * (half_length + reach / 2) * u,
                                   line_y + end * (half_length + reach / 2) * v,
                                   u,
                                   v,
                                   reach / 2,
                                   0.05 * half_across};
                if (take(along, rings[r]) && !Area_Crossed(a) && Area_Free(on)) {
                    *tx = a.cx;
                    *ty = a.cy;
                    taken.push_back(a);
                    return along;
                }
            }
    // Else the first place further along or further out that no line crosses, then the first
    // one free of other texts.
    for (const bool lines_too : {true, false})
        for (int k = 0; k <= 8; ++k)
            for (int r = 0; r < 4; ++r) {
                const double along = (k % 2 ? 1.0 : -1.0) * ((k + 1) / 2) * step;
                if (take(along, rings[r]) && !(lines_too && Area_Crossed(a))) {
                    *tx = a.cx;
                    *ty = a.cy;
                    taken.push_back(a);
                    return 0.0;
                }
            }
    taken.push_back({*tx, *ty, u, v, half_along, half_across});  // no free place: the own one
    return 0.0;
}

// Placement rule shared by the dimension writers; w is the text width in model units.
int Resolve_Placement(int placement, double whole, double* w) {
    switch (placement) {
        case -2:
        case 2: {
            const bool fits_not = whole < *w;
            *w = 0;
            if (fits_not) return placement / 2;
            return 0;
        }
        case -1:
        case 1: return placement;
        default: return 0;
    }
}

// The dimension of one neighbouring pair, chosen by the unit text.
double Unit_Dimension(const char* unit, double x1, double y1, double x2, double y2, double size, double divisor,
                      int placement) {
    if (unit && std::strcmp(unit, "cm") == 0) {
        if (std::fabs(divisor) < 1e-5) return 0;
        return Draw_OLI_Scaled_Dimension(placement, x1, y1, x2, y2, size, divisor);
    }
    if (unit && std::strcmp(unit, "mm") == 0) return Draw_OLI_Dimension(x1, y1, x2, y2, size, placement);
    return Draw_OLI_Metre_Dimension(x1, y1, x2, y2, size);
}

void Free_Points(PTRARR* points) {
    for (int i = 0; i < PtrArr_Count(points); ++i) MEM_FREE(PtrArr_Get(points, i));
    PtrArr_Free_Array(points);
}

DIM_POINT* Point_At(PTRARR* points, int i) { return static_cast<DIM_POINT*>(PtrArr_Get(points, i)); }

int Compare_Values(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

void Set_OLI_Dimension_Style(unsigned flags) { G().dimension_style = flags; }

void Begin_OLI_Text_Spacing() {
    spacing_on = true;
    taken.clear();
}

void End_OLI_Text_Spacing() {
    spacing_on = false;
    taken.clear();
}

void Reserve_OLI_Text_Area(double x, double y, double half_width, double half_height) {
    if (spacing_on) taken.push_back({x, y, 1.0, 0.0, half_width, half_height});
}

bool OLI_Text_Area_Free(double x, double y, double half_width, double half_height) {
    return !spacing_on || Area_Free({x, y, 1.0, 0.0, half_width, half_height});
}

double Draw_OLI_Dimension_Line(double x1, double y1, double x2, double y2, double d, const char* text,
                               const char* small_text, double text_width, int placement) {
    OLI_GRAFIC_STATE& g = G();
    if (!text) text = "";
    double px[2] = {x1, x2}, py[2] = {y1, y2};
    Transform_Points(px, py, 2, 0, 0, g.rotation_angle, 1);
    x1 = px[0];
    y1 = py[0];
    x2 = px[1];
    y2 = py[1];
    const double length = Round_to_Decimals(std::hypot(x2 - x1, y2 - y1), 2);
    if (length < 0.01) return 0;

    Save_OLI_Grafic_State();
    g.rotation_angle = 0;  // the points are turned already; the restore brings the angle back
    Print_to_File(Block(), " 4 %d\n", 1);
    if (Is_Plot_File_Open()) Set_Plot_Pen(1);
    Solid_Line_Type();
    if (Is_Plot_File_Open()) Set_Plot_Linetype(0);

    const double phi = Calc_Direction_Angle(x1, y1, x2, y2);
    const double u = std::cos(phi), v = std::sin(phi);
    const double sx = g.scale_x, sy = g.scale_y;
    Draw_OLI_Line(x1 - u * d / sx, y1 - v * d / sy, x2 + u * d / sx, y2 + v * d / sy);

    const unsigned style = g.dimension_style;
    const double ends[2][2] = {{x1, y1}, {x2, y2}};
    for (int k = 0; k < 2; ++k) {
        if (style & (1u << k)) continue;
        const double ex = ends[k][0], ey = ends[k][1];
        Draw_OLI_Line(ex - 4 * v * d / sx, ey + 4 * u * d / sy, ex + 2 * v * d / sx, ey - 2 * u * d / sy);
    }
    for (int k = 0; k < 2; ++k) {
        if (style & (1u << k)) continue;
        const double ex = ends[k][0], ey = ends[k][1];
        if (style & 8u) {
            Set_OLI_Fill_Pattern(0);
            Fill_OLI_Circle(ex, ey, 0.075 / sx);
            Draw_OLI_Arc(ex, ey, 0.075 / sx, 0, 360);
        } else {
            const double t = d * 0.565685;
            const double tx = std::cos(phi + std::numbers::pi / 4) * t / sx * 1.5;
            double ty = std::sin(phi + std::numbers::pi / 4) * t / sy * 1.5;
            if (g.y_mirrored) ty = -ty;
            Draw_OLI_Line(ex - tx, ey - ty, ex + tx, ey + ty);
        }
    }

    // The text reads from left to right or from bottom to top: a line pointing down or to the
    // left turns its text by a half turn about its middle, so its angle lies in (-90, 90].
    const double ta = (g.y_mirrored ? phi + std::numbers::pi : phi) * g.angle_sign;
    g.text_angle = Reading_Angle(ta);
    const bool turned = std::fabs(std::remainder(g.text_angle - ta, 2 * std::numbers::pi)) > 1e-6;
    if (Is_Plot_File_Open()) Set_Plot_Font(2);

    const double H = 2.1 * d;
    Print_to_File(Block(), " 13 %lf\n", H);
    Print_to_File(Block(), " 8 %d\n", 6);

    double step, factor;
    if (text_width > length && placement == 0) {
        if (!g.dimension_stagger) {
            step = 2.0;
            factor = 2.8;
        } else {
            step = 3.2;
            factor = 4.0;
        }
        g.dimension_stagger = !g.dimension_stagger;
    } else {
        g.dimension_stagger = false;
        step = 0;
        factor = 0.8;
    }
    const double o = 2 * d * factor / sy;
    const double n = static_cast<double>(std::strlen(text));
    double tx, ty;
    if (placement == -1) {
        tx = x1 - v * o - u * n * d / sx;
        ty = y1 + u * o - v * n * d / sy;
    } else if (placement == 1) {
        tx = x2 - v * o + u * n * d / sx;
        ty = y2 + u * o + v * n * d / sy;
    } else {
        tx = (x1 + x2) / 2 - v * o;
        ty = (y1 + y2) / 2 + u * o;
    }
    // The text with its raised tenths: about 0.64 of the height per digit, the tenths at 3/4 size
    // raised by a quarter of the height.
    const bool tenths = small_text && small_text[0] != '\0' && small_text[0] != ' ';
    const double small_n = tenths ? static_cast<double>(std::strlen(small_text)) : 0.0;
    const double half_along = 0.32 * H * (n + 1.5 * small_n) / sx + 0.02 / sx;
    const double beyond = Find_Free_Text_Place(&tx, &ty, u, v, -v, u, half_along, (tenths ? 0.65 : 0.45) * H / sy,
                                               o + 2 * d * 0.8 / sy, (x1 + x2) / 2, (y1 + y2) / 2, length / 2);
    if (beyond != 0.0) {
        // The text beside the chain: its line goes on beyond the tick to under the text's far end.
        const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2, side = beyond > 0 ? 1.0 : -1.0;
        const double from = length / 2 + d / sx, to = std::fabs(beyond) + half_along;
        if (to > from)
            Draw_OLI_Line(mx + side * from * u, my + side * from * v, mx + side * to * u, my + side * to * v);
    }
    Draw_OLI_Centred_Text(tx, ty, text);

    if (small_text && small_text[0] != '\0') {
        Print_to_File(Block(), " 13 %lf\n", 0.75 * H);
        // Behind the text and raised, in the text's own reading direction.
        const double s = turned ? -1.0 : 1.0;
        const double a = 0.4 * g.angle_sign * n * H / sx;
        const double b = (H - 0.75 * H) / sy;
        Draw_OLI_Text(tx + s * (u * a - v * b), ty + s * (v * a + u * b), small_text);
    }
    Restore_OLI_Grafic_State();
    return step;
}

double Draw_OLI_Dimension(double x1, double y1, double x2, double y2, double size, int placement) {
    const double L = Round_to_Decimals(std::hypot(x2 - x1, y2 - y1), 1);
    const double whole = std::trunc(L + 0.0001);
    char text[64], small[16];
    std::snprintf(text, sizeof text, "%.0f", whole);
    if (L - whole < 0.05) std::snprintf(small, sizeof small, " ");
    else std::snprintf(small, sizeof small, "%.0lf", (L - whole) * 10);
    double w = 2 * size * static_cast<double>(std::strlen(text)) / G().max_scale;
    placement = Resolve_Placement(placement, whole, &w);
    return Draw_OLI_Dimension_Line(x1, y1, x2, y2, size, text, small, w, placement);
}

double Draw_OLI_Offset_Dimension(double x1, double y1, double x2, double y2, double offset, double size,
                                 int placement) {
    const double alpha = std::atan2(y2 - y1, x2 - x1);
    const double dx = -offset * std::sin(alpha), dy = offset * std::cos(alpha);
    return Draw_OLI_Dimension(x1 + dx, y1 + dy, x2 + dx, y2 + dy, size, placement);
}

double Draw_OLI_Scaled_Dimension(int placement, double x1, double y1, double x2, double y2, double size,
                                 double divisor) {
    // A negative divisor asks for the tenths digit; its size is what divides.
    const bool tenths = divisor <= 0;
    const double div = std::fabs(divisor);
    if (div < 1e-12) return 0;  // nothing sensible to write for a zero divisor
    double L = Round_to_Decimals(std::hypot(x2 - x1, y2 - y1) / div, 1);
    const double whole = std::trunc(L + 0.0001);
    double f = L - whole;
    char text[64], small[16] = "";
    if (tenths) {
        std::snprintf(small, sizeof small, "%.0lf", f * 10);
    } else if (f >= 0.74999) {
        // Round up to the next whole number: the number written is that whole number.
        L = whole + 1;
        f = 0;
    } else if (f >= 0.25) {
        std::snprintf(small, sizeof small, "5");
    }
    const double number = L - f;
    if (number < 100) std::snprintf(text, sizeof text, "%.0f", number);
    else std::snprintf(text, sizeof text, "%.2f", number / 100);
    double w = size * 2 * static_cast<double>(std::strlen(text)) / (div * G().max_scale);
    placement = Resolve_Placement(placement, whole, &w);
    return Draw_OLI_Dimension_Line(x1, y1, x2, y2, size, text, small, div * w, placement);
}

double Draw_OLI_Scaled_Dimension_Nonzero(double x1, double y1, double x2, double y2, double size, double divisor,
                                         int placement) {
    if (std::fabs(divisor) < 1e-5) return 0;
    return Draw_OLI_Scaled_Dimension(placement, x1, y1, x2, y2, size, divisor);
}

double Draw_OLI_Metre_Dimension(double x1, double y1, double x2, double y2, double size) {
    const double L = Round_to_Decimals(std::hypot(x2 - x1, y2 - y1), 3);
    if (L < 0.01) return 0;
    const double A = 100 * L;
    double whole = std::trunc(A + 0.0001);
    const double f = A - whole;
    const double fr = Round_to_Decimals(f, 2);
    const bool half = fr >= 0.25 && fr < 0.74999;
    char text[64], small[16] = "";
    if (L < 1) {
        std::snprintf(text, sizeof text, "%.0f", A);
        if (half) {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(whole));
            std::snprintf(small, sizeof small, "5");
        }
    } else {
        if (Round_to_Decimals(f - 0.75, 2) >= 0) whole += 1;
        std::snprintf(text, sizeof text, "%.2f", whole / 100);
        if (half) std::snprintf(small, sizeof small, "5");
    }
    const double w = size * 1.68 * static_cast<double>(std::strlen(text)) / G().scale_x;
    return Draw_OLI_Dimension_Line(x1, y1, x2, y2, size, text, small, w, 0);
}

void Draw_OLI_Chain_Dimension_on_Line(int n, const double x[], const double y[], double x1, double y1, double x2,
                                      double y2, double size) {
    if (n < 2) return;
    std::vector<double> px(x, x + n), py(y, y + n);
    Project_Points_on_Line(n, px.data(), py.data(), x1, y1, x2, y2);
    const bool by_y = Round_to_Decimals(x2, 5) == Round_to_Decimals(x1, 5);
    const std::vector<double>& key = by_y ? py : px;
    const int ascending = by_y ? (y2 > y1) : (x2 > x1);
    std::vector<int> index(n);
    Sort_Index_by_Values(n, key.data(), index.data(), ascending);
    for (int i = 0; i + 1 < n; ++i) {
        const int a = index[i], b = index[i + 1];
        if (std::hypot(px[b] - px[a], py[b] - py[a]) < 0.01) continue;
        Draw_OLI_Metre_Dimension(px[a], py[a], px[b], py[b], size);
    }
}

int Add_Dimension_Point(PTRARR* points, double x, double y) {
    if (!points) return 0;
    auto* p = static_cast<DIM_POINT*>(MEM_MALLOC(sizeof(DIM_POINT)));
    if (!p) return 0;
    p->x = x;
    p->y = y;
    if (!PtrArr_Insert(points, PtrArr_Count(points), p)) {
        MEM_FREE(p);
        return 0;
    }
    return 1;
}

double Draw_OLI_Inclined_Chain_Dimension(PTRARR* points, const char* unit, double x, double y, double angle,
                                         double size, double divisor, int placement) {
    if (!points) return 0;
    double best = 0;
    const int n = PtrArr_Count(points);
    if (n >= 2) {
        double rx[1] = {x}, ry[1] = {y};
        Transform_Points(rx, ry, 1, 0, 0, angle, 1);
        for (int i = 0; i < n; ++i) {
            DIM_POINT* p = Point_At(points, i);
            double qx[1] = {p->x}, qy[1] = {p->y};
            Transform_Points(qx, qy, 1, 0, 0, angle, 1);
            qy[0] = ry[0];
            Transform_Points(qx, qy, 1, 0, 0, -angle, 1);
            p->x = qx[0];
            p->y = qy[0];
        }
        PtrArr_Sort(points, Compare_X_Ascending);
        for (int i = 0; i + 1 < n; ++i) {
            const DIM_POINT* a = Point_At(points, i);
            const DIM_POINT* b = Point_At(points, i + 1);
            best = std::max(best, Unit_Dimension(unit, a->x, a->y, b->x, b->y, size, divisor, placement));
        }
    }
    Free_Points(points);
    return best;
}

double Draw_OLI_Chain_Dimension(PTRARR* points, const char* unit, int direction, double position, double size,
                                double divisor, int placement) {
    if (!points || direction < 0 || direction > 3) return 0;
    static const PTRARR_SORT_FCT kSorts[4] = {Compare_X_Descending, Compare_Y_Descending, Compare_X_Ascending,
                                              Compare_Y_Ascending};
    double best = 0;
    const int n = PtrArr_Count(points);
    if (n >= 2) {
        PtrArr_Sort(points, kSorts[direction]);
        const bool horizontal = direction == 0 || direction == 2;
        for (int i = 0; i + 1 < n; ++i) {
            DIM_POINT* a = Point_At(points, i);
            DIM_POINT* b = Point_At(points, i + 1);
            if (horizontal ? std::fabs(a->x - b->x) < 1e-5 : std::fabs(a->y - b->y) < 1e-5) continue;
            if (horizontal) a->y = b->y = position;
            else a->x = b->x = position;
            best = std::max(best, Unit_Dimension(unit, a->x, a->y, b->x, b->y, size, divisor, placement));
        }
    }
    Free_Points(points);
    return best;
}

int Compare_X_Descending(const void* a, const void* b) {
    return -Compare_Values(static_cast<const DIM_POINT*>(a)->x, static_cast<const DIM_POINT*>(b)->x);
}
int Compare_X_Ascending(const void* a, const void* b) {
    return Compare_Values(static_cast<const DIM_POINT*>(a)->x, static_cast<const DIM_POINT*>(b)->x);
}
int Compare_Y_Descending(const void* a, const void* b) {
    return -Compare_Values(static_cast<const DIM_POINT*>(a)->y, static_cast<const DIM_POINT*>(b)->y);
}
int Compare_Y_Ascending(const void* a, const void* b) {
    return Compare_Values(static_cast<const DIM_POINT*>(a)->y, static_cast<const DIM_POINT*>(b)->y);
}

void Draw_OLI_Axes_Cross(double x, double y, const char* x_label, const char* y_label, double size, double angle) {
    OLI_GRAFIC_STATE& g = G();
    Save_OLI_Grafic_State();
    Print_to_File(Block(), " 4 %d\n", 4);
    Solid_Line_Type();
    Set_OLI_Fill_Pattern(55);
    const double text_height = std::max(size * 0.25, 0.1875);
    Print_to_File(Block(), " 13 %lf\n", text_height);
    Print_to_File(Block(), " 8 %d\n", 6);
    const double e = size / g.max_scale, gg = 0.2 * e, h = gg / 2;
    auto place = [&](int n, double* px, double* py) { Transform_Points_Back(px, py, n, x, y, angle, 1); };
    // A letter stands beside the tip of its arrow, below it (left of it) where that is free; where
    // a line of the drawing already runs there (the member's axis, a bolt, a leader), at the
    // nearest free place around the tip, clear of both arrows and of the other letter. Local
    // coordinates: along the letter's own arrow and across it, the other arrow on the side of
    // positive across. The box is the letter's upright box with a small gap (a letter is about 0.6
    // of the text height wide; the centred text stands 0.32 of it either way).
    const auto segment_distance = [](double px, double py, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
        return std::hypot(px - ax - t * dx, py - ay - t * dy);
    };
    double first_along = 0, first_across = 0;  // where the x letter went, in the x frame
    const auto label = [&](bool on_x, const char* text) {
        const double n = static_cast<double>(text ? std::strlen(text) : 0);
        const double half_w = 0.31 * n * text_height + 0.03, half_h = 0.33 * text_height + 0.03;
        const double R = std::hypot(half_w, half_h) / g.max_scale;
        const auto at = [&](double a, double b, double* px, double* py) {
            px[0] = on_x ? a : b;
            py[0] = on_x ? b : a;
            place(1, px, py);
        };
        const auto fits = [&](double a, double b) {
            if (segment_distance(a, b, e - gg, 0, e, 0) < R + h / 2) return false;
            if (segment_distance(a, b, 0, 0, 0, e) < R + h / 2) return false;
            if (!on_x && std::hypot(a - first_across, b - first_along) < 2 * R) return false;
            double px[1], py[1];
            at(a, b, px, py);
            if (spacing_on && !Area_Free({px[0], py[0], 1.0, 0.0, half_w / g.scale_x, half_h / g.scale_y}))
                return false;
            return !OLI_Line_Crosses_Along(px[0], py[0], 1.0, 0.0, half_w, half_h);
        };
        double la = e, lb = -1.5 * gg;
        if (n > 0 && !fits(la, lb)) {
            static const int kTurns[] = {-90, -60, -120, -30, -150, 0, 30, 150, 60, 120, 90, 180};
            bool found = false;
            for (double r : {1.5, 2.2, 3.0, 4.0, 5.5}) {
                for (int turn : kTurns) {
                    const double t = turn * std::numbers::pi / 180.0;
                    const double a = e + r * gg * std::cos(t), b = r * gg * std::sin(t);
                    if ((found = fits(a, b))) {
                        la = a, lb = b;
                        break;
                    }
                }
                if (found) break;
            }
        }
        if (on_x) first_along = la, first_across = lb;
        double lx[1], ly[1];
        at(la, lb, lx, ly);
        // The texts placed after it (dimensions drawn later) keep clear of the letter.
        if (spacing_on && n > 0) taken.push_back({lx[0], ly[0], 1.0, 0.0, half_w / g.scale_x, half_h / g.scale_y});
        Draw_OLI_Upright_Text_Centred(lx[0], ly[0], text);
    };

    double sx[2] = {0, e - h}, sy[2] = {0, 0};
    place(2, sx, sy);
    Draw_OLI_Line(sx[0], sy[0], sx[1], sy[1]);
    double hx[3] = {e, e - gg, e - gg}, hy[3] = {0, h, -h};
    place(3, hx, hy);
    if (g.fill_patterns_on) Fill_OLI_Triangle(hx, hy);
    label(true, x_label);

    double tx[2] = {0, 0}, ty[2] = {0, e - h};
    place(2, tx, ty);
    Draw_OLI_Line(tx[0], ty[0], tx[1], ty[1]);
    double kx[3] = {0, -h, h}, ky[3] = {e, e - gg, e - gg};
    place(3, kx, ky);
    if (g.fill_patterns_on) Fill_OLI_Triangle(kx, ky);
    label(false, y_label);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Axis_Arrow(double x, double y, double size, double angle, const char* label) {
    OLI_GRAFIC_STATE& g = G();
    Save_OLI_Grafic_State();
    Print_to_File(Block(), " 4 %d\n", 4);
    Solid_Line_Type();
    Set_OLI_Fill_Pattern(55);
    Print_to_File(Block(), " 13 %lf\n", size * 0.25);
    Print_to_File(Block(), " 8 %d\n", 6);
    const double l = 0.2 * size / g.scale_x, hw = 0.2 * size / g.scale_y;
    const double a4 = Round_to_Decimals(angle, 4);
    double m;
    if (a4 == 0 || a4 == Round_to_Decimals(std::numbers::pi, 4)) m = size / g.scale_x;
    else if (a4 == Round_to_Decimals(std::numbers::pi / 2, 4) || a4 == Round_to_Decimals(3 * std::numbers::pi / 2, 4))
        m = size / g.scale_y;
    else m = size / g.max_scale;
    auto place = [&](int n, double* px, double* py) { Transform_Points_Back(px, py, n, x, y, angle, 1); };
    double sx[2] = {0, m - l / 2}, sy[2] = {0, 0};
    place(2, sx, sy);
    Draw_OLI_Line(sx[0], sy[0], sx[1], sy[1]);
    double hx[3] = {m, m - l, m - l}, hy[3] = {0, hw / 2, -hw / 2};
    place(3, hx, hy);
    if (g.fill_patterns_on) Fill_OLI_Triangle(hx, hy);
    double lx[1] = {m + l}, ly[1] = {0};
    place(1, lx, ly);
    Draw_OLI_Centred_Text(lx[0], ly[0], label);
    double cx[2] = {0, 0}, cy[2] = {-l / 2, l / 2};
    place(2, cx, cy);
    Draw_OLI_Line(cx[0], cy[0], cx[1], cy[1]);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Circled_Text(double x, double y, double text_height, double divisor, const char* text) {
    if (!text) text = "";
    const double h = text_height / divisor;
    Save_OLI_Grafic_State();
    Solid_Line_Type();
    Set_OLI_Fill_Pattern(0);
    Print_to_File(Block(), " 4 %d\n", 2);
    const size_t n = std::strlen(text);
    double D = static_cast<double>(n) * h * 1.52;
    if (n == 1) D *= 1.5;
    Fill_OLI_Circle(x, y, D);
    Draw_OLI_Arc(x, y, D, 0, 360);
    Draw_OLI_Centred_Text(x, y, text);
    Restore_OLI_Grafic_State();
}

void Draw_OLI_Circled_Number(double x, double y, double text_height, double divisor, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    Draw_OLI_Circled_Text(x, y, text_height, divisor, text);
}
