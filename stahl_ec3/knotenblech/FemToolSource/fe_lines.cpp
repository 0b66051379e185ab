// Weld-line results on the finite-element results page (see fe_lines.h).
#include "stahl_ec3/knotenblech/FemToolSource/fe_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/textbytes.h"
#include "platform/vemowin/fontcodes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/knotenblech/FemToolSource/fe_mesh.h"

namespace {

// 10 x 10 marks of the choice list: a framed plus (closed) and a framed minus (open).
const unsigned char kClosedMark[20] = {0xff, 0xc0, 0x80, 0x40, 0x8c, 0x40, 0x8c, 0x40, 0xbf, 0x40,
                                       0xbf, 0x40, 0x8c, 0x40, 0x8c, 0x40, 0x80, 0x40, 0xff, 0xc0};
const unsigned char kOpenMark[20] = {0xff, 0xc0, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xbf, 0x40,
                                     0xbf, 0x40, 0x80, 0x40, 0x80, 0x40, 0x80, 0x40, 0xff, 0xc0};
const MASK_IMAGE kClosedImage{10, 10, 2, kClosedMark};
const MASK_IMAGE kOpenImage{10, 10, 2, kOpenMark};

std::vector<FE_VIEW_LINE>& Lines() { return Get_FE_Viewer().line_lists[0]; }

int First_Node(const FE_VIEW_LINE& l) { return l.points.empty() ? 0 : l.points.front().node_number; }
int Last_Node(const FE_VIEW_LINE& l) { return l.points.empty() ? 0 : l.points.back().node_number; }

}  // namespace

int Accumulate_FE_Line_Value(int line_key, double value, int node_number, double along, double across, int mode) {
    std::vector<FE_VIEW_LINE>& lines = Lines();
    switch (mode) {
        case FE_LINE_SET_VALUE:
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i].key == line_key) {
                    lines[i].value = value;
                    return static_cast<int>(i);
                }
            return -1;
        case FE_LINE_CLEAR:
            for (FE_VIEW_LINE& l : lines)
                for (FE_LINE_POINT& p : l.points) p.value[0] = p.value[1] = p.value[2] = 0.0;
            return -1;
        case FE_LINE_ADD:
            for (FE_VIEW_LINE& l : lines)
                for (FE_LINE_POINT& p : l.points)
                    if (p.node_number == node_number) {
                        p.value[0] += along;
                        p.value[1] += across;
                        p.value[2] += 1.0;
                        break;
                    }
            return -1;
        case FE_LINE_AVERAGE:
            for (FE_VIEW_LINE& l : lines)
                for (FE_LINE_POINT& p : l.points)
                    if (p.value[2] > 0.1) {
                        p.value[0] /= p.value[2];
                        p.value[1] /= p.value[2];
                        p.value[2] = 0.0;
                    }
            return -1;
        default: return -1;
    }
}

void Set_FE_Line_Group(int line_key, int group) {
    if (line_key <= 0 || group <= 0) return;
    FE_VIEWER& v = Get_FE_Viewer();
    for (FE_VIEW_LINE& l : Lines())
        if (l.key == line_key) l.group = group;
    v.largest_group = std::max(v.largest_group, group);
}

void Finish_FE_Line_Results() {
    for (FE_VIEW_LINE& l : Lines()) Complete_FE_Line(&l);
}

void Draw_FE_Line_Choice(int area) {
    FE_VIEWER& v = Get_FE_Viewer();
    std::vector<FE_VIEW_LINE>& lines = Lines();
    const int grey = Nearest_RGB_Color(130, 130, 130), green = Nearest_RGB_Color(208, 233, 197);
    // A click on the open/close mark is applied by the build that follows it.
    static int toggle_request = 0;
    if (toggle_request) {
        v.line_list_open = !v.line_list_open;
        toggle_request = 0;
    }
    if (v.selected_line < 0 || static_cast<std::size_t>(v.selected_line) >= lines.size()) {
        v.selected_line = lines.empty() ? -1 : 0;
        v.line_list_open = 1;
    }
    Add_Text_to_SVA(area, 35, 80, "Linienlager", 0x11003, grey, 0);
    Add_Text_to_SVA(area, 35, 92, "Schweißnähte"_cp, 0x41006, grey, 0);
    if (lines.empty()) {
        Add_Text_to_SVA(area, 18, 80, "0", 0x21003, BLACK_CI, 0);
        v.line_list_open = 0;
        return;
    }
    Add_Mask_Image_to_SVA(area, 17, 72, v.line_list_open ? &kOpenImage : &kClosedImage, BLACK_CI);
    Add_Click_Area_to_SVA(area, 17, 72, 26, 81, 1, &toggle_request);
    if (!v.line_list_open) return;
    int y = 108;
    for (int g = 1; g <= v.largest_group; ++g) {
        int first = -1;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].group == g) {
                first = static_cast<int>(i);
                break;
            }
        if (first < 0) continue;
        if (first == v.selected_line ||
            (v.selected_line >= 0 && lines[static_cast<std::size_t>(v.selected_line)].group == g)) {
            Add_Filled_Rectangle_to_SVA(area, 45, y - 11, 105, y + 4, green);
            Add_Line_to_SVA(area, 45, y - 11, 105, y - 11, grey);
            Add_Line_to_SVA(area, 105, y - 11, 105, y + 4, grey);
            Add_Line_to_SVA(area, 105, y + 4, 45, y + 4, grey);
            Add_Line_to_SVA(area, 45, y + 4, 45, y - 11, grey);
        }
        char text[32];
        std::snprintf(text, sizeof text, "Linie %d", g);
        Add_Text_to_SVA(area, 50, y, text, 0x21003, BLACK_CI, 0);
        Add_Click_Area_to_SVA(area, 45, y - 11, 105, y + 5, first, &v.selected_line);
        y += 15;
    }
}

