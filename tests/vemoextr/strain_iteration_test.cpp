// Strain-plane iteration: limit states of steel and reinforced-concrete masks against hand
// values, the force iteration against the resultants it was given, failure beyond the limit.
#include "vemoextr/strain_iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_extremes.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

void Add_Polygon(MASK* mask, STRESS_STRAIN_LINE* line, const Pts& pts) {
    MASK_GROUP* g = New_Mask_Area_Group(0, line);
    Add_Mask_Group(mask, g);
    std::vector<MASK_POINT*> made;
    for (auto [y, z] : pts) {
        MASK_POINT* p = New_Mask_Point(0, y, z);
        Add_Mask_Point(mask, p);
        made.push_back(p);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        MASK_EDGE* e = New_Mask_Edge(0, made[i], made[(i + 1) % made.size()], 0.0);
        Add_Mask_Edge(mask, e);
        Add_Mask_Area_Edge(g, e);
    }
}

Pts Rect(double y0, double z0, double y1, double z1) { return {{y0, z0}, {y1, z0}, {y1, z1}, {y0, z1}}; }

constexpr double kFy = 235.0;          // N/mm²
constexpr double kSigma = kFy * 1000;  // kN/m²

STRESS_STRAIN_LINE* Steel_Line(MASK* mask) {
    SSL_PARAMS p;
    Make_Steel_SSL_Params(210000.0, kFy, 150.0, 0.0, &p);
    STRESS_STRAIN_LINE* l = New_Stress_Strain_Line(1, 2, "S235", &p);
    Add_Mask_Stress_Strain_Line(mask, l);
    return l;
}

// Steel rectangle b x h centred on the origin (m).
MASK* Steel_Rectangle(double b, double h) {
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Steel_Line(mask), Rect(-b / 2, -h / 2, b / 2, h / 2));
    return mask;
}

// Doubly symmetric I section without fillets (m).
MASK* Steel_I(double h, double b, double tf, double tw) {
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* l = Steel_Line(mask);
    Add_Polygon(mask, l, Rect(-b / 2, h / 2 - tf, b / 2, h / 2));
    Add_Polygon(mask, l, Rect(-b / 2, -h / 2, b / 2, -h / 2 + tf));
    Add_Polygon(mask, l, Rect(-tw / 2, -h / 2 + tf, tw / 2, h / 2 - tf));
    return mask;
}

struct Ray {
    double N, M_y, lambda_N, lambda_M;  // target and the expected resisting N and M_y
    double tol;
};

TEST(StrainIteration, SteelRectangleLimitStates) {
    const double b = 0.1, h = 0.2;
    const double Npl = b * h * kSigma;          // N_pl = A f_y = 4700 kN
    const double Mpl = kSigma * b * h * h / 4;  // M_pl = f_y b h²/4 = 235 kNm
    // N-M interaction of a rectangle: M/M_pl = 1 - (N/N_pl)²; the elastic core at 150 per
    // mille changes M by a relative (1/3)(1.12/150)² < 2e-5.
    const std::vector<Ray> rays = {
        {-1000.0, 0.0, -Npl, 0.0, 1e-4},
        // Tension: every plane whose smallest strain exceeds the yield strain gives N_pl, so
        // the solution may keep a thin elastic corner within the direction tolerance.
        {1000.0, 0.0, Npl, 0.0, 2e-3},
        {0.0, 50.0, 0.0, Mpl, 1e-3},
        {0.0, -50.0, 0.0, -Mpl, 1e-3},
        {0.25 * Npl, 0.375 * Mpl, 0.5 * Npl, 0.75 * Mpl, 2e-3},
        {-0.4 * Npl, 0.18 * Mpl, -0.8 * Npl, 0.36 * Mpl, 2e-3},
    };
    for (const Ray& r : rays) {
        MASK* mask = Steel_Rectangle(b, h);
        MASK_FORCES F{r.N, r.M_y, 0.0, 0.0};
        STRAIN_RESULT res{};
        ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1) << r.N << " " << r.M_y;
        EXPECT_EQ(res.status, 0);
        const double scale = std::hypot(r.lambda_N / Npl, r.lambda_M / Mpl);
        EXPECT_NEAR(res.forces.N / Npl, r.lambda_N / Npl, r.tol * scale) << r.N << " " << r.M_y;
        EXPECT_NEAR(res.forces.M_y / Mpl, r.lambda_M / Mpl, r.tol * scale) << r.N << " " << r.M_y;
        const double expected_factor = r.N != 0.0 ? r.lambda_N / r.N : r.lambda_M / r.M_y;
        EXPECT_NEAR(res.load_factor, expected_factor, r.tol * expected_factor);
        MASK_STRAIN_UTILISATION u{};
        ASSERT_EQ(Calc_Mask_Strain_Utilisation(mask, &res.plane, &u), 1);
        EXPECT_NEAR(u.largest_end, 1.0, 1e-3);
        Free_Mask(mask);
    }
}

