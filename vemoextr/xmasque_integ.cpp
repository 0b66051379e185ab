// Stress integration over a mask and its kernels.
#include "vemoextr/xmasque_integ.h"

#include <algorithm>
#include <cmath>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

// One factor per component, shared by the whole module. Apply_Factors uses the same four slots for
// the resultants N, M_y, M_z and B in that order.
STRAIN_PLANE g_factors{1.0, 1.0, 1.0, 1.0};
bool g_factors_active = false;
// Scales eps0 and kappa of a line's pre-strain but not its angle. Both the point result and the
// group integration read it, so strains and forces stay consistent when it changes.
double g_prestrain_factor = 1.0;

// Nodes and weights refer to the interval [0, 1] instead of [-1, 1]. The weights sum to 1, so a
// kernel multiplies by the plain piece length. Three nodes are exact up to degree 5, five nodes up
// to degree 9.
constexpr double kGauss3X[3] = {0.11270166537926, 0.5, 0.88729833462074};
constexpr double kGauss3W[3] = {0.2777777777777778, 0.4444444444444444, 0.2777777777777778};
constexpr double kGauss5X[5] = {0.04691007703066802, 0.2307653449471585, 0.5, 0.7692346550528415, 0.9530899229693319};
constexpr double kGauss5W[5] = {0.1184634425280945, 0.239314335249683, 0.2844444444444445, 0.239314335249683,
                                0.1184634425280945};

// Area integrals of one group: ∫σ, ∫σy', ∫σz' and ∫E, ∫Ey', ∫Ez', ∫Ey'², ∫Ey'z', ∫Ez'².
struct Moments {
    // The kernels add into these fields, so they must start at zero.
    double S0 = 0, Sy = 0, Sz = 0;
    double E0 = 0, Ey = 0, Ez = 0, Eyy = 0, Eyz = 0, Ezz = 0;
};

// The first bound not below the strain wins, so the segments must be sorted by rising upper bound.
// With bounds -2, 0 and 3, a strain of 0 gives index 1, -9 gives index 0 because there is no lower
// limit, and 3.1 gives -1.
int Find_Segment(const SSL_LAW* law, double strain) {
    for (int i = 0; i < law->count && i < SSL_MAX_SEGMENTS; ++i) {
        if (strain <= law->segments[i].upper) return i;
    }
    return -1;
}

// σ and dσ/dε of one segment.
void Eval_Segment(const SSL_SEGMENT& s, double strain, double& sigma, double& tangent) {
    // A negative kind marks a range without stress. The kernels test for it as well and skip such
    // pieces.
    if (s.kind < 0) {
        sigma = tangent = 0.0;
        return;
    }
    // Normalised strain: the curves below run from f = 0 at x = 0 to f = 1 at x = 1. With x0 = 0
    // and c6 = -500, a strain of -0.001 gives x = 0.5, for which the parabola of kind 2 yields f =
    // 0.75.
    const double x = (strain - s.x0) * s.c6;
    const double k = s.c7;
    double f = 0.0, df = 0.0;
    switch (s.kind) {
        // Constant stress without any slope. The area, circle and line kernels rely on this to use
        // closed formulas for kind 0 and to leave the tangent sums alone.
        case 0:
            sigma = s.c4;
            tangent = 0.0;
            return;
        case 1:
            f = x;
            df = 1.0;
            break;
        // There is no plateau here, unlike the kinds below: f falls again past x = 1, so the
        // segment's upper bound decides where the parabola ends.
        case 2:
            f = x * (2.0 - x);
            df = 2.0 * (1.0 - x);
            break;
        // Rational curve with initial slope k. At x = 1 the slope numerator k - (2 + k - 2) is
        // zero, so the curve joins the plateau without a kink. For k = 2 the denominator is 1 and
        // the curve equals kind 2.
        case 4:
            if (x < 1.0) {
                double d = 1.0 + (k - 2.0) * x;
                f = x * (k - x) / d;
                df = (k - x * (2.0 + (k - 2.0) * x)) / (d * d);
            } else {
                // On the plateau df keeps its initial zero, so the tangent vanishes. The same
                // holds for the other capped kinds.
                f = 1.0;
            }
            break;
        // Starts with slope 6/4 = 1.5 and reaches f = 1 with slope zero at x = 1.
        case 5:
            if (x < 1.0) {
                double d = x * x * x + 2.0;
                f = 3.0 * x / d;
                df = 6.0 * (1.0 - x * x * x) / (d * d);
            } else {
                f = 1.0;
            }
            break;
        case 6:
            if (x < 1.0) {
                // The radicand turns negative for x below -1, so it is held at zero. The slope x /
                // r has no finite value at r = 0 and is then set to zero.
                double r = std::sqrt(std::fmax(1.0 - x * x, 0.0));
                f = 1.0 - r;
                df = r > 0.0 ? x / r : 0.0;
            } else {
                f = 1.0;
            }
            break;
        default:  // 3 and above 6: parabola of exponent k
            if (x < 1.0) {
                // With k = 2 and x = 0.5 this gives 1 - 0.25 = 0.75, the same value as kind 2.
                f = 1.0 - std::pow(1.0 - x, k);
                df = k * std::pow(1.0 - x, k - 1.0);
            } else {
                f = 1.0;
            }
            break;
    }
    sigma = s.c4 + s.c5 * f;
    // Chain rule: x changes by c6 per unit of strain, hence the extra factor c6 beside c5.
    tangent = s.c5 * s.c6 * df;
}

