// Detail section and small numbered plan of single groups (see the header).
#include "stahl_ec3/knotenblech/knotenblech_groupdraw.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "material/ctools.h"
#include "printlist/olidimension.h"
#include "stahl_ec3/bolt_symbols.h"
#include "stahl_ec3/detail_pens.h"
#include "stahl_ec3/detail_print.h"
#include "stahl_ec3/fastener_tables.h"
#include "stahl_ec3/knotenblech/knotenblech_overview.h"
#include "stahl_ec3/section_print.h"
#include "stahl_ec3/weld_symbols.h"
#include "ubtools/ubko.h"
#include "printlist/uboliplot.h"

namespace {

void Block_Settings(FILE* oli) {
    Print_to_File(oli, " 8 6\n");
    Print_to_File(oli, " 7 9\n");
    Print_to_File(oli, " 4 1\n");
    Print_to_File(oli, " 38 0   0\n");
    Set_OLI_Dimension_Style(8);
    Select_Print_Pen(PEN_BLACK);
}

bool Is_Hollow(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_HOLLOW, type) != 0; }
bool Is_Channel(int type) { return Is_Profile_Type_of_Group(PROFILE_GROUP_CHANNEL, type) != 0; }

// A rectangular tube whose width and height differ.
bool Is_Oblong_Tube(const STEEL_PROFILE& p) { return p.b_fo > 0.01 && std::fabs(p.b_fo - p.h) > 0.01; }

}  // namespace

namespace {

// Width of one character of the drawings' upright labels, cm on the page.
constexpr double kLabelCharCm = 0.22;

// Distance of bolt b across the member axis of its group (angle al in radians).
double Bolt_Eta(const BOLT_GROUP& g, int b, double al) {
    return (g.bolts[b].y - g.load_y) * std::cos(al) - (g.bolts[b].x - g.load_x) * std::sin(al);
}

// A numbered label of a plan: where it belongs, where it is drawn and its half extents (mm).
struct Plan_Label {
    double x, y, at_x, at_y, half_w, half_h;
    std::string text;
};

bool Labels_Meet(const Plan_Label& a, const Plan_Label& b) {
    return std::fabs(a.at_x - b.at_x) < a.half_w + b.half_w && std::fabs(a.at_y - b.at_y) < a.half_h + b.half_h;
}

// The box of a label of the plan: its half width from its characters, its half height (cm: the
// model length of 1 cm).
void Size_Plan_Label(Plan_Label& l, double cm) {
    l.half_w = (0.12 * static_cast<double>(l.text.size()) + 0.06) * cm;
    l.half_h = 0.17 * cm;
}

// Places the labels (text at x, y) of one plan so that no two boxes meet: a label whose place
// is taken moves outwards, away from the middle (mx, my) of the plate, in steps of its own height
// until it is free; it is then drawn with a leader to its point. cm is the model length of 1 cm.
// The areas in obstacles (drawn elsewhere) are kept clear as well.
std::vector<Plan_Label> Place_Plan_Labels(std::vector<Plan_Label> labels, double cm, double mx, double my,
                                          const std::vector<Plan_Label>& obstacles) {
    std::vector<Plan_Label> placed = obstacles;
    for (Plan_Label l : labels) {
        Size_Plan_Label(l, cm);
        double dx = l.x - mx, dy = l.y - my;
        const double r = std::hypot(dx, dy);
        if (r < 1e-9) dx = 0, dy = -1;
        else dx /= r, dy /= r;
        l.at_x = l.x, l.at_y = l.y;
        for (int step = 1; step <= 40; ++step) {
            if (std::none_of(placed.begin(), placed.end(), [&](const Plan_Label& p) { return Labels_Meet(l, p); }))
                break;
            l.at_x = l.x + dx * step * l.half_h;
            l.at_y = l.y + dy * step * l.half_h;
        }
        placed.push_back(l);
    }
    placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(obstacles.size()));
    return placed;
}

// The end of a placer of numbers: placed holds the obstacles and then the numbers it placed; the
// numbers in rest found no place by their own point and go outwards as the other labels do, clear
// of both. All of them in the order of labels, as they were given.
std::vector<Plan_Label> Finish_Placing(const std::vector<Plan_Label>& labels, std::vector<Plan_Label> placed,
                                       const std::vector<Plan_Label>& rest, double cm, double mx, double my,
                                       const std::vector<Plan_Label>& obstacles) {
    if (!rest.empty())
        for (const Plan_Label& l : Place_Plan_Labels(rest, cm, mx, my, placed)) placed.push_back(l);
    placed.erase(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(obstacles.size()));
    std::vector<Plan_Label> ordered;
    for (const Plan_Label& l : labels)
        for (const Plan_Label& p : placed)
            if (p.text == l.text && p.x == l.x && p.y == l.y) ordered.push_back(p);
    return ordered;
}

// The radius of a bolt as the plan draws it: its head, or its washer where that is drawn.
double Plan_Bolt_Radius(const FASTENER_RECORD& f) { return std::max(f.e / 2, f.washers == 2 ? f.d_p / 2 : 0.0); }