TEST(StrainIteration, ISectionPlasticMomentIsWplTimesFy) {
    const double h = 0.2, b = 0.1, tf = 0.0085, tw = 0.0056;
    // W_pl = b t_f (h - t_f) + t_w (h - 2 t_f)²/4 = 209.7 cm³ (no fillets)
    const double Wpl = b * tf * (h - tf) + tw * (h - 2 * tf) * (h - 2 * tf) / 4;
    MASK* mask = Steel_I(h, b, tf, tw);
    MASK_FORCES F{0.0, 10.0, 0.0, 0.0};
    STRAIN_RESULT res{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1);
    EXPECT_NEAR(res.forces.M_y, Wpl * kSigma, 0.01 * Wpl * kSigma);
    EXPECT_NEAR(res.load_factor * 10.0, Wpl * kSigma, 0.01 * Wpl * kSigma);
    EXPECT_NEAR(res.forces.N, 0.0, 1e-3 * Wpl * kSigma / h);
    Free_Mask(mask);
}

TEST(StrainIteration, LimitStateConvergesFromZeroPlane) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    const double Npl = 4700.0, Mpl = 235.0;
    MASK_FORCES F{0.25 * Npl, 0.375 * Mpl, 0.0, 0.0};
    STRAIN_RESULT res{};
    res.plane = STRAIN_PLANE_POLAR{0, 0, 0, 0};
    const int direct = Iterate_Mask_Limit_State(mask, &F, nullptr, 1.0, 0.0, 0.0, &res, 1, 1.0);
    // From the zero plane the resultant has no direction yet: the direct solve may stop without
    // convergence, and must then say so; the fallbacks of the driver reach the limit state.
    if (direct == 0) {
        EXPECT_NE(res.status, 0);
    }
    res.plane = STRAIN_PLANE_POLAR{0, 0, 0, 0};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 1), 1);
    EXPECT_NEAR(res.load_factor, 2.0, 4e-3);
    EXPECT_NEAR(res.utilisation, 1.0, 1e-3);
    EXPECT_DOUBLE_EQ(Get_Iteration_Target_Utilisation(), 1.0);  // restored
    Free_Mask(mask);
}

TEST(StrainIteration, ForceIterationReproducesResultants) {
    const std::vector<MASK_FORCES> targets = {
        {1000.0, 0.0, 0.0, 0.0}, {-2000.0, 60.0, 0.0, 0.0}, {500.0, -80.0, 40.0, 0.0}, {0.0, 0.0, 30.0, 0.0}};
    for (const MASK_FORCES& T : targets) {
        for (int zero_start : {0, 1}) {
            MASK* mask = Steel_Rectangle(0.1, 0.2);
            FORCE_PLANE_RESULT fr{};
            ASSERT_EQ(Iterate_Mask_to_Forces(mask, &T, nullptr, 1.0, &fr, zero_start), 1);
            EXPECT_EQ(fr.status, 0);
            MASK_FORCES R{};
            ASSERT_EQ(Calc_Mask_Internal_Forces(mask, &fr.plane, 1.0, &R), 1);
            EXPECT_NEAR(R.N, T.N, 1.0);
            EXPECT_NEAR(R.M_y, T.M_y, 0.05);
            EXPECT_NEAR(R.M_z, T.M_z, 0.05);
            Free_Mask(mask);
        }
    }
}

