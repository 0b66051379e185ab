// Whole-process benchmark of the batch mesher against CGAL's Delaunay refinement: each program
// is started as its own process (fork and exec, as the design program starts MASCHGEN), reads
// its plate from a file, meshes it and writes its mesh file; the wall clock from fork to the
// end of waitpid is what an engineer waits for. The programs run alternately, round after
// round, so that a change of the machine's load falls on all of them alike; min and median of
// the rounds are printed, and the median processor time of the child (user and system, from
// wait4): the wall clock less it is what the process waited (for the disk, for a core).
//
// Plates: the rectangle and the gusset of bench_mesher at about 5 000 triangles (area size h
// at DENSITY 2). CGAL gets the same outline with the holes as chords no longer than its edge
// bound, shape bound 0.25 (30 degrees), its edge bound lengthened so that it makes about as
// many triangles as MASCHGEN ("eq" in bench_mesher; found by one run with the bound h).
// CGAL runs twice: writing its mesh file in place, and durably (a scratch file beside it,
// synced to the disk, renamed over it), as the project's durable files are written.
// Beside them: MASCHGEN without argument (its start and end alone: it names the missing base
// path and ends) and /bin/true (what fork, exec and wait cost on this machine).
//
// Run: bench_startup [--runs N] [--dir <scratch folder>] [--maschgen <program>]...
//   --runs      rounds (default 200)
//   --maschgen  the mesher to time (default the one built beside the bench); given more than
//               once, each is timed in the same rounds and every .net is compared byte for byte
//               with the first one's (to time a version before a change against the one after)
// Pin it to one core (taskset -c N bench_startup); the children inherit the core.
#include "tests/fenetz/plate_mesher_input.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using fenetz_test::HOLE;

