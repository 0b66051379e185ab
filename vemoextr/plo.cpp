// Plastic limit state of thin-walled sections by strain iteration.
#include "vemoextr/plo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "base/brent.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"

namespace {

constexpr int kIterated = 0x1000001;
// Contains the bits of kIterated plus 0x1000, so a test against kIterated alone cannot tell the
// two results apart.
constexpr int kNoLoad = 0x1001001;

// Restores the mask library's integration flags, the mask's options and (when saved) the
// resultant factors on every exit path.
class Mask_Settings_Guard {
public:
    // Takes the integration flags and the mask options at once, so it must be constructed before
    // either is changed. The factors are left alone unless Save_Factors is called.
    explicit Mask_Settings_Guard(MASK* mask) : mask_(mask), flags_(Get_Mask_Integration_Flags()) {
        if (mask_ != nullptr) Get_Mask_Options(mask_, &options_);
    }
    // Must be called before the factors are overwritten. A repeated call does nothing, so the
    // first saved state survives, and active_ remembers whether factors were set at all so that
    // the destructor can restore "none" with a null pointer.
    void Save_Factors() {
        if (factors_saved_) return;
        active_ = Get_Strain_Plane_Factors(&factors_) != nullptr;
        factors_saved_ = true;
    }
    ~Mask_Settings_Guard() {
        Set_Mask_Integration_Flags(flags_);
        if (mask_ != nullptr) Set_Mask_Options(mask_, &options_);
        if (factors_saved_) Set_Strain_Plane_Factors(active_ ? &factors_ : nullptr);
    }
    Mask_Settings_Guard(const Mask_Settings_Guard&) = delete;
    Mask_Settings_Guard& operator=(const Mask_Settings_Guard&) = delete;

private:
    MASK* mask_;
    int flags_;
    MASK_OPTIONS options_{};
    bool factors_saved_ = false;
    bool active_ = false;
    STRAIN_PLANE factors_{1.0, 1.0, 1.0, 1.0};
};

// Scales moments by 1/100 and the bimoment by 1/10000 for the mask library, so M_y = 2500 becomes
// 25; the end of Calc_PLO_Limit_State reverses this. Without warping B is set to 0, so the
// iteration is not asked to balance a bimoment.
void Target_of(const MEMBER_FORCES& f, int with_warping, MASK_FORCES& t) {
    t.N = f.N;
    t.M_y = f.M_y * 0.01;
    t.M_z = f.M_z * 0.01;
    t.B = with_warping ? f.B * 0.0001 : 0.0;
}

// The bound applies to the sum of squares, so it means magnitudes below about 1e-6 in the mask's
// units.
bool No_Load(const MASK_FORCES& t) { return t.N * t.N + t.M_y * t.M_y + t.M_z * t.M_z + t.B * t.B < 1e-12; }

// Interpolated start plane (1 - t) P_lo + t P_hi in Cartesian form.
STRAIN_PLANE_POLAR Blend(const STRAIN_PLANE_POLAR& a, const STRAIN_PLANE_POLAR& b, double t) {
    // The blend is done on Cartesian components because a polar angle wraps around: averaging two
    // nearly equal directions on either side of the wrap would point the opposite way.
    STRAIN_PLANE pa{}, pb{};
    Polar_to_Strain_Plane(&a, &pa);
    Polar_to_Strain_Plane(&b, &pb);
    STRAIN_PLANE m{(1 - t) * pa.eps0 + t * pb.eps0, (1 - t) * pa.k_y + t * pb.k_y, (1 - t) * pa.k_z + t * pb.k_z,
                   (1 - t) * pa.w + t * pb.w};
    STRAIN_PLANE_POLAR out{};
    Strain_Plane_to_Polar(&m, &out);
    return out;
}

// What one evaluation of the search needs to know.
struct Evaluation_Context {
    MASK* mask;
    const MEMBER_FORCES* forces;
    const PLO_MATERIAL* material;
    const ITERATION_OPTIONS* options;
    int with_warping;
    const PLO_LINE_SHEAR* lines;
    int count;
    // Target strain utilisation handed to each iteration; Calc_PLO_Limit_State rejects values that
    // are not positive.
    double u_c;
    int mode;
    // Iteration mode for runs that begin from a plane already stored in the result, as in
    // Evaluate_Started; the field above serves runs without such a start.
    int started_mode;
};

// One trial of the search: shear factor x, the strain result r reached with it, and g = x - load
// factor. Negative g means the normal stresses could still carry more than the trial factor, so
// the root lies higher. The plane in r is reused by Blend.
struct Point {
    double x = 0.0, g = 0.0;
    STRAIN_RESULT r{};
    int flags = 0;
};

// Each call rewrites the wall laws in the mask for factor s, so afterwards the mask carries the
// laws of the last trial, not of the best one.
bool Evaluate(const Evaluation_Context& c, double s, Point& p) {
    p.x = s;
    if (!Calc_PLO_Querschnitt_Mask(c.mask, c.forces, c.material, c.options, s, c.with_warping, c.lines, c.count, c.u_c,
                                   &p.r, c.mode, &p.flags))
        return false;
    p.g = s - p.r.load_factor;
    return true;
}

// Evaluation inside the bracket from the interpolated plane of its ends; the plain evaluation
// when the started iteration fails.
bool Evaluate_Started(const Evaluation_Context& c, double s, const Point& lo, const Point& hi, Point& p) {
    // For a bracket from 0.8 to 1.2 and s = 1.1, t is 0.75, so the start plane is a quarter of lo
    // and three quarters of hi. An empty bracket uses the middle.
    const double t = hi.x > lo.x ? (s - lo.x) / (hi.x - lo.x) : 0.5;
    p.x = s;
    p.r = STRAIN_RESULT{};
    p.r.plane = Blend(lo.r.plane, hi.r.plane, t);
    // The iteration is called directly here, so the laws must first be reduced for s; the plain
    // route does this inside Calc_PLO_Querschnitt_Mask.
    if (Reduce_PLO_Mask_Laws(c.mask, c.material, c.lines, c.count, s)) {
        MASK_FORCES target{};
        Target_of(*c.forces, c.with_warping, target);
        if (Iterate_Mask_Strain_Plane_Ex(c.mask, &target, 1.0, c.options, &p.r, c.started_mode, c.u_c)) {
            p.flags = kIterated;
            p.g = s - p.r.load_factor;
            return true;
        }
    }
    return Evaluate(c, s, p);
}

// Bisection between lo and hi; 'accepted' receives the chosen point.
bool Bisect(const Evaluation_Context& c, Point lo, double hi, double tol, Point& accepted) {
    // Throughout the loop lo is a fully evaluated point with g <= 0, while hi is only a factor.
    // Ending on lo therefore returns a state whose load factor is at least its shear factor. A
    // starting interval within tol returns lo without any evaluation.
    while (hi - lo.x > tol) {
        Point p;
        if (!Evaluate(c, 0.5 * (lo.x + hi), p)) return false;
        if (std::fabs(p.g) <= tol) {
            accepted = p;
            return true;
        }
        if (p.g <= 0.0) {
            lo = p;
            if (hi - p.x <= tol) break;
        } else {
            hi = p.x;
        }
    }
    accepted = lo;
    return true;
}

// Root of g(f) = f - lambda(f) between 0 and 1/u_max: widening, Brent's method, bisection.
bool Search_Shear_Factor(const Evaluation_Context& c, double u_max, double tol, double tol2, const Point& start,
                         Point& accepted) {
    // At this factor the most heavily sheared line reaches shear utilisation 1 and has practically
    // no normal strength left; u_max = 0.5 gives 2. The caller starts the search only when u_max
    // is at least tol2, which keeps the division valid.
    const double f_max = 1.0 / u_max;
    const double lambda0 = start.r.load_factor;
    double x = std::min(0.9 * f_max, lambda0);
    // Above 1 the tolerance becomes relative: a start at 4 with tol = 0.001 works with 0.004. tol2
    // is not scaled.
    if (x > 1.0) tol *= x;
    Point lo = start;
    // The start point was evaluated without shear reduction, so g there is 0 - lambda0 and it can
    // serve as the lower end of the bracket.
    lo.x = 0.0;
    lo.g = -lambda0;
    Point hi;
    bool bracketed = false;
    for (int k = 0; k < 30; ++k) {
        Point p;
        if (!Evaluate(c, x, p)) return false;
        if (std::fabs(p.g) <= tol) {
            accepted = p;
            return true;
        }
        if (p.g < 0.0) {
            // The load factor still exceeds x right next to the upper limit, so shear governs and
            // the point is taken without a bracket.
            if (f_max - x <= tol) {
                accepted = p;
                return true;
            }
            lo = p;
            // Covers 90 % of the remaining distance each time: for f_max = 2 the trials run 1.8,
            // 1.98, 1.998, approaching the limit without jumping past it.
            x = x + 0.9 * (f_max - x);
        } else {
            hi = p;
            bracketed = true;
            break;
        }
    }
    if (!bracketed) return Bisect(c, lo, x, tol, accepted);

    // Brent's method on [lo, hi] (g(lo) < 0 < g(hi)).
    double a = lo.x, fa = lo.g, b = hi.x, fb = hi.g, cc = a, fc = fa;
    double d = b - a, e = d;
    for (int it = 0; it < 30; ++it) {
        // b and cc must lie on opposite sides of the root; when their signs agree, cc goes back to
        // the previous point a and the step history restarts.
        if ((fb > 0.0) == (fc > 0.0)) {
            cc = a;
            fc = fa;
            d = e = b - a;
        }
        // Swaps the points so that b is the one with the smaller residual, which the convergence
        // test and the next step build on.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = cc;
            cc = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2e-12 * std::fabs(b) + 0.5 * tol2;
        const double xm = 0.5 * (cc - b);
        if (std::fabs(fb) <= tol || std::fabs(xm) <= tol1) {
            // Brent's variables hold only factors and residuals, but the caller needs the strain
            // result as well. So b is accepted only through the stored end that matches it within
            // tol2; otherwise bisection on the bracket produces a complete point.
            if (std::fabs(b - lo.x) <= tol2) {
                accepted = lo;
                return true;
            }
            if (std::fabs(b - hi.x) <= tol2) {
                accepted = hi;
                return true;
            }
            return Bisect(c, lo, hi.x, tol, accepted);
        }
        Brent_Step(a, b, cc, fa, fb, fc, d, e, xm, tol1);
        Point p;
        if (!Evaluate_Started(c, b, lo, hi, p)) return false;
        fb = p.g;
        // lo and hi form a bracket separate from a, b and cc. It takes only points strictly inside
        // it, so it can only shrink, and its two planes feed the next start plane.
        if (b > lo.x && b < hi.x) {
            if (p.g <= 0.0) {
                lo = p;
            } else {
                hi = p;
            }
        }
    }
    return Bisect(c, lo, hi.x, tol, accepted);
}

}  // namespace