// Calls fn(y1, y2, segment) for the pieces of [ylo, yhi] that lie in one segment each; what lies
// beyond the last segment is left out.
template <typename Fn>
void For_Pieces(const SSL_LAW* law, double ylo, double yhi, Fn fn) {
    if (law->count <= 0) return;
    const double e0 = law->plane.eps0;
    const double k = law->plane.kappa;
    const int n = law->count < SSL_MAX_SEGMENTS ? law->count : SSL_MAX_SEGMENTS;
    // A uniform strain or an interval of zero width cannot be split, so the strain at the middle
    // selects the one segment.
    if (k == 0.0 || ylo == yhi) {
        int s = Find_Segment(law, e0 + k * 0.5 * (ylo + yhi));
        if (s >= 0) fn(ylo, yhi, s);
        return;
    }
    // Strain grows with y', so segments and y' are walked upwards together. With e0 = 0, k =
    // 0.001, bounds 0 and 0.002 and the interval [-1, 3], the pieces are [-1, 0] in segment 0 and
    // [0, 2] in segment 1; [2, 3] lies beyond the last bound and is dropped.
    if (k > 0.0) {
        double cur = ylo;
        for (int i = 0; i < n && cur < yhi; ++i) {
            const double upper = law->segments[i].upper;
            // The segment ends at or below the strain already reached. Skipping on equality avoids
            // pieces of zero width.
            if (upper <= e0 + k * cur) continue;
            double yend = (upper - e0) / k;
            // The segment reaches to the end of the interval or past it, so the rest is one piece.
            // An infinite upper bound also ends up here.
            if (!(yend < yhi)) {
                fn(cur, yhi, i);
                return;
            }
            fn(cur, yend, i);
            cur = yend;
        }
    } else {  // strain falls with y': walk downwards
        // Segments are still taken by rising strain, which now means from yhi down to ylo. Each
        // piece is nevertheless passed with its smaller y' first, since the kernels take y2 - y1
        // as a positive width.
        double cur = yhi;
        for (int i = 0; i < n && cur > ylo; ++i) {
            const double upper = law->segments[i].upper;
            if (upper <= e0 + k * cur) continue;
            double yend = (upper - e0) / k;
            if (!(yend > ylo)) {
                fn(ylo, cur, i);
                return;
            }
            fn(yend, cur, i);
            cur = yend;
        }
    }
}

// Strain depends on y' alone. This holds only while the axes are turned so that y' follows the
// curvature direction, which the driver arranges before it calls a kernel.
double Strain(const SSL_LAW* law, double y) { return law->plane.eps0 + law->plane.kappa * y; }

bool Own_Takes_Part(const STRAIN_PLANE* own) {
    return own != nullptr && (Get_Mask_Integration_Flags() & 0x10000) != 0 && Mask_Group_Has_Strain_Plane(own) != 0;
}

// Adds the moments into the block; with an own plane (e, a, b) also B and row/column 3.
void Finish(MASK_INTEGRATION* acc, const Moments& m, const STRAIN_PLANE* own, int flags) {
    // Bit 1 of flags asks for the resultants and bit 2 for the tangent. The force routine passes
    // 1, the tangent routine 255.
    if ((flags & 1) != 0) {
        acc->N += m.S0;
        acc->M_y += m.Sz;
        // M_z is minus the integral of stress times y', while M_y is plus the integral of stress
        // times z'. The sign returns in row 2 of the tangent and wherever Sy is recovered from
        // M_z.
        acc->M_z -= m.Sy;
        if (own != nullptr) acc->B += own->eps0 * m.S0 + own->k_y * m.Sy + own->k_z * m.Sz;
    }
    if ((flags & 2) != 0) {
        MASK_INTEGRATION& a = *acc;
        // Rows are the resultants N, M_y, M_z, B; columns are the strain values eps0, k_y, k_z, w.
        // Entry (1, 2) is therefore the change of M_y with k_z, which is the integral of E z'².
        Mask_Tangent(a, 0, 0) += m.E0;
        Mask_Tangent(a, 0, 1) += m.Ey;
        Mask_Tangent(a, 0, 2) += m.Ez;
        Mask_Tangent(a, 1, 0) += m.Ez;
        Mask_Tangent(a, 1, 1) += m.Eyz;
        Mask_Tangent(a, 1, 2) += m.Ezz;
        Mask_Tangent(a, 2, 0) -= m.Ey;
        Mask_Tangent(a, 2, 1) -= m.Eyy;
        Mask_Tangent(a, 2, 2) -= m.Eyz;
        if (own != nullptr) {
            // The own plane enters the strain with the factor -w. Derivatives with respect to w in
            // column 3 therefore carry a minus sign, except for M_z, whose own minus sign cancels
            // it. Row 3 weights the stress change with the own plane itself.
            const double e = own->eps0, ay = own->k_y, bz = own->k_z;
            const double Ew = e * m.E0 + ay * m.Ey + bz * m.Ez;
            const double Ewy = e * m.Ey + ay * m.Eyy + bz * m.Eyz;
            const double Ewz = e * m.Ez + ay * m.Eyz + bz * m.Ezz;
            const double Eww = e * Ew + ay * Ewy + bz * Ewz;
            Mask_Tangent(a, 3, 0) += Ew;
            Mask_Tangent(a, 3, 1) += Ewy;
            Mask_Tangent(a, 3, 2) += Ewz;
            Mask_Tangent(a, 3, 3) -= Eww;
            Mask_Tangent(a, 0, 3) -= Ew;
            Mask_Tangent(a, 1, 3) -= Ewz;
            Mask_Tangent(a, 2, 3) += Ewy;
        }
    }
}

