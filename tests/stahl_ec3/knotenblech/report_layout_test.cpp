// The printed report of a table of connections, read back from its PDF as the checking engineer
// reads it: the staged knotenblech computes each connection, the staged oliview renders the print
// list, and poppler's pdftotext gives the box of every word. No two words may lie on each other
// (in the text, the tables and the drawings), and no line may end between a value and its unit or
// between a symbol and its value. Skipped without the stage or without pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/vemowin/olirender.h"
#include "platform/vemowin/olirender_fonts.h"
#include "printlist/olireport.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/knotenblech_datacheck.h"
#include "stahl_ec3/knotenblech/knotenblech_distribution.h"
#include "stahl_ec3/knotenblech/knotenlasten.h"
#include "stahl_ec3/knotenblech/knotenlasten_points.h"
#include "stahl_ec3/steel_profile.h"
#include "tests/stahl_ec3/knotenblech/layout_connections.h"
#include "tests/stahl_ec3/knotenblech/model_fixture.h"
#include "tests/stahl_ec3/knotenblech/staged_run.h"
#include "tests/test_support.h"

namespace {

namespace fs = std::filesystem;

struct Word {
    double x0, y0, x1, y1;
    std::string text;
};
struct Line {
    std::vector<Word> words;
};
struct Block {
    std::vector<Line> lines;
};
struct Page {
    std::vector<Block> blocks;
};

std::string Attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return "";
    const std::size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

std::string Unescape(std::string s) {
    static const std::pair<const char*, const char*> kEntities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                                    {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : kEntities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::strlen(from), to);
    return s;
}

// The pages of pdftotext -bbox-layout: blocks, their lines and the boxes of their words (pt).
std::vector<Page> Read_Word_Boxes(const std::string& xhtml) {
    std::vector<Page> pages;
    std::size_t at = 0;
    while ((at = xhtml.find('<', at)) != std::string::npos) {
        const std::size_t close = xhtml.find('>', at);
        if (close == std::string::npos) break;
        const std::string tag = xhtml.substr(at, close - at + 1);
        at = close + 1;
        if (tag.rfind("<page", 0) == 0) pages.emplace_back();
        else if (tag.rfind("<block", 0) == 0 && !pages.empty()) pages.back().blocks.emplace_back();
        else if (tag.rfind("<line", 0) == 0 && !pages.empty() && !pages.back().blocks.empty())
            pages.back().blocks.back().lines.emplace_back();
        else if (tag.rfind("<word", 0) == 0 && !pages.empty() && !pages.back().blocks.empty() &&
                 !pages.back().blocks.back().lines.empty()) {
            const std::size_t end = xhtml.find("</word>", at);
            Word w{std::atof(Attribute(tag, "xMin").c_str()), std::atof(Attribute(tag, "yMin").c_str()),
                   std::atof(Attribute(tag, "xMax").c_str()), std::atof(Attribute(tag, "yMax").c_str()),
                   Unescape(xhtml.substr(at, end - at))};
            pages.back().blocks.back().lines.back().words.push_back(std::move(w));
        }
    }
    return pages;
}

// The box of a text item's written characters (blanks around them left out) as its four corners
// on the page, cm: from the baseline to the height of the capitals, turned by the item's angle.
// The corners are drawn in a little, so that letters that touch at their side bearings do not count.
struct Text_Box {
    double x[4], y[4];
    std::string text;
};

std::vector<Text_Box> Text_Boxes(const olirender::Page& page, olirender::Measurer& measure) {
    std::vector<Text_Box> boxes;
    for (const olirender::Item& it : page.items) {
        if (it.kind != olirender::ItemKind::Text || it.points.size() < 2) continue;
        const std::size_t first = it.text.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const std::size_t last = it.text.find_last_not_of(' ');
        const double a0 = measure.Advance(it.text.substr(0, first), it.mono, it.bold, it.italic, it.size);
        const double a1 = measure.Advance(it.text.substr(0, last + 1), it.mono, it.bold, it.italic, it.size);
        const double inset = 0.04 * it.size;
        const double t = it.angle * std::numbers::pi / 180.0;
        const double ux = std::cos(t), uy = -std::sin(t);   // along the text
        const double vx = -std::sin(t), vy = -std::cos(t);  // up from the baseline
        const double along[4] = {a0 + inset, a1 - inset, a1 - inset, a0 + inset};
        const double up[4] = {0.05 * it.size, 0.05 * it.size, 0.68 * it.size, 0.68 * it.size};
        Text_Box b;
        for (int k = 0; k < 4; ++k) {
            b.x[k] = it.points[0] + along[k] * ux + up[k] * vx;
            b.y[k] = it.points[1] + along[k] * uy + up[k] * vy;
        }
        b.text = it.text.substr(first, last + 1 - first);
        boxes.push_back(std::move(b));
    }
    return boxes;
}

// Separating axes: two convex quadrilaterals are apart when one of their edge normals separates them.
bool Overlap(const Text_Box& a, const Text_Box& b) {
    for (const Text_Box* q : {&a, &b})
        for (int k = 0; k < 4; ++k) {
            const double nx = -(q->y[(k + 1) % 4] - q->y[k]), ny = q->x[(k + 1) % 4] - q->x[k];
            double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
            for (int i = 0; i < 4; ++i) {
                const double pa = a.x[i] * nx + a.y[i] * ny, pb = b.x[i] * nx + b.y[i] * ny;
                amin = std::min(amin, pa), amax = std::max(amax, pa);
                bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
            }
            if (amax <= bmin || bmax <= amin) return false;
        }
    return true;
}

std::vector<std::string> Overlapping_Texts(const olirender::Document& d) {
    olirender::Measurer measure;
    std::vector<std::string> found;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const std::vector<Text_Box> boxes = Text_Boxes(d.pages[p], measure);
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (Overlap(boxes[i], boxes[j])) {
                    std::ostringstream s;
                    s.precision(3);
                    s << "page " << p + 1 << ": \"" << boxes[i].text << "\" (" << boxes[i].x[0] << ", " << boxes[i].y[0]
                      << " cm) on \"" << boxes[j].text << "\" (" << boxes[j].x[0] << ", " << boxes[j].y[0] << " cm)";
                    found.push_back(s.str());
                }
    }
    return found;
}

// A drawn line crosses a text when one of its straight pieces enters the text's box (the box of
// Text_Boxes: the written characters from just above the baseline to the capitals, drawn in at
// their side bearings, so a leader ending at a label or an underline below it does not count).
// The line's own width is left out: half a line width (under 0.02 cm) is far below a character.
bool Crosses(const Text_Box& b, double x0, double y0, double x1, double y1) {
    const double sx[2] = {x0, x1}, sy[2] = {y0, y1};
    const auto apart = [&](double nx, double ny) {
        double bmin = 1e300, bmax = -1e300;
        for (int i = 0; i < 4; ++i) {
            const double pb = b.x[i] * nx + b.y[i] * ny;
            bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
        }
        const double p0 = sx[0] * nx + sy[0] * ny, p1 = sx[1] * nx + sy[1] * ny;
        return std::max(p0, p1) <= bmin || bmax <= std::min(p0, p1);
    };
    for (int k = 0; k < 4; ++k)
        if (apart(-(b.y[(k + 1) % 4] - b.y[k]), b.x[(k + 1) % 4] - b.x[k])) return false;
    return !apart(-(y1 - y0), x1 - x0);
}

bool Inside(const std::vector<double>& polygon, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 2; i + 1 < polygon.size(); j = i, i += 2)
        if ((polygon[i + 1] > y) != (polygon[j + 1] > y) &&
            x < polygon[i] + (y - polygon[i + 1]) * (polygon[j] - polygon[i]) / (polygon[j + 1] - polygon[i + 1]))
            in = !in;
    return in;
}

// Texts crossed by a drawn line (dimension, extension, axis and outline lines, leaders, table
// rules, underlines): page, text and where the line runs. A line painted over by an opaque area
// under the text (a label's box, the plate) before the text is drawn is hidden and does not count.
std::vector<std::string> Texts_On_Lines(const olirender::Document& d) {
    olirender::Measurer measure;
    std::vector<std::string> found;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const std::vector<olirender::Item>& items = d.pages[p].items;
        const std::vector<Text_Box> boxes = Text_Boxes(d.pages[p], measure);
        std::vector<std::size_t> text_at;  // the item index of each box, in the order of the boxes
        for (std::size_t i = 0; i < items.size() && text_at.size() < boxes.size(); ++i)
            if (items[i].kind == olirender::ItemKind::Text && items[i].points.size() >= 2 &&
                items[i].text.find_first_not_of(' ') != std::string::npos)
                text_at.push_back(i);
        for (std::size_t n = 0; n < boxes.size(); ++n) {
            const Text_Box& b = boxes[n];
            std::size_t from = 0;  // lines before the last opaque area under the text are hidden
            for (std::size_t i = 0; i < text_at[n]; ++i) {
                const olirender::Item& f = items[i];
                if (f.kind != olirender::ItemKind::Fill || (f.pattern != 64 && f.pattern != 0)) continue;
                bool under = true;
                for (int k = 0; under && k < 4; ++k) under = Inside(f.points, b.x[k], b.y[k]);
                if (under) from = i + 1;
            }
            for (std::size_t i = from; i < items.size(); ++i) {
                const olirender::Item& it = items[i];
                if (it.kind != olirender::ItemKind::Line) continue;
                bool crossed = false;
                for (std::size_t k = 0; !crossed && k + 3 < it.points.size(); k += 2)
                    crossed = Crosses(b, it.points[k], it.points[k + 1], it.points[k + 2], it.points[k + 3]);
                if (!crossed) continue;
                std::ostringstream s;
                s.precision(3);
                s << "page " << p + 1 << ": \"" << b.text << "\" (" << b.x[0] << ", " << b.y[0]
                  << " cm) on a line from (" << it.points[0] << ", " << it.points[1] << ") to (" << it.points[2] << ", "
                  << it.points[3] << ")";
                found.push_back(s.str());
                break;  // one line is enough to name the text
            }
        }
    }
    return found;
}

// The plate's outline as the drawings draw it: its corners, a corner repeated at once (or the first
// at the end) left out.
std::vector<NUMBERED_POINT> Outline_Corners(const KNOTENBLECH_MODEL& m) {
    std::vector<NUMBERED_POINT> corners;
    for (int i = 0; i < std::clamp(m.outline_count, 0, MODEL_MAX_OUTLINE); ++i)
        if (corners.empty() || std::hypot(m.outline[i].x - corners.back().x, m.outline[i].y - corners.back().y) > 1e-6)
            corners.push_back(m.outline[i]);
    while (corners.size() > 1 &&
           std::hypot(corners.back().x - corners.front().x, corners.back().y - corners.front().y) < 1e-6)
        corners.pop_back();
    return corners;
}

