// Strain extremes, utilisation and limit planes of a mask.
#include "vemoextr/xmasque_extremes.h"

#include <cmath>

#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

// Finds the lowest and highest strain a plane gives in a mask, rates strains against the mask's
// limits, and builds the planes that reach those limits. The axes are turned so that strain is
// just eps0 + kappa * y'; the groups are then measured one by one and merged into one record.
// Limit planes go the other way: a test plane of slope 1 yields the outer fibres, and a plane is
// laid through chosen strains there. The axes belong to the mask itself, so they must be turned
// and prepared before a group is measured and set back afterwards.
constexpr double F = SSL_FLOAT_MAX;

// Strain range of one group for plane P in the current axes; the group's pre-strain (mask flag
// 0x4000) and own plane are added as the integration does. False for an empty range.
bool Group_Range(MASK* mask, const STRAIN_PLANE_POLAR& P, const MASK_GROUP* g, double& s_lo, double& y_lo, double& s_hi,
                 double& y_hi) {
    const STRESS_STRAIN_LINE* line = g->line;
    // Kept because the combined plane may point in another direction than P, and the caller goes
    // on to the next group with these same axes.
    const MASK_AXES A1 = mask->axes;
    bool have_q = false;
    STRAIN_PLANE_POLAR Q{0.0, 0.0, 0.0, 0.0};
    if ((mask->flags & MASK_HULL_PRESTRAIN) != 0 &&
        (line->law.prestrain.eps0 != 0.0 || line->law.prestrain.kappa != 0.0)) {
        Q = line->law.prestrain;
        Q.eps0 *= Get_Mask_Prestrain_Factor();
        Q.kappa *= Get_Mask_Prestrain_Factor();
        have_q = true;
    }
    // P.w must also be non-zero, so planes with w 0, such as the test planes and fibre limit
    // planes built below, leave own planes out.
    if ((mask->options.flags & MASK_OPT_OWN_PLANES) != 0 && Mask_Group_Has_Strain_Plane(&g->own_plane) && P.w != 0.0) {
        STRAIN_PLANE T;
        Transform_Strain_Plane(&g->own_plane, A1.y0, A1.z0, A1.angle, &T);
        STRAIN_PLANE_POLAR O;
        Own_Strain_Plane_to_Polar(T.eps0, T.k_y, T.k_z, P.w, &O);
        if (have_q) {
            Add_Polar_Strain_Planes(&Q, &O, &Q);
        } else {
            Q = O;
            have_q = true;
        }
    }
    // The axes already stand at P's angle, so P enters with angle 0 and an angle in the sum is a
    // further turn.
    STRAIN_PLANE_POLAR L{0.0, P.eps0, P.kappa, 0.0};
    bool turned = false;
    if (have_q) {
        STRAIN_PLANE_POLAR base = L;
        Add_Polar_Strain_Planes(&base, &Q, &L);
        if (L.kappa != 0.0 && std::fabs(L.angle) > 1e-10) {
            turned = true;
            Set_Mask_Axes(mask, A1.y0, A1.z0, A1.angle + L.angle, 0);
            Prepare_Mask(mask, 0);
        }
    }
    double lo = 0.0, hi = 0.0;
    bool ok = Get_Mask_Group_Range(g, &lo, &hi) != 0;
    // Undone before ok is tested, so that an empty range also leaves the mask with its former
    // axes.
    if (turned) {
        Set_Mask_Axes_Record(mask, &A1, 0);
        Prepare_Mask(mask, 0);
    }
    if (!ok) return false;
    double a = L.eps0 + L.kappa * lo;
    double b = L.eps0 + L.kappa * hi;
    // Strain is linear in y', so the extremes lie at the ends, and a negative slope swaps them.
    // With eps0 -1, kappa -2 and a range of -0.5 to 0.5, a is 0 and b is -2: the low strain is -2
    // at y' 0.5.
    if (a <= b) {
        s_lo = a, y_lo = lo, s_hi = b, y_hi = hi;
    } else {
        s_lo = b, y_lo = hi, s_hi = a, y_hi = lo;
    }
    return true;
}