// Turns the moment rows and curvature columns by angle h (T = R T' R^t); row and column 3
// only when asked.
void Rotate_Block(MASK_INTEGRATION& m, double h, bool row_col_3) {
    // N and B do not depend on the direction of the axes and stay as they are. For h = 90 degrees
    // the pair (M_y, M_z) = (10, 0) becomes (0, 10).
    const double c = std::cos(h);
    const double s = std::sin(h);
    double My = m.M_y, Mz = m.M_z;
    m.M_y = c * My - s * Mz;
    m.M_z = s * My + c * Mz;
    for (int j = 0; j < 4; ++j) {
        if (j == 3 && !row_col_3) continue;
        // Both old values are read before either is written, since each new row needs both. The
        // column pass below then works on the rows already turned.
        double a = Mask_Tangent(m, 1, j), b = Mask_Tangent(m, 2, j);
        Mask_Tangent(m, 1, j) = c * a - s * b;
        Mask_Tangent(m, 2, j) = s * a + c * b;
    }
    for (int i = 0; i < 4; ++i) {
        if (i == 3 && !row_col_3) continue;
        double a = Mask_Tangent(m, i, 1), b = Mask_Tangent(m, i, 2);
        Mask_Tangent(m, i, 1) = c * a - s * b;
        Mask_Tangent(m, i, 2) = s * a + c * b;
    }
}

void Apply_Factors(MASK_INTEGRATION& m, bool tangent) {
    if (!g_factors_active) return;
    const double f[4] = {g_factors.eps0, g_factors.k_y, g_factors.k_z, g_factors.w};
    // Indexing from N requires N, M_y, M_z and B to be four consecutive doubles in the structure,
    // in this order.
    double* R = &m.N;
    for (int i = 0; i < 4; ++i) R[i] *= f[i];
    if (!tangent) return;
    // k_y works together with M_z and k_z with M_y, so the two middle factors change places for
    // the columns. The factor of M_y thus scales row 1 and column 2.
    const double col[4] = {f[0], f[2], f[1], f[3]};  // resultant that belongs to strain value j
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) Mask_Tangent(m, i, j) *= f[i] * col[j];
    }
    // A zero factor clears a whole row and column, which would make the matrix singular. The entry
    // where they cross gets a small stiffness instead: with f[1] = 0, row 1 and column 2 vanish
    // and entry (1, 2) is set.
    if (f[0] == 0.0) Mask_Tangent(m, 0, 0) = 1e-6;
    if (f[2] == 0.0) Mask_Tangent(m, 2, 1) = 1e-6;
    if (f[1] == 0.0) Mask_Tangent(m, 1, 2) = 1e-6;
    if (f[3] == 0.0) Mask_Tangent(m, 3, 3) = 1e-6;
}

// The own plane is passed as null because Integrate_Mask_Group derives B and row/column 3 itself
// from the finished block. An unknown group kind returns 0 and counts as a failure.
int Run_Kernel(const MASK_GROUP* g, const SSL_LAW* law, double weight, MASK_INTEGRATION* acc, int flags) {
    switch (g->kind) {
        case MASK_GROUP_POINTS: return Integrate_Mask_Points(nullptr, law, g->entries, weight, acc, flags);
        case MASK_GROUP_AREA: return Integrate_Mask_Area(nullptr, law, g->entries, weight, acc, flags);
        case MASK_GROUP_CIRCLE: return Integrate_Mask_Circle(law, g->centre, g->radius, acc, weight, flags);
        case MASK_GROUP_LINES: return Integrate_Mask_Lines(law, g->entries, acc, weight, flags);
        default: return 0;
    }
}

bool Own_Plane_In_Integration(const MASK* mask, const MASK_GROUP* g) {
    return (mask->options.flags & MASK_OPT_OWN_PLANES) != 0 && Own_Takes_Part(&g->own_plane);
}

// Sums the groups into total, in the axes the mask has at the time of the call. A group that fails
// turns the result to 0, but the remaining groups are still added.
int Integrate_Groups(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor, MASK_INTEGRATION& total,
                     int flags) {
    int result = 1;
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (g == nullptr || g->line == nullptr) continue;
        double factor = (SSL_Typ(g->line) == 2 && g->scale.apply_steel_factor != 0) ? steel_factor : 1.0;
        double wg = factor * g->scale.weight;
        // A zero weight drops the base line's share too, because that share is a multiple of wg.
        if (wg == 0.0) continue;
        if (!Integrate_Mask_Group(mask, g->line, plane, g, wg, &total, flags)) {
            result = 0;
            continue;
        }
        STRESS_STRAIN_LINE* base = g->line->base;
        // A line with a base also contributes the base's stresses, multiplied by its factor. With
        // wg = 1.6 and a factor of -1 the base enters with -1.6 and is thus deducted. A line that
        // names itself as base is not counted twice, and the base's own base is not followed.
        if (base != nullptr && base != g->line && g->line->factor != 0.0) {
            MASK_INTEGRATION local{};
            Integrate_Mask_Group(mask, base, plane, g, wg * g->line->factor, &local, flags);
            Add_Mask_Integrations(&total, &local, &total);
        }
    }
    return result;
}

}  // namespace

// ---- settings ----------------------------------------------------------------------------------

int Set_Strain_Plane_Factors(const STRAIN_PLANE* factors) {
    // The factors are copied and stay in force for later force and tangent calculations until the
    // next call. Null restores the neutral factors and switches scaling off.
    if (factors != nullptr) {
        g_factors = *factors;
        g_factors_active = true;
    } else {
        g_factors = STRAIN_PLANE{1.0, 1.0, 1.0, 1.0};
        g_factors_active = false;
    }
    return 1;
}

const STRAIN_PLANE* Get_Strain_Plane_Factors(STRAIN_PLANE* out) {
    // A given buffer is filled even while scaling is off; the null return then tells the caller
    // so. Without a buffer the result points to the live setting, which a later
    // Set_Strain_Plane_Factors changes.
    if (out != nullptr) {
        *out = g_factors;
        return g_factors_active ? out : nullptr;
    }
    return g_factors_active ? &g_factors : nullptr;
}