void Clear_PLO_Result(PLO_RESULT* result) {
    if (result == nullptr) return;
    *result = PLO_RESULT{};
    // A completed calculation gives a positive U, so -1 marks a result that holds none.
    result->U = -1.0;
}

namespace {

bool Reduce_Laws(MASK* mask, const PLO_MATERIAL* material, const PLO_LINE_SHEAR* lines, int count, double s,
                 bool report);

// After a failed calculation the wall laws go back to their unreduced strength, so that the
// kept mask never carries the laws of an abandoned shear factor.
class Law_Reset {
public:
    Law_Reset(MASK* mask, const PLO_MATERIAL* material, const PLO_LINE_SHEAR* lines, int count)
        : mask_(mask), material_(material), lines_(lines), count_(count) {}
    void Disarm() { armed_ = false; }
    // Factor 0 restores the full strength, without repeating the message about a missing line.
    // Reduce_Laws also writes the mask options; the settings guard in Calc_PLO_Limit_State is
    // constructed earlier and so destroyed later, which puts them back.
    ~Law_Reset() {
        if (armed_) Reduce_Laws(mask_, material_, lines_, count_, 0.0, false);
    }
    Law_Reset(const Law_Reset&) = delete;
    Law_Reset& operator=(const Law_Reset&) = delete;

private:
    MASK* mask_;
    const PLO_MATERIAL* material_;
    const PLO_LINE_SHEAR* lines_;
    int count_;
    bool armed_ = true;
};

}  // namespace