// Starts with min above max, the mark for "no group found" that Fill_Extremes tests.
void Init_Extremes(MASK_STRAIN_EXTREMES& e, double angle) {
    e = MASK_STRAIN_EXTREMES{angle, F, -F, F, -F, 0.0, 0.0, 0.0, 0.0};
}

// Copies the found half over a missing one, coordinates included; with neither found, the strains
// become 0. Must run after the last group, since it removes the min-above-max mark.
void Fill_Extremes(MASK_STRAIN_EXTREMES& e) {
    const bool found1 = e.min1 <= e.max1;
    const bool found2 = e.min2 <= e.max2;
    if (!found1 && found2) {
        e.min1 = e.min2, e.max1 = e.max2, e.y_min1 = e.y_min2, e.y_max1 = e.y_max2;
    } else if (!found1 && !found2) {
        e.min1 = e.max1 = e.min2 = e.max2 = 0.0;
    } else if (found1 && !found2) {
        e.min2 = e.min1, e.max2 = e.max1, e.y_min2 = e.y_min1, e.y_max2 = e.y_max1;
    }
}

// Turns the axes by angle (when not 0), prepares, runs fn, sets the axes back.
template <typename Fn>
void With_Turned_Axes(MASK* mask, double angle, Fn fn) {
    const MASK_AXES A0 = mask->axes;
    if (angle != 0.0) Set_Mask_Axes(mask, A0.y0, A0.z0, A0.angle + angle, 0);
    // Runs for angle 0 too, so fn can rely on data prepared for the axes in force.
    Prepare_Mask(mask, 0);
    fn();
    if (angle != 0.0) Set_Mask_Axes_Record(mask, &A0, 0);
}

void Visit_Groups(MASK* mask, const STRAIN_PLANE_POLAR& P, MASK_STRAIN_EXTREMES& e) {
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        Calc_Mask_Group_Strain_Extremes(mask, &P, Get_Mask_Group(mask, i), &e);
    }
}

void Ratio(double r, MASK_STRAIN_UTILISATION& u) {
    if (r > 0.0) {
        if (r > u.largest) u.largest = r;
    } else if (r < 0.0) {
        if (r < u.most_negative) u.most_negative = r;
    }
}

// Lays a plane through two fibres whose strains depend on d. The ranges join without a jump: up to
// 5 the high fibre goes from one_sided_hi to 0 while the low one reaches one_sided_lo; up to 6 the
// zero point moves from the highest typ-1 to the highest typ-2 fibre; up to 16 the high fibre
// rises to two_sided_hi; then the low fibre follows it.
int Limit_Plane_From_Fibres(MASK* mask, double alpha, double d, STRAIN_PLANE_POLAR* out) {
    MASK_STRAIN_EXTREMES e;
    STRAIN_PLANE_POLAR test{alpha, 0.0, 1.0, 0.0};
    Calc_Mask_Strain_Extremes_Unchecked(mask, &test, &e);
    const MASK_STRAIN_LIMITS& L = mask->limits;
    const double Llo = L.one_sided_lo, Lhi = L.one_sided_hi, Shi = L.two_sided_hi;
    const double y1 = e.y_min1, ymax1 = e.y_max1, ymax2 = e.y_max2;
    if (d < 0.0) d = 0.0;
    if (d > 33.0) d = 33.0;
    double e1, y2, e2;
    if (d <= 5.0) {
        e1 = Lhi + (Llo - Lhi) * d * 0.2;
        y2 = ymax1;
        e2 = Lhi * (5.0 - d) * 0.2;
    } else if (d <= 6.0) {
        e1 = Llo;
        y2 = ymax1 * (6.0 - d) + ymax2 * (d - 5.0);
        e2 = 0.0;
    } else if (d <= 16.0) {
        e1 = Llo;
        y2 = ymax2;
        e2 = Shi * (d - 6.0) * 0.1;
    } else {
        // The factor is 1/17, for the length from 16 to 33, so e1 equals two_sided_hi at d 33 and
        // the plane is uniform.
        e1 = Llo + (Shi - Llo) * (d - 16.0) * 0.058823529411764705;
        y2 = ymax2;
        e2 = Shi;
    }
    double kappa = 0.0, eps0 = 0.0;
    // Without distance between the fibres the plane stays at zero strain. Otherwise y1 -0.25, y2
    // 0.25, e1 -3.5 and e2 0 give kappa 7 and eps0 -1.75.
    if (y2 > y1) {
        kappa = (e1 - e2) / (y1 - y2);
        eps0 = (e2 * y1 - e1 * y2) / (y1 - y2);
    }
    *out = STRAIN_PLANE_POLAR{alpha, eps0, kappa, 0.0};
    return 1;
}

}  // namespace