// Places the numbers of a plan's bolts beside their own bolts (radius r, mm): each on the side of
// its bolt away from the middle of the bolts where that is free, else turned about the bolt to
// the nearest free side, and always nearer its own bolt than any other, so that it names the
// bolt it stands by and leaves the bolt itself in sight. cm is the model length of 1 cm; the
// areas in obstacles are kept clear as well. A number without such a place goes outwards from
// the plate's middle (mx, my) as the other labels do.
std::vector<Plan_Label> Place_Bolt_Numbers(std::vector<Plan_Label> labels, double r, double cm, double mx, double my,
                                           const std::vector<Plan_Label>& obstacles) {
    double bx = 0, by = 0;
    for (const Plan_Label& l : labels) bx += l.x / labels.size(), by += l.y / labels.size();
    // The direction of the bolts' row through the middle, for a bolt standing in the middle.
    double row_x = 1, row_y = 0, far = 0;
    for (const Plan_Label& l : labels)
        if (const double d = std::hypot(l.x - bx, l.y - by); d > far)
            far = d, row_x = (l.x - bx) / d, row_y = (l.y - by) / d;
    std::vector<Plan_Label> placed = obstacles, rest;
    const auto meets = [&](const Plan_Label& l) {
        return std::any_of(placed.begin(), placed.end(), [&](const Plan_Label& p) { return Labels_Meet(l, p); });
    };
    for (Plan_Label l : labels) {
        Size_Plan_Label(l, cm);
        double ox = l.x - bx, oy = l.y - by;
        if (const double d = std::hypot(ox, oy); d > 0.05 * cm) ox /= d, oy /= d;
        else ox = -row_y, oy = row_x;  // the middle bolt: across its row
        const double start = std::atan2(oy, ox);
        bool found = false;
        for (double gap : {0.05, 0.15, 0.3}) {
            for (int k = 0; k < 16 && !found; ++k) {
                const double t = start + (k % 2 ? 1.0 : -1.0) * ((k + 1) / 2) * std::numbers::pi / 8;
                const double c = std::cos(t), sn = std::sin(t);
                // Out of the bolt's circle: its radius, then the box's extent in that direction.
                const double d = r + std::fabs(c) * l.half_w + std::fabs(sn) * l.half_h + gap * cm;
                l.at_x = l.x + d * c;
                l.at_y = l.y + d * sn;
                const double own = std::hypot(l.at_x - l.x, l.at_y - l.y);
                const bool nearest = std::none_of(labels.begin(), labels.end(), [&](const Plan_Label& o) {
                    return (o.x != l.x || o.y != l.y) && std::hypot(l.at_x - o.x, l.at_y - o.y) <= own + 0.1 * cm;
                });
                // Clear of the other bolts' circles as well.
                const bool clear = std::none_of(labels.begin(), labels.end(), [&](const Plan_Label& o) {
                    return (o.x != l.x || o.y != l.y) && std::fabs(o.x - l.at_x) < l.half_w + r &&
                           std::fabs(o.y - l.at_y) < l.half_h + r;
                });
                found = nearest && clear && !meets(l);
            }
            if (found) break;
        }
        if (found) placed.push_back(l);
        else rest.push_back(l);
    }
    return Finish_Placing(labels, placed, rest, cm, mx, my, obstacles);
}

// A weld piece of a plan: its ends (mm).
struct Plan_Piece {
    double x1, y1, x2, y2;
};

double Piece_Distance(const Plan_Piece& q, double x, double y) {
    const double dx = q.x2 - q.x1, dy = q.y2 - q.y1, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((x - q.x1) * dx + (y - q.y1) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(x - q.x1 - t * dx, y - q.y1 - t * dy);
}

// Whether the straight pieces a-b and c-d cross (touching at an end does not count).
bool Segments_Cross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(cx, cy, dx, dy, ax, ay), d2 = side(cx, cy, dx, dy, bx, by);
    const double d3 = side(ax, ay, bx, by, cx, cy), d4 = side(ax, ay, bx, by, dx, dy);
    return d1 * d2 < 0 && d3 * d4 < 0;
}

