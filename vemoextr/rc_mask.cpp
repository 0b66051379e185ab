// Reinforced-concrete sections on masks: building the mask and its five evaluations.
#include "vemoextr/rc_mask.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_extremes.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_values.h"

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;
constexpr double kFar = 1e10;
constexpr int kConcreteGroups = 1;  // group filter of the typ-1 (concrete) lines
constexpr int kCirclePoints = 32;

const ITERATION_OPTIONS kOptions{1e-6, 100};

// Edge strains and angles that are not numbers have no state: refused before integrating.
bool Is_Finite_Input(const STRAIN_PLANE_POLAR& p) {
    return std::isfinite(p.angle) && std::isfinite(p.eps0) && std::isfinite(p.kappa);
}

STRESS_STRAIN_LINE* Line_Copy(const STRESS_STRAIN_LINE* given, const char* builtin) {
    const STRESS_STRAIN_LINE* src = given != nullptr ? given : Find_Builtin_Stress_Strain_Line(builtin);
    STRESS_STRAIN_LINE* copy = Copy_Stress_Strain_Line(src);
    if (copy != nullptr) {
        copy->header.id = 0;
        copy->header.refcount = 0;
    }
    return copy;
}

// Centroid of the concrete into the record (fields y_s, z_s); false without concrete values.
bool Concrete_Centroid(MASK* mask, RC_MASK_RESULT* r, double& ys, double& zs) {
    MASK_SECTION_VALUES v{};
    if (!Calc_Mask_Section_Values(mask, kConcreteGroups, 1, &v)) return false;
    ys = v.v[1];
    zs = v.v[2];
    r->value[RC_CENTROID_Y] = ys;
    r->value[RC_CENTROID_Z] = zs;
    return true;
}

// Forces about the centroid moved to the mask origin.
void To_Origin(MASK_FORCES* F, double ys, double zs) {
    F->M_y += zs * F->N;
    F->M_z -= ys * F->N;
}

// Fields N, M_y, M_z: f times the resultants about the centroid.
void Store_Resultants(RC_MASK_RESULT* r, const MASK_FORCES& R, double ys, double zs, double f) {
    r->value[RC_N] = f * R.N;
    r->value[RC_M_Y] = f * (R.M_y - zs * R.N);
    r->value[RC_M_Z] = f * (R.M_z + ys * R.N);
}

bool Store_Extremes(MASK* mask, const STRAIN_PLANE_POLAR& P, RC_MASK_RESULT* r) {
    MASK_STRAIN_EXTREMES x{};
    if (!Calc_Mask_Strain_Extremes(mask, &P, &x)) return false;
    r->value[RC_STEEL_MIN] = x.min2;
    r->value[RC_CONCRETE_MIN] = x.min1;
    r->value[RC_CONCRETE_MAX] = x.max1;
    r->value[RC_STEEL_MAX] = x.max2;
    return true;
}

bool Store_Neutral_Line(MASK* mask, const STRAIN_PLANE_POLAR& P, RC_MASK_RESULT* r) {
    double n[3] = {0, 0, 0};
    if (!Calc_Strain_Plane_Neutral_Axis(mask, &P, n)) return false;
    r->value[RC_NEUTRAL_ANGLE] = n[0] * kDeg;
    r->value[RC_NEUTRAL_Y] = n[1];
    r->value[RC_NEUTRAL_Z] = n[2];
    return true;
}

void Store_Plane(const STRAIN_PLANE_POLAR& P, RC_MASK_RESULT* r) {
    r->value[RC_EPS0] = P.eps0;
    r->value[RC_PLANE_ANGLE] = P.angle * kDeg;
}