// Merges one group into e. Needs axes turned to the plane's angle, a prepared mask and a record
// from Init_Extremes. A group that is passed over still gives 1.
int Calc_Mask_Group_Strain_Extremes(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_GROUP* g,
                                    MASK_STRAIN_EXTREMES* e) {
    if (g == nullptr || g->line == nullptr) return 1;
    const int typ = SSL_Typ(g->line);
    if (typ != 1 && typ != 2) return 1;
    double s_lo, y_lo, s_hi, y_hi;
    if (!Group_Range(mask, *plane, g, s_lo, y_lo, s_hi, y_hi)) return 1;
    double& mn = typ == 1 ? e->min1 : e->min2;
    double& mx = typ == 1 ? e->max1 : e->max2;
    double& ymn = typ == 1 ? e->y_min1 : e->y_min2;
    double& ymx = typ == 1 ? e->y_max1 : e->y_max2;
    // Strict comparison: among equal strains the group visited first keeps its coordinate.
    if (s_lo < mn) {
        mn = s_lo;
        ymn = y_lo;
    }
    if (s_hi > mx) {
        mx = s_hi;
        ymx = y_hi;
    }
    return 1;
}

// plane->angle counts from the mask's present axes, not from a fixed direction. The pointers are
// not tested here.
int Calc_Mask_Strain_Extremes_Unchecked(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_EXTREMES* out) {
    STRAIN_PLANE_POLAR P = *plane;
    With_Turned_Axes(mask, P.angle, [&] {
        Init_Extremes(*out, P.angle);
        Visit_Groups(mask, P, *out);
        Fill_Extremes(*out);
    });
    return 1;
}

int Calc_Mask_Strain_Extremes(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_EXTREMES* out) {
    if (mask == nullptr || plane == nullptr || out == nullptr) return 0;
    return Calc_Mask_Strain_Extremes_Unchecked(mask, plane, out);
}

