// Finite-element input file of the gusset-plate model (see knotenfem.h).
#include "stahl_ec3/knotenblech/knotenfem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "base/geo2d.h"
#include "base/textbytes.h"
#include "platform/system/messages.h"
#include "sheetkit/ktwutil.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double ARC_VALUE = -0.20710678118654752;  // quarter arc bulging outwards, counter-clockwise

// Element size at a bolt hole of diameter d0: the hole's circumference in 20 elements per unit
// of mesh density (40 at the default density 2), fine enough that the plate's utilisation at
// the hole's edge is the converged one within 1 %.
double Hole_Element_Size(double d0, double density) { return std::numbers::pi * d0 / (20.0 * density); }

struct FE_INPUT_POINT {
    int number;
    int kind;  // 0 plain, 2 hole centre
    double x, y;
    double diameter;
    int first_edge_line;
};

struct FE_INPUT_LINE {
    int number;
    int kind;        // 0 outline, 1 weld, 2 hole arc
    int start, end;  // indices into the point table
    double angle, length, throat;
    int support, rigid;
    double sides;
    int is_weld;
};

std::vector<std::string> messages;
int dropped_messages = 0;

void Collect_Message(const char* text) {
    if (static_cast<int>(messages.size()) < FE_INPUT_MESSAGE_COUNT)
        messages.emplace_back(text, strnlen(text, FE_INPUT_MESSAGE_SIZE - 1));
    else ++dropped_messages;
}

void Show_Messages() {
    if (messages.empty()) return;
    Init_Message();
    for (const std::string& m : messages) Fill_Message(m.c_str());
    if (dropped_messages > 0) {
        char line[FE_INPUT_MESSAGE_SIZE];
        std::snprintf(line, sizeof line, "... (%d weitere)", dropped_messages);
        Fill_Message(line);
    }
    Draw_Message();
}

struct Tables {
    std::vector<FE_INPUT_POINT> points;
    std::vector<FE_INPUT_LINE> lines;

    static void Check_Capacity(std::size_t count) {
        if (count >= static_cast<std::size_t>(FE_INPUT_CAPACITY)) {
            std::fputs(" *** Speicherüberschreitung ***\n"_cp, stdout);
            std::fflush(stdout);
            Abort_Out_of_Memory();
        }
    }
    int Add_Point(double x, double y, int kind = 0) {
        Check_Capacity(points.size());
        FE_INPUT_POINT p{};
        p.number = static_cast<int>(points.size()) + 1;
        p.kind = kind;
        p.x = x;
        p.y = y;
        points.push_back(p);
        return static_cast<int>(points.size()) - 1;
    }
    int Add_Line(int start, int end, int kind) {
        Check_Capacity(lines.size());
        FE_INPUT_LINE l{};
        l.number = static_cast<int>(lines.size()) + 1;
        l.kind = kind;
        l.start = start;
        l.end = end;
        const double dx = points[static_cast<std::size_t>(end)].x - points[static_cast<std::size_t>(start)].x;
        const double dy = points[static_cast<std::size_t>(end)].y - points[static_cast<std::size_t>(start)].y;
        l.length = std::sqrt(dx * dx + dy * dy);
        l.angle = l.length > 0.0 ? std::atan2(dy, dx) : 0.0;
        l.sides = 1.0;
        lines.push_back(l);
        return static_cast<int>(lines.size()) - 1;
    }
    const FE_INPUT_POINT& S(const FE_INPUT_LINE& l) const { return points[static_cast<std::size_t>(l.start)]; }
    const FE_INPUT_POINT& E(const FE_INPUT_LINE& l) const { return points[static_cast<std::size_t>(l.end)]; }
    double Current_Length(const FE_INPUT_LINE& l) const { return std::hypot(E(l).x - S(l).x, E(l).y - S(l).y); }
};

bool Near(double ax, double ay, double bx, double by) { return std::fabs(ax - bx) < 0.01 && std::fabs(ay - by) < 0.01; }