// The map from model to page of a drawing of the plate (a scale and a shift in each direction):
// page = a * model + b.
struct Plate_Map {
    double ax, bx, ay, by;
    double X(double x) const { return ax * x + bx; }
    double Y(double y) const { return ay * y + by; }
};

// The maps of every drawing of the plate on a page: the plate's outline, drawn as one area with
// its corners in order and the same scale both ways, gives the map, from the corner farthest
// from the first.
std::vector<Plate_Map> Plate_Maps(const std::vector<olirender::Item>& items,
                                  const std::vector<NUMBERED_POINT>& corners) {
    std::vector<Plate_Map> maps;
    const int no = static_cast<int>(corners.size());
    if (no < 3) return maps;
    for (const olirender::Item& plate : items) {
        if (plate.kind != olirender::ItemKind::Fill || plate.points.size() != 2 * static_cast<std::size_t>(no))
            continue;
        int fx = 0, fy = 0;
        for (int i = 1; i < no; ++i) {
            if (std::fabs(corners[i].x - corners[0].x) > std::fabs(corners[fx].x - corners[0].x)) fx = i;
            if (std::fabs(corners[i].y - corners[0].y) > std::fabs(corners[fy].y - corners[0].y)) fy = i;
        }
        if (fx == 0 || fy == 0) continue;
        const double ax = (plate.points[2 * fx] - plate.points[0]) / (corners[fx].x - corners[0].x);
        const double ay = (plate.points[2 * fy + 1] - plate.points[1]) / (corners[fy].y - corners[0].y);
        if (std::fabs(ax) < 1e-4 || std::fabs(ay) < 1e-4) continue;
        // The drawings keep the plate's proportions, and a label's box is no plate.
        if (std::fabs(std::fabs(ax) - std::fabs(ay)) > 0.01 * std::fabs(ax)) continue;
        const Plate_Map map{ax, plate.points[0] - ax * corners[0].x, ay, plate.points[1] - ay * corners[0].y};
        bool fits = true;
        for (int i = 0; fits && i < no; ++i)
            fits = std::hypot(map.X(corners[i].x) - plate.points[2 * i],
                              map.Y(corners[i].y) - plate.points[2 * i + 1]) < 0.03;
        if (fits) maps.push_back(map);
    }
    return maps;
}

// The numbers of a page that name something drawn: the boxed or circled ones (an opaque area just
// before them holds the text), with their middles on the page; the plate's corner numbers of the
// drawing of map, boxed on their corners, left out.
struct Drawn_Number {
    int value;
    double x, y;
    std::string text;
};
std::vector<Drawn_Number> Drawn_Numbers(const std::vector<olirender::Item>& items, const std::vector<Text_Box>& boxes,
                                        const std::vector<NUMBERED_POINT>& corners, const Plate_Map& map) {
    std::vector<std::size_t> text_at;
    for (std::size_t i = 0; i < items.size() && text_at.size() < boxes.size(); ++i)
        if (items[i].kind == olirender::ItemKind::Text && items[i].points.size() >= 2 &&
            items[i].text.find_first_not_of(' ') != std::string::npos)
            text_at.push_back(i);
    std::vector<Drawn_Number> numbers;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        const Text_Box& b = boxes[n];
        if (b.text.find_first_not_of("0123456789") != std::string::npos) continue;
        const double cx = (b.x[0] + b.x[2]) / 2, cy = (b.y[0] + b.y[2]) / 2;
        bool opaque = false;
        for (std::size_t i = text_at[n] > 12 ? text_at[n] - 12 : 0; !opaque && i < text_at[n]; ++i)
            opaque =
                items[i].kind == olirender::ItemKind::Fill && items[i].pattern == 0 && Inside(items[i].points, cx, cy);
        if (!opaque) continue;
        const int value = std::atoi(b.text.c_str());
        const bool corner = std::any_of(corners.begin(), corners.end(), [&](const NUMBERED_POINT& c) {
            return c.number == value && std::hypot(map.X(c.x) - cx, map.Y(c.y) - cy) < 0.15;
        });
        if (!corner) numbers.push_back({value, cx, cy, b.text});
    }
    return numbers;
}

// Whether an area is a bolt symbol in plan: a small regular hexagon (the head) or sixteen-cornered
// circle (the washer, the hole), all corners equally far from its middle.
bool Is_Bolt_Symbol(const olirender::Item& f) {
    if (f.kind != olirender::ItemKind::Fill || (f.points.size() != 12 && f.points.size() != 32)) return false;
    const std::size_t n = f.points.size() / 2;
    double cx = 0, cy = 0;
    for (std::size_t k = 0; k < n; ++k) cx += f.points[2 * k] / n, cy += f.points[2 * k + 1] / n;
    double rmin = 1e300, rmax = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const double r = std::hypot(f.points[2 * k] - cx, f.points[2 * k + 1] - cy);
        rmin = std::min(rmin, r), rmax = std::max(rmax, r);
    }
    return rmax < 1.5 && rmax - rmin < 0.05 * rmax;
}

// Texts standing inside a bolt symbol (the head or the washer in plan) drawn before them, where
// nothing opaque under the text covers the symbol (a bolt's own circled number stands on it by
// design): page, text and where it stands.
std::vector<std::string> Texts_In_Bolt_Symbols(const olirender::Document& d) {
    olirender::Measurer measure;
    std::vector<std::string> found;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const std::vector<olirender::Item>& items = d.pages[p].items;
        const std::vector<Text_Box> boxes = Text_Boxes(d.pages[p], measure);
        std::size_t n = 0;
        for (std::size_t i = 0; i < items.size() && n < boxes.size(); ++i) {
            const olirender::Item& t = items[i];
            if (t.kind != olirender::ItemKind::Text || t.points.size() < 2 ||
                t.text.find_first_not_of(' ') == std::string::npos)
                continue;
            const Text_Box& b = boxes[n++];
            const double cx = (b.x[0] + b.x[2]) / 2, cy = (b.y[0] + b.y[2]) / 2;
            bool in_symbol = false;
            for (std::size_t k = 0; k < i; ++k) {
                const olirender::Item& f = items[k];
                if (f.kind != olirender::ItemKind::Fill) continue;
                if (Inside(f.points, cx, cy)) {
                    // An opaque area under the text drawn after the symbol covers it.
                    if (Is_Bolt_Symbol(f)) in_symbol = true;
                    else if (f.pattern == 0 || f.pattern == 64) in_symbol = false;
                }
            }
            if (!in_symbol) continue;
            std::ostringstream s;
            s.precision(3);
            s << "page " << p + 1 << ": \"" << b.text << "\" (" << cx << ", " << cy << " cm) stands in a bolt symbol";
            found.push_back(s.str());
        }
    }
    return found;
}

// Bolt numbers of the drawings that show a group's bolts: each number stands nearest its own bolt,
// and every bolt of a numbered group has its number. Which drawn bolt is which comes from the
// model through the map of the plate's drawing, and a group counts as drawn there when a bolt
// symbol (a six- or sixteen-cornered area) is centred on the mapped place of each bolt.
std::vector<std::string> Misplaced_Bolt_Numbers(const olirender::Document& d, const KNOTENBLECH_MODEL& m) {
    olirender::Measurer measure;
    std::vector<std::string> found;
    const std::vector<NUMBERED_POINT> corners = Outline_Corners(m);
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const std::vector<olirender::Item>& items = d.pages[p].items;
        const std::vector<Text_Box> boxes = Text_Boxes(d.pages[p], measure);
        // The bolt symbols' middles.
        std::vector<std::array<double, 2>> symbols;
        for (const olirender::Item& f : items)
            if (f.kind == olirender::ItemKind::Fill && (f.points.size() == 12 || f.points.size() == 32)) {
                double cx = 0, cy = 0;
                for (std::size_t k = 0; k + 1 < f.points.size(); k += 2) cx += f.points[k], cy += f.points[k + 1];
                symbols.push_back({cx * 2 / f.points.size(), cy * 2 / f.points.size()});
            }
        for (const Plate_Map& map : Plate_Maps(items, corners)) {
            // The bolts drawn here: group, bolt and place on the page.
            struct Drawn {
                int group, bolt;
                double x, y;
            };
            std::vector<Drawn> drawn;
            for (int k = 0; k < GROUP_SLOT_COUNT; ++k) {
                const BOLT_GROUP& g = m.bolt_groups[k];
                const int n = std::clamp(g.bolt_count, 0, GROUP_MAX_BOLTS);
                if (g.state == GROUP_OFF || n < 1) continue;
                std::vector<Drawn> group;
                for (int b = 0; b < n; ++b) {
                    const double x = map.X(g.bolts[b].x), y = map.Y(g.bolts[b].y);
                    if (std::any_of(symbols.begin(), symbols.end(),
                                    [&](const auto& s) { return std::hypot(s[0] - x, s[1] - y) < 0.03; }))
                        group.push_back({k, b, x, y});
                }
                if (static_cast<int>(group.size()) == n) drawn.insert(drawn.end(), group.begin(), group.end());
            }
            if (drawn.empty()) continue;
            // The numbers standing by them: the group of the nearest bolt, and the bolt itself.
            std::vector<std::vector<int>> numbered(GROUP_SLOT_COUNT);
            for (const Drawn_Number& number : Drawn_Numbers(items, boxes, corners, map)) {
                const double cx = number.x, cy = number.y;
                const Drawn* near = &drawn[0];
                for (const Drawn& t : drawn)
                    if (std::hypot(t.x - cx, t.y - cy) < std::hypot(near->x - cx, near->y - cy)) near = &t;
                if (std::hypot(near->x - cx, near->y - cy) > 3.0) continue;  // another drawing's number
                numbered[near->group].push_back(number.value);
                if (near->bolt + 1 != number.value) {
                    std::ostringstream s;
                    s.precision(3);
                    s << "page " << p + 1 << ": bolt number \"" << number.text << "\" (" << cx << ", " << cy
                      << " cm) stands nearest bolt " << near->bolt + 1 << " of M" << near->group + 1;
                    found.push_back(s.str());
                }
            }
            for (const Drawn& t : drawn) {
                const std::vector<int>& v = numbered[t.group];
                if (!v.empty() && std::find(v.begin(), v.end(), t.bolt + 1) == v.end())
                    found.push_back("page " + std::to_string(p + 1) + ": bolt " + std::to_string(t.bolt + 1) + " of M" +
                                    std::to_string(t.group + 1) + " has no number beside it");
            }
        }
    }
    return found;
}