void FE_Line_Chain_Order(int group, int* order, int capacity, int* count) {
    const std::vector<FE_VIEW_LINE>& lines = Lines();
    *count = 0;
    std::vector<int> members;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].group == group && !lines[i].points.empty()) members.push_back(static_cast<int>(i));
    auto meets_other_end = [&](int self, int node) {
        for (int o : members)
            if (o != self && (First_Node(lines[static_cast<std::size_t>(o)]) == node ||
                              Last_Node(lines[static_cast<std::size_t>(o)]) == node))
                return true;
        return false;
    };
    std::vector<char> visited(lines.size(), 0);
    auto visit = [&](int i) {
        visited[static_cast<std::size_t>(i)] = 1;
        if (*count < capacity) order[(*count)++] = i;
    };
    for (int start : members) {
        const FE_VIEW_LINE& s = lines[static_cast<std::size_t>(start)];
        const bool is_start = meets_other_end(start, Last_Node(s)) && !meets_other_end(start, First_Node(s));
        if (!is_start || visited[static_cast<std::size_t>(start)]) continue;
        int current = start;
        visit(current);
        for (;;) {
            int next = -1;
            for (int o : members)
                if (!visited[static_cast<std::size_t>(o)] && First_Node(lines[static_cast<std::size_t>(o)]) ==
                                                                 Last_Node(lines[static_cast<std::size_t>(current)])) {
                    next = o;
                    break;
                }
            if (next < 0) break;
            visit(next);
            current = next;
        }
    }
    // Lines no chain reaches (a single weld, a closed ring) are drawn on their own, in list
    // order, rather than left out of the diagram.
    for (int i : members)
        if (!visited[static_cast<std::size_t>(i)]) visit(i);
}

void Draw_FE_Diagram_Strip(double base, double xa, double xb, double ya, double yb) {
    const int B = static_cast<int>(base), XA = static_cast<int>(xa), XB = static_cast<int>(xb);
    const int YA = static_cast<int>(ya), YB = static_cast<int>(yb);
    const int pink = Nearest_RGB_Color(240, 213, 213), blue = Nearest_RGB_Color(204, 204, 238);
    if ((YA > B && YB > B) || (YA < B && YB < B)) {
        const int x[4] = {XA, XA, XB, XB}, y[4] = {B, YA, YB, B};
        pxFgc(YA > B ? blue : pink);
        pxFill(4, x, y);
    } else if (YA != YB) {
        const int XZ = static_cast<int>(XA + std::fabs(static_cast<double>(YA - B) / (YA - YB)) * (XB - XA));
        const int x1[3] = {XA, XA, XZ}, y1[3] = {B, YA, B};
        pxFgc(YA < B ? pink : blue);
        pxFill(3, x1, y1);
        const int x2[3] = {XZ, XB, XB}, y2[3] = {B, YB, B};
        pxFgc(YB < B ? pink : blue);
        pxFill(3, x2, y2);
    }
    pxFgc(BLACK_CI);
    pxLine(XA, B, XA, YA);
    pxLine(XA, YA, XB, YB);
    pxLine(XB, YB, XB, B);
    pxLine(XB, B, XA, B);
}

