// The analysed thin-walled section as a cross-section mask, and its plastic limit forces.
#include "vemoextr/dwqb_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "vemoextr/dwqb_calc.h"
#include "vemoextr/dwqb_values.h"
#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"
#include "vemoextr/xmasque_prep.h"

namespace {

// Turns the analysed section into a mask of points, edges and groups, and finds the strain state
// at which such a mask reaches its limit strain in bending. Build_DWQB_Section_Mask walks the part
// tree with one shared DWQB_MASK_WALK: the first callback creates the mask, the next adds a group
// with outline and warping plane for a line, and the last corrects those planes once the sums over
// the lines are complete. Calc_Plastic_Limit_Pair sets the mask's axes and runs Calc_Plastic_Limit
// for both bending senses. Model lengths are multiplied by 0.01 on entering the mask, and global
// integration settings are changed only temporarily.
constexpr int kOwnPlaneFlag = 0x10000;
// Simpson's rule needs an even number of intervals, so DWQB_STATIONS has to be odd.
constexpr int kIntervals = DWQB_STATIONS - 1;

// Raised for each mask begun, including one whose build fails later, so the numbers can have gaps.
int g_mask_counter = 0;  // external numbers of the section masks

// For four intervals the weights are 1, 4, 2, 4, 1; their sum of 12 is cancelled by the division
// by 3 and the step width at the caller.
double Simpson_Weight(int i) {
    if (i == 0 || i == kIntervals) return 1.0;
    return (i % 2) == 1 ? 4.0 : 2.0;
}

// Determinant and solution of the symmetric 3 x 3 system M x = r by cofactors.
bool Solve3(const double M[3][3], const double r[3], double x[3], double* det_out) {
    const double c00 = M[1][1] * M[2][2] - M[1][2] * M[2][1];
    const double c01 = M[1][2] * M[2][0] - M[1][0] * M[2][2];
    const double c02 = M[1][0] * M[2][1] - M[1][1] * M[2][0];
    const double D = M[0][0] * c00 + M[0][1] * c01 + M[0][2] * c02;
    if (det_out != nullptr) *det_out = D;
    // Refuses only an exactly zero or non-finite determinant. x is not written in that case, so
    // callers have to test the result before using it.
    if (D == 0.0 || !std::isfinite(D)) return false;
    const double c10 = M[0][2] * M[2][1] - M[0][1] * M[2][2];
    const double c11 = M[0][0] * M[2][2] - M[0][2] * M[2][0];
    const double c12 = M[0][1] * M[2][0] - M[0][0] * M[2][1];
    const double c20 = M[0][1] * M[1][2] - M[0][2] * M[1][1];
    const double c21 = M[0][2] * M[1][0] - M[0][0] * M[1][2];
    const double c22 = M[0][0] * M[1][1] - M[0][1] * M[1][0];
    // inverse = adjugate / D, adjugate = transposed cofactors
    x[0] = (c00 * r[0] + c10 * r[1] + c20 * r[2]) / D;
    x[1] = (c01 * r[0] + c11 * r[1] + c21 * r[2]) / D;
    x[2] = (c02 * r[0] + c12 * r[1] + c22 * r[2]) / D;
    return true;
}

// Normal matrix for fitting a plane w0 + v y + e z over an area. Rows and columns follow the order
// 1, y, z, and right-hand sides passed to Solve3 must use the same order.
void Moment_Matrix(const DWQB_AREA_MOMENTS& m, double M[3][3]) {
    M[0][0] = m.A;
    M[0][1] = m.Ay;
    M[0][2] = m.Az;
    M[1][0] = m.Ay;
    M[1][1] = m.Ayy;
    M[1][2] = m.Ayz;
    M[2][0] = m.Az;
    M[2][1] = m.Ayz;
    M[2][2] = m.Azz;
}

// Frees a free-standing item that could not be added to the mask.
template <typename T, typename F>
bool Add_Or_Free(MASK* mask, T* item, int (*add)(MASK*, T*), F free_fn) {
    if (item == nullptr) return false;
    // A 0 from add means the mask did not take the item, so it is released here and the caller
    // must drop its pointer. After a success it must not be freed separately.
    if (add(mask, item) == 0) {
        free_fn(item);
        return false;
    }
    return true;
}

bool Add_Point(DWQB_MASK_BUILD* b, double y, double z, MASK_POINT** out) {
    // Converts cm to m. The counter goes up only after a successful add, so point numbers run on
    // without gaps across the lines of the section.
    MASK_POINT* p = New_Mask_Point(b->n_points + 1, y * 0.01, z * 0.01);
    if (!Add_Or_Free(b->mask, p, &Add_Mask_Point, &Free_Mask_Point)) return false;
    ++b->n_points;
    *out = p;
    return true;
}

bool Add_Edge(DWQB_MASK_BUILD* b, MASK_POINT* from, MASK_POINT* to) {
    MASK_EDGE* e = New_Mask_Edge(b->n_edges + 1, from, to, 0.0);
    if (!Add_Or_Free(b->mask, e, &Add_Mask_Edge, &Free_Mask_Edge)) return false;
    ++b->n_edges;
    // The mask already holds the edge at this point, so a failure here reports false without
    // freeing it.
    return Add_Mask_Area_Edge(b->group, e) != 0;
}

// Least-squares plane omega = w0 + v y + e z of the line's warping ordinate about the
// shear centre over its wall (model units). False when the system is singular.
bool Line_Warping_Plane(const DWQB_LINE* line, double plane[3]) {
    // Needs a line with a result; Add_DWQB_Line_to_Mask returns before this call for a line
    // without one.
    const DWQB_AREA_MOMENTS& m = line->result->sums.outline;
    double M[3][3];
    Moment_Matrix(m, M);
    // ∫omega dA, ∫omega y dA, ∫omega z dA along the centre line (omega constant across the wall).
    double r[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i <= kIntervals; ++i) {
        const double s = -1.0 + 2.0 * i / kIntervals;
        double dy = 0.0, dz = 0.0, y = 0.0, z = 0.0;
        Line_Outline_Tangent(s, 0.0, &line->outline, &dy, &dz);
        Line_Centre_Point(&line->outline, &y, &z, s);
        double wv[5];
        Calc_DWQB_Line_Warping(line, s, DWQB_REF_SHEAR_CENTRE, 0.0, 0.0, wv);
        // Area of one station: Simpson weight times a third of the step in s, times the full
        // thickness, times the centre-line length per unit of s.
        const double dA = Simpson_Weight(i) * (2.0 / kIntervals) / 3.0 * 2.0 * Dwqb_Half_Thickness(line->outline, s) *
                          std::hypot(dy, dz);
        r[0] += dA * wv[0];
        r[1] += dA * wv[0] * y;
        r[2] += dA * wv[0] * z;
    }
    double D = 0.0;
    return Solve3(M, r, plane, &D);
}

// was_active serves only as a yes or no; the values come from saved. With no factors active
// before, null is set again rather than a record of ones.
void Restore_Factors(const STRAIN_PLANE* was_active, const STRAIN_PLANE& saved) {
    Set_Strain_Plane_Factors(was_active != nullptr ? &saved : nullptr);
}

// Largest |strain| / limit over the mask's points for the plane eps0 + kappa z' in the axes
// (y0, z0, angle) (coordinates in m).
double Plane_Utilisation(const MASK* mask, double y0, double z0, double angle, double eps0, double kappa,
                         double eps_limit) {
    double u = 0.0;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < Count_Mask_Points(mask); ++i) {
        const MASK_POINT* p = Get_Mask_Point(mask, i);
        if (p == nullptr) continue;
        // Distance from the reference axis after turning by angle; for angle 0 it is simply z -
        // z0. The strain is constant along the other turned axis, so that coordinate is not
        // needed.
        const double zp = -(p->y - y0) * s + (p->z - z0) * c;
        u = std::max(u, std::fabs(eps0 + kappa * zp) / eps_limit);
    }
    return u;
}

