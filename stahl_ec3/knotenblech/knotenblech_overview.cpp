// Overview drawing of the gusset-plate connection in plan (see the header).
#include "stahl_ec3/knotenblech/knotenblech_overview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "base/geo2d.h"
#include "base/polygon.h"
#include "base/textbytes.h"
#include "material/ctools.h"
#include "platform/system/ktwfile.h"
#include "printlist/olidimension.h"
#include "printlist/oliplotfile.h"
#include "printlist/oliside.h"
#include "printlist/oliverdict.h"
#include "stahl_ec3/bolt_group_forces.h"
#include "stahl_ec3/bolt_symbols.h"
#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/knotenblech/knotenblech_position_files.h"
#include "stahl_ec3/material_record.h"
#include "stahl_ec3/weld_symbols.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

namespace {

OVERVIEW_DRAWING_SETTINGS settings = {16, 43, 10, 59, 6, 5, 34};
OVERVIEW_DRAWING_AREA area = {0, 0, 0, 0};

constexpr double kDeg = std::numbers::pi / 180.0;

// The fields of a bolt or weld group that the profile plan reads.
struct Group_View {
    double load_x, load_y, angle;
    const STEEL_PROFILE* profile;
    int mirrored, rotated, both_sided, plate_in_front;
    double d, e, delta_b, delta_l;
    bool is_bolt;
};

bool Get_Group_View(const KNOTENBLECH_MODEL* m, int is_bolt, int k, Group_View* v) {
    if (!m || k < 0 || k >= GROUP_SLOT_COUNT) return false;
    if (is_bolt) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        *v = {g.load_x,         g.load_y,          g.angle,           &g.profile, g.profile_mirrored, 0,   g.both_sided,
              g.plate_in_front, g.b_1 - g.delta_b, g.b_2 + g.delta_b, g.delta_b,  g.delta_l,          true};
    } else {
        const WELD_GROUP& g = m->weld_groups[k];
        *v = {g.load_x,
              g.load_y,
              g.angle,
              &g.profile,
              g.profile_mirrored,
              g.profile_rotated,
              g.both_sided,
              g.plate_in_front,
              g.b_1,
              g.b_2,
              0.0,
              g.delta_l,
              false};
    }
    return true;
}

double Plate_Diagonal(const KNOTENBLECH_MODEL* m) {
    return std::sqrt(Square(m->outline_width) + Square(m->outline_height));
}

// Global point of member-frame coordinates (xi along the axis, eta across it).
void Frame_Point(const Group_View& v, double xi, double eta, double* x, double* y) {
    const double c = std::cos(v.angle * kDeg), s = std::sin(v.angle * kDeg);
    *x = v.load_x + xi * c - eta * s;
    *y = v.load_y + xi * s + eta * c;
}

// Wall thickness shown for a hollow section: the flange for an unturned non-square tube.
double Hollow_Wall(const STEEL_PROFILE& p, int rotated) {
    return (p.b_fo > 0.01 && std::fabs(p.b_fo - p.h) > 0.01 && !rotated) ? p.t_fo : p.t_w;
}

// Sutherland-Hodgman clip of a polygon against an axis-aligned box; at most `maximum` points.
int Clip_to_Box(const double* x, const double* y, int n, const OVERVIEW_DRAWING_AREA& b, double* ox, double* oy,
                int maximum) {
    double ax[64], ay[64], bx[64], by[64];
    int na = std::min(n, 64);
    for (int i = 0; i < na; ++i) ax[i] = x[i], ay[i] = y[i];
    for (int side = 0; side < 4 && na > 0; ++side) {
        auto inside = [&](double px, double py) {
            switch (side) {
                case 0: return px >= b.xmin;
                case 1: return px <= b.xmax;
                case 2: return py >= b.ymin;
                default: return py <= b.ymax;
            }
        };
        auto cut = [&](double x1, double y1, double x2, double y2, double* cx, double* cy) {
            double t = 0;
            switch (side) {
                case 0: t = (b.xmin - x1) / (x2 - x1); break;
                case 1: t = (b.xmax - x1) / (x2 - x1); break;
                case 2: t = (b.ymin - y1) / (y2 - y1); break;
                default: t = (b.ymax - y1) / (y2 - y1); break;
            }
            *cx = x1 + t * (x2 - x1);
            *cy = y1 + t * (y2 - y1);
        };
        int nb = 0;
        for (int i = 0; i < na && nb < 62; ++i) {
            const int j = (i + 1) % na;
            const bool in_i = inside(ax[i], ay[i]), in_j = inside(ax[j], ay[j]);
            if (in_i) bx[nb] = ax[i], by[nb] = ay[i], ++nb;
            if (in_i != in_j) {
                cut(ax[i], ay[i], ax[j], ay[j], &bx[nb], &by[nb]);
                ++nb;
            }
        }
        na = nb;
        for (int i = 0; i < na; ++i) ax[i] = bx[i], ay[i] = by[i];
    }
    na = std::min(na, maximum);
    for (int i = 0; i < na; ++i) ox[i] = ax[i], oy[i] = ay[i];
    return na;
}

