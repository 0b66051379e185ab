// Mask preparation, convex hull of the strain limits and limit strain planes.
#include "vemoextr/xmasque_prep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "vemoextr/stress_strain.h"
#include "vemoextr/xmasque_integ.h"
#include "vemoextr/xmasque_planes.h"

namespace {

// Brings a mask's derived data up to date and finds strain planes that just reach a material
// limit. Prepare_Mask redoes the stages whose done flag is missing: turned points, strain limits,
// stress-strain laws and the check for own planes. Convex_Hull then turns the limits at the points
// into two chains over y', one for the lower and one for the upper strain limits, and
// Find_Diagonal finds the steepest line that fits between them. Calc_Mask_Limit_Strain_Plane runs
// through the limit planes by a single parameter, using the chains. Convex_Hull reads y', z' and
// the pre-strain of the laws, so the preparation has to come first.
constexpr double F = SSL_FLOAT_MAX;
// Process-wide count of Convex_Hull runs on a non-null mask, which shows whether a hull was reused
// or rebuilt.
long g_hull_builds = 0;

// Computes y' and z' from the entered coordinates, not from earlier results, so repeated calls do
// not accumulate. Example: origin (1, 0) and angle π/2 take the point (1, 2) to y' = 2, z' = 0.
void Transform_Points(MASK* mask) {
    const MASK_AXES a = mask->axes;
    const double c = std::cos(a.angle);
    const double s = std::sin(a.angle);
    for (int i = 0; i < Count_Mask_Points(mask); ++i) {
        MASK_POINT* p = Get_Mask_Point(mask, i);
        if (p == nullptr) continue;
        double dy = p->y - a.y0;
        double dz = p->z - a.z0;
        p->y_prime = c * dy + s * dz;
        p->z_prime = c * dz - s * dy;
    }
    // Records the axes the points were turned with; Prepare_Mask compares them with the current
    // axes to detect a change.
    mask->axes_done = a;
    mask->flags |= MASK_POINTS_DONE;
}

void Find_Strain_Limits(MASK* mask) {
    // The ranges start inverted, so lo <= hi afterwards tells whether lines of that kind supplied
    // a range.
    double one_lo = F, one_hi = -F, two_lo = F, two_hi = -F;
    for (int i = 0; i < Count_Mask_Stress_Strain_Lines(mask); ++i) {
        const STRESS_STRAIN_LINE* l = Get_Mask_Stress_Strain_Line(mask, i);
        if (l == nullptr) continue;
        // epsu counts by magnitude, whatever its sign. Two-sided lines reach from -|epsu| to
        // |epsu|, one-sided lines from -|epsu| to epsD.
        double lo = -std::fabs(l->params.epsu);
        if (Is_Two_Sided_Stress_Strain_Line(l)) {
            two_lo = std::fmin(two_lo, lo);
            two_hi = std::fmax(two_hi, std::fabs(l->params.epsu));
        } else {
            one_lo = std::fmin(one_lo, lo);
            one_hi = std::fmax(one_hi, l->params.epsD);
        }
    }
    bool one_set = one_lo <= one_hi;
    bool two_set = two_lo <= two_hi;
    // A kind without a range takes over the other's, and with neither all four limits are 0. This
    // keeps the inverted ±F start values out of the result. Example: only two-sided lines with
    // epsu 25 give -25 to 25 for both kinds.
    if (one_set && !two_set) {
        two_lo = one_lo;
        two_hi = one_hi;
    } else if (two_set && !one_set) {
        one_lo = two_lo;
        one_hi = two_hi;
    } else if (!one_set && !two_set) {
        one_lo = one_hi = two_lo = two_hi = 0.0;
    }
    MASK_STRAIN_LIMITS& L = mask->limits;
    L = MASK_STRAIN_LIMITS{};
    L.one_sided_lo = one_lo;
    L.one_sided_hi = one_hi;
    L.two_sided_lo = two_lo;
    L.two_sided_hi = two_hi;
    mask->flags |= MASK_LIMITS_DONE;
}

// Upper (compression, sign +1) or lower (tension, sign -1) convex hull of entries sorted by
// coordinate with one entry per coordinate; collinear vertices are dropped.
void Build_Chain(MASK_HULL_CHAIN& chain, bool upper) {
    std::vector<MASK_HULL_ENTRY>& e = chain.entries;
    // Equal coordinates are ordered by value, which lets the pass below keep the last entry for
    // the upper hull and the first for the lower one.
    std::sort(e.begin(), e.end(), [](const MASK_HULL_ENTRY& a, const MASK_HULL_ENTRY& b) {
        if (a.coordinate != b.coordinate) return a.coordinate < b.coordinate;
        return a.value < b.value;
    });
    // one entry per coordinate: the largest value (upper) or the smallest (lower)
    std::vector<MASK_HULL_ENTRY> unique;
    for (const MASK_HULL_ENTRY& x : e) {
        if (!unique.empty() && unique.back().coordinate == x.coordinate) {
            if (upper) unique.back() = x;  // sorted ascending: the last is the largest
            continue;
        }
        unique.push_back(x);
    }
    std::vector<MASK_HULL_ENTRY> hull;
    for (const MASK_HULL_ENTRY& p : unique) {
        // Drops the middle vertex a while it lies on or on the inner side of the chord from o to
        // p. Example for the upper hull: o (0, 0), a (1, 1), p (2, 4) gives cross = 4 - 2 = 2, so
        // a goes, as the chord passes above it at 2.
        while (hull.size() >= 2) {
            const MASK_HULL_ENTRY& o = hull[hull.size() - 2];
            const MASK_HULL_ENTRY& a = hull.back();
            double cross = (a.coordinate - o.coordinate) * (p.value - o.value) -
                           (a.value - o.value) * (p.coordinate - o.coordinate);
            if ((upper && cross >= 0.0) || (!upper && cross <= 0.0)) {
                hull.pop_back();
            } else {
                break;
            }
        }
        hull.push_back(p);
    }
    e = hull;
    chain.count = static_cast<int>(hull.size());
    const int n = chain.count;
    // slope[k] is the slope of the edge entering vertex k and slope[k + 1] that of the edge
    // leaving it, hence one more slope than vertices. The outer ±F values let the end vertices
    // take arbitrarily steep lines. Upper slopes fall from F to -F, lower ones rise from -F to F.
    // Example: upper vertices (0, -3.5), (0.3, -2), (0.7, -3.5) give F, 5, -3.75, -F.
    chain.slope.assign(static_cast<size_t>(n) + 1, 0.0);
    if (upper) {
        chain.slope[0] = F;
        for (int k = 1; k < n; ++k) {
            double dx = e[k].coordinate - e[k - 1].coordinate;
            chain.slope[k] = dx != 0.0 ? (e[k].value - e[k - 1].value) / dx : chain.slope[k - 1];
        }
        chain.slope[n] = -F;
    } else {
        chain.slope[n] = F;
        for (int k = n - 1; k >= 1; --k) {
            double dx = e[k].coordinate - e[k - 1].coordinate;
            chain.slope[k] = dx != 0.0 ? (e[k].value - e[k - 1].value) / dx : chain.slope[k + 1];
        }
        chain.slope[0] = -F;
    }
    // top: the vertex where the family of limit planes reaches zero curvature; for compression
    // the first vertex of the highest lower limit, for tension the last of the lowest upper limit
    chain.top = -1;
    for (int k = 0; k < n; ++k) {
        if (chain.top < 0) {
            chain.top = k;
        } else if (upper ? e[k].value > e[chain.top].value : e[k].value <= e[chain.top].value) {
            chain.top = k;
        }
    }
}

double Line_Value(const MASK_HULL_ENTRY& a, const MASK_HULL_ENTRY& b, double x) {
    double dx = b.coordinate - a.coordinate;
    // Points with the same coordinate define no slope; the value of a is used instead of dividing
    // by zero.
    if (dx == 0.0) return a.value;
    return a.value + (b.value - a.value) * (x - a.coordinate) / dx;
}

// Finds the line that touches the lower limits on the left and the upper limits on the right. It
// starts from the outermost pair and moves i right while the next lower limit sticks out above the
// line, and j left while the next upper limit lies below it. Neither index passes its chain's top.
// Both chains must have entries. Example: limits -3.5 and 25 at coordinates 0 and 1 give the slope
// 28.5.
void Find_Diagonal(MASK_HULL& h) {
    const MASK_HULL_CHAIN& c = h.compression;
    const MASK_HULL_CHAIN& t = h.tension;
    int i = 0;
    int j = t.count - 1;
    // A pass moves one index or ends the loop, so the sum of both counts bounds the number of
    // passes.
    const int guard = c.count + t.count + 2;
    bool ended = false;
    for (int step = 0; step < guard; ++step) {
        const MASK_HULL_ENTRY& ci = c.entries[static_cast<size_t>(i)];
        const MASK_HULL_ENTRY& tj = t.entries[static_cast<size_t>(j)];
        if (i < c.top) {
            const MASK_HULL_ENTRY& next = c.entries[static_cast<size_t>(i) + 1];
            if (next.value > Line_Value(ci, tj, next.coordinate)) {
                ++i;
                continue;
            }
        }
        if (j > t.top) {
            const MASK_HULL_ENTRY& prev = t.entries[static_cast<size_t>(j) - 1];
            if (prev.value < Line_Value(ci, tj, prev.coordinate)) {
                --j;
                continue;
            }
        }
        ended = true;
        break;
    }
    if (!ended) {
        std::printf("Convex_Hull: Keine Diagonale gefunden !!!\n");
        i = std::min(i, c.top);
        j = std::max(j, t.top);
    }
    const MASK_HULL_ENTRY& ci = c.entries[static_cast<size_t>(i)];
    const MASK_HULL_ENTRY& tj = t.entries[static_cast<size_t>(j)];
    double dx = tj.coordinate - ci.coordinate;
    // With both touching points at one coordinate the slope is undefined and 1.0 stands in.
    h.diagonal = dx != 0.0 ? (tj.value - ci.value) / dx : 1.0;
    h.diag_compression = i;
    h.diag_tension = j;
}

// Adds the points of one group to the chains; false when an item is missing or a chain is full.
bool Collect_Group(MASK* mask, MASK_HULL& h, MASK_GROUP* g, double& x_min, double& x_max, double& top_limit,
                   double& top_peak, bool& pivot_wanted) {
    STRESS_STRAIN_LINE* line = g->line;
    // Despite its name, own holds the line's pre-strain plane here, not the group's own_plane. It
    // stays zero unless MASK_HULL_PRESTRAIN is set. The angle is turned by the mask's axes because
    // the plane is evaluated at y' and z'.
    STRAIN_PLANE own{0.0, 0.0, 0.0, 0.0};
    if ((mask->flags & MASK_HULL_PRESTRAIN) != 0) {
        STRAIN_PLANE_POLAR pre = line->law.prestrain;
        pre.angle -= mask->axes.angle;
        Polar_to_Strain_Plane(&pre, &own);
    }
    const bool two_sided = Is_Two_Sided_Stress_Strain_Line(line);
    const double lower = -std::fabs(line->params.epsu);
    const double upper = std::fabs(line->params.epsu);
    // One-sided lines also supply the largest epsD and the largest lower limit over the groups;
    // Convex_Hull builds its additional vertex from these.
    if (!two_sided) {
        if (line->params.epsD > lower) {
            top_peak = std::fmax(top_peak, line->params.epsD);
            pivot_wanted = true;
        }
        top_limit = std::fmax(top_limit, lower);
    }
    std::vector<MASK_POINT*> points;
    bool ok = true;
    // Neighbouring edges share their points, so a point is taken once per group, judged by its
    // address. A missing point marks the group as failed, but the remaining ones are still
    // collected.
    auto add_point = [&](MASK_POINT* p) {
        if (p == nullptr) {
            ok = false;
            return;
        }
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    };
    switch (g->kind) {
        case MASK_GROUP_AREA:
            for (int i = 0; i < Count_Mask_Area_Edges(g); ++i) {
                MASK_EDGE* e = Get_Mask_Area_Edge(g, i);
                if (e == nullptr) {
                    ok = false;
                    continue;
                }
                add_point(e->start);
                add_point(e->end);
            }
            break;
        case MASK_GROUP_LINES:
            for (int i = 0; i < Count_Mask_Group_Lines(g); ++i) {
                MASK_GROUP_ENTRY* en = Get_Mask_Group_Line(g, i);
                MASK_EDGE* e = en ? static_cast<MASK_EDGE*>(en->item) : nullptr;
                if (e == nullptr) {
                    ok = false;
                    continue;
                }
                add_point(e->start);
                add_point(e->end);
            }
            break;
        case MASK_GROUP_POINTS:
            for (int i = 0; i < Count_Mask_Group_Points(g); ++i) {
                MASK_GROUP_ENTRY* en = Get_Mask_Group_Point(g, i);
                add_point(en ? static_cast<MASK_POINT*>(en->item) : nullptr);
            }
            break;
        default: return true;
    }
    for (MASK_POINT* p : points) {
        // The limit applies to the total strain, so the part already present at the point is taken
        // off what the plane may add. Example: lower limit -3.5 and pre-strain 0.5 leave -4.0.
        double own_strain = own.eps0 + own.k_y * p->y_prime + own.k_z * p->z_prime;
        // A two-sided line puts an entry into both chains, so both need room before either is
        // written.
        if (static_cast<int>(h.compression.entries.size()) >= h.capacity ||
            (two_sided && static_cast<int>(h.tension.entries.size()) >= h.capacity)) {
            ok = false;
            continue;
        }
        h.compression.entries.push_back({p->y_prime, lower - own_strain, p, g});
        // Two-sided lines also limit the tension side. One-sided lines give no upper limit; their
        // points widen the range used for the additional vertex instead.
        if (two_sided) {
            h.tension.entries.push_back({p->y_prime, upper - own_strain, p, g});
        } else {
            x_min = std::fmin(x_min, p->y_prime);
            x_max = std::fmax(x_max, p->y_prime);
        }
    }
    return ok;
}

// Vertex k of a chain, within [from, to], whose neighbouring slopes enclose e.
int Touching_Vertex(const MASK_HULL_CHAIN& chain, bool compression, int from, int to, double e) {
    // The callers' diagonal and top vertices may come in either order, so the range is sorted and
    // then clipped to the chain. An empty range gives -1.
    if (from > to) std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, chain.count - 1);
    if (from > to) return -1;
    for (int k = from; k <= to; ++k) {
        double s_in = chain.slope[static_cast<size_t>(k)];
        double s_out = chain.slope[static_cast<size_t>(k) + 1];
        // A line of slope e through vertex k leaves the whole chain on one side exactly when e
        // lies between the two neighbouring slopes. Example: compression slopes F, 5, -3.75, -F
        // and e = 2 give vertex 1.
        if (compression ? (s_out <= e && e <= s_in) : (s_in <= e && e <= s_out)) return k;
    }
    // e outside the range of the searched vertices: the nearer end
    double first = chain.slope[static_cast<size_t>(from)];
    if (compression) return e > first ? from : to;
    return e < first ? from : to;
}

}  // namespace