// Whether the straight piece a-b runs through the label's box.
bool Segment_Meets_Label(double ax, double ay, double bx, double by, const Plan_Label& l) {
    const double x0 = l.at_x - l.half_w, x1 = l.at_x + l.half_w, y0 = l.at_y - l.half_h, y1 = l.at_y + l.half_h;
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return false;
        } else if (const double t = q[k] / p[k]; p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// The page length (cm) a weld piece needs for its number beside it: a number's box and a gap, so
// that the numbers of neighbouring pieces fit side by side even where they stand on one side.
double Piece_Length_Needed(int pieces) {
    const double digits = pieces >= 10 ? 2.0 : 1.0;
    return 0.24 * digits + 0.12 + 0.12;
}

// Places the numbers of a plan's weld pieces (labels at the pieces' middles, in the pieces' order)
// beside their own pieces: across the piece, first on the side away from the middle of the group
// (alternately on either side where the pieces run in one line), as close as its box allows, then
// further out, then shifted along its piece; a place is taken where the box keeps clear of the
// other numbers, of the areas in obstacles and of the pieces, the number stands nearer its own
// piece than any other, and its leader from the piece's middle crosses no other leader and no
// other number. cm is the model length of 1 cm. A number without such a place goes outwards as
// the other labels do.
std::vector<Plan_Label> Place_Piece_Numbers(std::vector<Plan_Label> labels, const std::vector<Plan_Piece>& pieces,
                                            double cm, double mx, double my, const std::vector<Plan_Label>& obstacles) {
    double gx = 0, gy = 0;
    for (const Plan_Label& l : labels) gx += l.x / labels.size(), gy += l.y / labels.size();
    std::vector<Plan_Label> placed = obstacles, rest;
    const std::size_t first = placed.size();
    const auto fits = [&](const Plan_Label& l, std::size_t own) {
        if (std::any_of(placed.begin(), placed.end(), [&](const Plan_Label& p) { return Labels_Meet(l, p); }))
            return false;
        const double d_own = Piece_Distance(pieces[own], l.at_x, l.at_y);
        for (std::size_t j = 0; j < pieces.size(); ++j) {
            if (j == own) continue;
            if (Piece_Distance(pieces[j], l.at_x, l.at_y) <= d_own + 0.05 * cm) return false;
            if (Segment_Meets_Label(pieces[j].x1, pieces[j].y1, pieces[j].x2, pieces[j].y2, l)) return false;
        }
        if (Segment_Meets_Label(pieces[own].x1, pieces[own].y1, pieces[own].x2, pieces[own].y2, l)) return false;
        for (std::size_t k = first; k < placed.size(); ++k) {
            const Plan_Label& p = placed[k];
            if (Segment_Meets_Label(l.x, l.y, l.at_x, l.at_y, p)) return false;
            if (Segment_Meets_Label(p.x, p.y, p.at_x, p.at_y, l)) return false;
            if (Segments_Cross(l.x, l.y, l.at_x, l.at_y, p.x, p.y, p.at_x, p.at_y)) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < labels.size() && i < pieces.size(); ++i) {
        Plan_Label l = labels[i];
        Size_Plan_Label(l, cm);
        const Plan_Piece& q = pieces[i];
        double tx = q.x2 - q.x1, ty = q.y2 - q.y1;
        const double len = std::hypot(tx, ty);
        if (len < 1e-9) tx = 1, ty = 0;
        else tx /= len, ty /= len;
        double nx = -ty, ny = tx;
        const double away = (l.x - gx) * nx + (l.y - gy) * ny;
        if (std::fabs(away) < 0.05 * cm) {
            if (i % 2) nx = -nx, ny = -ny;  // pieces in one line: alternately either side
        } else if (away < 0) {
            nx = -nx, ny = -ny;
        }
        // Out of the piece by the box's extent across it and a small gap.
        const double reach = std::fabs(nx) * l.half_w + std::fabs(ny) * l.half_h + 0.08 * cm;
        bool found = false;
        for (int k = 0; k < 8 && !found; ++k)
            for (double along : {0.0, 0.25, -0.25}) {
                for (double side : {1.0, -1.0}) {
                    const double d = reach + k * 0.2 * cm;
                    l.at_x = l.x + side * d * nx + along * len * tx;
                    l.at_y = l.y + side * d * ny + along * len * ty;
                    if ((found = fits(l, i))) break;
                }
                if (found) break;
            }
        if (found) placed.push_back(l);
        else rest.push_back(l);
    }
    return Finish_Placing(labels, placed, rest, cm, mx, my, obstacles);
}

// The leaders first, then the boxed labels over them: a leader never runs through another
// label's number.
void Draw_Plan_Labels(const std::vector<Plan_Label>& labels, double s) {
    for (const Plan_Label& l : labels)
        if (std::hypot(l.at_x - l.x, l.at_y - l.y) > 1e-9) {
            Print_to_File(Get_OLI_Grafic_State()->block_file, " 4 1\n");
            Draw_OLI_Line(l.x, l.y, l.at_x, l.at_y);
        }
    for (const Plan_Label& l : labels) Draw_OLI_Boxed_Label(l.at_x, l.at_y, 0.2, s, l.text.c_str());
}

}  // namespace

void Clear_Numbered_Point(NUMBERED_POINT* point) {
    if (point) *point = NUMBERED_POINT{1, 0.0, 0.0};
}

void Draw_Group_Plan(KNOTENBLECH_MODEL* m, FILE* oli, int is_bolt, int k, int lk_number) {
    const OVERVIEW_DRAWING_SETTINGS& set = Take_Overview_Drawing_Settings();
    if (!m || !oli || !(m->drawing_scale >= 0.001)) return;
    if (!(m->outline_width >= 0.001) || !(m->outline_height >= 0.001)) return;
    if (k < 0 || k >= GROUP_SLOT_COUNT) return;
    double s = Choose_Drawing_Scale(m->outline_width, m->outline_height, 3.3f, 6.8f, 1);
    const double lx = is_bolt ? m->bolt_groups[k].load_x : m->weld_groups[k].load_x;
    const double ly = is_bolt ? m->bolt_groups[k].load_y : m->weld_groups[k].load_y;
    const double ga = is_bolt ? m->bolt_groups[k].angle : m->weld_groups[k].angle;

    // The numbers of the weld pieces of this combination (when its result block exists) or of
    // the bolts, placed apart.
    std::vector<Plan_Label> labels;
    std::vector<Plan_Piece> pieces;
    if (!is_bolt && m->weld_groups[k].state != GROUP_OFF && m->lk_results && lk_number >= 1 &&
        lk_number <= m->lk_count) {
        const WELD_GROUP_RESULTS& res = m->lk_results[lk_number - 1].weld_groups[k];
        const int n = Used_Pieces(res);
        double shortest = 1e300;
        for (int i = 0; i < n; ++i) {
            const WELD_PIECE_RESULT& q = res.pieces[i];
            labels.push_back({q.cx, q.cy, 0, 0, 0, 0, std::to_string(i + 1)});
            const double c = std::cos(q.angle * std::numbers::pi / 180.0) * q.length / 2;
            const double sn = std::sin(q.angle * std::numbers::pi / 180.0) * q.length / 2;
            pieces.push_back({q.cx + c, q.cy + sn, q.cx - c, q.cy - sn});
            if (q.length > 0.01) shortest = std::min(shortest, q.length);
        }
        // Short pieces: the plan grows until each piece has room for its number beside it, up to
        // the width of the text and a height of 12 cm.
        if (n > 1 && shortest < 1e299) {
            const double grown = Piece_Length_Needed(n) / shortest;
            const double most = std::min(16.0 / m->outline_width, 12.0 / m->outline_height);
            if (grown > s) s = std::min(grown, std::max(most, s));
        }
    } else if (is_bolt && m->bolt_groups[k].state != GROUP_OFF) {
        const BOLT_GROUP& g = m->bolt_groups[k];
        for (int b = 0; b < std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS); ++b)
            labels.push_back({g.bolts[b].x, g.bolts[b].y, 0, 0, 0, 0, std::to_string(b + 1)});
    }
    // The axes cross of the load point: its middle and the halves of its arms (0.6 cm) with letters.
    std::vector<Plan_Label> cross;
    const double c = std::cos(ga * std::numbers::pi / 180.0), sn = std::sin(ga * std::numbers::pi / 180.0);
    for (double f : {0.0, 0.3, 0.6, 0.8}) {
        const double r = f / s, h = 0.12 / s;
        cross.push_back({0, 0, lx + r * c, ly + r * sn, h, h, ""});
        cross.push_back({0, 0, lx - r * sn, ly + r * c, h, h, ""});
    }
    // Its letters stand beside the arrow heads, 0.18 cm off the arms (as the cross draws them).
    const double e = 0.6 / s, off = 0.18 / s, letter = 0.15 / s;
    cross.push_back({0, 0, lx + e * c + off * sn, ly + e * sn - off * c, letter, letter, ""});
    cross.push_back({0, 0, lx - off * c - e * sn, ly - off * sn + e * c, letter, letter, ""});
    double mx = 0, my = 0;
    const int corners = std::clamp(m->outline_count, 0, MODEL_MAX_OUTLINE);
    for (int i = 0; i < corners; ++i) mx += m->outline[i].x / corners, my += m->outline[i].y / corners;
    // Bolt numbers keep clear of the arrows; the letters find their own places beside the
    // numbers (the axes cross is drawn after them and keeps its letters off their boxes).
    if (is_bolt && m->bolt_groups[k].state != GROUP_OFF && !labels.empty())
        labels = Place_Bolt_Numbers(std::move(labels), Plan_Bolt_Radius(m->bolt_groups[k].fastener), 1.0 / s, mx, my,
                                    std::vector<Plan_Label>(cross.begin(), cross.begin() + 6));
    else if (!pieces.empty()) labels = Place_Piece_Numbers(std::move(labels), pieces, 1.0 / s, mx, my, cross);
    else labels = Place_Plan_Labels(std::move(labels), 1.0 / s, mx, my, cross);

    // The block reaches as far as the axes cross of the load point and the labels, so that they
    // keep clear of the text above and beside the drawing.
    double top = -0.6 / s, left = -0.6 / s, bottom = m->outline_height + 0.6 / s, right = m->outline_width + 0.6 / s;
    Extend_by_Axes_Cross(lx, ly, ga, 0.6, 1.0 / s, &top, &left);
    for (const Plan_Label& l : labels) {
        top = std::min(top, l.at_y - l.half_h - 0.1 / s);
        left = std::min(left, l.at_x - l.half_w - 0.1 / s);
        bottom = std::max(bottom, l.at_y + l.half_h + 0.1 / s);
        right = std::max(right, l.at_x + l.half_w + 0.1 / s);
    }
    Write_OLI_ShowGrafic_Head(oli, left, bottom, right, top, s, s, 0.0, nullptr);
    Set_OLI_Colour_Output(1);
    Save_OLI_Grafic_State();
    Block_Settings(oli);

    const int no = std::clamp(m->outline_count, 0, MODEL_MAX_OUTLINE);
    double px[MODEL_MAX_OUTLINE], py[MODEL_MAX_OUTLINE];
    for (int i = 0; i < no; ++i) px[i] = m->outline[i].x, py[i] = m->outline[i].y;
    if (no >= 1) {
        Select_Print_Pen(set.plate_fill_pen);
        Set_OLI_Fill_Pattern(set.plate_pattern);
        Fill_OLI_Polygon(no, px, py);
        Select_Print_Pen(PEN_BLACK);
        if (no >= 2) Draw_OLI_Polyline(no, px, py);
    }

    if (!is_bolt) {
        const WELD_GROUP& g = m->weld_groups[k];
        if (g.state != GROUP_OFF) {
            double a = g.weld.a;
            if (g.weld_kind == WELDS_PROFILE && Is_Hollow(g.profile.type))
                a = (Is_Oblong_Tube(g.profile) && !g.profile_rotated) ? g.profile.t_fo : g.profile.t_w;
            Select_Print_Pen(set.weld_pen);
            const int welds = std::clamp(g.end_point_count, 0, GROUP_MAX_END_POINTS) / 2;
            for (int w = 0; w < welds; ++w) {
                Print_to_File(oli, " 5 %lf\n", 0.7 * s * a);
                Draw_OLI_Line(g.end_points[2 * w].x, g.end_points[2 * w].y, g.end_points[2 * w + 1].x,
                              g.end_points[2 * w + 1].y);
            }
            Print_to_File(oli, " 4 1\n");
            Draw_Plan_Labels(labels, s);
        }
    } else {
        const BOLT_GROUP& g = m->bolt_groups[k];
        if (g.state != GROUP_OFF) {
            const FASTENER_RECORD& f = g.fastener;
            const int n = std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS);
            for (int b = 0; b < n; ++b)
                Draw_Print_Bolt_Plan(g.bolts[b].x, g.bolts[b].y, f.d / 2, f.e / 2, f.washers == 2 ? f.d_p / 2 : 0.0,
                                     set.bolt_fill_pen, set.bolt_pattern, set.bolt_fill_pen, 1);
            Print_to_File(oli, " 4 1\n");
            Draw_Plan_Labels(labels, s);
        }
    }

    Select_Print_Pen(PEN_CRIMSON);
    Draw_OLI_Axes_Cross(lx, ly, "x", "y", 0.6, ga * std::numbers::pi / 180.0);
    Restore_OLI_Grafic_State();
    Print_to_File(oli, " -1\n");
}