double Segment_Distance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Whether two straight pieces cross (meeting at an end point does not count).
bool Pieces_Cross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(cx, cy, dx, dy, ax, ay), d2 = side(cx, cy, dx, dy, bx, by);
    const double d3 = side(ax, ay, bx, by, cx, cy), d4 = side(ax, ay, bx, by, dx, dy);
    return ((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9)) &&
           ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9));
}

// Weld-piece numbers of the drawings that show a weld group's pieces: each number stands nearest
// its own piece (of the pieces the load distribution cut the group's welds into), every piece of a
// numbered group has its number, and no two leaders from a piece to its number cross. A weld group
// counts as drawn on a drawing of the plate when a line runs along each of its welds there; the
// pieces are those of the first combination that has any (the cut is the same in each). A
// leader is a line from a piece's middle to its number's box.
std::vector<std::string> Misplaced_Weld_Piece_Numbers(const olirender::Document& d, const KNOTENBLECH_MODEL& m) {
    olirender::Measurer measure;
    std::vector<std::string> found;
    const std::vector<NUMBERED_POINT> corners = Outline_Corners(m);
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const std::vector<olirender::Item>& items = d.pages[p].items;
        const std::vector<Text_Box> boxes = Text_Boxes(d.pages[p], measure);
        const auto line_along = [&](double x1, double y1, double x2, double y2) {
            return std::any_of(items.begin(), items.end(), [&](const olirender::Item& it) {
                // In the welds' colour: a weld along an edge of the plate runs on its black
                // outline in every drawing of the plate.
                if (it.kind != olirender::ItemKind::Line || it.points.size() != 4 ||
                    it.colour.r + it.colour.g + it.colour.b < 0.05)
                    return false;
                const double a =
                    std::hypot(it.points[0] - x1, it.points[1] - y1) + std::hypot(it.points[2] - x2, it.points[3] - y2);
                const double b =
                    std::hypot(it.points[0] - x2, it.points[1] - y2) + std::hypot(it.points[2] - x1, it.points[3] - y1);
                return std::min(a, b) < 0.05;
            });
        };
        const std::vector<Plate_Map> maps = Plate_Maps(items, corners);
        // How far a point of the page lies from the box of a drawing's plate: a number belongs to
        // the drawing nearest to it.
        const auto off_plate = [&](const Plate_Map& map, double x, double y) {
            double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
            for (const NUMBERED_POINT& c : corners) {
                x0 = std::min(x0, map.X(c.x)), x1 = std::max(x1, map.X(c.x));
                y0 = std::min(y0, map.Y(c.y)), y1 = std::max(y1, map.Y(c.y));
            }
            return std::hypot(std::max({x0 - x, 0.0, x - x1}), std::max({y0 - y, 0.0, y - y1}));
        };
        for (const Plate_Map& map : maps) {
            // A drawing with bolts on the plate (the overview, a bolt group's plan) numbers no
            // weld pieces; a weld along a plate's edge runs on its outline there.
            bool bolts = false;
            for (int k = 0; !bolts && k < GROUP_SLOT_COUNT; ++k)
                for (int b = 0; !bolts && m.bolt_groups[k].state != GROUP_OFF &&
                                b < std::clamp(m.bolt_groups[k].bolt_count, 0, GROUP_MAX_BOLTS);
                     ++b)
                    bolts = std::any_of(items.begin(), items.end(), [&](const olirender::Item& f) {
                        return Is_Bolt_Symbol(f) &&
                               Inside(f.points, map.X(m.bolt_groups[k].bolts[b].x), map.Y(m.bolt_groups[k].bolts[b].y));
                    });
            if (bolts) continue;
            struct Piece {
                int group, piece;
                double x1, y1, x2, y2, cx, cy;
            };
            std::vector<Piece> drawn;
            for (int k = 0; k < GROUP_SLOT_COUNT; ++k) {
                const WELD_GROUP& g = m.weld_groups[k];
                const int welds = std::clamp(g.end_point_count, 0, GROUP_MAX_END_POINTS) / 2;
                if (g.state == GROUP_OFF || welds < 1 || !m.lk_results) continue;
                bool all = true;
                for (int w = 0; all && w < welds; ++w)
                    all = line_along(map.X(g.end_points[2 * w].x), map.Y(g.end_points[2 * w].y),
                                     map.X(g.end_points[2 * w + 1].x), map.Y(g.end_points[2 * w + 1].y));
                if (!all) continue;
                for (int lk = 0; lk < m.lk_count; ++lk) {
                    const WELD_GROUP_RESULTS& res = m.lk_results[lk].weld_groups[k];
                    if (Used_Pieces(res) < 1) continue;
                    for (int i = 0; i < Used_Pieces(res); ++i) {
                        // The piece's ends: half its length either way of its middle along its angle.
                        const WELD_PIECE_RESULT& q = res.pieces[i];
                        const double c = std::cos(q.angle * std::numbers::pi / 180.0) * q.length / 2;
                        const double sn = std::sin(q.angle * std::numbers::pi / 180.0) * q.length / 2;
                        drawn.push_back({k, i, map.X(q.cx + c), map.Y(q.cy + sn), map.X(q.cx - c), map.Y(q.cy - sn),
                                         map.X(q.cx), map.Y(q.cy)});
                    }
                    break;
                }
            }
            if (drawn.empty()) continue;
            std::vector<std::vector<int>> numbered(GROUP_SLOT_COUNT);
            std::vector<std::array<double, 4>> leaders;
            for (const Drawn_Number& number : Drawn_Numbers(items, boxes, corners, map)) {
                if (std::any_of(maps.begin(), maps.end(), [&](const Plate_Map& other) {
                        return off_plate(other, number.x, number.y) < off_plate(map, number.x, number.y) - 1e-9;
                    }))
                    continue;  // another drawing's number
                const Piece* near = &drawn[0];
                const auto gap = [&](const Piece& t) {
                    return Segment_Distance(number.x, number.y, t.x1, t.y1, t.x2, t.y2);
                };
                for (const Piece& t : drawn)
                    if (gap(t) < gap(*near) - 1e-9) near = &t;
                if (gap(*near) > 3.0) continue;  // another drawing's number
                numbered[near->group].push_back(number.value);
                if (near->piece + 1 != number.value) {
                    std::ostringstream s;
                    s.precision(3);
                    s << "page " << p + 1 << ": weld piece number \"" << number.text << "\" (" << number.x << ", "
                      << number.y << " cm) stands nearest piece " << near->piece + 1 << " of L" << near->group + 1;
                    found.push_back(s.str());
                }
                // Its leader: a line from the middle of its own piece towards it.
                for (const Piece& t : drawn)
                    if (t.piece + 1 == number.value && t.group == near->group)
                        for (const olirender::Item& it : items)
                            if (it.kind == olirender::ItemKind::Line && it.points.size() == 4 &&
                                std::hypot(it.points[0] - t.cx, it.points[1] - t.cy) < 0.03 &&
                                std::hypot(it.points[2] - number.x, it.points[3] - number.y) < 0.5)
                                leaders.push_back({it.points[0], it.points[1], it.points[2], it.points[3]});
            }
            for (std::size_t i = 0; i < leaders.size(); ++i)
                for (std::size_t j = i + 1; j < leaders.size(); ++j) {
                    const auto& a = leaders[i];
                    const auto& b = leaders[j];
                    if (Pieces_Cross(a[0], a[1], a[2], a[3], b[0], b[1], b[2], b[3])) {
                        std::ostringstream s;
                        s.precision(3);
                        s << "page " << p + 1 << ": the leaders from (" << a[0] << ", " << a[1] << ") and from ("
                          << b[0] << ", " << b[1] << ") cross";
                        found.push_back(s.str());
                    }
                }
            for (const Piece& t : drawn) {
                const std::vector<int>& v = numbered[t.group];
                if (!v.empty() && std::find(v.begin(), v.end(), t.piece + 1) == v.end())
                    found.push_back("page " + std::to_string(p + 1) + ": weld piece " + std::to_string(t.piece + 1) +
                                    " of L" + std::to_string(t.group + 1) + " has no number beside it");
            }
        }
    }
    return found;
}

bool Is_Number(std::string w) {
    while (!w.empty() && (w.back() == ',' || w.back() == ';')) w.pop_back();
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
    return !w.empty() && std::isdigit(static_cast<unsigned char>(w[0])) &&
           w.find_first_not_of("0123456789.") == std::string::npos;
}

bool Is_Unit(std::string w) {
    while (!w.empty() && (w.back() == ',' || w.back() == ';' || w.back() == ')' || w.back() == '.')) w.pop_back();
    static const char* const kUnits[] = {"mm",    "cm",     "m",   "N",   "kN",  "kNm", "N/mm", "N/mm²",
                                         "kN/cm", "kN/cm²", "mm²", "cm²", "cm³", "cm⁴", "%",    "°"};
    return std::any_of(std::begin(kUnits), std::end(kUnits), [&](const char* u) { return w == u; });
}

// Lines of one text block that end where a value and its unit, or a symbol and its value, belong
// together: "93.3" / "mm", "fy =" / "355.0", "σv" / "= 47.59".
std::vector<std::string> Split_Values(const std::vector<Page>& pages) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < pages.size(); ++p)
        for (const Block& b : pages[p].blocks)
            for (std::size_t k = 0; k + 1 < b.lines.size(); ++k) {
                const Line& a = b.lines[k];
                const Line& n = b.lines[k + 1];
                if (a.words.empty() || n.words.empty()) continue;
                // Only a line that goes on below itself: a table's next row starts at its own height.
                if (n.words.front().y0 < a.words.back().y1 - 1.0) continue;
                const std::string& last = a.words.back().text;
                const std::string& first = n.words.front().text;
                const bool split = (Is_Number(last) && Is_Unit(first)) || last.back() == '=' || first[0] == '=';
                if (split) found.push_back("page " + std::to_string(p + 1) + ": \"" + last + "\" / \"" + first + "\"");
            }
    return found;
}