int Scale_Strain_Plane(STRAIN_PLANE* values, const STRAIN_PLANE* factors) {
    if (values == nullptr || factors == nullptr) return 0;
    values->eps0 *= factors->eps0;
    values->k_y *= factors->k_y;
    values->k_z *= factors->k_z;
    values->w *= factors->w;
    return 1;
}

// Returns 1 with the values unchanged while no factors are set; 0 is reserved for a null argument.
int Apply_Strain_Plane_Factors(STRAIN_PLANE* values) {
    if (values == nullptr) return 0;
    if (g_factors_active) Scale_Strain_Plane(values, &g_factors);
    return 1;
}

double Get_Mask_Prestrain_Factor() { return g_prestrain_factor; }
// Returns the previous factor so that a caller can put it back after a temporary change.
double Set_Mask_Prestrain_Factor(double factor) {
    double previous = g_prestrain_factor;
    g_prestrain_factor = factor;
    return previous;
}

// An own plane counts only if bit 0x10000 is set both in the global integration flags and in the
// flags of the plane, and if at least one of its three strain values is not zero. The value w
// plays no part.
int Mask_Group_Has_Strain_Plane(const STRAIN_PLANE* own) {
    if (own == nullptr) return 0;
    if ((Get_Mask_Integration_Flags() & 0x10000) == 0) return 0;
    if ((Mask_Own_Plane_Flags(own) & 0x10000) == 0) return 0;
    return (own->eps0 != 0.0 || own->k_y != 0.0 || own->k_z != 0.0) ? 1 : 0;
}

// This is the strain of the own plane for unit w; the point result multiplies the same expression
// by -w. The coordinates must be in the axes in which the plane is given.
double Calc_Mask_Group_Own_Strain(const STRAIN_PLANE* own, double y, double z) {
    if (!Mask_Group_Has_Strain_Plane(own)) return 0.0;
    return own->eps0 + own->k_y * y + own->k_z * z;
}

// Reads a flag of the mask without looking at the groups, so the answer is only as current as that
// flag.
int Mask_Has_Group_Strain_Planes(const MASK* mask) {
    return (Get_Mask_Integration_Flags() & 0x10000) != 0 && mask != nullptr && (mask->flags & MASK_HAS_OWN_PLANES) != 0
               ? 1
               : 0;
}

// A null operand counts as zero.
int Add_Mask_Integrations(const MASK_INTEGRATION* a, const MASK_INTEGRATION* b, MASK_INTEGRATION* out) {
    if (out == nullptr) return 0;
    MASK_INTEGRATION zero{};
    const MASK_INTEGRATION& x = a ? *a : zero;
    const MASK_INTEGRATION& y = b ? *b : zero;
    // The sum is formed in a local block first, so out may be the same object as a or b.
    // Integrate_Groups and Integrate_Mask_Group both accumulate in this way.
    MASK_INTEGRATION sum;
    sum.N = x.N + y.N;
    sum.M_y = x.M_y + y.M_y;
    sum.M_z = x.M_z + y.M_z;
    sum.B = x.B + y.B;
    for (int i = 0; i < 16; ++i) sum.tangent[i] = x.tangent[i] + y.tangent[i];
    *out = sum;
    return 1;
}

// ---- law evaluation ----------------------------------------------------------------------------

int Eval_SSL_Law(const SSL_LAW* law, double factor, double strain, double* stress, double* tangent) {
    // A null law or a strain beyond the last segment still returns 1 and leaves the outputs
    // untouched. Callers must therefore set them to zero beforehand, as those in this module do.
    if (law == nullptr) return 1;
    int s = Find_Segment(law, strain);
    if (s < 0) return 1;
    double sigma, E;
    Eval_Segment(law->segments[s], strain, sigma, E);
    if (stress != nullptr) *stress = factor * sigma;
    if (tangent != nullptr) *tangent = factor * E;
    return 1;
}

int Calc_Stress_Strain_Line_Stress(const STRESS_STRAIN_LINE* line, double strain, double* out) {
    if (out != nullptr) *out = 0.0;
    if (line == nullptr) return 0;
    STRESS_STRAIN_LINE copy = *line;  // private: the name and base are only looked at
    // Zeroed options make the result independent of any mask. Preparing the copy leaves the
    // caller's line with the law it had.
    MASK_OPTIONS none{0, 0, 0.0};
    if (!Prepare_Stress_Strain_Line(&copy, &none)) return 0;
    double sigma = 0.0;
    Eval_SSL_Law(&copy.law, 1.0, strain, &sigma, nullptr);
    if (out != nullptr) *out = sigma;
    return 1;
}

// Strain is built in three steps: the given plane, plus the scaled pre-strain of the line, minus w
// times the own plane. With eps0 = 0.001, kappa = 0.002 and angle 0, the first step gives 0.002 at
// y = 0.5.
int Calc_Mask_Group_Point_Result(const MASK_GROUP* group, const STRAIN_PLANE_POLAR* plane, double y, double z,
                                 double* strain, double* stress) {
    STRAIN_PLANE_POLAR P = plane ? *plane : STRAIN_PLANE_POLAR{0.0, 0.0, 0.0, 0.0};
    double eps = P.eps0 + P.kappa * (y * std::cos(P.angle) + z * std::sin(P.angle));
    if (strain == nullptr && stress == nullptr) return 1;
    if (group != nullptr && group->line != nullptr) {
        const STRAIN_PLANE_POLAR& pre = group->line->law.prestrain;
        if (pre.eps0 != 0.0 || pre.kappa != 0.0) {
            eps += g_prestrain_factor * (pre.eps0 + pre.kappa * (y * std::cos(pre.angle) + z * std::sin(pre.angle)));
        }
    }
    if (group != nullptr) {
        const STRAIN_PLANE& o = group->own_plane;
        eps -= P.w * (o.eps0 + o.k_y * y + o.k_z * z);
    }
    if (strain != nullptr) *strain = eps;
    if (stress != nullptr) {
        double sigma = 0.0;
        if (group != nullptr && group->line != nullptr) {
            // The segments of the line must already be prepared. The stress is that of the line
            // itself, without base line, steel factor or group weight.
            Eval_SSL_Law(&group->line->law, 1.0, eps, &sigma, nullptr);
        }
        *stress = sigma;
    }
    return 1;
}