// The smallest strain limit of the mask's lines (per mille); 0 when none is known.
double Mask_Strain_Limit(const MASK* mask) {
    double lim = 0.0;
    for (int i = 0; i < Count_Mask_Stress_Strain_Lines(mask); ++i) {
        const STRESS_STRAIN_LINE* l = Get_Mask_Stress_Strain_Line(mask, i);
        if (l == nullptr) continue;
        // The sign of epsu is dropped and a zero counts as not given, so a line without a limit
        // cannot pull the minimum down to 0.
        const double e = std::fabs(l->params.epsu);
        if (e > 0.0 && (lim == 0.0 || e < lim)) lim = e;
    }
    return lim;
}

// eps0 with N = 0 for the curvature kappa (bisection; N rises with eps0). False when the
// interval holds no sign change.
bool Solve_Zero_Normal_Force(MASK* mask, double kappa, double half_range, double* eps0) {
    auto N_of = [&](double e) {
        STRAIN_PLANE_POLAR P{std::numbers::pi / 2.0, e, kappa, 0.0};
        MASK_FORCES F{};
        Calc_Mask_Internal_Forces(mask, &P, 1.0, &F);
        return F.N;
    };
    double lo = -half_range, hi = half_range;
    double Nlo = N_of(lo), Nhi = N_of(hi);
    // Bisection relies on N being at or below 0 at the lower end and at or above 0 at the upper
    // end. On failure eps0 keeps its old value.
    if (Nlo > 0.0 || Nhi < 0.0) return false;
    // The forces at both ends are carried along with the bounds because the last step interpolates
    // between them; when both are equal the midpoint is used.
    for (int k = 0; k < 200 && hi - lo > 1e-12 * half_range; ++k) {
        const double mid = 0.5 * (lo + hi);
        const double Nm = N_of(mid);
        if (Nm < 0.0) {
            lo = mid;
            Nlo = Nm;
        } else {
            hi = mid;
            Nhi = Nm;
        }
    }
    *eps0 = (Nhi - Nlo) != 0.0 ? lo - Nlo * (hi - lo) / (Nhi - Nlo) : 0.5 * (lo + hi);
    return true;
}

}  // namespace