bool On_Box_Border(double x1, double y1, double x2, double y2, const OVERVIEW_DRAWING_AREA& b) {
    constexpr double t = 0.01;
    auto near = [](double a, double c) { return std::fabs(a - c) <= t; };
    return (near(x1, b.xmin) && near(x2, b.xmin)) || (near(x1, b.xmax) && near(x2, b.xmax)) ||
           (near(y1, b.ymin) && near(y2, b.ymin)) || (near(y1, b.ymax) && near(y2, b.ymax));
}

// A strip of the member frame from xi = -delta_l to the plate diagonal, eta1..eta2, clipped to
// the drawing area and moved by dx, dy.
int Clipped_Strip(const Group_View& v, double L, double eta1, double eta2, double dx, double dy, double* ox,
                  double* oy) {
    double x[4], y[4];
    Frame_Point(v, -v.delta_l, eta1, &x[0], &y[0]);
    Frame_Point(v, L, eta1, &x[1], &y[1]);
    Frame_Point(v, L, eta2, &x[2], &y[2]);
    Frame_Point(v, -v.delta_l, eta2, &x[3], &y[3]);
    for (int i = 0; i < 4; ++i) x[i] += dx, y[i] += dy;
    return Clip_to_Box(x, y, 4, area, ox, oy, 20);
}

// Draws the edges of a clipped strip, leaving out those on the area border and the short ones.
// Returns the index of the first drawn edge, -1 when none.
int Draw_Strip_Edges(int n, const double* x, const double* y, int pen, int closed) {
    int first = -1;
    const int edges = closed ? n : n - 1;
    for (int i = 0; i < edges; ++i) {
        const int j = (i + 1) % n;
        if (On_Box_Border(x[i], y[i], x[j], y[j], area)) continue;
        if (Calc_Distance(x[i], y[i], x[j], y[j]) < 0.1) continue;
        Draw_Print_Line(x[i], y[i], x[j], y[j], pen, 2);
        if (first < 0) first = i;
    }
    return first;
}

void Write_Solid(FILE* oli) { Print_to_File(oli, " 38 0   0\n"); }
void Write_Dash_Dot(FILE* oli) { Print_to_File(oli, " 38 4 0.28 0.05 0.04 0.05 0\n"); }

// A model point rounded to whole millimetres and moved by the shift.
double Snap(double v, double shift) { return Round_to_Int(v) + shift; }

}  // namespace

const OVERVIEW_DRAWING_SETTINGS& Take_Overview_Drawing_Settings() {
    Init_Print_Pens();
    settings = {PEN_SLATE, FILL_PATTERN_43, PEN_GREEN, FILL_PATTERN_59, PEN_BLUE, PEN_LIGHT_BLUE, FILL_PATTERN_34};
    return settings;
}
const OVERVIEW_DRAWING_AREA& Get_Overview_Drawing_Area() { return area; }

void Format_Group_Profile_Label(const STEEL_PROFILE* p, int both_sided, char* text, int size) {
    if (!text || size < 1) return;
    text[0] = '\0';
    if (!p) return;
    if (p->mode == PROFILE_MODE_MANAGER) {
        char name[STEEL_PROFILE_NAME_SIZE + 1];
        std::snprintf(name, sizeof name, "%.*s", STEEL_PROFILE_NAME_SIZE - 1, p->name);
        Remove_Blanks(name);
        std::snprintf(text, static_cast<std::size_t>(size), "%s", name);
    } else if (p->type == PROFILE_FLACHSTAHL) {
        std::snprintf(text, static_cast<std::size_t>(size), "Blech %dx%d", Round_to_Int(p->h), Round_to_Int(p->t_w));
    } else {
        return;
    }
    if (both_sided && !Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, p->type)) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, static_cast<std::size_t>(size) - used, " (beids.)");
    }
}

int Get_Group_Profile_Corners(const KNOTENBLECH_MODEL* m, int is_bolt, int k, double* xmin, double* ymin, double* xmax,
                              double* ymax) {
    Group_View v;
    if (!Get_Group_View(m, is_bolt, k, &v)) return 0;
    const double L = Plate_Diagonal(m);
    const double xi[4] = {-v.delta_l, -v.delta_l, L, L};
    const double eta[4] = {-v.d, v.e, v.e, -v.d};
    double cx[4], cy[4];
    for (int i = 0; i < 4; ++i) {
        Frame_Point(v, xi[i], eta[i], &cx[i], &cy[i]);
        if (xmin) *xmin = std::min(*xmin, cx[i]);
        if (ymin) *ymin = std::min(*ymin, cy[i]);
        if (xmax) *xmax = std::max(*xmax, cx[i]);
        if (ymax) *ymax = std::max(*ymax, cy[i]);
    }
    const int n = std::clamp(m->outline_count, 0, MODEL_MAX_OUTLINE);
    double ox[MODEL_MAX_OUTLINE], oy[MODEL_MAX_OUTLINE];
    for (int i = 0; i < n; ++i) ox[i] = m->outline[i].x, oy[i] = m->outline[i].y;
    return (Is_Point_in_Polygon(n, ox, oy, cx[0], cy[0], 0.01) || Is_Point_in_Polygon(n, ox, oy, cx[1], cy[1], 0.01))
               ? 1
               : 0;
}

