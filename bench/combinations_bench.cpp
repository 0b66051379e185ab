// The design program's memory and time against the number of load combinations: the example
// connection of the staged installation with its one bearing load repeated in 1 to 9 999
// combinations (the load varied from 50 % to 140 % so that no two neighbours are alike),
// computed in batch mode ("-refresh") as an engineer's recomputation would. For each count:
// the design program's own peak resident memory and peak address space (VmHWM and VmPeak of
// /proc/<pid>/status, read when the process stops at its exit under ptrace, before the kernel
// releases its memory), the peak resident memory of the whole run with the finite-element
// programs it starts (the kernel's account of the process and its children, wait4), the
// wall-clock time of the run, its exit status and the size of the print list written.
//
//   bench_combinations [--stage <folder>] [--limit-gb <n>] [--keep <folder>] [counts ...]
//
// The stage is the build's own unless given; counts default to 1 10 100 1000 9999. Each run is
// limited to <n> GB of address space (default 8), so that a program that outgrows the machine
// ends with its message instead of pushing a shared machine into swap; a run ended so shows
// its status. The positions are made in a scratch folder under TEMP or /tmp and removed; with
// --keep, the print list and plot file of each count are copied to <folder> as <count>.OLI and
// <count>.SPF first, to compare two versions of the program.
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Read_All(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write_All(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

struct Run {
    int status = -1;       // exit status, 128 + signal
    long peak_kb = 0;      // peak resident memory of the program and its children
    long own_kb = -1;      // the program's own peak resident memory, -1 when it could not be read
    long virtual_kb = -1;  // its peak address space, -1 when it could not be read
    double seconds = 0.0;  // wall clock
};

// The value of a "Name:   1234 kB" line of /proc/<pid>/status, -1 when there is none.
long Status_Kb(pid_t pid, const char* name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// Runs the design program on the position with the words, its output to <folder>/run.err.
Run Run_Program(const fs::path& stage, const fs::path& folder, const std::string& base,
                const std::vector<std::string>& words, long limit_gb) {
    std::vector<std::string> args = {
        (stage / "exec" / "knotenblech").string(), "--object=" + base, base, "0", "1", "1"};
    args.insert(args.end(), words.begin(), words.end());
    std::fflush(nullptr);  // nothing buffered may be written twice
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string err = (folder / "run.err").string();
        if (!std::freopen(err.c_str(), "w", stderr)) ::_exit(97);
        if (!std::freopen("/dev/null", "w", stdout)) ::_exit(97);
        const rlim_t bytes = static_cast<rlim_t>(limit_gb) << 30;
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
        // Traced, so that the bench sees the process at its exit while its memory is still there.
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(98);
    }
    Run r;
    int status = 0;
    rusage usage{};
    for (;;) {
        if (::wait4(pid, &status, 0, &usage) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (!WIFSTOPPED(status)) break;
        const int signal = WSTOPSIG(status);
        const int event = status >> 16;
        if (signal == SIGTRAP && event == 0 && r.virtual_kb == -1) {
            // Stopped after its exec: stop it again at its exit; end it when the bench ends.
            ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
            r.virtual_kb = -2;
            ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        } else if (signal == SIGTRAP && event == PTRACE_EVENT_EXIT) {
            r.virtual_kb = Status_Kb(pid, "VmPeak");
            r.own_kb = Status_Kb(pid, "VmHWM");
            ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        } else {
            ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
        }
    }
    if (r.virtual_kb < 0) r.virtual_kb = -1;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peak_kb = usage.ru_maxrss;
    return r;
}

// The input file with its one-row load table replaced by `count` rows, row k in combination k.
// Empty when the file is not the example's.
std::string With_Combinations(const std::string& input, int count) {
    const std::string head = "\n 1 0 0 0.000000 0.000000\n";  // one row, kN, load points, no reference
    const std::size_t at = input.find(head);
    if (at == std::string::npos) return "";
    const std::size_t name_start = at + head.size();
    const std::size_t name_end = input.find('\n', name_start);
    const std::size_t row_end = name_end == std::string::npos ? name_end : input.find('\n', name_end + 1);
    if (row_end == std::string::npos) return "";
    const std::string name = input.substr(name_start, name_end - name_start);
    std::string rows;
    char line[128];
    for (int k = 1; k <= count; ++k) {
        const double fx = 100000.0 * (0.5 + (k % 10) * 0.1);
        std::snprintf(line, sizeof line, " %f 0.000000 0.000000 1 1 %d 0\n", fx, k);
        rows += name + "\n" + line;
    }
    std::snprintf(line, sizeof line, "\n %d 0 0 0.000000 0.000000\n", count);
    return input.substr(0, at) + line + rows + input.substr(row_end + 1);
}

}  // namespace

int main(int argc, char** argv) {
    fs::path stage = fs::path(KB_BINARY_DIR) / "stage";
    long limit_gb = 8;
    fs::path keep;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--stage" && i + 1 < argc) stage = argv[++i];
        else if (a == "--limit-gb" && i + 1 < argc) limit_gb = std::atol(argv[++i]);
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else if (std::atoi(a.c_str()) >= 1 && std::atoi(a.c_str()) <= 9999) counts.push_back(std::atoi(a.c_str()));
        else {
            std::fprintf(stderr,
                         "usage: %s [--stage <folder>] [--limit-gb <n>] [--keep <folder>] [counts 1..9999 ...]\n",
                         argv[0]);
            return 2;
        }
    }
    if (counts.empty()) counts = {1, 10, 100, 1000, 9999};
    if (!fs::exists(stage / "exec" / "knotenblech")) {
        std::fprintf(stderr, "no staged installation in %s (build the target stage)\n", stage.c_str());
        return 1;
    }
    const char* temp = std::getenv("TEMP");
    const fs::path scratch =
        fs::path(temp && *temp ? temp : "/tmp") / ("bench_combinations_" + std::to_string(::getpid()));
    const fs::path position = scratch / "dram" / "bench";
    fs::create_directories(position);
    fs::create_directories(scratch / "temp");
    ::setenv("EXEC", (stage / "exec").string().append("/").c_str(), 1);
    ::setenv("DATA", (stage / "data").string().append("/").c_str(), 1);
    ::setenv("DRAM", (scratch / "dram").string().append("/").c_str(), 1);
    ::setenv("TEMP", (scratch / "temp").string().append("/").c_str(), 1);
    const std::string base = (position / "KNOT").string();
    Write_All(position / "KNOT_01.TXT", "Bench\n1\nKnotenblech mit vielen Lastkombinationen\n");
    if (Run_Program(stage, scratch, base, {"--write-example"}, limit_gb).status != 0) {
        std::fprintf(stderr, "the example could not be written: %s\n", Read_All(scratch / "run.err").c_str());
        return 1;
    }
    const std::string example = Read_All(position / "KNOT_01.INP");
    std::printf("                 design program                                      with FE programs\n");
    std::printf(
        "combinations  resident MB  per comb.  address space MB  per comb.  resident MB  per comb.  time s  "
        "status  print list bytes\n");
    long first_kb = 0, first_own_kb = 0, first_virtual_kb = 0;
    int first_count = 0;
    for (const int n : counts) {
        const std::string input = With_Combinations(example, n);
        if (input.empty()) {
            std::fprintf(stderr, "the example's load table is not where this bench looks for it\n");
            return 1;
        }
        Write_All(position / "KNOT_01.INP", input);
        fs::remove(position / "KNOT_01.OLI");
        fs::remove(position / "KNOT0001.SPF");
        const Run r = Run_Program(stage, scratch, base, {"-refresh"}, limit_gb);
        std::error_code ec;
        const auto bytes = fs::file_size(position / "KNOT_01.OLI", ec);
        if (!keep.empty()) {
            fs::create_directories(keep);
            const std::string name = std::to_string(n);
            fs::copy_file(position / "KNOT_01.OLI", keep / (name + ".OLI"), fs::copy_options::overwrite_existing, ec);
            fs::copy_file(position / "KNOT0001.SPF", keep / (name + ".SPF"), fs::copy_options::overwrite_existing, ec);
        }
        if (first_count == 0) {
            first_kb = r.peak_kb;
            first_own_kb = r.own_kb;
            first_virtual_kb = r.virtual_kb;
            first_count = n;
        }
        // MB per combination beyond the first count (0 for the first, or without a reading).
        const auto per = [&](long kb, long first) {
            return n > first_count && kb >= 0 && first >= 0 ? (kb - first) / 1024.0 / (n - first_count) : 0.0;
        };
        std::printf("%12d  %11.1f  %9.3f  %16.1f  %9.3f  %11.1f  %9.3f  %6.2f  %6d  %16lld\n", n, r.own_kb / 1024.0,
                    per(r.own_kb, first_own_kb), r.virtual_kb / 1024.0, per(r.virtual_kb, first_virtual_kb),
                    r.peak_kb / 1024.0, per(r.peak_kb, first_kb), r.seconds, r.status,
                    ec ? -1LL : static_cast<long long>(bytes));
        std::fflush(stdout);
        if (r.status != 1) {
            const std::string err = Read_All(scratch / "run.err");
            std::printf("    (%s)\n", err.substr(0, err.find('\n')).c_str());
        }
    }
    fs::remove_all(scratch);
    return 0;
}
