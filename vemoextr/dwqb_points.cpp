// Point tables, wall chains, model box and transformation of the thin-walled model.
#include "vemoextr/dwqb_points.h"

#include <algorithm>
#include <cmath>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_model.h"
#include "vemoextr/dwqb_tables.h"

namespace {

DWQB_LINE* Line_From_Head(int number) {
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next)
        if (l->number == number) return l;
    return nullptr;
}

double Reciprocal(double v) { return v != 0.0 ? 1.0 / v : 0.0; }

}  // namespace

int Fill_Querschnitt_Point_Coefficients() {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double* v = t->values;
    const int rows = std::clamp(t->line_count, 0, QUERSCHNITT_MAX_LINES);
    const double alpha = v[QV_ALPHA];
    const double co = std::cos(alpha), si = std::sin(alpha);
    t->row_count = rows;
    t->station_count = QUERSCHNITT_STATIONS_PER_LINE * rows;
    t->point_count = QUERSCHNITT_POINTS_PER_LINE * rows;
    t->cos_alpha = co;
    t->sin_alpha = si;
    t->ref_alpha = alpha;
    t->ref_y_s = v[QV_Y_S];
    t->ref_z_s = v[QV_Z_S];
    t->ref_y_m = v[QV_Y_M];
    t->ref_z_m = v[QV_Z_M];
    const double inv_A = Reciprocal(v[QV_A]);
    const double inv_I1 = Reciprocal(v[QV_I_1]);
    const double inv_I2 = Reciprocal(v[QV_I_2]);
    const double inv_IT = Reciprocal(v[QV_I_T]);
    const double inv_Iw = std::fabs(v[QV_I_W]) > 1e-10 ? 1.0 / v[QV_I_W] : 0.0;
    for (int row = 0; row < rows; ++row) {
        const double th = t->line_thickness[row];
        const double inv_t = th > 0.0 ? 1.0 / th : 0.0;
        DWQB_LINE* line = Line_From_Head(t->line_number[row]);
        if (line == nullptr) return 10;
        const DWQB_LINE_ANALYSIS* la = Get_DWQB_Line_Analysis(line);
        const double q_t = la ? la->q_t : 0.0;
        const double w_a = la ? la->omega_a : line->omega_start;
        const double w_e = la ? la->omega_e : line->omega_end;
        t->row_q_t[row] = q_t;
        t->row_omega_start[row] = w_a;
        t->row_omega_end[row] = w_e;
        const int ns = t->line_start[row], ne = t->line_end[row];
        const bool nodes_ok = ns >= 0 && ns < t->node_count && ne >= 0 && ne < t->node_count;
        const double ya = nodes_ok ? t->node_y[ns] : 0.0, za = nodes_ok ? t->node_z[ns] : 0.0;
        const double ye = nodes_ok ? t->node_y[ne] : 0.0, ze = nodes_ok ? t->node_z[ne] : 0.0;
        const double dy = ye - ya, dz = ze - za, L = std::hypot(dy, dz);
        // Offset of the face a = +1 from the centre line: t/2 along the normal (-dz, dy)/L.
        const double oy = L > 0.0 ? -dz / L * th / 2.0 : 0.0;
        const double oz = L > 0.0 ? dy / L * th / 2.0 : 0.0;
        const bool no_normal = line->kind == DWQB_LINE_IGNORED;
        for (int k = 0; k < QUERSCHNITT_STATIONS_PER_LINE; ++k) {
            const int st = QUERSCHNITT_STATIONS_PER_LINE * row + k;
            const double qy = la ? la->q_vy[k] : 0.0, qz = la ? la->q_vz[k] : 0.0;
            // Flows of forces along the principal axes.
            const double q1 = qy * co + qz * si, q2 = -qy * si + qz * co;
            t->station_q_vy[st] = q1;
            t->station_q_vz[st] = q2;
            t->station_q_w[st] = la ? la->q_w[k] : 0.0;
            const double f = 0.1 * k;
            const double omega = w_a + f * (w_e - w_a);
            for (int p = 0; p < 3; ++p) {
                const int idx = QUERSCHNITT_POINTS_PER_LINE * row + 3 * k + p;
                const double side = p == 0 ? 0.0 : (p == 1 ? 1.0 : -1.0);
                const double y = ya + f * dy + side * oy, z = za + f * dz + side * oz;
                t->point_y[idx] = y;
                t->point_z[idx] = z;
                t->point_omega[idx] = omega;
                t->point_t[idx] = th;
                const double ry = y - v[QV_Y_S], rz = z - v[QV_Z_S];
                const double xi = ry * co + rz * si, eta = -ry * si + rz * co;
                t->point_c_n[idx] = no_normal ? 0.0 : inv_A;
                t->point_c_my[idx] = no_normal ? 0.0 : eta * inv_I1;
                t->point_c_mz[idx] = no_normal ? 0.0 : -xi * inv_I2;
                t->point_c_b[idx] = omega * inv_Iw;
                t->point_c_vy[idx] = q1 * inv_t;
                t->point_c_vz[idx] = q2 * inv_t;
                // St. Venant stress t / I_T at the faces, opposite in sign.
                t->point_c_t[idx] = q_t * inv_t - side * th * inv_IT;
                t->point_c_tw[idx] = t->station_q_w[st] * inv_t;
            }
        }
    }
    return 0;
}