// Zero values printed with a minus: "-0.00" anywhere, or "-0.0" before a unit ("-0.0 kN").
std::vector<std::string> Signed_Zeros(const std::string& text) {
    static const std::regex kSignedZero(R"(-0\.00\d*|-0\.0\s*(mm|cm|m|kN|kNm|N|N/mm²|kN/cm²|%|°)(?![A-Za-z]))");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kSignedZero); it != std::sregex_iterator(); ++it) {
        const std::size_t from = text.rfind('\n', it->position()) + 1;
        const std::size_t to = text.find('\n', it->position());
        found.push_back("\"" + it->str() + "\" in: " + text.substr(from, to - from));
    }
    return found;
}

// One connection of the table: what differs from the example.
struct Connection {
    const char* name;
    std::function<void(KNOTENBLECH_MODEL*)> change;
};

using layout_connections::Bolt_Group;
using layout_connections::Load;

constexpr double B = LOAD_POINT_BOLT_GROUP, W = LOAD_POINT_WELD_GROUP;

const Connection kConnections[] = {
    {"example", [](KNOTENBLECH_MODEL*) {}},
    {"two_groups_truss_node_M20",
     [](KNOTENBLECH_MODEL* m) {
         m->plate.b = 420.0;
         m->plate.l = 320.0;
         m->fastener.size = 6;  // M20
         // Two bolts in a line along each flat bar: its 100 mm width leaves e2 = 50 mm.
         Bolt_Group(m, 0, 110.0, 230.0, 135.0, 2, 1);
         Bolt_Group(m, 1, 310.0, 230.0, 45.0, 2, 1);
         for (int k : {0, 1}) m->bolt_groups[k].area_width = 70.0;
         Load(m, {{1, B, 1, 0.0, 80.0, 0.0}, {1, B, 2, 0.0, -80.0, 0.0}, {2, B, 1, 20.0, 60.0, 0.0}});
     }},
    {"members_at_120_and_240_degrees_M20",
     [](KNOTENBLECH_MODEL* m) {
         m->plate.b = 400.0;
         m->plate.l = 360.0;
         m->fastener.size = 6;  // M20
         // Members pointing up and to the left, and down and to the left: dimension texts along
         // them turned by a half turn would read upside down.
         Bolt_Group(m, 0, 160.0, 260.0, 120.0, 2, 1);
         Bolt_Group(m, 1, 160.0, 100.0, 240.0, 2, 1);
         for (int k : {0, 1}) m->bolt_groups[k].area_width = 70.0;
         Load(m, {{1, B, 1, -30.0, 60.0, 0.0}, {1, B, 2, 30.0, -60.0, 0.0}});
     }},
    {"angle_member_M24_three_rows", layout_connections::Angle_Member_M24_Three_Rows},
    {"slip_resistant_M16_three_groups",
     [](KNOTENBLECH_MODEL* m) {
         m->plate.b = 500.0;
         m->plate.l = 300.0;
         m->fastener.size = 5;  // M16
         m->fastener.slip_resistant = 1;
         Bolt_Group(m, 0, 250.0, 220.0, 90.0, 2, 2);
         Bolt_Group(m, 1, 90.0, 200.0, 150.0, 2, 1);
         Bolt_Group(m, 2, 410.0, 200.0, 30.0, 2, 1);
         Load(m, {{1, B, 1, 0.0, 60.0, 0.0}, {1, B, 2, 20.0, 0.0, 0.0}, {1, B, 3, -20.0, 0.0, 0.0}});
     }},
    {"welded_angle_a7_two_rows",
     [](KNOTENBLECH_MODEL* m) {
         m->plate.b = 320.0;
         m->plate.l = 300.0;
         m->bolt_groups[0].state = GROUP_OFF;
         m->weld.a = 7.0;
         WELD_GROUP& g = m->weld_groups[1];
         g.state = GROUP_LOAD_INTRODUCTION;
         g.weld_kind = WELDS_PROFILE;
         g.load_x = 160.0;
         g.load_y = 200.0;
         g.angle = 120.0;
         Set_Default_Profile_L120X10(&g.profile);
         g.delta_l = 120.0;
         Load(m, {{1, W, 2, 120.0, 0.0, 0.0}, {2, W, 2, -80.0, 15.0, 0.0}});
     }},
    {"staggered_angle_pair_M16",
     [](KNOTENBLECH_MODEL* m) {
         m->plate.b = 440.0;
         m->plate.l = 300.0;
         m->fastener.size = 5;  // M16
         // Two bolts along each angle in two staggered lines 45 mm apart on its connected leg.
         Bolt_Group(m, 0, 120.0, 200.0, 135.0, 2, 2);
         Bolt_Group(m, 1, 320.0, 200.0, 45.0, 2, 2);
         for (int k : {0, 1}) {
             BOLT_GROUP& g = m->bolt_groups[k];
             Set_Default_Profile_L100X10(&g.profile);
             g.staggered = 1;
             g.area_width = 50.0;
             g.area_length = 45.0;
             g.both_sided = 0;
             g.delta_b = 26.0;  // both gauges on the flat part of the leg
         }
         Load(m, {{1, B, 1, 0.0, 50.0, 0.0}, {1, B, 2, 0.0, -50.0, 0.0}});
     }},
};

class ReportLayout : public staged_run::Staged_Run {
protected:
    std::string pdftotext;

    void SetUp() override {
        prefix = "report_layout";
        Staged_Run::SetUp();
        for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
            if (fs::exists(fs::path(dir) / "pdftotext")) pdftotext = (fs::path(dir) / "pdftotext").string();
    }

    olirender::Document layout;
    std::string text;  // the PDF's text, UTF-8

    // The word boxes of the connection's report as the PDF holds them (empty when it could not be
    // made); its layout as the renderer made it into layout.
    std::vector<Page> Report_Of(const Connection& c) {
        model_test::Model_Ptr m = model_test::New_Example_Model();
        c.change(m.get());
        Run_Model_Data_Check(m.get(), nullptr, 0, 0);
        Run_Model_Data_Check(m.get(), nullptr, 0, 0);
        const fs::path input = pos / "KNOT_01.INP", oli = pos / "KNOT_01.OLI", pdf = pos / "KNOT_01.pdf";
        fs::remove(oli);
        EXPECT_EQ(Write_Model_File(input.c_str(), m.get()), 0) << c.name;
        Spawn({"-refresh"}, "");
        EXPECT_TRUE(fs::exists(oli)) << c.name;
        Run_Options quiet;
        quiet.stdout_path = quiet.stderr_path = "/dev/null";
        EXPECT_EQ(Run_Program({(stage / "exec" / "oliview").string(), oli.string(), pdf.string()}, quiet), 0);
        const fs::path boxes = root / "boxes.html";
        EXPECT_EQ(Run_Program({pdftotext, "-bbox-layout", pdf.string(), boxes.string()}, quiet), 0);
        // KB_REPORT_LAYOUT_KEEP=<folder> keeps every PDF there, to look at the pages.
        if (const char* keep = std::getenv("KB_REPORT_LAYOUT_KEEP"))
            fs::copy_file(pdf, fs::path(keep) / (std::string(c.name) + ".pdf"), fs::copy_options::overwrite_existing);
        layout = olirender::Layout_Print_List(Read_File(oli), "", oli.string());
        const fs::path plain = root / "report.txt";
        EXPECT_EQ(Run_Program({pdftotext, "-layout", pdf.string(), plain.string()}, quiet), 0);
        text = Read_File(plain);
        return Read_Word_Boxes(Read_File(boxes));
    }

    // The connection's report at print level detail (0 "minimal", 1 standard, 2 "ausführlich"
    // with the intermediate results; -1 as the connection has it) as the renderer lays it out.
    olirender::Document Layout_Of(const Connection& c, int detail) {
        model_test::Model_Ptr m = model_test::New_Example_Model();
        c.change(m.get());
        if (detail >= 0) {
            m->print_settings.result_detail = detail;
            m->print_settings.intermediate_results = detail >= 2;
        }
        Run_Model_Data_Check(m.get(), nullptr, 0, 0);
        Run_Model_Data_Check(m.get(), nullptr, 0, 0);
        const fs::path input = pos / "KNOT_01.INP", oli = pos / "KNOT_01.OLI";
        fs::remove(oli);
        EXPECT_EQ(Write_Model_File(input.c_str(), m.get()), 0) << c.name;
        Spawn({"-refresh"}, "");
        EXPECT_TRUE(fs::exists(oli)) << c.name;
        // KB_REPORT_LAYOUT_KEEP=<folder> keeps every print list there, to render its pages.
        if (const char* keep = std::getenv("KB_REPORT_LAYOUT_KEEP"))
            fs::copy_file(oli, fs::path(keep) / (std::string(c.name) + "_" + std::to_string(detail) + ".OLI"),
                          fs::copy_options::overwrite_existing);
        // The same connection computed here by the data check, for where its bolts are.
        model = model_test::New_Example_Model();
        c.change(model.get());
        const MODEL_DATA_CHECK old_check = Set_Model_Data_Check(&Check_Model_Data);
        Run_Model_Data_Check(model.get(), nullptr, 0, 0);
        Set_Model_Data_Check(old_check);
        // Its load distribution, for the pieces its welds are cut into.
        Check_Load_Table(model.get());
        Init_LK_Results(model.get(), model->lk_count);
        OLI_REPORT no_report(nullptr);
        Distribute_Loads(model.get(), nullptr, no_report, 0);
        return olirender::Layout_Print_List(Read_File(oli), "", oli.string());
    }
    model_test::Model_Ptr model;  // the connection of the last Layout_Of, as it was computed
};

TEST_F(ReportLayout, NoWordLiesOnAnotherAndNoValueIsSplitFromItsUnit) {
    SKIP_WITHOUT_STAGE();
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    for (const Connection& c : kConnections) {
        SCOPED_TRACE(c.name);
        const std::vector<Page> pages = Report_Of(c);
        ASSERT_FALSE(pages.empty());
        std::size_t words = 0;
        for (const Page& p : pages)
            for (const Block& b : p.blocks)
                for (const Line& l : b.lines) words += l.words.size();
        EXPECT_GT(words, 200u);  // a whole report, not an error page
        EXPECT_TRUE(Contains(text, "Ausnutzungen")) << text;
        EXPECT_FALSE(Contains(text, "Fehler in den Eingabedaten")) << text;
        for (const std::string& s : Overlapping_Texts(layout)) ADD_FAILURE() << s;
        for (const std::string& s : Split_Values(pages)) ADD_FAILURE() << s;
        for (const std::string& s : Signed_Zeros(text)) ADD_FAILURE() << s;
    }
}

const Connection& Connection_Named(const char* name) {
    for (const Connection& c : kConnections)
        if (std::string(c.name) == name) return c;
    return kConnections[0];
}

