// Wall outlines with corner cuts and fillets: the ten outline segments of every line.
#include "vemoextr/dwqb_outline.h"

#include <cmath>
#include <cstdio>

#include "vemoextr/hybrid_solver.h"

namespace {

// Carries both curves into Outline_Intersection_Fct, whose signature is fixed by the solver and
// has no user argument. The pointers are borrowed, often from local outline copies with a changed
// radius, so every solve needs its own Set_Outline_Intersection_Context call just before it.
struct Intersection_Context {
    const DWQB_LINE_OUTLINE* g1 = nullptr;
    const DWQB_LINE_OUTLINE* g2 = nullptr;
    double a1 = 0.0;
    double a2 = 0.0;
    double threshold = 1e-10;
};

Intersection_Context g_ctx;

// Compared with a squared distance, so 1e-10 means the two curve points may be 1e-5 apart in model
// units.
constexpr double kThreshold = 1e-10;

double Distance(double y0, double z0, double y1, double z1) { return std::hypot(y1 - y0, z1 - z0); }

// Computes the point from (s, a), so coordinates and labels of that segment end agree. s runs from
// -1 at the line's start to +1 at its end; a runs from -1 on side 5 over 0 on the centre line to
// +1 on side 10.
void Set_Point(DWQB_OUTLINE_SEGMENT* seg, bool at_start, const DWQB_LINE_OUTLINE& g, double s, double a) {
    double y = 0.0, z = 0.0;
    Line_Outline_Point(s, a, &g, &y, &z);
    if (at_start) {
        seg->y0 = y;
        seg->z0 = z;
        seg->s0 = s;
        seg->a0 = a;
    } else {
        seg->y1 = y;
        seg->z1 = z;
        seg->s1 = s;
        seg->a1 = a;
    }
}

// Resets the whole record, so it has to come before any point, sagitta or piece count is written.
void Clear_Segment(DWQB_OUTLINE_SEGMENT* seg, uint32_t flags) {
    *seg = DWQB_OUTLINE_SEGMENT{};
    seg->flags = flags;
}

// Plain corner of one wall: the point segment at the face point and the straight link
// between that point and the node. arriving: the wall's side arrives at the corner (role
// A: point, then link to the node); otherwise it leaves it (role B: link from the node,
// then the point).
void Write_Plain_Pair(const DWQB_LINE* w, bool arriving, double s, double a, double dir, DWQB_OUTLINE_SEGMENT* first,
                      DWQB_OUTLINE_SEGMENT* second) {
    const DWQB_LINE_OUTLINE& g = w->outline;
    DWQB_OUTLINE_SEGMENT* point = arriving ? first : second;
    DWQB_OUTLINE_SEGMENT* link = arriving ? second : first;
    // SET and EMPTY together mean "done, but without length": the corner counts as written for
    // Is_Set, while start and end are the same point.
    Clear_Segment(point, DWQB_SEG_SET | DWQB_SEG_EMPTY);
    Set_Point(point, true, g, s, a);
    Set_Point(point, false, g, s, a);
    Clear_Segment(link, DWQB_SEG_SET);
    if (arriving) {
        Set_Point(link, true, g, s, a);
        // a = 0 at s = dir is the wall's centre line at its node end, so the links of both sides
        // of the wall meet in one point there.
        Set_Point(link, false, g, dir, 0.0);
    } else {
        Set_Point(link, true, g, dir, 0.0);
        Set_Point(link, false, g, s, a);
    }
}

// A fillet arc segment between two given points with their nominal (s, a) labels.
void Write_Arc(DWQB_OUTLINE_SEGMENT* seg, double y0, double z0, double s0, double a0, double y1, double z1, double s1,
               double a1, double sagitta) {
    // Coordinates are passed in rather than computed from (s, a), because a fillet end can lie off
    // the wall's own curves; the labels then only tell roughly where it belongs.
    Clear_Segment(seg, DWQB_SEG_SET | DWQB_SEG_ARC);
    seg->y0 = y0;
    seg->z0 = z0;
    seg->s0 = s0;
    seg->a0 = a0;
    seg->y1 = y1;
    seg->z1 = z1;
    seg->s1 = s1;
    seg->a1 = a1;
    seg->sagitta = sagitta;
    seg->n_sub = Dwqb_Fillet_Pieces(Distance(y0, z0, y1, z1), sagitta);
}

// A straight link segment between a given point (labelled s, a) and the node end dir.
void Write_Link(DWQB_OUTLINE_SEGMENT* seg, const DWQB_LINE_OUTLINE& g, bool to_node, double y, double z, double s,
                double a, double dir) {
    // Only the node end is computed from the outline. The other end is taken over unchanged from
    // the adjoining arc, so the contour has no gap between the two.
    Clear_Segment(seg, DWQB_SEG_SET);
    if (to_node) {
        seg->y0 = y;
        seg->z0 = z;
        seg->s0 = s;
        seg->a0 = a;
        Set_Point(seg, false, g, dir, 0.0);
    } else {
        Set_Point(seg, true, g, dir, 0.0);
        seg->y1 = y;
        seg->z1 = z;
        seg->s1 = s;
        seg->a1 = a;
    }
}

// Side 5 is followed from start to end and side 10 from end to start. An arriving side 5 therefore
// meets its corner at the line's end, and an arriving side 10 at its start; for the leaving role B
// it is the other way round.
double Corner_Radius(const DWQB_LINE* w, int flags, bool role_a) {
    if (role_a) {
        return flags == DWQB_SIDE_5 ? w->rad_end_r : w->rad_start_l;
    }
    return flags == DWQB_SIDE_5 ? w->rad_start_r : w->rad_end_l;
}

// Unit-free tangent of a wall at its node end, divided by the wall length; zero for a
// zero-length wall.
void Node_Tangent(const DWQB_LINE* w, double s, double a, bool negate, double* ty, double* tz) {
    *ty = 0.0;
    *tz = 0.0;
    // A zero-length wall keeps the zero tangent. Its cross product with any neighbour is then 0,
    // which sends Line_Outline to the nearly parallel branch instead of dividing by zero here.
    const double len = w->outline.length;
    if (len > 0.0) {
        Line_Outline_Tangent(s, a, &w->outline, ty, tz);
        *ty /= len;
        *tz /= len;
        // Side 10 is walked from end to start, so its tangent is reversed to point along the
        // contour.
        if (negate) {
            *ty = -*ty;
            *tz = -*tz;
        }
    }
}

// Free end of one wall (the other wall missing or ignored). Returns diagnostics.
int Free_End(const DWQB_NODE* node, DWQB_LINE* w, int flags, bool role_a, DWQB_OUTLINE_SEGMENT* first,
             DWQB_OUTLINE_SEGMENT* second) {
    int diagnostics = 0;
    // Picks the wall end at this node: +1 for an arriving side 5 or a leaving side 10, -1 for an
    // arriving side 10 or a leaving side 5.
    const double dir = role_a ? (flags == DWQB_SIDE_5 ? 1.0 : -1.0) : (flags == DWQB_SIDE_5 ? -1.0 : 1.0);
    const double a = flags == DWQB_SIDE_5 ? -1.0 : 1.0;
    double s = dir;
    // Ignored walls get a square end at the node; their end rotation and corner radii are not
    // used.
    if (w->kind == DWQB_LINE_IGNORED) {
        Write_Plain_Pair(w, role_a, s, a, dir, first, second);
        return 0;
    }
    const DWQB_LINE_OUTLINE& g = w->outline;
    // End rotation: cut along the tangent direction at the end turned by the rotation.
    const bool at_start = dir < 0.0;
    const double rot = at_start ? w->rot_start : w->rot_end;
    if (std::fabs(rot) > 1e-6) {
        // On a curved wall the end tangents differ from the chord angle by half_angle, with
        // opposite signs at the two ends. On a straight wall half_angle is 0 and both cases give
        // rot + angle.
        const double ang = at_start ? rot + g.angle + g.half_angle : rot + g.angle - g.half_angle;
        // On failure s still holds dir, so the end stays square. The count rises by 2 because
        // Calc_Line_Node_Rot_Outline has already printed a message of its own.
        if (Calc_Line_Node_Rot_Outline(node, w, &s, ang, a) == 0) {
            std::printf("Line_Node_Outline: Schnittpunkt nicht gefunden: Linie %d\n", w->number);
            diagnostics += 2;
        }
    }
    const double r = Corner_Radius(w, flags, role_a);
    if (r > 1e-6) {
        double pe0y = 0.0, pe0z = 0.0;
        Line_Outline_Point(s, a, &g, &pe0y, &pe0z);
        // The cut edge between the outer corner and the node is treated as a thin straight line.
        // It runs in contour direction, towards the node for role A and away from it for role B,
        // so the same sign of r shifts it to the proper side.
        DWQB_LINE_OUTLINE face;
        if (role_a) {
            Init_Line_Outline(pe0y, pe0z, node->y, node->z, 0.0, 0.0, 0.0, 0.001, &face);
        } else {
            Init_Line_Outline(node->y, node->z, pe0y, pe0z, 0.0, 0.0, 0.0, 0.001, &face);
        }
        DWQB_LINE_OUTLINE gw = g;
        // A fillet centre lies at distance r from both edges, so both curves are shifted by r and
        // intersected. Side 10 runs against its line's direction, which flips the sign. The shift
        // is made on copies because the wall's own outline must stay as it is.
        gw.radius += flags == DWQB_SIDE_10 ? -r : r;
        DWQB_LINE_OUTLINE gf = face;
        gf.radius += r;
        Set_Outline_Intersection_Context(&gw, a, &gf, 0.0, kThreshold);
        double sw = 0.0, sf = 0.0;
        // The start value for the cut edge is its corner end: -1 when the edge runs from corner to
        // node, +1 when it runs from node to corner.
        if (Solve_Outline_Intersection(&sw, &sf, s, role_a ? -1.0 : 1.0, kThreshold) != 0) {
            double twy = 0.0, twz = 0.0, pey = 0.0, pez = 0.0;
            // The parameters found on the shifted curves are evaluated on the unshifted ones,
            // which gives the points where the fillet touches the wall face and the cut edge.
            Line_Outline_Point(sw, a, &g, &twy, &twz);
            Line_Centre_Point(&face, &pey, &pez, sf);
            const double sag = Dwqb_Fillet_Sagitta(r, Distance(twy, twz, pey, pez));
            if (role_a) {
                // The fillet's end on the cut edge is labelled a / 2, nominally halfway between
                // face and centre line; a = -1 gives -0.5.
                Write_Arc(first, twy, twz, sw, a, pey, pez, s, a / 2.0, sag);
                Write_Link(second, g, true, pey, pez, s, a / 2.0, dir);
            } else {
                Write_Link(first, g, false, pey, pez, s, a / 2.0, dir);
                Write_Arc(second, pey, pez, s, a / 2.0, twy, twz, sw, a, sag);
            }
            return diagnostics;
        }
        if (role_a) {
            std::printf("Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Linie %d, Knoten %d\n", w->number,
                        node->number);
        } else {
            std::printf("Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linie %d\n", node->number,
                        w->number);
        }
        ++diagnostics;
    }
    // Reached without a radius or after a failed fillet solve; s still includes a successful end
    // rotation, so only the rounding is dropped.
    Write_Plain_Pair(w, role_a, s, a, dir, first, second);
    return diagnostics;
}

bool Touches_At_End(const DWQB_LINE* l, const DWQB_NODE* node) { return l->end_node == node; }
bool Touches_At_Start(const DWQB_LINE* l, const DWQB_NODE* node) { return l->start_node == node; }

// The neighbour of line around node, walking predecessors (use_pred) or successors and
// stepping over lines of kind 1. Null when there is none; *error when a candidate does
// not touch the node.
DWQB_LINE* Neighbour(const DWQB_LINE* line, const DWQB_NODE* node, bool at_start, bool use_pred, int limit,
                     bool* error) {
    *error = false;
    // An ignored line reports no neighbour, so its corners are built as free ends.
    if (line->kind == DWQB_LINE_IGNORED) {
        return nullptr;
    }
    DWQB_LINE* cand =
        at_start ? (use_pred ? line->pred_start : line->succ_start) : (use_pred ? line->pred_end : line->succ_end);
    // The step limit ends the walk if the links form a ring of ignored lines that never comes back
    // to the starting line.
    for (int steps = 0; cand != nullptr && steps <= limit; ++steps) {
        // Coming back to the line itself means no other usable wall meets it here, so the corner
        // is a free end.
        if (cand == line) {
            return nullptr;
        }
        const bool ends = Touches_At_End(cand, node);
        const bool starts = Touches_At_Start(cand, node);
        if (!ends && !starts) {
            *error = true;
            return nullptr;
        }
        if (cand->kind != DWQB_LINE_IGNORED) {
            return cand;
        }
        // Goes on through the links of the end by which the candidate touches the node. If both
        // its ends touch it, the end links are used.
        cand = ends ? (use_pred ? cand->pred_end : cand->succ_end) : (use_pred ? cand->pred_start : cand->succ_start);
    }
    return nullptr;
}

// Set_Line_Outlines relies on this bit to skip corners already written while a neighbouring line
// was handled.
bool Is_Set(const DWQB_OUTLINE_SEGMENT& seg) { return (seg.flags & DWQB_SEG_SET) != 0; }

// A long side from the end of one corner segment to the start of the next.
void Write_Long_Side(DWQB_LINE* l, int index, const DWQB_OUTLINE_SEGMENT& from, const DWQB_OUTLINE_SEGMENT& to) {
    DWQB_OUTLINE_SEGMENT* seg = &l->segments[index];
    // A non-zero half angle marks a curved wall, whose long side takes over the piece count of the
    // outline.
    const bool arc = l->outline.half_angle != 0.0;
    Clear_Segment(seg, arc ? (DWQB_SEG_SET | DWQB_SEG_ARC) : DWQB_SEG_SET);
    seg->n_sub = arc ? l->outline.n_sub : 0;
    // The ends are copied from the adjoining corner segments, not recomputed, so the contour
    // closes exactly even after a fillet or a slanted cut.
    seg->y0 = from.y1;
    seg->z0 = from.z1;
    seg->s0 = from.s1;
    seg->a0 = from.a1;
    seg->y1 = to.y0;
    seg->z1 = to.z0;
    seg->s1 = to.s0;
    seg->a1 = to.a0;
    seg->line = l;
}

// Positive when v is turned from u in the sense from +y towards +z, negative for the opposite
// turn, and 0 for parallel or zero vectors.
double Cross(double uy, double uz, double vy, double vz) { return uy * vz - uz * vy; }

// Keeps the node links from folding over: a corner that lies on the wrong side of the
// line at a node replaces the node point of both links.
void Fold_Over_Guard(DWQB_LINE* l) {
    DWQB_OUTLINE_SEGMENT* sg = l->segments;
    if (Is_Set(sg[0]) && Is_Set(sg[9]) && l->start_node != nullptr && l->end_node != nullptr) {
        const double ny = sg[0].y0, nz = sg[0].z0;
        // Unit vector along the line, pointing out of the wall at its start node. Contour steps
        // from the side 10 corner to the node and on to the side 5 corner should then both give a
        // cross product of at least 0.
        double uy = ny - l->end_node->y, uz = nz - l->end_node->z;
        const double len = std::hypot(uy, uz);
        if (len > 0.0) {
            uy /= len;
            uz /= len;
            const double c10y = sg[9].y0, c10z = sg[9].z0;
            const double c5y = sg[0].y1, c5z = sg[0].z1;
            // Example: start node (0, 0) and end node (10, 0) give u = (-1, 0). A side 10 corner
            // at (0, 1) gives +1 and passes; one at (0, -0.2) gives -0.2, so both links meet at
            // that corner instead of the node.
            if (Cross(uy, uz, ny - c10y, nz - c10z) < -1e-7) {
                sg[0].y0 = sg[9].y1 = c10y;
                sg[0].z0 = sg[9].z1 = c10z;
            } else if (Cross(uy, uz, c5y - ny, c5z - nz) < -1e-7) {
                sg[0].y0 = sg[9].y1 = c5y;
                sg[0].z0 = sg[9].z1 = c5z;
            }
        }
    }
    // The same test mirrored at the end node, with u pointing from the start node to the end node.
    // It reads the node coordinates, not the shared point changed above, so the two blocks do not
    // affect each other.
    if (Is_Set(sg[4]) && Is_Set(sg[5]) && l->start_node != nullptr && l->end_node != nullptr) {
        const double ny = sg[5].y0, nz = sg[5].z0;
        double uy = ny - l->start_node->y, uz = nz - l->start_node->z;
        const double len = std::hypot(uy, uz);
        if (len > 0.0) {
            uy /= len;
            uz /= len;
            const double c5y = sg[4].y0, c5z = sg[4].z0;
            const double c10y = sg[5].y1, c10z = sg[5].z1;
            if (Cross(uy, uz, ny - c5y, nz - c5z) < -1e-7) {
                sg[5].y0 = sg[4].y1 = c5y;
                sg[5].z0 = sg[4].z1 = c5z;
            } else if (Cross(uy, uz, c10y - ny, c10z - nz) < -1e-7) {
                sg[5].y0 = sg[4].y1 = c10y;
                sg[5].z0 = sg[4].z1 = c10z;
            }
        }
    }
}

}  // namespace

