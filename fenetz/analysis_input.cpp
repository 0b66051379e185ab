#include "fenetz/analysis_input.h"

#include "fenetz/model_type.h"
#include "fenetz/solver_model.h"

#include <cmath>
#include <cstdio>

namespace {

FEM_INPUT& input = FEM_Input();

}  // namespace

FEM_INPUT& FEM_Input() {
    static FEM_INPUT& blocks = *new FEM_INPUT;  // never destroyed: used up to the end of the process
    return blocks;
}
void Reset_FEM_Input() { input = FEM_INPUT{}; }

void Select_By_Model(const double v[6], double out[3]) {
    if (FEM_Model_Type().system == 2) {
        out[0] = v[0];
        out[1] = v[1];
        out[2] = v[5];
    } else {
        out[0] = v[2];
        out[1] = v[3];
        out[2] = v[4];
    }
}

int Find_Material_Index(int area_number) {
    for (std::size_t i = 0; i < input.materials.size(); ++i)
        if (input.materials[i].number == area_number) return static_cast<int>(i);
    return 0;
}

int Get_Material_Values(int index, double x, double y, int* kind, double* E, double* nu, double* t, double further[4]) {
    if (index < 0 || index >= static_cast<int>(input.materials.size())) return 0;
    const FEM_MATERIAL& m = input.materials[static_cast<std::size_t>(index)];
    if (kind) *kind = m.kind;
    if (E) *E = m.E;
    if (nu) *nu = m.nu;
    if (t) *t = m.t0 + m.tx * x + m.ty * y;
    if (further)
        for (int i = 0; i < 4; ++i) further[i] = m.further[i];
    return 1;
}

int Get_Material_Orthotropic_Values(int index, double* E2, double* G, double* angle) {
    if (index < 0 || index >= static_cast<int>(input.materials.size())) return 0;
    const FEM_MATERIAL& m = input.materials[static_cast<std::size_t>(index)];
    *E2 = m.E2;
    *G = m.G;
    *angle = m.angle;
    return 1;
}

int Find_PointSupport(int point, double out[3]) {
    for (const auto& r : input.point_supports)
        if (r.point == point) {
            Select_By_Model(r.k, out);
            return 1;
        }
    out[0] = out[1] = out[2] = 0.0;
    return 0;
}

int Find_SlantSupport(int point, double* angle, double out[3]) {
    for (const auto& r : input.slant_supports)
        if (r.point == point) {
            *angle = r.angle;
            Select_By_Model(r.k, out);
            return 1;
        }
    *angle = 0.0;
    out[0] = out[1] = out[2] = 0.0;
    return 0;
}

int Find_BeamJoint(int key, int end, double out[3]) {
    for (const auto& r : input.beam_joints)
        if (r.key == key) {
            const double* v = end == 0 ? r.end1 : r.end2;
            if (v[0] < 1.0 || v[1] < 1.0 || v[2] < 1.0) {
                for (int i = 0; i < 3; ++i) out[i] = v[i];
                return 1;
            }
            return 0;
        }
    return 0;
}

int Find_PointLoad(int load_case, int point, double out[3]) {
    for (const auto& r : input.point_loads)
        if (r.load_case == load_case && r.point == point) {
            Select_By_Model(r.v, out);
            return 1;
        }
    out[0] = out[1] = out[2] = 0.0;
    return 0;
}

int Find_AreaLoad(int load_case, int area, double x, double y, double out[2]) {
    const bool plane = FEM_Model_Type().system == 2;
    for (const auto& r : input.area_loads) {
        if (r.load_case != load_case || r.area != area) continue;
        if (plane) {
            out[0] = r.p[0][0] + r.p[0][1] * x + r.p[0][2] * y;
            out[1] = r.p[1][0] + r.p[1][1] * x + r.p[1][2] * y;
            return (r.p[0][1] != 0 || r.p[0][2] != 0 || r.p[1][1] != 0 || r.p[1][2] != 0) ? 2 : 1;
        }
        out[0] = r.p[2][0] + r.p[2][1] * x + r.p[2][2] * y;
        return (r.p[2][1] != 0 || r.p[2][2] != 0) ? 2 : 1;
    }
    out[0] = 0.0;
    if (plane) out[1] = 0.0;
    return 0;
}

int Find_HoleBearing_Load(int load_case, const FEM_NODE* node, double out[3]) {
    if (FEM_Model_Type().system != 2 || node == nullptr) return 0;
    for (const auto& r : input.hole_bearings) {
        if (r.load_case != load_case) continue;
        for (const auto& s : r.shares)
            if (s.node == node) {
                out[0] = s.fx;
                out[1] = s.fy;
                out[2] = s.m;
                return 1;
            }
    }
    return 0;
}

void Distribute_HoleBearing_Load(FEM_HOLEBEARING* bearing) {
    if (bearing == nullptr) return;
    bearing->shares.clear();
    bearing->count = 0;
    const double F = std::hypot(bearing->Fx, bearing->Fy);
    if (bearing->hole == nullptr || !(F > 0.0)) return;
    const double ux = bearing->Fx / F, uy = bearing->Fy / F;
    double Sx = 0.0, Sy = 0.0;
    for (const FEM_HOLE_SEGMENT& s : bearing->hole->segments) {
        if (!s.node) continue;
        const double g = s.nx * ux + s.ny * uy;
        if (!(g > 0.0)) continue;
        const double w = g * g * s.weight;
        FEM_HOLEBEARING_NODE share;
        share.node = s.node;
        share.fx = s.nx * w;
        share.fy = s.ny * w;
        Sx += share.fx;
        Sy += share.fy;
        bearing->shares.push_back(share);
    }
    const double S = std::hypot(Sx, Sy);
    // No node faces the force (or the faces carry no weight): nothing can be spread.
    if (bearing->shares.empty() || !(S > 0.0)) {
        bearing->shares.clear();
        return;
    }
    const double scale = F / S;
    double sum_x = 0.0, sum_y = 0.0;
    for (auto& s : bearing->shares) {
        s.fx *= scale;
        s.fy *= scale;
        sum_x += s.fx;
        sum_y += s.fy;
    }
    const double k = static_cast<double>(bearing->shares.size());
    const double dFx = (bearing->Fx - sum_x) / k, dFy = (bearing->Fy - sum_y) / k;
    double moment = 0.0;
    for (auto& s : bearing->shares) {
        s.fx += dFx;
        s.fy += dFy;
        moment += dFx * (s.node->y - bearing->hole->cy) - dFy * (s.node->x - bearing->hole->cx);
    }
    moment /= k;
    for (auto& s : bearing->shares) s.m = moment;
    bearing->count = static_cast<int>(bearing->shares.size());
}
