// Section builder: key and cache, sections given by values, user sections, rolled-profile
// templates, standard shapes, completion and analysis.
#include "vemoextr/dwqb_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>
#include <string_view>

#include "base/textbytes.h"
#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_points.h"
#include "vemoextr/dwqb_shapes.h"
#include "vemoextr/dwqb_tables.h"
#include "vemoextr/profil.h"
#include "vemoextr/profil_catalogue.h"
#include "vemoextr/profil_description.h"
#include "vemoextr/profil_manager.h"
#include "vemoextr/profil_wall.h"
#include "vemoextr/profildata.h"
#include "vemoextr/qimport_file.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Set_Querschnitt_Options changes this word without touching the tables. The next request compares
// it with g_built_options and builds again when they differ.
int g_options = QO_DEFAULT;

// The option word and the model type the cached key was built under: the option word
// chooses the given values of every section and the model type the points of a section
// given by values, so a request under others is built again.
int g_built_options = QO_DEFAULT;
int g_built_model_type = 0;

// A value of 0 means that nothing was given, so its stress coefficient becomes 0 instead of
// infinite and the force concerned adds no stress.
double Inverse(double x) { return x != 0.0 ? 1.0 / x : 0.0; }

void Log(std::FILE* log, const char* text) {
    if (log != nullptr) std::fprintf(log, " %s\n", text);
}

// Bounded copy of a text into a fixed field, zero-filled, always terminated.
void Copy_Field(char* field, std::size_t size, std::string_view text) {
    // The whole field is zeroed because Build_Key compares names with memcmp over the full field
    // length; leftover bytes behind the terminator would make equal names differ. The size must be
    // at least 1, since size - 1 would wrap for 0.
    std::memset(field, 0, size);
    const std::size_t n = std::min(text.size(), size - 1);
    if (n > 0) std::memcpy(field, text.data(), n);
}

// Only blanks are cut, not tabs. A text of blanks alone gives an empty view, which Copy_Field
// turns into an empty field.
std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(' ');
    return s.substr(a, e - a + 1);
}

// The key's name as a terminated text (the field always keeps room for its zero).
const char* Key_Name(const QUERSCHNITT_KEY& k) { return k.name; }