TEST(StrainIteration, ForceBeyondTheLimitIsReportedAsFailure) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    for (MASK_FORCES T : {MASK_FORCES{1.2 * 4700.0, 0, 0, 0}, MASK_FORCES{0, 1.1 * 235.0, 0, 0}}) {
        FORCE_PLANE_RESULT fr{};
        EXPECT_EQ(Iterate_Mask_to_Forces(mask, &T, nullptr, 1.0, &fr, 0), 0);
        EXPECT_NE(fr.status, 0);
    }
    Free_Mask(mask);
}

TEST(StrainIteration, NullArgumentsAndCounters) {
    MASK_FORCES F{1, 0, 0, 0};
    STRAIN_RESULT res{};
    res.status = 77;
    EXPECT_EQ(Iterate_Mask_Strain_Plane(nullptr, &F, 1.0, nullptr, &res, 0), 0);
    EXPECT_EQ(res.status, 77);
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    EXPECT_EQ(Iterate_Mask_Strain_Plane(mask, nullptr, 1.0, nullptr, &res, 0), 0);
    Reset_Iteration_Counters();
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1);
    int ev = -1, jac = -1;
    Get_Iteration_Counters(&ev, &jac);
    EXPECT_EQ(ev, 0);  // counting is off by default
    EXPECT_EQ(jac, 0);
    EXPECT_EQ(Set_Iteration_Counting(1), 0);
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1);
    Get_Iteration_Counters(&ev, &jac);
    EXPECT_GT(ev, 0);
    EXPECT_GT(jac, 0);
    EXPECT_EQ(Set_Iteration_Counting(0), 1);
    Free_Mask(mask);
}

TEST(StrainIteration, TinyTargetIsScaledAndFactorRefersToGivenTarget) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    MASK_FORCES F{-0.001, 0.0, 0.0, 0.0};
    STRAIN_RESULT res{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1);
    EXPECT_NEAR(res.load_factor, 4700.0 / 0.001, 1e-3 * 4700.0 / 0.001);
    Free_Mask(mask);
}

TEST(StrainIteration, LimitPlaneSearchStepHook) {
    // The step in the limit parameter is bounded by 0.5 at p = 1, 1 at p = 31, 2 between 3 and 30;
    // the angle step by 0.35.
    struct Case {
        double p, dp, dth, out_p, out_th;
    };
    for (Case c : {Case{1.0, 10.0, 0.0, 0.5, 0.0}, Case{31.0, -10.0, 0.0, -1.0, 0.0}, Case{16.0, 10.0, 0.0, 2.0, 0.0},
                   Case{16.0, 0.0, 1.0, 0.0, 0.35}, Case{16.0, 0.1, 0.01, 0.1, 0.01}}) {
        double x[2] = {c.p, 0.3}, step[2] = {c.dp, c.dth}, jac[4] = {};
        int n = 2, ld = 2, iflag = 3;
        Limit_Plane_Residual(&n, x, step, jac, &ld, &iflag);
        EXPECT_NEAR(step[0], c.out_p, 1e-12);
        EXPECT_NEAR(step[1], c.out_th, 1e-12);
    }
}