int New_Section_Mask_Fct(DWQB_PART_HEADER* /*section*/, void* walk) {
    auto* w = static_cast<DWQB_MASK_WALK*>(walk);
    if (w == nullptr) return 0;
    w->build.mask = New_Mask(++g_mask_counter, 0);
    // Both parts of the walk refer to the same mask: the line callback fills it through build, the
    // closing callback corrects it through warping.
    w->warping.mask = w->build.mask;
    return w->build.mask != nullptr ? 1 : 0;
}

int Mask_Outline_Piece_Fct(double y1, double z1, double y2, double z2, double /*s1*/, double /*s2*/, void* build) {
    auto* b = static_cast<DWQB_MASK_BUILD*>(build);
    if (b == nullptr || b->mask == nullptr || b->group == nullptr) return 0;
    // The start point is taken from the first piece only. Later pieces continue from last and
    // ignore y1, z1, so they must arrive in order around the contour. Three pieces make four
    // points and three edges; the closing edge is added by the caller.
    if (b->first == nullptr) {
        MASK_POINT* p = nullptr;
        if (!Add_Point(b, y1, z1, &p)) return 0;
        b->first = b->last = p;
    }
    if (b->last != nullptr) {
        MASK_POINT* q = nullptr;
        if (!Add_Point(b, y2, z2, &q)) return 0;
        if (!Add_Edge(b, b->last, q)) return 0;
        b->last = q;
    }
    return 1;
}

