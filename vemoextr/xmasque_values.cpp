// Section values of a mask from the integration kernels with a constant and a linear law.
#include "vemoextr/xmasque_values.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

// Computes areas, centroids, second moments, warping values, mean pre-strain and
// tension/compression resultants of a mask by feeding artificial stress laws to the integration
// kernels. A constant law turns the force N into an area and the moments into first moments, while
// a linear law turns them into second moments. Each entry point prepares the mask first, then
// loops over the groups or hands over to the internal force calculation. The axes and law pieces
// live in the shared mask, so code that turns or empties them puts them back before returning.
constexpr double kHalfPi = 1.5707963267948966;

// σ = 1 everywhere: areas and first moments.
SSL_LAW Constant_Law() {
    SSL_LAW law{};
    law.plane = {0.0, 1.0, 0.0, 0.0};
    law.count = 1;
    law.segments[0].upper = SSL_FLOAT_MAX;
    law.segments[0].kind = 0;
    law.segments[0].c4 = 1.0;
    law.segments[0].c6 = 1.0;
    return law;
}

// σ = ε = eps0 + kappa y': second moments (eps0 0, kappa 1).
SSL_LAW Linear_Law(double eps0, double kappa) {
    SSL_LAW law{};
    // The plane carries offset and slope, and the single open-ended segment returns the strain
    // unchanged: eps0 2 and kappa 3 give stress 14 at y' = 4.
    law.plane = {0.0, eps0, kappa, 0.0};
    law.count = 1;
    SSL_SEGMENT& s = law.segments[0];
    s.upper = SSL_FLOAT_MAX;
    s.kind = 1;
    s.x0 = 0.0;
    s.c4 = 0.0;
    s.c5 = 1.0;
    s.c6 = 1.0;
    s.c7 = 1.0;
    return law;
}

// Kernel of the group's kind; 0 for a kind outside 0..3.
int Kernel(const MASK_GROUP* g, const SSL_LAW* law, const STRAIN_PLANE* own, MASK_INTEGRATION* acc) {
    const double w = g->scale.weight;
    switch (g->kind) {
        // Only the point and area kernels take the own plane. For circles and lines it is dropped
        // here, so a caller needing B must form it from N and the moments.
        case MASK_GROUP_POINTS: return Integrate_Mask_Points(own, law, g->entries, w, acc, 1);
        case MASK_GROUP_AREA: return Integrate_Mask_Area(own, law, g->entries, w, acc, 1);
        case MASK_GROUP_CIRCLE: return Integrate_Mask_Circle(law, g->centre, g->radius, acc, w, 1);
        case MASK_GROUP_LINES: return Integrate_Mask_Lines(law, g->entries, acc, w, 1);
        default: return 0;
    }
}

// Turns from the saved base, not from the current axes, so repeated calls don't add up. The caller
// restores the base afterwards.
void Turn_Axes(MASK* mask, const MASK_AXES& base, double by) {
    Set_Mask_Axes(mask, base.y0, base.z0, base.angle + by, 0);
    Prepare_Mask(mask, 0);
}

}  // namespace

// Callers rely on a true result to dereference the group and its line without further null checks.
bool Mask_Group_In_Filter(const MASK_GROUP* g, int filter) {
    if (g == nullptr || g->line == nullptr || g->scale.weight == 0.0) return false;
    const int typ = SSL_Typ(g->line);
    if (typ == 1) return (filter & 1) != 0;
    if (typ == 2) {
        return g->scale.apply_steel_factor != 0 ? (filter & 2) != 0 : (filter & 4) != 0;
    }
    return (filter & 0x10000) != 0;
}