long Mask_Hull_Build_Count() { return g_hull_builds; }

// The mask owns its hull. Resetting the pointer makes a second call harmless and lets the users of
// the hull, which test the pointer as well as the flag, build a new one.
void Free_Mask_Hull(MASK* mask) {
    if (mask == nullptr) return;
    delete mask->hull;
    mask->hull = nullptr;
}

int Prepare_Mask_Stress_Strain_Lines(MASK* mask) {
    if (mask == nullptr) return 0;
    int ok = 1;
    // New laws can change the pre-strain that enters the hull, so an existing hull becomes
    // invalid, and the pre-strain flag is found afresh from all lines.
    mask->flags &= ~(MASK_HULL_VALID | MASK_HAS_PRESTRAIN);
    for (int i = 0; i < Count_Mask_Stress_Strain_Lines(mask); ++i) {
        STRESS_STRAIN_LINE* l = Get_Mask_Stress_Strain_Line(mask, i);
        if (l == nullptr || !Prepare_Stress_Strain_Line(l, &mask->options)) {
            ok = 0;
            continue;
        }
        if (l->law.prestrain.eps0 != 0.0 || l->law.prestrain.kappa != 0.0) {
            mask->flags |= MASK_HAS_PRESTRAIN;
        }
    }
    mask->flags |= MASK_LINES_DONE;
    return ok;
}

