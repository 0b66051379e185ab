// Benchmark of the fenetz mesher: rectangular and polygonal plates with bolt holes at about
// 5 000, 50 000 and 500 000 triangles, meshed by this mesher and (when the program is found at
// build time) by Gmsh's frontal-Delaunay mesher on the same outline and element size, and (when
// CGAL's headers are found at build time) by CGAL's Delaunay refinement with the element size
// as the bound of the edge length and the shape bounds 0.125 (20.7 degrees) and 0.25 (30 degrees),
// then at 30 degrees with the edge bound lengthened to give about as many triangles. Reports
// time, triangles per second, the smallest angle, the mean radius ratio 2r/R, the share of
// triangles with an angle under 30 degrees and the ratio of the times.
//
// Every plate and size is meshed twice by this mesher with the element size set two ways:
//   area size  CLUSTER area size h at the default DENSITY 2 (the grid holds 2 h);
//   DENSITY    DENSITY 8 over a grid capped at MAXELE = 8 h, so the sizes come out as h
//              refined by the density factor (the grid holds 8 h, four times the area-size
//              case, as when an engineer raises DENSITY to refine a plate).
// Each mesh is made five times (three at 500 000 triangles); the times are the best of the runs
// and every run's mesh file is compared byte for byte with the first ("same" / "DIFFERENT").
// At the end the plates are meshed at DENSITY 1.2, 2, 4 and 8 with the sizes from the geometry
// alone (no area size, no cap). On these plates DENSITY 8 alone gives some 30 000 triangles or
// more, so the DENSITY case of the 5 000 size has more triangles than its area-size twin. Last
// the design program's example connection as it meshes it, at DENSITY 1.5 to 3.
//
// Run: bench_mesher [scratch folder [--no-gmsh] [--keep] [--geometry]]   (default: the system's
// temp folder)
// --geometry runs only the plates with the sizes from the geometry alone and the example.
// --keep leaves every mesh file in the scratch folder under the name of its case, to compare
// the meshes of two versions of the mesher, with the input file beside each.
//      bench_mesher --one <input file> [n]   meshes one input n times (1) and prints the times
//                                            (for a profiler)
#include "fenetz/make_net.h"
#include "fenetz/progress.h"
#include "tests/fenetz/example_mesher_input.h"
#include "tests/fenetz/plate_mesher_input.h"

#ifdef KB_WITH_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <unordered_map>
#endif

#include <numbers>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using fenetz_test::HOLE;

struct PLATE {
    const char* name;
    const char* tag;                                 // short name of the plate in kept file names
    std::vector<std::pair<double, double>> outline;  // counter-clockwise
    std::vector<HOLE> holes;
};

struct XY {
    double x, y;
};

struct TRI {
    int a, b, c;
};

struct FIGURES {
    bool ok = false;
    double cpu_seconds = 0.0;  // processor time of the thread (this mesher only)
    bool same_twice = false;   // every later run gave the same mesh file byte for byte
    double seconds = 0.0;
    long triangles = 0;
    double smallest_angle = 180.0;
    double mean_radius_ratio = 0.0;
    double share_under_30 = 0.0;
};

double Net_Area(const PLATE& p) {
    double a = 0.0;
    for (std::size_t i = 0; i < p.outline.size(); ++i) {
        const auto& u = p.outline[i];
        const auto& v = p.outline[(i + 1) % p.outline.size()];
        a += 0.5 * (u.first * v.second - v.first * u.second);
    }
    for (const HOLE& h : p.holes) a -= std::numbers::pi * h.r * h.r;
    return a;
}