// First combination (1-based) whose loads reach the weld group; 0 when none.
int First_Loaded_Combination(KNOTENBLECH_MODEL* m, int slot) {
    if (m->lk_count < 1 || !m->lk_results) return 0;
    if (m->weld_groups[slot].state == GROUP_LOAD_TRANSFER) return 1;
    for (int k = 1; k <= m->lk_count; ++k)
        if (Get_Group_Load(m, LOAD_POINT_WELD_GROUP, slot + 1, k, nullptr, nullptr, nullptr, 0)) return k;
    return 0;
}

void Piece_Ends(const WELD_PIECE_RESULT& p, double* x1, double* y1, double* x2, double* y2) {
    const double c = std::cos(p.angle * DEG), s = std::sin(p.angle * DEG);
    *x1 = p.cx + p.length / 2.0 * c;
    *y1 = p.cy + p.length / 2.0 * s;
    *x2 = p.cx - p.length / 2.0 * c;
    *y2 = p.cy - p.length / 2.0 * s;
}

void Take_Weld_Data(FE_INPUT_LINE& to, const FE_INPUT_LINE& w) {
    if (w.is_weld != 1) return;
    to.is_weld = 1;
    to.throat = w.throat;
    if (w.support > 0) {
        to.support = w.support;
        to.sides = w.sides;
        to.rigid = w.rigid;
    }
}

double Small_To_Zero(double v) { return std::fabs(v) < 1e-8 ? 0.0 : v; }