TEST_F(ReportLayout, EveryLineSaysWhatIsSoAndWhatTheChecksUsed) {
    SKIP_WITHOUT_STAGE();
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // The example: its bolts are not slip-resistant, so gamma_M3 is not listed; zero forces carry
    // no minus; the profile's bolt spacings are checked, so no note says they are not; the
    // plate's results stand under their heading.
    Report_Of(Connection_Named("example"));
    EXPECT_TRUE(Contains(text, "Beanspruchbarkeit von Querschnitten γM0 = 1.00")) << text;
    EXPECT_FALSE(Contains(text, "γM3"));
    EXPECT_FALSE(Contains(text, "-0.00"));
    EXPECT_FALSE(Contains(text, "werden nicht überprüft"));
    EXPECT_TRUE(Contains(text, "Usc, Usa, U: Ausnutzung der Schrauben"));
    EXPECT_TRUE(Contains(text, ". Knotenblech\n"));
    // The multiplication dots read back as dots of a product, not as decimal points.
    EXPECT_TRUE(Contains(text, "A = 0.9·Anet = 666.00 mm²")) << text;
    EXPECT_FALSE(Contains(text, "β = 0.9")) << "a factor is no area";
    EXPECT_TRUE(Contains(text, "Nu,Rd = A·fu/γM2 = 191.81 kN")) << text;

    // Slip-resistant bolts: the slip check's partial factor stands with the others.
    Report_Of(Connection_Named("slip_resistant_M16_three_groups"));
    EXPECT_TRUE(Contains(text, "Gleitfestigkeit (Kategorie C) γM3 = 1.25"));

    // Without any finite-element output the plate's heading would stand over nothing.
    Report_Of({"example_without_fe_output", [](KNOTENBLECH_MODEL* m) { m->fe_output_kinds = 0; }});
    EXPECT_FALSE(Contains(text, ". Knotenblech\n")) << text;
}

// Five connections as a checking engineer brings them: what the report states about each must be
// true for it.
const Connection kCheckedConnections[] = {
    {"single_angle_one_leg_three_M20", layout_connections::Single_Angle_One_Leg_Three_M20},
    {"two_welded_angles_60_and_120_degrees", layout_connections::Two_Welded_Angles_60_And_120_Degrees},
    {"slip_resistant_six_M20_10_9", layout_connections::Slip_Resistant_Six_M20_10_9},
    {"failing_connection", layout_connections::Failing_Connection},
    {"staggered_field_on_a_polygon_plate", layout_connections::Staggered_Field_On_A_Polygon_Plate},
};

const Connection& Checked_Connection(const char* name) {
    for (const Connection& c : kCheckedConnections)
        if (std::string(c.name) == name) return c;
    return kCheckedConnections[0];
}

TEST_F(ReportLayout, TheReportSaysWhatWasCalculatedForEachConnection) {
    SKIP_WITHOUT_STAGE();
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    for (const Connection& c : kCheckedConnections) {
        SCOPED_TRACE(c.name);
        if (const char* only = std::getenv("KB_REPORT_ONLY"); only && !Contains(c.name, only)) continue;
        Report_Of(c);
        EXPECT_TRUE(Contains(text, "Ausnutzungen")) << text;
        for (const std::string& s : Signed_Zeros(text)) ADD_FAILURE() << s;
        for (const std::string& s : Overlapping_Texts(layout)) ADD_FAILURE() << s;
        // Every maximum of the final result names the check that gave it.
        std::size_t maxima = 0, named = 0;
        for (std::size_t at = 0; (at = text.find("Maximale Ausnutzung d", at)) != std::string::npos; ++at) ++maxima;
        for (std::size_t at = 0; (at = text.find("maßgebend: ", at)) != std::string::npos; ++at) ++named;
        EXPECT_GE(named + 1, maxima) << text;  // the plate's line names its part and check itself
        EXPECT_FALSE(Contains(text, "β = 0.9")) << text;
        EXPECT_FALSE(Contains(text, "vertikale und")) << text;
    }

    if (std::getenv("KB_REPORT_ONLY")) return;  // KB_REPORT_ONLY=<part of a name>: that connection alone

    // The angle on one leg: its stress check with the moment of the eccentric connection governs
    // (the bolts are below it), and the final result says that, not "der Schrauben". The moment
    // by hand: N = 120 kN at the line of bolts 20 mm beside the angle's axis, 120 kN * 0.020 m =
    // 2.40 kNm. The net section of 3.10.3(2) with three bolts at p1 = 70 mm, d0 = 22 mm:
    // beta_3 = 0.5 + 0.2 (70 - 55) / 55 = 0.555.
    Report_Of(Checked_Connection("single_angle_one_leg_three_M20"));
    EXPECT_FALSE(Contains(text, "Maximale Ausnutzung der Schrauben")) << text;
    EXPECT_TRUE(Contains(text, "Maximale Ausnutzung der Profile [Lk 1]")) << text;
    EXPECT_TRUE(Contains(text,
                         "maßgebend: Spannungsnachweis des Anschlussprofils M1 mit Moment aus einschenkligem "
                         "Anschluss\n"))
        << text;
    EXPECT_TRUE(Contains(text, "Winkel einschenklig angeschlossen: Schraubenreihe um ΔbM = 20.0 mm")) << text;
    EXPECT_TRUE(Contains(text, "Biegung aus dem exzentrischen Anschluss: N·ΔbM = 120.00 kN · 20.0 mm = 2.40 kNm"))
        << text;
    EXPECT_TRUE(Contains(text, "My = -2.40 kNm")) << text;
    EXPECT_TRUE(Contains(text, "nach EN 1993-1-8, 3.10.3")) << text;
    EXPECT_TRUE(Contains(text, "β = 0.555,")) << text;
    EXPECT_TRUE(Contains(text, "A = β·Anet =")) << text;
    EXPECT_TRUE(Contains(text, "Nu,Rd = A·fu/γM2")) << text;

    // Two welded angles and no bolts: the table of utilisations heads the welds' values only.
    Report_Of(Checked_Connection("two_welded_angles_60_and_120_degrees"));
    EXPECT_FALSE(Contains(text, "Ur,sc")) << text;
    EXPECT_FALSE(Contains(text, "Uv,sc")) << text;
    EXPECT_TRUE(Contains(text, "Uw,sa: Ausnutzung der Schweißnähte")) << text;
    EXPECT_FALSE(Contains(text, "Maximale Ausnutzung der Schrauben")) << text;

    // Two lines of three bolts along a member at 90 degrees stand upright in the drawing.
    Report_Of(Checked_Connection("slip_resistant_six_M20_10_9"));
    EXPECT_TRUE(Contains(text, "2 vertikale Reihen zu je 3 Schrauben\n")) << text;
    EXPECT_TRUE(Contains(text, "maßgebend: ")) << text;

    // The staggered field says it is: 120 mm over two spacings, the rows 30 mm apart along them.
    Report_Of(Checked_Connection("staggered_field_on_a_polygon_plate"));
    EXPECT_TRUE(Contains(text, "2 vertikale Reihen zu je 3 Schrauben, versetzt: benachbarte Reihen um 30.0 mm"))
        << text;

    // The failing connection: the governing line names its part and check, and the verdict fails.
    Report_Of(Checked_Connection("failing_connection"));
    EXPECT_TRUE(Contains(text, "Tragfähigkeit nicht gewährleistet")) << text;
    EXPECT_TRUE(Contains(text, "maßgebend: ")) << text;

    // The example's edge weld takes the load back: its sums are the reaction in its axes.
    Report_Of(Connection_Named("example"));
    EXPECT_TRUE(
        Contains(text, "(Summen in den Achsen x, y der Naht, um αL gedreht, mit dem Richtungssinn der Reaktion)"))
        << text;
    EXPECT_TRUE(Contains(text, "2 vertikale Reihen zu je 2 Schrauben\n")) << text;
}

// Every connection at every print level: no drawn line runs through a text, and no text stands in
// a bolt symbol. A crossing that cannot be mended at once is listed here by connection and print
// level (-1: the level the connection is stored with) as the text crossed; a crossing not listed
// fails, and so does one listed that no longer occurs. None is left.
struct Known_Crossings {
    const char* connection;
    int detail;
    std::vector<std::string> texts;
};
const std::vector<Known_Crossings> kKnownCrossings = {};

// One connection of both tables per test, so that the twelve connections at four print levels each
// run side by side.
class ReportDrawing : public ReportLayout, public testing::WithParamInterface<std::size_t> {
public:
    static std::vector<const Connection*> All() {
        std::vector<const Connection*> all;
        for (const Connection& c : kConnections) all.push_back(&c);
        for (const Connection& c : kCheckedConnections) all.push_back(&c);
        return all;
    }
};

TEST_P(ReportDrawing, NoDrawnLineRunsThroughAText) {
    SKIP_WITHOUT_STAGE();
    const Connection* c = All().at(GetParam());
    for (int detail : {-1, 0, 1, 2}) {
        SCOPED_TRACE(std::string(c->name) + " at print level " + std::to_string(detail));
        const olirender::Document d = Layout_Of(*c, detail);
        std::vector<std::string> known;
        for (const Known_Crossings& k : kKnownCrossings)
            if (std::string(k.connection) == c->name && k.detail == detail) known = k.texts;
        for (const std::string& s : Texts_On_Lines(d)) {
            const std::size_t q0 = s.find('"'), q1 = s.find('"', q0 + 1);
            const std::string t = s.substr(q0 + 1, q1 - q0 - 1);
            const auto at = std::find(known.begin(), known.end(), t);
            if (at != known.end()) known.erase(at);
            else ADD_FAILURE() << s;
        }
        // A listed crossing that no longer occurs is mended: its entry goes, so that the list
        // says what is left.
        for (const std::string& t : known) ADD_FAILURE() << "\"" << t << "\" is listed but no longer lies on a line";
        for (const std::string& s : Texts_In_Bolt_Symbols(d)) ADD_FAILURE() << s;
    }
}

TEST_P(ReportDrawing, EveryBoltNumberStandsByItsOwnBolt) {
    SKIP_WITHOUT_STAGE();
    const Connection* c = All().at(GetParam());
    for (int detail : {-1, 0, 1, 2}) {
        SCOPED_TRACE(std::string(c->name) + " at print level " + std::to_string(detail));
        const olirender::Document d = Layout_Of(*c, detail);
        for (const std::string& s : Misplaced_Bolt_Numbers(d, *model)) ADD_FAILURE() << s;
    }
}

