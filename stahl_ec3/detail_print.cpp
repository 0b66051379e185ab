// Print-list drawing primitives with pens, patterns and widths.
#include "stahl_ec3/detail_print.h"

#include "stahl_ec3/detail_pens.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Draws filled and outlined figures into the current print-list block. The figure functions
// compute corner points, save the graphic state, fill, outline and restore the state, so pen,
// pattern and width changes end with the figure. Fills come first so that they cannot cover the
// outline. Most corner figures share Fill_Points, and rectangles and bands go through
// Draw_Print_Polygon. The rotation functions all end in Rotate_Print_Points. The section drawing
// height is a separate module value that no figure here reads.
int section_drawing_height = 5;

// Fetched anew for every write, so output follows the block file that the graphic state holds at
// that moment.
FILE* Block() { return Get_OLI_Grafic_State()->block_file; }

// Works on copies, so the caller's const arrays stay untouched. An undefined fill_pen does not
// stop the fill; it uses the colour in force. It changes colour and pattern without saving them,
// so callers must bracket it. n must not be negative.
void Fill_Points(int n, const double x[], const double y[], int fill_pen, int fill_pattern) {
    std::vector<double> fx(x, x + n), fy(y, y + n);
    Select_Print_Pen(fill_pen);
    Set_OLI_Fill_Pattern(fill_pattern);
    Fill_OLI_Polygon(n, fx.data(), fy.data());
}

void Outline_Points(int n, const double x[], const double y[]) {
    std::vector<double> fx(x, x + n), fy(y, y + n);
    Draw_OLI_Polyline(n, fx.data(), fy.data());
}

// Regular polygon of n corners at (x + r sin(k 360/n deg), y + r cos(k 360/n deg)).
void Regular_Polygon(int corners, int fill_pen, int fill_pattern, int outline_width, double x, double y, double r,
                     int outline_pen) {
    if (r < 0.1) return;
    // Room for 16 corners, the larger of the two counts passed in this file; a figure with more
    // corners needs bigger arrays.
    double px[16], py[16];
    for (int k = 0; k < corners; ++k) {
        const double t = 2.0 * std::numbers::pi * k / corners;
        // Sine goes with x and cosine with y, so corner 0 lies on +y and the corners run towards
        // +x. For a hexagon with r = 2, corner 1 is at 60 degrees: (x + 1.732, y + 1).
        px[k] = x + r * std::sin(t);
        py[k] = y + r * std::cos(t);
    }
    Save_OLI_Grafic_State();
    if (fill_pen >= 0) {
        Fill_Points(corners, px, py, fill_pen, fill_pattern);
        Write_Print_Line_Width(1);
    }
    if (outline_pen >= 0) {
        if (outline_width >= 0) {
            Write_Print_Line_Width(outline_width);
            Select_Print_Pen(outline_pen);
        }
        Outline_Points(corners, px, py);
    }
    Restore_OLI_Grafic_State();
}

}  // namespace

// Has no save or restore of its own: outside a bracket the width stays in force for whatever is
// drawn next.
void Write_Print_Line_Width(int width) { Print_to_File(Block(), " 4 %d\n", width); }

// Any non-zero value means dashed. As with the width, the setting outlasts the call unless the
// caller brackets it.
void Write_Print_Dash(int dashed) {
    if (dashed) Print_to_File(Block(), " 38 %d %s %d\n", 2, "0.03 0.05", 0);
    else Print_to_File(Block(), " 38 %d %s %d\n", 0, " ", 0);
}

void Draw_Print_Line(double x1, double y1, double x2, double y2, int pen, int width) {
    // Leaves before the save, so a line that is left out writes nothing at all.
    if (pen < 0 || width < 0) return;
    Save_OLI_Grafic_State();
    Select_Print_Pen(pen);
    Write_Print_Line_Width(width);
    Draw_OLI_Line(x1, y1, x2, y2);
    Restore_OLI_Grafic_State();
}