int Add_DWQB_Line_to_Mask(DWQB_SHEAR_LINE* entry, void* walk) {
    auto* w = static_cast<DWQB_MASK_WALK*>(walk);
    if (w == nullptr || w->build.mask == nullptr || entry == nullptr) return 0;
    DWQB_LINE* line = entry->line;
    // An entry without a line is passed over with 1, so the walk goes on and the line count is not
    // raised.
    if (line == nullptr) return 1;
    ++w->n_lines;
    MASK* mask = w->build.mask;
    // The group refers to this stress-strain line, so it has to be created and accepted by the
    // mask first.
    STRESS_STRAIN_LINE* ssl = New_Stress_Strain_Line(line->number, 2, "DWQB", &w->law);
    if (!Add_Or_Free(mask, ssl, &Add_Mask_Stress_Strain_Line, &Free_Stress_Strain_Line)) return 0;
    MASK_GROUP* group = New_Mask_Area_Group(line->number, ssl);
    if (!Add_Or_Free(mask, group, &Add_Mask_Group, &Free_Mask_Group)) return 0;
    DWQB_MASK_BUILD& b = w->build;
    b.group = group;
    // Starts a new contour. Without this reset the outline would be joined to that of the
    // preceding line; the point and edge counters keep running on purpose of unique numbers.
    b.first = b.last = nullptr;

    // A line without a result or marked as ignored keeps its empty group, but gets no outline and
    // no strain plane. It still counts in n_lines.
    const bool outline = line->result != nullptr && line->result->header.kind != DWQB_RESULT_IGNORED_LINE;
    if (!outline) return 1;
    for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
        const DWQB_OUTLINE_SEGMENT& seg = line->segments[k];
        if ((seg.flags & DWQB_SEG_SET) == 0 || (seg.flags & DWQB_SEG_EMPTY) != 0) continue;
        // A segment with n_sub = 3 is cut into 6 pieces; n_sub = 0 gives a single one.
        const int pieces = std::max(1, 2 * seg.n_sub);
        if (Walk_DWQB_Outline_Segment(&seg, pieces, &Mask_Outline_Piece_Fct, &b) == 0) return 0;
    }
    if (b.first != nullptr && b.last != nullptr && b.last != b.first) {
        if (!Add_Edge(&b, b.last, b.first)) return 0;
    }

    // The group's own strain plane: the wall's warping ordinate about the shear centre.
    double pl[3];
    // When the fit is singular the group gets no flagged plane and adds nothing to R and b, so the
    // later correction leaves it out as well.
    if (Line_Warping_Plane(line, pl)) {
        // The ordinate is a length squared and its slopes are lengths, hence 0.0001 and 0.01 from
        // cm to m: 50 cm² becomes 0.005 m². The fourth value marks the plane as one written here,
        // for Mask_Warping_Planes_Fct to recognise.
        const STRAIN_PLANE own{pl[0] * 0.0001, pl[1] * 0.01, pl[2] * 0.01, static_cast<double>(kOwnPlaneFlag)};
        Set_Mask_Group_Strain_Plane(group, &own);
        const DWQB_AREA_MOMENTS& m = line->result->sums.outline;
        const double w0 = pl[0], v = pl[1], e = pl[2];
        // R collects the integrals of omega, omega y and omega z of the fitted planes, and b that
        // of omega squared. They stay in model units, unlike the plane stored in the group.
        w->warping.R[0] += w0 * m.A + v * m.Ay + e * m.Az;
        w->warping.R[1] += w0 * m.Ay + v * m.Ayy + e * m.Ayz;
        w->warping.R[2] += w0 * m.Az + v * m.Ayz + e * m.Azz;
        w->warping.b +=
            w0 * w0 * m.A + v * v * m.Ayy + e * e * m.Azz + 2.0 * (w0 * v * m.Ay + w0 * e * m.Az + v * e * m.Ayz);
    }
    return 1;
}