double Dwqb_Fillet_Sagitta(double r, double chord) {
    // Half the chord and the distance from centre to chord form a right triangle with r. For r = 5
    // and chord 8, h = 25 - 16 = 9 and the result is -(5 - 3) = -2; r = -5 gives +2. A chord
    // longer than the diameter yields h <= 0 and is treated as a semicircle of height |r|.
    const double h = r * r - chord * chord / 4.0;
    double g = h > 0.0 ? std::fabs(r) - std::sqrt(h) : std::fabs(r);
    if (r > 0.0) {
        g = -g;
    }
    return g;
}

int Dwqb_Fillet_Pieces(double chord, double sagitta) {
    // Nearly flat arcs get 0 pieces. The negated comparison also catches NaN, which would
    // otherwise reach the integer conversion below.
    if (!(std::fabs(sagitta) > 0.001 * chord)) {
        return 0;
    }
    const double w = 4.0 * sagitta * sagitta;
    // q is the cosine of half the arc's opening angle. Chord 8 and sagitta -2 give w = 16 and q =
    // 48 / 80 = 0.6, an angle of 0.927, so k = 5 and the minimum of 20 applies. Arcs up to a
    // semicircle all end at 20; only larger ones can get more, always an even number.
    const double q = (chord * chord - w) / (chord * chord + w);
    const int k = static_cast<int>(std::atan2(std::sqrt(std::fmax(0.0, 1.0 - q * q)), q) / (2.0 * std::sqrt(0.006)));
    if (k == 0) {
        return 20;
    }
    return 2 * k < 20 ? 20 : 2 * k;
}