bool Starts_With(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// --- Standard shapes -------------------------------------------------------------------

enum class Shape { None, I, T, Channel, Rhs, Angle, Z, Tube, BoxDouble, Pi, BoxSingle, GeneralI };

// Classes not listed here, such as 11 and 12, give Shape::None, for which Build_Shape writes no
// nodes and no lines.
Shape Shape_of_Class(int cls) {
    switch (cls) {
        case 1: return Shape::I;
        case 2: return Shape::T;
        case 3: return Shape::Channel;
        case 4: return Shape::Rhs;
        case 5: return Shape::Angle;
        case 6: return Shape::Z;
        case 7: return Shape::Tube;
        case 8: return Shape::BoxDouble;
        case 9: return Shape::Pi;
        case 10: return Shape::BoxSingle;
        case 13: return Shape::GeneralI;
        default: return Shape::None;
    }
}

// The first match wins, so the order of the tests counts: "RR" has to be tested before the single
// 'R', or such a profile would become a tube. The names that Make_Parametric_Section_Key writes
// also come through here, for example "M-Querschnitt" gives Rhs and "Q31" gives BoxDouble. An
// empty name gives None.
Shape Shape_of_Name(const char* name) {
    const char c = name[0];
    if (c == 'H' || c == 'I' || c == 'S' || Starts_With(name, "DIL") || c == 'W') return Shape::I;
    if (c == 'U' || c == 'C') return Shape::Channel;
    if (c == 'L') return Shape::Angle;
    if (c == 'Z') return Shape::Z;
    if (Starts_With(name, "1/2I") || c == 'T' || c == "½"_cp[0] || Starts_With(name, "TB")) return Shape::T;
    if (Starts_With(name, "MSH") || c == 'M' || Starts_With(name, "QR") || Starts_With(name, "RR")) return Shape::Rhs;
    if (c == 'R') return Shape::Tube;
    if (Starts_With(name, "Q23")) return Shape::Pi;
    if (Starts_With(name, "Q24")) return Shape::BoxSingle;
    if (Starts_With(name, "Q22")) return Shape::GeneralI;
    if (Starts_With(name, "Q31")) return Shape::BoxDouble;
    return Shape::None;
}

// Writes a standard shape into the model and the tables.
class Shape_Writer {
public:
    // Starts the table rows again from zero but leaves the model as it is. Rebuild resets the
    // model before a shape is written, so that model numbers and table rows both start at 1.
    Shape_Writer() : t_(Get_Querschnitt_Tables()) {
        t_->node_count = 0;
        t_->line_count = 0;
    }
    // A node's number is its place in the order of calls, and the Line calls of each shape rely on
    // that order. A node beyond the table size is dropped from the model and the table alike,
    // which keeps the two in step.
    void Node(double y, double z) {
        const int n = t_->node_count;
        if (n >= QUERSCHNITT_MAX_NODES) return;
        Add_DWQB_Node(n + 1, y, z);
        t_->node_number[n] = n + 1;
        t_->node_y[n] = static_cast<float>(y);
        t_->node_z[n] = static_cast<float>(z);
        t_->node_count = n + 1;
    }
    // Nodes numbered from 1; row kind and c/t of the line's classification row.
    void Line(int start, int end, double t, int kind, double ct) {
        // The model takes node numbers from 1, the table takes row indexes from 0. Line(1, 2, ...)
        // is therefore stored with start 0 and end 1.
        const int i = t_->line_count;
        if (i >= QUERSCHNITT_MAX_LINES) return;
        Add_DWQB_Line_Thickness(i + 1, start, end, t);
        t_->line_number[i] = i + 1;
        t_->line_start[i] = start - 1;
        t_->line_end[i] = end - 1;
        t_->line_thickness[i] = static_cast<float>(t);
        // As Build_Shape uses it, kind 0 is a wall with its free edge at the start node, 1 a wall
        // with its free edge at the end node, 2 a wall held at both ends, and -1 a wall of the
        // tube. Swapping the nodes of an outstanding wall therefore calls for another kind.
        t_->row_kind[i] = kind;
        t_->row_ct[i] = ct;
        t_->line_count = i + 1;
    }

private:
    QUERSCHNITT_TABLES* t_;
};

// A wall of thickness 0 gets the ratio 0 here, only to avoid the division.
double Ct(double c, double t) { return t != 0.0 ? c / t : 0.0; }

// Writes the wall mid-lines of one shape. Node calls come first and fix the numbers, then the Line
// calls join them with thickness, row kind and c/t. The position is only provisional, because
// Rebuild moves the centre of the box to the origin afterwards.
void Build_Shape(Shape shape, int profil_record, const float* d) {
    Shape_Writer w;
    const double h = d[0], b = d[1], tw = d[2], tf = d[3];
    // Stands in for the fillet or weld size that is taken off the clear widths when no radius is
    // known.
    const double m = std::min(tw, tf);
    switch (shape) {
        case Shape::I: {
            // Only the values of a rolled profile carry a radius at index 25; for a parametric
            // section that place is not a dimension. A radius of 0.01 or less counts as missing
            // and the smaller thickness is used.
            const double r = profil_record > 0 ? d[25] : 0.0;
            const double c = r > 0.01 ? r : m;
            w.Node(0, tf / 2 - h);
            w.Node(-b / 2, tf / 2 - h);
            w.Node(-b, tf / 2 - h);
            w.Node(0, -tf / 2);
            w.Node(-b / 2, -tf / 2);
            w.Node(-b, -tf / 2);
            // Clear widths without the fillets. With h = b = 200, tw = 9, tf = 15 and r = 18 the
            // flange gives (95.5 - 18) / 15 = 5.17 and the web (200 - 30 - 36) / 9 = 14.89.
            const double fl = Ct((b - tw) / 2 - c, tf), web = Ct(h - 2 * tf - 2 * c, tw);
            // Each flange is split where the web meets it, so that both halves and the web share a
            // node. The halves run from the tip to the web, as row kind 0 requires.
            w.Line(1, 2, tf, 0, fl);
            w.Line(3, 2, tf, 0, fl);
            w.Line(2, 5, tw, 2, web);
            w.Line(4, 5, tf, 0, fl);
            w.Line(6, 5, tf, 0, fl);
            break;
        }
        case Shape::T: {
            w.Node(0, tf / 2 - h);
            w.Node(-b / 2, tf / 2 - h);
            w.Node(-b, tf / 2 - h);
            // The stem ends at z = 0, its free edge, and not at a wall mid-line as the other nodes
            // do.
            w.Node(-b / 2, 0);
            const double fl = Ct((b - tw) / 2 - m, tf);
            w.Line(1, 2, tf, 0, fl);
            w.Line(3, 2, tf, 0, fl);
            w.Line(4, 2, tw, 0, Ct(h - tf - m, tw));
            break;
        }
        case Shape::Channel: {
            w.Node(-b, tf / 2 - h);
            w.Node(-tw / 2, tf / 2 - h);
            w.Node(-tw / 2, -tf / 2);
            w.Node(-b, -tf / 2);
            const double fl = Ct(b - tw / 2 - m, tf);
            w.Line(1, 2, tf, 0, fl);
            w.Line(2, 3, tw, 2, Ct(h - 2 * tf - 2 * m, tw));
            // This flange runs from the corner out to its tip, the opposite direction to the first
            // one, hence kind 1 instead of 0.
            w.Line(3, 4, tf, 1, fl);
            break;
        }
        case Shape::Rhs: {
            w.Node(-tw / 2, -tf / 2);
            w.Node(-(b - tw / 2), -tf / 2);
            w.Node(-tw / 2, tf / 2 - h);
            w.Node(-(b - tw / 2), tf / 2 - h);
            // Both walls and a corner allowance of one thickness on each side are taken off. With
            // b = 100 and 5 for both thicknesses this is (100 - 10 - 10) / 5 = 16.
            const double fl = Ct(b - 2 * tw - 2 * m, tf), web = Ct(h - 2 * tf - 2 * m, tw);
            // The four lines go round in the node order 1, 2, 4, 3, 1 and so close the cell; an
            // open end here would turn the hollow section into an open one.
            w.Line(1, 2, tf, 2, fl);
            w.Line(2, 4, tw, 2, web);
            w.Line(4, 3, tf, 2, fl);
            w.Line(3, 1, tw, 2, web);
            break;
        }
        case Shape::Angle: {
            // A second thickness below 0.01 counts as not given, and both legs then take the first
            // one.
            const double t1 = tw, t2 = std::fabs(tf) < 0.01 ? tw : tf;
            const double ma = std::min(t1, t2);
            w.Node(-t1 / 2, -h);
            w.Node(-t1 / 2, -t2 / 2);
            w.Node(-b, -t2 / 2);
            w.Line(1, 2, t1, 0, Ct(h - t2 / 2 - ma, t1));
            w.Line(3, 2, t2, 0, Ct(b - t1 / 2 - ma, t2));
            break;
        }
        case Shape::Z: {
            // Here b is the width over both flanges, with the web at -b/2.
            // Make_Parametric_Section_Key converts the width of a single flange to this measure.
            w.Node(0, tf / 2 - h);
            w.Node(-b / 2, tf / 2 - h);
            w.Node(-b / 2, -tf / 2);
            w.Node(-b, -tf / 2);
            const double fl = Ct((b - tw) / 2 - m, tf);
            w.Line(1, 2, tf, 0, fl);
            w.Line(2, 3, tw, 2, Ct(h - 2 * tf - 2 * m, tw));
            w.Line(4, 3, tf, 0, fl);
            break;
        }
        case Shape::Tube: {
            // The circle becomes a polygon of 16 straight walls with its corners on the mid-line
            // radius rho. With D = 100 and t = 4, R is 50 and rho is 48, so node 1 (90 degrees)
            // lies at (-50, -98), node 5 at (-98, -50) and node 9 at (-50, -2).
            const double D = d[0], t = d[2], R = D / 2, rho = (D - t) / 2;
            for (int k = 1; k <= 16; ++k) {
                const double th = (90.0 - 22.5 * (k - 1)) * kDegToRad;
                w.Node(-(R + rho * std::cos(th)), -(R + rho * std::sin(th)));
            }
            const double ct = Ct(D, t);
            for (int k = 1; k <= 8; ++k) w.Line(10 - k, 9 - k, t, -1, ct);
            for (int k = 9; k <= 15; ++k) w.Line(k, k + 1, t, -1, ct);
            w.Line(16, 1, t, -1, ct);
            break;
        }
        case Shape::GeneralI: {
            // The order of dimensions is height, both flange thicknesses, web thickness, then both
            // flange widths. The nodes are symmetric about y = 0, unlike those of the plain I,
            // because the two flanges may differ in width.
            const double to = d[1], tu = d[2], tww = d[3], bo = d[4], bu = d[5];
            w.Node(bo / 2, to / 2 - h);
            w.Node(0, to / 2 - h);
            w.Node(-bo / 2, to / 2 - h);
            w.Node(bu / 2, -tu / 2);
            w.Node(0, -tu / 2);
            w.Node(-bu / 2, -tu / 2);
            const double top = Ct(bo / 2 - tww / 2 - std::min(to, tww), to);
            const double bot = Ct(bu / 2 - tww / 2 - std::min(tu, tww), tu);
            w.Line(1, 2, to, 0, top);
            w.Line(3, 2, to, 0, top);
            w.Line(2, 5, tww, 2, Ct(h - to - tu - 2 * std::min({to, tww, tu}), tww));
            w.Line(4, 5, tu, 0, bot);
            w.Line(6, 5, tu, 0, bot);
            break;
        }
        case Shape::BoxDouble: {
            // An outstand of 0 is replaced by 0.001, since the edge node would otherwise fall on
            // the web node and leave a line without length. d[6] is the thickness of both webs
            // together: 20 gives two webs of 10.
            const double tu = d[1], e = d[2] != 0.0f ? d[2] : 0.001, bb = d[4], to = d[5], s = d[6] / 2, hh = d[7];
            const double zt = to / 2 - hh, zb = -tu / 2;
            // Nodes 1 to 5 lie on one plate and 6 to 10 on the other, both from +y to -y. The webs
            // therefore join 7 to 2 and 9 to 4, and nodes 3 and 8 halve the plates at y = 0.
            for (double y : {bb / 2, bb / 2 - e, 0.0, e - bb / 2, -bb / 2}) w.Node(y, zt);
            for (double y : {bb / 2, bb / 2 - e, 0.0, e - bb / 2, -bb / 2}) w.Node(y, zb);
            // The node at y = 0 is no support, so both halves of an inner plate carry the ratio of
            // its full clear width. With bb = 300, e = 30, s = 10 and tu = 20 that is (300 - 60 -
            // 10) / 20 = 11.5.
            const double r1 = Ct(e - s / 2, tu), r2 = Ct(bb - 2 * e - s, tu);
            const double r3 = Ct(hh - to - tu - 2 * std::min({tu, to, s}), s);
            const double r4 = Ct(e - s / 2, to), r5 = Ct(bb - 2 * e - s, to);
            w.Line(6, 7, tu, 0, r1);
            w.Line(8, 7, tu, 2, r2);
            w.Line(7, 2, s, 2, r3);
            w.Line(1, 2, to, 0, r4);
            w.Line(2, 3, to, 2, r5);
            w.Line(10, 9, tu, 0, r1);
            w.Line(8, 9, tu, 2, r2);
            w.Line(9, 4, s, 2, r3);
            w.Line(5, 4, to, 0, r4);
            w.Line(4, 3, to, 2, r5);
            break;
        }
        case Shape::Pi: {
            // As with the double box, outstands of 0 are widened to 0.001 to keep the nodes apart,
            // and each web gets half of d[6].
            const double bu = d[0], tu = d[1], eo = d[2] != 0.0f ? d[2] : 0.001, eu = d[3] != 0.0f ? d[3] : 0.001,
                         bo = d[4], to = d[5], s = d[6] / 2, hh = d[7];
            const double zt = to / 2 - hh, zb = -tu / 2;
            for (double y : {bo / 2, bo / 2 - eo, 0.0, eo - bo / 2, -bo / 2}) w.Node(y, zt);
            // Each web has a bottom flange of its own, of width bu, reaching eu outwards from the
            // web. With bo = 300, eo = 50, eu = 60 and bu = 120 the nodes lie at y = 160, 100, 40
            // and -40, -100, -160, where 100 and -100 are the webs.
            for (double y : {bo / 2 - eo + eu, bo / 2 - eo, bo / 2 - eo + eu - bu, bu - eu + eo - bo / 2, eo - bo / 2,
                             eo - bo / 2 - eu})
                w.Node(y, zb);
            const double r1 = Ct(eu - s / 2, tu);
            const double r3 = Ct(hh - to - tu - 2 * std::min({tu, to, s}), s);
            const double r4 = Ct(eo - s / 2, to), r5 = Ct(bo - s, to);
            w.Line(6, 7, tu, 0, r1);
            w.Line(8, 7, tu, 0, r1);
            w.Line(7, 2, s, 2, r3);
            w.Line(1, 2, to, 0, r4);
            w.Line(2, 3, to, 2, r5);
            w.Line(11, 10, tu, 0, r1);
            w.Line(9, 10, tu, 0, r1);
            w.Line(10, 4, s, 2, r3);
            w.Line(5, 4, to, 0, r4);
            w.Line(4, 3, to, 2, r5);
            break;
        }
        case Shape::BoxSingle: {
            const double bi = d[0], tu = d[1], eo = d[2] != 0.0f ? d[2] : 0.001, eu = d[3] != 0.0f ? d[3] : 0.001,
                         bo = d[4], to = d[5], s = d[6] / 2, hh = d[7];
            const double zt = to / 2 - hh;
            for (double y : {bo / 2, bo / 2 - eo, 0.0, eo - bo / 2, -bo / 2}) w.Node(y, zt);
            // The bottom plate sits between the webs at z = -eu, and the webs run on past it to
            // their free ends at z = 0. These stubs are the reason why eu must not be 0: nodes 6
            // and 9, and 8 and 10, would coincide.
            w.Node(bo / 2 - eo, -eu);
            w.Node(0, -eu);
            w.Node(eo - bo / 2, -eu);
            w.Node(bo / 2 - eo, 0);
            w.Node(eo - bo / 2, 0);
            const double r1 = Ct(eu - tu / 2, s), r2 = Ct(bi - s, tu), r3 = Ct(hh - eu - to - tu, s);
            const double r4 = Ct(eo - s / 2, to), r5 = Ct(bo - s, to);
            w.Line(9, 6, s, 0, r1);
            w.Line(7, 6, tu, 2, r2);
            w.Line(6, 2, s, 2, r3);
            w.Line(1, 2, to, 0, r4);
            w.Line(2, 3, to, 2, r5);
            w.Line(10, 8, s, 0, r1);
            w.Line(7, 8, tu, 2, r2);
            w.Line(8, 4, s, 2, r3);
            w.Line(5, 4, to, 0, r4);
            w.Line(4, 3, to, 2, r5);
            break;
        }
        case Shape::None: break;
    }
}

// --- Rolled-profile templates -----------------------------------------------------------

struct Template {
    // Compared with the family letter of the rolled profile. A family without an entry in the
    // table below makes Build_Template return false.
    int family;
    // Both counts must match the wall model exactly, otherwise the index lists below would point
    // to the wrong nodes and lines or past the end.
    int nodes, lines;
    // Entry i is the wall-model index of the node that becomes number i + 1. For family 'R' the
    // list 2, 3, 0, 1 makes wall-model node 2 the first node.
    int node_order[6];
    int line_order[5];
    // True where the line is to run against its direction in the wall model; Build_Template then
    // exchanges everything that depends on the direction.
    bool reversed[5];
};

constexpr Template kTemplates[] = {
    {'D', 6, 5, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {false, false, false, false, false}},
    {'L', 3, 2, {0, 1, 2}, {0, 1}, {false, true}},
    {'R', 4, 4, {2, 3, 0, 1}, {3, 2, 0, 1}, {true, true, false, false}},
    {'T', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, true}},
    {'U', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, false}},
    {'Z', 4, 3, {0, 1, 2, 3}, {0, 1, 2}, {false, false, true}},
};