TEST(StrainIteration, ReinforcedConcreteBalancedFailure) {
    // Rectangle b = 0.3 m, h = 0.5 m, B25 (parabola-rectangle, f = 17.5 MN/m², -2 / -3.5 per
    // mille), 10 cm² of BSt 420 S at d = 0.45 m (yield at 2 per mille, limit 5 per mille).
    // Limit plane with -3.5 at the top and +2.0 in the steel: x = 3.5/5.5 d = 0.28636 m;
    // stress block alpha = 17/21, centroid 0.416 x from the top:
    // F_c = 17/21 * 0.3 * 0.28636 * 17500 = 1217.0 kN at z = 0.25 - 0.416 x = 0.13087 m;
    // F_s = 0.001 * 420000 = 420 kN at z = -0.2 m.
    // N = -1217.0 + 420 = -797.0 kN; M_y = -1217.0 * 0.13087 + 420 * (-0.2) = -243.3 kNm.
    MASK* mask = New_Mask(0, 0);
    STRESS_STRAIN_LINE* c = Copy_Stress_Strain_Line(Find_Builtin_Stress_Strain_Line("B25"));
    c->header.refcount = 0;
    c->header.id = 0;
    Add_Mask_Stress_Strain_Line(mask, c);
    STRESS_STRAIN_LINE* s = Copy_Stress_Strain_Line(Find_Builtin_Stress_Strain_Line("BSt 420 S"));
    s->header.refcount = 0;
    s->header.id = 0;
    Add_Mask_Stress_Strain_Line(mask, s);
    Add_Polygon(mask, c, Rect(-0.15, -0.25, 0.15, 0.25));
    MASK_GROUP* g = New_Mask_Point_Group(0, s);
    Add_Mask_Group(mask, g);
    MASK_POINT* p = New_Mask_Point(0, 0.0, -0.2);
    Add_Mask_Point(mask, p);
    Add_Mask_Group_Point(g, p, 0.001);
    const double x = 3.5 / 5.5 * 0.45;
    const double Fc = 17.0 / 21.0 * 0.3 * x * 17500.0;
    const double N = -Fc + 420.0, M = -Fc * (0.25 - 99.0 / 238.0 * x) - 84.0;
    MASK_FORCES F{N / 2, M / 2, 0.0, 0.0};
    STRAIN_RESULT res{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 0), 1);
    EXPECT_NEAR(res.load_factor, 2.0, 2e-3);
    EXPECT_NEAR(res.forces.N, N, 1.0);
    EXPECT_NEAR(res.forces.M_y, M, 0.3);
    // Strains of the solution plane at the top fibre and in the steel.
    const double ky = res.plane.kappa * std::cos(res.plane.angle);
    const double kz = res.plane.kappa * std::sin(res.plane.angle);
    EXPECT_NEAR(res.plane.eps0 + kz * 0.25 + ky * 0.0, -3.5, 0.01);
    EXPECT_NEAR(res.plane.eps0 + kz * -0.2, 2.0, 0.01);
    Free_Mask(mask);
}

}  // namespace

namespace {

// I section whose flanges carry own strain planes (warping: omega = +y in the top flange,
// -y in the bottom flange), with the own planes switched on for the test.
struct Warping_I {
    MASK* mask;
    int saved_flags;
    Warping_I(double h, double b, double tf, double tw) {
        saved_flags = Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x10000);
        mask = Steel_I(h, b, tf, tw);
        for (int i = 0; i < 2; ++i) {
            const STRAIN_PLANE own{0.0, i == 0 ? 1.0 : -1.0, 0.0, 65536.0};  // flag 0x10000: active
            Set_Mask_Group_Strain_Plane(Get_Mask_Group(mask, i), &own);
        }
        MASK_OPTIONS o{};
        Get_Mask_Options(mask, &o);
        o.flags |= MASK_OPT_OWN_PLANES;
        Set_Mask_Options(mask, &o);
    }
    ~Warping_I() {
        Free_Mask(mask);
        Set_Mask_Integration_Flags(saved_flags);
    }
};