int Reduce_PLO_Mask_Laws(MASK* mask, const PLO_MATERIAL* material, const PLO_LINE_SHEAR* lines, int count, double s) {
    return Reduce_Laws(mask, material, lines, count, s, true) ? 1 : 0;
}

namespace {

bool Reduce_Laws(MASK* mask, const PLO_MATERIAL* material, const PLO_LINE_SHEAR* lines, int count, double s,
                 bool report) {
    if (mask == nullptr || material == nullptr || (lines == nullptr && count > 0)) return false;
    // A factor or utilisation that is not a number would store laws of NaN strength.
    if (!std::isfinite(s)) return false;
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(lines[i].utilisation)) return false;
    const double E = 10.0 * material->E, f = 10.0 * material->f_y;
    const double eps_u = material->eps_u > 0.0 ? material->eps_u : 150.0;
    // eps_u counts in thousandths, hence the factor 1000: f = 240 and eps_u = 150 give 1600, and a
    // hardening of 0.01 then gives a slope of 16.
    const double slope = material->hardening * (f * 1000.0 / eps_u);
    // Laws are stored line by line, so a failure part way leaves earlier lines changed and later
    // ones not; after a false return the mask must not be used as it stands.
    for (int i = 0; i < count; ++i) {
        STRESS_STRAIN_LINE* line = Find_Mask_Stress_Strain_Line(mask, lines[i].number);
        if (line == nullptr) {
            if (report)
                std::fprintf(stderr, "*** Get_DWQB_PLO_TSG_Querschnitt: Linie %d nicht gefunden !!!\n",
                             lines[i].number);
            return false;  // never go on with the stale law of an earlier factor
        }
        // The strength left for normal stress is f sqrt(1 - t²): s = 1.2 with utilisation 0.5
        // gives t = 0.6 and 80 % of f. The cap just below 1 keeps about a thousandth of f, so no
        // law gets zero strength.
        const double t = std::clamp(s * lines[i].utilisation, 0.0, 0.9999995);
        SSL_PARAMS p{};
        if (!Make_Steel_SSL_Params(E, f * std::sqrt(1.0 - t * t), eps_u, slope, &p)) return false;
        if (!Set_Stress_Strain_Params(mask, line, &p)) return false;
    }
    MASK_OPTIONS o{};
    Get_Mask_Options(mask, &o);
    // The flag is cleared as well as set, because a mask kept from an earlier call could still
    // carry it.
    if (material->option > 0.0) {
        o.flags |= MASK_OPT_REGULARISE;
    } else {
        o.flags &= ~MASK_OPT_REGULARISE;
    }
    o.value = material->option;
    Set_Mask_Options(mask, &o);
    return true;
}

}  // namespace