void Set_Outline_Intersection_Context(const DWQB_LINE_OUTLINE* g1, double a1, const DWQB_LINE_OUTLINE* g2, double a2,
                                      double threshold) {
    g_ctx.g1 = g1;
    g_ctx.a1 = a1;
    g_ctx.g2 = g2;
    g_ctx.a2 = a2;
    g_ctx.threshold = threshold;
}

void Outline_Intersection_Fct(int* n, double* x, double* fvec, double* fjac, int* ldfjac, int* iflag) {
    (void)n;
    if (*iflag == 1) {
        double y1 = 0.0, z1 = 0.0, y2 = 0.0, z2 = 0.0;
        // x[0] belongs to the first curve of the context and x[1] to the second, so callers must
        // read the solutions in the order in which they passed the curves.
        Line_Outline_Point(x[0], g_ctx.a1, g_ctx.g1, &y1, &z1);
        Line_Outline_Point(x[1], g_ctx.a2, g_ctx.g2, &y2, &z2);
        fvec[0] = y1 - y2;
        fvec[1] = z1 - z2;
        if (fvec[0] * fvec[0] + fvec[1] * fvec[1] <= g_ctx.threshold) {
            *iflag = -1;
        }
    } else if (*iflag == 2) {
        const int ld = *ldfjac;
        double ty1 = 0.0, tz1 = 0.0, ty2 = 0.0, tz2 = 0.0;
        Line_Outline_Tangent(x[0], g_ctx.a1, g_ctx.g1, &ty1, &tz1);
        Line_Outline_Tangent(x[1], g_ctx.a2, g_ctx.g2, &ty2, &tz2);
        // The matrix is stored by columns, row + column * ld. The second column is negated because
        // the residual is curve 1 minus curve 2.
        fjac[0 + 0 * ld] = ty1;
        fjac[1 + 0 * ld] = tz1;
        fjac[0 + 1 * ld] = -ty2;
        fjac[1 + 1 * ld] = -tz2;
    }
}