void Build_Geometry(KNOTENBLECH_MODEL* m, Tables& t) {
    // Outline
    const int corners = std::max(0, std::min(m->outline_count, MODEL_MAX_OUTLINE));
    for (int i = 0; i < corners; ++i) {
        t.Add_Point(m->outline[i].x, m->outline[i].y);
        if (i > 0) t.Add_Line(i - 1, i, 0);
    }
    if (corners > 1) t.Add_Line(corners - 1, 0, 0);
    // Welds
    const int weld_slots = std::max(0, std::min(m->weld_group_count, GROUP_SLOT_COUNT));
    for (int g = 0; g < weld_slots; ++g) {
        const WELD_GROUP& grp = m->weld_groups[g];
        if (grp.state == GROUP_OFF) continue;
        const int ends = std::max(0, std::min(grp.end_point_count, GROUP_MAX_END_POINTS));
        for (int e = 0; e < ends; ++e) {
            const int p = t.Add_Point(grp.end_points[e].x, grp.end_points[e].y);
            if (e % 2 == 1) {
                FE_INPUT_LINE& l = t.lines[static_cast<std::size_t>(t.Add_Line(p - 1, p, 1))];
                l.throat = grp.weld.a;
                l.sides = (grp.weld_kind == WELDS_PLATE_EDGE || grp.both_sided) ? 2.0 : 1.0;
                l.is_weld = 1;
                l.rigid = grp.fe_rigid_support;
                l.support = grp.state == GROUP_LOAD_TRANSFER                                   ? 1
                            : (grp.state == GROUP_LOAD_INTRODUCTION && grp.fe_elastic_support) ? 3
                                                                                               : 0;
            }
        }
    }
    // Bolt holes
    const int bolt_slots = std::max(0, std::min(m->bolt_group_count, GROUP_SLOT_COUNT));
    for (int g = 0; g < bolt_slots; ++g) {
        const BOLT_GROUP& grp = m->bolt_groups[g];
        if (grp.state == GROUP_OFF) continue;
        const double u = (grp.fastener.d + grp.fastener.clearance) / 2.0;
        const int bolts = std::max(0, std::min(grp.bolt_count, GROUP_MAX_BOLTS));
        for (int b = 0; b < bolts; ++b) {
            const double x = grp.bolts[b].x, y = grp.bolts[b].y;
            const int c = t.Add_Point(x, y, 2);
            t.points[static_cast<std::size_t>(c)].diameter = 2.0 * u;
            t.points[static_cast<std::size_t>(c)].first_edge_line = static_cast<int>(t.lines.size());
            for (int k = 0; k < 4; ++k) t.Add_Point(x + u * std::cos(k * 90.0 * DEG), y + u * std::sin(k * 90.0 * DEG));
            for (int k = 0; k < 4; ++k) {
                FE_INPUT_LINE& l = t.lines[static_cast<std::size_t>(t.Add_Line(c + 1 + k, c + 1 + (k + 1) % 4, 2))];
                l.support = grp.state == GROUP_LOAD_TRANSFER ? 1 : 0;
            }
        }
    }
    // Weld pieces of the load distribution
    for (int g = 0; g < weld_slots; ++g) {
        if (m->weld_groups[g].state == GROUP_OFF) continue;
        const int k = First_Loaded_Combination(m, g);
        if (k < 1) continue;
        const WELD_GROUP_RESULTS& res = m->lk_results[k - 1].weld_groups[g];
        const int pieces = Used_Pieces(res);
        for (int i = 0; i < pieces; ++i) {
            double x1, y1, x2, y2;
            Piece_Ends(res.pieces[i], &x1, &y1, &x2, &y2);
            t.Add_Point(x1, y1);
            t.Add_Point(x2, y2);
        }
    }
    // Duplicate points
    for (std::size_t i = 0; i < t.points.size(); ++i) {
        if (t.points[i].number <= 0) continue;
        for (std::size_t j = i + 1; j < t.points.size(); ++j)
            if (t.points[j].number > 0 && Near(t.points[i].x, t.points[i].y, t.points[j].x, t.points[j].y))
                t.points[j].number = -t.points[i].number;
    }
    // Splitting of lines at the points inside them
    for (std::size_t p = 0; p < t.points.size(); ++p) {
        if (t.points[p].number <= 0) continue;
        const std::size_t lines_before = t.lines.size();
        for (std::size_t l = 0; l < lines_before; ++l) {
            const FE_INPUT_LINE line = t.lines[l];
            const FE_INPUT_POINT& a = t.S(line);
            const FE_INPUT_POINT& b = t.E(line);
            if (!Is_Point_Inside_Segment(a.x, a.y, b.x, b.y, t.points[p].x, t.points[p].y, 0.01)) continue;
            const int n = t.Add_Line(static_cast<int>(p), line.end, line.kind);
            FE_INPUT_LINE& added = t.lines[static_cast<std::size_t>(n)];
            const int number = added.number;
            added = line;
            added.number = number;
            added.start = static_cast<int>(p);
            t.lines[l].end = static_cast<int>(p);
        }
    }
    // Coinciding lines: a weld on a plate edge turns the edge into the weld line
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        if (t.lines[i].number <= 0 || t.lines[i].kind > 1) continue;
        for (std::size_t j = i + 1; j < t.lines.size(); ++j) {
            FE_INPUT_LINE& li = t.lines[i];
            FE_INPUT_LINE& lj = t.lines[j];
            if (lj.number <= 0 || lj.kind > 1) continue;
            const FE_INPUT_POINT &si = t.S(li), &ei = t.E(li), &sj = t.S(lj), &ej = t.E(lj);
            const bool same = Near(si.x, si.y, sj.x, sj.y) && Near(ei.x, ei.y, ej.x, ej.y);
            const bool opposite = Near(si.x, si.y, ej.x, ej.y) && Near(ei.x, ei.y, sj.x, sj.y);
            if (!same && !opposite) continue;
            if (li.kind == 1 && lj.kind == 0) {
                li.number = -lj.number;
                Take_Weld_Data(lj, li);
                break;
            }
            lj.number = -li.number;
            Take_Weld_Data(li, lj);
        }
    }
    // Holes too close to a line or a line end
    for (FE_INPUT_POINT& c : t.points) {
        if (c.kind != 2 || c.number <= 0) continue;
        auto clearance = [&](const FE_INPUT_LINE& l) {
            return l.kind == 1 ? c.diameter / 2.0 + 2.0 * l.throat : 0.6 * c.diameter;
        };
        bool dropped = false;
        for (const FE_INPUT_LINE& l : t.lines) {
            if (l.number <= 0 || l.kind > 1) continue;
            if (Is_Point_Inside_Segment(t.S(l).x, t.S(l).y, t.E(l).x, t.E(l).y, c.x, c.y, clearance(l))) {
                Collect_Message("Schraube zu dicht an einer Linie"_cp);
                dropped = true;
                break;
            }
        }
        for (const FE_INPUT_LINE& l : t.lines) {
            if (l.number <= 0 || l.kind > 1) continue;
            const double d = clearance(l);
            if (std::hypot(t.S(l).x - c.x, t.S(l).y - c.y) < d || std::hypot(t.E(l).x - c.x, t.E(l).y - c.y) < d) {
                Collect_Message("Schraube zu dicht an einem Knotenpunkt"_cp);
                dropped = true;
                break;
            }
        }
        if (dropped) {
            c.number = 0;
            for (int k = 0; k < 4; ++k) t.lines[static_cast<std::size_t>(c.first_edge_line + k)].number = 0;
        }
    }
}