// Builds the model of a rolled profile from its wall model. false when a piece is missing
// or the wall model does not fit the family's template (the caller falls back to the
// standard shape).
bool Build_Template(const char* name, const float* d) {
    const ROLLED_PROFILE* rp = Find_Rolled_Profile(name);
    if (rp == nullptr) return false;
    const Template* tp = nullptr;
    for (const Template& t : kTemplates)
        if (t.family == rp->family) tp = &t;
    if (tp == nullptr) return false;
    PROFILE_WALL_MODEL* wm = Make_Rolled_Profile_Model(rp);
    if (wm == nullptr) return false;
    // Tested before anything is written, so a model that does not fit leaves the model and the
    // tables untouched. From here on the wall model has to be freed on every way out.
    if (wm->node_count != tp->nodes || wm->line_count != tp->lines) {
        Free_Wall_Model(wm);
        return false;
    }
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double b = d[1], h = d[0];
    // The inverse of node_order: it leads from a wall-model index to the new node number, which
    // the lines below need for their ends. Six places are enough because no template has more
    // nodes.
    int table_of_model[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < tp->nodes; ++i) {
        const WALL_MODEL_NODE* n = wm->nodes[tp->node_order[i]];
        table_of_model[tp->node_order[i]] = i + 1;
        const double y = n->y - b, z = n->z - h;
        Add_DWQB_Node(i + 1, y, z);
        t->node_number[i] = i + 1;
        t->node_y[i] = static_cast<float>(y);
        t->node_z[i] = static_cast<float>(z);
    }
    t->node_count = tp->nodes;
    for (int j = 0; j < tp->lines; ++j) {
        const WALL_MODEL_LINE* l = wm->lines[tp->line_order[j]];
        const bool rev = tp->reversed[j];
        int a = table_of_model[l->start], e = table_of_model[l->end];
        DWQB_LINE_PROPS p;
        if (!rev) {
            p.t_start = l->t_start;
            p.t_end = l->t_end;
            p.sagitta = l->sagitta;
            // The wall model gives angles in degrees, while the line properties take radians.
            p.rot_start = l->angle_start * kDegToRad;
            p.rot_end = l->angle_end * kDegToRad;
            p.rad_start_l = l->r_left_start;
            p.rad_start_r = l->r_right_start;
            p.rad_end_l = l->r_left_end;
            p.rad_end_r = l->r_right_end;
        } else {
            // Running a line backwards exchanges its ends and also its left and right side. The
            // left radius at the new start is therefore the right radius at the old end, and the
            // sagitta changes its sign because the bulge now lies on the other side.
            std::swap(a, e);
            p.t_start = l->t_end;
            p.t_end = l->t_start;
            p.sagitta = -l->sagitta;
            p.rot_start = l->angle_end * kDegToRad;
            p.rot_end = l->angle_start * kDegToRad;
            p.rad_start_l = l->r_right_end;
            p.rad_start_r = l->r_left_end;
            p.rad_end_l = l->r_right_start;
            p.rad_end_r = l->r_left_start;
        }
        Add_DWQB_Line(j + 1, DWQB_LINE_WALL, a, e, &p);
        t->line_number[j] = j + 1;
        t->line_start[j] = a - 1;
        t->line_end[j] = e - 1;
        // The table has room for one thickness only and takes the mean: 10 at the start and 14 at
        // the end give 12. The model line keeps both end values.
        t->line_thickness[j] = static_cast<float>((l->t_start + l->t_end) / 2.0);
    }
    t->line_count = tp->lines;
    Free_Wall_Model(wm);
    return true;
}

// --- Section given by values -------------------------------------------------------------