void Draw_Group_Profile_Plan(const KNOTENBLECH_MODEL* m, int is_bolt, int k, double dx, double dy, double dim_offset) {
    Group_View v;
    if (!Get_Group_View(m, is_bolt, k, &v)) return;
    FILE* oli = Get_OLI_Grafic_State()->block_file;
    const STEEL_PROFILE& p = *v.profile;
    const double L = Plate_Diagonal(m);
    const bool hollow = !is_bolt && Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, p.type);

    Print_to_File(oli, " 4 1\n");
    Write_Solid(oli);
    Select_Print_Pen(PEN_BLACK);

    double cx[20], cy[20];
    // Strip 1: the whole connected part.
    int n = Clipped_Strip(v, L, -v.d, v.e, dx, dy, cx, cy);
    if (n >= 3) {
        Draw_Print_Polygon(n, cx, cy, PEN_LIGHT_GREY, settings.profile_pattern, -1, -1);
        Draw_Strip_Edges(n, cx, cy, PEN_BLACK, 1);
        // The part of it that lies on the plate.
        const int no = std::clamp(m->outline_count, 0, MODEL_MAX_OUTLINE);
        double ox[MODEL_MAX_OUTLINE], oy[MODEL_MAX_OUTLINE];
        for (int i = 0; i < no; ++i) ox[i] = m->outline[i].x + dx, oy[i] = m->outline[i].y + dy;
        double qx[4], qy[4];
        Frame_Point(v, -v.delta_l, -v.d, &qx[0], &qy[0]);
        Frame_Point(v, -v.delta_l, v.e, &qx[1], &qy[1]);
        const bool load_side_on_plate = Is_Point_in_Polygon(no, ox, oy, qx[0] + dx, qy[0] + dy, 0.01) ||
                                        Is_Point_in_Polygon(no, ox, oy, qx[1] + dx, qy[1] + dy, 0.01);
        double ix[20], iy[20];
        int ni = 0;
        if (load_side_on_plate) Intersect_Polygons_20(ox, oy, no, cx, cy, n, ix, iy, &ni);
        else Intersect_Polygons_20(cx, cy, n, ox, oy, no, ix, iy, &ni);
        if (ni >= 3) {
            if (v.plate_in_front) {
                Print_to_File(oli, " 4 2\n");
                Draw_Print_Polygon(ni, ix, iy, settings.plate_fill_pen, settings.plate_pattern, 2, PEN_BLACK);
            } else {
                Print_to_File(oli, " 38 2 0.1 0.1 0\n");
                Draw_Print_Polygon(ni, ix, iy, -1, -1, 1, PEN_BLACK);
                Write_Solid(oli);
            }
        }
    }

    // Strip 2: the thickness shown edge-on.
    auto strip2 = [&](double eta1, double eta2, int fill_pen, bool dashed) {
        const int ns = Clipped_Strip(v, L, eta1, eta2, dx, dy, cx, cy);
        if (ns < 3) return;
        if (fill_pen >= 0) Draw_Print_Polygon(ns, cx, cy, fill_pen, 64, -1, -1);
        if (dashed) Print_to_File(oli, " 38 2 0.1 0.1 0\n");
        Draw_Strip_Edges(ns, cx, cy, PEN_BLACK, 1);
        if (dashed) Write_Solid(oli);
    };
    if (p.type == PROFILE_L) {
        if (v.mirrored) strip2(-v.d, -v.d + p.t_w, PEN_GREY, false);
        else strip2(v.e - p.t_w, v.e, PEN_GREY, false);
    } else if (Is_Profile_Type_of_Group(PROFILE_GROUP_CHANNEL, p.type)) {
        strip2(-v.d, -v.d + p.t_fo, -1, false);
        strip2(v.e - p.t_fo, v.e, -1, false);
    } else if (Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, p.type)) {
        const double w = hollow ? Hollow_Wall(p, v.rotated) : p.t_fo;
        strip2(-v.d, -v.d + w, -1, true);
        strip2(v.e - w, v.e, -1, true);
    } else if (p.type != PROFILE_FLACHSTAHL && p.t_w > 0.1) {
        const double c = v.is_bolt ? v.delta_b : 0.0;
        strip2(c - p.t_w / 2, c + p.t_w / 2, PEN_LIGHT_GREY, false);
    }

    // Strip 3: the reference line of the profile, with its label on the first drawn edge.
    {
        const double eta = v.is_bolt ? v.delta_b : 0.0;
        double lx[2], ly[2];
        Frame_Point(v, -v.delta_l, eta, &lx[0], &ly[0]);
        Frame_Point(v, L, eta, &lx[1], &ly[1]);
        for (int i = 0; i < 2; ++i) lx[i] += dx, ly[i] += dy;
        // A degenerate ring of two points clips like the segment it stands for.
        const int nl = Clip_to_Box(lx, ly, 2, area, cx, cy, 20);
        Write_Dash_Dot(oli);
        const int first = nl >= 2 ? Draw_Strip_Edges(2, cx, cy, settings.plate_fill_pen, 0) : -1;
        Write_Solid(oli);
        char label[80];
        Format_Group_Profile_Label(&p, v.both_sided, label, sizeof label);
        if (first >= 0 && label[0]) {
            const double x1 = cx[first], y1 = cy[first], x2 = cx[first + 1], y2 = cy[first + 1];
            Select_Print_Pen(PEN_BLACK);
            Print_to_File(oli, " 13 0.2\n");
            // Upright on the page, whichever way the block's angles count.
            const double sign = Get_OLI_Grafic_State()->angle_sign;
            Set_OLI_Text_Angle(sign * Reading_Angle(sign * Calc_Direction_Angle(x1, y1, x2, y2)));
            // Beside the reference line, not struck through by it, on the side away from an
            // angle's leg: its middle 0.2 cm off the line clears the capitals of the 0.2 cm text
            // (dim_offset is 0.3 cm in model units).
            double ex0, ey0, ex1, ey1;
            Frame_Point(v, 0.0, eta, &ex0, &ey0);
            Frame_Point(v, 0.0, eta + 1.0, &ex1, &ey1);
            const double ul = std::hypot(ex1 - ex0, ey1 - ey0);
            const double side = p.type == PROFILE_L && v.mirrored ? 1.0 : -1.0;
            const double off = ul > 1e-9 ? side * dim_offset / 0.3 * 0.2 / ul : 0.0;
            Draw_OLI_Centred_Text(x1 + 0.75 * (x2 - x1) + off * (ex1 - ex0), y1 + 0.75 * (y2 - y1) + off * (ey1 - ey0),
                                  label);
        }
    }

    // Dimensions before the load-side end.
    Set_OLI_Text_Angle(0.0);
    Write_Solid(oli);
    Select_Print_Pen(PEN_BLACK);
    const double xi_d = -v.delta_l - dim_offset;
    double x1, y1, x2, y2;
    Frame_Point(v, -v.delta_l, -v.d - dim_offset, &x1, &y1);
    Frame_Point(v, 0.0, -v.d - dim_offset, &x2, &y2);
    Draw_OLI_Dimension(x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0.1, 0);
    Frame_Point(v, xi_d, -v.d, &x1, &y1);
    Frame_Point(v, xi_d, 0.0, &x2, &y2);
    Draw_OLI_Dimension(x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0.1, 0);
    Frame_Point(v, xi_d, 0.0, &x1, &y1);
    Frame_Point(v, xi_d, v.e, &x2, &y2);
    Draw_OLI_Dimension(x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0.1, 0);
    if (v.is_bolt && std::fabs(v.delta_b) > 0.1) {
        Frame_Point(v, xi_d - dim_offset, 0.0, &x1, &y1);
        Frame_Point(v, xi_d - dim_offset, v.delta_b, &x2, &y2);
        Draw_OLI_Dimension(x1 + dx, y1 + dy, x2 + dx, y2 + dy, 0.1, 0);
    }
}