// The 32 points of a circle group, placed so that the 32-gon has the circle's area.
void Circle_Points(const MASK_GROUP* g, double* y, double* z) {
    const double a = 2.0 * std::numbers::pi / kCirclePoints;
    const double r = g->radius;
    const double rho = std::fabs(r) * std::sqrt(a / std::sin(a));
    const double sense = r < 0.0 ? -1.0 : 1.0;
    for (int k = 0; k < kCirclePoints; ++k) {
        y[k] = g->centre->y + rho * std::cos(sense * k * a);
        z[k] = g->centre->z + rho * std::sin(sense * k * a);
    }
}

// Calls visit(group, y, z) for every evaluation point in order; false on a broken group.
template <class Visit>
bool For_Each_Point(MASK* mask, Visit visit) {
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (g == nullptr) return false;
        switch (g->kind) {
            case MASK_GROUP_POINTS: {
                const int n = Count_Mask_Group_Points(g);
                if (n <= 0) return false;
                for (int k = 0; k < n; ++k) {
                    const MASK_GROUP_ENTRY* e = Get_Mask_Group_Point(g, k);
                    if (e == nullptr || e->item == nullptr) return false;
                    const auto* p = static_cast<const MASK_POINT*>(e->item);
                    visit(g, p->y, p->z);
                }
                break;
            }
            case MASK_GROUP_AREA: {
                const int n = Count_Mask_Area_Edges(g);
                if (n <= 0) return false;
                for (int k = 0; k < n; ++k) {
                    const MASK_EDGE* e = Get_Mask_Area_Edge(g, k);
                    if (e == nullptr || e->start == nullptr) return false;
                    visit(g, e->start->y, e->start->z);
                }
                break;
            }
            case MASK_GROUP_CIRCLE: {
                if (g->centre == nullptr) return false;
                double y[kCirclePoints], z[kCirclePoints];
                Circle_Points(g, y, z);
                for (int k = 0; k < kCirclePoints; ++k) visit(g, y[k], z[k]);
                break;
            }
            case MASK_GROUP_LINES: {
                const int n = Count_Mask_Group_Lines(g);
                if (n <= 0) return false;
                for (int k = 0; k < n; ++k) {
                    const MASK_GROUP_ENTRY* e = Get_Mask_Group_Line(g, k);
                    const auto* edge = e != nullptr ? static_cast<const MASK_EDGE*>(e->item) : nullptr;
                    if (edge == nullptr || edge->start == nullptr || edge->end == nullptr) return false;
                    visit(g, edge->start->y, edge->start->z);
                    visit(g, edge->end->y, edge->end->z);
                }
                break;
            }
            default: return false;
        }
    }
    return true;
}

}  // namespace