TEST(StrainIteration, FourVariablesWithOwnStrainPlanes) {
    const double h = 0.2, b = 0.1, tf = 0.0085, tw = 0.0056;
    Warping_I s(h, b, tf, tw);
    Prepare_Mask(s.mask, 0);
    ASSERT_EQ(Mask_Has_Group_Strain_Planes(s.mask), 1);
    // Plastic bimoment with omega = +-y in the flanges: each flange carries its plastic
    // moment about its own axis, f_y t_f b²/4, so B_pl = 2 f_y t_f b²/4.
    const double Bpl = 2.0 * kSigma * tf * b * b / 4.0;
    MASK_FORCES F{0.0, 0.0, 0.0, 1.0};
    STRAIN_RESULT res{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane(s.mask, &F, 1.0, nullptr, &res, 0), 1);
    EXPECT_NEAR(res.forces.B, Bpl, 0.01 * Bpl);
    EXPECT_NEAR(res.load_factor, Bpl, 0.01 * Bpl);
    // The force iteration with four variables reproduces a bimoment below the limit.
    FORCE_PLANE_RESULT fr{};
    const MASK_FORCES T{100.0, 10.0, 0.0, 0.5 * Bpl};
    ASSERT_EQ(Iterate_Mask_to_Forces(s.mask, &T, nullptr, 1.0, &fr, 0), 1);
    MASK_FORCES R{};
    ASSERT_EQ(Calc_Mask_Internal_Forces(s.mask, &fr.plane, 1.0, &R), 1);
    EXPECT_NEAR(R.N, T.N, 0.5);
    EXPECT_NEAR(R.M_y, T.M_y, 0.01);
    EXPECT_NEAR(R.B, T.B, 0.001 * Bpl);
}

}  // namespace

namespace {

TEST(StrainIteration, LimitPlaneSearchFindsPlasticMoment) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    MASK_FORCES F{0.0, 100.0, 0.0, 0.0};
    LIMIT_PLANE_RESULT L{};
    ASSERT_EQ(Find_Mask_Limit_Plane(mask, &F, 1.0, nullptr, &L, 0), 1);
    EXPECT_EQ(L.status, 0);
    EXPECT_NEAR(L.forces.M_y, 235.0, 0.5);  // M_pl = f_y b h²/4
    EXPECT_NEAR(L.load_factor, 2.35, 0.005);
    Free_Mask(mask);
}

TEST(StrainIteration, DirectOnlyModeReportsItsFailure) {
    // From the zero plane the direct solve does not converge for this target (see above);
    // with mode bit 2 no fallback may turn that into a success.
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    MASK_FORCES F{0.25 * 4700.0, 0.375 * 235.0, 0.0, 0.0};
    STRAIN_RESULT probe{};
    const int direct = Iterate_Mask_Limit_State(mask, &F, nullptr, 1.0, 0.0, 0.0, &probe, 1, 1.0);
    STRAIN_RESULT res{};
    const int ok = Iterate_Mask_Strain_Plane(mask, &F, 1.0, nullptr, &res, 1 | 2);
    EXPECT_EQ(ok, direct);
    if (!ok) {
        EXPECT_NE(res.status, 0);
    } else {
        EXPECT_EQ(res.status, 0);
        EXPECT_NEAR(res.load_factor, 2.0, 4e-3);
    }
    Free_Mask(mask);
}

TEST(StrainIteration, DirectionResidualVanishesAlongTheTarget) {
    const double targets[][4] = {{1, 0, 0, 0}, {0, 0, 0, 0}, {3, -4, 0, 0}, {1, 1, 1, 1}, {0, 0, 2, 0}, {0, 0, 0, -5}};
    for (const auto& t : targets) {
        Build_Target_Basis(t);
        // A resultant parallel to the target has no component across it.
        const double n = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
        if (n == 0.0) continue;
        double p = 16.0, out[2] = {1, 1};
        const MASK_FORCES R{t[0], t[1], t[2], t[3]};
        Calc_Limit_Direction_Residual(&p, &R, out);
        if (t[3] == 0.0) {
            EXPECT_NEAR(out[0], 0.0, 1e-12);
            EXPECT_NEAR(out[1], 0.0, 1e-12);
        }
        // The opposite direction also has no component across the target.
        const MASK_FORCES Q{-t[0], -t[1], -t[2], -t[3]};
        Calc_Limit_Direction_Residual(&p, &Q, out);
        if (t[3] == 0.0) {
            EXPECT_NEAR(out[0], 0.0, 1e-12);
            EXPECT_NEAR(out[1], 0.0, 1e-12);
        }
    }
}

}  // namespace