TEST_P(ReportDrawing, EveryWeldPieceNumberStandsByItsOwnPiece) {
    SKIP_WITHOUT_STAGE();
    const Connection* c = All().at(GetParam());
    for (int detail : {-1, 0, 1, 2}) {
        SCOPED_TRACE(std::string(c->name) + " at print level " + std::to_string(detail));
        const olirender::Document d = Layout_Of(*c, detail);
        for (const std::string& s : Misplaced_Weld_Piece_Numbers(d, *model)) ADD_FAILURE() << s;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConnection, ReportDrawing, testing::Range<std::size_t>(0, ReportDrawing::All().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(ReportDrawing::All().at(info.param)->name);
                         });

// ---- Page flow and diagrams --------------------------------------------------------------------

// The lines of the text flow on a page (texts in the report's fixed-width font; the texts of
// drawings and diagrams are left out), from the top: the baseline of the line, whether all of its
// text is bold (a heading, a bold title, a table's heading row) and its text.
struct Flow_Line {
    double base;
    bool bold;
    std::string text;
};
std::vector<Flow_Line> Flow_Lines(const olirender::Page& page) {
    std::vector<const olirender::Item*> texts;
    for (const olirender::Item& it : page.items)
        if (it.kind == olirender::ItemKind::Text && it.mono && it.points.size() >= 2 &&
            it.text.find_first_not_of(' ') != std::string::npos)
            texts.push_back(&it);
    std::stable_sort(texts.begin(), texts.end(),
                     [](const olirender::Item* a, const olirender::Item* b) { return a->points[1] < b->points[1]; });
    std::vector<Flow_Line> lines;
    for (const olirender::Item* it : texts) {
        // Sub- and superscripts sit a little off the baseline of their line.
        if (lines.empty() || it->points[1] - lines.back().base > 0.18) lines.push_back({it->points[1], true, ""});
        lines.back().bold = lines.back().bold && it->bold;
        lines.back().text += it->text;
    }
    return lines;
}

// Whether an item is part of a drawing or a diagram (anything but the flow's texts and the
// horizontal rules and underlines of text and tables), and its top on the page.
bool Drawn_Below(const olirender::Page& page, double y) {
    for (const olirender::Item& it : page.items) {
        if (it.points.size() < 2) continue;
        double top = 1e300, bottom = -1e300;
        for (std::size_t k = 1; k < it.points.size(); k += 2) {
            top = std::min(top, it.points[k]);
            bottom = std::max(bottom, it.points[k]);
        }
        if (top <= y) continue;
        if (it.kind == olirender::ItemKind::Text && it.mono) continue;
        if (it.kind == olirender::ItemKind::Line && bottom - top < 1e-6) continue;
        return true;
    }
    return false;
}

// Headings left at the foot of a page: a bold line (a numbered heading, a bold title, a table's
// heading row) with fewer than two lines of what it heads below it on its page, while what it
// heads goes on on the next page (which does not begin with a heading of its own). A drawing
// below the heading is what it heads, placed whole.
std::vector<std::string> Headings_Alone_At_The_Foot(const olirender::Document& d) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p + 1 < d.pages.size(); ++p) {
        const std::vector<Flow_Line> lines = Flow_Lines(d.pages[p]);
        const std::vector<Flow_Line> next = Flow_Lines(d.pages[p + 1]);
        bool next_begins_with_a_heading = false;
        for (const olirender::Bookmark& b : d.bookmarks)
            if (b.page == static_cast<int>(p + 1) && !next.empty() && b.y <= next.front().base)
                next_begins_with_a_heading = true;
        if (next.empty() || next_begins_with_a_heading) continue;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            if (!lines[k].bold) continue;
            std::size_t below = 0;
            for (std::size_t j = k + 1; j < lines.size(); ++j) below += lines[j].bold ? 0 : 1;
            if (below >= 2 || Drawn_Below(d.pages[p], lines[k].base)) continue;
            found.push_back("page " + std::to_string(p + 1) + ": \"" + lines[k].text + "\" with " +
                            std::to_string(below) + " line(s) below it, the rest on page " + std::to_string(p + 2));
        }
    }
    return found;
}

// The segments of the tables with heading rows on a page: the rows between the rule under the
// heading rows and the table's closing rule (ended) or the foot of the page.
struct Table_Segment {
    std::string head;
    double top;  // the rule over the heading rows
    std::size_t rows;
    bool ended;
};
std::vector<Table_Segment> Table_Segments(const olirender::Page& page) {
    struct Rule {
        double x0, x1, y;
    };
    std::vector<Rule> rules;
    for (const olirender::Item& it : page.items)
        if (it.kind == olirender::ItemKind::Line && it.points.size() == 4 &&
            std::abs(it.points[1] - it.points[3]) < 1e-9 && std::abs(it.width - 0.012) < 1e-9)
            rules.push_back({std::min(it.points[0], it.points[2]), std::max(it.points[0], it.points[2]), it.points[1]});
    std::sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) { return a.y < b.y; });
    const std::vector<Flow_Line> lines = Flow_Lines(page);
    const auto same = [](const Rule& a, const Rule& b) {
        return std::abs(a.x0 - b.x0) < 0.01 && std::abs(a.x1 - b.x1) < 0.01;
    };
    std::vector<Table_Segment> segments;
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::size_t j = i + 1; j < rules.size(); ++j) {
            if (!same(rules[i], rules[j])) continue;
            // A heading: bold lines only between the two rules.
            std::string head;
            bool only_bold = true;
            for (const Flow_Line& l : lines)
                if (l.base > rules[i].y && l.base < rules[j].y) {
                    only_bold = only_bold && l.bold;
                    head += head.empty() ? l.text : " / " + l.text;
                }
            if (head.empty() || !only_bold) break;
            std::size_t end = j + 1;
            while (end < rules.size() && !same(rules[end], rules[j])) ++end;
            const double bottom = end < rules.size() ? rules[end].y : 1e300;
            std::size_t rows = 0;
            for (const Flow_Line& l : lines) rows += l.base > rules[j].y && l.base < bottom && !l.bold ? 1 : 0;
            segments.push_back({head, rules[i].y, rows, end < rules.size()});
            i = end;
            break;
        }
    return segments;
}

// Tables split over two pages with fewer than two rows on one of them, or split with so few rows
// (at most six) that they fit on one page.
std::vector<std::string> Tables_Split_Badly(const olirender::Document& d) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p + 1 < d.pages.size(); ++p) {
        const std::vector<Table_Segment> here = Table_Segments(d.pages[p]);
        if (here.empty() || here.back().ended) continue;
        const std::vector<Table_Segment> next = Table_Segments(d.pages[p + 1]);
        const std::vector<Flow_Line> next_lines = Flow_Lines(d.pages[p + 1]);
        // The table goes on at the top of the next page with its heading rows repeated.
        if (next.empty() || next.front().head != here.back().head || next_lines.empty() ||
            next_lines.front().base < next.front().top)
            continue;
        const std::size_t a = here.back().rows, b = next.front().rows;
        if (a < 2 || b < 2 || a + b <= 6)
            found.push_back("page " + std::to_string(p + 1) + ": table \"" + here.back().head + "\" split " +
                            std::to_string(a) + " / " + std::to_string(b) + " rows");
    }
    return found;
}

// The texts of drawings and diagrams (not of the text flow) on one baseline joined in their
// order along it, with the left and right end of the first and last piece: "max f", "l",
// " = 26.47 N/mm" read as "max fl = 26.47 N/mm".
struct Drawn_Line {
    double x0, x1, base;
    std::string text;
};
std::vector<Drawn_Line> Drawn_Lines(const olirender::Page& page) {
    olirender::Measurer measure;
    std::vector<Drawn_Line> pieces;
    for (const olirender::Item& it : page.items)
        if (it.kind == olirender::ItemKind::Text && !it.mono && it.points.size() >= 2 && std::abs(it.angle) < 1e-6) {
            const double w = measure.Advance(it.text, it.mono, it.bold, it.italic, it.size);
            pieces.push_back({it.points[0], it.points[0] + w, it.points[1], it.text});
        }
    std::sort(pieces.begin(), pieces.end(), [](const Drawn_Line& a, const Drawn_Line& b) { return a.x0 < b.x0; });
    std::vector<Drawn_Line> lines;
    for (const Drawn_Line& piece : pieces) {
        auto at = std::find_if(lines.begin(), lines.end(), [&](const Drawn_Line& l) {
            return std::abs(l.base - piece.base) < 0.09 && piece.x0 - l.x1 < 0.05 && piece.x0 >= l.x0;
        });
        if (at == lines.end()) lines.push_back(piece);
        else {
            at->text += piece.text;
            at->x1 = std::max(at->x1, piece.x1);
        }
    }
    for (Drawn_Line& l : lines) {
        const std::size_t a = l.text.find_first_not_of(' '), b = l.text.find_last_not_of(' ');
        l.text = a == std::string::npos ? "" : l.text.substr(a, b + 1 - a);
    }
    return lines;
}