// ---- kernels -----------------------------------------------------------------------------------

int Integrate_Mask_Points(const STRAIN_PLANE* own, const SSL_LAW* law, const PTRARR* entries, double weight,
                          MASK_INTEGRATION* acc, int flags) {
    // Having no law or no target counts as nothing to do and returns 1, here and in the other
    // kernels.
    if (law == nullptr || acc == nullptr) return 1;
    Moments m;
    for (int i = 0; i < PtrArr_Count(entries); ++i) {
        auto* en = static_cast<const MASK_GROUP_ENTRY*>(PtrArr_Get(entries, i));
        auto* p = en ? static_cast<const MASK_POINT*>(en->item) : nullptr;
        if (p == nullptr) continue;
        int s = Find_Segment(law, Strain(law, p->y_prime));
        if (s < 0 || law->segments[s].kind < 0) continue;
        double sigma, E;
        Eval_Segment(law->segments[s], Strain(law, p->y_prime), sigma, E);
        // The entry's value acts as the area of the point, so a weight of 2 and a value of 3 make
        // a stress of 10 count as a force of 60.
        const double dA = weight * en->value;
        const double y = p->y_prime, z = p->z_prime;
        m.S0 += sigma * dA;
        m.Sy += sigma * y * dA;
        m.Sz += sigma * z * dA;
        m.E0 += E * dA;
        m.Ey += E * y * dA;
        m.Ez += E * z * dA;
        m.Eyy += E * y * y * dA;
        m.Eyz += E * y * z * dA;
        m.Ezz += E * z * z * dA;
    }
    Finish(acc, m, Own_Takes_Part(own) ? own : nullptr, flags);
    return 1;
}

// Turns the area integral into a sum over boundary edges, each standing for the strip between the
// line z' = 0 and the edge. The strips cancel outside the area only if the edges form closed
// loops; their order in the list does not matter.
int Integrate_Mask_Area(const STRAIN_PLANE* own, const SSL_LAW* law, const PTRARR* edges, double weight,
                        MASK_INTEGRATION* acc, int flags) {
    if (law == nullptr || acc == nullptr) return 1;
    Moments m;
    for (int i = 0; i < PtrArr_Count(edges); ++i) {
        auto* e = static_cast<const MASK_EDGE*>(PtrArr_Get(edges, i));
        if (e == nullptr || e->start == nullptr || e->end == nullptr) continue;
        const double ys = e->start->y_prime, zs = e->start->z_prime;
        const double ye = e->end->y_prime, ze = e->end->z_prime;
        // An edge parallel to z' covers no strip and would divide by zero in z_at.
        if (ys == ye) continue;
        const double sign = ys < ye ? 1.0 : -1.0;
        // The unit square (0,0), (1,0), (1,1), (0,1) run in this order gets nothing from its
        // bottom edge at z' = 0 and +1 from its top edge, which runs towards smaller y'. The
        // opposite direction gives -1, so a loop run that way is deducted.
        const double Fw = -sign * weight;  // strips from z' = 0 to the edge enter with -F
        const double ya = ys < ye ? ys : ye, za = ys < ye ? zs : ze;
        const double yb = ys < ye ? ye : ys, zb = ys < ye ? ze : zs;
        auto z_at = [&](double y) { return za + (zb - za) * (y - ya) / (yb - ya); };
        For_Pieces(law, ya, yb, [&](double y1, double y2, int si) {
            const SSL_SEGMENT& seg = law->segments[si];
            if (seg.kind < 0) return;
            const double z1 = z_at(y1), z2 = z_at(y2), dy = y2 - y1;
            // Constant stress needs no numerical points: these are the exact integrals of z, z²
            // and y z along a straight edge. Halving Izz turns z² into the integral of z' from 0
            // to the edge.
            if (seg.kind == 0) {
                double Iz = dy * (z1 + z2) / 2.0;
                double Izz = dy * (z1 * z1 + z1 * z2 + z2 * z2) / 3.0;
                double Iyz = dy * (2 * y1 * z1 + 2 * y2 * z2 + y1 * z2 + y2 * z1) / 6.0;
                m.S0 += Fw * seg.c4 * Iz;
                m.Sz += Fw * seg.c4 * Izz / 2.0;
                m.Sy += Fw * seg.c4 * Iyz;
                return;
            }
            // Three points are exact for linear and parabolic stress, whose products with y z or
            // z² reach degree 4 at most. For the other curves the result is an approximation.
            for (int g = 0; g < 3; ++g) {
                const double y = y1 + kGauss3X[g] * dy;
                const double z = z1 + kGauss3X[g] * (z2 - z1);
                const double wgt = Fw * kGauss3W[g] * dy;
                double sigma, E;
                Eval_Segment(seg, Strain(law, y), sigma, E);
                m.S0 += wgt * sigma * z;
                m.Sz += wgt * sigma * z * z / 2.0;
                m.Sy += wgt * sigma * y * z;
                if ((flags & 2) != 0) {
                    // Integrating over the strip height from 0 to z turns 1, z' and z'² into z,
                    // z²/2 and z³/3, which explains the divisors in these sums.
                    m.E0 += wgt * E * z;
                    m.Ey += wgt * E * y * z;
                    m.Ez += wgt * E * z * z / 2.0;
                    m.Eyy += wgt * E * y * y * z;
                    m.Eyz += wgt * E * y * z * z / 2.0;
                    m.Ezz += wgt * E * z * z * z / 3.0;
                }
            }
        });
    }
    Finish(acc, m, Own_Takes_Part(own) ? own : nullptr, flags);
    return 1;
}