void Set_Point(QUERSCHNITT_TABLES* t, int i, double y, double z, double th, double cn, double cmy, double cmz,
               double cvy, double cvz, double ct) {
    // The coefficients are stresses per unit of each force, so the callers pass reciprocals such
    // as 1/A or 1/W.
    t->point_y[i] = y;
    t->point_z[i] = z;
    t->point_t[i] = th;
    t->point_c_n[i] = cn;
    t->point_c_my[i] = cmy;
    t->point_c_mz[i] = cmz;
    t->point_c_vy[i] = cvy;
    t->point_c_vz[i] = cvz;
    t->point_c_t[i] = ct;
    t->point_c_b[i] = 0.0;
    t->point_c_tw[i] = 0.0;
}

void Turn(const QUERSCHNITT_KEY& k, double* y, double* z) {
    // The shift comes first and the rotation second, as in Transform_Table_Nodes. With a shift of
    // (10, 0) and an angle of 90 degrees the origin goes to (10, 0) and then to (0, 10); the other
    // order would leave it at (10, 0).
    const double co = std::cos(k.orientation_angle), si = std::sin(k.orientation_angle);
    const double y1 = *y + k.orientation_dy, z1 = *z + k.orientation_dz;
    *y = co * y1 - si * z1;
    *z = si * y1 + co * z1;
}

int Build_Values_Section(const QUERSCHNITT_KEY& k, int model_type) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // The meaning of each index is fixed by Build_Key, which fills indexes 0 to 16 for a bar but
    // only the first four for a section with a negative code. The remaining entries are then 0 and
    // give coefficients of 0 through Inverse.
    const float* d = k.dims;
    double* v = t->values;
    // The smaller side of the box serves as the thickness at the points: a flat bar 100 wide and
    // 10 high gets 10.
    const double w = std::min(d[14] - d[13], d[16] - d[15]);
    v[QV_A] = d[0];
    v[QV_I_Y] = v[QV_I_1] = v[QV_I_Y0] = d[1];
    v[QV_Y_S] = d[11];
    v[QV_Z_S] = d[12];
    v[QV_Z_MIN] = d[15];
    v[QV_Z_MAX] = d[16];
    v[QV_T_MAX] = w;
    v[QV_W_1_PLUS] = d[2];
    v[QV_W_1_MINUS] = d[3];
    t->row_count = 0;
    t->station_count = 1;
    // These model types get the four corners of the box, the others two points on the z axis.
    // Values_Layout has to make the same distinction.
    const bool four = model_type == 1 || model_type == 2 || model_type == 5 || model_type == 6 || model_type == 7;
    if (four) {
        v[QV_I_Z] = v[QV_I_2] = v[QV_I_Z0] = d[5];
        v[QV_I_T] = d[10];
        v[QV_Y_MIN] = d[13];
        v[QV_Y_MAX] = d[14];
        v[QV_W_2_PLUS] = d[6];
        v[QV_W_2_MINUS] = d[7];
        const double cn = Inverse(d[0]), ct = Inverse(d[9]);
        const bool plain = model_type == 1 || model_type == 2;
        // Types 1 and 2 divide by the given shear areas. The others take 1.5 / A, the peak of the
        // parabolic shear stress in a rectangle: A = 20 gives 0.075 per unit of shear force.
        const double cvy = plain ? Inverse(d[8]) : 1.5 * Inverse(d[0]);
        const double cvz = plain ? Inverse(d[4]) : 1.5 * Inverse(d[0]);
        // Every corner takes the moduli of its own sides: d[2] at the largest z, d[3] at the
        // smallest z, d[6] at the largest y and d[7] at the smallest y. Changing the order of the
        // points means changing these pairs too.
        Set_Point(t, 0, d[14], d[16], w, cn, Inverse(d[2]), Inverse(d[6]), cvy, cvz, ct);
        Set_Point(t, 1, d[14], d[15], w, cn, Inverse(d[3]), Inverse(d[6]), cvy, cvz, ct);
        Set_Point(t, 2, d[13], d[16], w, cn, Inverse(d[2]), Inverse(d[7]), cvy, cvz, ct);
        Set_Point(t, 3, d[13], d[15], w, cn, Inverse(d[3]), Inverse(d[7]), cvy, cvz, ct);
        t->point_count = 4;
    } else {
        v[QV_I_Z] = v[QV_I_2] = v[QV_I_Z0] = d[5];
        const double cn = Inverse(d[0]);
        // Both points lie at y = 0, so M_z and V_y get no coefficient and torsion none either.
        Set_Point(t, 0, 0.0, d[16], w, cn, Inverse(d[2]), 0.0, 0.0, Inverse(d[4]), 0.0);
        Set_Point(t, 1, 0.0, d[15], w, cn, Inverse(d[3]), 0.0, 0.0, Inverse(d[4]), 0.0);
        t->point_count = 2;
    }
    if (k.orientation_flag != 0) {
        Turn(k, &v[QV_Y_S], &v[QV_Z_S]);
        Turn(k, &v[QV_Y_M], &v[QV_Z_M]);
        for (int i = 0; i < t->point_count; ++i) Turn(k, &t->point_y[i], &t->point_z[i]);
        // The limits have to be found again from the turned points, since another corner may now
        // be the outermost one. A turn of 90 degrees takes the corner (50, 5) to (-5, 50).
        double y0 = t->point_y[0], y1 = y0, z0 = t->point_z[0], z1 = z0;
        for (int i = 1; i < t->point_count; ++i) {
            y0 = std::min(y0, t->point_y[i]);
            y1 = std::max(y1, t->point_y[i]);
            z0 = std::min(z0, t->point_z[i]);
            z1 = std::max(z1, t->point_z[i]);
        }
        v[QV_Y_MIN] = y0;
        v[QV_Y_MAX] = y1;
        v[QV_Z_MIN] = z0;
        v[QV_Z_MAX] = z1;
    }
    t->model_type = model_type;
    return 0;
}

// --- User sections -------------------------------------------------------------------------

int Build_User_Section(const QUERSCHNITT_KEY& k, std::FILE* file, std::FILE* log) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // These defaults remain when there is no file, so the caller finds a placeholder name and no
    // nodes or lines.
    t->section_id[0] = 1;
    t->section_id[1] = t->section_id[2] = -1;
    Copy_Field(t->name, sizeof t->name, " ?????");
    t->node_count = t->line_count = 0;
    if (file == nullptr) return QB_USER_FAILED;
    static XAMO_USER_SECTION s;  // large: kept out of the stack
    const int r = Read_XAMO_Section(file, Key_Name(k), Is_Fendrix_Available(), &s, log);
    // The identification and the name are taken over before the result is tested, so they stand in
    // the tables even when the read reports a failure.
    for (int i = 0; i < 3; ++i) t->section_id[i] = s.section_id[i];
    Copy_Field(t->name, sizeof t->name, s.name);
    if (r != XAMO_READ_OK) return QB_USER_FAILED;
    t->node_count = s.node_count;
    for (int i = 0; i < s.node_count; ++i) {
        t->node_number[i] = s.node_number[i];
        t->node_y[i] = static_cast<float>(s.node_y[i]);
        t->node_z[i] = static_cast<float>(s.node_z[i]);
        Add_DWQB_Node(s.node_number[i], s.node_y[i], s.node_z[i]);
    }
    t->line_count = s.line_count;
    for (int i = 0; i < s.line_count; ++i) {
        t->line_number[i] = s.line_number[i];
        // The table takes the row indexes of the end nodes, while the model line below is joined
        // by the node numbers from the file. The two differ when the file does not number its
        // nodes in sequence, so they must not be exchanged.
        t->line_start[i] = s.line_start[i];
        t->line_end[i] = s.line_end[i];
        t->line_thickness[i] = static_cast<float>(s.line_thickness[i]);
        Add_DWQB_Line(s.line_number[i], s.line_kind[i], s.line_start_number[i], s.line_end_number[i], &s.props[i]);
    }
    double* v = t->values;
    // Values are taken only where the file gave them, and each group sets a flag that marks it as
    // given.
    if ((s.given_flags & XAMO_VALUE_IT) != 0) {
        v[QV_I_T] = s.I_T;
        t->flags |= QT_FLAG_IT_GIVEN;
    }
    if ((s.given_flags & XAMO_VALUE_IW) != 0) {
        v[QV_I_W] = s.I_w;
        t->flags |= QT_FLAG_IW_GIVEN;
    }
    // Rebuild tests this flag later to turn y_M and z_M together with the orientation of the
    // request.
    if ((s.given_flags & XAMO_VALUE_SHEAR_CENTRE) != 0) {
        v[QV_I_W0] = s.I_w0;
        v[QV_Y_M] = s.y_M;
        v[QV_Z_M] = s.z_M;
        v[QV_R_W] = s.r_w;
        v[QV_Q_Z] = s.Q_z;
        v[QV_Q_Y] = s.Q_y;
        t->flags |= QT_FLAG_SHEAR_CENTRE_GIVEN;
    }
    return 0;
}