// Diagrams (the frames of weld-force and utilisation curves) whose curves touch their frame, or
// whose y scale lacks a tick value at 0, at an extreme its captions name ("max fl = 26.47 N/mm"
// needs "26.47" left of the frame) or the unit of those values.
std::vector<std::string> Diagrams_Without_Clear_Scale(const olirender::Document& d) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const olirender::Page& page = d.pages[p];
        const std::vector<Drawn_Line> texts = Drawn_Lines(page);
        for (const olirender::Item& f : page.items) {
            const std::vector<double>& q = f.points;
            if (f.kind != olirender::ItemKind::Line || q.size() != 10 || q[0] != q[8] || q[1] != q[9]) continue;
            const double x0 = std::min({q[0], q[2], q[4]}), x1 = std::max({q[0], q[2], q[4]});
            const double top = std::min({q[1], q[3], q[5]}), bottom = std::max({q[1], q[3], q[5]});
            const std::string where =
                "page " + std::to_string(p + 1) + ", frame at y = " + std::to_string(top) + " cm: ";
            // The curves in it (the coloured lines drawn across it).
            for (const olirender::Item& c : page.items) {
                if (c.kind != olirender::ItemKind::Line || std::abs(c.width - 0.025) > 1e-9 || c.points.size() < 4)
                    continue;
                double cx0 = 1e300, cx1 = -1e300, ctop = 1e300, cbottom = -1e300;
                for (std::size_t k = 0; k + 1 < c.points.size(); k += 2) {
                    cx0 = std::min(cx0, c.points[k]), cx1 = std::max(cx1, c.points[k]);
                    ctop = std::min(ctop, c.points[k + 1]), cbottom = std::max(cbottom, c.points[k + 1]);
                }
                if (cx0 < x0 - 0.01 || cx1 > x1 + 0.01 || cbottom < top - 0.01 || ctop > bottom + 0.01) continue;
                if (ctop < top + 0.1 || cbottom > bottom - 0.1)
                    found.push_back(where + "a curve runs on the frame line (" + std::to_string(ctop) + " .. " +
                                    std::to_string(cbottom) + " cm)");
            }
            // The scale's labels left of the frame, and the captions right of it.
            std::vector<std::string> scale;
            bool zero = false;
            for (const Drawn_Line& t : texts)
                if (t.x1 <= x0 && t.x1 > x0 - 1.5 && t.base > top - 0.5 && t.base < bottom + 0.3) {
                    scale.push_back(t.text);
                    if (Is_Number(t.text) && std::atof(t.text.c_str()) == 0.0) zero = true;
                }
            bool captioned = false;
            for (const Drawn_Line& t : texts) {
                if (t.x0 < x1 || t.x0 > x1 + 0.5 || t.base < top || t.base > bottom + 0.3) continue;
                if (t.text.rfind("max ", 0) != 0 && t.text.rfind("min ", 0) != 0) continue;
                const std::size_t eq = t.text.find("= ");
                if (eq == std::string::npos) continue;
                captioned = true;
                std::istringstream rest(t.text.substr(eq + 2));
                std::string value, unit;
                rest >> value >> unit;
                if (std::find(scale.begin(), scale.end(), value) == scale.end())
                    found.push_back(where + "no tick value " + value + " for \"" + t.text + "\"");
                if (!unit.empty() && std::find(scale.begin(), scale.end(), unit) == scale.end())
                    found.push_back(where + "no unit " + unit + " at the scale for \"" + t.text + "\"");
            }
            if (captioned && !zero) found.push_back(where + "no tick value 0");
        }
    }
    return found;
}

// The colour legends of the contour plots on a page: columns of bands of one colour each (two
// shaded triangles of one colour each, on the same left and right edge), at least five colours,
// with at least three values beside them. mesh: the shaded triangles of the plots themselves.
std::size_t Contour_Legends(const olirender::Page& page, std::size_t* mesh = nullptr) {
    struct Column {
        double x0, x1, top, bottom;
        std::vector<olirender::Rgb> colours;
    };
    const auto same = [](const olirender::Rgb& a, const olirender::Rgb& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-6;
    };
    std::vector<Column> columns;
    std::size_t triangles = 0;
    for (const olirender::Item& it : page.items) {
        if (it.kind != olirender::ItemKind::Shaded || it.points.size() != 6) continue;
        if (!same(it.corner[0], it.corner[1]) || !same(it.corner[0], it.corner[2])) {
            ++triangles;
            continue;
        }
        const double x0 = std::min({it.points[0], it.points[2], it.points[4]});
        const double x1 = std::max({it.points[0], it.points[2], it.points[4]});
        const double y0 = std::min({it.points[1], it.points[3], it.points[5]});
        const double y1 = std::max({it.points[1], it.points[3], it.points[5]});
        auto c = std::find_if(columns.begin(), columns.end(), [&](const Column& k) {
            return std::abs(k.x0 - x0) < 0.01 && std::abs(k.x1 - x1) < 0.01 && y0 < k.bottom + 0.01 &&
                   y1 > k.top - 0.01;
        });
        if (c == columns.end()) c = columns.insert(columns.end(), Column{x0, x1, y0, y1, {}});
        c->top = std::min(c->top, y0), c->bottom = std::max(c->bottom, y1);
        if (std::none_of(c->colours.begin(), c->colours.end(),
                         [&](const olirender::Rgb& k) { return same(k, it.corner[0]); }))
            c->colours.push_back(it.corner[0]);
    }
    if (mesh) *mesh = triangles;
    const std::vector<Drawn_Line> texts = Drawn_Lines(page);
    std::size_t legends = 0;
    for (const Column& c : columns) {
        if (c.colours.size() < 5) continue;
        std::size_t values = 0;
        for (const Drawn_Line& t : texts)
            if (Is_Number(t.text) && t.x0 > c.x1 && t.x0 < c.x1 + 0.5 && t.base > c.top - 0.2 &&
                t.base < c.bottom + 0.3)
                ++values;
        if (values >= 3) ++legends;
    }
    return legends;
}

// Contour plots (areas of shaded triangles) without their colour legend, and plots whose title
// names a unit ("[N/mm²]") without that unit over a legend.
std::vector<std::string> Contour_Plots_Without_Legend(const olirender::Document& d) {
    std::vector<std::string> found;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
        const olirender::Page& page = d.pages[p];
        std::size_t mesh = 0;
        const std::size_t legends = Contour_Legends(page, &mesh);
        if (mesh < 50) continue;  // no contour plot on this page
        if (legends == 0) {
            found.push_back("page " + std::to_string(p + 1) + ": a contour plot (" + std::to_string(mesh) +
                            " shaded triangles) without its colour legend");
            continue;
        }
        const std::vector<Drawn_Line> texts = Drawn_Lines(page);
        for (const Flow_Line& l : Flow_Lines(page))
            for (const char* unit : {"mm", "kN/m", "N/mm²"}) {
                const std::string title = std::string("[") + unit + "]";
                std::size_t wanted = 0, drawn = 0;
                for (std::size_t at = 0; (at = l.text.find(title, at)) != std::string::npos; ++at) ++wanted;
                for (const Drawn_Line& t : texts) drawn += t.text == unit ? 1 : 0;
                if (drawn < wanted)
                    found.push_back("page " + std::to_string(p + 1) + ": no unit " + unit + " at the legend of \"" +
                                    l.text + "\"");
            }
    }
    return found;
}

// Every connection at every print level: no heading stands alone at the foot of a page, no table
// is split badly, every diagram keeps its curves clear of its frame and has a y scale, every
// contour plot its colour legend.
class ReportPages : public ReportLayout, public testing::WithParamInterface<std::size_t> {};

TEST_P(ReportPages, HeadingsKeepWithTheirLinesTablesStayWholeDiagramsHaveScalesAndLegends) {
    SKIP_WITHOUT_STAGE();
    const Connection* c = ReportDrawing::All().at(GetParam());
    for (int detail : {-1, 0, 1, 2}) {
        SCOPED_TRACE(std::string(c->name) + " at print level " + std::to_string(detail));
        const olirender::Document d = Layout_Of(*c, detail);
        for (const std::string& s : Headings_Alone_At_The_Foot(d)) ADD_FAILURE() << s;
        for (const std::string& s : Tables_Split_Badly(d)) ADD_FAILURE() << s;
        for (const std::string& s : Diagrams_Without_Clear_Scale(d)) ADD_FAILURE() << s;
        for (const std::string& s : Contour_Plots_Without_Legend(d)) ADD_FAILURE() << s;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryConnection, ReportPages, testing::Range<std::size_t>(0, ReportDrawing::All().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(ReportDrawing::All().at(info.param)->name);
                         });

// The plate's node table: a node whose utilisation comes from a principal stress prints its
// comparison stress as 0; its row says why, in the row itself, and its utilisation is that
// principal stress over f_y = 235 N/mm² (S235, gamma_M0 = 1.0). In the example the principal
// stress governs at the node of the largest utilisation (sigma_1 = 56.0 N/mm², U_p = 0.238).
TEST_F(ReportLayout, ANodeRowWithoutComparisonStressSaysWhichStressGoverns) {
    SKIP_WITHOUT_STAGE();
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    Report_Of(Connection_Named("example"));
    std::istringstream lines(text);
    std::size_t rows = 0, principal = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        // Node rows: number, x, y, sigma, tau, sigma_v, U_p, then what the row says.
        if (w.size() < 7 || !Is_Number(w[0]) || w[0].find('.') != std::string::npos) continue;
        if (!std::all_of(w.begin() + 1, w.begin() + 7, Is_Number)) continue;
        ++rows;
        const bool zero = std::atof(w[5].c_str()) == 0.0 && std::atof(w[3].c_str()) > 0.0;
        EXPECT_EQ(zero, Contains(line, "σv = 0: Hauptspannung σ1 maßgebend")) << line;
        if (!zero) continue;
        ++principal;
        EXPECT_NEAR(std::atof(w[3].c_str()) / 235.0, std::atof(w[6].c_str()), 0.0006) << line;
        if (w[6] == "0.238") {
            EXPECT_NEAR(std::atof(w[3].c_str()), 56.0, 0.2) << line;
        }
    }
    EXPECT_GE(principal, 1u) << text;
    EXPECT_GE(rows, 3u) << text;
}

// The example with every contour plot of the plate switched on (displacements, membrane forces,
// stresses, utilisation; small plots two in a row, and the large ones): each plot has its colour
// legend, the unit of its values over it.
TEST_F(ReportLayout, EveryContourPlotHasItsColourLegend) {
    SKIP_WITHOUT_STAGE();
    constexpr int kAll = FE_OUT_DISPLACEMENTS | FE_OUT_MEMBRANE_FORCES | FE_OUT_STRESSES | FE_OUT_UTILISATIONS;
    for (int large : {0, 1}) {
        SCOPED_TRACE(large ? "large plots" : "small plots");
        const olirender::Document d = Layout_Of({"example_every_contour_plot",
                                                 [large](KNOTENBLECH_MODEL* m) {
                                                     m->fe_output_kinds |= kAll;
                                                     m->fe_output_contour = kAll;
                                                     m->fe_large_contour = large;
                                                 }},
                                                1);
        std::size_t plots = 0, legends = 0, units = 0;
        for (const olirender::Page& page : d.pages) {
            for (const Flow_Line& l : Flow_Lines(page))
                for (const char* title : {"[mm]", "[kN/m]", "[N/mm²]", "Ausnutzung Up"})
                    for (std::size_t at = 0; (at = l.text.find(title, at)) != std::string::npos; ++at) ++plots;
            const std::vector<Drawn_Line> texts = Drawn_Lines(page);
            legends += Contour_Legends(page);
            for (const Drawn_Line& t : texts) units += t.text == "mm" || t.text == "kN/m" || t.text == "N/mm²" ? 1 : 0;
        }
        for (const std::string& s : Contour_Plots_Without_Legend(d)) ADD_FAILURE() << s;
        // u_x, u_y, u; n_xx, n_yy, n_xy; sigma, tau, sigma_v; U_p
        EXPECT_EQ(plots, 10u);
        EXPECT_EQ(legends, plots);
        EXPECT_EQ(units, 9u);
    }
}