void Draw_FE_Line_Diagrams(int left, int top, int right, int bottom) {
    FE_VIEWER& v = Get_FE_Viewer();
    const std::vector<FE_VIEW_LINE>& lines = Lines();
    if (v.selected_line < 0 || static_cast<std::size_t>(v.selected_line) >= lines.size()) return;
    const FE_VIEW_LINE& chosen = lines[static_cast<std::size_t>(v.selected_line)];
    const int G = chosen.group;
    if (G == 0) return;
    std::vector<int> order(lines.size());
    int n_order = 0;
    FE_Line_Chain_Order(G, order.data(), static_cast<int>(order.size()), &n_order);
    double Ltot = 0.0;
    for (const FE_VIEW_LINE& l : lines)
        if (l.group == G) Ltot += l.length;
    Pop_RFont(0x1003);
    const int x0 = left + 120;
    pxFgc(WHITE_CI);
    pxRect(x0, top, right, bottom);
    pxFgc(BLACK_CI);
    pxFrame(x0, top, right, bottom);
    const int h = std::min((bottom - top) / 3 - 30, 250);
    const double sx = Ltot > 0.0 ? (right - x0 - 80) / Ltot : 0.0;
    const int green = Nearest_RGB_Color(0, 128, 0), red = Nearest_RGB_Color(255, 0, 0);
    static const char* const labels[3][3] = {{"f", "f", "U"}, {"N", "Q", "M"}, {"nl", "nm", "mz"}};
    static const char* const sub_labels[3] = {"längs", "quer", "L"};
    const int kind_row = std::clamp(chosen.kind, 1, 3) - 1;
    int y0 = top + 20;
    for (int r = 0; r < 3; ++r) {
        double lo = 0, hi = 0, dlo = 0, dhi = 0;
        bool first = true;
        for (const FE_VIEW_LINE& l : lines) {
            if (l.group != G) continue;
            if (r < 2) {
                lo = first ? l.minimum[r] : std::min(lo, l.minimum[r]);
                hi = first ? l.maximum[r] : std::max(hi, l.maximum[r]);
                dlo = first ? l.mean[r] : std::min(dlo, l.mean[r]);
                dhi = first ? l.mean[r] : std::max(dhi, l.mean[r]);
            } else {
                hi = first ? l.value : std::max(hi, l.value);
            }
            first = false;
        }
        const double range = std::max(hi, 0.0) - std::min(lo, 0.0);
        double s = 1.0;
        if (range > 0.1) {
            s = (h - 30) / range;
        } else if (range <= 0.001) {
            if (v.selected_lk >= 0) {
                Pop_RFont(FONT_SMALL);
                pxFgc(red);
                pxText(left + 160, y0, "Ergebnis = 0", -1);
                Push_RFont();
                y0 += 30;
            }
            continue;
        }
        const int yb = static_cast<int>(y0 + 30 - std::min(lo, 0.0) * s);
        auto ypos = [&](double value) { return static_cast<int>(yb + value * s); };
        double x = left + 160;
        for (int o = 0; o < n_order; ++o) {
            const FE_VIEW_LINE& l = lines[static_cast<std::size_t>(order[o])];
            const std::size_t n = l.points.size();
            if (r < 2) {
                for (std::size_t k = 0; k + 1 < n; ++k) {
                    const double x1 = static_cast<int>(x + sx * l.points[k].segment_length);
                    Draw_FE_Diagram_Strip(yb, x, x1, ypos(l.points[k].value[r]), ypos(l.points[k + 1].value[r]));
                    const int ym = static_cast<int>(yb + s * l.mean[r]);
                    pxFgc(green);
                    pxLine(static_cast<int>(x), ym, static_cast<int>(x1), ym);
                    if (k == 0) pxLine(static_cast<int>(x), yb, static_cast<int>(x), ym);
                    if (k + 2 == n) pxLine(static_cast<int>(x1), yb, static_cast<int>(x1), ym);
                    x = x1;
                }
            } else if (n >= 2) {
                double P = 0.0;
                for (std::size_t k = 0; k + 1 < n; ++k) P = static_cast<int>(P + sx * l.points[k].segment_length);
                if (P > 50) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.3f", l.value);
                    Pop_RFont(FONT_SMALL);
                    pxFgc(green);
                    pxText(static_cast<int>(x) + 3, yb - 10, text, -1);
                    pxLine(static_cast<int>(x), yb, static_cast<int>(x), yb - 17);
                    pxFgc(BLACK_CI);
                    Push_RFont();
                }
                for (std::size_t k = 0; k + 1 < n; ++k) {
                    const double x1 = static_cast<int>(x + sx * l.points[k].segment_length);
                    Draw_FE_Diagram_Strip(yb, x, x1, ypos(l.value), ypos(l.value));
                    x = x1;
                }
            }
        }
        pxFgc(BLACK_CI);
        Pop_RFont(0x1004);
        pxText(left + 160, y0, labels[kind_row][r], -1);
        pxText(left + 161, y0, labels[kind_row][r], -1);
        Push_RFont();
        const int sub_x = left + 160 + (r < 2 ? 6 : 10);
        const std::string sub = textbytes::Utf8_To_Cp(sub_labels[r]);
        pxText(sub_x, y0 + 2, sub.c_str(), -1);
        pxText(sub_x + 1, y0 + 2, sub.c_str(), -1);
        char line[160];
        if (r == 2) {
            std::snprintf(line, sizeof line, "Max = %.3f", hi);
            pxText(left + 210, y0, line, -1);
        } else {
            std::snprintf(line, sizeof line, "Länge = %.1f mm,  Min = %.1f N/mm,  Max = %.1f N/mm"_cp, Ltot, lo, hi);
            pxText(left + 210, y0, line, -1);
            std::snprintf(line, sizeof line, "Bemessungswerte: Min = %.1f N/mm,  Max = %.1f N/mm", dlo, dhi);
            pxFgc(green);
            pxText(left + 210, y0 + 17, line, -1);
            pxFgc(BLACK_CI);
        }
        y0 += h + 30;
    }
    Push_RFont();
}