int Solve_Outline_Intersection(double* s1, double* s2, double s1_start, double s2_start, double threshold) {
    int n = 2, ld = 2, info = 0, iter = 0, maxfev = 50, lwa = Hybrj1_Work_Size(2);
    // The threshold argument only sets the step tolerance, 1e-8 for 1e-10; the early stop on
    // distance uses the context's value. Callers pass the same constant to both.
    double tol = std::sqrt(threshold) * 0.001;
    double x[2] = {s1_start, s2_start};
    double fvec[2] = {0.0, 0.0};
    double fjac[4] = {0.0, 0.0, 0.0, 0.0};
    double wa[Hybrj1_Work_Size(2)] = {};
    Hybrj1_With_Step_Check(Outline_Intersection_Fct, &n, x, fvec, fjac, &ld, &tol, &maxfev, &info, wa, &lwa, &iter);
    *s1 = x[0];
    *s2 = x[1];
    // Info -1 is the callback's own stop once the points are close enough, so it counts as success
    // like regular convergence. After a 0 the stored values are just the last iterate and must not
    // be used as an intersection.
    return info == 1 || info == -1 ? 1 : 0;
}

int Calc_Line_Node_Rot_Outline(const DWQB_NODE* node, const DWQB_LINE* line, double* s, double angle, double a) {
    const double len = line->outline.length;
    DWQB_LINE_OUTLINE aux;
    // The second point lies at right angles to angle: for angle 0, a node at (0, 0) and length 2
    // it is (0, 2), so a wall running along y is cut square.
    Init_Line_Outline(node->y, node->z, node->y - len * std::sin(angle), node->z + len * std::cos(angle), 0.0, 0.0, 0.0,
                      0.001, &aux);
    Set_Outline_Intersection_Context(&aux, 0.0, &line->outline, a, kThreshold);
    double x0 = 0.0, x1 = 0.0;
    // The value in *s is also the starting guess for the wall, so callers set it to the node end
    // first. The auxiliary line is curve 1, hence the wall's parameter is x1.
    if (Solve_Outline_Intersection(&x0, &x1, 0.0, *s, kThreshold) != 0) {
        *s = x1;
        return 1;
    }
    std::printf("Calc_Line_Node_Rot_Outline: Schnittpunkt nicht gefunden: Knoten %d, Rot = %.3f, Linie %d\n",
                node->number, angle, line->number);
    return 0;
}