// Works in two passes, because the limit for a compressed typ-1 group depends on the highest
// strain over the typ-1 groups, which the first pass delivers as max1.
int Calc_Mask_Strain_Utilisation(MASK* mask, const STRAIN_PLANE_POLAR* plane, MASK_STRAIN_UTILISATION* out) {
    if (mask == nullptr || plane == nullptr || out == nullptr) return 0;
    MASK_STRAIN_EXTREMES E;
    if (!Calc_Mask_Strain_Extremes_Unchecked(mask, plane, &E)) return 0;
    *out = MASK_STRAIN_UTILISATION{0.0, 0.0, 0.0};
    const STRAIN_PLANE_POLAR P = *plane;
    const double Y = E.max1;
    With_Turned_Axes(mask, P.angle, [&] {
        const MASK_STRAIN_LIMITS& L = mask->limits;
        const double Llo = L.one_sided_lo, Lhi = L.one_sided_hi;
        const double Slo = L.two_sided_lo, Shi = L.two_sided_hi;
        for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (g == nullptr || g->line == nullptr) continue;
            const int typ = SSL_Typ(g->line);
            if (typ != 1 && typ != 2) continue;
            double Q, yq, Pm, yp;
            if (!Group_Range(mask, P, g, Q, yq, Pm, yp)) continue;
            if (typ == 1) {
                if (Lhi < 0.0 && Pm <= 0.0 && Y <= 0.0) {
                    const double Z = Y * (Llo - Lhi) / Lhi;
                    double r;
                    if (Z < 0.0) {
                        // Solves Q = rho * (Llo - Z * rho) for rho. With Llo -3.5, Lhi -2, Y -1
                        // and Q -2, Z is -0.75, D is 6.25 and rho is 2/3, a limit of -3. Without a
                        // real root one_sided_hi applies.
                        const double D = Llo * Llo - 4.0 * Z * Q;
                        if (D < 0.0) {
                            r = Q / Lhi;
                        } else {
                            const double rho = (Llo + std::sqrt(D)) / (2.0 * Z);
                            // Keeps the effective limit Q / rho between the two one-sided limits;
                            // outside them the nearer one is used.
                            if (Q > Lhi * rho) {
                                r = Q / Lhi;
                            } else if (Q < Llo * rho) {
                                r = Q / Llo;
                            } else {
                                r = rho;
                            }
                        }
                    } else {
                        r = Q / Llo;
                    }
                    if (r > out->largest) out->largest = r;
                } else {
                    // Both ends go against both limits, so a ratio is negative when strain and
                    // limit have opposite signs: 1 against -2 gives -0.5. The sign tests also
                    // prevent a division by 0.
                    if (Lhi > 0.0) {
                        Ratio(Q / Lhi, *out);
                        Ratio(Pm / Lhi, *out);
                    }
                    if (Llo < 0.0) {
                        Ratio(Q / Llo, *out);
                        Ratio(Pm / Llo, *out);
                    }
                }
            } else {
                if (Shi > 0.0) {
                    Ratio(Q / Shi, *out);
                    Ratio(Pm / Shi, *out);
                }
                if (Slo < 0.0) {
                    Ratio(Q / Slo, *out);
                    Ratio(Pm / Slo, *out);
                }
            }
            out->largest_end = out->largest;
        }
    });
    return 1;
}

int Calc_Mask_Limit_Plane(MASK* mask, const double* in, STRAIN_PLANE_POLAR* out) {
    if (mask == nullptr || in == nullptr || out == nullptr) return 0;
    if ((mask->flags & MASK_HULL_LIMIT_PLANES) != 0) {
        return Calc_Mask_Limit_Strain_Plane(mask, in, out);
    }
    return Limit_Plane_From_Fibres(mask, in[0], in[1], out);
}

int Calc_Mask_Limit_Internal_Forces(MASK* mask, const double* in, double steel_factor, MASK_FORCES* out) {
    if (mask == nullptr || in == nullptr || out == nullptr) return 0;
    STRAIN_PLANE_POLAR plane;
    if (!Calc_Mask_Limit_Plane(mask, in, &plane)) return 0;
    return Calc_Mask_Internal_Forces_Raw(mask, &plane, out, steel_factor);
}

