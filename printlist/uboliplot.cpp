// Print-list graphics: graphic-block state, head, settings and drawing primitives.
#include "printlist/uboliplot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>
#include <numbers>
#include <vector>

#include "base/compfile.h"
#include "base/geo2d.h"
#include "base/rounding.h"
#include "platform/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/messages.h"
#include "printlist/oliplotfile.h"
#include "printlist/oliwriter.h"
#include "ubtools/ubko.h"

namespace {

OLI_GRAFIC_STATE gs;

const char* const kLq = "«"_cp;
const char* const kRq = "»"_cp;

FILE* Block() { return gs.block_file; }
bool Plot_Open() { return Get_Plot_Writer_State()->plot_file != nullptr; }
bool Plot_Areas() { return Plot_Open() && Get_Plot_Writer_State()->filling >= 0; }

void Widen(double x, double y) {
    gs.bbox_min_x = std::min(gs.bbox_min_x, x);
    gs.bbox_min_y = std::min(gs.bbox_min_y, y);
    gs.bbox_max_x = std::max(gs.bbox_max_x, x);
    gs.bbox_max_y = std::max(gs.bbox_max_y, y);
}

// The model point turned by the rotation angle (unscaled).
void Turn(double x, double y, double* tx, double* ty) {
    double px[1] = {x}, py[1] = {y};
    Transform_Points(px, py, 1, 0, 0, gs.rotation_angle, 1);
    *tx = px[0];
    *ty = py[0];
}

double Plot_Y(double ty) { return gs.y_mirrored ? gs.y_sum - ty : ty; }
double Deg(double rad) { return rad * 180 / std::numbers::pi; }

// Formats into a buffer of 255 bytes; longer texts are cut to 254 characters.
void Format_Text(char (&buffer)[255], const char* format, va_list args) {
    buffer[0] = '\0';
    if (format) std::vsnprintf(buffer, sizeof buffer, format, args);
}

// The straight pieces drawn into the block since its head (block units, page cm), so that a
// label placed later can keep clear of them. Bounded: a drawing with more lines (a mesh) keeps
// the first ones only.
std::vector<std::array<double, 4>> drawn_lines;
constexpr std::size_t kMaxDrawnLines = 100000;

// The lines the drawing will draw after its texts, known from drawing it once before (block
// units): only the texts that ask for them keep clear of them.
std::vector<std::array<double, 4>> coming_lines;

void Remember_Line(double bx1, double by1, double bx2, double by2) {
    if (drawn_lines.size() < kMaxDrawnLines) drawn_lines.push_back({bx1, by1, bx2, by2});
}

// A line between two turned points: block line and plot line.
void Line_Turned(double tx1, double ty1, double tx2, double ty2) {
    Remember_Line(tx1 * gs.scale_x, ty1 * gs.scale_y, tx2 * gs.scale_x, ty2 * gs.scale_y);
    Print_to_File(Block(), " 1  %lf %lf %lf %lf\n", tx1 * gs.scale_x, ty1 * gs.scale_y, tx2 * gs.scale_x,
                  ty2 * gs.scale_y);
    Write_Plot_Line(tx1, Plot_Y(ty1), tx2, Plot_Y(ty2));
}

// Opcode 18 line of n turned points; `end` is " \n" for polygons, "\n" for round shapes.
void Write_Polygon_Line(int n, const double tx[], const double ty[], const char* end) {
    Print_to_File(Block(), " 18 %d", n);
    for (int i = 0; i < n; ++i) Print_to_File(Block(), " %lf %lf", tx[i] * gs.scale_x, ty[i] * gs.scale_y);
    Print_to_File(Block(), "%s", end);
}

// Plot ring of turned points (mirrored y applied here).
void Plot_Ring(int n, const double tx[], const double ty[], PLOT_VERTEX_KIND kind, int rect4) {
    std::vector<double> py(ty, ty + n);
    for (double& v : py) v = Plot_Y(v);
    Write_Plot_Ring(n, tx, py.data(), kind, rect4);
}

void Plot_Arc_Ring(double tcx, double tcy, double r) {
    Write_Plot_Arc_Ring(tcx, Plot_Y(tcy + r), tcx, Plot_Y(tcy - r), r);
}

// Points of a circle around a turned centre, k pi/16.
void Circle_Points(double tcx, double tcy, double r, int count, double* px, double* py, double y_factor) {
    for (int k = 0; k < count; ++k) {
        px[k] = tcx + r * std::cos(k * std::numbers::pi / 16);
        py[k] = tcy + r * std::sin(k * std::numbers::pi / 16) * y_factor;
    }
}

// Arc normalisation shared by the arc and sector writers.
void Normalise_Arc(double start_deg, double sweep_deg, double* start, double* end) {
    *start = start_deg * std::numbers::pi / 180;
    *end = *start + sweep_deg * std::numbers::pi / 180;
    if (*start < 0) *start += 2 * std::numbers::pi * std::ceil(-*start / (2 * std::numbers::pi));
    while (*start < 0) *start += 2 * std::numbers::pi;
    if (*end < *start) *end += 2 * std::numbers::pi * std::ceil((*start - *end) / (2 * std::numbers::pi));
    while (*end < *start) *end += 2 * std::numbers::pi;
}

// The arc steps: calls `segment` with each pair of model points.
template <typename F>
void Arc_Steps(double x, double y, double diameter, double start_deg, double sweep_deg, F segment) {
    const double r = diameter / 2;
    double start, end;
    Normalise_Arc(start_deg, sweep_deg, &start, &end);
    const double step = sweep_deg <= 180 ? std::numbers::pi / 32 : std::numbers::pi / 16;
    double px = x + r * std::cos(start), py = y + r * std::sin(start);
    for (int k = 0;; ++k) {
        const double a = k * step;
        if (a >= 4 * std::numbers::pi) break;
        if (a > start && Round_to_Decimals(a - end, 5) <= 0) {
            const double nx = x + r * std::cos(a), ny = y + r * std::sin(a);
            segment(px, py, nx, ny);
            px = nx;
            py = ny;
        }
        if (Round_to_Decimals(a - end, 5) >= 0) break;
    }
    segment(px, py, x + r * std::cos(end), y + r * std::sin(end));
}

int Horizontal_Part(int horizontal) { return horizontal == OLI_TEXT_CENTRE ? 2 : horizontal == OLI_TEXT_RIGHT ? 4 : 1; }
int Vertical_Part(int vertical) { return vertical == OLI_TEXT_TOP ? 0 : vertical == OLI_TEXT_MIDDLE ? 8 : 24; }

// Rotated text (opcode 14, then 3 or 10 with the code); plot text at the turned point.
void Rotated_Text(double x, double y, int code, int plot_alignment, const char* text) {
    if (!text) text = "";
    double tx, ty;
    Turn(x, y, &tx, &ty);
    Print_to_File(Block(), " 14 %lf 0\n", Deg(gs.text_angle - gs.rotation_angle));
    if (code == 0) Print_to_File(Block(), " 3 %lf %lf %s%s%s\n", tx * gs.scale_x, ty * gs.scale_y, kLq, text, kRq);
    else
        Print_to_File(Block(), " 10 %lf %lf %lf %lf %d %s%s%s\n", tx * gs.scale_x, ty * gs.scale_y, tx * gs.scale_x,
                      ty * gs.scale_y, code, kLq, text, kRq);
    Write_Plot_Text(plot_alignment, tx, Plot_Y(ty), Deg(gs.rotation_angle + gs.text_angle), text);
}

// Upright text with opcode 9 (not turned).
void Upright_Code_Text(double x, double y, int code, int plot_alignment, int turned, const char* text) {
    if (!text) text = "";
    Print_to_File(Block(), " 9 %lf %lf %lf %lf %d %s%s%s\n", x * gs.scale_x, y * gs.scale_y, x * gs.scale_x,
                  y * gs.scale_y, code, kLq, text, kRq);
    Write_Plot_Upright_Text(plot_alignment, x, Plot_Y(y), turned, text);
}

void Write_Colour_Line(const char* format, const int colour[3], double lightness) {
    if (!gs.colour_output) return;
    int r = colour[0], g = colour[1], b = colour[2];
    Change_RGB_Lightness(&r, &g, &b, lightness);
    Print_to_File(Block(), format, r, g, b);
}

int Round_Channel(double v) {
    const double s = v * 255;
    return s >= 0 ? static_cast<int>(s + 0.5) : static_cast<int>(s - 0.5);
}

void Boxed(double x, double y, double h, const char* text) {
    if (!text) text = "";
    Save_OLI_Grafic_State();
    Set_OLI_Fill_Pattern(0);
    const int n = static_cast<int>(std::strlen(text));
    const double w = h * (n > 1 ? 0.8 * n : n);
    Draw_OLI_Filled_Rectangle(x - w, y - h, x + w, y + h);
    Draw_OLI_Line(x - w, y - h, x - w, y + h);
    Draw_OLI_Line(x - w, y + h, x + w, y + h);
    Draw_OLI_Line(x + w, y + h, x + w, y - h);
    Draw_OLI_Line(x + w, y - h, x - w, y - h);
    Draw_OLI_Centred_Text(x, y, text);
    Restore_OLI_Grafic_State();
}

}  // namespace