namespace {

// Outline of a rolled I section with its four root fillets, sampled into chords (m),
// counter-clockwise.
Pts Rolled_I(double h, double b, double tw, double tf, double r, int pieces) {
    Pts p;
    auto arc = [&](double cy, double cz, double from, double to) {
        for (int k = 0; k <= pieces; ++k) {
            const double a = from + (to - from) * k / pieces;
            p.emplace_back(cy + r * std::cos(a), cz + r * std::sin(a));
        }
    };
    const double yw = tw / 2, zf = h / 2 - tf;
    p.emplace_back(-b / 2, -h / 2);
    p.emplace_back(b / 2, -h / 2);
    p.emplace_back(b / 2, -zf);
    arc(yw + r, -zf + r, -std::numbers::pi / 2, -std::numbers::pi);
    arc(yw + r, zf - r, std::numbers::pi, std::numbers::pi / 2);
    p.emplace_back(b / 2, zf);
    p.emplace_back(b / 2, h / 2);
    p.emplace_back(-b / 2, h / 2);
    p.emplace_back(-b / 2, zf);
    arc(-yw - r, zf - r, std::numbers::pi / 2, 0.0);
    arc(-yw - r, -zf + r, 0.0, -std::numbers::pi / 2);
    p.emplace_back(-b / 2, -zf);
    return p;
}

TEST(StrainIteration, IPE300PlasticMomentMatchesTheSectionTables) {
    // IPE 300: h 300, b 150, t_w 7.1, t_f 10.7, r 15 mm; section tables: W_pl,y = 628 cm³,
    // W_pl,z = 125 cm³, A = 53.8 cm². M_pl,y = W_pl,y f_y.
    MASK* mask = New_Mask(0, 0);
    Add_Polygon(mask, Steel_Line(mask), Rolled_I(0.3, 0.15, 0.0071, 0.0107, 0.015, 16));
    const double Mply = 628e-6 * kSigma, Mplz = 125e-6 * kSigma, Npl = 53.8e-4 * kSigma;
    struct Case {
        MASK_FORCES F;
        double expected;  // resisting value in the direction of the target
    };
    const Case cases[] = {
        {{0.0, 50.0, 0.0, 0.0}, Mply}, {{0.0, 0.0, -20.0, 0.0}, Mplz}, {{-500.0, 0.0, 0.0, 0.0}, Npl}};
    for (const Case& c : cases) {
        STRAIN_RESULT res{};
        ASSERT_EQ(Iterate_Mask_Strain_Plane(mask, &c.F, 1.0, nullptr, &res, 0), 1);
        const double size = std::fabs(c.F.N + c.F.M_y + c.F.M_z);
        EXPECT_NEAR(res.load_factor * size, c.expected, 0.01 * c.expected);
    }
    Free_Mask(mask);
}

TEST(StrainIteration, TargetUtilisationBelowOneIsMetAndRestored) {
    // Half the limit strain: the plane reaches 75 per mille at the extreme fibre, the
    // section is still almost fully plastic, and the library setting comes back.
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    Set_Iteration_Target_Utilisation(1.0);
    MASK_FORCES F{0.0, 100.0, 0.0, 0.0};
    STRAIN_RESULT res{};
    ASSERT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, 1.0, nullptr, &res, 0, 0.5), 1);
    MASK_STRAIN_UTILISATION u{};
    ASSERT_EQ(Calc_Mask_Strain_Utilisation(mask, &res.plane, &u), 1);
    EXPECT_NEAR(u.largest_end, 0.5, 2e-3);
    EXPECT_LT(res.load_factor, 2.35);
    EXPECT_GT(res.load_factor, 0.99 * 2.35);
    EXPECT_DOUBLE_EQ(Get_Iteration_Target_Utilisation(), 1.0);
    // A failing call (null mask) leaves it as well.
    EXPECT_EQ(Iterate_Mask_Limit_State(nullptr, &F, nullptr, 1.0, 0.0, 0.0, &res, 0, 0.3), 0);
    EXPECT_DOUBLE_EQ(Get_Iteration_Target_Utilisation(), 1.0);
    Free_Mask(mask);
}

}  // namespace