int Mask_Warping_Planes_Fct(DWQB_PART_HEADER* section, void* walk) {
    auto* w = static_cast<DWQB_MASK_WALK*>(walk);
    if (w == nullptr || w->warping.mask == nullptr || section == nullptr) return 1;
    DWQB_MASK_WARPING& r = w->warping;
    // Block 0 begins with its header: the whole section's outline moments follow it.
    const DWQB_PART* s0 = reinterpret_cast<const DWQB_PART*>(section);
    double M[3][3];
    Moment_Matrix(s0->sums.outline, M);
    // Looks for one common plane c with M c = -R. Added to the groups' planes, it cancels the
    // warping's resultant normal force and both moments over the section.
    const double mR[3] = {-r.R[0], -r.R[1], -r.R[2]};
    double c[3];
    MASK* mask = r.mask;
    const int n = Count_Mask_Groups(mask);
    if (Solve3(M, mR, c, nullptr)) {
        for (int i = 0; i < n; ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (g == nullptr) continue;
            STRAIN_PLANE p = g->own_plane;
            // Groups without the flag have no fitted plane and stay as they are. Only the first
            // three values change below, so the flag survives the write back.
            if ((Mask_Own_Plane_Flags(&p) & kOwnPlaneFlag) == 0) continue;
            p.eps0 += c[0] * 0.0001;
            p.k_y += c[1] * 0.01;
            p.k_z += c[2] * 0.01;
            Set_Mask_Group_Strain_Plane(g, &p);
        }
        // Squaring the shifted ordinate gives b + 2 c·R + c·M c, and M c = -R reduces this to b +
        // c·R. No second pass over the lines is needed.
        r.b += c[0] * r.R[0] + c[1] * r.R[1] + c[2] * r.R[2];
    }
    const double a = r.a, b = r.b;
    // No scaling when b already agrees with the reference value a, or when b is so small beside a
    // that the factor would blow up.
    if (std::fabs(b - a) > (std::fabs(a) + std::fabs(b)) * 1e-8 && std::fabs(b) > 1e-8 * std::fabs(a) && b != 0.0) {
        // The integral of omega squared grows with the square of the factor, hence the root. a =
        // 900 and b = 1600 give 0.75, and 0.5625 * 1600 is 900 again.
        const double f = std::sqrt(std::fabs(a / b));
        for (int i = 0; i < n; ++i) {
            MASK_GROUP* g = Get_Mask_Group(mask, i);
            if (g == nullptr) continue;
            STRAIN_PLANE p = g->own_plane;
            if ((Mask_Own_Plane_Flags(&p) & kOwnPlaneFlag) == 0) continue;
            p.eps0 *= f;
            p.k_y *= f;
            p.k_z *= f;
            Set_Mask_Group_Strain_Plane(g, &p);
        }
    }
    return 1;
}

MASK* Build_DWQB_Section_Mask(const SSL_PARAMS* law) {
    if (law == nullptr || !Is_DWQB_Model_Analysed()) return nullptr;
    DWQB_PART* s0 = Get_DWQB_Result_Section();
    if (s0 == nullptr) return nullptr;
    DWQB_MASK_WALK walk;
    walk.law = *law;
    const DWQB_SHEAR_CENTRE_RECORD* sc = Get_DWQB_Shear_Centre_Record();
    if (sc != nullptr) {
        walk.y_pole = sc->y_M;
        walk.z_pole = sc->z_M;
        // Target for the scaling at the end of the walk, where it is compared with the integral
        // gathered from the fitted planes.
        walk.warping.a = sc->I_w;
    }
    DWQB_PART_WALKER walker;
    walker.root_begin = &New_Section_Mask_Fct;
    walker.per_shear_line = &Add_DWQB_Line_to_Mask;
    walker.root_end = &Mask_Warping_Planes_Fct;
    // The callbacks cast their user pointer to DWQB_MASK_WALK without a check, so both entries
    // must point to this same object.
    walker.user_root = walker.user_shear = &walk;
    const int saved = Set_Mask_Integration_Flags(Get_Mask_Integration_Flags() | 0x10000);
    const int ok = Walk_Part_Tree(&s0->header, &walker);
    // Put back before the outcome is looked at, so the failure path leaves the global flags
    // restored too.
    Set_Mask_Integration_Flags(saved);
    // A walk that met no line counts as a failure as well, and the partly built mask is released.
    // On success nothing here keeps the mask, so the caller takes it over.
    if (ok == 0 || walk.n_lines == 0) {
        std::printf("Build_DWQB_Section_Mask: Querschnittsmaske nicht erstellt\n");
        Free_Mask(walk.build.mask);
        return nullptr;
    }
    return walk.build.mask;
}

