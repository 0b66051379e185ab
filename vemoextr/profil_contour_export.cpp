// Print-list plot and solid file of the contour set.
#include "vemoextr/profil_contour_export.h"

#include <cmath>
#include <vector>

#include "ubtools/ubko.h"
#include "vemoextr/profil_contour.h"

namespace {

struct Pt {
    double y, z;
};

// Points in contour order, without repeating the first at the end, so the callers close the loop
// with (k + 1) % size. The sagitta is not fetched, so an arc edge comes out as its straight chord.
// A bad index gives a count of 0 and an empty vector.
std::vector<Pt> Contour_Points(int region, int contour) {
    std::vector<Pt> p(static_cast<size_t>(Get_Contour_Point_Count(region, contour)));
    for (int i = 0; i < static_cast<int>(p.size()); ++i)
        Get_Contour_Point(region, contour, i, &p[i].y, &p[i].z, nullptr);
    return p;
}

// Borrows the file, both end points and the axes for the length of one export; the caller's
// objects must outlive it.
struct Solid_Writer {
    FILE* f;
    const double* P0;
    const double* P1;
    const CONTOUR_SOLID_AXES& ax;

    void Position(const double* P, const Pt& p, double out[3]) const {
        // The factor 0.01 takes cm to m: with P = (2, 0, 0), e_y = (0, 1, 0) and a point y = 15, z
        // = 0 the result is (2, 0.15, 0).
        for (int i = 0; i < 3; ++i) out[i] = P[i] + 0.01 * (p.y * ax.e_y[i] + p.z * ax.e_z[i]);
    }
    void Vertex(int flag, const double* P, const Pt& p, const double n[3]) const {
        double x[3];
        Position(P, p, x);
        Print_to_File(f, " %d %.5f %.5f %.5f %.5f %.5f %.5f\n", flag, x[0], x[1], x[2], n[0], n[1], n[2]);
    }
    // Unit in-plane normal (z_next - z, y - y_next) of the edge p -> q, mapped into space.
    bool Edge_Normal(const Pt& p, const Pt& q, double out[3]) const {
        // Points away from the material when outer contours have positive area and holes negative:
        // the edge (0, 0) -> (10, 0) of an outer contour has its region on the +z side and gets
        // (0, -1).
        double ny = q.z - p.z, nz = p.y - q.y;
        const double len = std::hypot(ny, nz);
        // Coincident points would divide by zero; their normal stays zero and the result is false,
        // which lets Cap choose another normal.
        if (len > 0) ny /= len, nz /= len;
        for (int i = 0; i < 3; ++i) out[i] = ny * ax.e_y[i] + nz * ax.e_z[i];
        return len > 0;
    }
    void Side_Faces(int id, int region, int contour) const {
        const std::vector<Pt> p = Contour_Points(region, contour);
        for (size_t k = 0; k < p.size(); ++k) {
            const Pt& v = p[k];
            const Pt& w = p[(k + 1) % p.size()];
            double n[3];
            Edge_Normal(v, w, n);
            const double zero[3] = {0, 0, 0};
            Print_to_File(f, "4 %d 1\n", id);
            Print_to_File(f, "%.5f %.5f %.5f\n", 0.01 * n[0], 0.01 * n[1], 0.01 * n[2]);
            // Goes along the edge at the start and back at the end, so the four corners form a
            // closed quadrilateral; swapping two of them would make it cross itself.
            Vertex(0, P0, v, zero);
            Vertex(0, P0, w, zero);
            Vertex(0, P1, w, zero);
            Vertex(0, P1, v, zero);
        }
    }
    // One cap of a region at P; side -1 the start cap, +1 the end cap.
    void Cap(int id, int region, const double* P, double side) const {
        const int holes = Get_Region_Hole_Count(region);
        int count = 0;
        for (int c = 0; c <= holes; ++c) count += Get_Contour_Point_Count(region, c);
        // A cap with holes is one polygon: the outer contour repeats its start, and each hole
        // repeats its own start and then returns to the outer one. Four outer points and one hole
        // of four give 8 + 3 = 11, which must equal the number of vertex lines written below.
        if (holes > 0) count += 2 * holes + 1;
        Print_to_File(f, "%d %d 0\n", count, id);
        Print_to_File(f, "%.5f %.5f %.5f\n", side * 0.01 * ax.a[0], side * 0.01 * ax.a[1], side * 0.01 * ax.a[2]);
        const double zero[3] = {0, 0, 0};
        const std::vector<Pt> outer = Contour_Points(region, 0);
        for (int c = 0; c <= holes; ++c) {
            const std::vector<Pt> p = c == 0 ? outer : Contour_Points(region, c);
            for (size_t k = 0; k < p.size(); ++k) {
                double u[3], n[3];
                const bool has = Edge_Normal(p[k], p[(k + 1) % p.size()], u);
                for (int i = 0; i < 3; ++i)
                    n[i] = has ? 0.01 * (side * ax.a[i] + u[i]) / std::sqrt(2.0) : side * 0.01 * ax.a[i];
                // 999 goes on the steps that jump between contours: onto the first point of a hole
                // here, and back to the outer contour below.
                Vertex(c > 0 && k == 0 ? 999 : 1, P, p[k], n);
            }
            if (holes > 0 && !p.empty()) {
                // Back to the contour's own start, and from a hole back to the outer contour.
                Vertex(0, P, p[0], zero);
                if (c > 0 && !outer.empty()) Vertex(999, P, outer[0], zero);
            }
        }
    }
};

}  // namespace