namespace {

// Where the label "Mk" of a bolt group stands: on its load point, or, where a bolt is drawn
// there, beside it across the member axis, clear of every bolt head (then with a leader).
void Bolt_Group_Label_Place(const BOLT_GROUP& g, double mm, double lx, double ly, double* x, double* y) {
    const double half_w = 0.3 * mm, half_h = 0.17 * mm, r = g.fastener.e / 2;
    const int n = std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS);
    const auto Free = [&](double px, double py) {
        for (int b = 0; b < n; ++b)
            if (std::fabs(g.bolts[b].x - px) < half_w + r && std::fabs(g.bolts[b].y - py) < half_h + r) return false;
        return true;
    };
    *x = lx, *y = ly;
    const double ex = -std::sin(g.angle * kDeg), ey = std::cos(g.angle * kDeg);
    for (int step = 1; step <= 40 && !Free(*x, *y); ++step) {
        const double d = (step % 2 ? 1.0 : -1.0) * ((step + 1) / 2) * 0.1 * mm;
        *x = lx + d * ex;
        *y = ly + d * ey;
    }
    if (!Free(*x, *y)) *x = lx, *y = ly;
}

}  // namespace

void Extend_by_Axes_Cross(double x, double y, double angle_deg, double arm_cm, double mm_per_cm, double* top,
                          double* left) {
    const double a = angle_deg * kDeg, e = arm_cm * mm_per_cm, letter = 0.35 * mm_per_cm;
    // The x arm along the angle, the y arm a quarter turn on (y runs downwards on the page).
    const double tips[2][2] = {{x + e * std::cos(a), y + e * std::sin(a)}, {x - e * std::sin(a), y + e * std::cos(a)}};
    for (const auto& t : tips) {
        if (top) *top = std::min(*top, std::min(y, t[1]) - letter);
        if (left) *left = std::min(*left, std::min(x, t[0]) - letter);
    }
}

double Draw_Connection_Overview(KNOTENBLECH_MODEL* m, FILE* oli, int write_plot, double scale_denominator) {
    const char* path = nullptr;
    if (write_plot) path = Get_Position_Files().plot_path.c_str();
    return Draw_Connection_Overview_to_Plot(m, oli, path, scale_denominator);
}