double Draw_Group_Detail(KNOTENBLECH_MODEL* m, FILE* oli, int is_bolt, int k, int with_caption) {
    const OVERVIEW_DRAWING_SETTINGS& set = Take_Overview_Drawing_Settings();
    if (!m || k < 0 || k >= GROUP_SLOT_COUNT) return 0.0;
    const double W = m->drawing_scale;
    // No overview scale (nothing drawn there, or a profile that could not be drawn): no detail,
    // and never a division by it.
    if (!(W >= 0.001) || !std::isfinite(W)) return 0.0;

    const BOLT_GROUP* bg = is_bolt ? &m->bolt_groups[k] : nullptr;
    const WELD_GROUP* wg = is_bolt ? nullptr : &m->weld_groups[k];
    if (bg && !bg->has_profile) return 0.0;
    if (wg && wg->weld_kind != WELDS_PROFILE) return 0.0;
    const STEEL_PROFILE& p = bg ? bg->profile : wg->profile;
    const int leg = bg ? bg->profile_leg : wg->profile_leg;
    const int mirrored = bg ? bg->profile_mirrored : wg->profile_mirrored;
    const int rotated = bg ? 0 : wg->profile_rotated;
    const int plate_in_front = bg ? bg->plate_in_front : wg->plate_in_front;
    const double t = m->plate.t;
    const double h = p.h, t_w = p.t_w, b_fo = p.b_fo, t_fo = p.t_fo, r = p.rolled ? p.r : 0.0;

    double d, e, o;
    if (bg) {
        d = bg->b_1 - bg->delta_b, e = bg->b_2 + bg->delta_b, o = bg->delta_b;
    } else {
        d = e = (wg->b_1 + wg->b_2) / 2, o = (wg->b_1 - wg->b_2) / 2;
    }
    const bool angle = p.type == PROFILE_L, flat = p.type == PROFILE_FLACHSTAHL;
    const bool channel = Is_Channel(p.type), hollow = Is_Hollow(p.type);
    const bool round_tube = hollow && b_fo <= 0.01;
    double h_p, Y;
    if (angle) {
        h_p = leg == 0 ? b_fo : h;
        Y = leg == 0 ? t_w : t_fo;
    } else if (flat) {
        h_p = Y = t_w;
    } else if (channel) {
        h_p = b_fo, Y = t_w;
    } else if (hollow) {
        h_p = (h - t) / 2;
        Y = round_tube ? h_p : b_fo;
        if (!round_tube && Is_Oblong_Tube(p) && !rotated) Y = h, h_p = (b_fo - t) / 2;
    } else {
        h_p = h, Y = t_fo;
    }
    const int both_sided = bg ? bg->both_sided : wg->both_sided;
    const bool two_sided = both_sided || (wg && hollow);
    const FASTENER_RECORD* f = bg ? &bg->fastener : nullptr;
    const double N = (bg && flat) ? f->t_p + f->t_k : 0.0;
    const double l = (bg && (flat || !two_sided)) ? f->t_p + f->t_m : 0.0;
    const double y_p = N + h_p;
    const double width = d + e + W;
    const double depth = N + h_p + t + l + (two_sided ? h_p : 0.0);
    const double x_L = angle ? 0.8 * W + e : 0.8 * W + (d + e) / 2;

    if (!(h_p >= 0.01) || !(depth >= 0.001) || !(width >= 0.001)) return 0.0;
    if (!oli) return width / W + 1.4;

    // Head and settings.
    Write_OLI_ShowGrafic_Head(oli, -W, depth + 0.4 * W, width + 0.4 * W, -W, 1 / W, 1 / W, 0.0, nullptr);
    Set_OLI_Colour_Output(1);
    Save_OLI_Grafic_State();
    Block_Settings(oli);
    if (with_caption)
        Draw_OLI_Upright_Text_Format(-W, -W, OLI_TEXT_TOP, OLI_TEXT_LEFT, "Detail %s%d", bg ? "M" : "L", k + 1);

    // The section of the member, copied with its drawing axes to the plate's view.
    STEEL_PROFILE c;
    Copy_Steel_Profile(&p, &c);
    bool renew = false;
    if (flat) std::swap(c.h, c.t_w), renew = true;
    if ((angle && leg == 1) || (p.type == PROFILE_RECHTECK && Is_Oblong_Tube(p) && rotated)) {
        std::swap(c.h, c.b_fo);
        std::swap(c.t_w, c.t_fo);
        renew = true;
    }
    if (renew) Calc_Steel_Profile_Values(&c, nullptr, 0, "");
    SECTION_DRAWING req;
    Clear_Section_Drawing(&req);
    req.fill_pen = set.section_fill_pen;
    req.width = 1;
    req.outline_pen = PEN_BLACK;
    req.profile = &c;
    req.scale = W;
    if (angle) {
        req.x = mirrored ? x_L + d : x_L - e, req.y = y_p;
        req.mirror_x = mirrored;
    } else if (flat) {
        req.x = x_L - h / 2 - o, req.y = y_p - t_w;
    } else if (channel) {
        req.x = x_L - o, req.y = y_p, req.angle = 90.0;
    } else if (hollow && Is_Oblong_Tube(p)) {
        req.x = x_L - e, req.y = y_p + t / 2, req.angle = 90.0;
    } else if (hollow) {
        req.x = x_L - o, req.y = 0.0;
    } else {
        req.x = x_L - o, req.y = y_p, req.mirror_y = 1;
    }
    Draw_Print_Profile_Section(&req, oli, 0, 0, 0);
    if (two_sided && !hollow) {
        req.y = y_p + t;
        if (channel) req.mirror_x = 1;
        else req.mirror_y = !req.mirror_y;
        Draw_Print_Profile_Section(&req, oli, 0, 0, 0);
    }

    // Dimensions, their texts clear of each other.
    Begin_OLI_Text_Spacing();
    Select_Print_Pen(PEN_BLACK);
    Draw_OLI_Dimension(-0.3 * W, N, -0.3 * W, y_p, 0.1, -2);
    if (two_sided) Draw_OLI_Dimension(-0.3 * W, y_p + t, -0.3 * W, y_p + t + h_p, 0.1, 2);
    Draw_OLI_Dimension(x_L, -0.6 * W, x_L - e, -0.6 * W, 0.1, 0);
    Draw_OLI_Dimension(x_L + d, -0.6 * W, x_L, -0.6 * W, 0.1, 0);
    if (std::fabs(o) > 0.01) {
        if (o > 0) Draw_OLI_Dimension(x_L, 0.0, x_L - o, 0.0, 0.1, 0);
        else Draw_OLI_Dimension(x_L - o, 0.0, x_L, 0.0, 0.1, 0);
    }

    // The plate.
    double plate_y = y_p, x1 = 0.3 * W, x2 = width + 0.3 * W;
    if (plate_in_front) {
        plate_y = y_p - Y - t;
        if (angle) {
            x1 = mirrored ? x_L - e : x_L - e + t_fo + r;
            x2 = mirrored ? x_L + d - t_fo - r : x_L + d;
        } else if (channel) {
            x1 = x_L - h / 2 + t_fo + r;
            x2 = x_L + h / 2 - t_fo - r;
        }
    }
    Draw_Print_Rectangle(x1, plate_y, x2, plate_y + t, set.plate_fill_pen, set.plate_pattern, -1, -1);
    Draw_Print_Line(x1, plate_y, x2, plate_y, PEN_BLACK, 2);
    Draw_Print_Line(x1, plate_y + t, x2, plate_y + t, PEN_BLACK, 2);
    Select_Print_Pen(PEN_BLACK);
    Draw_OLI_Dimension(-0.3 * W, plate_y, -0.3 * W, plate_y + t, 0.1, 0);
    End_OLI_Text_Spacing();

    // Welds of a weld group at both edges of the member.
    if (wg) {
        const double r_t = h / 2;
        const double i = round_tube && r_t > t / 2 ? r_t - std::sqrt(r_t * r_t - t * t / 4) : 0.0;
        const double wx1 = x_L - e + i, wx2 = x_L + d - i;
        const double a = wg->weld.a;
        if (wg->weld.kind == WELD_FILLET) {
            const double leg_a = a * std::sqrt(2.0);
            Draw_Print_Fillet_Weld(wx1, y_p, leg_a, 1, set.weld_pen, 1, PEN_BLACK);
            Draw_Print_Fillet_Weld(wx2, y_p, leg_a, 0, set.weld_pen, 0, PEN_BLACK);
            if (two_sided) {
                Draw_Print_Fillet_Weld(wx1, y_p + t, leg_a, 2, set.weld_pen, 1, PEN_BLACK);
                Draw_Print_Fillet_Weld(wx2, y_p + t, leg_a, 3, set.weld_pen, 1, PEN_BLACK);
            }
            auto label = two_sided ? Draw_Print_Double_Weld_Label : Draw_Print_Weld_Label;
            label(wx1 - 0.3 * leg_a, y_p, a, 1, W, -1, 1, PEN_BLACK);
            label(wx2 + 0.3 * leg_a, y_p, a, 0, W, -1, 1, PEN_BLACK);
        } else if (wg->weld.kind == WELD_BUTT) {
            double sz = a;
            if (hollow) sz = (Is_Oblong_Tube(p) && !rotated) ? t_fo : t_w;
            if (round_tube && r_t > 0.001) {
                // Set to the tube's wall where it meets the plate face; mirrored at x2 and on
                // the far face (angles of the mirrored triangle: pi - a - b, -a - b, pi + a).
                const double al = std::numbers::pi / 2 - std::acos(std::clamp(1 - i / r_t, -1.0, 1.0)),
                             be = std::numbers::pi / 2;
                Draw_Print_Weld_Triangle(wx1, y_p, sz, al, be, set.weld_pen, 1, PEN_BLACK);
                Draw_Print_Weld_Triangle(wx2, y_p, sz, std::numbers::pi - al - be, be, set.weld_pen, 1, PEN_BLACK);
                if (two_sided) {
                    Draw_Print_Weld_Triangle(wx1, y_p + t, sz, -al - be, be, set.weld_pen, 1, PEN_BLACK);
                    Draw_Print_Weld_Triangle(wx2, y_p + t, sz, std::numbers::pi + al, be, set.weld_pen, 1, PEN_BLACK);
                }
            } else {
                Draw_Print_Fillet_Weld(wx1, y_p, sz, 0, set.weld_pen, 1, PEN_BLACK);
                Draw_Print_Fillet_Weld(wx2, y_p, sz, 1, set.weld_pen, 1, PEN_BLACK);
                if (two_sided) {
                    Draw_Print_Fillet_Weld(wx1, y_p + t, sz, 3, set.weld_pen, 1, PEN_BLACK);
                    Draw_Print_Fillet_Weld(wx2, y_p + t, sz, 2, set.weld_pen, 1, PEN_BLACK);
                }
            }
            auto label = two_sided ? Draw_Print_Double_Weld_Label : Draw_Print_Weld_Label;
            label(wx1 + 0.3 * sz, y_p, sz, 1, W, -1, 1, PEN_BLACK);
            label(wx2 - 0.3 * sz, y_p, sz, 0, W, -1, 1, PEN_BLACK);
        }
    }

    // Bolts of a bolt group in elevation, each at its distance across the member axis.
    std::vector<double> bolt_x;
    if (bg) {
        const double al = bg->angle * std::numbers::pi / 180.0;
        const double y1 = plate_in_front ? y_p : y_p - Y;
        const double y2 = y_p + t + (two_sided ? Y : 0.0) + (plate_in_front ? Y : 0.0);
        const double m_washer = f->washers == 2 ? f->t_p : 0.0;
        const int n = std::clamp(bg->bolt_count, 0, GROUP_MAX_BOLTS);
        for (int b = 0; b < n; ++b) {
            const double x = x_L - Bolt_Eta(*bg, b, al);
            bolt_x.push_back(x);
            Draw_Print_Bolt_Elevation(x, y1, x, y2, f->d / 2, f->e / 2, f->t_k, f->t_m, m_washer, f->t_p, f->d_p / 2, 1,
                                      set.bolt_fill_pen, set.bolt_pattern, 1);
        }
        // The size stands over a bolt only where it keeps clear of the label before it: bolts in
        // one line across the member show as one, close bolts share the label.
        if (!f->user_strengths) {
            Select_Print_Pen(PEN_BLACK);
            const char* name = Get_Bolt_Size_Name(f->size);
            const double width = (static_cast<double>(std::strlen(name)) + 1.0) * kLabelCharCm * W;
            std::vector<double> xs = bolt_x;
            std::sort(xs.begin(), xs.end());
            double last = -1e300;
            for (double x : xs) {
                if (x - last < width) continue;
                // A small gap above the head, so that its outline does not run along the text;
                // centred over the bolt, or where a line (the member's leg) runs there, beginning or
                // ending at the head's edge, away from that line.
                const double base = y1 - f->t_k - m_washer - 0.06 * W;
                const double half_w = 0.5 * static_cast<double>(std::strlen(name)) * kLabelCharCm, half_h = 0.15;
                const auto free = [&](double cx) {
                    return !OLI_Drawn_Line_Crosses(cx, base - half_h * W, half_w, half_h);
                };
                double at = x;
                int align = OLI_TEXT_CENTRE;
                if (!free(x)) {
                    if (free(x - f->e / 2 + half_w * W)) at = x - f->e / 2, align = OLI_TEXT_LEFT;
                    else if (free(x + f->e / 2 - half_w * W)) at = x + f->e / 2, align = OLI_TEXT_RIGHT;
                }
                Draw_OLI_Upright_Text_Format(at, base, OLI_TEXT_BOTTOM, align, "%s", name);
                last = x;
            }
        }
    }

    // Centre line of the profile.
    Print_to_File(oli, " 38 2 0.03 0.05 0\n");
    Draw_Print_Line(x_L - o, y_p - 1.5 * Y, x_L - o, y_p, PEN_BLACK, 2);
    if (two_sided) Draw_Print_Line(x_L - o, y_p + t, x_L - o, y_p + t + 1.5 * Y, PEN_BLACK, 2);
    Print_to_File(oli, " 38 0   0\n");

    // Group letter and local axes of the section.
    Select_Print_Pen(bg ? set.bolt_fill_pen : set.weld_pen);
    // The letter sits on the member axis unless a bolt is drawn there: then right of the bolts,
    // away from the y arm of the section axes.
    double letter_x = x_L;
    const double clear = (bg ? f->e / 2 : 0.0) + 1.5 * kLabelCharCm * W;
    for (int tries = 0; tries < 2 * GROUP_MAX_BOLTS + 2; ++tries) {
        const auto hit =
            std::find_if(bolt_x.begin(), bolt_x.end(), [&](double x) { return std::fabs(x - letter_x) < clear; });
        if (hit == bolt_x.end()) break;
        letter_x = *hit + clear + 0.01 * W;
    }
    // The local axes of the section, drawn after the letter: the letter keeps clear of their arms.
    struct {
        double x, y;
        const char *first, *second;
        double angle;
    } axes{x_L, y_p - c.z_s, "z", "y", -std::numbers::pi / 2};
    {
        const double y_s = c.y_s, z_s = c.z_s, q = std::numbers::pi / 2;
        if (with_caption) axes = {x_L, y_p + t / 2, "z", "y", q};
        else if (angle && leg == 1)
            axes = mirrored ? decltype(axes){x_L + d + y_s, y_p + z_s - h, "y", "z", 0.0}
                            : decltype(axes){x_L - e - y_s, y_p + z_s - h, "z", "y", q};
        else if (angle)
            axes = mirrored ? decltype(axes){x_L - e + z_s, y_p + y_s, "z", "y", 0.0}
                            : decltype(axes){x_L + d - z_s, y_p + y_s, "y", "z", q};
        else if (hollow)
            axes = {x_L, y_p + t / 2, "z", "y",
                    (p.type == PROFILE_RECHTECK && Is_Oblong_Tube(p) && !rotated) ? 0.0 : q};
        else if (flat || channel) axes = {x_L, y_p + y_s, "z", "y", 0.0};
        // Both arms either way of the middle: the cross turns its arms by the drawing's sense.
        const double arm = 0.6 * W;
        for (int k = 0; k < 4; ++k) {
            const double a = axes.angle + k * q;
            Reserve_OLI_Line(axes.x, axes.y, axes.x + arm * std::cos(a), axes.y + arm * std::sin(a));
        }
    }
    // Where a line of the section runs through it there (the plate's faces of a thin plate, the
    // profile's legs), the letter stands in the middle of the plate's thickness, else above the
    // plate or below it, then further right of the member axis: the first place no line crosses.
    // The letter is written at the drawing's text height (0.3 cm), upright from its baseline.
    double letter_y = y_p + t / 2 - 0.1 * W;
    {
        constexpr double kHeight = 0.3;
        const double half_w = 0.45 * kHeight + 0.03, half_h = 0.33 * kHeight + 0.03;
        const double rise = 0.365 * kHeight * W;  // from the baseline to the middle of the letter
        const double ys[] = {letter_y, y_p + t / 2 + rise, y_p - 0.1 * W, y_p + t + 2 * rise + 0.1 * W};
        bool found = false;
        for (int step = 0; step < 4 && !found; ++step)
            for (double y : ys) {
                const double x = letter_x + step * clear;
                if (OLI_Drawn_Line_Crosses(x, y - rise, half_w, half_h)) continue;
                letter_x = x, letter_y = y, found = true;
                break;
            }
    }
    Draw_OLI_Upright_Text_Format(letter_x, letter_y, OLI_TEXT_BOTTOM, OLI_TEXT_CENTRE, "%s", bg ? "M" : "L");
    Draw_OLI_Axes_Cross(axes.x, axes.y, axes.first, axes.second, 0.6, axes.angle);

    Restore_OLI_Grafic_State();
    Print_to_File(oli, " -1\n");
    return depth / W + 1.4;
}