int Prepare_Mask_Stress_Strain_Lines_One_Sided(MASK* mask, int side) {
    if (mask == nullptr) return 0;
    // The blanking below works on finished laws, so the normal preparation runs first. It changes
    // the laws in place; a side other than 1 or 2 leaves them whole.
    int ok = Prepare_Mask_Stress_Strain_Lines(mask);
    if (side != 1 && side != 2) return ok;
    // Replacement for pieces switched off; the split below passes over pieces with a negative
    // kind.
    SSL_SEGMENT fresh{};
    fresh.c6 = 1.0;
    fresh.kind = -1;
    for (int i = 0; i < Count_Mask_Stress_Strain_Lines(mask); ++i) {
        STRESS_STRAIN_LINE* l = Get_Mask_Stress_Strain_Line(mask, i);
        if (l == nullptr) continue;
        SSL_LAW& law = l->law;
        // A piece that spans zero strain is split at 0 first (when there is room), so that
        // switching one side off leaves the other side's stresses whole.
        for (int k = 0; k < law.count; ++k) {
            // A piece starts where the one before it ends, and the first starts at -F. Example:
            // upper bounds -2, 3, 10 become -2, 0, 3, 10, with the coefficients of the second
            // piece on both sides of 0.
            double lower = k == 0 ? -F : law.segments[k - 1].upper;
            if (lower < 0.0 && law.segments[k].upper > 0.0 && law.segments[k].kind >= 0 &&
                law.count < SSL_MAX_SEGMENTS) {
                // Copies from the end downwards, so no piece is overwritten before it has moved.
                for (int m = law.count; m > k; --m) law.segments[m] = law.segments[m - 1];
                // The lower half now ends at 0, where the same coefficients continue, so it has no
                // jump or kink there. The upper half keeps those of the undivided piece.
                law.segments[k].upper = 0.0;
                law.segments[k].jump = 0.0;
                law.segments[k].kink = 0.0;
                ++law.count;
                break;
            }
        }
        // Side 1 blanks the pieces up to zero strain, side 2 those above. The bounds are kept, as
        // the start of the next piece is read from them. With -2, 0, 3, 10, side 1 clears the
        // first two and side 2 the last two.
        if (side == 1) {
            for (int k = 0; k < law.count && law.segments[k].upper <= 0.0; ++k) {
                double upper = law.segments[k].upper;
                law.segments[k] = fresh;
                law.segments[k].upper = upper;
            }
        } else {
            for (int k = law.count - 1; k >= 0 && law.segments[k].upper > 0.0; --k) {
                double upper = law.segments[k].upper;
                law.segments[k] = fresh;
                law.segments[k].upper = upper;
            }
        }
    }
    return ok;
}