namespace {

// The overview into the block oli (null: into no file, to learn its lines), its texts kept clear
// of the lines in coming as well (page cm, as the block's lines).
double Draw_Overview(KNOTENBLECH_MODEL* m, FILE* oli, const char* plot_path, double scale_denominator,
                     std::vector<std::array<double, 4>> coming) {
    const int nb = std::clamp(m->bolt_group_count, 0, GROUP_SLOT_COUNT);
    const int nw = std::clamp(m->weld_group_count, 0, GROUP_SLOT_COUNT);

    // Bounding box of the plate and the connection profiles.
    double xmin = 0, ymin = 0, xmax = m->outline_width, ymax = m->outline_height;
    for (int k = 0; k < nw; ++k) {
        const WELD_GROUP& g = m->weld_groups[k];
        if (g.state != GROUP_OFF && g.weld_kind == WELDS_PROFILE)
            Get_Group_Profile_Corners(m, 0, k, &xmin, &ymin, &xmax, &ymax);
    }
    for (int k = 0; k < nb; ++k) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state != GROUP_OFF && g.has_profile) Get_Group_Profile_Corners(m, 1, k, &xmin, &ymin, &xmax, &ymax);
    }
    if (!(xmax - xmin >= 0.001) || !(ymax - ymin >= 0.001)) return 0.0;

    const bool user_scale = scale_denominator > 0.001;
    const double s = user_scale ? 0.1 / scale_denominator : Choose_Drawing_Scale(xmax - xmin, ymax - ymin, 14, 20, 1);
    if (!(s > 0.0) || !std::isfinite(s)) return 0.0;
    const double mm = 1.0 / s;
    area = {xmin - 0.01 * mm, ymin - 0.01 * mm, xmax + 0.01 * mm, ymax + 0.01 * mm};

    // The overall dimensions stand clear of the axes crosses and weld labels of the groups at the
    // plate's top and left edges: their arms (0.6 cm) and letters reach beyond the edge.
    double dim_top = ymin, dim_left = xmin;
    const auto Reach = [&](double x, double y, double angle_deg) {
        Extend_by_Axes_Cross(x, y, angle_deg, 0.6, mm, &dim_top, &dim_left);
    };
    for (int k = 0; k < nb; ++k)
        if (m->bolt_groups[k].state != GROUP_OFF)
            Reach(m->bolt_groups[k].load_x, m->bolt_groups[k].load_y, m->bolt_groups[k].angle);
    for (int k = 0; k < nw; ++k) {
        const WELD_GROUP& g = m->weld_groups[k];
        if (g.state == GROUP_OFF) continue;
        Reach(g.load_x, g.load_y, g.angle);
        if (g.end_point_count >= 2)
            dim_top = std::min(dim_top, std::min(g.end_points[0].y, g.end_points[1].y) - 0.7 * mm);
    }
    // The line stands 0.6 cm off; its ticks reach 0.2 cm towards the plate.
    dim_top = std::min(ymin, dim_top + 0.4 * mm);
    dim_left = std::min(xmin, dim_left + 0.4 * mm);

    Write_OLI_ShowGrafic_Head(oli, dim_left - mm, ymax + mm, xmax + mm, dim_top - mm, s, s, 0.0, nullptr);
    Expect_OLI_Lines(std::move(coming));
    Set_OLI_Colour_Output(1);
    Save_OLI_Grafic_State();

    FILE* plot = nullptr;
    if (plot_path && plot_path[0]) {
        plot = KTW_Open_Replacement(plot_path, "wb");
        if (plot)
            Open_Plot_File(plot, dim_left - mm, ymax + mm, xmax + mm, dim_top - mm, s, 0.0, "%s: %s", position_title.id,
                           position_title.title);
    }

    Print_to_File(oli, " 8 6\n");
    Print_to_File(oli, " 7 9\n");
    Print_to_File(oli, " 4 1\n");
    Write_Solid(oli);
    Set_OLI_Dimension_Style(8);
    Select_Print_Pen(PEN_BLACK);
    if (plot) {
        Set_Plot_Font(0);
        Set_Plot_Layer(0);
        Set_Plot_Linetype(0);
        Set_Plot_Pen(0);
        Set_Plot_Filling(0);
    }

    if (user_scale) {
        Select_Print_Pen(PEN_GREEN);
        Draw_OLI_Upright_Text_Format(dim_left - mm, dim_top - mm, OLI_TEXT_TOP, OLI_TEXT_LEFT, "%s%.1lf",
                                     "Maßstab 1:"_cp.c_str(), scale_denominator);
        Select_Print_Pen(PEN_BLACK);
    }
    if (plot) {
        Set_Plot_Pen(3);
        Set_Plot_Layer(0);
    }

    const double shift = 0.01 * mm;

    // The plate.
    const int no = std::clamp(m->outline_count, 0, MODEL_MAX_OUTLINE);
    double px[MODEL_MAX_OUTLINE], py[MODEL_MAX_OUTLINE];
    for (int i = 0; i < no; ++i) px[i] = Snap(m->outline[i].x, shift), py[i] = Snap(m->outline[i].y, shift);
    if (no >= 1) {
        Select_Print_Pen(settings.plate_fill_pen);
        Set_OLI_Fill_Pattern(settings.plate_pattern);
        Fill_OLI_Polygon(no, px, py);
        Select_Print_Pen(PEN_BLACK);
        Print_to_File(oli, " 4 2\n");
        if (no >= 2) Draw_OLI_Polyline(no, px, py);
        Print_to_File(oli, " 4 1\n");
    }

    // The dimension texts of all groups keep clear of each other and of the group labels and
    // corner numbers drawn later.
    Begin_OLI_Text_Spacing();
    for (int k = 0; k < nb; ++k) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state == GROUP_OFF) continue;
        double x = 0, y = 0;
        Bolt_Group_Label_Place(g, mm, std::trunc(Snap(g.load_x, shift)), std::trunc(Snap(g.load_y, shift)), &x, &y);
        Reserve_OLI_Text_Area(x, y, 0.35 * mm, 0.2 * mm);
    }
    for (int k = 0; k < nw; ++k)
        if (m->weld_groups[k].state != GROUP_OFF)
            Reserve_OLI_Text_Area(m->weld_groups[k].load_x, m->weld_groups[k].load_y, 0.35 * mm, 0.2 * mm);
    for (int i = 0; i < no; ++i) Reserve_OLI_Text_Area(px[i], py[i], 0.2 * mm, 0.2 * mm);
    // No text (a dimension, a letter of an axes cross) stands in a bolt's head or hole.
    for (int k = 0; k < nb; ++k) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state == GROUP_OFF) continue;
        const FASTENER_RECORD& f = g.fastener;
        const double r = g.has_profile ? std::max(f.e / 2, f.washers == 2 ? f.d_p / 2 : 0.0) : (f.d + f.d0) / 2;
        for (int b = 0; b < std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS); ++b)
            Reserve_OLI_Text_Area(Snap(g.bolts[b].x, shift), Snap(g.bolts[b].y, shift), r, r);
    }

    // Overall dimensions.
    Draw_OLI_Dimension(dim_left - 0.6 * mm, Snap(0, shift), dim_left - 0.6 * mm, Snap(m->outline_height, shift), 0.1,
                       0);
    Draw_OLI_Dimension(Snap(m->outline_width, shift), dim_top - 0.6 * mm, Snap(0, shift), dim_top - 0.6 * mm, 0.1, 0);

    // Weld groups.
    for (int k = 0; k < nw; ++k) {
        const WELD_GROUP& g = m->weld_groups[k];
        if (g.state == GROUP_OFF) continue;
        double a = g.weld.a;
        if (g.weld_kind == WELDS_PROFILE && Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, g.profile.type))
            a = Hollow_Wall(g.profile, g.profile_rotated);
        if (g.weld_kind == WELDS_PROFILE) Draw_Group_Profile_Plan(m, 0, k, shift, shift, 0.3 * mm);
        Select_Print_Pen(settings.weld_pen);
        const int welds = std::clamp(g.end_point_count, 0, GROUP_MAX_END_POINTS) / 2;
        for (int w = 0; w < welds; ++w) {
            const NUMBERED_POINT& p1 = g.end_points[2 * w];
            const NUMBERED_POINT& p2 = g.end_points[2 * w + 1];
            Print_to_File(oli, " 5 %lf\n", 0.7 * s * a);
            Draw_OLI_Line(Snap(p1.x, shift), Snap(p1.y, shift), Snap(p2.x, shift), Snap(p2.y, shift));
        }
        if (g.weld_kind == WELDS_FREE && welds > 1) {
            Print_to_File(oli, " 4 1\n");
            for (int w = 0; w < welds; ++w) {
                const NUMBERED_POINT& p1 = g.end_points[2 * w];
                const NUMBERED_POINT& p2 = g.end_points[2 * w + 1];
                Draw_OLI_Circled_Number((Snap(p1.x, shift) + Snap(p2.x, shift)) / 2,
                                        (Snap(p1.y, shift) + Snap(p2.y, shift)) / 2, 0.2, s, w + 1);
            }
        }
        if (welds >= 1) {
            const double x1 = Snap(g.end_points[0].x, shift), y1 = Snap(g.end_points[0].y, shift);
            const double x2 = Snap(g.end_points[1].x, shift), y2 = Snap(g.end_points[1].y, shift);
            // The label at three quarters of the first weld, its knee up to the right; where a line
            // of the drawing runs through its text there, at the first free place further along
            // the weld, then with the knee turned.
            const auto at = [&](double f, double* lx, double* ly) {
                *lx = x1 + f * (x2 - x1) + 0.2 * g.weld.a;
                *ly = y1 + f * (y2 - y1) - 0.2 * g.weld.a;
            };
            double lx, ly;
            int turn = 0;
            at(0.75, &lx, &ly);
            bool found = Weld_Label_Text_Free(lx, ly, g.weld.a, 0, mm, g.both_sided);
            for (int o : {0, 1, 3, 2})
                for (double f : {0.5, 0.25, 0.9, 0.1, 0.75})
                    if (!found) {
                        double fx, fy;
                        at(f, &fx, &fy);
                        if ((found = Weld_Label_Text_Free(fx, fy, g.weld.a, o, mm, g.both_sided)))
                            lx = fx, ly = fy, turn = o;
                    }
            if (g.both_sided) Draw_Print_Double_Weld_Label(lx, ly, g.weld.a, turn, mm, -1, 1, PEN_BLACK);
            else Draw_Print_Weld_Label(lx, ly, g.weld.a, turn, mm, -1, 1, PEN_BLACK);
        }
    }

    // Bolt groups.
    for (int k = 0; k < nb; ++k) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state == GROUP_OFF) continue;
        const FASTENER_RECORD& f = g.fastener;
        const double r_d = Round_to_Int(f.d / 2), r_e = Round_to_Int(f.e / 2);
        const double r_p = f.washers == 2 ? Round_to_Int(f.d_p / 2) : 0.0;
        const double r_h = Round_to_Int((f.d + f.d0) / 2);
        if (g.has_profile) Draw_Group_Profile_Plan(m, 1, k, shift, shift, 0.3 * mm);
        const int n = std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS);
        for (int b = 0; b < n; ++b) {
            const double x = Snap(g.bolts[b].x, shift), y = Snap(g.bolts[b].y, shift);
            if (g.has_profile) {
                Draw_Print_Bolt_Plan(x, y, r_d, r_e, r_p, settings.bolt_fill_pen, settings.bolt_pattern,
                                     settings.bolt_fill_pen, 2);
                if (g.state == GROUP_LOAD_TRANSFER)
                    Draw_Print_Bolt_Plan_Outline(x, y, 0, r_e, 0, 5, settings.bolt_fill_pen);
            } else {
                Draw_Print_Bolt_Plan(x, y, 0, 0, r_h, settings.bolt_fill_pen, settings.bolt_pattern, PEN_BLACK, 2);
            }
        }
        if (g.arrangement == BOLTS_FREE && n >= 2) {
            Select_Print_Pen(PEN_DARK_GREEN);
            Print_to_File(oli, " 4 1\n");
            for (int b = 0; b < n; ++b)
                Draw_OLI_Circled_Number(Snap(g.bolts[b].x, shift), Snap(g.bolts[b].y, shift), 0.2, s, b + 1);
        }
    }

    // Global axes.
    Select_Print_Pen(PEN_BROWN);
    Draw_OLI_Axes_Cross(Snap(0, shift), Snap(0, shift), "x", "y", 0.6, 0.0);

    // Bolt-group marks.
    for (int k = 0; k < nb; ++k) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state == GROUP_OFF) continue;
        const double lx = std::trunc(Snap(g.load_x, shift)), ly = std::trunc(Snap(g.load_y, shift));
        Select_Print_Pen(PEN_DARK_GREEN);
        double tx = lx, ty = ly;
        Bolt_Group_Label_Place(g, mm, lx, ly, &tx, &ty);
        const int n = std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS);
        auto bx = [&](int i) { return Snap(g.bolts[i].x, shift); };
        auto by = [&](int i) { return Snap(g.bolts[i].y, shift); };
        const bool regular =
            g.arrangement == BOLTS_REGULAR && g.rows_x >= 1 && g.rows_y >= 1 && g.rows_x * g.rows_y <= n;
        // The field's outline through the bolts, as pairs of bolt indices: round a regular field,
        // from bolt to bolt round a circle.
        std::vector<std::pair<int, int>> field;
        if (regular) {
            const int rx = g.rows_x, ry = g.rows_y;
            auto idx = [&](int row, int col) { return row * rx + col; };
            for (int c = 0; c + 1 < rx; ++c) field.emplace_back(idx(0, c), idx(0, c + 1));
            for (int r = 0; r + 1 < ry; ++r) field.emplace_back(idx(r, rx - 1), idx(r + 1, rx - 1));
            for (int c = rx - 1; c > 0; --c) field.emplace_back(idx(ry - 1, c), idx(ry - 1, c - 1));
            for (int r = ry - 1; r > 0; --r) field.emplace_back(idx(r, 0), idx(r - 1, 0));
        } else if (g.arrangement == BOLTS_CIRCLE && n >= 2) {
            for (int b = 0; b < n; ++b) field.emplace_back(b, (b + 1) % n);
        }
        // The letters of the axes keep clear of the label's leader and of the field's outline,
        // both drawn after them.
        if (tx != lx || ty != ly) Reserve_OLI_Line(lx, ly, tx, ty);
        for (const auto& [i, j] : field) Reserve_OLI_Line(bx(i), by(i), bx(j), by(j));
        Draw_OLI_Axes_Cross(lx, ly, "x", "y", 0.6, g.angle * kDeg);
        Print_to_File(oli, " 4 1\n");
        Write_Dash_Dot(oli);
        for (const auto& [i, j] : field) Draw_Print_Line(bx(i), by(i), bx(j), by(j), PEN_DARK_GREEN, 1);
        if (regular) {
            const int rx = g.rows_x, ry = g.rows_y;
            auto idx = [&](int row, int col) { return row * rx + col; };
            // The spacings are dimensioned outside the bolt field, clear of the group's label at
            // its centre and, with a profile, of the profile's dimensions at its end (towards -xi)
            // and along its edge (towards -eta): then on the far sides, towards +xi and +eta.
            double cx = 0, cy = 0;
            for (int b = 0; b < rx * ry; ++b) cx += bx(b) / (rx * ry), cy += by(b) / (rx * ry);
            const double c = std::cos(g.angle * kDeg), sn = std::sin(g.angle * kDeg);
            const double far_x = c - sn, far_y = sn + c;  // xi + eta direction
            const auto Side = [&](double x, double y) { return (x - cx) * far_x + (y - cy) * far_y; };
            const auto Outside = [&](int i, int j) {
                double x1 = bx(i), y1 = by(i), x2 = bx(j), y2 = by(j);
                // The offset goes to the left of the direction (x1, y1) -> (x2, y2).
                const double lx = -(y2 - y1), ly = x2 - x1;
                const double mx = (x1 + x2) / 2 - cx, my = (y1 + y2) / 2 - cy;
                const double away = g.has_profile ? lx * far_x + ly * far_y : lx * mx + ly * my;
                if (away < -1e-9) {
                    std::swap(x1, x2);
                    std::swap(y1, y2);
                }
                Draw_OLI_Offset_Dimension(x1, y1, x2, y2, 0.6 * mm, 0.1, -2);
            };
            int row = 0, col = 0;
            if (g.has_profile && Side(bx(idx(ry - 1, 0)), by(idx(ry - 1, 0))) > Side(bx(idx(0, 0)), by(idx(0, 0))))
                row = ry - 1;
            if (g.has_profile && Side(bx(idx(0, rx - 1)), by(idx(0, rx - 1))) > Side(bx(idx(0, 0)), by(idx(0, 0))))
                col = rx - 1;
            for (int cc = 0; cc + 1 < rx; ++cc) Outside(idx(row, cc), idx(row, cc + 1));
            for (int r = 0; r + 1 < ry; ++r) Outside(idx(r, col), idx(r + 1, col));
        }
        Write_Solid(oli);
        // The group's label over its field and its dimensions: no line of them runs through it.
        Print_to_File(oli, " 4 1\n");
        char text[16];
        std::snprintf(text, sizeof text, "M%d", k + 1);
        if (tx != lx || ty != ly) Draw_OLI_Line(lx, ly, tx, ty);
        Draw_OLI_Boxed_Text(tx, ty, 0.2, text);
    }

    End_OLI_Text_Spacing();

    // Weld-group marks.
    for (int k = 0; k < nw; ++k) {
        const WELD_GROUP& g = m->weld_groups[k];
        if (g.state == GROUP_OFF) continue;
        const double lx = std::trunc(Snap(g.load_x, shift)), ly = std::trunc(Snap(g.load_y, shift));
        Select_Print_Pen(settings.weld_pen);
        Draw_OLI_Axes_Cross(lx, ly, "x", "y", 0.6, g.angle * kDeg);
        Print_to_File(oli, " 4 1\n");
        char text[16];
        std::snprintf(text, sizeof text, "L%d", k + 1);
        Draw_OLI_Boxed_Text(lx, ly, 0.2, text);
    }

    // Outline corner numbers.
    Select_Print_Pen(PEN_BLACK);
    Print_to_File(oli, " 4 1\n");
    for (int i = 0; i < no; ++i) Draw_OLI_Boxed_Number(px[i], py[i], 0.2, m->outline[i].number);

    // Reference point of the loads.
    if (m->load_table.ref_mode == 2) {
        const double jx = std::trunc(Snap(m->load_table.ref_x, shift));
        const double jy = std::trunc(Snap(m->load_table.ref_y, shift));
        Select_Print_Pen(PEN_RED);
        Set_OLI_Fill_Pattern(64);
        Fill_OLI_Circle(jx, jy, 0.1 * mm);
        Draw_OLI_Arc(jx, jy, 0.1 * mm, 0.0, 360.0);
        Draw_OLI_Upright_Text_Format(jx + 0.1 * mm, jy, OLI_TEXT_MIDDLE, OLI_TEXT_LEFT, "j");
    }

    // Captions above the drawing.
    Select_Print_Pen(PEN_BLACK);
    const double cy = ymax + 0.4 * mm;
    if (m->uniform_material && !m->material.user_values)
        Draw_OLI_Upright_Text_Format(xmin - mm, cy, OLI_TEXT_BOTTOM, OLI_TEXT_LEFT, "%s%s", "Stahlgüte "_cp.c_str(),
                                     Get_EC3_Grade_Name(0, m->material.grade));
    bool any_bolts = false;
    for (int k = 0; k < nb; ++k) any_bolts = any_bolts || m->bolt_groups[k].state != GROUP_OFF;
    if (m->uniform_fastener && !m->fastener.nonstandard_size && nb >= 1 && any_bolts) {
        // With strengths given by the user the class is no property of the bolt: only the size.
        if (m->fastener.user_strengths)
            Draw_OLI_Upright_Text_Format(xmax, cy, OLI_TEXT_BOTTOM, OLI_TEXT_RIGHT, "Schrauben %s",
                                         Get_Bolt_Size_Name(m->fastener.size));
        else
            Draw_OLI_Upright_Text_Format(xmax, cy, OLI_TEXT_BOTTOM, OLI_TEXT_RIGHT, "Schrauben %s,%s",
                                         Get_Bolt_Size_Name(m->fastener.size),
                                         Get_Bolt_Class_Name(m->fastener.bolt_class));
    }

    Restore_OLI_Grafic_State();
    Print_to_File(oli, " -1\n");
    if (plot) Close_Plot_File();
    return std::trunc(mm);
}

}  // namespace

double Draw_Connection_Overview_to_Plot(KNOTENBLECH_MODEL* m, FILE* oli, const char* plot_path,
                                        double scale_denominator) {
    Take_Overview_Drawing_Settings();
    if (!m || !oli) return 0.0;
    // Drawn once into no file for all of its lines, then for good: a dimension text or an axes
    // letter placed before the lines of a neighbouring chain, a bolt field or a member are drawn
    // keeps clear of them too. Apart from the short continuation of a dimension line to its text
    // moved beside the chain, the lines do not depend on where the texts go, so both passes draw
    // the same lines.
    FILE* const kept = Get_OLI_Grafic_State()->block_file;
    Draw_Overview(m, nullptr, nullptr, scale_denominator, {});
    std::vector<std::array<double, 4>> lines = Take_OLI_Drawn_Lines();
    Get_OLI_Grafic_State()->block_file = kept;
    return Draw_Overview(m, oli, plot_path, scale_denominator, std::move(lines));
}