// --- Given values --------------------------------------------------------------------------

// Section moduli about the principal axes from the faces of the model's walls (the profile
// table does not always carry its extreme-fibre values).
void Moduli_From_Walls(double* v) {
    // The angle and the centroid must already be in the final axes, because the walls read below
    // have been centred and turned by then.
    const double co = std::cos(v[QV_ALPHA]), si = std::sin(v[QV_ALPHA]);
    bool first = true;
    double xi0 = 0, xi1 = 0, eta0 = 0, eta1 = 0;
    for (const DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->start_node == nullptr || l->end_node == nullptr) continue;
        const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
        const double L = std::hypot(dy, dz);
        // A wall without length has no direction, and dividing by L would spoil all four limits.
        if (L == 0.0) continue;
        // Unit normal of the wall, along which half the thickness leads from the mid-line to
        // either face.
        const double ny = -dz / L, nz = dy / L;
        const double ht[2] = {l->t_start / 2.0, l->t_end / 2.0};
        const DWQB_NODE* ends[2] = {l->start_node, l->end_node};
        for (int e = 0; e < 2; ++e) {
            for (double side : {1.0, -1.0}) {
                // Four points per wall are tested, both faces at both ends. A flange at z = 95
                // with thickness 10 and the centroid at 0 reaches z = 100; the mid-line alone
                // would give a modulus that is too large.
                const double y = ends[e]->y + side * ht[e] * ny - v[QV_Y_S];
                const double z = ends[e]->z + side * ht[e] * nz - v[QV_Z_S];
                const double xi = y * co + z * si, eta = -y * si + z * co;
                // The limits start from the first point and not from 0, so that they are right
                // even when all walls lie on one side of the centroid.
                if (first) {
                    xi0 = xi1 = xi;
                    eta0 = eta1 = eta;
                    first = false;
                } else {
                    xi0 = std::min(xi0, xi);
                    xi1 = std::max(xi1, xi);
                    eta0 = std::min(eta0, eta);
                    eta1 = std::max(eta1, eta);
                }
            }
        }
    }
    // With no usable wall the limits stay 0, and the moduli become 0 instead of infinite.
    auto div = [](double a, double b) { return b != 0.0 ? a / b : 0.0; };
    v[QV_W_1_PLUS] = div(v[QV_I_1], eta1);
    // eta0 is normally negative, which makes this modulus negative, the same sign that
    // Apply_Table_Values gives it.
    v[QV_W_1_MINUS] = div(v[QV_I_1], eta0);
    v[QV_W_2_PLUS] = div(v[QV_I_2], xi1);
    v[QV_W_2_MINUS] = div(v[QV_I_2], xi0);
}

// Given values of a model turned by 90 degrees ('-'): the turn takes (y, z) to (-z, y), so
// the centroid turns, I_1 and I_2 change places and each modulus keeps the side of its
// fibres (those at +y go to +z, those at +z to -y).
void Turn_Given_Values(double* v) {
    const double ys = v[QV_Y_S], zs = v[QV_Z_S];
    v[QV_Y_S] = -zs;
    v[QV_Z_S] = ys;
    std::swap(v[QV_I_1], v[QV_I_2]);
    const double w1p = v[QV_W_1_PLUS], w1m = v[QV_W_1_MINUS], w2p = v[QV_W_2_PLUS], w2m = v[QV_W_2_MINUS];
    v[QV_W_1_PLUS] = w2p;
    v[QV_W_1_MINUS] = w2m;
    // Fibres at -z come to +y, so their modulus changes sign: a W_1_MINUS of -300 becomes a
    // W_2_PLUS of 300. In the same way a W_1_PLUS of 250 becomes a W_2_MINUS of -250.
    v[QV_W_2_PLUS] = -w1m;
    v[QV_W_2_MINUS] = -w1p;
}

// Returns true when the table's extreme-fibre values are missing and the moduli are to be
// taken from the walls once the values stand in their final axes.
bool Apply_Table_Values(const QUERSCHNITT_KEY& k, double y_c, double z_c) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    double* v = t->values;
    const float* pv = k.dims;
    const bool turned = k.flag_char == '-';
    // All four values must be 0 to count as missing; a single one that is present keeps the
    // table's moduli.
    const bool moduli_missing = pv[14] == 0.0f && pv[15] == 0.0f && pv[19] == 0.0f && pv[20] == 0.0f;
    if ((g_options & QO_TABLE_VALUES) != 0) {
        v[QV_A] = pv[4];
        // The distances in the table are positive from the corner at the origin, whereas the model
        // has been moved by its box centre. With pv[6] = 100 and z_c = -100 the centroid comes to
        // z = -100 + 100 = 0.
        v[QV_Y_S] = -pv[7] - y_c;
        v[QV_Z_S] = -pv[6] - z_c;
        // The table holds the tangent of the axis angle, not the angle itself.
        v[QV_ALPHA] = std::atan(static_cast<double>(pv[8]));
        v[QV_I_1] = pv[13];
        v[QV_I_2] = pv[18];
        // The signs are set here whatever the table carries: positive on the plus side, negative
        // on the minus side. Turn_Given_Values relies on this.
        v[QV_W_1_PLUS] = std::fabs(pv[15]);
        v[QV_W_1_MINUS] = -std::fabs(pv[14]);
        v[QV_W_2_PLUS] = std::fabs(pv[20]);
        v[QV_W_2_MINUS] = -std::fabs(pv[19]);
        t->flags |= QT_FLAG_VALUES_GIVEN;
    }
    // A 0 in the table means that the value is not there. The plastic moduli are taken only as a
    // pair, and without the flag nothing is marked as given.
    if ((g_options & QO_TABLE_PLASTIC) != 0 && pv[17] > 0.0f && pv[22] > 0.0f) {
        v[QV_PLASTIC_1] = pv[17];
        v[QV_PLASTIC_2] = pv[22];
        t->flags |= QT_FLAG_PLASTIC_GIVEN;
    }
    if ((g_options & QO_TABLE_IT) != 0 && pv[23] > 0.0f) {
        v[QV_I_T] = pv[23];
        t->flags |= QT_FLAG_IT_GIVEN;
    }
    if ((g_options & QO_TABLE_IW) != 0 && pv[24] > 0.0f) {
        v[QV_I_W] = pv[24];
        t->flags |= QT_FLAG_IW_GIVEN;
    }
    if (turned) {
        if ((t->flags & QT_FLAG_VALUES_GIVEN) != 0) Turn_Given_Values(v);
        if ((t->flags & QT_FLAG_PLASTIC_GIVEN) != 0 && (k.orientation_flag == 0 || k.orientation_angle == 0.0))
            std::swap(v[QV_PLASTIC_1], v[QV_PLASTIC_2]);
    }
    return (t->flags & QT_FLAG_VALUES_GIVEN) != 0 && moduli_missing;
}

bool Is_Parametric_Code(int code) { return (code >= 1 && code <= 10) || code == 13 || code == 14; }