MASK* Make_RC_Mask(int number, int n_outline, const double* y, const double* z, int n_bars, const double* bar_y,
                   const double* bar_z, const double* bar_area, const STRESS_STRAIN_LINE* concrete,
                   const STRESS_STRAIN_LINE* steel) {
    if (n_outline > 2 && (y == nullptr || z == nullptr || concrete == nullptr)) return nullptr;
    if (n_bars > 0 && (bar_y == nullptr || bar_z == nullptr || bar_area == nullptr || steel == nullptr)) return nullptr;
    // Coordinates and areas that are not numbers, and negative bar areas, describe no section.
    for (int i = 0; i < n_outline && y != nullptr && z != nullptr; ++i)
        if (!std::isfinite(y[i]) || !std::isfinite(z[i])) return nullptr;
    for (int i = 0; i < n_bars; ++i)
        if (!std::isfinite(bar_y[i]) || !std::isfinite(bar_z[i]) || !std::isfinite(bar_area[i]) || bar_area[i] < 0.0)
            return nullptr;
    MASK* mask = New_Mask(number, 0);
    if (mask == nullptr) return nullptr;
    auto fail = [&]() -> MASK* {
        Free_Mask(mask);
        return nullptr;
    };
    STRESS_STRAIN_LINE* c = Line_Copy(concrete, "B25");
    if (c == nullptr) return fail();
    if (!Add_Mask_Stress_Strain_Line(mask, c)) {
        Free_Stress_Strain_Line(c);
        return fail();
    }
    STRESS_STRAIN_LINE* s = Line_Copy(steel, "BSt 500 SA");
    if (s == nullptr) return fail();
    if (!Add_Mask_Stress_Strain_Line(mask, s)) {
        Free_Stress_Strain_Line(s);
        return fail();
    }
    if (n_outline > 2) {
        MASK_GROUP* area = New_Mask_Area_Group(1, c);
        if (area == nullptr) return fail();
        if (!Add_Mask_Group(mask, area)) {
            Free_Mask_Group(area);
            return fail();
        }
        std::vector<MASK_POINT*> pts;
        for (int i = 0; i < n_outline; ++i) {
            MASK_POINT* p = New_Mask_Point(i + 1, y[i], z[i]);
            if (p == nullptr || !Add_Mask_Point(mask, p)) {
                Free_Mask_Point(p);
                return fail();
            }
            pts.push_back(p);
        }
        for (int i = 0; i < n_outline; ++i) {
            MASK_EDGE* e = New_Mask_Edge(i + 1, pts[i], pts[(i + 1) % n_outline], 0.0);
            if (e == nullptr) return fail();
            if (!Add_Mask_Edge(mask, e)) {
                Free_Mask_Edge(e);
                return fail();
            }
            if (!Add_Mask_Area_Edge(area, e)) return fail();
        }
    }
    for (int i = 0; i < n_bars; ++i) {
        MASK_POINT* p = New_Mask_Point(i + 1, bar_y[i], bar_z[i]);
        if (p == nullptr || !Add_Mask_Point(mask, p)) {
            Free_Mask_Point(p);
            return fail();
        }
        MASK_GROUP* g = New_Mask_Point_Group(i + 2, s);
        if (g == nullptr) return fail();
        // The bars are the reinforcement a design scales: the steel factor applies to them.
        const MASK_GROUP_SCALE scaled{1, 1.0};
        Swap_Mask_Group_Scale(nullptr, g, &scaled);
        if (!Add_Mask_Group(mask, g)) {
            Free_Mask_Group(g);
            return fail();
        }
        if (Add_Mask_Group_Point(g, p, bar_area[i]) == nullptr) return fail();
    }
    return mask;
}

int Iterate_RC_Mask_to_Forces(MASK* mask, const MASK_FORCES* target, STRAIN_PLANE_POLAR* out) {
    FORCE_PLANE_RESULT fr{};
    if (!Iterate_Mask_to_Forces_Ex(mask, target, 1.0, &kOptions, &fr, 0)) return 0;
    if (out != nullptr) *out = fr.plane;
    return 1;
}

int Calc_RC_Point_Results(MASK* mask, const STRAIN_PLANE_POLAR* plane, RC_MASK_RESULT* r) {
    if (mask == nullptr || plane == nullptr || r == nullptr) return 0;
    int index = 0;
    bool ok = true;
    const bool complete = For_Each_Point(mask, [&](const MASK_GROUP* g, double y, double z) {
        if (index >= RC_RESULT_POINTS) return;
        double eps = 0.0, sigma = 0.0;
        Calc_Strain_at_Point(nullptr, plane, y, z, &eps);
        if (!Calc_Stress_Strain_Line_Stress(g->line, eps, &sigma)) ok = false;
        r->strain[index] = eps;
        r->stress[index] = sigma;
        ++index;
    });
    return complete && ok ? 1 : 0;
}