int Calc_Mask_Section_Values(MASK* mask, int filter, int depth, MASK_SECTION_VALUES* out) {
    if (out == nullptr) return 0;
    // Cleared before the mask check, so a null mask yields zeros along with the result 0.
    for (double& v : out->v) v = 0.0;
    if (mask == nullptr) return 0;
    // 1000 is neither 1 nor 2, so both later stages run.
    if (depth <= 0) depth = 1000;
    Prepare_Mask(mask, 0);
    int result = 1;
    double A = 0.0, Sy = 0.0, Sz = 0.0;
    const SSL_LAW constant = Constant_Law();
    const SSL_LAW linear = Linear_Law(0.0, 1.0);
    const int n = Count_Mask_Groups(mask);
    for (int i = 0; i < n; ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (!Mask_Group_In_Filter(g, filter)) continue;
        MASK_INTEGRATION m{};
        if (!Kernel(g, &constant, nullptr, &m)) {
            // A failing group is left out of the sums and marks the result 0, but the remaining
            // groups still count.
            result = 0;
            continue;
        }
        A += m.N;
        // M_z has the opposite sign to the first moment: area 2 at y = 3 gives N = 2 and M_z = -6,
        // hence Sy = 6 and y_s = 3.
        Sy += -m.M_z;
        Sz += m.M_y;
    }
    if (depth != 1) {
        for (int i = 0; i < n; ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (!Mask_Group_In_Filter(g, filter)) continue;
            MASK_INTEGRATION m{};
            if (!Kernel(g, &linear, nullptr, &m)) continue;
            // With stress equal to y, the same two moments now deliver ∫y² dA and ∫yz dA.
            out->v[4] += -m.M_z;
            out->v[5] += m.M_y;
        }
        // with the axes turned by +90° the linear law runs along z
        const MASK_AXES base = mask->axes;
        Turn_Axes(mask, base, kHalfPi);
        for (int i = 0; i < n; ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (!Mask_Group_In_Filter(g, filter)) continue;
            MASK_INTEGRATION m{};
            if (!Kernel(g, &linear, nullptr, &m)) continue;
            out->v[3] += -m.M_z;
        }
        // The warping stage below and the caller both expect the original axes, so the turn is
        // undone and the mask prepared again.
        Set_Mask_Axes_Record(mask, &base, 0);
        Prepare_Mask(mask, 0);
    }
    if (depth != 1 && depth != 2) {
        const MASK_AXES base = mask->axes;
        for (int i = 0; i < n; ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (!Mask_Group_In_Filter(g, filter) || !Mask_Group_Has_Strain_Plane(&g->own_plane)) {
                continue;
            }
            STRAIN_PLANE T;
            Transform_Strain_Plane(&g->own_plane, base.y0, base.z0, base.angle, &T);
            double angle = std::atan2(T.k_z, T.k_y);
            double kappa = std::hypot(T.k_y, T.k_z);
            bool turned = std::fabs(angle) > 1e-10 && kappa != 0.0;
            // The linear law varies along y' only, so the axes must point along the gradient of ω.
            // With k_y = 3 and k_z = 4 they turn by 0.927 rad and kappa is 5. A constant ω needs
            // no turn.
            if (turned) {
                Turn_Axes(mask, base, angle);
                // The plane must follow the turn, since the kernel and the formula for B use it in
                // the current axes.
                Transform_Strain_Plane(&T, 0.0, 0.0, angle, &T);
            }
            SSL_LAW omega = Linear_Law(T.eps0, kappa);  // σ = ω
            MASK_INTEGRATION m{};
            Kernel(g, &omega, &T, &m);
            double B = m.B;
            if (g->kind == MASK_GROUP_CIRCLE || g->kind == MASK_GROUP_LINES) {
                // Integrates stress times ω from the resultants; as the stress is ω itself, this
                // is ∫ω² dA.
                B = T.eps0 * m.N + T.k_z * m.M_y - T.k_y * m.M_z;
            }
            out->v[9] += B;
            if (turned) {
                Set_Mask_Axes_Record(mask, &base, 0);
                Prepare_Mask(mask, 0);
            }
        }
    }
    out->v[0] = A;
    double ys = 0.0, zs = 0.0;
    if (A != 0.0) {
        ys = Sy / A;
        zs = Sz / A;
    }
    out->v[1] = ys;
    out->v[2] = zs;
    if (depth != 1) {
        // Parallel-axis shift from the origin to the centroid. With A = 0 the centroid stays at 0
        // and nothing is shifted.
        const double Iyz = out->v[5] - A * ys * zs;
        const double Iy = out->v[3] - A * zs * zs;
        const double Iz = out->v[4] - A * ys * ys;
        double I1 = Iy, I2 = Iz, phi = 0.0;
        // Relative tolerance: below it y and z already count as principal axes, and I1 stays with
        // y even if it is the smaller value.
        if (std::fabs(Iyz) > (std::fabs(Iy) + std::fabs(Iz)) * 1e-10) {
            phi = 0.5 * std::atan2(-2.0 * Iyz, Iy - Iz);
            const double R = std::sqrt(4.0 * Iyz * Iyz + (Iy - Iz) * (Iy - Iz));
            I1 = (Iy + Iz + R) / 2.0;
            I2 = (Iy + Iz - R) / 2.0;
            if (phi >= kHalfPi) {
                phi -= std::numbers::pi;
                std::swap(I1, I2);
            }
            if (phi > kHalfPi / 2.0) {
                phi -= kHalfPi;
                std::swap(I1, I2);
            }
            // Moving the angle by a quarter turn exchanges the axes, so the values swap too. Iy =
            // 1, Iz = 3, Iyz = 1 give phi = -3π/8 and I1 = 3.41, which become π/8 and I1 = 0.59.
            if (phi < -kHalfPi / 2.0) {
                phi += kHalfPi;
                std::swap(I1, I2);
            }
        }
        out->v[6] = I1;
        out->v[7] = I2;
        out->v[8] = phi;
    }
    return result;
}