// Weld pieces and bolts learn their lines; 1 when a piece found none.
// Every weld piece learns the line of the FE model it lies on, every bolt its hole. A piece
// on no line (its ends are no points of the plate's outline or of a line inside it) cannot
// take its forces from the analysis: 1, and *unassigned says which piece it is, where.
int Assign_Lines(KNOTENBLECH_MODEL* m, const Tables& t, std::string* unassigned) {
    int missing = 0;
    const int weld_slots = std::max(0, std::min(m->weld_group_count, GROUP_SLOT_COUNT));
    const int bolt_slots = std::max(0, std::min(m->bolt_group_count, GROUP_SLOT_COUNT));
    for (int j = 0; j < m->lk_count; ++j) {
        LK_RESULTS& B = m->lk_results[j];
        for (int g = 0; g < weld_slots; ++g) {
            if (m->weld_groups[g].state == GROUP_OFF) continue;
            WELD_GROUP_RESULTS& res = B.weld_groups[g];
            const int pieces = Used_Pieces(res);
            for (int i = 0; i < pieces; ++i) {
                WELD_PIECE_RESULT& piece = res.pieces[i];
                double x1, y1, x2, y2;
                Piece_Ends(piece, &x1, &y1, &x2, &y2);
                piece.fe_line = 0;
                for (const FE_INPUT_LINE& l : t.lines) {
                    if (l.number <= 0) continue;
                    const FE_INPUT_POINT &s = t.S(l), &e = t.E(l);
                    if ((Near(s.x, s.y, x1, y1) && Near(e.x, e.y, x2, y2)) ||
                        (Near(s.x, s.y, x2, y2) && Near(e.x, e.y, x1, y1))) {
                        piece.fe_line = l.number;
                        break;
                    }
                }
                if (piece.fe_line <= 0 && !missing) {
                    missing = 1;
                    // Tenths as printed, never a "-0.0".
                    const auto shown = [](double v) {
                        const double r = std::round(v * 10.0) / 10.0;
                        return r == 0.0 ? 0.0 : r;
                    };
                    char text[256];
                    std::snprintf(text, sizeof text,
                                  "Linie kann nicht zugeordnet werden: die Naht %d der Schweißnahtgruppe L%d (von "
                                  "%.1f / %.1f bis %.1f / %.1f mm) liegt auf keiner Linie des FE-Modells (Blechrand "
                                  "oder Nahtlinie im Blech)"_cp,
                                  i + 1, g + 1, shown(x1), shown(y1), shown(x2), shown(y2));
                    *unassigned = text;
                }
            }
        }
        for (int g = 0; g < bolt_slots; ++g) {
            if (m->bolt_groups[g].state == GROUP_OFF) continue;
            BOLT_GROUP_RESULTS& res = B.bolt_groups[g];
            const int bolts = Used_Bolts(res);
            for (int b = 0; b < bolts; ++b) {
                BOLT_RESULT& bolt = res.bolts[b];
                for (const FE_INPUT_POINT& c : t.points) {
                    if (c.kind != 2 || !Near(c.x, c.y, bolt.x, bolt.y)) continue;
                    bolt.fe_point = c.number > 0 ? t.lines[static_cast<std::size_t>(c.first_edge_line)].number : 0;
                    break;
                }
            }
        }
    }
    return missing;
}

bool Bolt_Group_Loaded(KNOTENBLECH_MODEL* m, int slot, int k) {
    return Get_Group_Load(m, LOAD_POINT_BOLT_GROUP, slot + 1, k, nullptr, nullptr, nullptr, 0) != 0;
}

const FE_INPUT_POINT* Hole_At(const Tables& t, double x, double y) {
    for (const FE_INPUT_POINT& c : t.points)
        if (c.kind == 2 && Near(c.x, c.y, x, y)) return &c;
    return nullptr;
}