int Find_RC_Extreme_Points(MASK* mask, const STRAIN_PLANE_POLAR* plane, RC_MASK_RESULT* r) {
    if (mask == nullptr || plane == nullptr || r == nullptr) return 0;
    double* v = r->value;
    if (Count_Mask_Groups(mask) == 0) {
        v[RC_SCRATCH] = v[RC_STEEL_MIN] = kFar;
        v[RC_CONCRETE_MIN] = v[RC_CONCRETE_MAX] = 0.0;
        return 1;
    }
    double c_eps = kFar, c_y = 0, c_z = 0, s_eps = -kFar, s_y = 0, s_z = 0;
    const bool ok = For_Each_Point(mask, [&](const MASK_GROUP* g, double y, double z) {
        double eps = 0.0;
        Calc_Strain_at_Point(nullptr, plane, y, z, &eps);
        if (g->kind == MASK_GROUP_POINTS || g->kind == MASK_GROUP_LINES) {
            if (eps > s_eps) {
                s_eps = eps;
                s_y = y;
                s_z = z;
            }
        } else if (eps < c_eps) {
            c_eps = eps;
            c_y = y;
            c_z = z;
        }
    });
    if (!ok) return 0;
    // Slots 14-15 take the most compressed concrete point, 16-17 the most stretched steel point.
    if (c_eps < 0.0 && s_eps > 0.0) {
        v[RC_SCRATCH] = c_y;
        v[RC_STEEL_MIN] = c_z;
        v[RC_CONCRETE_MIN] = s_y;
        v[RC_CONCRETE_MAX] = s_z;
    } else if (s_eps >= 0.0 && c_eps > 0.0) {
        v[RC_SCRATCH] = v[RC_STEEL_MIN] = 0.0;
        v[RC_CONCRETE_MIN] = s_y;
        v[RC_CONCRETE_MAX] = s_z;
    } else if (s_eps < 0.0) {
        v[RC_SCRATCH] = c_y;
        v[RC_STEEL_MIN] = c_z;
        v[RC_CONCRETE_MIN] = v[RC_CONCRETE_MAX] = 0.0;
    }
    return 1;
}

int Calc_RC_Edge_Strain_State(MASK* mask, const STRAIN_PLANE_POLAR* input, int flags, RC_MASK_RESULT* r) {
    if (mask == nullptr || input == nullptr || r == nullptr || !Is_Finite_Input(*input)) return 0;
    STRAIN_PLANE_POLAR P{};
    if (!Calc_Mask_Edge_Strain_Plane(mask, input, flags, &P)) return 0;
    MASK_FORCES R{};
    if (!Calc_Mask_Internal_Forces(mask, &P, 1.0, &R)) return 0;
    Store_Plane(P, r);
    double ys = 0, zs = 0;
    if (!Concrete_Centroid(mask, r, ys, zs)) return 0;
    Store_Resultants(r, R, ys, zs, 1.0);
    if (!Store_Extremes(mask, P, r) || !Store_Neutral_Line(mask, P, r)) return 0;
    return Calc_RC_Point_Results(mask, &P, r);
}

int Calc_RC_Force_State(MASK* mask, MASK_FORCES* forces, RC_MASK_RESULT* r) {
    if (mask == nullptr || forces == nullptr || r == nullptr) return 0;
    double ys = 0, zs = 0;
    if (!Concrete_Centroid(mask, r, ys, zs)) return 0;
    To_Origin(forces, ys, zs);
    FORCE_PLANE_RESULT fr{};
    if (!Iterate_Mask_to_Forces_Ex(mask, forces, 1.0, &kOptions, &fr, 0)) return 0;
    STRAIN_PLANE_POLAR P = fr.plane;
    MASK_STRAIN_UTILISATION u{};
    if (!Calc_Mask_Strain_Utilisation(mask, &P, &u)) return 0;
    if (u.largest_end > 1.0) {
        // Slightly beyond the strain limits: the limit plane of the same direction answers.
        if (u.largest_end >= 1.2) return 0;
        STRAIN_RESULT L{};
        if (!Iterate_Mask_Strain_Plane(mask, forces, 1.0, &kOptions, &L, 0) || !(L.load_factor > 0.995)) return 0;
        P = L.plane;
    }
    Store_Plane(P, r);
    if (!Store_Extremes(mask, P, r)) return 0;
    MASK_FORCES R{};
    if (!Calc_Mask_Internal_Forces(mask, &P, 1.0, &R)) return 0;
    *forces = R;
    Store_Resultants(r, R, ys, zs, 1.0);
    if (!Store_Neutral_Line(mask, P, r)) return 0;
    return Calc_RC_Point_Results(mask, &P, r);
}