void Plot_Contour_Set(FILE* oli, double x0, double y0, double x1, double y1) {
    if (!oli || Get_Region_Count() <= 0) return;
    double y_min, y_max, z_min, z_max;
    Get_Contour_Bounds(&y_min, &y_max, &z_min, &z_max);
    // Written as negated comparisons so that NaN bounds are turned away along with zero extent,
    // before the divisions below.
    if (!(y_max - y_min > 0) || !(z_max - z_min > 0)) return;
    // One scale for both directions keeps the proportions: a section 10 wide and 30 high in a
    // rectangle of 100 by 150 gets min(10, 5) = 5.
    const double s = std::min((x1 - x0) / (y_max - y_min), (y1 - y0) / (z_max - z_min));
    Print_to_File(oli, " 4 2\n");
    for (int r = 0; r < Get_Region_Count(); ++r) {
        // The outer contour has to be filled first, because the holes are then painted over it in
        // white.
        for (int c = 0; c <= Get_Region_Hole_Count(r); ++c) {
            const bool hole = c > 0;
            Print_to_File(oli, " 61\n%s 59\n%s 60\n", hole ? " 50 255 255 255\n" : " 50 104 156 104\n",
                          hole ? " 20  0\n" : " 20 33\n");
            const std::vector<Pt> p = Contour_Points(r, c);
            std::vector<double> xs(p.size()), ys(p.size());
            for (size_t k = 0; k < p.size(); ++k) {
                // Both directions are mirrored: the largest y lands on x0 and the largest z on y0.
                xs[k] = x0 + s * (y_max - p[k].y);
                ys[k] = y0 + s * (z_max - p[k].z);
            }
            Print_to_File(oli, " 18 %d\n", static_cast<int>(p.size()));
            for (size_t k = 0; k < p.size(); ++k) Print_to_File(oli, " %f %f\n", xs[k], ys[k]);
            Print_to_File(oli, " 61\n 50 0 0 0\n 60\n");
            for (size_t k = 0; k < p.size(); ++k) {
                const size_t l = (k + 1) % p.size();
                Print_to_File(oli, "1 %f %f", xs[k], ys[k]);
                Print_to_File(oli, " %f %f\n", xs[l], ys[l]);
            }
        }
    }
}

void Write_Contour_Solid(const PROFILE_WALL_MODEL* model, FILE* file, int surface_id, int arc_mode,
                         const double start[3], const double end[3], const CONTOUR_SOLID_AXES* axes) {
    if (model) Make_Wall_Model_Contours(model, arc_mode);
    if (file && start && end && axes && Get_Region_Count() > 0) {
        const Solid_Writer w{file, start, end, *axes};
        for (int r = 0; r < Get_Region_Count(); ++r)
            for (int c = 0; c <= Get_Region_Hole_Count(r); ++c) w.Side_Faces(surface_id, r, c);
        // The side turns the cap normals outward, against the axis at the start and along it at
        // the end.
        for (int r = 0; r < Get_Region_Count(); ++r) w.Cap(surface_id, r, start, -1);
        for (int r = 0; r < Get_Region_Count(); ++r) w.Cap(surface_id, r, end, 1);
    }
    // Runs even when nothing was written, so a plot of the same set has to come before this call.
    Free_Contour_Set();
}