// Runs both senses on the same turned axes; a null pos or neg skips that sense. The return value
// is 0 in each case and does not tell whether a limit was found.
int Calc_Plastic_Limit_Pair(MASK* mask, DWQB_PLASTIC_LIMIT* pos, DWQB_PLASTIC_LIMIT* neg, double f, double y_r,
                            double z_r, double angle) {
    if (pos != nullptr) *pos = DWQB_PLASTIC_LIMIT{};
    if (neg != nullptr) *neg = DWQB_PLASTIC_LIMIT{};
    if (mask == nullptr) return 0;
    // Copied by value, because Set_Mask_Axes on the next line changes the mask's own record.
    const MASK_AXES saved_axes = mask->axes;
    Set_Mask_Axes(mask, y_r * 0.01, z_r * 0.01, angle, 0);
    MASK_OPTIONS options{};
    Get_Mask_Options(mask, &options);
    STRAIN_PLANE factors{1.0, 1.0, 1.0, 1.0};
    const STRAIN_PLANE* active = Get_Strain_Plane_Factors(&factors);
    STRAIN_PLANE saved_factors = factors;
    if (pos != nullptr)
        Calc_Plastic_Limit(mask, pos, &options, f, y_r, z_r, angle, active ? &saved_factors : nullptr, 0);
    if (neg != nullptr)
        Calc_Plastic_Limit(mask, neg, &options, f, y_r, z_r, angle, active ? &saved_factors : nullptr, 1);
    Set_Mask_Axes_Record(mask, &saved_axes, 0);
    return 0;
}