int Calc_RC_Limit_State(MASK* mask, MASK_FORCES* forces, RC_MASK_RESULT* r) {
    if (mask == nullptr || forces == nullptr || r == nullptr) return 0;
    double ys = 0, zs = 0;
    if (!Concrete_Centroid(mask, r, ys, zs)) return 0;
    To_Origin(forces, ys, zs);
    STRAIN_RESULT L{};
    if (!Iterate_Mask_Strain_Plane(mask, forces, 1.0, &kOptions, &L, 0)) return 0;
    const double lambda = L.load_factor;
    Store_Resultants(r, L.forces, ys, zs, lambda != 0.0 ? 1.0 / lambda : 0.0);
    r->value[RC_LOAD_FACTOR] = lambda;
    Store_Plane(L.plane, r);
    if (!Store_Extremes(mask, L.plane, r) || !Store_Neutral_Line(mask, L.plane, r)) return 0;
    return Calc_RC_Point_Results(mask, &L.plane, r);
}

namespace {

double Required_Safety(double given, double largest_steel_strain) {
    if (given >= 0.0001) return given;
    const double s = 0.11666666666666665 * largest_steel_strain;
    if (s >= 0.35) return 1.75;
    return s >= 0.0 ? 2.1 - s : 2.1;
}

// Fields of a design at steel factor omega with its limit state.
int Store_Design(MASK* mask, const STRAIN_RESULT& L, double omega, double ys, double zs, RC_MASK_RESULT* r) {
    r->value[RC_LOAD_FACTOR] = L.load_factor;
    Store_Plane(L.plane, r);
    r->value[RC_STEEL_FACTOR] = omega;
    MASK_FORCES R{};
    if (!Calc_Mask_Internal_Forces(mask, &L.plane, omega, &R)) return 0;
    Store_Resultants(r, R, ys, zs, L.load_factor != 0.0 ? 1.0 / L.load_factor : 0.0);
    if (!Store_Extremes(mask, L.plane, r)) return 0;
    return Calc_RC_Point_Results(mask, &L.plane, r);
}

// The one-step design: scale the smallest factor by the reserve of its limit state.
int Design_Attempt(MASK* mask, MASK_FORCES* forces, const DESIGN_LIMITS* limits, double A, double ys, double zs,
                   RC_MASK_RESULT* r) {
    const double omega0 = limits->smallest, As = limits->third;
    if (!(omega0 >= 0.0001) || !(As > 0.0) || !(A >= 0.0001)) return 0;
    STRAIN_RESULT L0{};
    if (!Iterate_Mask_Strain_Plane(mask, forces, omega0, &kOptions, &L0, 0)) return 0;
    MASK_STRAIN_EXTREMES x{};
    if (!Calc_Mask_Strain_Extremes(mask, &L0.plane, &x)) return 0;
    const double gamma = Required_Safety(limits->safety, x.max2);
    const double ratio = L0.load_factor / gamma;
    if (ratio <= 1.0) return 0;
    const double omega = (A / As) * 0.01 * ((As / A) * (100.0 * omega0) / ratio);
    STRAIN_RESULT L{};
    if (!Iterate_Mask_Strain_Plane(mask, forces, omega, &kOptions, &L, 0)) return 0;
    return Store_Design(mask, L, omega, ys, zs, r);
}

}  // namespace

int Design_RC_Steel_Factor(MASK* mask, MASK_FORCES* forces, const DESIGN_LIMITS* limits, const double section[3],
                           RC_MASK_RESULT* r) {
    if (mask == nullptr || forces == nullptr || limits == nullptr || section == nullptr || r == nullptr) return 0;
    return Design_Attempt(mask, forces, limits, section[0], section[1], section[2], r);
}