int Check_Mask_Group_Strain_Planes(MASK* mask) {
    if (mask == nullptr) return 0;
    mask->flags &= ~MASK_HAS_OWN_PLANES;
    int saved = Get_Mask_Integration_Flags();
    // Sets the bit for own planes during the search, whatever the caller has chosen, and puts the
    // caller's word back after the loop. Leaving the function from inside the loop would skip
    // that.
    Set_Mask_Integration_Flags(0x10000);
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (g != nullptr && Mask_Group_Has_Strain_Plane(&g->own_plane)) {
            mask->flags |= MASK_HAS_OWN_PLANES;
            break;
        }
    }
    Set_Mask_Integration_Flags(saved);
    mask->flags |= MASK_GROUPS_CHECKED;
    return 1;
}

int Prepare_Mask(MASK* mask, int bits) {
    if (mask == nullptr) return 0;
    // Invalidation by the caller's bits comes first, so the flag tests below see which stages are
    // due. The return value reflects only the line preparation.
    Invalidate_Mask(mask, bits);
    int ok = 1;
    // The axes are compared byte by byte. A change made directly in mask->axes is therefore
    // noticed even if no flag was cleared.
    if ((mask->flags & MASK_POINTS_DONE) == 0 || std::memcmp(&mask->axes, &mask->axes_done, sizeof(MASK_AXES)) != 0) {
        Transform_Points(mask);
    }
    if ((mask->flags & MASK_LIMITS_DONE) == 0) Find_Strain_Limits(mask);
    if ((mask->flags & MASK_LINES_DONE) == 0) ok = Prepare_Mask_Stress_Strain_Lines(mask);
    if ((mask->flags & MASK_GROUPS_CHECKED) == 0) Check_Mask_Group_Strain_Planes(mask);
    return ok;
}