OLI_GRAFIC_STATE* Get_OLI_Grafic_State() { return &gs; }

// ---- head ----------------------------------------------------------------------------------------

namespace {
void Set_Orientation(double x1, double y1, double x2, double y2) {
    gs.y_sum = y1 + y2;
    gs.x_reversed = !(x2 > x1);
    gs.y_mirrored = !(y1 < y2);
    gs.angle_sign = (gs.x_reversed == gs.y_mirrored) ? 1.0 : -1.0;
}

void Begin_Head(FILE* oli, double scale_x, double scale_y, double angle) {
    gs.dimension_stagger = false;
    drawn_lines.clear();
    coming_lines.clear();
    gs.block_file = oli;
    gs.scale_x = scale_x;
    gs.scale_y = scale_y;
    gs.max_scale = std::max(scale_x, scale_y);
    gs.rotation_angle = angle;
    gs.text_angle = 0;
}

void End_Head(FILE* oli, double x1, double y1, double x2, double y2) {
    Print_to_File(oli, "%d\n", -1);
    Print_to_File(oli, "%lf %lf %lf %lf\n", x1 * gs.scale_x, x2 * gs.scale_x, y1 * gs.scale_y, y2 * gs.scale_y);
}
}  // namespace

void Write_OLI_ShowGrafic_Head(FILE* oli, double x1, double y1, double x2, double y2, double scale_x, double scale_y,
                               double angle, const char (*captions)[80]) {
    Begin_Head(oli, scale_x, scale_y, angle);
    if (Round_to_Decimals(std::fabs(angle), 3) != 0) {
        double x[4] = {x1, x2, x1, x2}, y[4] = {y1, y1, y2, y2};
        Transform_Points(x, y, 4, 0, 0, angle, 1);
        const double xlo = *std::min_element(x, x + 4), xhi = *std::max_element(x, x + 4);
        const double ylo = *std::min_element(y, y + 4), yhi = *std::max_element(y, y + 4);
        const bool xa = x1 < x2, ya = y1 < y2;
        x1 = xa ? xlo : xhi;
        x2 = xa ? xhi : xlo;
        y1 = ya ? ylo : yhi;
        y2 = ya ? yhi : ylo;
    }
    Set_Orientation(x1, y1, x2, y2);
    if (captions) {
        for (int group = 0; group < 2; ++group) {
            int used[3];
            for (int i = 0; i < 3; ++i) used[i] = captions[3 * group + i][0] != '\0' ? 1 : 0;
            Print_to_File(oli, "%s %d %d %d\n", group == 0 ? "#SHOWGRAFIC\n" : "", used[0], used[1], used[2]);
            for (int i = 0; i < 3; ++i) {
                if (!used[i]) continue;
                char caption[81];
                std::memcpy(caption, captions[3 * group + i], 80);
                caption[80] = '\0';  // a caption of 80 bytes carries no terminator of its own
                Print_to_File(oli, " %s\n", caption);
            }
        }
    } else {
        Print_to_File(oli, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    }
    End_Head(oli, x1, y1, x2, y2);
}

void Write_OLI_ShowGrafic_Head_Uniform(FILE* oli, double x1, double y1, double x2, double y2, double scale,
                                       double angle, const char (*captions)[80]) {
    Write_OLI_ShowGrafic_Head(oli, x1, y1, x2, y2, scale, scale, angle, captions);
}

void Write_OLI_ShowGrafic_Head_Simple(FILE* oli, double x1, double y1, double x2, double y2, double scale_x,
                                      double scale_y) {
    Begin_Head(oli, scale_x, scale_y, 0);
    Set_Orientation(x1, y1, x2, y2);
    Print_to_File(oli, "#SHOWGRAFIC\n 0 0 0\n 0 0 0\n");
    End_Head(oli, x1, y1, x2, y2);
}

void Transform_OLI_Grafic_Point(double x, double y, double* out_x, double* out_y) {
    double tx, ty;
    Turn(x, y, &tx, &ty);
    if (out_x) *out_x = tx * gs.scale_x;
    if (out_y) *out_y = ty * gs.scale_y;
}

void Page_to_Model_Length(double length, double* along_x, double* along_y) {
    if (along_x) *along_x = length / gs.scale_x;
    if (along_y) *along_y = length / gs.scale_y;
}

int Choose_OLI_Drawing_Scale(double avail_w, double avail_h, double need_w, double need_h) {
    static const int kScales[18] = {5,   10,  25,  50,  75,  100, 125, 150,  175,
                                    200, 250, 300, 350, 400, 500, 750, 1000, 1500};
    const double r = std::min(avail_h / (need_h * 100), avail_w / (need_w * 100));
    for (int i = 0; i < 18; ++i)
        if (1.0 / kScales[i] < r) return i;
    if (!KTW_Batch_Mode())
        PrintMessage("%s",
                     "Benötigter Maßstab für Darstellung in der Druckliste zu klein!\n"
                     "  -> Geometriedaten überprüfen und korrigieren."_cp.c_str());
    return -1;
}

// ---- settings ------------------------------------------------------------------------------------

void Set_OLI_Text_Angle(double angle) {
    double a = angle * gs.angle_sign;
    if (a > 2 * std::numbers::pi) {
        a -= 2 * std::numbers::pi * std::floor(a / (2 * std::numbers::pi));
        if (a <= 0) a += 2 * std::numbers::pi;  // keeps the range (0, 2 pi]
        while (a > 2 * std::numbers::pi) a -= 2 * std::numbers::pi;
    }
    gs.text_angle = a;
}

double Get_OLI_Text_Angle() { return gs.text_angle; }

void Save_OLI_Grafic_State() {
    Print_to_File(Block(), " 30\n");
    if (gs.colour_output) Print_to_File(Block(), " 52\n");
    if (Plot_Open()) {
        PLOT_WRITER_STATE* p = Get_Plot_Writer_State();
        p->saved_pen = p->pen;
        p->saved_filling = p->filling;
        p->saved_line_type = p->line_type;
        p->saved_font = p->font;
    }
    gs.saved_text_angle = gs.text_angle;
    gs.saved_rotation_angle = gs.rotation_angle;
}

void Restore_OLI_Grafic_State() {
    Print_to_File(Block(), " 31\n");
    if (gs.colour_output) Print_to_File(Block(), " 53\n");
    if (Plot_Open()) {
        PLOT_WRITER_STATE* p = Get_Plot_Writer_State();
        p->pen = p->saved_pen;
        p->filling = p->saved_filling;
        p->line_type = p->saved_line_type;
        p->font = p->saved_font;
    }
    gs.text_angle = gs.saved_text_angle;
    gs.rotation_angle = gs.saved_rotation_angle;
}

void Set_OLI_Fill_Pattern(int pattern) { Print_to_File(Block(), " 20  %d\n", gs.fill_patterns_on ? pattern : 0); }

void Clear_OLI_Fill_Pattern() { Print_to_File(Block(), " 20  0\n"); }
void Set_OLI_Fill_Pattern_Switch(int on) { gs.fill_patterns_on = on != 0; }

void Set_OLI_Dash_Pattern(unsigned type) {
    switch (type) {
        case 1: Print_to_File(Block(), " 38 %d %s %d\n", 2, "0.1 0.1", 0); break;
        case 2: Print_to_File(Block(), " 38 %d %s %d\n", 2, "0.03 0.05", 0); break;
        case 3: Print_to_File(Block(), " 38 %d %s %d\n", 4, "0.28 0.05 0.04 0.05", 0); break;
        case 4: Print_to_File(Block(), " 38 %d %s %d\n", 2, "0.01 0.28", 0); break;
        default: Print_to_File(Block(), " 38 %d %s %d\n", 0, " ", 0); break;
    }
}

void Set_OLI_Colour_Output(int on) { gs.colour_output = on != 0; }
int Get_OLI_Colour_Output() { return gs.colour_output ? 1 : 0; }

void Set_OLI_Line_Colour(COLOUR_RGB c) {
    gs.line_colour[0] = c.r;
    gs.line_colour[1] = c.g;
    gs.line_colour[2] = c.b;
    Write_Colour_Line("50 %d %d %d\n", gs.line_colour, gs.line_lightness);
}

void Set_OLI_Line_Colour_RGB(int packed) {
    COLOUR_RGB c;
    Unpack_RGB(packed, &c.r, &c.g, &c.b);
    Set_OLI_Line_Colour(c);
}

void Set_OLI_Line_Lightness(double percent) {
    gs.line_lightness = percent;
    Write_Colour_Line("50 %d %d %d\n", gs.line_colour, gs.line_lightness);
}

void Set_OLI_Fill_Colour(COLOUR_RGB c) {
    gs.fill_colour[0] = c.r;
    gs.fill_colour[1] = c.g;
    gs.fill_colour[2] = c.b;
    Write_Colour_Line("51 %d %d %d\n", gs.fill_colour, gs.fill_lightness);
}

void Set_OLI_Fill_Colour_RGB(int packed) {
    COLOUR_RGB c;
    Unpack_RGB(packed, &c.r, &c.g, &c.b);
    Set_OLI_Fill_Colour(c);
}

void Set_OLI_Fill_Lightness(double percent) {
    gs.fill_lightness = percent;
    Write_Colour_Line("51 %d %d %d\n", gs.fill_colour, gs.fill_lightness);
}

void Begin_OLI_Colour_Fill() {
    if (gs.colour_output) Print_to_File(Block(), "61\n");
}
void Mark_OLI_Colour_Fill_Pattern() {
    if (gs.colour_output) Print_to_File(Block(), "59\n");
}
void End_OLI_Colour_Fill() {
    if (gs.colour_output) Print_to_File(Block(), "60\n");
}

void Write_OLI_Colour_Fill(int colour, int pattern) {
    gs.colour_fill_value = colour;
    if (!gs.colour_output) return;
    if (!gs.fill_patterns_on) {
        Print_to_File(Block(), "20 0\n");
        return;
    }
    Print_to_File(Block(), "61\n");
    Print_to_File(Block(), "62 %d\n", colour);
    Print_to_File(Block(), "59\n");
    Set_OLI_Fill_Pattern(pattern);
    Print_to_File(Block(), "60\n");
}

void Change_RGB_Lightness(int* r, int* g, int* b, double percent) {
    const double R = *r / 255.0, G = *g / 255.0, B = *b / 255.0;
    const double mx = std::max({R, G, B}), mn = std::min({R, G, B});
    double L = (mx + mn) / 2, S = 0, H = 0;
    if (L > 0) {
        const double d = mx - mn;
        if (d > 0) {
            S = L <= 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
            if (R == mx) H = (G == mn) ? 5 + (mx - B) / d : 1 - (mx - G) / d;
            else if (G == mx) H = (B == mn) ? 1 + (mx - R) / d : 3 - (mx - B) / d;
            else H = (R == mn) ? 3 + (mx - G) / d : 5 - (mx - R) / d;
            H /= 6;
        }
    }
    L *= 1 + percent / 100;
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S;
    double oR = 0, oG = 0, oB = 0;
    if (m2 > 0) {
        const double m1 = 2 * L - m2;
        double h6 = H * 6;
        int sector = static_cast<int>(h6);
        const double f = h6 - sector;
        const double v = (m2 - m1) / m2;
        const double up = m1 + m2 * f * v, down = m2 - m2 * f * v;
        switch (sector % 6) {
            case 0:
                oR = m2;
                oG = up;
                oB = m1;
                break;
            case 1:
                oR = down;
                oG = m2;
                oB = m1;
                break;
            case 2:
                oR = m1;
                oG = m2;
                oB = up;
                break;
            case 3:
                oR = m1;
                oG = down;
                oB = m2;
                break;
            case 4:
                oR = up;
                oG = m1;
                oB = m2;
                break;
            default:
                oR = m2;
                oG = m1;
                oB = down;
                break;
        }
    }
    *r = Round_Channel(oR);
    *g = Round_Channel(oG);
    *b = Round_Channel(oB);
}

int Pack_RGB(int r, int g, int b) {
    return std::clamp(r, 0, 255) + std::clamp(g, 0, 255) * 256 + std::clamp(b, 0, 255) * 65536;
}

void Unpack_RGB(int packed, int* r, int* g, int* b) {
    if (r) *r = packed & 0xFF;
    if (g) *g = (packed >> 8) & 0xFF;
    if (b) *b = (packed >> 16) & 0xFF;
}

void Redirect_OLI_Grafic_File(FILE* other) {
    gs.remembered_file = gs.block_file;
    gs.block_file = other;
}

void Restore_OLI_Grafic_File() { gs.block_file = gs.remembered_file; }

void Reset_OLI_Bounding_Box() {
    gs.bbox_min_x = gs.bbox_min_y = 1e100;
    gs.bbox_max_x = gs.bbox_max_y = -1e100;
}

void Reserve_OLI_Line(double x1, double y1, double x2, double y2) {
    double tx1, ty1, tx2, ty2;
    Turn(x1, y1, &tx1, &ty1);
    Turn(x2, y2, &tx2, &ty2);
    Remember_Line(tx1 * gs.scale_x, ty1 * gs.scale_y, tx2 * gs.scale_x, ty2 * gs.scale_y);
}

bool OLI_Drawn_Line_Crosses(double x, double y, double half_width, double half_height) {
    return OLI_Drawn_Line_Crosses_Along(x, y, 1.0, 0.0, half_width, half_height);
}

std::vector<std::array<double, 4>> Take_OLI_Drawn_Lines() { return drawn_lines; }

void Expect_OLI_Lines(std::vector<std::array<double, 4>> lines) { coming_lines = std::move(lines); }

namespace {
// Whether one of the lines (block units) runs through the box turned along (ux, uy) around the
// model point (x, y).
bool Line_Crosses_Box(const std::vector<std::array<double, 4>>& lines, double x, double y, double ux, double uy,
                      double half_along, double half_across) {
    const double cx = x * gs.scale_x, cy = y * gs.scale_y;
    // The box's own axes on the block: along (ax, ay) and across it.
    double ax = ux * gs.scale_x, ay = uy * gs.scale_y;
    const double al = std::hypot(ax, ay);
    if (!(al > 0)) return false;
    ax /= al, ay /= al;
    for (const auto& l : lines) {
        // The piece in the box's axes, then clipped to the box (Liang-Barsky): it crosses when
        // anything of it is left.
        const double sx = (l[0] - cx) * ax + (l[1] - cy) * ay, sy = -(l[0] - cx) * ay + (l[1] - cy) * ax;
        const double ex = (l[2] - cx) * ax + (l[3] - cy) * ay, ey = -(l[2] - cx) * ay + (l[3] - cy) * ax;
        const double dx = ex - sx, dy = ey - sy;
        double t0 = 0.0, t1 = 1.0;
        bool out = false;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {sx + half_along, half_along - sx, sy + half_across, half_across - sy};
        for (int k = 0; k < 4 && !out; ++k) {
            if (p[k] == 0.0) out = q[k] < 0.0;
            else if (const double t = q[k] / p[k]; p[k] < 0.0) t0 = std::max(t0, t);
            else t1 = std::min(t1, t);
            out = out || t0 > t1;
        }
        if (!out) return true;
    }
    return false;
}
}  // namespace

bool OLI_Drawn_Line_Crosses_Along(double x, double y, double ux, double uy, double half_along, double half_across) {
    return Line_Crosses_Box(drawn_lines, x, y, ux, uy, half_along, half_across);
}

bool OLI_Line_Crosses_Along(double x, double y, double ux, double uy, double half_along, double half_across) {
    return Line_Crosses_Box(drawn_lines, x, y, ux, uy, half_along, half_across) ||
           Line_Crosses_Box(coming_lines, x, y, ux, uy, half_along, half_across);
}

void Get_OLI_Bounding_Box(double* min_x, double* min_y, double* max_x, double* max_y) {
    if (min_x) *min_x = gs.bbox_min_x;
    if (min_y) *min_y = gs.bbox_min_y;
    if (max_x) *max_x = gs.bbox_max_x;
    if (max_y) *max_y = gs.bbox_max_y;
}

// ---- primitives ----------------------------------------------------------------------------------

void Draw_OLI_Line(double x1, double y1, double x2, double y2) {
    Widen(x1, y1);
    Widen(x2, y2);
    double tx1, ty1, tx2, ty2;
    Turn(x1, y1, &tx1, &ty1);
    Turn(x2, y2, &tx2, &ty2);
    Line_Turned(tx1, ty1, tx2, ty2);
}

void Draw_OLI_Polyline(int n, double x[], double y[]) {
    if (n > 1) {
        for (int i = 0; i + 1 < n; ++i) Draw_OLI_Line(x[i], y[i], x[i + 1], y[i + 1]);
        Draw_OLI_Line(x[0], y[0], x[n - 1], y[n - 1]);
    } else if (n < -1) {
        for (int i = 0; i + 1 < -n; ++i) Draw_OLI_Line(x[i], y[i], x[i + 1], y[i + 1]);
    }
}

void Draw_OLI_Rectangle_Outline(double x1, double y1, double x2, double y2) {
    Draw_OLI_Line(x1, y1, x1, y2);
    Draw_OLI_Line(x1, y2, x2, y2);
    Draw_OLI_Line(x2, y2, x2, y1);
    Draw_OLI_Line(x2, y1, x1, y1);
}

void Draw_OLI_Centred_Rectangle_Outline(double cx, double cy, double width, double height) {
    Draw_OLI_Rectangle_Outline(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

namespace {
struct ORDERED_RECT {
    double x_first, y_first, x_second, y_second;  // turned, unscaled
};

ORDERED_RECT Order_Rect(double x1, double y1, double x2, double y2) {
    Widen(x1, y1);
    Widen(x2, y2);
    double tx1, ty1, tx2, ty2;
    Turn(x1, y1, &tx1, &ty1);
    Turn(x2, y2, &tx2, &ty2);
    ORDERED_RECT r;
    r.x_first = gs.x_reversed ? std::max(tx1, tx2) : std::min(tx1, tx2);
    r.x_second = gs.x_reversed ? std::min(tx1, tx2) : std::max(tx1, tx2);
    r.y_first = gs.y_mirrored ? std::max(ty1, ty2) : std::min(ty1, ty2);
    r.y_second = gs.y_mirrored ? std::min(ty1, ty2) : std::max(ty1, ty2);
    return r;
}

void Write_Rect_Line(double left, double top, double right, double bottom) {
    Print_to_File(Block(), " 24  %lf %lf %lf %lf\n", left * gs.scale_x, top * gs.scale_y, right * gs.scale_x,
                  bottom * gs.scale_y);
}

void Rect_Corners(const ORDERED_RECT& r, double px[4], double py[4]) {
    px[0] = r.x_first;
    py[0] = r.y_first;
    px[1] = r.x_first;
    py[1] = r.y_second;
    px[2] = r.x_second;
    py[2] = r.y_second;
    px[3] = r.x_second;
    py[3] = r.y_first;
}
}  // namespace

void Draw_OLI_Filled_Rectangle(double x1, double y1, double x2, double y2) {
    const ORDERED_RECT r = Order_Rect(x1, y1, x2, y2);
    Write_Rect_Line(r.x_first, r.y_second, r.x_second, r.y_first);
    if (Plot_Areas()) {
        double px[4], py[4];
        Rect_Corners(r, px, py);
        Write_Plot_Area_Head(0);
        Write_Plot_Ring_Count(4);
        Plot_Ring(4, px, py, PLOT_VERTEX_EDGE, 1);
    }
}

void Draw_OLI_Centred_Filled_Rectangle(double cx, double cy, double width, double height) {
    Draw_OLI_Filled_Rectangle(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2);
}

void Draw_OLI_Filled_Rectangle_with_Hole(double x1, double y1, double x2, double y2, double ix1, double iy1, double ix2,
                                         double iy2) {
    const ORDERED_RECT r = Order_Rect(x1, y1, x2, y2);
    Write_Rect_Line(r.x_first, r.y_second, r.x_second, r.y_first);
    Set_OLI_Fill_Pattern(0);
    Widen(ix1, iy1);
    Widen(ix2, iy2);
    double tx1, ty1, tx2, ty2;
    Turn(ix1, iy1, &tx1, &ty1);
    Turn(ix2, iy2, &tx2, &ty2);
    const double lx = std::min(tx1, tx2), rx = std::max(tx1, tx2);
    const double ly = std::min(ty1, ty2), hy = std::max(ty1, ty2);
    const bool inside = lx > r.x_first && rx < r.x_second && ly > r.y_first && hy < r.y_second;
    if (inside) Write_Rect_Line(lx, hy, rx, ly);
    if (Plot_Areas()) {
        double px[4], py[4];
        Rect_Corners(r, px, py);
        Write_Plot_Area_Head(inside ? 1 : 0);
        Write_Plot_Ring_Count(4);
        Plot_Ring(4, px, py, PLOT_VERTEX_EDGE, 1);
        if (inside) {
            ORDERED_RECT in{gs.x_reversed ? rx : lx, gs.y_mirrored ? hy : ly, gs.x_reversed ? lx : rx,
                            gs.y_mirrored ? ly : hy};
            Rect_Corners(in, px, py);
            Write_Plot_Ring_Count(4);
            Plot_Ring(4, px, py, PLOT_VERTEX_EDGE, 0);
        }
    }
}

void Fill_OLI_Polygon_Always(int n, double x[], double y[]) {
    if (n < 1) return;
    for (int i = 0; i < n; ++i) Widen(x[i], y[i]);
    Transform_Points(x, y, n, 0, 0, gs.rotation_angle, 1);
    Write_Polygon_Line(n, x, y, " \n");
    if (Plot_Areas()) {
        Write_Plot_Area_Head(0);
        Write_Plot_Ring_Count(n);
        Plot_Ring(n, x, y, PLOT_VERTEX_POLYGON, 0);
    }
    Transform_Points(x, y, n, 0, 0, -gs.rotation_angle, 1);
}

void Fill_OLI_Polygon(int n, double x[], double y[]) {
    if (gs.fill_patterns_on) Fill_OLI_Polygon_Always(n, x, y);
}

void Fill_OLI_Triangle(double x[3], double y[3]) { Fill_OLI_Polygon_Always(3, x, y); }

void Fill_OLI_Polygon_with_Holes(int n, double x[], double y[], int opening_count, const int opening_sizes[],
                                 double opening_x[], double opening_y[], int circle_count, const double circle_x[],
                                 const double circle_y[], const double circle_area[]) {
    if (n < 1) return;
    opening_count = std::max(opening_count, 0);
    circle_count = std::max(circle_count, 0);
    int total_opening_points = 0;
    for (int i = 0; i < opening_count; ++i) total_opening_points += std::max(opening_sizes[i], 0);

    for (int i = 0; i < n; ++i) Widen(x[i], y[i]);
    Transform_Points(x, y, n, 0, 0, gs.rotation_angle, 1);
    Transform_Points(opening_x, opening_y, total_opening_points, 0, 0, gs.rotation_angle, 1);
    std::vector<double> ccx(circle_count), ccy(circle_count), cr(circle_count);
    for (int i = 0; i < circle_count; ++i) {
        cr[i] = std::sqrt(circle_area[i] / std::numbers::pi);
        Turn(circle_x[i], circle_y[i], &ccx[i], &ccy[i]);
    }

    Write_Polygon_Line(n, x, y, " \n");
    Set_OLI_Fill_Pattern(0);
    for (int i = 0, at = 0; i < opening_count; ++i) {
        const int m = std::max(opening_sizes[i], 0);
        if (m > 0) Write_Polygon_Line(m, opening_x + at, opening_y + at, " \n");
        at += m;
    }
    for (int i = 0; i < circle_count; ++i) {
        double px[32], py[32];
        Circle_Points(ccx[i], ccy[i], cr[i], 32, px, py, 1.0);
        Write_Polygon_Line(32, px, py, "\n");
    }
    if (Plot_Areas()) {
        Write_Plot_Area_Head(opening_count + circle_count);
        Write_Plot_Ring_Count(n);
        Plot_Ring(n, x, y, PLOT_VERTEX_EDGE, 0);
        for (int i = 0, at = 0; i < opening_count; ++i) {
            const int m = std::max(opening_sizes[i], 0);
            Write_Plot_Ring_Count(m);
            Plot_Ring(m, opening_x + at, opening_y + at, PLOT_VERTEX_EDGE, 0);
            at += m;
        }
        for (int i = 0; i < circle_count; ++i) {
            Write_Plot_Ring_Count(2);
            Plot_Arc_Ring(ccx[i], ccy[i], cr[i]);
        }
    }
    Transform_Points(x, y, n, 0, 0, -gs.rotation_angle, 1);
    Transform_Points(opening_x, opening_y, total_opening_points, 0, 0, -gs.rotation_angle, 1);
}

int Fill_OLI_Band(double x1, double y1, double x2, double y2, double width, int outline) {
    const double phi = Calc_Direction_Angle_2Pi(x1, y1, x2, y2);
    const double length = std::hypot(x2 - x1, y2 - y1);
    double px[4] = {0, length, length, 0}, py[4] = {-width / 2, -width / 2, width / 2, width / 2};
    Transform_Points_Back(px, py, 4, x1, y1, phi, 1);
    if (gs.fill_patterns_on) Fill_OLI_Polygon_Always(4, px, py);
    if (!outline) return 0;
    Draw_OLI_Polyline(4, px, py);
    return 1;
}

namespace {
void Circle_Fill(double x, double y, double diameter, bool round) {
    const double r = diameter / 2;
    Widen(x - r, y - r);
    Widen(x + r, y + r);
    double tcx, tcy;
    Turn(x, y, &tcx, &tcy);
    Print_to_File(Block(), " 18 %d", 32);
    for (int k = 0; k < 32; ++k) {
        const double bx = (tcx + r * std::cos(k * std::numbers::pi / 16)) * gs.scale_x;
        const double by = round ? tcy * gs.scale_y + r * std::sin(k * std::numbers::pi / 16) * gs.scale_x
                                : (tcy + r * std::sin(k * std::numbers::pi / 16)) * gs.scale_y;
        Print_to_File(Block(), " %lf %lf", bx, by);
    }
    Print_to_File(Block(), "\n");
    if (Plot_Areas()) {
        Write_Plot_Open_Group();
        Write_Plot_Area_Head(0);
        Write_Plot_Ring_Count(2);
        Plot_Arc_Ring(tcx, tcy, r);
        Write_Plot_Close_Group();
    }
}
}  // namespace

void Fill_OLI_Circle(double x, double y, double diameter) { Circle_Fill(x, y, diameter, false); }
void Fill_OLI_Round_Circle(double x, double y, double diameter) { Circle_Fill(x, y, diameter, true); }

void Fill_OLI_Ring(double x, double y, double outer_diameter, double inner_diameter) {
    const double R = outer_diameter / 2, r = inner_diameter / 2;
    Widen(x - R, y - R);
    Widen(x + R, y + R);
    double tcx, tcy;
    Turn(x, y, &tcx, &tcy);
    double px[66], py[66];
    for (int k = 0; k <= 32; ++k) {
        px[k] = tcx + R * std::cos(k * std::numbers::pi / 16);
        py[k] = tcy + R * std::sin(k * std::numbers::pi / 16);
        px[33 + k] = tcx + r * std::cos(k * std::numbers::pi / 16);
        py[33 + k] = tcy + r * std::sin(k * std::numbers::pi / 16);
    }
    Write_Polygon_Line(66, px, py, "\n");
    if (Plot_Areas()) {
        Write_Plot_Open_Group();
        Write_Plot_Area_Head(1);
        Write_Plot_Ring_Count(2);
        Plot_Arc_Ring(tcx, tcy, R);
        Write_Plot_Ring_Count(2);
        Plot_Arc_Ring(tcx, tcy, r);
        Write_Plot_Close_Group();
    }
}

void Draw_OLI_Arc(double x, double y, double diameter, double start_deg, double sweep_deg) {
    Write_Plot_Open_Group();
    Arc_Steps(x, y, diameter, start_deg, sweep_deg,
              [](double ax, double ay, double bx, double by) { Draw_OLI_Line(ax, ay, bx, by); });
    Write_Plot_Close_Group();
}

void Draw_OLI_Arc_Direct(double x, double y, double diameter, double start_deg, double sweep_deg) {
    Arc_Steps(x, y, diameter, start_deg, sweep_deg, [](double ax, double ay, double bx, double by) {
        Widen(ax, ay);
        Widen(bx, by);
        double tx1, ty1, tx2, ty2;
        Turn(ax, ay, &tx1, &ty1);
        Turn(bx, by, &tx2, &ty2);
        Remember_Line(tx1 * gs.scale_x, ty1 * gs.scale_y, tx2 * gs.scale_x, ty2 * gs.scale_y);
        Print_to_File(Block(), " 1  %lf %lf %lf %lf\n", tx1 * gs.scale_x, ty1 * gs.scale_y, tx2 * gs.scale_x,
                      ty2 * gs.scale_y);
    });
    Write_Plot_Open_Group();
    Write_Plot_Close_Group();
}

void Fill_OLI_Sector(double x, double y, double diameter, double start_deg, double sweep_deg) {
    const double r = diameter / 2;
    double start, end;
    Normalise_Arc(start_deg, sweep_deg, &start, &end);
    Widen(x - r, y - r);
    Widen(x + r, y + r);
    std::vector<double> px{x, x + r * std::cos(start)}, py{y, y + r * std::sin(start)};
    int steps = 0;
    for (int k = 0; k < 64 && steps < 65; ++k) {
        const double a = k * std::numbers::pi / 16;
        if (a > start && a < end) {
            px.push_back(x + r * std::cos(a));
            py.push_back(y + r * std::sin(a));
            ++steps;
        }
    }
    px.push_back(x + r * std::cos(end));
    py.push_back(y + r * std::sin(end));
    Write_Polygon_Line(static_cast<int>(px.size()), px.data(), py.data(), "\n");
    Write_Plot_Open_Group();
    Write_Plot_Close_Group();
}

namespace {
// The 34 points of an oblong hole (two half circles of 16 steps and two joining points).
void Slot_Points(double cx, double cy, double length, double width, double px[34], double py[34]) {
    int i = 0;
    auto half = [&](double mx, double my, double r, double from) {
        for (int k = 0; k < 16; ++k) {
            px[i] = mx + r * std::cos(from + k * std::numbers::pi / 16);
            py[i] = my + r * std::sin(from + k * std::numbers::pi / 16);
            ++i;
        }
    };
    if (length > width) {
        const double e = (length - width) / 2, r = width / 2;
        half(cx - e, cy, r, std::numbers::pi / 2);
        px[i] = cx + e;
        py[i] = cy - r;
        ++i;
        half(cx + e, cy, r, 3 * std::numbers::pi / 2);
        px[i] = cx - e;
        py[i] = cy + r;
        ++i;
    } else {
        const double r = length / 2;
        half(cx, cy + width / 2, r, 0);
        px[i] = cx - r;
        py[i] = cy + width / 2;
        ++i;
        half(cx, cy - width / 2, r, std::numbers::pi);
        px[i] = cx + r;
        py[i] = cy - width / 2;
        ++i;
    }
}
}  // namespace

void Draw_OLI_Slot_Outline(double cx, double cy, double length, double width) {
    double px[34], py[34];
    Slot_Points(cx, cy, length, width, px, py);
    // Not turned: the points go to the block as they are, like the filled form.
    const double keep = gs.rotation_angle;
    gs.rotation_angle = 0;
    for (int i = 0; i < 34; ++i) Draw_OLI_Line(px[i], py[i], px[(i + 1) % 34], py[(i + 1) % 34]);
    gs.rotation_angle = keep;
}

void Fill_OLI_Slot(double cx, double cy, double length, double width) {
    double px[34], py[34];
    Slot_Points(cx, cy, length, width, px, py);
    Write_Polygon_Line(34, px, py, "\n");
}

// ---- texts ---------------------------------------------------------------------------------------

int OLI_Text_Alignment_Code(int vertical, int horizontal) {
    return 200 + Horizontal_Part(horizontal) + Vertical_Part(vertical);
}

int OLI_Text_Plot_Alignment(int vertical, int horizontal) {
    int row, col;
    switch (vertical) {
        case OLI_TEXT_TOP: row = 0; break;
        case OLI_TEXT_MIDDLE: row = 1; break;
        case OLI_TEXT_BOTTOM: row = 2; break;
        default: return 5;
    }
    switch (horizontal) {
        case OLI_TEXT_LEFT: col = 1; break;
        case OLI_TEXT_CENTRE: col = 2; break;
        case OLI_TEXT_RIGHT: col = 3; break;
        default: return 5;
    }
    return 3 * row + col;
}

void Draw_OLI_Text(double x, double y, const char* text) { Rotated_Text(x, y, 0, 7, text); }
void Draw_OLI_Centred_Text(double x, double y, const char* text) { Rotated_Text(x, y, 210, 5, text); }

void Draw_OLI_Text_Format(double x, double y, int vertical, int horizontal, const char* format, ...) {
    char text[255];
    va_list args;
    va_start(args, format);
    Format_Text(text, format, args);
    va_end(args);
    Rotated_Text(x, y, OLI_Text_Alignment_Code(vertical, horizontal), OLI_Text_Plot_Alignment(vertical, horizontal),
                 text);
}

void Draw_OLI_Upright_Text_Format(double x, double y, int vertical, int horizontal, const char* format, ...) {
    char text[255];
    va_list args;
    va_start(args, format);
    Format_Text(text, format, args);
    va_end(args);
    Print_to_File(Block(), " 9 %lf %lf %lf %lf %d %s%s%s\n", x * gs.scale_x, y * gs.scale_y, x * gs.scale_x,
                  y * gs.scale_y, OLI_Text_Alignment_Code(vertical, horizontal), kLq, text, kRq);
    Write_Plot_Text(OLI_Text_Plot_Alignment(vertical, horizontal), x, Plot_Y(y), Deg(gs.rotation_angle + gs.text_angle),
                    text);
}

void Draw_OLI_Upright_Text(double x, double y, const char* text) {
    if (!text) text = "";
    Print_to_File(Block(), " 2 %lf %lf %s%s%s\n", x * gs.scale_x, y * gs.scale_y, kLq, text, kRq);
    Write_Plot_Upright_Text(7, x, Plot_Y(y), 0, text);
}

void Draw_OLI_Upright_Text_Centred(double x, double y, const char* text) { Upright_Code_Text(x, y, 210, 5, 0, text); }
void Draw_OLI_Upright_Text_Right_Aligned(double x, double y, const char* text) {
    Upright_Code_Text(x, y, 212, 6, 0, text);
}
void Draw_OLI_Upright_Text_Vertical(double x, double y, const char* text) { Upright_Code_Text(x, y, 466, 5, 1, text); }
void Draw_OLI_Upright_Text_Above(double x, double y, const char* text) { Upright_Code_Text(x, y, 226, 8, 0, text); }
void Draw_OLI_Upright_Text_Below(double x, double y, const char* text) { Upright_Code_Text(x, y, 202, 2, 0, text); }

void Draw_OLI_Bold_Text(double x, double y, const char* text) {
    const double dx = 0.01 / gs.scale_x, dy = 0.01 / gs.scale_y;
    Write_Plot_Open_Group();
    Draw_OLI_Upright_Text(x, y, text);
    Draw_OLI_Upright_Text(x + dx, y, text);
    Draw_OLI_Upright_Text(x, y + dy, text);
    Draw_OLI_Upright_Text(x + dx, y + dy, text);
    Write_Plot_Close_Group();
}

void Draw_OLI_Boxed_Text(double x, double y, double text_height, const char* text) {
    Print_to_File(Block(), " 13 %lf\n", text_height);
    Boxed(x, y, text_height / gs.scale_y * 0.8, text);
}

void Draw_OLI_Boxed_Number(double x, double y, double text_height, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    Draw_OLI_Boxed_Text(x, y, text_height, text);
}

void Draw_OLI_Boxed_Label(double x, double y, double text_height, double divisor, const char* text) {
    Print_to_File(Block(), " 4 %d\n", 2);
    Boxed(x, y, text_height / divisor * 0.8, text);
}

// ---- fill-pattern sheet --------------------------------------------------------------------------

void Write_OLI_Fill_Pattern_Sheet(FILE* oli) {
    Write_OLI_Text(oli, "%s\n", "╬bAuswahl an Füllmustern zur Schichtdarstelllung im Ausdruck:"_cp.c_str());
    End_OLI_Paragraph(oli);
    Write_OLI_ShowGrafic_Head_Simple(oli, 0, 26, 15, 0, 1, 1);
    for (int p = 0; p <= 64; ++p) {
        const double x = (p % 6) * 2.5, y = 24 - (p / 6) * 2.0;
        Set_OLI_Fill_Pattern(p);
        Draw_OLI_Filled_Rectangle(x, y, x + 2.5, y + 2);
        Draw_OLI_Rectangle_Outline(x, y, x + 2.5, y + 2);
        Set_OLI_Fill_Pattern(0);
        Draw_OLI_Filled_Rectangle(x + 1, y + 0.75, x + 1.5, y + 1.25);
        Draw_OLI_Upright_Text_Format(x + 1.25, y + 1, OLI_TEXT_MIDDLE, OLI_TEXT_CENTRE, "%d", p);
    }
    Print_to_File(oli, " -1\n");
}

void Forget_OLI_Grafic_File(FILE* file) {
    if (gs.block_file == file) gs.block_file = nullptr;
}