int Design_RC_Steel_Factor_Ex(MASK* mask, MASK_FORCES* forces, const DESIGN_LIMITS* limits, RC_MASK_RESULT* r) {
    if (mask == nullptr || forces == nullptr || limits == nullptr || r == nullptr) return 0;
    MASK_SECTION_VALUES v{};
    if (!Calc_Mask_Section_Values(mask, kConcreteGroups, 1, &v)) return 0;
    const double A = v.v[0], ys = v.v[1], zs = v.v[2];
    r->value[RC_CENTROID_Y] = ys;
    r->value[RC_CENTROID_Z] = zs;
    To_Origin(forces, ys, zs);
    if (Design_Attempt(mask, forces, limits, A, ys, zs, r)) return 1;
    DESIGN_LIMITS d = *limits;
    if (d.safety < 0.0001) d.safety = 0.0;
    DESIGN_RESULT D{};
    if (!Design_Mask_Steel_Factor(mask, forces, &d, &kOptions, &D) || (D.design_status & 0x1000) != 0) return 0;
    return Store_Design(mask, D.strain, D.steel_factor, ys, zs, r);
}

int Calc_RC_Lever_Arm(MASK* mask, const STRAIN_PLANE_POLAR* input, int flags, RC_MASK_RESULT* r) {
    if (mask == nullptr || input == nullptr || r == nullptr || !Is_Finite_Input(*input)) return 0;
    double* v = r->value;
    STRAIN_PLANE_POLAR P{};
    if (!Calc_Mask_Edge_Strain_Plane(mask, input, flags, &P)) return 0;
    MASK_PARTIAL_RESULTANTS pr{};
    if (!Calc_Mask_Partial_Resultants(mask, &P, 1.0, &pr)) return 0;
    v[RC_N] = pr.N_t;
    v[RC_M_Y] = pr.y_t;
    v[RC_M_Z] = pr.z_t;
    v[RC_LOAD_FACTOR] = pr.N_c;
    v[RC_SLOT_8] = pr.y_c;
    v[RC_PLANE_ANGLE] = pr.z_c;
    if (pr.N_t != 0.0 && pr.N_c != 0.0) {
        v[RC_NEUTRAL_ANGLE] = std::hypot(pr.y_t - pr.y_c, pr.z_t - pr.z_c);
    } else {
        v[RC_NEUTRAL_ANGLE] = 0.0;
        if (pr.N_t == 0.0 && pr.N_c == 0.0) return 1;
    }
    double n[3] = {0, 0, 0};
    if (!Calc_Strain_Plane_Neutral_Axis(mask, &P, n)) return 0;
    v[RC_SCRATCH] = v[RC_STEEL_MIN] = v[RC_CONCRETE_MIN] = v[RC_CONCRETE_MAX] = kFar;
    int result = Find_RC_Extreme_Points(mask, &P, r);
    const bool all =
        v[RC_SCRATCH] != kFar && v[RC_STEEL_MIN] != kFar && v[RC_CONCRETE_MIN] != kFar && v[RC_CONCRETE_MAX] != kFar;
    if (result && all) {
        const double sa = std::sin(n[0]), ca = std::cos(n[0]);
        const double ycc = v[RC_SCRATCH], zcc = v[RC_STEEL_MIN], yst = v[RC_CONCRETE_MIN], zst = v[RC_CONCRETE_MAX];
        v[RC_NEUTRAL_Y] = sa * (n[1] - ycc) - ca * (n[2] - zcc);
        v[RC_NEUTRAL_Z] = sa * (yst - ycc) - ca * (zst - zcc);
    } else {
        result = 0;
    }
    v[RC_SCRATCH] = v[RC_STEEL_MIN] = v[RC_CONCRETE_MIN] = v[RC_CONCRETE_MAX] = 0.0;
    return result;
}