int Convex_Hull(MASK* mask) {
    if (mask == nullptr) return 0;
    ++g_hull_builds;
    // Room for one entry plus the reference counts of the points. An existing hull keeps its
    // larger capacity.
    int capacity = 1;
    for (int i = 0; i < Count_Mask_Points(mask); ++i) {
        const MASK_POINT* p = Get_Mask_Point(mask, i);
        if (p != nullptr && p->header.refcount > 0) capacity += p->header.refcount;
    }
    if (mask->hull == nullptr) mask->hull = new MASK_HULL;
    MASK_HULL& h = *mask->hull;
    h.capacity = std::max(h.capacity, capacity);
    // Kept so that later calls can tell whether the hull belongs to the current direction.
    h.angle = mask->axes.angle;
    h.compression = MASK_HULL_CHAIN{};
    h.tension = MASK_HULL_CHAIN{};
    h.compression.entries.reserve(static_cast<size_t>(h.capacity));
    h.tension.entries.reserve(static_cast<size_t>(h.capacity));
    h.base_compression = h.base_tension = 0.0;
    h.diagonal = 0.0;
    h.diag_compression = h.diag_tension = -1;

    double x_min = F, x_max = -F;
    double top_limit = -F, top_peak = -F;
    bool pivot_wanted = false;
    bool ok = true;
    for (int i = 0; i < Count_Mask_Groups(mask); ++i) {
        MASK_GROUP* g = Get_Mask_Group(mask, i);
        if (g == nullptr || g->line == nullptr || g->kind == MASK_GROUP_CIRCLE) continue;
        if (!Collect_Group(mask, h, g, x_min, x_max, top_limit, top_peak, pivot_wanted)) ok = false;
    }
    // Adds the point where a line from top_limit at x_min to zero strain at x_max reaches
    // top_peak. Example: -3.5 and -2 over 0 to 0.7 give r = 3/7 and the vertex (0.3, -2).
    // Near-uniform compression is then held to -2 instead of -3.5. The vertex belongs to no point
    // or group, hence the null pointers.
    if (pivot_wanted && x_min <= x_max && top_limit < 0.0 && top_peak > top_limit) {
        double r = (top_limit - top_peak) / top_limit;
        h.compression.entries.push_back({x_min + r * (x_max - x_min), top_peak, nullptr, nullptr});
    }
    // The chains may be only partly filled here; the cleared flag keeps them from being used.
    if (!ok) {
        mask->flags &= ~MASK_HULL_VALID;
        return 0;
    }
    // An admissible plane lies above all lower limits and below all upper ones, so only the upper
    // hull of the former and the lower hull of the latter can touch it.
    Build_Chain(h.compression, true);
    Build_Chain(h.tension, false);
    // The diagonal needs both chains. With one-sided lines alone it stays 0 and its indices stay
    // -1.
    if (h.compression.count > 0 && h.tension.count > 0) {
        double c_top = h.compression.entries[static_cast<size_t>(h.compression.top)].value;
        double t_top = h.tension.entries[static_cast<size_t>(h.tension.top)].value;
        if (t_top < c_top) std::printf("Convex_Hull: Druck > Zug !!!\n");
        Find_Diagonal(h);
    }
    mask->flags |= MASK_HULL_VALID;
    return 1;
}