void Apply_Shape_Values(const QUERSCHNITT_KEY& k) {
    // The mask covers bits 13 to 16. When none of them is set, no closed-form values are requested
    // and the section keeps those calculated from its model.
    if ((g_options & 0x1e000) == 0) return;
    int request = 0;
    if ((g_options & QO_SHAPE_VALUES) != 0) request |= PSV_VALUES;
    if ((g_options & QO_SHAPE_IT) != 0) request |= PSV_TORSION;
    if ((g_options & QO_SHAPE_IW) != 0) request |= 0x8;
    if ((g_options & QO_SHAPE_PLASTIC) != 0) request |= 0x10;
    PARAMETRIC_SECTION_VALUES r;
    // Any result other than 1 leaves the tables and flags as they are.
    if (Calc_Parametric_Section_Values(k.section_code, k.dims, request, &r) != 1) return;
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    double* v = t->values;
    if ((r.flags & PSV_VALUES) != 0) {
        v[QV_Y_PL] = r.b;
        v[QV_Z_PL] = r.h;
        v[QV_A] = r.A;
        v[QV_Y_S] = r.y_s;
        v[QV_Z_S] = r.z_s;
        v[QV_ALPHA] = r.alpha;
        v[QV_I_1] = r.I_1;
        v[QV_I_2] = r.I_2;
        v[QV_W_1_PLUS] = r.W_1_plus;
        v[QV_W_1_MINUS] = r.W_1_minus;
        v[QV_W_2_PLUS] = r.W_2_plus;
        v[QV_W_2_MINUS] = r.W_2_minus;
        t->flags |= QT_FLAG_VALUES_GIVEN;
        // The closed forms stand in the shape's own axes; a turned model turns them too.
        if (k.flag_char == '-') Turn_Given_Values(v);
    }
    if ((r.flags & PSV_TORSION) != 0) {
        v[QV_I_T] = r.I_T;
        t->flags |= QT_FLAG_IT_GIVEN;
    }
}

// --- The key ---------------------------------------------------------------------------

// Builds the key of a request; the model type may change for the bars.
// *no_area: a flat or round bar whose area is not above 0 (it cannot be built).
void Build_Key(QUERSCHNITT_KEY& k, const double* orientation, const QUERSCHNITT_SELECTOR* sel, const char* name,
               const float* req, int* model_type, bool* no_area, std::FILE* log) {
    *no_area = false;
    // The first character of the name text is the turn flag and the name starts at the fifth: "-
    // HEB 200" gives the flag '-' and the name "HEB 200". A text of four characters or fewer gives
    // an empty name.
    k.flag_char = ' ';
    k.section_code = sel->section_code;
    k.profil_record = sel->profil_record;
    std::string_view text = name != nullptr ? std::string_view(name) : std::string_view();
    Copy_Field(k.name, sizeof k.name, text.size() > 4 ? Trimmed(text.substr(4)) : std::string_view());
    if (!text.empty()) k.flag_char = text[0];
    // An orientation of three zeros is stored like a missing one, so both requests have the same
    // key and share the cached section.
    if (orientation != nullptr && (orientation[0] != 0.0 || orientation[1] != 0.0 || orientation[2] != 0.0)) {
        k.orientation_flag = 1;
        k.orientation_dy = orientation[0];
        k.orientation_dz = orientation[1];
        k.orientation_angle = orientation[2];
    }
    int n = 0;
    bool bar = false;
    int bar_class = 0;
    // Still the key of the previous request, since Make_DWQB_Querschnitt overwrites it only after
    // this function has returned.
    const QUERSCHNITT_KEY* cached = Get_Querschnitt_Key();
    // The dimensions are cleared before the table is read, so nothing of an earlier content
    // remains. A code 'E' is only logged; the key is still completed with the values that were
    // returned.
    auto read_table = [&]() {
        for (float& x : k.dims) x = 0.0f;
        PROFIL_VALUES pv{};
        char code[8] = {};
        Get_Profil_Table_Values(k.name, &pv, code);
        for (int i = 0; i < PROFIL_VALUE_COUNT; ++i) k.dims[i] = pv.values[i];
        if (code[0] == 'E') Log(log, "Profil nicht bekannt.");
    };
    if (k.section_code < 0) {
        // The factors 1e4, 1e8 and 1e6 are 100 to the powers 2, 4 and 3, as from metres to
        // centimetres: an area of 0.01 becomes 100.
        k.dims[0] = static_cast<float>(req[0] * 1e4);
        k.dims[1] = static_cast<float>(req[1] * 1e8);
        // The two moduli change places on the way into the key, and their signs are forced:
        // positive for the side of the largest z, negative for the other. Their reciprocals then
        // give stresses of opposite sign for the same moment.
        k.dims[2] = static_cast<float>(std::fabs(req[3] * 1e6));
        k.dims[3] = static_cast<float>(-std::fabs(req[2] * 1e6));
        n = 4;
    } else if (k.section_code == SECTION_CODE_USER) {
        n = 0;
    } else if (k.profil_record > 0) {
        const int cls = Get_Profile_Class(k.name);
        // Flat and round bars do not go through the wall model. Their table dimensions feed the
        // closed formulas below, and the bar continues as a section given by values.
        if (cls == PROFILE_CLASS_FLAT || cls == PROFILE_CLASS_ROUND) {
            read_table();
            bar = true;
            bar_class = cls;
        } else {
            k.section_code = SECTION_CODE_NAMED;
            // When the previous key has the same profile, its values are copied and the table is
            // not read again. The name test covers the whole field and depends on its zero
            // filling.
            if (cached->section_code == SECTION_CODE_NAMED && cached->profil_record == k.profil_record &&
                std::memcmp(cached->name, k.name, sizeof k.name) == 0) {
                std::memcpy(k.dims, cached->dims, sizeof k.dims);
            } else {
                read_table();
            }
            n = 36;
        }
    }
    if (!bar && k.section_code >= 0 && k.section_code != SECTION_CODE_USER && k.profil_record <= 0 &&
        (k.section_code == QS_FLAT || k.section_code == QS_ROUND)) {
        bar = true;
        bar_class = k.section_code == QS_FLAT ? PROFILE_CLASS_FLAT : PROFILE_CLASS_ROUND;
        for (int i = 0; i < 8; ++i) k.dims[i] = req[i];
    }
    if (bar) {
        float in[2];
        int kind;
        const bool rolled = k.profil_record > 0;
        if (bar_class == PROFILE_CLASS_FLAT) {
            kind = SIMPLE_RECTANGLE;
            if (rolled) {
                in[0] = k.dims[1];
                in[1] = k.dims[0];
                // A bar has no model that Rebuild could turn, so the '-' is carried out here by
                // exchanging width and height: 100 by 10 becomes 10 by 100.
                if (k.flag_char == '-') std::swap(in[0], in[1]);
            } else {
                in[0] = k.dims[1];  // width b
                in[1] = k.dims[0];  // height h
            }
        } else {
            kind = SIMPLE_CIRCLE;
            in[0] = k.dims[0];
            // For a rolled bar the second table value is not an input of the circle, so 0 is
            // passed instead.
            in[1] = rolled ? 0.0f : k.dims[1];
        }
        double out[SSV_COUNT];
        Calc_Simple_Section_Values(kind, in, out, SSV_COUNT);
        *no_area = !(out[SSV_A] > 0.0) || !std::isfinite(out[SSV_A]);
        // The inputs were already copied out, so the dimensions can be overwritten with the layout
        // that Build_Values_Section reads.
        for (float& x : k.dims) x = 0.0f;
        float* d = k.dims;
        d[0] = static_cast<float>(out[SSV_A]);
        d[1] = static_cast<float>(out[SSV_I_Y]);
        d[2] = static_cast<float>(out[SSV_W_Y_PLUS]);
        d[3] = static_cast<float>(out[SSV_W_Y_MINUS]);
        d[4] = static_cast<float>(out[SSV_A_VZ]);
        d[5] = static_cast<float>(out[SSV_I_Z]);
        d[6] = static_cast<float>(out[SSV_W_Z_PLUS]);
        d[7] = static_cast<float>(out[SSV_W_Z_MINUS]);
        d[8] = static_cast<float>(out[SSV_A_VY]);
        d[9] = static_cast<float>(out[SSV_W_T]);
        d[10] = static_cast<float>(out[SSV_I_T]);
        d[11] = d[12] = 0.0f;
        d[13] = static_cast<float>(out[SSV_Y_MIN]);
        d[14] = static_cast<float>(out[SSV_Y_MAX]);
        // The limits are measured from the centroid, which lies at the origin here. A height of 20
        // with z_S = 10 gives -10 and 10.
        d[15] = static_cast<float>(-out[SSV_Z_S]);
        d[16] = static_cast<float>(out[SSV_HEIGHT] - out[SSV_Z_S]);
        // From now on the key looks like one given by values, so Rebuild takes the short way
        // without a model.
        k.section_code = -1;
        k.profil_record = 0;
        n = 17;
        // The changed type goes back to the caller and makes Build_Values_Section use 1.5 / A for
        // shear instead of the shear areas.
        if (*model_type == 1) *model_type = 5;
        else if (*model_type == 2) *model_type = 6;
    } else if (k.section_code >= 0 && k.section_code != SECTION_CODE_USER && k.profil_record <= 0) {
        n = Make_Parametric_Section_Key(k.section_code, k.dims, req, k.name);
        if (k.section_code == QS_TURNED_I) k.flag_char = '-';
    }
    // Entries behind the used ones are zeroed, so that two requests for the same section cannot
    // differ in values that nobody reads.
    for (int i = std::max(n, 0); i < 36; ++i) k.dims[i] = 0.0f;
}