void Draw_Print_Polygon(int n, const double x[], const double y[], int fill_pen, int fill_pattern, int outline_width,
                        int outline_pen) {
    if (n < 1 || !x || !y) return;
    Save_OLI_Grafic_State();
    if (fill_pen >= 0) Fill_Points(n, x, y, fill_pen, fill_pattern);
    if (outline_width >= 0 && outline_pen >= 0)
        for (int i = 0; i < n; ++i) {
            // The modulo closes the figure: for n = 4 the edges are 0-1, 1-2, 2-3 and 3-0. Each
            // edge does its own save and restore inside the outer pair, so the brackets nest here.
            const int j = (i + 1) % n;
            Draw_Print_Line(x[i], y[i], x[j], y[j], outline_pen, outline_width);
        }
    Restore_OLI_Grafic_State();
}

void Draw_Print_Rectangle(double x1, double y1, double x2, double y2, int fill_pen, int fill_pattern, int outline_width,
                          int outline_pen) {
    // The corners follow the perimeter; pairing x and y in another order could make the edges
    // cross.
    const double x[4] = {x1, x1, x2, x2};
    const double y[4] = {y1, y2, y2, y1};
    Draw_Print_Polygon(4, x, y, fill_pen, fill_pattern, outline_width, outline_pen);
}

void Draw_Print_Band(double x1, double y1, double x2, double y2, double ox, double oy, int fill_pen, int fill_pattern,
                     int outline_width, int outline_pen) {
    // (ox, oy) is the full width vector, half to each side. The segment (0, 0)-(10, 0) with the
    // vector (0, 2) gives (0, -1), (10, -1), (10, 1), (0, 1).
    const double x[4] = {x1 - ox / 2, x2 - ox / 2, x2 + ox / 2, x1 + ox / 2};
    const double y[4] = {y1 - oy / 2, y2 - oy / 2, y2 + oy / 2, y1 + oy / 2};
    Draw_Print_Polygon(4, x, y, fill_pen, fill_pattern, outline_width, outline_pen);
}

void Draw_Print_Box_Rotated(double x, double y, double w, double h, double angle, int fill_pen, int fill_pattern,
                            int outline_width, int outline_pen) {
    double px[4] = {x + w / 2, x + w / 2, x - w / 2, x - w / 2};
    double py[4] = {y + h / 2, y - h / 2, y - h / 2, y + h / 2};
    // The corners are built unrotated and then turned about the box centre, so the centre stays at
    // (x, y). A positive angle turns +x towards -y.
    Rotate_Print_Points_4(px, py, x, y, angle);
    Save_OLI_Grafic_State();
    if (fill_pen >= 0) Fill_Points(4, px, py, fill_pen, fill_pattern);
    if (outline_width >= 0 && outline_pen >= 0) {
        Select_Print_Pen(outline_pen);
        Outline_Points(4, px, py);
    }
    Restore_OLI_Grafic_State();
}

void Draw_Print_Circle(double x, double y, double r, int fill_pen, int fill_pattern, int outline_width,
                       int outline_pen) {
    Save_OLI_Grafic_State();
    if (fill_pen >= 0) {
        Select_Print_Pen(fill_pen);
        Set_OLI_Fill_Pattern(fill_pattern);
        Fill_OLI_Circle(x, y, 2 * r);
    }
    if (outline_width >= 0) {
        Write_Print_Line_Width(outline_width);
        Select_Print_Pen(outline_pen);
    }
    Draw_OLI_Arc(x, y, 2 * r, 0, 360);
    Restore_OLI_Grafic_State();
}

void Draw_Print_Hexagon(int fill_pen, int fill_pattern, int outline_width, double x, double y, double r,
                        int outline_pen) {
    Regular_Polygon(6, fill_pen, fill_pattern, outline_width, x, y, r, outline_pen);
}

void Draw_Print_16gon(int fill_pen, int fill_pattern, int outline_width, double x, double y, double r,
                      int outline_pen) {
    Regular_Polygon(16, fill_pen, fill_pattern, outline_width, x, y, r, outline_pen);
}

void Draw_Print_16gon_If_Visible(double x, double y, double r, int fill_pen, int fill_pattern, int outline_width,
                                 int outline_pen) {
    // Stricter at the limit than Draw_Print_16gon: a radius of exactly 0.1 is dropped here but
    // drawn there. The argument order of the two functions differs as well.
    if (r > 0.1) Draw_Print_16gon(fill_pen, fill_pattern, outline_width, x, y, r, outline_pen);
}