int Line_Outline(const DWQB_NODE* node, DWQB_LINE* A, int flags_A, DWQB_OUTLINE_SEGMENT* A_first,
                 DWQB_OUTLINE_SEGMENT* A_second, DWQB_LINE* B, int flags_B, DWQB_OUTLINE_SEGMENT* B_first,
                 DWQB_OUTLINE_SEGMENT* B_second) {
    // Counts as one diagnostic although nothing is printed, and leaves the segments unwritten.
    if (node == nullptr) {
        return 1;
    }
    // An ignored wall does not cut its neighbour; both are then finished separately as free ends.
    const bool corner = A != nullptr && B != nullptr && A->kind != DWQB_LINE_IGNORED && B->kind != DWQB_LINE_IGNORED;
    if (!corner) {
        int d = 0;
        if (A != nullptr) {
            d += Free_End(node, A, flags_A, true, A_first, A_second);
        }
        if (B != nullptr) {
            d += Free_End(node, B, flags_B, false, B_first, B_second);
        }
        return d;
    }

    int diagnostics = 0;
    const double dirA = flags_A == DWQB_SIDE_5 ? 1.0 : -1.0;
    const double aA = flags_A == DWQB_SIDE_5 ? -1.0 : 1.0;
    const double dirB = flags_B == DWQB_SIDE_5 ? -1.0 : 1.0;
    const double aB = flags_B == DWQB_SIDE_5 ? -1.0 : 1.0;
    double sA = dirA, sB = dirB;

    // Tangents at the node: A's points into the node, B's away from it.
    double tAy, tAz, tBy, tBz;
    Node_Tangent(A, sA, aA, flags_A == DWQB_SIDE_10, &tAy, &tAz);
    Node_Tangent(B, sB, aB, flags_B == DWQB_SIDE_10, &tBy, &tBz);
    // The sign tells whether the contour turns left (positive) or right (negative) at the node; a
    // value near zero means the faces are almost parallel and have no usable intersection.
    const double cross = Cross(tAy, tAz, tBy, tBz);

    if (std::fabs(cross) > 0.01) {
        Set_Outline_Intersection_Context(&A->outline, aA, &B->outline, aB, kThreshold);
        double sAc = 0.0, sBc = 0.0;
        if (Solve_Outline_Intersection(&sAc, &sBc, sA, sB, kThreshold) != 0) {
            const double rA = Corner_Radius(A, flags_A, true);
            const double rB = Corner_Radius(B, flags_B, false);
            double r = rB;
            // Both walls carry a radius for the shared corner. If they differ, the mean is used,
            // so 4 and 6 give 5 and one diagnostic.
            if (std::fabs(rB - rA) > 1e-6) {
                std::printf("Line_Outline(%d->%d): rad_l = %.3f != rad_r = %.3f\n", A->number, B->number, rA, rB);
                ++diagnostics;
                r = (rA + rB) / 2.0;
            }
            if (r > 1e-6) {
                // The fillet centre lies to the left of the contour at a left turn and to the
                // right at a right turn. The sign of r carries this into both the curve shift and
                // the sagitta.
                if (cross < 0.0) {
                    r = -r;
                }
                DWQB_LINE_OUTLINE gA = A->outline;
                DWQB_LINE_OUTLINE gB = B->outline;
                gA.radius += flags_A == DWQB_SIDE_10 ? -r : r;
                gB.radius += flags_B == DWQB_SIDE_10 ? -r : r;
                // The copies gA and gB stay in scope until this solve has run. It starts from the
                // sharp corner already found, which is close to the fillet for moderate radii.
                Set_Outline_Intersection_Context(&gA, aA, &gB, aB, kThreshold);
                double sAt = 0.0, sBt = 0.0;
                if (Solve_Outline_Intersection(&sAt, &sBt, sAc, sBc, kThreshold) != 0) {
                    // Tangent points on the unshifted faces, the fillet arc and its midpoint.
                    double pAy, pAz, pBy, pBz;
                    Line_Outline_Point(sAt, aA, &A->outline, &pAy, &pAz);
                    Line_Outline_Point(sBt, aB, &B->outline, &pBy, &pBz);
                    const double sag = Dwqb_Fillet_Sagitta(r, Distance(pAy, pAz, pBy, pBz));
                    DWQB_LINE_OUTLINE arc;
                    // This arc serves only to find the fillet's midpoint at s = 0. The midpoint
                    // splits the fillet so that each wall owns one half and links it to its own
                    // node end.
                    Init_Line_Outline(pAy, pAz, pBy, pBz, sag, 0.0, 0.0, 0.001, &arc);
                    double my, mz;
                    Line_Centre_Point(&arc, &my, &mz, 0.0);
                    // Each half keeps the full radius but has its own, shorter chord. With r = 5
                    // and a full chord of 8, the half chord is about 4.47 and its sagitta about
                    // -0.53 instead of -2.
                    Write_Arc(A_first, pAy, pAz, sAt, aA, my, mz, sAc, aA / 2.0,
                              Dwqb_Fillet_Sagitta(r, Distance(pAy, pAz, my, mz)));
                    Write_Link(A_second, A->outline, true, my, mz, sAc, aA / 2.0, dirA);
                    Write_Link(B_first, B->outline, false, my, mz, sBc, aB / 2.0, dirB);
                    Write_Arc(B_second, my, mz, sBc, aB / 2.0, pBy, pBz, sBt, aB,
                              Dwqb_Fillet_Sagitta(r, Distance(my, mz, pBy, pBz)));
                    return diagnostics;
                }
                std::printf("Line_Outline (Ausrundung): Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n",
                            node->number, A->number, B->number);
                ++diagnostics;
            }
            Write_Plain_Pair(A, true, sAc, aA, dirA, A_first, A_second);
            Write_Plain_Pair(B, false, sBc, aB, dirB, B_first, B_second);
            return diagnostics;
        }
        std::printf("Line_Outline: Schnittpunkt nicht gefunden: Knoten %d, Linien %d und %d\n", node->number, A->number,
                    B->number);
        ++diagnostics;
    }

    // Nearly parallel walls: cut both across their mean direction through the node; walls
    // folding back on each other keep their node ends.
    const double my = tAy + tBy, mz = tAz + tBz;
    // Tangents of walls folding back on each other cancel, leaving no mean direction to cut
    // across; sA and sB then stay at the node ends. A failed corner intersection also falls
    // through to here.
    if (std::fabs(my) + std::fabs(mz) > 1e-6) {
        const double ang = std::atan2(mz, my);
        if (Calc_Line_Node_Rot_Outline(node, A, &sA, ang, aA) == 0) {
            ++diagnostics;
        }
        if (Calc_Line_Node_Rot_Outline(node, B, &sB, ang, aB) == 0) {
            ++diagnostics;
        }
    }
    Write_Plain_Pair(A, true, sA, aA, dirA, A_first, A_second);
    Write_Plain_Pair(B, false, sB, aB, dirB, B_first, B_second);
    return diagnostics;
}