// The left edge (cm) of each text item on the baseline of the first item that holds `marker`,
// in the order the items were laid out; empty when no item holds it.
struct Placed_Text {
    double x0, x1;  // left and right end of the written characters, cm
    std::string text;
};
std::vector<std::vector<Placed_Text>> Lines_Holding(const olirender::Document& d, const std::string& marker) {
    olirender::Measurer measure;
    std::vector<std::vector<Placed_Text>> lines;
    for (const olirender::Page& page : d.pages)
        for (const olirender::Item& it : page.items) {
            if (it.kind != olirender::ItemKind::Text || it.points.size() < 2 || !Contains(it.text, marker)) continue;
            std::vector<Placed_Text> line;
            for (const olirender::Item& o : page.items) {
                if (o.kind != olirender::ItemKind::Text || o.points.size() < 2) continue;
                // Sub- and superscripts sit a little off the baseline of their line.
                if (std::abs(o.points[1] - it.points[1]) > 0.5 * it.size) continue;
                const std::size_t first = o.text.find_first_not_of(' ');
                if (first == std::string::npos) continue;
                const std::size_t last = o.text.find_last_not_of(' ');
                const double a0 = measure.Advance(o.text.substr(0, first), o.mono, o.bold, o.italic, o.size);
                const double a1 = measure.Advance(o.text.substr(0, last + 1), o.mono, o.bold, o.italic, o.size);
                line.push_back({o.points[0] + a0, o.points[0] + a1, o.text.substr(first, last + 1 - first)});
            }
            std::sort(line.begin(), line.end(), [](const Placed_Text& a, const Placed_Text& b) { return a.x0 < b.x0; });
            lines.push_back(std::move(line));
        }
    return lines;
}

TEST_F(ReportLayout, ColumnsSetByTabStopsLineUpAndStandApart) {
    SKIP_WITHOUT_STAGE();
    if (pdftotext.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
    // The final result: the maxima of bolts, welds and plate and the connection's maximum stand
    // in one column, however long the name of the part before them.
    Report_Of(Connection_Named("example"));
    const auto finals = Lines_Holding(layout, "Maximale Ausnutzung");
    ASSERT_EQ(finals.size(), 4u);
    std::vector<double> column;
    for (const auto& line : finals)
        for (const Placed_Text& t : line)
            if (t.text.rfind("max U", 0) == 0) column.push_back(t.x0);
    ASSERT_EQ(column.size(), 4u);
    for (double x : column) EXPECT_NEAR(x, column[0], 0.02) << "the maxima of the final result in one column";

    // Free bolts: between one bolt's coordinates and the next bolt's stands a clear gap of at
    // least one blank (the "mm" of one and the "x" of the next must not touch), with coordinates
    // of three digits and with four on a large plate.
    olirender::Measurer measure;
    const double blank = measure.Advance(" ", true, false, false, 0.3);
    for (const double shift : {0.0, 1000.0}) {
        SCOPED_TRACE(shift);
        Report_Of({"free_bolts", [shift](KNOTENBLECH_MODEL* m) {
                       m->plate.b += shift;
                       m->plate.l += shift;
                       if (shift > 0) m->fe_analysis = 0;  // the coordinates are the point, not the mesh
                       BOLT_GROUP& g = m->bolt_groups[0];
                       g.arrangement = BOLTS_FREE;
                       g.load_x += shift;
                       g.load_y += shift;
                       const double xy[4][2] = {{125, 190}, {125, 250}, {75, 190}, {75, 250}};
                       g.bolt_count = 4;
                       for (int k = 0; k < 4; ++k)
                           g.bolts[k] = NUMBERED_POINT{k + 1, xy[k][0] + shift, xy[k][1] + shift};
                   }});
        const auto coordinates = Lines_Holding(layout, "mm, y");
        ASSERT_FALSE(coordinates.empty()) << text;
        int pairs = 0;
        for (const auto& line : coordinates)
            for (std::size_t k = 1; k < line.size(); ++k)
                if (line[k].text.rfind("x", 0) == 0 && line[k - 1].text.ends_with("mm")) {
                    ++pairs;
                    EXPECT_GE(line[k].x0 - line[k - 1].x1, blank * 0.9)
                        << "\"" << line[k - 1].text << "\" touches \"" << line[k].text << "\"";
                }
        EXPECT_GE(pairs, 2) << text;
    }
}

// A text of 0.3 cm at (x, y), turned by angle degrees, on the last page of d.
void Add_Text(olirender::Document& d, double x, double y, double angle, const char* t) {
    olirender::Item it;
    it.points = {x, y};
    it.angle = angle;
    it.size = 0.3;
    it.text = t;
    d.pages.back().items.push_back(it);
}

// The checkers themselves: texts on each other are found, also turned ones, texts side by side
// are not; a line that ends on a value whose unit opens the next line is found, a table row is not.
TEST(ReportLayoutChecker, FindsTextsOnEachOther) {
    olirender::Document d;
    d.pages.emplace_back();
    const auto text = [&](double x, double y, double angle, const char* t) { Add_Text(d, x, y, angle, t); };
    text(2.0, 5.0, 0.0, "200");  // on the "y" below
    text(2.2, 5.05, 0.0, "y");
    text(4.0, 5.0, 0.0, "l1 = ");  // side by side: l1 = 93.3, no overlap
    text(4.0 + 5 * 0.3 * 0.6021, 5.0, 0.0, "93.3");
    text(8.0, 8.0, 45.0, "50");  // turned, crossing the level text
    text(7.9, 7.8, 0.0, "70");
    text(12.0, 8.0, 45.0, "50");  // turned, clear of the text beside it
    text(12.5, 8.0, 0.0, "7");
    const std::vector<std::string> on = Overlapping_Texts(d);
    ASSERT_EQ(on.size(), 2u) << (on.empty() ? "" : on[0]);
    EXPECT_NE(on[0].find("\"200\""), std::string::npos);
    EXPECT_NE(on[1].find("\"50\""), std::string::npos);
    EXPECT_NE(on[1].find("\"70\""), std::string::npos);
}

TEST(ReportLayoutChecker, FindsTextsCrossedByLines) {
    olirender::Document d;
    d.pages.emplace_back();
    const auto text = [&](double x, double y, double angle, const char* t) { Add_Text(d, x, y, angle, t); };
    const auto line = [&](std::vector<double> pts) {
        olirender::Item it;
        it.kind = olirender::ItemKind::Line;
        it.points = std::move(pts);
        d.pages.back().items.push_back(it);
    };
    text(2.0, 5.0, 0.0, "54");  // a dimension line through its middle
    line({1.0, 4.9, 4.0, 4.9});
    text(6.0, 5.0, 0.0, "26");  // its dimension line just below the baseline: clear
    line({5.0, 5.02, 8.0, 5.02});
    text(10.0, 5.0, 90.0, "L100X10");  // turned, struck through by the axis along it
    line({9.9, 7.0, 9.9, 3.0});
    text(12.0, 5.0, 0.0, "45");  // a polyline whose second piece crosses it
    line({11.0, 3.0, 11.0, 4.9, 14.0, 4.9});
    text(16.0, 5.0, 0.0, "a5");  // a leader ending at its left side bearing: clear
    line({15.0, 4.9, 16.0, 4.9});
    text(18.0, 5.0, 45.0, "100");  // turned, the line beside it: clear
    line({18.0, 4.0, 19.0, 3.0});
    line({1.0, 8.9, 4.0, 8.9});  // a line under a label's white box, painted over: clear
    olirender::Item box;
    box.kind = olirender::ItemKind::Fill;
    box.pattern = 0;
    box.points = {1.8, 8.6, 3.0, 8.6, 3.0, 9.1, 1.8, 9.1};
    d.pages.back().items.push_back(box);
    text(2.0, 9.0, 0.0, "M1");
    const std::vector<std::string> on = Texts_On_Lines(d);
    ASSERT_EQ(on.size(), 3u) << (on.empty() ? "" : on[0]);
    EXPECT_NE(on[0].find("\"54\""), std::string::npos);
    EXPECT_NE(on[1].find("\"L100X10\""), std::string::npos);
    EXPECT_NE(on[2].find("\"45\""), std::string::npos);
}

TEST(ReportLayoutChecker, FindsValuesCutFromTheirUnits) {
    const std::string xhtml =
        "<page><block><line>"
        "<word xMin=\"40\" yMin=\"10\" xMax=\"60\" yMax=\"20\">l1</word>"
        "<word xMin=\"60.5\" yMin=\"10\" xMax=\"70\" yMax=\"20\">=</word>"
        "<word xMin=\"72\" yMin=\"10\" xMax=\"90\" yMax=\"20\">93.3</word>"
        "</line><line><word xMin=\"10\" yMin=\"22\" xMax=\"30\" yMax=\"32\">mm</word></line>"
        "<line><word xMin=\"10\" yMin=\"40\" xMax=\"30\" yMax=\"50\">fy</word>"
        "<word xMin=\"32\" yMin=\"40\" xMax=\"40\" yMax=\"50\">=</word></line>"
        "<line><word xMin=\"10\" yMin=\"52\" xMax=\"30\" yMax=\"62\">355.0</word></line>"
        "</block><block><line><word xMin=\"10\" yMin=\"80\" xMax=\"30\" yMax=\"90\">12.5</word></line>"
        "<line><word xMin=\"40\" yMin=\"80\" xMax=\"60\" yMax=\"90\">kN</word></line>"
        "</block></page>";
    const std::vector<Page> pages = Read_Word_Boxes(xhtml);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> split = Split_Values(pages);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_NE(split[0].find("\"93.3\" / \"mm\""), std::string::npos);
    EXPECT_NE(split[1].find("\"=\" / \"355.0\""), std::string::npos);
}

TEST(ReportLayoutChecker, FindsZerosPrintedWithAMinus) {
    struct Case {
        const char* text;
        std::size_t found;
    };
    const Case cases[] = {
        {"Fx = -0.00 kN", 1}, {"Mz -0.000", 1},     {"V = -0.0 kN", 1}, {"e = -0.0mm", 1},
        {"Fx = 0.00 kN", 0},  {"Fy = -0.01 kN", 0}, {"-0.05 kNm", 0},   {"-0.0 Nr. 2", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Signed_Zeros(c.text).size(), c.found) << c.text;
}

}  // namespace