void Draw_Print_Polygon_Ring(double x, double y, double R, double r_i, int n, int fill_pen, int fill_pattern,
                             int outline_width, int outline_pen) {
    if (fill_pen < 0 || n > 64 || n < 1 || (outline_width < 0 && outline_pen < 0)) return;
    // Both radii must have the same sign, with the inner one smaller in magnitude; otherwise the
    // full n-gon is filled without a hole.
    const bool ring = (r_i > 0 && r_i < R) || (r_i < 0 && R < r_i);
    std::vector<double> px, py;
    std::vector<double> ox(static_cast<size_t>(n)), oy(static_cast<size_t>(n)), ix(static_cast<size_t>(n)),
        iy(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double t = 2.0 * std::numbers::pi * k / n;
        ox[static_cast<size_t>(k)] = x + R * std::cos(t);
        oy[static_cast<size_t>(k)] = y + R * std::sin(t);
        ix[static_cast<size_t>(k)] = x + r_i * std::cos(t);
        iy[static_cast<size_t>(k)] = y + r_i * std::sin(t);
    }
    px = ox;
    py = oy;
    if (ring) {
        // A ring is filled as one polygon with a seam: round the outer corners back to corner 0,
        // across to inner corner 0, round the inner corners in reverse and back to inner corner 0.
        // Closing it runs back along the seam. This makes 2n + 2 points, 10 for n = 4.
        px.push_back(ox[0]);
        py.push_back(oy[0]);
        px.push_back(x + r_i);
        py.push_back(y);
        for (int k = n - 1; k >= 1; --k) {
            px.push_back(ix[static_cast<size_t>(k)]);
            py.push_back(iy[static_cast<size_t>(k)]);
        }
        px.push_back(x + r_i);
        py.push_back(y);
    }
    Save_OLI_Grafic_State();
    Fill_Points(static_cast<int>(px.size()), px.data(), py.data(), fill_pen, fill_pattern);
    if (outline_width >= 0 && outline_pen >= 0) {
        Select_Print_Pen(outline_pen);
        Write_Print_Line_Width(2);
        // The outer and inner edges are drawn separately from the fill path, because outlining
        // that path would show the seam.
        for (int k = 0; k < n; ++k) {
            const auto a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % n);
            Draw_OLI_Line(ox[a], oy[a], ox[b], oy[b]);
        }
        if (ring)
            for (int k = 0; k < n; ++k) {
                const auto a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % n);
                Draw_OLI_Line(ix[a], iy[a], ix[b], iy[b]);
            }
    }
    Restore_OLI_Grafic_State();
}

void Draw_Print_Slot(double x, double y, double r, double d, double angle_deg, int fill_pen, int fill_pattern,
                     int outline_width, int outline_pen) {
    if (r < 0.1 || d < r - 0.01) return;
    // Exactly filled: 9 points from the first loop, 1 set directly and 7 from the second loop. A
    // finer step needs larger arrays.
    double px[17], py[17];
    int n = 0;
    const double step = std::numbers::pi / 8;  // 22.5 degrees
    for (int i = 0; i <= 8; ++i, ++n) {        // right half circle, angles from +y towards +x
        // The points are built about the origin with the slot along x. For r = 1 and d = 4, i = 0,
        // 4 and 8 give (2, 1), (3, 0) and (2, -1).
        px[n] = d / 2 + r * std::sin(i * step);
        py[n] = r * std::cos(i * step);
    }
    px[n] = -d / 2;
    py[n] = -r;
    ++n;
    for (int i = 9; i <= 15; ++i, ++n) {  // left half circle, 202.5 .. 337.5 degrees
        px[n] = -d / 2 + r * std::sin(i * step);
        py[n] = r * std::cos(i * step);
    }
    if (std::fabs(angle_deg) > 0.01) {
        const double a = angle_deg * std::numbers::pi / 180.0;
        const double sn = std::sin(a), cs = std::cos(a);
        for (int i = 0; i < n; ++i) {
            // Both old coordinates are kept first, since px[i] is overwritten before py[i] is
            // computed from it.
            const double dx = px[i], dy = py[i];
            px[i] = cs * dx + sn * dy;
            py[i] = cs * dy - sn * dx;
        }
    }
    // The shift must follow the rotation; done earlier, the slot would swing about the origin
    // instead of its own centre.
    for (int i = 0; i < n; ++i) {
        px[i] += x;
        py[i] += y;
    }
    Save_OLI_Grafic_State();
    if (fill_pen >= 0) {
        Fill_Points(n, px, py, fill_pen, fill_pattern);
        Write_Print_Line_Width(1);
    }
    if (outline_pen >= 0) {
        if (outline_width >= 0) {
            Write_Print_Line_Width(outline_width);
            Select_Print_Pen(outline_pen);
        }
        Outline_Points(n, px, py);
    }
    Restore_OLI_Grafic_State();
}