int Integrate_Mask_Circle(const SSL_LAW* law, const MASK_POINT* centre, double radius, MASK_INTEGRATION* acc,
                          double weight, int flags) {
    if (law == nullptr || acc == nullptr || centre == nullptr || radius == 0.0) return 1;
    double R = radius;
    double w = weight;
    // A negative radius describes a hole: the geometry uses its absolute value and the weight
    // changes sign.
    if (R < 0.0) {
        R = -R;
        w = -w;
    }
    const double yc = centre->y_prime, zc = centre->z_prime;
    // Maps y' to the angle for which y' = yc - R cos(theta), so theta runs from 0 to pi as y'
    // rises. The clamp keeps rounding at the rim from pushing the argument of acos out of range.
    auto theta_at = [&](double y) {
        double c = (yc - y) / R;
        if (c > 1.0) c = 1.0;
        if (c < -1.0) c = -1.0;
        return std::acos(c);
    };
    Moments m;
    For_Pieces(law, yc - R, yc + R, [&](double y1, double y2, int si) {
        const SSL_SEGMENT& seg = law->segments[si];
        if (seg.kind < 0) return;
        const double ta = theta_at(y1), tb = theta_at(y2), d = tb - ta;
        if (seg.kind == 0) {
            // Integral of 2 sin² over the angle range. The full circle has ta = 0 and tb = pi, so
            // IN = pi and the area becomes pi R².
            double IN = d - std::cos(ta + tb) * std::sin(d);
            double sa = std::sin(ta), sb = std::sin(tb);
            double IY = (2.0 / 3.0) * R * (sa * sa * sa - sb * sb * sb) + yc * IN;
            m.S0 += w * R * R * seg.c4 * IN;
            m.Sy += w * R * R * seg.c4 * IY;
            m.Sz += w * zc * R * R * seg.c4 * IN;
            return;
        }
        for (int g = 0; g < 5; ++g) {
            const double th = ta + kGauss5X[g] * d;
            const double y = yc - R * std::cos(th);
            // Square of half the chord length at y', equal to R² sin²(theta). The strip area per
            // unit of angle is therefore twice this value, as used in W.
            const double h2 = (y - (yc - R)) * ((yc + R) - y);
            const double W = w * kGauss5W[g] * 2.0 * d * h2;
            double sigma, E;
            Eval_Segment(seg, Strain(law, y), sigma, E);
            m.S0 += W * sigma;
            m.Sy += W * sigma * y;
            m.Sz += W * sigma * zc;
            if ((flags & 2) != 0) {
                m.E0 += W * E;
                m.Ey += W * E * y;
                m.Ez += W * E * zc;
                m.Eyy += W * E * y * y;
                m.Eyz += W * E * y * zc;
                // The strip lies symmetrically about zc, so its mean z' is zc, but its mean z'²
                // exceeds zc² by a third of the squared half chord.
                m.Ezz += W * E * (zc * zc + h2 / 3.0);
            }
        }
    });
    Finish(acc, m, nullptr, flags);
    return 1;
}

int Integrate_Mask_Lines(const SSL_LAW* law, const PTRARR* entries, MASK_INTEGRATION* acc, double weight, int flags) {
    if (law == nullptr || acc == nullptr) return 1;
    Moments m;
    for (int i = 0; i < PtrArr_Count(entries); ++i) {
        auto* en = static_cast<const MASK_GROUP_ENTRY*>(PtrArr_Get(entries, i));
        auto* e = en ? static_cast<const MASK_EDGE*>(en->item) : nullptr;
        if (e == nullptr || e->start == nullptr || e->end == nullptr) continue;
        const MASK_POINT* P1 = e->start;
        const MASK_POINT* P2 = e->end;
        // For_Pieces expects a rising interval. Swapping the ends changes nothing in the result,
        // because length and stress do not depend on the direction of the edge.
        if (P2->y_prime < P1->y_prime) std::swap(P1, P2);
        const double y1 = P1->y_prime, z1 = P1->z_prime, y2 = P2->y_prime, z2 = P2->z_prime;
        // The entry's value acts as the width of the line, so width times length gives the area.
        const double f = weight * en->value;
        auto point_at = [&](double y, double& py, double& pz) {
            if (y2 == y1) {
                py = y1;
                pz = z1;
                return;
            }
            double s = (y - y1) / (y2 - y1);
            py = y;
            pz = z1 + s * (z2 - z1);
        };
        auto piece = [&](double ay, double az, double by, double bz, int si) {
            const SSL_SEGMENT& seg = law->segments[si];
            if (seg.kind < 0) return;
            // True length of the piece, not its extent along y'. From (0, 0) to (3, 4) it is 5.
            const double L = std::sqrt((by - ay) * (by - ay) + (bz - az) * (bz - az));
            if (seg.kind == 0) {
                m.S0 += f * seg.c4 * L;
                m.Sy += f * seg.c4 * L * 0.5 * (ay + by);
                m.Sz += f * seg.c4 * L * 0.5 * (az + bz);
                return;
            }
            for (int g = 0; g < 3; ++g) {
                const double y = ay + kGauss3X[g] * (by - ay);
                const double z = az + kGauss3X[g] * (bz - az);
                const double W = f * kGauss3W[g] * L;
                double sigma, E;
                Eval_Segment(seg, Strain(law, y), sigma, E);
                m.S0 += W * sigma;
                m.Sy += W * sigma * y;
                m.Sz += W * sigma * z;
                if ((flags & 2) != 0) {
                    m.E0 += W * E;
                    m.Ey += W * E * y;
                    m.Ez += W * E * z;
                    m.Eyy += W * E * y * y;
                    m.Eyz += W * E * y * z;
                    m.Ezz += W * E * z * z;
                }
            }
        };
        // Splitting by y' would yield a piece of zero length here, since point_at returns the
        // first end for both limits. The edge is passed with its real ends instead.
        if (y1 == y2) {  // parallel to z': one strain, never split
            int s = Find_Segment(law, Strain(law, y1));
            if (s >= 0) piece(y1, z1, y2, z2, s);
            continue;
        }
        For_Pieces(law, y1, y2, [&](double ya, double yb, int si) {
            double ay, az, by, bz;
            point_at(ya, ay, az);
            point_at(yb, by, bz);
            piece(ay, az, by, bz, si);
        });
    }
    Finish(acc, m, nullptr, flags);
    return 1;
}