void Quality(const std::vector<XY>& nodes, const std::vector<TRI>& tris, FIGURES* f) {
    double sum_ratio = 0.0;
    long under = 0;
    f->triangles = static_cast<long>(tris.size());
    for (const TRI& t : tris) {
        const XY& p = nodes[t.a];
        const XY& q = nodes[t.b];
        const XY& r = nodes[t.c];
        const double a = std::hypot(q.x - r.x, q.y - r.y), b = std::hypot(p.x - r.x, p.y - r.y),
                     c = std::hypot(p.x - q.x, p.y - q.y);
        const double area = 0.5 * std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
        const double s = 0.5 * (a + b + c);
        const double inradius = area / s;
        const double circumradius = area > 0.0 ? a * b * c / (4.0 * area) : INFINITY;
        sum_ratio += area > 0.0 ? 2.0 * inradius / circumradius : 0.0;
        // Smallest angle lies opposite the shortest side.
        const double lo = std::min({a, b, c});
        double other1, other2;
        if (lo == a) {
            other1 = b;
            other2 = c;
        } else if (lo == b) {
            other1 = a;
            other2 = c;
        } else {
            other1 = a;
            other2 = b;
        }
        const double cosv =
            std::clamp((other1 * other1 + other2 * other2 - lo * lo) / (2.0 * other1 * other2), -1.0, 1.0);
        const double angle = std::acos(cosv) * 180.0 / std::numbers::pi;
        f->smallest_angle = std::min(f->smallest_angle, angle);
        if (angle < 30.0) ++under;
    }
    if (!tris.empty()) {
        f->mean_radius_ratio = sum_ratio / tris.size();
        f->share_under_30 = static_cast<double>(under) / tris.size();
    }
}

// ---- this mesher ----

// How the element size is set in the mesher's input.
enum class SIZE_BY { area_size, density, geometry };

// Input of the plate; `h` the element size (area size, or MAXELE / DENSITY), `density` the
// DENSITY written for SIZE_BY::density and SIZE_BY::geometry.
std::string Mesher_Input(const PLATE& p, double h, SIZE_BY by, double density) {
    return fenetz_test::Plate_Mesher_Input(p.outline, p.holes, by == SIZE_BY::area_size ? h : 0.0,
                                           by == SIZE_BY::area_size ? 0.0 : density,
                                           by == SIZE_BY::density ? density * h : -1.0);
}

bool Read_Net(const fs::path& file, std::vector<XY>* nodes, std::vector<TRI>* tris) {
    std::ifstream in(file);
    std::string word;
    int n = 0;
    if (!(in >> word >> n) || word != "NODES") return false;
    nodes->assign(n, {});
    std::string line;
    std::getline(in, line);
    for (int i = 0; i < n; ++i) {
        std::getline(in, line);
        std::istringstream row(line);
        int number;
        row >> number >> (*nodes)[i].x >> (*nodes)[i].y;
    }
    int m = 0;
    if (!(in >> word >> m) || word != "ELEMENTS") return false;
    tris->resize(m);
    for (int i = 0; i < m; ++i) {
        int number, area;
        in >> number >> (*tris)[i].a >> (*tris)[i].b >> (*tris)[i].c >> area;
        --(*tris)[i].a;
        --(*tris)[i].b;
        --(*tris)[i].c;
    }
    return static_cast<bool>(in);
}

std::string File_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool keep_files = false;