int Calc_PLO_Querschnitt_Mask(MASK* mask, const MEMBER_FORCES* forces, const PLO_MATERIAL* material,
                              const ITERATION_OPTIONS* options, double s, int with_warping, const PLO_LINE_SHEAR* lines,
                              int count, double u_c, STRAIN_RESULT* out, int mode, int* flags) {
    if (flags != nullptr) *flags = 0;
    if (forces == nullptr || out == nullptr) return 0;
    if (!Reduce_PLO_Mask_Laws(mask, material, lines, count, s)) return 0;
    MASK_FORCES target{};
    Target_of(*forces, with_warping, target);
    // Without load there is nothing to scale, so no iteration is run and 1000000 stands for an
    // unlimited load factor. The wall laws have already been reduced for s at this point.
    if (No_Load(target)) {
        *out = STRAIN_RESULT{};
        out->forces = target;
        out->load_factor = 1000000.0;
        out->utilisation = 1.0;
        if (flags != nullptr) *flags |= kNoLoad;
        return 1;
    }
    if (!Iterate_Mask_Strain_Plane_Ex(mask, &target, 1.0, options, out, mode, u_c)) return 0;
    if (flags != nullptr) *flags |= kIterated;
    return 1;
}

// Checks the input, switches the mask to the right warping mode, brings the forces into section
// axes, finds the shear factor that agrees with its own load factor, stores the matching laws in
// the mask and converts the limit forces back to the caller's axes. Settings are restored on every
// exit, while the reduced laws stay only after success.
int Calc_PLO_Limit_State(const PLO_SECTION* section, const MEMBER_FORCES* forces, const PLO_MATERIAL_SET* material,
                         const PLO_OPTIONS* options, PLO_RESULT* result) {
    if (result == nullptr) return 0;
    Clear_PLO_Result(result);
    if (section == nullptr || forces == nullptr || material == nullptr) return 0;
    // A modulus or target strain utilisation that is not positive makes no steel law: E = 0
    // turns the bilinear law into a line up to the limit strain (U 13 % off for an I), and
    // u_c = 0 answers load factor 0, i.e. U = 1000000 flagged valid.
    const PLO_MATERIAL& law = material->material;
    // Written as negated comparisons so that NaN fails too; the finite tests then catch infinity.
    if (!(law.f_y > 0.0) || !(law.E > 0.0) || !(material->u_c > 0.0) || !std::isfinite(law.f_y) ||
        !std::isfinite(law.E) || !std::isfinite(material->u_c))
        return 0;
    // Forces that are not numbers make no limit state (a NaN shear would also read as no shear).
    for (double v : {forces->N, forces->V_y, forces->V_z, forces->T, forces->M_y, forces->M_z, forces->T_w, forces->B})
        if (!std::isfinite(v)) return 0;
    MASK* mask = section->mask;
    if (mask == nullptr || (section->lines == nullptr && section->count > 0)) return 0;
    const ITERATION_OPTIONS iteration{0.0001, 100};
    Mask_Settings_Guard guard(mask);
    // Set before the remaining exits, so a failed run can carry this flag while U is still -1;
    // success must be read from the return value.
    result->flags = PLO_COMPUTED;

    PLO_OPTIONS opt;
    if (options != nullptr) {
        opt = *options;
    } else {
        opt.angle = section->angle;
        opt.y_ref = section->y_s;
        opt.z_ref = section->z_s;
        opt.y_M = section->y_M;
        opt.z_M = section->z_M;
    }

    // A length that is not a number would silently drop the warping equilibrium (and with it
    // the bimoment); an axis angle or reference point that is not a number fails the same way.
    if (!std::isfinite(opt.angle) || !std::isfinite(opt.y_ref) || !std::isfinite(opt.z_ref) ||
        !std::isfinite(opt.length) || std::isnan(opt.tolerance))
        return 0;

    // Warping equilibrium counts when the section is sensitive to warping over the length.
    const int with_warping =
        !(opt.flags & PLO_OPT_NO_WARPING) &&
        ((opt.flags & PLO_OPT_FORCE_WARPING) || section->I_T * opt.length * opt.length / 2400000.0 < section->I_w);
    MASK_OPTIONS working{};
    Get_Mask_Options(mask, &working);
    int mode, started_mode;
    const int saved_flags = Get_Mask_Integration_Flags();
    if (with_warping) {
        working.flags |= MASK_OPT_OWN_PLANES;
        Set_Mask_Integration_Flags(saved_flags | 0x10000);
        mode = 4;
        started_mode = 5;
    } else {
        working.flags &= ~MASK_OPT_OWN_PLANES;
        // The factors have to be saved before they are replaced below, otherwise the guard would
        // leave the w = 0 set active for later callers.
        guard.Save_Factors();
        const STRAIN_PLANE factors{1.0, 1.0, 1.0, 0.0};
        Set_Strain_Plane_Factors(&factors);
        Set_Mask_Integration_Flags(saved_flags & ~0x10000);
        mode = 0;
        started_mode = 1;
    }
    Set_Mask_Options(mask, &working);

    // Forces in section axes, moments about the reference point.
    MEMBER_FORCES f = *forces;
    const double a = opt.angle;
    if (a != 0.0) {
        // Each component is computed from the untouched input, not from f, so the second formula
        // does not read an already rotated value. At 90 degrees V_y = 10, V_z = 0 becomes V_y = 0,
        // V_z = 10.
        const double ca = std::cos(a), sa = std::sin(a);
        f.V_y = forces->V_y * ca - forces->V_z * sa;
        f.V_z = forces->V_z * ca + forces->V_y * sa;
        f.M_y = forces->M_y * ca - forces->M_z * sa;
        f.M_z = forces->M_y * sa + forces->M_z * ca;
    }
    // The shift follows the rotation, so y_ref and z_ref are in the rotated axes. N = -100 with
    // z_ref = 5 changes M_y by -500.
    f.M_y += opt.z_ref * f.N;
    f.M_z -= opt.y_ref * f.N;

    const PLO_LINE_SHEAR* lines = section->lines;
    int count = section->count;
    // The callback receives the transformed forces and replaces the section's own lines. Its array
    // must stay valid until this function has returned, because the law reset reads it on the way
    // out.
    if (section->line_shear != nullptr) {
        lines = nullptr;
        count = 0;
        if (!section->line_shear(&f, section->user, &lines, &count)) return 0;
        if (lines == nullptr && count > 0) return 0;
    }
    Law_Reset reset(mask, &material->material, lines, count);
    double u_max = 0.0;
    // Starting from 0 leaves negative utilisations out, in line with Reduce_Laws, which clamps
    // them to 0.
    for (int i = 0; i < count; ++i) u_max = std::max(u_max, lines[i].utilisation);

    // The floor of 1e-6 also covers a zero or negative tolerance. With tol = 0.001, tol2 is
    // 0.00001 and lambda_max 100000, the factor that stands for "no limit" below.
    const double tol = std::max(opt.tolerance, 1e-6);
    const double tol2 = 0.01 * tol;
    const double lambda_max = 100.0 / tol;
    const Evaluation_Context ctx{mask,  &f,    &material->material, &iteration, with_warping,
                                 lines, count, material->u_c,       mode,       started_mode};

    bool shortcut = false;
    double factor = 0.0;
    int iteration_flags = 0;
    Point accepted;
    bool done = false;
    if (opt.flags & PLO_OPT_ESTIMATE_SHEAR) {
        if (u_max < tol2) {
            if (Evaluate(ctx, 0.0, accepted)) {
                factor = lambda_max;
                iteration_flags = accepted.flags | PLO_NO_SHEAR;
                shortcut = done = true;
            }
        } else {
            double s1 = 1.0 / u_max;
            // Above 1 the trial factor is pulled towards 1: u_max = 0.25 gives 4, its root 2, and
            // so 1.5. One evaluation there replaces the search if the load factor reaches 1;
            // otherwise the full calculation below runs.
            if (s1 > 1.0) s1 = 1.0 + (std::sqrt(s1) - 1.0) * 0.5;
            Point p;
            if (Evaluate(ctx, s1, p) && p.r.load_factor >= 1.0) {
                accepted = p;
                iteration_flags = p.flags;
                factor = (p.flags & PLO_NO_NORMAL) ? 1.0 / u_max : s1;
                shortcut = done = true;
            }
        }
    }
    if (!done) {
        Point start;
        if (!Evaluate(ctx, 0.0, start)) return 0;
        const double lambda0 = start.r.load_factor;
        accepted = start;
        iteration_flags = start.flags;
        // With no normal stresses to speak of there is no interaction to search for, and shear
        // alone sets the factor 1/u_max.
        if ((start.flags & PLO_NO_NORMAL) || lambda0 > lambda_max) {
            if (u_max < tol2) {
                factor = lambda_max;
                iteration_flags |= PLO_NO_NORMAL | PLO_NO_SHEAR;
            } else {
                factor = 1.0 / u_max;
                iteration_flags |= PLO_NO_NORMAL;
            }
        } else if (u_max < tol2) {
            factor = lambda_max;
            iteration_flags |= PLO_NO_SHEAR;
        } else {
            if (!Search_Shear_Factor(ctx, u_max, tol, tol2, start, accepted)) return 0;
            factor = accepted.x;
            iteration_flags = accepted.flags;
        }
    }

    // Final state: the laws of the final factor stay in the mask.
    if (!Reduce_PLO_Mask_Laws(mask, &material->material, lines, count, (iteration_flags & PLO_NO_SHEAR) ? 0.0 : factor))
        return 0;
    Clear_PLO_Result(result);
    result->flags = iteration_flags | PLO_COMPUTED;
    result->f_tau = factor;
    result->f_sigma = accepted.r.load_factor;
    // The smaller factor governs: f_tau = 1.25 and f_sigma = 1.3 give U = 0.8.
    result->f_min = std::min(result->f_tau, result->f_sigma);
    result->U = result->f_min > 0.0 ? 1.0 / result->f_min : 1000000.0;
    if (!with_warping) result->flags |= PLO_NO_WARPING_EQUILIBRIUM;
    if (shortcut) {
        // The estimate has two separate utilisations. When both are below 1 they are combined: 0.6
        // for shear and 0.8 for normal stress give sqrt(0.36 + 0.64 * 0.64) = 0.88.
        const double u_tau = factor > 0.0 ? 1.0 / factor : 1000000.0;
        double u_sigma = result->f_sigma > 0.0 ? 1.0 / result->f_sigma : 1000000.0;
        if (u_tau < 1.0 && u_sigma < 1.0)
            u_sigma = std::sqrt(u_tau * u_tau + u_sigma * u_sigma * (1.0 - u_tau * u_tau));
        result->U = std::max(u_tau, u_sigma);
        result->flags |= PLO_SHEAR_ESTIMATED;
    }
    if (!(result->flags & PLO_NO_NORMAL)) {
        result->plane = accepted.r.plane;
        double nl[3] = {0, 0, 0};
        if (Calc_Strain_Plane_Neutral_Axis(mask, &result->plane, nl)) {
            result->nl_angle = nl[0];
            result->nl_y = 100.0 * nl[1];
            result->nl_z = 100.0 * nl[2];
        }
        MASK_FORCES R = accepted.r.forces;
        if (result->flags & PLO_NO_WARPING_EQUILIBRIUM) {
            // The bimoment that the plane carries when warping is integrated too.
            Mask_Settings_Guard inner(mask);
            // Saves the working state set further up, so that leaving this block brings back the w
            // = 0 factors and not the caller's settings. If the integration fails, R keeps the
            // forces of the accepted point.
            inner.Save_Factors();
            MASK_OPTIONS o{};
            Get_Mask_Options(mask, &o);
            o.flags |= MASK_OPT_OWN_PLANES;
            Set_Mask_Options(mask, &o);
            Set_Strain_Plane_Factors(nullptr);
            Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x10000);
            MASK_FORCES W{};
            if (Calc_Mask_Internal_Forces(mask, &result->plane, 1.0, &W)) R = W;
        }
        result->N_pl = R.N;
        result->B_pl = 10000.0 * R.B;
        // Undoes the input transformation in reverse order: scale back, remove the shift to the
        // reference point, then rotate by the opposite angle.
        const double Myr = 100.0 * R.M_y - opt.z_ref * R.N, Mzr = 100.0 * R.M_z + opt.y_ref * R.N;
        if (a != 0.0) {
            result->M_y_pl = Myr * std::cos(a) + Mzr * std::sin(a);
            result->M_z_pl = Mzr * std::cos(a) - Myr * std::sin(a);
        } else {
            result->M_y_pl = Myr;
            result->M_z_pl = Mzr;
        }
    }
    if (!(result->flags & PLO_NO_SHEAR)) {
        result->V_y = forces->V_y * factor;
        result->V_z = forces->V_z * factor;
        result->T = forces->T * factor;
        result->T_w = forces->T_w * factor;
    }
    // Must come after the last failing exit; from here on the reduced laws remain in the mask for
    // the caller.
    reset.Disarm();
    return 1;
}