// Gives the extent of the group along y' in the axes for which the points were last prepared.
int Get_Mask_Group_Range(const MASK_GROUP* group, double* lo, double* hi) {
    if (group == nullptr || lo == nullptr || hi == nullptr) return 0;
    double a = SSL_FLOAT_MAX, b = -SSL_FLOAT_MAX;
    auto take = [&](const MASK_POINT* p) {
        if (p == nullptr) return;
        a = std::fmin(a, p->y_prime);
        b = std::fmax(b, p->y_prime);
    };
    switch (group->kind) {
        case MASK_GROUP_POINTS:
            for (int i = 0; i < Count_Mask_Group_Points(group); ++i) {
                const MASK_GROUP_ENTRY* en = Get_Mask_Group_Point(group, i);
                if (en) take(static_cast<const MASK_POINT*>(en->item));
            }
            break;
        case MASK_GROUP_AREA:
            for (int i = 0; i < Count_Mask_Area_Edges(group); ++i) {
                const MASK_EDGE* e = Get_Mask_Area_Edge(group, i);
                if (e) {
                    take(e->start);
                    take(e->end);
                }
            }
            break;
        case MASK_GROUP_LINES:
            for (int i = 0; i < Count_Mask_Group_Lines(group); ++i) {
                const MASK_GROUP_ENTRY* en = Get_Mask_Group_Line(group, i);
                const MASK_EDGE* e = en ? static_cast<const MASK_EDGE*>(en->item) : nullptr;
                if (e) {
                    take(e->start);
                    take(e->end);
                }
            }
            break;
        case MASK_GROUP_CIRCLE:
            if (group->centre != nullptr) {
                a = group->centre->y_prime - std::fabs(group->radius);
                b = group->centre->y_prime + std::fabs(group->radius);
            }
            break;
        default: return 0;
    }
    // The bounds start crossed over, so they remain so if no point was found. In that case lo and
    // hi are left unchanged.
    if (a > b) return 0;
    *lo = a;
    *hi = b;
    return 1;
}

// ---- driver ------------------------------------------------------------------------------------