// Processor seconds of the calling thread: on a shared machine the wall clock also counts the
// time the thread waited for a core.
double Thread_Seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Meshes `runs` times (at least twice); the times are the best of the runs (wall clock and
// processor time), the mesh files of all runs are compared with the first.
FIGURES Run_Mesher_Input(const std::string& text, const fs::path& dir, const std::string& name, int runs) {
    FIGURES f;
    const fs::path input = dir / "plate.inp";
    std::ofstream(input) << text;
    std::string first;
    f.same_twice = true;
    for (int run = 0; run < std::max(2, runs); ++run) {
        fs::remove(dir / "plate.net");
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = Thread_Seconds();
        const int rc = Make_Net(input.string().c_str(), 0);
        const double c = Thread_Seconds() - c0;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (rc != 1) return f;
        f.seconds = run == 0 ? s : std::min(f.seconds, s);
        f.cpu_seconds = run == 0 ? c : std::min(f.cpu_seconds, c);
        if (run == 0) first = File_Bytes(dir / "plate.net");
        else f.same_twice = f.same_twice && File_Bytes(dir / "plate.net") == first;
    }
    std::vector<XY> nodes;
    std::vector<TRI> tris;
    if (!Read_Net(dir / "plate.net", &nodes, &tris)) return f;
    if (keep_files) {
        fs::copy_file(dir / "plate.net", dir / (name + ".net"), fs::copy_options::overwrite_existing);
        fs::copy_file(input, dir / (name + ".inp"), fs::copy_options::overwrite_existing);
    }
    Quality(nodes, tris, &f);
    f.ok = true;
    return f;
}

FIGURES Run_Mesher(const PLATE& p, double h, SIZE_BY by, double density, const fs::path& dir, const std::string& name,
                   int runs) {
    return Run_Mesher_Input(Mesher_Input(p, h, by, density), dir, name, runs);
}

// ---- whole processes ----

// Wall-clock seconds of one run of a program, from fork to its end (start, reading, meshing,
// writing, exit), called with an argument vector (no shell), its talk to /dev/null; -1 when it
// did not end with one of the exit statuses in `good`.
double Run_Process(const std::vector<std::string>& args, std::initializer_list<int> good) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);  // the child must not write the parent's buffered lines again
    std::fflush(stderr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1.0;
    if (std::find(good.begin(), good.end(), WEXITSTATUS(status)) == good.end()) return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

#ifdef KB_MASCHGEN_PROGRAM
// The batch mesher MASCHGEN as a whole process on the plate with the area size h (best of
// `runs`), the mesh read back for the count and the quality.
[[maybe_unused]] FIGURES Run_Maschgen(const PLATE& p, double h, const fs::path& dir, int runs) {
    FIGURES f;
    const fs::path base = dir / "whole";
    std::ofstream(base.string() + ".inp") << Mesher_Input(p, h, SIZE_BY::area_size, 2.0);
    for (int run = 0; run < runs; ++run) {
        const double s = Run_Process({KB_MASCHGEN_PROGRAM, base.string()}, {1});
        if (s < 0.0) return f;
        f.seconds = run == 0 ? s : std::min(f.seconds, s);
    }
    std::vector<XY> nodes;
    std::vector<TRI> tris;
    if (!Read_Net(base.string() + ".net", &nodes, &tris)) return f;
    Quality(nodes, tris, &f);
    f.ok = true;
    return f;
}
#endif

// ---- Gmsh ----

#ifdef KB_GMSH_PROGRAM
std::string Gmsh_Geo(const PLATE& p, double h) {
    std::ostringstream s;
    s.precision(17);
    s << "h = " << h << ";\n";
    int pt = 1, ln = 1;
    std::vector<int> loops;
    const int n_out = static_cast<int>(p.outline.size());
    for (const auto& [x, y] : p.outline) s << "Point(" << pt++ << ") = {" << x << ", " << y << ", 0, h};\n";
    for (int i = 0; i < n_out; ++i) s << "Line(" << ln++ << ") = {" << i + 1 << ", " << (i + 1) % n_out + 1 << "};\n";
    s << "Curve Loop(1) = {";
    for (int i = 0; i < n_out; ++i) s << (i ? ", " : "") << i + 1;
    s << "};\n";
    int loop = 2;
    for (const HOLE& c : p.holes) {
        const int centre = pt++;
        s << "Point(" << centre << ") = {" << c.x << ", " << c.y << ", 0, h};\n";
        int q[4];
        for (int k = 0; k < 4; ++k) {
            q[k] = pt++;
            s << "Point(" << q[k] << ") = {" << c.x + c.r * std::cos(k * std::numbers::pi / 2) << ", "
              << c.y + c.r * std::sin(k * std::numbers::pi / 2) << ", 0, h};\n";
        }
        int arcs[4];
        for (int k = 0; k < 4; ++k) {
            arcs[k] = ln++;
            s << "Circle(" << arcs[k] << ") = {" << q[k] << ", " << centre << ", " << q[(k + 1) % 4] << "};\n";
        }
        s << "Curve Loop(" << loop << ") = {" << arcs[0] << ", " << arcs[1] << ", " << arcs[2] << ", " << arcs[3]
          << "};\n";
        loops.push_back(loop++);
    }
    s << "Plane Surface(1) = {1";
    for (int l : loops) s << ", " << l;
    s << "};\n";
    s << "Mesh.Algorithm = 6;\nMesh.MeshSizeMin = h;\nMesh.MeshSizeMax = h;\nMesh.MeshSizeFromCurvature = 0;\n";
    return s.str();
}

bool Read_Msh2(const fs::path& file, std::vector<XY>* nodes, std::vector<TRI>* tris) {
    std::ifstream in(file);
    std::string line;
    std::vector<int> index;
    while (std::getline(in, line)) {
        if (line == "$Nodes") {
            int n;
            in >> n;
            nodes->resize(n);
            for (int i = 0; i < n; ++i) {
                int id;
                double z;
                in >> id >> (*nodes)[i].x >> (*nodes)[i].y >> z;
                if (id >= static_cast<int>(index.size())) index.resize(id + 1, -1);
                index[id] = i;
            }
        } else if (line == "$Elements") {
            int n;
            in >> n;
            std::getline(in, line);
            for (int i = 0; i < n; ++i) {
                std::getline(in, line);
                std::istringstream row(line);
                int id, type, tags;
                row >> id >> type >> tags;
                for (int t = 0; t < tags; ++t) {
                    int skip;
                    row >> skip;
                }
                if (type != 2) continue;
                int a, b, c;
                row >> a >> b >> c;
                tris->push_back({index[a], index[b], index[c]});
            }
        }
    }
    return !nodes->empty() && !tris->empty();
}

FIGURES Run_Gmsh(const PLATE& p, double h, const fs::path& dir, int runs) {
    FIGURES f;
    const fs::path geo = dir / "plate.geo", msh = dir / "plate.msh";
    std::ofstream(geo) << Gmsh_Geo(p, h);
    for (int run = 0; run < runs; ++run) {
        fs::remove(msh);
        const double s =
            Run_Process({KB_GMSH_PROGRAM, "-2", "-format", "msh2", "-nt", "1", "-o", msh.string(), geo.string()}, {0});
        if (s < 0.0) return f;
        f.seconds = run == 0 ? s : std::min(f.seconds, s);
    }
    std::vector<XY> nodes;
    std::vector<TRI> tris;
    if (!Read_Msh2(msh, &nodes, &tris)) return f;
    Quality(nodes, tris, &f);
    f.ok = true;
    return f;
}
#endif

// ---- CGAL's 2D Delaunay refinement ----

#ifdef KB_WITH_CGAL
using CGAL_K = CGAL::Exact_predicates_inexact_constructions_kernel;
using CGAL_TDS = CGAL::Triangulation_data_structure_2<CGAL::Delaunay_mesh_vertex_base_2<CGAL_K>,
                                                      CGAL::Delaunay_mesh_face_base_2<CGAL_K>>;
using CGAL_CDT = CGAL::Constrained_Delaunay_triangulation_2<CGAL_K, CGAL_TDS, CGAL::Exact_predicates_tag>;
using CGAL_Criteria = CGAL::Delaunay_mesh_size_criteria_2<CGAL_CDT>;

// The plate as constraints (each hole a polygon of chords no longer than h, at least 8), a
// seed at each hole's centre to leave it out, then Delaunay refinement until every triangle
// meets the shape bound B (sin^2 of the smallest angle: 0.125 is 20.7 degrees, 0.25 is 30)
// and no edge is longer than h. Timed from the first constraint to the refined mesh, best of
// `runs` (processor time of the thread and wall clock).
FIGURES Run_Cgal(const PLATE& p, double h, double shape_bound, int runs) {
    FIGURES f;
    CGAL_CDT best;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = Thread_Seconds();
        CGAL_CDT cdt;
        std::vector<CGAL_K::Point_2> seeds;
        for (std::size_t i = 0; i < p.outline.size(); ++i) {
            const auto& u = p.outline[i];
            const auto& v = p.outline[(i + 1) % p.outline.size()];
            cdt.insert_constraint(CGAL_K::Point_2(u.first, u.second), CGAL_K::Point_2(v.first, v.second));
        }
        for (const HOLE& c : p.holes) {
            const int n = std::max(8, static_cast<int>(std::ceil(2.0 * std::numbers::pi * c.r / h)));
            std::vector<CGAL_K::Point_2> ring;
            for (int k = 0; k < n; ++k)
                ring.emplace_back(c.x + c.r * std::cos(2.0 * std::numbers::pi * k / n),
                                  c.y + c.r * std::sin(2.0 * std::numbers::pi * k / n));
            cdt.insert_constraint(ring.begin(), ring.end(), true);
            seeds.emplace_back(c.x, c.y);
        }
        CGAL::refine_Delaunay_mesh_2(cdt, seeds.begin(), seeds.end(), CGAL_Criteria(shape_bound, h));
        const double c = Thread_Seconds() - c0;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        f.seconds = run == 0 ? s : std::min(f.seconds, s);
        f.cpu_seconds = run == 0 ? c : std::min(f.cpu_seconds, c);
        if (run == 0) best = std::move(cdt);
    }
    std::vector<XY> nodes;
    std::vector<TRI> tris;
    std::unordered_map<CGAL_CDT::Vertex_handle, int> index;
    for (auto v = best.finite_vertices_begin(); v != best.finite_vertices_end(); ++v) {
        index[v] = static_cast<int>(nodes.size());
        nodes.push_back({v->point().x(), v->point().y()});
    }
    for (auto t = best.finite_faces_begin(); t != best.finite_faces_end(); ++t)
        if (t->is_in_domain()) tris.push_back({index[t->vertex(0)], index[t->vertex(1)], index[t->vertex(2)]});
    Quality(nodes, tris, &f);
    f.ok = !tris.empty();
    return f;
}
#endif