void Write_File(KNOTENBLECH_MODEL* m, const Tables& t, FILE* f) {
    int n = 0;
    for (const FE_INPUT_POINT& p : t.points) n += p.kind == 0 && p.number > 0;
    std::fprintf(f, "POINTS %d\n", n);
    for (const FE_INPUT_POINT& p : t.points)
        if (p.kind == 0 && p.number > 0) std::fprintf(f, "%d %.8g %.8g\n", p.number, p.x, p.y);
    std::fprintf(f, "\n");
    n = 0;
    for (const FE_INPUT_LINE& l : t.lines) n += l.number > 0;
    std::fprintf(f, "LINES %d\n", n);
    for (const FE_INPUT_LINE& l : t.lines)
        if (l.number > 0)
            std::fprintf(f, "%d %d %d %.8g\n", l.number, std::abs(t.S(l).number), std::abs(t.E(l).number),
                         l.kind == 2 ? ARC_VALUE : 0.0);
    std::fprintf(f, "\n");
    int outline = 0, holes = 0, welds = 0;
    for (const FE_INPUT_LINE& l : t.lines) {
        outline += l.kind == 0 && l.number > 0;
        welds += l.kind == 1 && l.number > 0;
    }
    for (const FE_INPUT_POINT& p : t.points) holes += p.kind == 2 && p.number > 0;
    std::fprintf(f, "AREAS 1\n");
    std::fprintf(f, "%d %d %d 0 %d 0\n", 1, outline, holes, welds);
    for (const FE_INPUT_LINE& l : t.lines)
        if (l.kind == 0 && l.number > 0) std::fprintf(f, "%d ", l.number);
    std::fprintf(f, "\n");
    for (const FE_INPUT_POINT& p : t.points) {
        if (p.kind != 2 || p.number <= 0) continue;
        std::fprintf(f, "%d ", 4);
        for (int k = 0; k < 4; ++k)
            std::fprintf(f, "%d ", t.lines[static_cast<std::size_t>(p.first_edge_line + k)].number);
        std::fprintf(f, "\n");
    }
    for (const FE_INPUT_LINE& l : t.lines)
        if (l.kind == 1 && l.number > 0) std::fprintf(f, "%d ", l.number);
    std::fprintf(f, "\n");
    if (m->fe_mesh_density > 0.01) std::fprintf(f, "DENSITY\n%.8g\n\n", std::max(m->fe_mesh_density, 1.5));
    // Local sizes: the supporting welds refined on request, and every bolt hole by its diameter,
    // so that the stress peaks at the holes' edges are resolved whatever the plate's size.
    std::string cluster;
    char size_line[64];
    const double density = m->fe_mesh_density > 0.01 ? std::max(m->fe_mesh_density, 1.5) : 2.0;
    const double refinement_density = m->fe_mesh_density > 0.01 ? m->fe_mesh_density : 2.0;
    if (m->fe_line_refinement > 0.01)
        for (const FE_INPUT_LINE& l : t.lines)
            if (l.number != 0 && l.kind == 1 && l.support > 0) {
                std::snprintf(size_line, sizeof size_line, "2 %d %.8g\n", std::abs(l.number),
                              t.Current_Length(l) / (2.0 * m->fe_line_refinement * refinement_density));
                cluster += size_line;
            }
    for (const FE_INPUT_POINT& p : t.points) {
        if (p.kind != 2 || p.number <= 0) continue;
        const double size = Hole_Element_Size(p.diameter, density);
        for (int k = 0; k < 4; ++k) {
            const FE_INPUT_LINE& l = t.lines[static_cast<std::size_t>(p.first_edge_line + k)];
            if (l.number == 0) continue;
            std::snprintf(size_line, sizeof size_line, "2 %d %.8g\n", std::abs(l.number), size);
            cluster += size_line;
        }
    }
    if (!cluster.empty()) std::fprintf(f, "CLUSTER\n%s\n", cluster.c_str());
    if (m->fe_max_element > 0.1) std::fprintf(f, "MAXELE\n%lf\n\n", m->fe_max_element);
    std::fprintf(f, "SYSTEM 2\n\n");
    std::fprintf(f, "MATERIAL 1\n1 0 %.8g %.8g %.8g 0.0 0.0 0.0 0.0 0.0 %.8g\n\n", m->plate.material.E,
                 m->plate.material.nu, m->plate.t, m->plate.material.alpha_T * 1e-5);
    if (m->has_load_transfer_groups == 0) {
        std::fprintf(f, "POINTSUPPORT 1\n");
        for (const FE_INPUT_POINT& p : t.points)
            if (p.kind == 0 && p.number > 0) {
                std::fprintf(f, "%d %.8g %.8g 0 0 0 %.8g\n", p.number, 1e10, 1e10, 1e10);
                break;
            }
        std::fprintf(f, "\n");
    } else {
        std::fprintf(f, "POINTSUPPORT 0\n\n");
    }
    n = 0;
    for (const FE_INPUT_LINE& l : t.lines) n += l.number > 0 && l.support > 0;
    std::fprintf(f, "LINESUPPORT %d\n", n);
    for (const FE_INPUT_LINE& l : t.lines) {
        if (l.number <= 0 || l.support <= 0) continue;
        const double L = t.Current_Length(l);
        double along = 0.0, across = 0.0;
        if (L < 0.001) {
        } else if (l.kind == 2) {
            along = across = m->point_support_stiffness / (l.length * L);
        } else if (l.support == 3) {
            along = l.sides * m->load_line_stiffness_long / L;
            across = l.sides * m->load_line_stiffness_trans / L;
        } else if (!l.rigid) {
            along = l.sides * m->line_support_stiffness_long / L;
            across = l.sides * m->line_support_stiffness_trans / L;
        } else {
            along = across = 1e10 / L;
        }
        std::fprintf(f, "%d %d %.8g %.8g 0 0 0 %.8g\n", std::abs(l.number), 1, along, across, 0.0);
    }
    std::fprintf(f, "\n");
    std::fprintf(f, "BEAMS 0\n\n");
    int cases = 0;
    for (int j = 0; j < m->lk_count; ++j) cases = std::max(cases, m->lk_results[j].lk_number + 1);
    std::fprintf(f, "LOADCASES %d\n\n", cases);
    std::fprintf(f, "POINTLOADS 0\n\n");

    // Loads, combination by combination.
    std::string line_loads, hole_bearing;
    int line_load_count = 0, hole_bearing_count = 0;
    char buffer[512];
    const int weld_slots = std::max(0, std::min(m->weld_group_count, GROUP_SLOT_COUNT));
    const int bolt_slots = std::max(0, std::min(m->bolt_group_count, GROUP_SLOT_COUNT));
    for (int j = 0; j < m->lk_count; ++j) {
        const LK_RESULTS& B = m->lk_results[j];
        if (B.lk_number < 0) continue;
        const int k = j + 1;
        const int lc = B.lk_number + 1;
        for (int g = 0; g < weld_slots; ++g) {
            if (m->weld_groups[g].state != GROUP_LOAD_INTRODUCTION) continue;
            if (!Get_Group_Load(m, LOAD_POINT_WELD_GROUP, g + 1, k, nullptr, nullptr, nullptr, 0)) continue;
            const WELD_GROUP_RESULTS& res = B.weld_groups[g];
            for (int i = 0; i < Used_Pieces(res); ++i) {
                const WELD_PIECE_RESULT& p = res.pieces[i];
                if (!(std::fabs(p.values[WELD_VALUE_QX]) > 1e-8 || std::fabs(p.values[WELD_VALUE_QY]) > 1e-8)) continue;
                const double qx = Small_To_Zero(p.values[WELD_VALUE_QX]), qy = Small_To_Zero(p.values[WELD_VALUE_QY]);
                std::snprintf(buffer, sizeof buffer, "%d %d %d %.8g %.8g %.8g %.8g 0 0 0 0 0 0 %.8g %.8g\n", lc,
                              std::abs(p.fe_line), 0, qx, qx, qy, qy, 0.0, 0.0);
                line_loads += buffer;
                ++line_load_count;
            }
        }
        for (int g = 0; g < bolt_slots; ++g) {
            const BOLT_GROUP& grp = m->bolt_groups[g];
            if (grp.state != GROUP_LOAD_INTRODUCTION || !Bolt_Group_Loaded(m, g, k)) continue;
            const BOLT_GROUP_RESULTS& res = B.bolt_groups[g];
            const double d0 = grp.fastener.d + grp.fastener.clearance;
            for (int b = 0; b < Used_Bolts(res); ++b) {
                const BOLT_RESULT& bolt = res.bolts[b];
                const double Fx = bolt.values[BOLT_VALUE_FX], Fy = bolt.values[BOLT_VALUE_FY];
                if (!(std::fabs(Fx) > 0.01 || std::fabs(Fy) > 0.01)) continue;
                const FE_INPUT_POINT* hole = Hole_At(t, bolt.x, bolt.y);
                if (!hole) continue;
                if (m->fe_bolt_load_mode == 0) {
                    const double theta = std::atan2(Fy, Fx);
                    bool active[4];
                    int count = 0;
                    for (int a = 0; a < 4; ++a) {
                        active[a] =
                            std::cos(theta - a * 90.0 * DEG) > -1e-8 && std::cos(theta - (a + 1) * 90.0 * DEG) > -1e-8;
                        count += active[a];
                    }
                    if (count == 0) continue;
                    const double per = 1.0 / (count * d0 * std::numbers::pi / 4.0);
                    const double px = Small_To_Zero(Fx * per), py = Small_To_Zero(Fy * per);
                    for (int a = 0; a < 4; ++a) {
                        if (!active[a]) continue;
                        const int number =
                            std::abs(t.lines[static_cast<std::size_t>(hole->first_edge_line + a)].number);
                        std::snprintf(buffer, sizeof buffer, "%d %d %d %.8g %.8g %.8g %.8g 0 0 0 0 0 0 %.8g %.8g\n", lc,
                                      number, 0, px, px, py, py, 0.0, 0.0);
                        line_loads += buffer;
                        ++line_load_count;
                    }
                } else if (m->fe_bolt_load_mode == 1) {
                    std::snprintf(buffer, sizeof buffer, "%d %d %.8g %.8g\n", lc, hole->number > 0 ? hole->number : 0,
                                  Small_To_Zero(Fx), Small_To_Zero(Fy));
                    hole_bearing += buffer;
                    ++hole_bearing_count;
                }
            }
        }
    }
    std::fprintf(f, "LINELOADS %d\n%s\n", line_load_count, line_loads.c_str());
    if (m->fe_bolt_load_mode == 1 && hole_bearing_count > 0) {
        std::fprintf(f, "HOLEBEARING %d\n%s\n", hole_bearing_count, hole_bearing.c_str());
        int holes_live = 0;
        for (const FE_INPUT_POINT& p : t.points) holes_live += p.kind == 2 && p.number > 0;
        if (holes_live > 0) {
            std::fprintf(f, "SCREWHOLES %d\n", holes_live);
            for (const FE_INPUT_POINT& p : t.points) {
                if (p.kind != 2 || p.number <= 0) continue;
                std::fprintf(f, "%d %.8g %.8g %d ", p.number, p.x, p.y, 4);
                for (int a = 0; a < 4; ++a)
                    std::fprintf(f, "%d ", t.lines[static_cast<std::size_t>(p.first_edge_line + a)].number);
                std::fprintf(f, "\n");
            }
            std::fprintf(f, "\n");
        }
    }
    std::fprintf(f, "AREALOADS 0\n\n");
}

}  // namespace

int Get_FE_Input_Message_Count() { return static_cast<int>(messages.size()); }
const char* Get_FE_Input_Message(int index) {
    return index >= 0 && index < static_cast<int>(messages.size()) ? messages[static_cast<std::size_t>(index)].c_str()
                                                                   : "";
}

int Write_FE_Input_File(KNOTENBLECH_MODEL* model, FILE* file) {
    messages.clear();
    dropped_messages = 0;
    if (!model || !file) return 1;
    Tables t;
    t.points.reserve(256);
    t.lines.reserve(256);
    Build_Geometry(model, t);
    if (std::string unassigned; Assign_Lines(model, t, &unassigned)) {
        Collect_Message(unassigned.c_str());
        Show_Messages();
        return 1;
    }
    Write_File(model, t, file);
    Show_Messages();
    return 0;
}