int Copy_DWQB_Chains_to_Tables() {
    QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const int rows = std::clamp(t->row_count, 0, QUERSCHNITT_MAX_LINES);
    for (int row = 0; row < rows; ++row) {
        t->row_ct[row] = 0.0;
        t->row_kind[row] = -2;
        const DWQB_LINE* l = Line_From_Head(t->line_number[row]);
        if (l == nullptr) return 11;
        int kind;
        switch (l->chain_kind) {
            case 1: kind = 1; break;  // start connected: outstand free at the end node
            case 2: kind = 0; break;  // end connected: outstand free at the start node
            case 3: kind = 2; break;  // internal part
            default: continue;
        }
        t->row_kind[row] = kind;
        t->row_ct[row] = l->t_flat != 0.0 ? std::fabs(l->c_flat / l->t_flat) : 0.0;
        t->row_start_point[row] = QUERSCHNITT_POINTS_PER_LINE * l->chain_first + (l->chain_start_rev == 1 ? 30 : 0);
        t->row_end_point[row] = QUERSCHNITT_POINTS_PER_LINE * l->chain_last + (l->chain_end_fwd == 1 ? 30 : 0);
        t->row_end_fraction[row][0] = l->red_start;
        t->row_end_fraction[row][1] = l->red_end;
    }
    return 0;
}

int Get_DWQB_Model_Box(double* y_min, double* z_min, double* y_max, double* z_max) {
    const QUERSCHNITT_TABLES* t = Get_Querschnitt_Tables();
    const double* v = t->values;
    double b[4] = {v[QV_Y_MIN], v[QV_Z_MIN], v[QV_Y_MAX], v[QV_Z_MAX]};
    int result = 0;
    if (!(b[0] < b[2] && b[1] < b[3])) {
        result = 1;
        bool first = true;
        b[0] = b[1] = b[2] = b[3] = 0.0;
        for (const DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
            if (l->start_node == nullptr || l->end_node == nullptr) continue;
            const double dy = l->end_node->y - l->start_node->y, dz = l->end_node->z - l->start_node->z;
            const double L = std::hypot(dy, dz), h = l->t_mean / 2.0;
            const double py = L > 0.0 ? std::fabs(h * dz / L) : h;
            const double pz = L > 0.0 ? std::fabs(h * dy / L) : h;
            for (const DWQB_NODE* n : {l->start_node, l->end_node}) {
                if (first) {
                    b[0] = n->y - py;
                    b[2] = n->y + py;
                    b[1] = n->z - pz;
                    b[3] = n->z + pz;
                    first = false;
                } else {
                    b[0] = std::min(b[0], n->y - py);
                    b[2] = std::max(b[2], n->y + py);
                    b[1] = std::min(b[1], n->z - pz);
                    b[3] = std::max(b[3], n->z + pz);
                }
            }
        }
    }
    if (y_min) *y_min = b[0];
    if (z_min) *z_min = b[1];
    if (y_max) *y_max = b[2];
    if (z_max) *z_max = b[3];
    return result;
}

int Transform_DWQB_Model(const double mr[3]) {
    if (mr == nullptr) return 0;
    const double co = std::cos(mr[2]), si = std::sin(mr[2]);
    for (DWQB_NODE* n = Get_DWQB_First_Node(); n != nullptr; n = n->next) {
        const double y1 = n->y + mr[0], z1 = n->z + mr[1];
        n->y = y1 * co - z1 * si;
        n->z = y1 * si + z1 * co;
    }
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        if (l->start_node == nullptr || l->end_node == nullptr) continue;
        const DWQB_LINE_OUTLINE old = l->outline;
        const double t_start = 2.0 * (old.t_half_mean - old.t_half_slope);
        const double t_end = 2.0 * (old.t_half_mean + old.t_half_slope);
        Init_Line_Outline(l->start_node->y, l->start_node->z, l->end_node->y, l->end_node->z, old.sagitta, t_start,
                          t_end, 0.001, &l->outline);
        l->length = l->outline.length;
    }
    return 1;
}

int Get_DWQB_Line_Chain(int number, int* chain_kind, int* chain_first, int* chain_start_rev, double* red_start,
                        int* chain_last, int* chain_end_fwd, double* red_end, double* c_flat, double* t_flat) {
    const DWQB_LINE* l = Line_From_Head(number);
    if (l == nullptr) return 0;
    if (chain_kind) *chain_kind = l->chain_kind;
    if (chain_first) *chain_first = l->chain_first;
    if (chain_start_rev) *chain_start_rev = l->chain_start_rev;
    if (red_start) *red_start = l->red_start;
    if (chain_last) *chain_last = l->chain_last;
    if (chain_end_fwd) *chain_end_fwd = l->chain_end_fwd;
    if (red_end) *red_end = l->red_end;
    if (c_flat) *c_flat = l->c_flat;
    if (t_flat) *t_flat = l->t_flat;
    return 1;
}