int Calc_Plastic_Limit(MASK* mask, DWQB_PLASTIC_LIMIT* out, MASK_OPTIONS* options, double f, double y_r, double z_r,
                       double angle, STRAIN_PLANE* factors, int second) {
    // Works on axes already set in the mask: y_r, z_r and angle must match them, as
    // Calc_Plastic_Limit_Pair ensures, since this function does not set them itself.
    if (mask == nullptr || out == nullptr) return 0;
    *out = DWQB_PLASTIC_LIMIT{};
    out->y_ref = y_r;
    out->z_ref = z_r;
    out->angle = angle;
    MASK_OPTIONS saved_options{};
    Get_Mask_Options(mask, &saved_options);
    const int saved_flags = Get_Mask_Integration_Flags();
    STRAIN_PLANE saved_factors{1.0, 1.0, 1.0, 1.0};
    const STRAIN_PLANE* was_active = Get_Strain_Plane_Factors(&saved_factors);
    // A record passed in replaces the one just read and is what gets reinstated at the end.
    if (factors != nullptr) {
        saved_factors = *factors;
        was_active = &saved_factors;
    }

    // Bending about the axis: strains vary across it (the polar angle pi/2 in the turned axes),
    // the positive sense with the curvature > 0, the negative with < 0; the normal force is 0.
    MASK_OPTIONS o = options != nullptr ? *options : saved_options;
    o.flags &= ~MASK_OPT_OWN_PLANES;
    Set_Mask_Options(mask, &o);
    const STRAIN_PLANE f1110{1.0, 1.0, 1.0, 0.0};
    Set_Strain_Plane_Factors(&f1110);
    // The equilibrium search runs without the groups' own planes, so warping strains do not
    // influence eps0 and kappa. They are switched on again only for the final resultants.
    Set_Mask_Integration_Flags(saved_flags & ~0x10000);
    Prepare_Mask(mask, 0);

    int found = 0;
    const double y0 = y_r * 0.01, z0 = z_r * 0.01;
    const double eps_limit = Mask_Strain_Limit(mask);
    double zmin = 0.0, zmax = 0.0;
    {
        const double c = std::cos(angle), s = std::sin(angle);
        bool first = true;
        for (int i = 0; i < Count_Mask_Points(mask); ++i) {
            const MASK_POINT* p = Get_Mask_Point(mask, i);
            if (p == nullptr) continue;
            // Same turned coordinate as in Plane_Utilisation, here to find the section's extent
            // across the bending axis.
            const double zp = -(p->y - y0) * s + (p->z - z0) * c;
            if (first) {
                zmin = zmax = zp;
                first = false;
            }
            zmin = std::min(zmin, zp);
            zmax = std::max(zmax, zp);
        }
    }
    double eps0 = 0.0, kappa = 0.0;
    if (eps_limit > 0.0 && zmax - zmin > 0.0) {
        const double sense = second ? -1.0 : 1.0;
        // First guess with both outer fibres at the limit, as if the neutral axis were at
        // mid-depth: a limit of 20 per mille over 0.4 m gives 100 per mille per m.
        kappa = sense * 2.0 * eps_limit / (zmax - zmin);
        for (int pass = 0; pass < 20; ++pass) {
            // Wide enough that at either end of the interval the whole depth is strained in one
            // sense by at least the limit. With kappa = 100 and z from -0.2 to 0.2, half is 40 and
            // the strains at that end run from 20 to 60.
            const double half = std::fabs(kappa) * std::max(std::fabs(zmin), std::fabs(zmax)) + eps_limit;
            if (!Solve_Zero_Normal_Force(mask, kappa, half, &eps0)) {
                found = 0;
                break;
            }
            found = 1;
            const double u = Plane_Utilisation(mask, y0, z0, angle, eps0, kappa, eps_limit);
            if (!(u > 0.0)) {
                found = 0;
                break;
            }
            if (std::fabs(u - 1.0) <= 1e-6) break;
            // A new curvature moves the zero-force position, so eps0 is solved afresh in the next
            // pass, until the largest strain is within 1e-6 of the limit or 20 passes are done.
            kappa /= u;  // the extreme fibre at the limit strain
        }
    }
    if (found) {
        const STRAIN_PLANE_POLAR P{std::numbers::pi / 2.0, eps0, kappa, 0.0};
        // Taken again from the final pair, as kappa may have been rescaled after the last check in
        // the loop.
        const double u = Plane_Utilisation(mask, y0, z0, angle, eps0, kappa, eps_limit);
        out->utilisation = u * 1e6;
        double nl[3] = {0.0, 0.0, 0.0};
        Calc_Strain_Plane_Neutral_Axis(mask, &P, nl);
        const double e = nl[0];
        out->nl_angle = e;
        out->plane[0] = std::fabs(kappa);
        out->plane[1] = P.w;
        // The neutral-line point in cm, in model directions, moved along the line onto the
        // vertical (or horizontal) through the reference point.
        const double ca = std::cos(angle), sa = std::sin(angle);
        const double p1 = nl[1] * 100.0, p2 = nl[2] * 100.0;
        double py = p1 * ca - p2 * sa, pz = p1 * sa + p2 * ca;
        const double dir = e + angle;
        const double cd = std::cos(dir), sd = std::sin(dir);
        // Dividing by the larger of the two components keeps the divisor at 0.707 or more. For dir
        // = 0 and the point (3, 5), t is -3 and the point moves to (0, 5).
        const double t = std::fabs(cd) > std::fabs(sd) ? -py / cd : -pz / sd;
        py += t * cd;
        pz += t * sd;
        out->nl_y = y_r + py;
        out->nl_z = z_r + pz;
        // Resultants with the groups' own planes: moment about the axis and bimoment.
        o.flags |= MASK_OPT_OWN_PLANES;
        Set_Mask_Options(mask, &o);
        const STRAIN_PLANE f1111{1.0, 1.0, 1.0, 1.0};
        Set_Strain_Plane_Factors(&f1111);
        Set_Mask_Integration_Flags(saved_flags | 0x10000);
        MASK_FORCES F{};
        Calc_Mask_Internal_Forces(mask, &P, 1.0, &F);
        // With f = 0 both plastic values keep what the reset at the top gave them; the utilisation
        // and neutral line are still filled in.
        if (f != 0.0) {
            out->plastic_1 = F.M_y * 1e6 / f;
            out->plastic_2 = F.B * 1e8 / f;
        }
    }
    // Reached whether or not a limit was found. A new early return after the settings are changed
    // would have to restore the flags, options and factors as well.
    Set_Mask_Integration_Flags(saved_flags);
    Set_Mask_Options(mask, &saved_options);
    Restore_Factors(was_active, saved_factors);
    return found;
}