int Calc_Mask_Convex_Hull(MASK* mask) { return mask ? Convex_Hull(mask) : 0; }

// Does not prepare the mask itself, so the turned points and laws must be current before the call.
// The angle has to match exactly for the hull to be reused.
int Update_Mask_Convex_Hull(MASK* mask) {
    if (mask == nullptr) return 0;
    if ((mask->flags & MASK_HULL_VALID) != 0 && mask->hull != nullptr && mask->hull->angle == mask->axes.angle) {
        return 1;
    }
    return Convex_Hull(mask);
}

int Calc_Mask_Limit_Strain_Plane(MASK* mask, const double* in, STRAIN_PLANE_POLAR* out) {
    if (mask == nullptr || in == nullptr || out == nullptr) return 0;
    const MASK_AXES saved = mask->axes;
    // Turns the axes for this call only. The points stay turned afterwards, but axes_done records
    // that, so the next Prepare_Mask notices the restored axes and turns them back.
    if (in[0] != 0.0) mask->axes.angle += in[0];
    Prepare_Mask(mask, 0);
    // Tested after Prepare_Mask, because preparing the lines again clears the valid flag.
    if ((mask->flags & MASK_HULL_VALID) == 0 || mask->hull == nullptr || mask->hull->angle != mask->axes.angle) {
        Convex_Hull(mask);
    }
    if ((mask->flags & MASK_HULL_VALID) != 0 && mask->hull != nullptr) {
        const MASK_HULL& h = *mask->hull;
        const double t = in[1];
        double e;
        double eps0 = 0.0;
        // Up to 16 the plane touches a lower limit while its slope grows from the base to the
        // diagonal; from 16 to 33 it touches an upper limit while the slope goes back. Values
        // outside 0 to 33 are clamped. Example with diagonal 28.5 and bases 0: both t = 8 and t =
        // 24.5 give e = 14.25.
        if (t <= 16.0) {
            e = h.base_compression + std::fmax(t, 0.0) * 0.0625 * (h.diagonal - h.base_compression);
            const MASK_HULL_CHAIN& c = h.compression;
            int lo = h.diag_compression >= 0 ? h.diag_compression : 0;
            int k = c.count > 0 ? Touching_Vertex(c, true, lo, c.top, e) : -1;
            // Extends the line through the touched vertex to y' = 0. Example: vertex (0.3, -2)
            // with e = 5 gives eps0 = -3.5.
            if (k >= 0)
                eps0 = c.entries[static_cast<size_t>(k)].value - e * c.entries[static_cast<size_t>(k)].coordinate;
        } else {
            e = h.diagonal + (std::fmin(t, 33.0) - 16.0) * (1.0 / 17.0) * (h.base_tension - h.diagonal);
            const MASK_HULL_CHAIN& c = h.tension;
            int lo = h.diag_tension >= 0 ? h.diag_tension : c.count - 1;
            int k = c.count > 0 ? Touching_Vertex(c, false, c.top, lo, e) : -1;
            if (k >= 0)
                eps0 = c.entries[static_cast<size_t>(k)].value - e * c.entries[static_cast<size_t>(k)].coordinate;
        }
        *out = STRAIN_PLANE_POLAR{in[0], eps0, e, 0.0};
    }
    if (in[0] != 0.0) mask->axes = saved;
    return 1;
}