// The point layout of a section given by values under a model type: 1 four corner points
// with the shear areas, 2 four corner points with resultant shear, 0 two points on the z axis.
int Values_Layout(int model_type) {
    // This must follow the choice of points in Build_Values_Section, or the cache would return
    // points of another layout. Types 1 and 2 share one, so changing between them needs no new
    // build.
    if (model_type == 1 || model_type == 2) return 1;
    if (model_type == 5 || model_type == 6 || model_type == 7) return 2;
    return 0;
}

int Fail(int result) {
    // Model type 0 marks tables without a valid section. A repeated request with the same key
    // finds it and fails at once without building again.
    Get_Querschnitt_Tables()->model_type = 0;
    return result;
}

// Moves the nodes in the tables the way Transform_DWQB_Model moves those of the model. Both have
// to be called with the same three values, or the tables would describe another position than the
// one analysed.
void Transform_Table_Nodes(double dy, double dz, double angle) {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double co = std::cos(angle), si = std::sin(angle);
    for (int i = 0; i < t->node_count; ++i) {
        const double y = t->node_y[i] + dy, z = t->node_z[i] + dz;
        t->node_y[i] = static_cast<float>(co * y - si * z);
        t->node_z[i] = static_cast<float>(si * y + co * z);
    }
}

int Rebuild(const QUERSCHNITT_KEY& k, int model_type, std::FILE* user_file, std::FILE* log) {
    // Everything is cleared first, because the builders below add to the model and set flags by
    // OR; remains of the last section would mix with the new one.
    Reset_DWQB_Model();
    Clear_Querschnitt_Tables();
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();

    // A section given by values has no walls, so it needs neither centring nor analysis.
    if (k.section_code < 0) return Build_Values_Section(k, model_type);

    // Becomes 1 when the standard shape was written. For a user section or a template it stays 0,
    // and the rows then come from the chains at the end.
    int standard = 0;
    const bool user = k.section_code == SECTION_CODE_USER;
    if (user) {
        const int r = Build_User_Section(k, user_file, log);
        if (r != 0) return Fail(r);
    } else {
        bool done = false;
        if (k.profil_record > 0 && Is_Profile_Manager_Available()) {
            done = Build_Template(Key_Name(k), k.dims);
            if (!done) Reset_DWQB_Model();
        }
        if (!done) Make_Querschnitt_Profile_Model(k.profil_record, Key_Name(k), k.dims, &standard);
        for (int i = 0; i < t->node_count; ++i) t->node_number[i] = i + 1;
        for (int i = 0; i < t->line_count; ++i) t->line_number[i] = i + 1;
        if (standard == 1) {
            for (int i = 0; i < t->line_count; ++i) {
                // Every line owns a block of QUERSCHNITT_POINTS_PER_LINE points, and its row ends
                // 30 places after the start of the block.
                t->row_start_point[i] = QUERSCHNITT_POINTS_PER_LINE * i;
                t->row_end_point[i] = QUERSCHNITT_POINTS_PER_LINE * i + 30;
            }
        }
        Copy_Field(t->name, sizeof t->name, Key_Name(k));
    }

    // Centring (not for user sections) and the turn of a '-' profile.
    double y_c = 0.0, z_c = 0.0;
    if (!user) {
        double y0, z0, y1, z1;
        // The box is taken before any move, since y_c and z_c are needed again below to shift the
        // table values by the same amount.
        Get_DWQB_Model_Box(&y0, &z0, &y1, &z1);
        y_c = (y0 + y1) / 2.0;
        z_c = (z0 + z1) / 2.0;
        if (k.flag_char == '-') {
            const double mr[3] = {-y_c, -z_c, std::numbers::pi / 2.0};
            Transform_DWQB_Model(mr);
            for (int i = 0; i < t->node_count; ++i) {
                const double y = t->node_y[i], z = t->node_z[i];
                // The quarter turn is written out, without sine and cosine. With the centre at
                // (-50, -100) the node (0, -195) goes to (95, 50).
                t->node_y[i] = static_cast<float>(-(z - z_c));
                t->node_z[i] = static_cast<float>(y - y_c);
            }
        } else if (y_c != 0.0 || z_c != 0.0) {
            const double mr[3] = {-y_c, -z_c, 0.0};
            Transform_DWQB_Model(mr);
            Transform_Table_Nodes(-y_c, -z_c, 0.0);
        }
    }
    // The requested orientation comes after the centring, so its shift and rotation refer to the
    // centre of the box, except for a user section, which keeps its own origin.
    if (k.orientation_flag != 0) {
        const double mr[3] = {k.orientation_dy, k.orientation_dz, k.orientation_angle};
        Transform_DWQB_Model(mr);
        Transform_Table_Nodes(k.orientation_dy, k.orientation_dz, k.orientation_angle);
    }

    // Given values.
    bool moduli_from_walls = false;
    // The given values are filled in for the centred section, which is why this step must follow
    // the centring.
    if (k.profil_record > 0 && k.section_code == SECTION_CODE_NAMED) {
        moduli_from_walls = Apply_Table_Values(k, y_c, z_c);
    } else if (Is_Parametric_Code(k.section_code)) {
        Apply_Shape_Values(k);
    }
    if (k.orientation_flag != 0) {
        double* v = t->values;
        // The given values then follow the model through the orientation. The two flags belong to
        // different kinds of section, table or shape on one side and user sections on the other,
        // so the angle is added only once.
        if ((t->flags & QT_FLAG_VALUES_GIVEN) != 0) {
            v[QV_ALPHA] += k.orientation_angle;
            Turn(k, &v[QV_Y_S], &v[QV_Z_S]);
        }
        if ((t->flags & QT_FLAG_SHEAR_CENTRE_GIVEN) != 0) {
            v[QV_ALPHA] += k.orientation_angle;
            Turn(k, &v[QV_Y_M], &v[QV_Z_M]);
        }
    }
    // Only here do the walls, the centroid and the angle stand in the same axes. An earlier call
    // would measure turned walls against values that are not yet turned.
    if (moduli_from_walls) Moduli_From_Walls(t->values);

    // The point coefficients build on the analysed model, so the order is fixed. A positive status
    // at any step ends the build, marks the tables as invalid and goes back to the caller.
    const int status = Calc_DWQB_Model();
    if (status > 0) return Fail(status);
    const int filled = Fill_Querschnitt_Point_Coefficients();
    if (filled > 0) return Fail(filled);
    // A standard shape already has its rows from Shape_Writer, and copying the chains is left to
    // templates and user sections.
    if (standard == 1) {
        t->model_type = model_type;
        return 0;
    }
    const int chains = Copy_DWQB_Chains_to_Tables();
    if (chains > 0) return Fail(chains);
    t->model_type = model_type;
    return 0;
}