void Print(const char* who, const FIGURES& f) {
    if (!f.ok) {
        std::printf("  %-8s failed\n", who);
        return;
    }
    std::printf("  %-10s %9ld triangles  wall %8.4f s %8.0f tri/s", who, f.triangles, f.seconds,
                f.triangles / f.seconds);
    if (f.cpu_seconds > 0.0) std::printf("  cpu %8.4f s %8.0f tri/s", f.cpu_seconds, f.triangles / f.cpu_seconds);
    std::printf("  min angle %5.1f  mean 2r/R %.4f  under 30deg %5.2f %%%s\n", f.smallest_angle, f.mean_radius_ratio,
                100.0 * f.share_under_30, f.same_twice ? "  every run: same" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--one") {
        const int repeats = argc == 4 ? std::max(1, std::atoi(argv[3])) : 1;
        int rc = 0;
        for (int r = 0; r < repeats; ++r) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = Thread_Seconds();
            rc = Make_Net(argv[2], 0);
            std::printf("Make_Net %s: %d, wall %.3f s, cpu %.3f s\n", argv[2], rc,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
                        Thread_Seconds() - c0);
        }
        return rc == 1 ? 0 : 1;
    }
    const fs::path dir = (argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path()) / "kb_bench_mesher";
    fs::create_directories(dir);
    bool with_gmsh = true, geometry_only = false;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-gmsh") with_gmsh = false;
        if (std::string(argv[i]) == "--geometry") geometry_only = true;
        if (std::string(argv[i]) == "--keep") keep_files = true;
    }
    // The mesher's progress reports go to no display, as in the batch mesher.

    const std::vector<PLATE> plates = {
        {"rectangle 400 x 200, 6 bolt holes d 22",
         "rect",
         {{0, 0}, {400, 0}, {400, 200}, {0, 200}},
         {{60, 50, 11}, {200, 50, 11}, {340, 50, 11}, {60, 150, 11}, {200, 150, 11}, {340, 150, 11}}},
        {"gusset polygon, 5 bolt holes d 22",
         "gusset",
         {{0, 0}, {500, 0}, {500, 150}, {300, 400}, {0, 400}},
         {{60, 60, 11}, {160, 60, 11}, {60, 160, 11}, {420, 80, 11}, {200, 300, 11}}},
    };
    for (const PLATE& p : plates) {
        if (geometry_only) break;
        const double area = Net_Area(p);
        for (const long target : {5000L, 50000L, 500000L}) {
            // An equilateral triangle of side h has the area 0.433 h^2.
            const double h = std::sqrt(area / (0.433 * target));
            const int runs = target > 100000 ? 3 : 5;  // best of: the machine may be shared
            std::printf("%s, net area %.0f, h = %.3f (about %ld triangles)\n", p.name, area, h, target);
            std::fflush(stdout);
            const FIGURES mine = Run_Mesher(p, h, SIZE_BY::area_size, 2.0, dir,
                                            std::string(p.tag) + "_area_" + std::to_string(target), runs);
            Print("area size", mine);
            if (mine.ok && !mine.same_twice) std::printf("  area size  a later run gave a DIFFERENT mesh\n");
            const FIGURES dense = Run_Mesher(p, h, SIZE_BY::density, 8.0, dir,
                                             std::string(p.tag) + "_density_" + std::to_string(target), runs);
            Print("DENSITY 8", dense);
            if (dense.ok && !dense.same_twice) std::printf("  DENSITY 8  a later run gave a DIFFERENT mesh\n");
#ifdef KB_WITH_CGAL
            // Edges no longer than h give about twice our triangles; the last run lengthens the
            // bound so that CGAL makes about as many triangles as we do (its pace falls with size).
            double edge = h;
            for (const double bound : {0.125, 0.25, 0.25}) {
                const FIGURES cgal = Run_Cgal(p, edge, bound, runs);
                char who[32];
                std::snprintf(who, sizeof who, "cgal %s%s", bound < 0.2 ? "20.7" : "30", edge > h ? " eq" : "");
                Print(who, cgal);
                if (!mine.ok || !cgal.ok) break;
                std::printf("  processor time per triangle cgal / fenetz: %.2f  (edges up to %.3f)\n",
                            (cgal.cpu_seconds / cgal.triangles) / (mine.cpu_seconds / mine.triangles), edge);
                if (bound > 0.2) edge = h * std::sqrt(static_cast<double>(cgal.triangles) / mine.triangles);
            }
#else
            std::printf("  cgal     not installed at build time\n");
#endif
            std::fflush(stdout);
#ifdef KB_GMSH_PROGRAM
            if (!with_gmsh) continue;
            // Both as whole processes (start, reading, meshing, writing the mesh, exit), wall
            // clock, the best of the same number of runs.
            const int whole_runs = target > 100000 ? 1 : 3;
            const FIGURES gmsh = Run_Gmsh(p, h, dir, whole_runs);
            Print("gmsh", gmsh);
#ifdef KB_MASCHGEN_PROGRAM
            const FIGURES batch = Run_Maschgen(p, h, dir, whole_runs);
            Print("MASCHGEN", batch);
            if (batch.ok && gmsh.ok)
                std::printf("  whole process, best of %d: gmsh / MASCHGEN %.2f   (per triangle: %.2f)\n", whole_runs,
                            gmsh.seconds / batch.seconds,
                            (gmsh.seconds / gmsh.triangles) / (batch.seconds / batch.triangles));
#endif
#else
            (void)with_gmsh;
            std::printf("  gmsh     not installed at build time\n");
#endif
            std::fflush(stdout);
        }
    }
    for (const PLATE& p : plates) {
        std::printf("%s, sizes from the geometry alone\n", p.name);
        for (const double density : {1.2, 2.0, 4.0, 8.0}) {
            char who[32];
            std::snprintf(who, sizeof who, "DENSITY %g", density);
            const FIGURES f =
                Run_Mesher(p, 0.0, SIZE_BY::geometry, density, dir,
                           std::string(p.tag) + "_geometry_" + std::to_string(static_cast<int>(10 * density)), 5);
            Print(who, f);
            if (f.ok && !f.same_twice) std::printf("  %-10s a later run gave a DIFFERENT mesh\n", who);
            std::fflush(stdout);
        }
    }
    // The design program's example connection as it meshes it, at the densities its data check
    // lets through (it writes at least 1.5; no DENSITY block is the mesher's default 2).
    std::printf("example connection of the design program, sizes from the geometry and its holes\n");
    for (const double density : {1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0}) {
        char who[32];
        std::snprintf(who, sizeof who, "DENSITY %g", density);
        const std::string input =
            fenetz_test::Example_Mesher_Input(KB_TEST_DATA_DIR "/fecoupling/example_FEM.inp", density);
        if (input.empty()) {
            std::printf("  %-10s the example's input %s is missing\n", who,
                        KB_TEST_DATA_DIR "/fecoupling/example_FEM.inp");
            break;
        }
        const FIGURES f = Run_Mesher_Input(input, dir, "example_" + std::to_string(static_cast<int>(100 * density)), 5);
        Print(who, f);
        if (f.ok && !f.same_twice) std::printf("  %-10s a later run gave a DIFFERENT mesh\n", who);
        std::fflush(stdout);
    }
    return 0;
}