int Integrate_Mask_Group(MASK* mask, STRESS_STRAIN_LINE* law, const STRAIN_PLANE_POLAR* plane, MASK_GROUP* group,
                         double weight, MASK_INTEGRATION* acc, int flags) {
    // Expects the mask axes to be turned already by the plane's angle, so the angle is not read
    // here and the result refers to those axes. The call overwrites the plane stored in the law
    // and may turn the axes for a while. A zero weight succeeds even with null arguments.
    if (weight == 0.0) return 1;
    if (mask == nullptr || law == nullptr || group == nullptr || acc == nullptr) return 0;
    const STRAIN_PLANE_POLAR P = plane ? *plane : STRAIN_PLANE_POLAR{0.0, 0.0, 0.0, 0.0};
    const MASK_AXES A1 = mask->axes;

    // pre-strain of the line, scaled by the pre-strain factor
    bool have_q = false;
    STRAIN_PLANE_POLAR Q{0.0, 0.0, 0.0, 0.0};
    if (law->law.prestrain.eps0 != 0.0 || law->law.prestrain.kappa != 0.0) {
        Q = law->law.prestrain;
        Q.eps0 *= g_prestrain_factor;
        Q.kappa *= g_prestrain_factor;
        have_q = true;
    }
    // own strain plane in the current axes
    const bool own = Own_Plane_In_Integration(mask, group);
    STRAIN_PLANE T{0.0, 0.0, 0.0, 0.0};
    if (own) {
        Transform_Strain_Plane(&group->own_plane, A1.y0, A1.z0, A1.angle, &T);
        // With w = 0 the own plane adds no strain, but T is still needed below for B and for row
        // and column 3.
        if (P.w != 0.0) {
            STRAIN_PLANE_POLAR O;
            Own_Strain_Plane_to_Polar(T.eps0, T.k_y, T.k_z, P.w, &O);
            if (have_q) {
                Add_Polar_Strain_Planes(&Q, &O, &Q);
            } else {
                Q = O;
                have_q = true;
            }
        }
    }
    // law plane along y' of the (possibly turned) axes
    bool rotated = false;
    double h = 0.0;
    // The angle is zero because y' already follows the curvature of the given plane. Pre-strain
    // and own plane may point elsewhere, which is why the sum below can have an angle of its own.
    STRAIN_PLANE_POLAR base_plane{0.0, P.eps0, P.kappa, 0.0};
    if (!have_q) {
        law->law.plane = base_plane;
    } else {
        STRAIN_PLANE_POLAR L;
        Add_Polar_Strain_Planes(&base_plane, &Q, &L);
        h = L.angle;
        // The kernels handle strain that varies along y' only, so the axes must follow the
        // direction of the combined plane. Without curvature the strain is uniform and the
        // direction does not matter.
        if (L.kappa != 0.0 && std::fabs(h) > 1e-10) {
            rotated = true;
            Set_Mask_Axes(mask, A1.y0, A1.z0, A1.angle + h, 0);
            // The kernels read y_prime and z_prime, so the mask is prepared again for the turned
            // axes. The own plane then has to be turned by the same angle to match.
            Prepare_Mask(mask, 0);
            if (own) Transform_Strain_Plane(&T, 0.0, 0.0, h, &T);
        }
        law->law.plane = STRAIN_PLANE_POLAR{0.0, L.eps0, L.kappa, 0.0};
    }
    // kernel, straight into acc when nothing has to be completed or turned
    int result;
    if (!own && !rotated) {
        result = Run_Kernel(group, &law->law, weight, acc, flags);
    } else {
        // A separate block is needed because completing or turning acc would also change the
        // shares of the groups already added to it.
        MASK_INTEGRATION local{};
        result = Run_Kernel(group, &law->law, weight, &local, flags);
        if (own) {
            const double e = T.eps0, a = T.k_y, b = T.k_z;
            // Stress weighted with the own plane e + a y' + b z'. M_z is minus the integral with
            // y', hence the minus sign. With e = 0.002, a = b = 0 and N = 100, B is 0.2.
            if ((flags & 1) != 0) local.B = e * local.N + b * local.M_y - a * local.M_z;
            if ((flags & 2) != 0) {
                auto t = [&](int i, int j) -> double& { return Mask_Tangent(local, i, j); };
                t(3, 0) = e * t(0, 0) + b * t(1, 0) - a * t(2, 0);
                t(3, 1) = e * t(0, 1) + b * t(1, 1) - a * t(2, 1);
                t(3, 2) = e * t(0, 2) + b * t(1, 2) - a * t(2, 2);
                // Column 3 holds derivatives with respect to w, whose strain is minus the own
                // plane, so its entries follow from row 3 by sign. Entry (3, 3) reads (0, 3) and
                // (1, 3) and must come last.
                t(0, 3) = -t(3, 0);
                t(1, 3) = -t(3, 2);
                t(2, 3) = t(3, 1);
                t(3, 3) = e * t(0, 3) - a * t(3, 1) + b * t(1, 3);
            }
        }
        // Turned back to the axes in force at entry before it is added, since the other groups'
        // shares refer to those.
        if (rotated) Rotate_Block(local, h, true);
        Add_Mask_Integrations(acc, &local, acc);
        if (rotated) {
            // The next group expects the axes and prepared points as they were on entry.
            Set_Mask_Axes_Record(mask, &A1, 0);
            Prepare_Mask(mask, 0);
        }
    }
    return result;
}

int Calc_Mask_Internal_Forces_Raw(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_FORCES* out, double steel_factor) {
    if (out == nullptr) return 0;
    *out = MASK_FORCES{0.0, 0.0, 0.0, 0.0};
    // The output is already zeroed here, so a failed call leaves no old forces behind.
    if (mask == nullptr || plane == nullptr) return 0;
    const STRAIN_PLANE_POLAR P = *plane;
    const MASK_AXES A0 = mask->axes;
    // Turning the axes by the plane's angle makes the strain vary along y' alone, as the kernels
    // need.
    if (P.angle != 0.0) Set_Mask_Axes(mask, A0.y0, A0.z0, A0.angle + P.angle, 0);
    Prepare_Mask(mask, 0);
    MASK_INTEGRATION total{};
    int result = Integrate_Groups(mask, &P, steel_factor, total, 1);
    if (P.angle != 0.0) {
        // Brings the moments back to the mask's original axes. This must precede the factors,
        // which belong to M_y and M_z in those axes and would otherwise act on mixed components.
        Rotate_Block(total, P.angle, false);
        Set_Mask_Axes_Record(mask, &A0, 0);
    }
    Apply_Factors(total, false);
    *out = MASK_FORCES{total.N, total.M_y, total.M_z, total.B};
    return result;
}

// Same calculation as the raw variant, with the last two parameters in the other order.
int Calc_Mask_Internal_Forces(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor, MASK_FORCES* out) {
    if (out == nullptr) return 0;
    return Calc_Mask_Internal_Forces_Raw(mask, plane, out, steel_factor);
}

// Follows the same steps as the force calculation, but also gathers the tangent. The factors then
// scale its rows and columns as well.
int Calc_Mask_Internal_Forces_Tangent(MASK* mask, const STRAIN_PLANE_POLAR* plane, double steel_factor,
                                      MASK_INTEGRATION* out) {
    if (out == nullptr) return 0;
    *out = MASK_INTEGRATION{};
    if (mask == nullptr || plane == nullptr) return 0;
    const STRAIN_PLANE_POLAR P = *plane;
    const MASK_AXES A0 = mask->axes;
    if (P.angle != 0.0) Set_Mask_Axes(mask, A0.y0, A0.z0, A0.angle + P.angle, 0);
    Prepare_Mask(mask, 0);
    MASK_INTEGRATION total{};
    int result = Integrate_Groups(mask, &P, steel_factor, total, 255);
    if (P.angle != 0.0) {
        // Row and column 3 are turned only if the mask's options switch on own planes; otherwise
        // the driver leaves them at zero.
        Rotate_Block(total, P.angle, (mask->options.flags & MASK_OPT_OWN_PLANES) != 0);
        Set_Mask_Axes_Record(mask, &A0, 0);
    }
    Apply_Factors(total, true);
    *out = total;
    return result;
}