// Snaps angles close to a quarter turn so that axis-parallel figures stay parallel: 1.5712 is
// within 0.001 of pi/2 and gives (1, 6e-17). The angle is not reduced first, so -pi/2 or 2 pi goes
// through std::sin and std::cos. Either output may be null.
void Get_Print_Rotation(double angle, double* sn, double* cs) {
    double s, c;
    if (std::fabs(angle) < 0.001) {
        s = 0.0;
        c = 1.0;
    } else if (std::fabs(angle - std::numbers::pi) < 0.001) {
        s = 1.2246467991473532e-16;
        c = -1.0;
    } else if (std::fabs(angle - std::numbers::pi / 2) < 0.001) {
        s = 1.0;
        c = 6.123233995736766e-17;
    } else if (std::fabs(angle - 3 * std::numbers::pi / 2) < 0.001) {
        s = -1.0;
        c = -1.8369701987210297e-16;
    } else {
        s = std::sin(angle);
        c = std::cos(angle);
    }
    if (sn) *sn = s;
    if (cs) *cs = c;
}

void Rotate_Print_Points(double x[], double y[], int n, double x0, double y0, double angle) {
    if (n <= 0 || !x || !y) return;
    double sn, cs;
    Get_Print_Rotation(angle, &sn, &cs);
    for (int i = 0; i < n; ++i) {
        // The offsets are taken before x[i] changes, because the new y needs the old x.
        const double dx = x[i] - x0, dy = y[i] - y0;
        x[i] = x0 + cs * dx + sn * dy;
        y[i] = y0 + cs * dy - sn * dx;
    }
}

void Rotate_Print_Points_6(double x[6], double y[6], double x0, double y0, double angle) {
    Rotate_Print_Points(x, y, 6, x0, y0, angle);
}

void Rotate_Print_Points_4(double x[4], double y[4], double x0, double y0, double angle) {
    Rotate_Print_Points(x, y, 4, x0, y0, angle);
}

void Rotate_Print_Point(double* x, double* y, double x0, double y0, double angle) {
    // Treats the two pointers as arrays of length 1; if either is null, nothing changes.
    Rotate_Print_Points(x, y, 1, x0, y0, angle);
}

void Rotate_Print_Point_2(double* x, double* y, double x0, double y0, double angle) {
    Rotate_Print_Points(x, y, 1, x0, y0, angle);
}

void Calc_Quarter_Arc_Points(double x, double y, double rx, double ry, double X[], double Y[], int start, int n,
                             int order) {
    if (n < 1 || !X || !Y) return;
    const double step = (std::numbers::pi / 2) / (n + 1);
    for (int k = 0; k < n; ++k) {
        // The end points of the quarter are left out. With n = 2 and start = 0 the step is 30
        // degrees and t is 30 and 60: a radius of 10 about the origin gives (5, -8.66) and (8.66,
        // -5). start counts steps, so start = n + 1 moves on by one quarter, here to 120 and 150
        // degrees.
        const double t = (start + k + 1) * step;
        X[k] = x + rx * std::sin(t);
        Y[k] = y - ry * std::cos(t);
    }
    if (order < 0 && n >= 2)
        for (int i = 0; i < n / 2; ++i) {
            std::swap(X[i], X[n - 1 - i]);
            std::swap(Y[i], Y[n - 1 - i]);
        }
}

void Set_Section_Drawing_Height(double cm) {
    // NaN needs its own test because it fails both comparisons. The limits keep the conversion to
    // int defined, and a rejected value leaves the old height in force.
    if (std::isnan(cm) || cm > 1e6 || cm < -1e6) return;
    // The fraction is cut off, not rounded: 7.9 becomes 7.
    section_drawing_height = static_cast<int>(cm);
}

int Get_Section_Drawing_Height() { return section_drawing_height; }