struct PLATE {
    const char* tag;
    std::vector<std::pair<double, double>> outline;  // counter-clockwise
    std::vector<HOLE> holes;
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

std::string Cgal_Plate(const PLATE& p, double edge) {
    std::ostringstream s;
    s.precision(17);
    s << "EDGE " << edge << "\nSHAPE 0.25\nOUTLINE " << p.outline.size() << "\n";
    for (const auto& [x, y] : p.outline) s << x << " " << y << "\n";
    s << "HOLES " << p.holes.size() << "\n";
    for (const HOLE& h : p.holes) s << h.x << " " << h.y << " " << h.r << "\n";
    return s.str();
}

std::string File_Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The number after "ELEMENTS" in a mesh file (ours and the CGAL driver's), 0 if none.
long Triangles(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    while (in >> word)
        if (word == "ELEMENTS") {
            long n = 0;
            in >> n;
            return n;
        }
    return 0;
}

struct PROGRAM {
    std::string label;
    std::vector<std::string> argv;  // argv[0] is the program's path
    std::vector<double> seconds;
    std::vector<double> cpu_seconds;
    bool failed = false;
};

// Starts the program with its argument vector (no shell, its talk to /dev/null) and waits for
// it; the wall clock from before fork to after the wait, and the child's processor time (user
// and system). Returns the exit status, -1 on failure.
int Run(const std::vector<std::string>& args, double* seconds, double* cpu_seconds = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (cpu_seconds)
        *cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    return WEXITSTATUS(status);
}

double Median(std::vector<double> s) {
    if (s.empty()) return 0.0;
    std::sort(s.begin(), s.end());
    return s.size() % 2 ? s[s.size() / 2] : 0.5 * (s[s.size() / 2 - 1] + s[s.size() / 2]);
}

// reference_medians: CGAL's medians (in place, durable) for the ratios; empty for none.
void Print(const PROGRAM& p, const std::vector<double>& reference_medians) {
    if (p.failed || p.seconds.empty()) {
        std::printf("  %-30s failed\n", p.label.c_str());
        return;
    }
    const double median = Median(p.seconds);
    std::printf("  %-30s min %7.2f ms  median %7.2f ms  cpu median %6.2f ms", p.label.c_str(),
                1e3 * *std::min_element(p.seconds.begin(), p.seconds.end()), 1e3 * median, 1e3 * Median(p.cpu_seconds));
    if (reference_medians.size() == 2)
        std::printf("  median / CGAL's: in place %.2f, durable %.2f", median / reference_medians[0],
                    median / reference_medians[1]);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 200;
    fs::path dir = fs::temp_directory_path();
    std::vector<std::string> meshers;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (a == "--maschgen" && i + 1 < argc) meshers.push_back(fs::absolute(argv[++i]).string());
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--dir <scratch folder>] [--maschgen <program>]...\n", argv[0]);
            return 2;
        }
    }
    if (meshers.empty()) meshers.push_back(KB_MASCHGEN_PROGRAM);
    dir /= "kb_bench_startup";
    fs::create_directories(dir);

    const std::vector<PLATE> plates = {
        {"rect",
         {{0, 0}, {400, 0}, {400, 200}, {0, 200}},
         {{60, 50, 11}, {200, 50, 11}, {340, 50, 11}, {60, 150, 11}, {200, 150, 11}, {340, 150, 11}}},
        {"gusset",
         {{0, 0}, {500, 0}, {500, 150}, {300, 400}, {0, 400}},
         {{60, 60, 11}, {160, 60, 11}, {60, 160, 11}, {420, 80, 11}, {200, 300, 11}}},
    };

    std::vector<PROGRAM> empty_starts = {{"/bin/true", {"/bin/true"}, {}, {}, false}};
    for (std::size_t m = 0; m < meshers.size(); ++m)
        empty_starts.push_back(
            {"MASCHGEN " + std::to_string(m + 1) + " without argument", {meshers[m]}, {}, {}, false});
    for (int r = 0; r < runs; ++r)
        for (PROGRAM& p : empty_starts) {
            double s = 0.0, c = 0.0;
            if (Run(p.argv, &s, &c) < 0) {
                p.failed = true;
            } else {
                p.seconds.push_back(s);
                p.cpu_seconds.push_back(c);
            }
        }
    std::printf("start and end alone, %d rounds\n", runs);
    for (const PROGRAM& p : empty_starts) Print(p, {});
    for (std::size_t m = 0; m < meshers.size(); ++m) std::printf("  MASCHGEN %zu: %s\n", m + 1, meshers[m].c_str());

    for (const PLATE& p : plates) {
        const double h = std::sqrt(Net_Area(p) / (0.433 * 5000.0));  // equilateral: 0.433 h^2
        std::vector<PROGRAM> programs;
        std::vector<std::string> bases;
        for (std::size_t m = 0; m < meshers.size(); ++m) {
            const fs::path base = dir / (std::string(p.tag) + "_" + std::to_string(m + 1));
            std::ofstream(base.string() + ".inp") << fenetz_test::Plate_Mesher_Input(p.outline, p.holes, h, 0.0, -1.0);
            bases.push_back(base.string());
            programs.push_back({"MASCHGEN " + std::to_string(m + 1), {meshers[m], base.string()}, {}, {}, false});
        }
        // CGAL's edge bound: one run with h gives about twice our triangles; lengthen it by the
        // square root of the ratio.
        const fs::path plate_file = dir / (std::string(p.tag) + ".plate"),
                       cgal_net = dir / (std::string(p.tag) + ".cgal");
        double s = 0.0;
        if (Run(programs[0].argv, &s) != 1) {
            std::printf("%s: MASCHGEN failed\n", p.tag);
            continue;
        }
        const long ours = Triangles(bases[0] + ".net");
        std::ofstream(plate_file) << Cgal_Plate(p, h);
        const std::vector<std::string> cgal_args = {KB_CGAL_MESH_PROGRAM, plate_file.string(), cgal_net.string()};
        if (Run(cgal_args, &s) != 0 || ours <= 0) {
            std::printf("%s: the CGAL driver failed\n", p.tag);
            continue;
        }
        const double edge = h * std::sqrt(static_cast<double>(Triangles(cgal_net)) / ours);
        std::ofstream(plate_file) << Cgal_Plate(p, edge);
        programs.push_back({"CGAL, mesh file in place", cgal_args, {}, {}, false});
        std::vector<std::string> durable_args = cgal_args;
        durable_args.push_back("--durable");
        programs.push_back({"CGAL, durable mesh file", durable_args, {}, {}, false});

        std::vector<std::string> first_net(meshers.size());
        bool same = true;
        for (int r = 0; r < runs; ++r)
            for (std::size_t k = 0; k < programs.size(); ++k) {
                PROGRAM& prog = programs[k];
                const bool is_cgal = k >= meshers.size();
                const int expect = is_cgal ? 0 : 1;  // MASCHGEN ends with 1 on success, as fenetz
                double c = 0.0;
                if (Run(prog.argv, &s, &c) != expect) {
                    prog.failed = true;
                    continue;
                }
                prog.seconds.push_back(s);
                prog.cpu_seconds.push_back(c);
                if (!is_cgal && (r == 0 || r == runs - 1)) {
                    const std::string net = File_Bytes(bases[k] + ".net");
                    if (r == 0) first_net[k] = net;
                    same = same && net == first_net[k] && net == first_net[0];
                }
            }
        std::printf("%s, h = %.3f: MASCHGEN %ld triangles, CGAL %ld (edges up to %.3f), %d rounds\n", p.tag, h, ours,
                    Triangles(cgal_net), edge, runs);
        const std::vector<double> cgal = {Median(programs[meshers.size()].seconds),
                                          Median(programs[meshers.size() + 1].seconds)};
        for (std::size_t k = 0; k < programs.size(); ++k)
            Print(programs[k], k < meshers.size() ? cgal : std::vector<double>{});
        std::printf("  .net files: %s\n", same ? "every MASCHGEN wrote the same bytes, first and last round"
                                               : "DIFFERENT between the MASCHGENs or the rounds");
        std::fflush(stdout);
    }
    return 0;
}