// The builder as the profile description calls it.
int Description_Builder(const void* orientation, const SECTION_SELECTOR* selector, const char* name_text,
                        const SECTION_DIMENSIONS* dims, int model_type, std::FILE* user_file) {
    // Remembers only a file opened here, so that a file passed in by the caller stays open. When
    // the file cannot be opened, the null pointer leads to QB_USER_FAILED in Build_User_Section.
    std::FILE* own = nullptr;
    if (selector != nullptr && selector->section_code == SECTION_CODE_USER && user_file == nullptr)
        user_file = own = Open_XAMO_EIN("r");
    const int r = Make_DWQB_Querschnitt(static_cast<const double*>(orientation), selector, name_text, dims, model_type,
                                        user_file, nullptr);
    if (own != nullptr) std::fclose(own);
    return r;
}

// Every program that links the builder has it registered before main.
const bool g_installed = [] {
    Set_Profile_Section_Builder(&Description_Builder);
    return true;
}();

}  // namespace

int Clear_Querschnitt_Tables() {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // The section counts as invalid from here until a build sets the model type at its end.
    t->model_type = 0;
    t->station_count = 0;
    t->point_count = 0;
    t->row_count = 0;
    // Everything from ref_alpha to the end of the structure is zeroed in one go, so the order of
    // its fields matters: a field placed before ref_alpha is not cleared unless it gets a line of
    // its own above.
    char* from = reinterpret_cast<char*>(&t->ref_alpha);
    char* end = reinterpret_cast<char*>(t) + sizeof *t;
    std::memset(from, 0, static_cast<std::size_t>(end - from));
    // The cosine of an unturned section is 1; the zero fill alone would leave an impossible pair
    // of sine and cosine.
    t->cos_alpha = 1.0;
    return 0;
}

int Make_Querschnitt_Profile_Model(int profil_record, const char* name, const float dims[], int* standard_flag) {
    static const float zero[36] = {};
    const char* nm = name != nullptr ? name : "";
    const float* d = dims != nullptr ? dims : zero;
    Shape shape = Shape::None;
    const int cls = profil_record > 0 ? Get_Profile_Class(nm) : 0;
    // The class from the catalogue has priority. The name decides only without a record or when
    // the class is 0.
    if (profil_record > 0 && cls != 0) {
        shape = Shape_of_Class(cls);
    } else {
        shape = Shape_of_Name(nm);
    }
    Build_Shape(shape, profil_record, d);
    if (shape == Shape::None) {
        QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
        t->node_count = t->line_count = 0;
    }
    // The flag is 1 even when no shape was recognised; the node and line counts of 0 show that
    // case.
    if (standard_flag != nullptr) *standard_flag = 1;
    return 0;
}

// Returns how many dimensions were written, and Build_Key zeroes the rest. Without one of the two
// arrays nothing is written and the result is 0.
int Make_Parametric_Section_Key(int code, float key_dims[], const float dims[], char key_name[]) {
    if (key_dims == nullptr || dims == nullptr) return 0;
    auto name = [key_name](const char* text) {
        // The field behind key_name must hold 36 characters, since the whole length is filled.
        if (key_name != nullptr) Copy_Field(key_name, 36, text);
    };
    switch (code) {
        case QS_BOX_DOUBLE:
        case QS_PI:
        case QS_BOX_SINGLE:
            for (int i = 0; i < 8; ++i) key_dims[i] = dims[i];
            // A parametric section has no profile record, so Shape_of_Name later finds its shape
            // from this text. A changed name here needs the same change there.
            name(code == QS_BOX_DOUBLE ? "Q31" : code == QS_PI ? "Q23" : "Q24");
            return 8;
        case QS_GENERAL_I:
            for (int i = 0; i < 6; ++i) key_dims[i] = dims[i];
            name("Q22");
            return 6;
        default: break;
    }
    for (int i = 0; i < 4; ++i) key_dims[i] = dims[i];
    switch (code) {
        case QS_Z:
            // Turns the width of one flange into the width over both, with the web counted once: a
            // flange of 80 and a web of 6 give 154. Build_Shape then gets back to (154 - 6) / 2 =
            // 74 beyond the web.
            key_dims[1] = 2.0f * dims[1] - dims[2];
            name("Z-Querschnitt  ");
            break;
        case QS_I:
        case QS_TURNED_I: name("I-Querschnitt  "); break;
        case QS_T: name("T-Querschnitt  "); break;
        case QS_CHANNEL: name("U-Querschnitt  "); break;
        case QS_RHS: name("M-Querschnitt  "); break;
        case QS_ANGLE: name("L-Querschnitt  "); break;
        case QS_TUBE: name("R-Querschnitt  "); break;
        default: break;
    }
    return 4;
}

// Builds the key, answers from the cache when key, options and layout agree, and otherwise stores
// the key and builds the section. The result is 0 on success; on failure the model type in the
// tables is 0.
int Make_DWQB_Querschnitt(const double orientation[3], const QUERSCHNITT_SELECTOR* selector, const char* name,
                          const QUERSCHNITT_DIMENSIONS* dims, int model_type, std::FILE* user_file, std::FILE* log) {
    (void)g_installed;
    if (selector == nullptr) return Fail(QB_FAILED);
    float req[8] = {};
    if (dims != nullptr)
        for (int i = 0; i < 8; ++i) req[i] = dims->d[i];
    QUERSCHNITT_KEY k{};
    bool no_area = false;
    // This comes before the layout test, because it can change the model type of a bar.
    Build_Key(k, orientation, selector, name, req, &model_type, &no_area, log);
    QUERSCHNITT_KEY* cached = Get_Querschnitt_Key();
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    // For a section with walls the points do not depend on the model type, so another type is
    // simply written into the existing tables below. For a section given by values it has to lead
    // to the same layout.
    const bool same_build = g_built_options == g_options &&
                            (k.section_code >= 0 || Values_Layout(g_built_model_type) == Values_Layout(model_type));
    if (same_build && Compare_Querschnitt_Key(&k, cached) == 0) {
        if (t->model_type != 0) {
            t->model_type = model_type;
            return 0;
        }
        return QB_FAILED;
    }
    g_built_options = g_options;
    g_built_model_type = model_type;
    // The key is stored before the checks and the build, so a failure is remembered as well. A
    // user section that failed is therefore not read again until the key changes or
    // Invalidate_DWQB_Querschnitt is called.
    if (Copy_Querschnitt_Key(cached, &k) == 0) return Fail(QB_FAILED);
    bool finite =
        std::isfinite(k.orientation_dy) && std::isfinite(k.orientation_dz) && std::isfinite(k.orientation_angle);
    for (float x : k.dims) finite = finite && std::isfinite(x);
    if (!finite) {
        // A dimension, value or orientation that is not a number describes no section.
        Reset_DWQB_Model();
        Clear_Querschnitt_Tables();
        return Fail(QB_FAILED);
    }
    if (no_area) {
        // A bar without material fails like a wall of thickness 0; its zero values would give
        // zero stresses under any force.
        Reset_DWQB_Model();
        Clear_Querschnitt_Tables();
        return Fail(DWQB_STATUS_THICKNESS);
    }
    return Rebuild(k, model_type, user_file, log);
}

int Make_DWQB_Querschnitt_Simple(const QUERSCHNITT_SELECTOR* selector, const char* name,
                                 const QUERSCHNITT_DIMENSIONS* dims, int model_type, std::FILE* user_file,
                                 std::FILE* log) {
    return Make_DWQB_Querschnitt(nullptr, selector, name, dims, model_type, user_file, log);
}

// Only the key is spoiled, so that the next request does not match and is built again. The tables
// keep the last section until then, which helps when the user file has changed under the same
// name.
void Invalidate_DWQB_Querschnitt() { Get_Querschnitt_Key()->section_code = QUERSCHNITT_NO_SECTION; }

// The old word is returned so that a caller can put it back. Nothing is rebuilt here; the new
// options take effect at the next request.
int Set_Querschnitt_Options(int options) {
    const int old = g_options;
    g_options = options;
    return old;
}

void Install_DWQB_Section_Builder() { Set_Profile_Section_Builder(&Description_Builder); }