namespace {

TEST(StrainIteration, LimitPlaneOfTheSearchDoesNotAnswerAnotherTargetUtilisation) {
    // From the zero plane the direct solve does not converge for this target (see above), so
    // the search over limit planes runs; its planes use the limit strains fully and must not
    // be returned when half of them is asked for.
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    MASK_FORCES F{0.25 * 4700.0, 0.375 * 235.0, 0.0, 0.0};
    STRAIN_RESULT res{};
    res.plane = STRAIN_PLANE_POLAR{0, 0, 0, 0};
    ASSERT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, 1.0, nullptr, &res, 1, 0.5), 1);
    MASK_STRAIN_UTILISATION u{};
    ASSERT_EQ(Calc_Mask_Strain_Utilisation(mask, &res.plane, &u), 1);
    EXPECT_LT(u.largest_end, 0.5 + 2e-3);
    EXPECT_GT(u.largest_end, 0.4);
    EXPECT_LT(res.load_factor, 2.0);  // 2.0 is the factor of the full limit strain
    EXPECT_GT(res.load_factor, 1.9);
    Free_Mask(mask);
}

}  // namespace

namespace {

TEST(StrainIteration, StartPairOfPureAxialTargetsAndZeroTarget) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    double pair[2] = {-1, -1};
    const MASK_FORCES tension{100.0, 0, 0, 0}, compression{-100.0, 0, 0, 0};
    ASSERT_EQ(Find_Limit_Plane_Start(mask, &tension, pair, 1.0, 0.0, 0.0), 1);
    EXPECT_EQ(pair[1], 20.0);
    ASSERT_EQ(Find_Limit_Plane_Start(mask, &compression, pair, 1.0, 0.0, 0.0), 1);
    EXPECT_EQ(pair[1], 1.0);
    EXPECT_EQ(Find_Limit_Plane_Start(nullptr, &compression, pair, 1.0, 0.0, 0.0), 0);
    EXPECT_EQ(Find_Limit_Plane_Start(mask, &compression, nullptr, 1.0, 0.0, 0.0), 0);
    // A zero target has no direction: its load factor is reported unbounded.
    const MASK_FORCES zero{0, 0, 0, 0};
    STRAIN_RESULT res{};
    Iterate_Mask_Limit_State(mask, &zero, nullptr, 1.0, 0.0, 0.0, &res, 0, 1.0);
    EXPECT_EQ(res.load_factor, 1e10);
    Free_Mask(mask);
}

}  // namespace

namespace {

// A target or steel factor that is not a number has no limit state: the call fails at once
// and leaves the record untouched; the target utilisation is left as it was.
TEST(StrainIteration, TargetThatIsNotANumberFails) {
    MASK* mask = Steel_Rectangle(0.1, 0.2);
    const double nan = std::nan("");
    const double before = Get_Iteration_Target_Utilisation();
    for (const MASK_FORCES& F : {MASK_FORCES{nan, 0, 0, 0}, MASK_FORCES{-100.0, nan, 0, 0},
                                 MASK_FORCES{-100.0, 0, INFINITY, 0}, MASK_FORCES{-100.0, 0, 0, nan}}) {
        STRAIN_RESULT res{};
        res.status = 77;
        EXPECT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, 1.0, nullptr, &res, 0, 1.0), 0);
        EXPECT_EQ(res.status, 77);
    }
    const MASK_FORCES F{-100.0, 0, 0, 0};
    STRAIN_RESULT res{};
    res.status = 77;
    EXPECT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, nan, nullptr, &res, 0, 1.0), 0);
    EXPECT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, 1.0, nullptr, &res, 0, nan), 0);
    EXPECT_EQ(res.status, 77);
    EXPECT_EQ(Get_Iteration_Target_Utilisation(), before);
    ASSERT_EQ(Iterate_Mask_Strain_Plane_Ex(mask, &F, 1.0, nullptr, &res, 0, 1.0), 1);
    Free_Mask(mask);
}

}  // namespace
