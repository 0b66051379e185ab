// CGAL's 2D Delaunay refinement as a program of its own, for the whole-process comparison with
// the batch mesher (bench_startup): reads a plate from a file, meshes it and writes the
// triangles to a file, as MASCHGEN reads <base>.inp and writes <base>.net.
//
// Run: bench_cgal_mesh <plate file> <mesh file> [--durable]
//   --durable  the mesh file written into a scratch file beside it, synced to the disk (fsync),
//              then renamed over it, as the project's durable files are written (MASCHGEN's
//              .net was, until its rename stopped waiting for the disk); else written in place.
//
// The plate file (whitespace-separated numbers, mm):
//   EDGE <longest edge>  SHAPE <bound B>            B = sin^2 of the smallest angle (0.25: 30 deg)
//   OUTLINE <n>  x y ...                            counter-clockwise corners
//   HOLES <m>    x y r ...                          round holes: centre and radius
// Each hole becomes a polygon of chords no longer than the edge bound (at least 8) with a seed
// at its centre, as in bench_mesher. The mesh file: "NODES n", n lines "i x y", "ELEMENTS m",
// m lines "i a b c" (nodes counted from 1). Exit status 0 when a mesh was written.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using TDS =
    CGAL::Triangulation_data_structure_2<CGAL::Delaunay_mesh_vertex_base_2<K>, CGAL::Delaunay_mesh_face_base_2<K>>;
using CDT = CGAL::Constrained_Delaunay_triangulation_2<K, TDS, CGAL::Exact_predicates_tag>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<CDT>;

struct PLATE {
    double edge = 0.0, shape = 0.25;
    std::vector<std::pair<double, double>> outline;
    struct HOLE {
        double x, y, r;
    };
    std::vector<HOLE> holes;
};

bool Expect(std::FILE* f, const char* word) {
    char w[32];
    return std::fscanf(f, "%31s", w) == 1 && std::strcmp(w, word) == 0;
}

bool Read_Plate(const char* path, PLATE* p) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) return false;
    int n = 0, m = 0;
    bool ok = Expect(f, "EDGE") && std::fscanf(f, "%lf", &p->edge) == 1 && Expect(f, "SHAPE") &&
              std::fscanf(f, "%lf", &p->shape) == 1 && Expect(f, "OUTLINE") && std::fscanf(f, "%d", &n) == 1 &&
              n >= 3 && n < 1000000;
    for (int i = 0; ok && i < n; ++i) {
        double x, y;
        ok = std::fscanf(f, "%lf %lf", &x, &y) == 2;
        p->outline.emplace_back(x, y);
    }
    ok = ok && Expect(f, "HOLES") && std::fscanf(f, "%d", &m) == 1 && m >= 0 && m < 1000000;
    for (int i = 0; ok && i < m; ++i) {
        PLATE::HOLE h;
        ok = std::fscanf(f, "%lf %lf %lf", &h.x, &h.y, &h.r) == 3 && h.r > 0.0;
        p->holes.push_back(h);
    }
    std::fclose(f);
    return ok && p->edge > 0.0 && p->shape > 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    PLATE p;
    const bool durable = argc == 4 && std::strcmp(argv[3], "--durable") == 0;
    if ((argc != 3 && !durable) || !Read_Plate(argv[1], &p)) {
        std::fprintf(stderr, "usage: %s <plate file> <mesh file> [--durable]\n", argv[0]);
        return 2;
    }
    CDT cdt;
    std::vector<K::Point_2> seeds;
    for (std::size_t i = 0; i < p.outline.size(); ++i) {
        const auto& u = p.outline[i];
        const auto& v = p.outline[(i + 1) % p.outline.size()];
        cdt.insert_constraint(K::Point_2(u.first, u.second), K::Point_2(v.first, v.second));
    }
    for (const PLATE::HOLE& c : p.holes) {
        const int n = std::max(8, static_cast<int>(std::ceil(2.0 * std::numbers::pi * c.r / p.edge)));
        std::vector<K::Point_2> ring;
        for (int k = 0; k < n; ++k)
            ring.emplace_back(c.x + c.r * std::cos(2.0 * std::numbers::pi * k / n),
                              c.y + c.r * std::sin(2.0 * std::numbers::pi * k / n));
        cdt.insert_constraint(ring.begin(), ring.end(), true);
        seeds.emplace_back(c.x, c.y);
    }
    CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(), Criteria(p.shape, p.edge));

    std::string scratch = std::string(argv[2]) + ".XXXXXX";
    std::FILE* out = nullptr;
    if (durable) {
        const int fd = mkstemp(scratch.data());
        out = fd >= 0 ? fdopen(fd, "w") : nullptr;
    } else {
        out = std::fopen(argv[2], "w");
    }
    if (!out) return 1;
    static char buffer[1 << 16];
    std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
    std::unordered_map<CDT::Vertex_handle, int> index;
    index.reserve(cdt.number_of_vertices());
    std::fprintf(out, "NODES %zu\n", cdt.number_of_vertices());
    int next = 0;
    for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
        index[v] = ++next;
        std::fprintf(out, "%d %.6f %.6f\n", next, v->point().x(), v->point().y());
    }
    long triangles = 0;
    for (auto t = cdt.finite_faces_begin(); t != cdt.finite_faces_end(); ++t) triangles += t->is_in_domain();
    std::fprintf(out, "ELEMENTS %ld\n", triangles);
    long k = 0;
    for (auto t = cdt.finite_faces_begin(); t != cdt.finite_faces_end(); ++t)
        if (t->is_in_domain())
            std::fprintf(out, "%ld %d %d %d\n", ++k, index[t->vertex(0)], index[t->vertex(1)], index[t->vertex(2)]);
    bool written = std::fflush(out) == 0 && (!durable || fsync(fileno(out)) == 0);
    written = std::fclose(out) == 0 && written;
    if (durable) written = written && std::rename(scratch.c_str(), argv[2]) == 0;
    return written && triangles > 0 ? 0 : 1;
}