// Varies angle and d separately, forms the 2 x 2 matrix of the plane's slopes and inverts it,
// keeping the row for d. If a neighbouring plane fails, out is not written.
int Calc_Mask_Limit_Plane_Derivatives(MASK* mask, const double* in, double x, double* out) {
    if (mask == nullptr || in == nullptr || out == nullptr) return 0;
    double dalpha, dd;
    if (x <= 0.0) {
        dalpha = 0.0006283185307179586;
        x = 0.0001;
    } else {
        dalpha = 6.283185307179586 * x;
    }
    // Both steps are the same fraction of their full range, 2 pi and 33; the default x of 0.0001
    // moves d by 0.0033.
    dd = 33.0 * x;
    const double a = in[0], d = in[1];
    const double args[4][2] = {{a - dalpha, d}, {a + dalpha, d}, {a, d - dd}, {a, d + dd}};
    STRAIN_PLANE_POLAR p[4];
    for (int i = 0; i < 4; ++i) {
        if (!Calc_Mask_Limit_Plane(mask, args[i], &p[i])) return 0;
    }
    const double g1 = (p[1].eps0 - p[0].eps0) / (2.0 * dalpha);
    const double g2 = (p[1].kappa - p[0].kappa) / (2.0 * dalpha);
    const double g3 = (p[3].eps0 - p[2].eps0) / (2.0 * dd);
    const double g4 = (p[3].kappa - p[2].kappa) / (2.0 * dd);
    out[0] = out[1] = out[2] = out[3] = 0.0;
    // Slopes g1 1, g2 2, g3 3 and g4 4 give det 2 and out (0, 1, -0.5, 0).
    const double det = g2 * g3 - g1 * g4;
    if (det != 0.0) {
        out[1] = g2 / det;
        out[2] = -g1 / det;
    } else {
        // Covers the case where the angle has no effect, so g1 and g2 are 0: the plane then
        // depends on d alone and plain reciprocals serve. An entry whose slope is 0 stays 0.
        if (g3 != 0.0 && g1 == 0.0) out[1] = 1.0 / g3;
        if (g2 == 0.0 && g4 != 0.0) out[2] = 1.0 / g4;
    }
    return 1;
}

int Calc_Mask_Limit_Strain_Extremes(MASK* mask, const double* in, MASK_STRAIN_EXTREMES* out) {
    if (out == nullptr || mask == nullptr || in == nullptr) return 0;
    STRAIN_PLANE_POLAR plane;
    if (!Calc_Mask_Limit_Plane(mask, in, &plane)) return 0;
    return Calc_Mask_Strain_Extremes_Unchecked(mask, &plane, out);
}

// Solves K * eps0 + ya * kappa = s1 and J * eps0 + yb * kappa = s2. K and J come from a unit
// plane, the fibre coordinates from a plane of slope 1.
int Calc_Mask_Edge_Strain_Plane(MASK* mask, const STRAIN_PLANE_POLAR* plane, int flags, STRAIN_PLANE_POLAR* out) {
    if (mask == nullptr || plane == nullptr || out == nullptr) return 0;
    // Read before out is written, so plane and out may be the same record.
    const double alpha = plane->angle, s1 = plane->eps0, s2 = plane->kappa;
    *out = STRAIN_PLANE_POLAR{alpha, 0.0, 0.0, 0.0};
    MASK_STRAIN_EXTREMES unit;
    STRAIN_PLANE_POLAR up{alpha, 1.0, 0.0, 0.0};
    Calc_Mask_Strain_Extremes_Unchecked(mask, &up, &unit);
    const double K = (flags & 2) != 0 ? unit.min2 : unit.min1;
    const double J = (flags & 0x10) != 0 ? unit.max1 : unit.max2;
    MASK_STRAIN_EXTREMES test;
    STRAIN_PLANE_POLAR tp{alpha, 0.0, 1.0, 0.0};
    Calc_Mask_Strain_Extremes_Unchecked(mask, &tp, &test);
    const double ya = (flags & 2) != 0 ? test.y_min2 : test.y_min1;
    const double yb = (flags & 0x10) != 0 ? test.y_max1 : test.y_max2;
    const double L = yb * K - ya * J;
    // No unique plane exists, for example when no group was found; out then holds the angle with
    // zero strain. With K and J 1, ya -0.2, yb 0.3, s1 -3 and s2 2, L is 0.5, eps0 -1 and kappa
    // 10.
    if (L == 0.0) return 0;
    out->eps0 = (yb * s1 - ya * s2) / L;
    out->kappa = (K * s2 - J * s1) / L;
    return 1;
}
