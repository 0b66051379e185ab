/*
 * Supplies rolled-section data in two forms: a flat table record, and a model of wall mid-lines
 * joined at nodes. A record comes from the profile database when the profile manager is available,
 * otherwise from a scan of the table file; Get_Profile_Data fills the same static record either
 * way. A model is allocated zeroed, filled according to the family letter and released as a whole.
 * For elliptical sections the arc fit first supplies the joints between the four arcs.
 */
#include "vemoextr/profil_wall.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "vemoextr/profil.h"
#include "vemoextr/profil_manager.h"

namespace {

PROFILE_DATA g_data;

float Float_LE(const unsigned char* p) {
    const unsigned u = static_cast<unsigned>(p[0]) | (static_cast<unsigned>(p[1]) << 8) |
                       (static_cast<unsigned>(p[2]) << 16) | (static_cast<unsigned>(p[3]) << 24);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

void Node(PROFILE_WALL_MODEL* m, int i, int count, double y, double z) {
    // The caller supplies the count because Line does not raise it. It must equal the number of
    // Line calls naming this node: a web joint of family 'D' has 3, two flange halves and the web.
    m->nodes[i]->line_count = count;
    m->nodes[i]->y = y;
    m->nodes[i]->z = z;
}

// Line i: ends, thicknesses, end angles (degrees), radii left start/end, right start/end.
void Line(PROFILE_WALL_MODEL* m, int i, int s, int e, double ts, double te, double as, double ae, double lls,
          double lle, double rrs, double rre, double sagitta = 0.0) {
    // Because z points down, the left side of a line running towards larger y faces down, and that
    // of a line running down faces smaller y. Swapping start and end therefore also swaps the left
    // and right radii and the sign of the sagitta.
    WALL_MODEL_LINE* l = m->lines[i];
    l->start = s;
    l->end = e;
    l->t_start = ts;
    l->t_end = te;
    l->angle_start = as;
    l->angle_end = ae;
    l->r_left_start = lls;
    l->r_left_end = lle;
    l->r_right_start = rrs;
    l->r_right_end = rre;
    l->sagitta = sagitta;
}

// Measures how far two arcs meeting at the ellipse point (y, z) are from sharing a tangent. R1
// belongs to the arc with apex (b, 0), R2 to the one with apex (0, a), each found from its sagitta
// and half-chord. Both centres lie on the axes; the result is the cross product of the vectors
// from them to the joint, zero when all three points are in line.
double Residual(double a, double b, double y) {
    const double z = (a / b) * std::sqrt(std::max(b * b - y * y, 0.0));
    const double d1 = b - y, d2 = a - z;
    const double R1 = (d1 * d1 + z * z) / (2.0 * d1);
    const double R2 = (d2 * d2 + y * y) / (2.0 * d2);
    return (R1 - d1) * (R2 - d2) - y * z;
}

}  // namespace

// Secant search for the zero of Residual, started at 0.7 b and 0.8 b; z follows from y, so the
// joint stays on the ellipse. If a or b is not positive, the joint is (0, 0) and the sagittas are
// b and a.
void Fit_Elliptic_Quadrant_Arcs(double a, double b, double* y_p, double* z_p, double* b_minus_y, double* a_minus_z) {
    double y = 0.0, z = 0.0;
    if (a > 0.0 && b > 0.0) {
        double yb = 0.8 * b, ub = Residual(a, b, yb);
        double ya = 0.7 * b, ua = Residual(a, b, ya);
        y = ya;
        // For a = b any y solves the condition, so the residuals may be equal at once; the loop
        // then ends before dividing by zero and y stays 0.7 b.
        for (int it = 0; it < 100 && ua != ub; ++it) {
            double yn = (ya * ub - yb * ua) / (ub - ua);
            if (!std::isfinite(yn)) break;
            // A step can overshoot the quadrant; the clamp keeps b - y, a divisor in Residual,
            // above zero.
            yn = std::min(std::max(yn, 1e-9 * b), b * (1.0 - 1e-12));
            const double un = Residual(a, b, yn);
            y = yn;
            if (std::fabs(ua - un) <= std::fabs(ub - un)) yb = yn, ub = un;
            else ya = yn, ua = un;
            if (un == 0.0) break;
        }
        z = (a / b) * std::sqrt(std::max(b * b - y * y, 0.0));
    }
    if (y_p) *y_p = y;
    if (z_p) *z_p = z;
    if (b_minus_y) *b_minus_y = b - y;
    if (a_minus_z) *a_minus_z = a - z;
}

int Copy_Rolled_Profile_Data(const char* name, PROFILE_DATA* out) {
    const ROLLED_PROFILE* rp = name ? Find_Rolled_Profile(name) : nullptr;
    if (!rp || !out) return 0;
    out->class_letter = static_cast<char>(rp->family);
    for (int i = 0; i <= 8; ++i) out->values[i] = rp->values[i];
    // Slot 9 has no place in the record, so from here the source runs one slot ahead: index 25
    // takes slot 26, index 26 takes slot 27. Slots 28 to 38 are not carried over.
    for (int i = 9; i <= 26; ++i) out->values[i] = rp->values[i + 1];
    // The alternative name is cut to the record's field.
    std::snprintf(out->name, sizeof out->name, "%s", rp->alt_name ? rp->alt_name : "neues Profil   ");
    return 1;
}

PROFILE_DATA* Get_Profile_Data(const char* name) {
    if (!name) return nullptr;
    if (Is_Profile_Manager_Available()) return Copy_Rolled_Profile_Data(name, &g_data) ? &g_data : nullptr;
    std::string key(name);
    const size_t a = key.find_first_not_of(' ');
    if (a == std::string::npos) return nullptr;
    key = key.substr(a, key.find_last_not_of(' ') - a + 1);
    if (key.size() > 15) key.resize(15);
    // Taken before the padding, so only the typed characters are compared: " ipe 100 " gives "IPE
    // 100" with n = 7, and a record starting "IPE 100 X" matches if it comes first. The padded
    // key, not the record's own text, becomes the returned name.
    const size_t n = key.size();
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    key.resize(15, ' ');
    char path[1024];
    Profil_Data_File_Path("PROFIL", path, sizeof path);
    if (!path[0]) return nullptr;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return nullptr;
    unsigned char rec[PROFIL_RECORD_SIZE];
    bool found = false;
    const int count = Count_Profil_Records(f);  // refuses a file of broken size
    if (count < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        std::fclose(f);
        return nullptr;
    }
    for (int i = 0; i < count && std::fread(rec, 1, sizeof rec, f) == sizeof rec; ++i) {
        bool match = true;
        for (size_t i = 0; i < n && match; ++i) {
            int c = rec[i];
            if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
            match = c == static_cast<unsigned char>(key[i]);
        }
        if (match) {
            found = true;
            break;
        }
    }
    std::fclose(f);
    if (!found) return nullptr;
    g_data.class_letter = static_cast<char>(rec[159]);
    std::snprintf(g_data.name, sizeof g_data.name, "%s", key.c_str());
    for (int i = 0; i < 27; ++i) g_data.values[i] = Float_LE(rec + 16 + 4 * i);
    return &g_data;
}

PROFILE_WALL_MODEL* New_Wall_Model(int node_count, int line_count) {
    if (node_count < 0 || line_count < 0) return nullptr;
    auto* m = static_cast<PROFILE_WALL_MODEL*>(std::calloc(1, sizeof(PROFILE_WALL_MODEL)));
    if (m == nullptr) return nullptr;
    // Pointer arrays of at least one entry; the record blocks only when there are records
    // (Free_Wall_Model frees a block through its first entry when the count is above 0).
    m->nodes = static_cast<WALL_MODEL_NODE**>(
        std::calloc(static_cast<size_t>(std::max(node_count, 1)), sizeof(WALL_MODEL_NODE*)));
    m->lines = static_cast<WALL_MODEL_LINE**>(
        std::calloc(static_cast<size_t>(std::max(line_count, 1)), sizeof(WALL_MODEL_LINE*)));
    WALL_MODEL_NODE* nb =
        node_count > 0
            ? static_cast<WALL_MODEL_NODE*>(std::calloc(static_cast<size_t>(node_count), sizeof(WALL_MODEL_NODE)))
            : nullptr;
    WALL_MODEL_LINE* lb =
        line_count > 0
            ? static_cast<WALL_MODEL_LINE*>(std::calloc(static_cast<size_t>(line_count), sizeof(WALL_MODEL_LINE)))
            : nullptr;
    if (m->nodes == nullptr || m->lines == nullptr || (node_count > 0 && nb == nullptr) ||
        (line_count > 0 && lb == nullptr)) {
        std::free(nb);
        std::free(lb);
        std::free(m->nodes);
        std::free(m->lines);
        std::free(m);
        return nullptr;
    }
    for (int i = 0; i < node_count; ++i) m->nodes[i] = nb + i;
    for (int i = 0; i < line_count; ++i) m->lines[i] = lb + i;
    m->node_count = node_count;
    m->line_count = line_count;
    return m;
}

// Outlines are separate allocations reached through the line records, so they go before the block
// that holds those records. Each block is freed through entry 0, so the pointer arrays must not be
// reordered while the model lives.
void Free_Wall_Model(PROFILE_WALL_MODEL* m) {
    if (!m) return;
    if (m->lines && m->line_count > 0) {
        for (int i = 0; i < m->line_count; ++i) {
            std::free(m->lines[i]->outline_y);
            std::free(m->lines[i]->outline_z);
        }
        std::free(m->lines[0]);
    }
    if (m->nodes && m->node_count > 0) std::free(m->nodes[0]);
    std::free(m->lines);
    std::free(m->nodes);
    std::free(m);
}

PROFILE_WALL_MODEL* Make_Rolled_Profile_Model(const ROLLED_PROFILE* p) {
    if (!p) return nullptr;
    const float* v = p->values;
    const double h = v[0], b = v[1], tw = v[2], tf = v[3];
    const double r1 = std::max<double>(v[26], 0.0), r2 = std::max<double>(v[27], 0.0),
                 r3 = std::max<double>(v[28], 0.0);
    const double pslope = v[37], q = v[38];
    const int s = p->series;
    const int fam = p->family;
    // Flange mid-line of sloped flanges.
    double alpha = 0.0, z_tip = tf / 2, z_web = tf / 2, t_tip = tf, t_web = tf;
    if ((fam == 'D' || fam == 'T' || fam == 'U') && pslope > 0.0) {
        // The outer flange face is level and the inner one slopes, so the mid-line takes half the
        // angle. The thickness tf holds at distance e from the tip. Example for 'U' with b = 10,
        // tw = 1, tf = 1, slope 8 and e = 5: tan(alpha) is 0.0399, z_tip = 0.5 - 0.200 = 0.300 and
        // z_web = 0.5 + 4.5 * 0.0399 = 0.680.
        alpha = std::atan(pslope / 100.0) / 2.0;
        double L, e;
        if (fam == 'U') {
            L = b - tw / 2;
            e = (((s == 15 || s == 54) && h > 300) || s == 16) ? L / 2 : b / 2;
        } else {
            L = b / 2;
            e = b / 4;
        }
        z_tip = tf / 2 - e * std::tan(alpha);
        z_web = tf / 2 + (L - e) * std::tan(alpha);
        // The cosine converts the vertical measure to the thickness square to the mid-line; the
        // example gives 0.601 at the tip and 1.361 at the web.
        t_tip = 2 * z_tip / std::cos(alpha);
        t_web = 2 * z_web / std::cos(alpha);
    }
    const double ad = alpha * 180.0 / std::numbers::pi;
    PROFILE_WALL_MODEL* m = nullptr;
    switch (fam) {
        case 'D':
            if (!(m = New_Wall_Model(6, 5))) return nullptr;
            Node(m, 0, 1, b, z_tip);
            Node(m, 1, 3, b / 2, z_web);
            Node(m, 2, 1, 0, z_tip);
            Node(m, 3, 1, b, h - z_tip);
            Node(m, 4, 3, b / 2, h - z_web);
            Node(m, 5, 1, 0, h - z_tip);
            // Flange lines run from tip to web, so r2 belongs to the start and r1 to the end. The
            // two halves run in opposite directions, which puts the inner face on the right of one
            // and on the left of the other.
            Line(m, 0, 0, 1, t_tip, t_web, +ad, 0, 0, 0, r2, r1);
            Line(m, 1, 2, 1, t_tip, t_web, -ad, 0, r2, r1, 0, 0);
            Line(m, 2, 1, 4, tw, tw, 0, 0, r1, r1, r1, r1);
            Line(m, 3, 3, 4, t_tip, t_web, -ad, 0, r2, r1, 0, 0);
            Line(m, 4, 5, 4, t_tip, t_web, +ad, 0, 0, 0, r2, r1);
            break;
        case 'T': {
            if (!(m = New_Wall_Model(4, 3))) return nullptr;
            Node(m, 0, 1, b, z_tip);
            Node(m, 1, 3, b / 2, z_web);
            Node(m, 2, 1, 0, z_tip);
            Node(m, 3, 1, b / 2, h);
            Line(m, 0, 0, 1, t_tip, t_web, +ad, 0, 0, 0, r2, r1);
            Line(m, 1, 2, 1, t_tip, t_web, -ad, 0, r2, r1, 0, 0);
            // Each stem face leans by q percent and tw holds at half length: q = 2 over a length
            // of 10 gives d = 0.2, so tw = 1 runs from 1.2 at the flange to 0.8 at the free end.
            const double d = q > 0.0 ? q / 100.0 * (h - z_web) : 0.0;
            Line(m, 2, 1, 3, tw + d, tw - d, 0, 0, r1, r3, r1, r3);
            break;
        }
        case 'U': {
            if (!(m = New_Wall_Model(4, 3))) return nullptr;
            const double L = b - tw / 2;
            Node(m, 0, 1, 0, z_tip);
            Node(m, 1, 2, L, z_web);
            Node(m, 2, 2, L, h - z_web);
            Node(m, 3, 1, 0, h - z_tip);
            // The three lines form one path through nodes 0 to 3, which keeps the inner face on
            // the left. The last flange starts at the web, so its thicknesses and radii come in
            // reverse order.
            Line(m, 0, 0, 1, t_tip, t_web, -ad, 0, r2, r1, 0, 0);
            Line(m, 1, 1, 2, tw, tw, 0, 0, r1, r1, 0, 0);
            Line(m, 2, 2, 3, t_web, t_tip, 0, +ad, r1, r2, 0, 0);
            break;
        }
        case 'Z':
            if (!(m = New_Wall_Model(4, 3))) return nullptr;
            // For this family b is the overall width over both flanges, converted when the record
            // was read, so b / 2 is the centre of the web.
            Node(m, 0, 1, b, tf / 2);
            Node(m, 1, 2, b / 2, tf / 2);
            Node(m, 2, 2, b / 2, h - tf / 2);
            Node(m, 3, 1, 0, h - tf / 2);
            Line(m, 0, 0, 1, tf, tf, 0, 0, 0, 0, r2, r1);
            Line(m, 1, 1, 2, tw, tw, 0, 0, 0, r1, r1, 0);
            Line(m, 2, 2, 3, tf, tf, 0, 0, r1, r2, 0, 0);
            break;
        case 'L': {
            if (!(m = New_Wall_Model(3, 2))) return nullptr;
            // Only series 60 also rounds the outer faces, with r2 at the leg ends and r3 at the
            // corner.
            const double ro2 = s == 60 ? r2 : 0.0, ro3 = s == 60 ? r3 : 0.0;
            Node(m, 0, 1, b - tw / 2, 0);
            Node(m, 1, 2, b - tw / 2, h - tw / 2);
            Node(m, 2, 1, 0, h - tw / 2);
            Line(m, 0, 0, 1, tw, tw, 0, 0, r2, r1, ro2, ro3);
            Line(m, 1, 1, 2, tw, tw, 0, 0, r1, r2, ro3, ro2);
            break;
        }
        case 'R': {
            if (!(m = New_Wall_Model(4, 4))) return nullptr;
            const double t = tw, ro = r1, ri = r2;
            Node(m, 0, 2, b - t / 2, t / 2);
            Node(m, 1, 2, t / 2, t / 2);
            Node(m, 2, 2, b - t / 2, h - t / 2);
            Node(m, 3, 2, t / 2, h - t / 2);
            Line(m, 0, 1, 0, t, t, 0, 0, ri, ri, ro, ro);
            Line(m, 1, 0, 2, t, t, 0, 0, ri, ri, ro, ro);
            Line(m, 2, 1, 3, t, t, 0, 0, ro, ro, ri, ri);
            Line(m, 3, 3, 2, t, t, 0, 0, ro, ro, ri, ri);
            break;
        }
        case 'K': {
            if (!(m = New_Wall_Model(2, 2))) return nullptr;
            const double t = tw;
            Node(m, 0, 2, h - t / 2, h / 2);
            Node(m, 1, 2, t / 2, h / 2);
            // A sagitta of half the chord makes a half circle, and a negative one bulges to the
            // right. With h = 10 and t = 1 the nodes lie at y = 9.5 and 0.5; this line is the
            // lower half of radius 4.5, the next the upper.
            Line(m, 0, 0, 1, t, t, 0, 0, 0, 0, 0, 0, -(h - t) / 2);
            Line(m, 1, 1, 0, t, t, 0, 0, 0, 0, 0, 0, -(h - t) / 2);
            break;
        }
        case 'E': {
            if (!(m = New_Wall_Model(4, 4))) return nullptr;
            const double t = tf, a = (h - t) / 2, bb = (b - t) / 2;
            double yp, zp, sb, sa;
            Fit_Elliptic_Quadrant_Arcs(a, bb, &yp, &zp, &sb, &sa);
            Node(m, 0, 2, b / 2 + yp, h / 2 + zp);
            Node(m, 1, 2, b / 2 - yp, h / 2 + zp);
            Node(m, 2, 2, b / 2 - yp, h / 2 - zp);
            Node(m, 3, 2, b / 2 + yp, h / 2 - zp);
            // The nodes are passed in a loop with the outside on the right, so all four sagittas
            // are negative: a - zp for the top and bottom arcs, bb - yp for the side arcs.
            Line(m, 0, 0, 1, t, t, 0, 0, 0, 0, 0, 0, -(a - zp));
            Line(m, 1, 1, 2, t, t, 0, 0, 0, 0, 0, 0, -(bb - yp));
            Line(m, 2, 2, 3, t, t, 0, 0, 0, 0, 0, 0, -(a - zp));
            Line(m, 3, 3, 0, t, t, 0, 0, 0, 0, 0, 0, -(bb - yp));
            break;
        }
        case 'F':
            if (!(m = New_Wall_Model(2, 1))) return nullptr;
            Node(m, 0, 1, 0, h / 2);
            Node(m, 1, 1, b, h / 2);
            Line(m, 0, 0, 1, h, h, 0, 0, 0, 0, 0, 0);
            break;
        default: return nullptr;
    }
    return m;
}