int Calc_Mask_Mean_Prestrain_Plane(MASK* mask, int filter, STRAIN_PLANE_POLAR* out) {
    if (out == nullptr || mask == nullptr) return 0;
    Prepare_Mask(mask, 0);
    *out = STRAIN_PLANE_POLAR{0.0, 0.0, 0.0, 0.0};
    double A = 0.0, sN = 0.0, sMy = 0.0, sMz = 0.0;
    int result = 1;
    const SSL_LAW constant = Constant_Law();
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (!Mask_Group_In_Filter(g, filter)) continue;
        MASK_INTEGRATION m{};
        if (!Kernel(g, &constant, nullptr, &m)) {
            result = 0;
            continue;
        }
        A += m.N;
        const STRAIN_PLANE_POLAR& pre = g->line->law.prestrain;
        SSL_LAW lin = Linear_Law(pre.eps0, pre.kappa);
        MASK_INTEGRATION p{};
        Kernel(g, &lin, nullptr, &p);
        // N under the pre-strain law is strain times area, so dividing by A later gives a weighted
        // mean: areas 2 and 3 with uniform pre-strains 1 and 6 give 20 / 5 = 4.
        sN += p.N;
        sMy += p.M_y;
        sMz += p.M_z;
    }
    const double f = A > 0.0 ? 1.0 / A : 0.0;
    const double my = f * sMy;
    const double mz = -f * sMz;
    out->eps0 = f * sN;
    out->kappa = std::sqrt(my * my + mz * mz);
    double angle = std::atan2(my, mz);
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    out->angle = angle > 0.0 ? angle : 0.0;
    out->w = 0.0;
    return result;
}

int Calc_Mask_Partial_Resultants(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor,
                                 MASK_PARTIAL_RESULTANTS* out) {
    if (mask == nullptr || plane == nullptr || out == nullptr) return 0;
    *out = MASK_PARTIAL_RESULTANTS{};
    MASK_FORCES f{};
    Prepare_Mask(mask, 0);
    // Emptying the compression pieces leaves forces from tension alone; the second pass does the
    // reverse.
    Prepare_Mask_Stress_Strain_Lines_One_Sided(mask, 1);
    Calc_Mask_Internal_Forces_Raw(mask, plane, &f, steel_factor);
    out->N_t = f.N;
    if (f.N != 0.0) {
        out->y_t = -f.M_z / f.N;
        out->z_t = f.M_y / f.N;
    }
    Prepare_Mask_Stress_Strain_Lines_One_Sided(mask, 2);
    Calc_Mask_Internal_Forces_Raw(mask, plane, &f, steel_factor);
    out->N_c = f.N;
    if (f.N != 0.0) {
        out->y_c = -f.M_z / f.N;
        out->z_c = f.M_y / f.N;
    }
    // Side 0 brings back the full laws, so later calculations on this mask see both tension and
    // compression.
    Prepare_Mask_Stress_Strain_Lines_One_Sided(mask, 0);
    return 1;
}
