// Profile drawings on the screen and in the print list.
#include "vemoextr/profil_draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/vemowin/graphics.h"
#include "platform/vemowin/lineal.h"
#include "ubtools/ubko.h"
#include "vemoextr/profil_shapes.h"

namespace {

struct Screen_Style {
    int fill = 0, line = 0, ruler = 1, ruler_1 = 0, ruler_2 = 0;
    bool fill_set = false, line_set = false, ruler_1_set = false, ruler_2_set = false;
};

struct Plot_Style {
    int fill[3] = {79, 133, 162};
    int line[3] = {0, 0, 0};
    int pen = 2;
    int pattern = 0;
};

Screen_Style& Screen() {
    static Screen_Style s;
    return s;
}
Plot_Style& Plot() {
    static Plot_Style s;
    return s;
}
PROFILE_RULER_TRANSFORM& Ruler() {
    static PROFILE_RULER_TRANSFORM r{0, 0, 0.0f, 0.0f, 1.0f};
    return r;
}

int Fill_Colour() {
    Screen_Style& s = Screen();
    return s.fill_set ? s.fill : Nearest_RGB_Color(129, 157, 186);
}
int Line_Colour() {
    Screen_Style& s = Screen();
    return s.line_set ? s.line : Nearest_RGB_Color(0, 0, 0);
}
int Ruler_Colour_1() {
    Screen_Style& s = Screen();
    return s.ruler_1_set ? s.ruler_1 : Nearest_RGB_Color(237, 228, 203);
}
int Ruler_Colour_2() {
    Screen_Style& s = Screen();
    return s.ruler_2_set ? s.ruler_2 : Nearest_RGB_Color(168, 137, 57);
}

struct Bounds {
    double y_min, y_max, z_min, z_max;
};

// Scale of the section into the rectangle; 0 when the section has no extent.
double Scale(const Bounds& b, double x0, double y0, double x1, double y1) {
    const double dy = b.y_max - b.y_min, dz = b.z_max - b.z_min;
    if (!(dy > 0) || !(dz > 0)) return 0;
    return std::min((x1 - x0) / dy, (y1 - y0) / dz);
}

double Ruler_X_of_Y(double y) { return (Ruler().y_max - y) * Ruler().s + Ruler().x0; }
double Ruler_Y_of_Z(double z) { return (z - Ruler().z_min) * Ruler().s + Ruler().y0; }
double Ruler_Y_of_X(double x) { return Ruler().y_max - (x - Ruler().x0) / Ruler().s; }
double Ruler_Z_of_Y(double y) { return (y - Ruler().y0) / Ruler().s + Ruler().z_min; }

void Draw_Rulers(const Bounds& b, int x0, int y0, double s) {
    if (!Screen().ruler) return;
    Ruler() = PROFILE_RULER_TRANSFORM{x0, y0, static_cast<float>(b.y_max), static_cast<float>(b.z_min),
                                      static_cast<float>(s)};
    Set_Lineal_Type(15);
    Set_Lineal_Color(Ruler_Colour_1(), Ruler_Colour_2(), 4);
    Set_Lineal_Viewport(17, x0 - 20, y0 - 20, static_cast<int>(x0 + s * (b.y_max - b.y_min) + 20),
                        static_cast<int>(y0 + s * (b.z_max - b.z_min) + 20));
    Set_Lineal_Transform(Ruler_X_of_Y, Ruler_Y_of_Z, Ruler_Y_of_X, Ruler_Z_of_Y);
    Draw_Lineal();
}

// Joint rule: an edge ending exactly at a node where more than one wall meets lies inside the
// section and is not drawn.
bool Edge_Kept(const PROFILE_WALL_MODEL& m, const WALL_MODEL_LINE& l, int k) {
    const int n = l.outline_count;
    const int k2 = (k + 1) % n;
    for (int node : {l.start, l.end}) {
        if (node < 0 || node >= m.node_count) continue;
        const WALL_MODEL_NODE& nd = *m.nodes[node];
        if (nd.line_count <= 1) continue;
        for (int p : {k, k2})
            if (l.outline_y[p] == nd.y && l.outline_z[p] == nd.z) return false;
    }
    return true;
}

Bounds Model_Bounds(const PROFILE_WALL_MODEL& m) { return {m.y_min, m.y_max, m.z_min, m.z_max}; }

// Corners of a solid bar (model coordinates); empty for other families.
std::vector<std::pair<double, double>> Solid_Polygon(const ROLLED_PROFILE& p, Bounds* b) {
    std::vector<std::pair<double, double>> pts;
    if (p.family == 'F') {
        const double h = p.values[0], w = p.values[1];
        pts = {{0, 0}, {0, h}, {w, h}, {w, 0}};
        *b = {0, w, 0, h};
    } else if (p.family == 'O') {
        const double r = p.values[0] / 2;
        for (int k = 0; k < 60; ++k) {
            const double a = 6.0 * k * (std::numbers::pi / 180.0);
            pts.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        *b = {-r, r, -r, r};
    }
    return pts;
}

void Plot_Edge(FILE* oli, double xa, double ya, double xb, double yb) {
    Print_to_File(oli, "1 %f %f", xa, ya);
    Print_to_File(oli, " %f %f\n", xb, yb);
}

}  // namespace

void Set_Profile_Draw_Colours(int fill_colour, int line_colour, int ruler_switch, int ruler_colour_1,
                              int ruler_colour_2) {
    Screen_Style& s = Screen();
    s.fill_set = fill_colour != PROFILE_DRAW_DEFAULT_COLOUR;
    s.fill = fill_colour;
    s.line_set = line_colour != PROFILE_DRAW_DEFAULT_COLOUR;
    s.line = line_colour;
    s.ruler = ruler_switch;
    s.ruler_1_set = ruler_colour_1 != PROFILE_DRAW_DEFAULT_COLOUR;
    s.ruler_1 = ruler_colour_1;
    s.ruler_2_set = ruler_colour_2 != PROFILE_DRAW_DEFAULT_COLOUR;
    s.ruler_2 = ruler_colour_2;
}

void Set_Profile_Plot_Style(int fill_r, int fill_g, int fill_b, int line_r, int line_g, int line_b, int pen,
                            int fill_pattern) {
    Plot_Style& p = Plot();
    p.fill[0] = fill_r, p.fill[1] = fill_g, p.fill[2] = fill_b;
    p.line[0] = line_r, p.line[1] = line_g, p.line[2] = line_b;
    p.pen = pen;
    p.pattern = fill_pattern;
}

PROFILE_RULER_TRANSFORM Get_Profile_Ruler_Transform() { return Ruler(); }

void Draw_Wall_Model(PROFILE_WALL_MODEL* model, int x0, int y0, int x1, int y1) {
    if (!model) return;
    Calc_Wall_Model_Outline(model);
    const Bounds b = Model_Bounds(*model);
    const double s = Scale(b, x0, y0, x1, y1);
    if (!(s > 0)) return;
    Draw_Rulers(b, x0, y0, s);
    for (int i = 0; i < model->line_count; ++i) {
        const WALL_MODEL_LINE& l = *model->lines[i];
        const int n = l.outline_count;
        if (n <= 1 || !l.outline_y || !l.outline_z) continue;
        std::vector<int> xs(n), ys(n);
        for (int k = 0; k < n; ++k) {
            xs[k] = static_cast<int>(x0 + s * (b.y_max - l.outline_y[k]));
            ys[k] = static_cast<int>(y0 + s * (l.outline_z[k] - b.z_min));
        }
        pxFgc(Fill_Colour());
        pxFill(n, xs.data(), ys.data());
        pxFgc(Line_Colour());
        for (int k = 0; k < n; ++k)
            if (Edge_Kept(*model, l, k)) pxLine(xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
    }
}

void Draw_Wall_Model_If_Any(PROFILE_WALL_MODEL* model, int x0, int y0, int x1, int y1) {
    if (model) Draw_Wall_Model(model, x0, y0, x1, y1);
}

void Draw_Solid_Rolled_Profile(const ROLLED_PROFILE* profile, int x0, int y0, int x1, int y1) {
    if (!profile) return;
    Bounds b{};
    const auto pts = Solid_Polygon(*profile, &b);
    if (pts.empty()) return;
    const double s = Scale(b, x0, y0, x1, y1);
    if (!(s > 0)) return;
    Draw_Rulers(b, x0, y0, s);
    const int n = static_cast<int>(pts.size());
    std::vector<int> xs(n), ys(n);
    for (int k = 0; k < n; ++k) {
        xs[k] = static_cast<int>(x0 + s * (b.y_max - pts[k].first));
        ys[k] = static_cast<int>(y0 + s * (pts[k].second - b.z_min));
    }
    pxFgc(Fill_Colour());
    pxFill(n, xs.data(), ys.data());
    pxFgc(Line_Colour());
    for (int k = 0; k < n; ++k) pxLine(xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
}

void Draw_Rolled_Profile(const char* name, int x0, int y0, int x1, int y1) {
    const ROLLED_PROFILE* p = name ? Find_Rolled_Profile(name) : nullptr;
    if (!p) return;
    if (p->family == 'O') {
        Draw_Solid_Rolled_Profile(p, x0, y0, x1, y1);
        return;
    }
    PROFILE_WALL_MODEL* m = Make_Rolled_Profile_Model(p);
    if (!m) return;
    Draw_Wall_Model(m, x0, y0, x1, y1);
    Free_Wall_Model(m);
}

void Plot_Wall_Model(FILE* oli, PROFILE_WALL_MODEL* model, double x0, double y0, double x1, double y1) {
    if (!oli || !model) return;
    Calc_Wall_Model_Outline(model);
    const Bounds b = Model_Bounds(*model);
    const double s = Scale(b, x0, y0, x1, y1);
    if (!(s > 0)) return;
    const Plot_Style& st = Plot();
    Print_to_File(oli, "  4 %d\n", st.pen);
    Print_to_File(oli, " 20 %d\n", st.pattern);
    for (int i = 0; i < model->line_count; ++i) {
        const WALL_MODEL_LINE& l = *model->lines[i];
        const int n = l.outline_count;
        if (n <= 1 || !l.outline_y || !l.outline_z) continue;
        std::vector<double> xs(n), ys(n);
        for (int k = 0; k < n; ++k) {
            xs[k] = x0 + s * (b.y_max - l.outline_y[k]);
            ys[k] = y0 + s * (b.z_max - l.outline_z[k]);
        }
        Print_to_File(oli, " 61\n 50 %d %d %d\n 59\n 20 33\n 60\n", st.fill[0], st.fill[1], st.fill[2]);
        Print_to_File(oli, " 18 %d\n", n);
        for (int k = 0; k < n; ++k) Print_to_File(oli, " %f %f\n", xs[k], ys[k]);
        Print_to_File(oli, " 61\n 50 %d %d %d\n 60\n", st.line[0], st.line[1], st.line[2]);
        for (int k = 0; k < n; ++k)
            if (Edge_Kept(*model, l, k)) Plot_Edge(oli, xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
    }
}

void Plot_Solid_Rolled_Profile(FILE* oli, const ROLLED_PROFILE* profile, double x0, double y0, double x1, double y1) {
    if (!oli || !profile) return;
    Bounds b{};
    const auto pts = Solid_Polygon(*profile, &b);
    if (pts.empty()) return;
    const double s = Scale(b, x0, y0, x1, y1);
    if (!(s > 0)) return;
    const int n = static_cast<int>(pts.size());
    std::vector<double> xs(n), ys(n);
    for (int k = 0; k < n; ++k) {
        xs[k] = x0 + s * (b.y_max - pts[k].first);
        ys[k] = y0 + s * (b.z_max - pts[k].second);
    }
    Print_to_File(oli, " 4 2\n 61\n 50 79 133 162\n 59\n 20 33\n 60\n");
    Print_to_File(oli, " 18 %d\n", n);
    for (int k = 0; k < n; ++k) Print_to_File(oli, " %f %f\n", xs[k], ys[k]);
    Print_to_File(oli, " 61\n 50 0 0 0\n 60\n");
    for (int k = 0; k < n; ++k) Plot_Edge(oli, xs[k], ys[k], xs[(k + 1) % n], ys[(k + 1) % n]);
}

void Plot_Rolled_Profile(FILE* oli, const char* name, double x0, double y0, double x1, double y1) {
    if (!oli) return;
    const ROLLED_PROFILE* p = name ? Find_Rolled_Profile(name) : nullptr;
    if (!p) return;
    if (p->family == 'O') {
        Plot_Solid_Rolled_Profile(oli, p, x0, y0, x1, y1);
        return;
    }
    PROFILE_WALL_MODEL* m = Make_Rolled_Profile_Model(p);
    if (!m) return;
    Plot_Wall_Model(oli, m, x0, y0, x1, y1);
    Free_Wall_Model(m);
}