int Set_Line_Outlines() {
    int diagnostics = 0;
    // Enough steps for Neighbour to pass every line once, even if all the others are ignored.
    const int limit = Get_DWQB_Line_Count() + 1;
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        for (DWQB_OUTLINE_SEGMENT& seg : l->segments) {
            // Clears SET from an earlier run; otherwise the checks below would skip old corners as
            // finished.
            seg.flags = DWQB_SEG_EMPTY;
        }
    }
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        DWQB_OUTLINE_SEGMENT* sg = l->segments;
        // Without both nodes no corner can be placed, so the line's segments stay EMPTY and the
        // loop goes on with the next line.
        if (l->start_node == nullptr || l->end_node == nullptr) {
            std::printf("Fehler in Set_Line_Outlines: line %d\n", l->number);
            ++diagnostics;
            continue;
        }
        bool all_set = true;
        for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
            all_set = all_set && Is_Set(sg[k]);
        }
        if (all_set) {
            continue;
        }
        DWQB_NODE* ns = l->start_node;
        DWQB_NODE* ne = l->end_node;
        bool error = false;
        auto fail = [&]() {
            std::printf("Fehler in Set_Line_Outlines: line %d\n", l->number);
            ++diagnostics;
        };
        // Side 5 at the start node.
        if (!Is_Set(sg[0])) {
            DWQB_LINE* nb = Neighbour(l, ns, true, true, limit, &error);
            if (error) {
                fail();
                continue;
            }
            if (nb == nullptr) {
                diagnostics += Line_Outline(ns, nullptr, 0, nullptr, nullptr, l, DWQB_SIDE_5, &sg[0], &sg[1]);
            } else if (Touches_At_End(nb, ns)) {
                // This side leaves the node, so the predecessor must arrive: with side 5 (segments
                // 3 and 4) if it ends here, with side 10 (8 and 9) if it starts here.
                diagnostics += Line_Outline(ns, nb, DWQB_SIDE_5, &nb->segments[3], &nb->segments[4], l, DWQB_SIDE_5,
                                            &sg[0], &sg[1]);
            } else {
                diagnostics += Line_Outline(ns, nb, DWQB_SIDE_10, &nb->segments[8], &nb->segments[9], l, DWQB_SIDE_5,
                                            &sg[0], &sg[1]);
            }
        }
        // Side 5 at the end node.
        if (!Is_Set(sg[4])) {
            DWQB_LINE* nb = Neighbour(l, ne, false, false, limit, &error);
            if (error) {
                fail();
                continue;
            }
            if (nb == nullptr) {
                diagnostics += Line_Outline(ne, l, DWQB_SIDE_5, &sg[3], &sg[4], nullptr, 0, nullptr, nullptr);
            } else if (Touches_At_Start(nb, ne)) {
                // Here the line arrives and its successor leaves: along side 5 (segments 0 and 1)
                // if it starts at the node, along side 10 (5 and 6) if it ends there.
                diagnostics += Line_Outline(ne, l, DWQB_SIDE_5, &sg[3], &sg[4], nb, DWQB_SIDE_5, &nb->segments[0],
                                            &nb->segments[1]);
            } else {
                diagnostics += Line_Outline(ne, l, DWQB_SIDE_5, &sg[3], &sg[4], nb, DWQB_SIDE_10, &nb->segments[5],
                                            &nb->segments[6]);
            }
        }
        if (!Is_Set(sg[2])) {
            // The long side copies its ends from the corners, so both must exist first; this is
            // why side 5 is finished before side 10 begins.
            if (!Is_Set(sg[0]) || !Is_Set(sg[1]) || !Is_Set(sg[3]) || !Is_Set(sg[4])) {
                fail();
                continue;
            }
            Write_Long_Side(l, 2, sg[1], sg[3]);
        }
        // Side 10 at the end node.
        if (!Is_Set(sg[5])) {
            // On side 10 the line leaves its end node, so it takes role B again and looks for the
            // predecessor around that node.
            DWQB_LINE* nb = Neighbour(l, ne, false, true, limit, &error);
            if (error) {
                fail();
                continue;
            }
            if (nb == nullptr) {
                diagnostics += Line_Outline(ne, nullptr, 0, nullptr, nullptr, l, DWQB_SIDE_10, &sg[5], &sg[6]);
            } else if (Touches_At_End(nb, ne)) {
                diagnostics += Line_Outline(ne, nb, DWQB_SIDE_5, &nb->segments[3], &nb->segments[4], l, DWQB_SIDE_10,
                                            &sg[5], &sg[6]);
            } else {
                diagnostics += Line_Outline(ne, nb, DWQB_SIDE_10, &nb->segments[8], &nb->segments[9], l, DWQB_SIDE_10,
                                            &sg[5], &sg[6]);
            }
        }
        // Side 10 at the start node.
        if (!Is_Set(sg[9])) {
            // Side 10 arrives back at the start node, so the line takes role A and its successor
            // there continues the contour.
            DWQB_LINE* nb = Neighbour(l, ns, true, false, limit, &error);
            if (error) {
                fail();
                continue;
            }
            if (nb == nullptr) {
                diagnostics += Line_Outline(ns, l, DWQB_SIDE_10, &sg[8], &sg[9], nullptr, 0, nullptr, nullptr);
            } else if (Touches_At_Start(nb, ns)) {
                diagnostics += Line_Outline(ns, l, DWQB_SIDE_10, &sg[8], &sg[9], nb, DWQB_SIDE_5, &nb->segments[0],
                                            &nb->segments[1]);
            } else {
                diagnostics += Line_Outline(ns, l, DWQB_SIDE_10, &sg[8], &sg[9], nb, DWQB_SIDE_10, &nb->segments[5],
                                            &nb->segments[6]);
            }
        }
        if (!Is_Set(sg[7])) {
            if (!Is_Set(sg[5]) || !Is_Set(sg[6]) || !Is_Set(sg[8]) || !Is_Set(sg[9])) {
                fail();
                continue;
            }
            Write_Long_Side(l, 7, sg[6], sg[8]);
        }
    }
    for (DWQB_LINE* l = Get_DWQB_First_Line(); l != nullptr; l = l->next) {
        for (int k = 0; k < DWQB_SEGMENTS_PER_LINE; ++k) {
            // The segment number is added only after all corners are written, because
            // Clear_Segment overwrites the flags and a line's corners may be filled while another
            // line is handled.
            l->segments[k].flags |= static_cast<uint32_t>(k);
        }
        // Any link at an end marks both node links of that end as a joint, even if the linked wall
        // is ignored and the corner was built as a free end.
        if (l->pred_start != nullptr || l->succ_start != nullptr) {
            l->segments[0].flags |= DWQB_SEG_JOINT;
            l->segments[9].flags |= DWQB_SEG_JOINT;
        }
        if (l->pred_end != nullptr || l->succ_end != nullptr) {
            l->segments[4].flags |= DWQB_SEG_JOINT;
            l->segments[5].flags |= DWQB_SEG_JOINT;
        }
        // Runs last because it compares the finished corners of both sides; it moves only the
        // shared node point of the two links and leaves the long sides alone.
        Fold_Over_Guard(l);
    }
    return diagnostics;
}
