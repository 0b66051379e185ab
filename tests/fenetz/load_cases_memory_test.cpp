// A run of many load cases (a design program's thousands of load combinations) must fit the
// memory of a run that holds per load case only what the load cases need: the solver's run on
// 3 000 load cases of a small plate in a child whose address space is limited.
#include "tests/fenetz/solver_test_util.h"
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "fenetz/profile_solver.h"
#include "fenetz/supernodal_solver.h"

namespace {

using namespace solver_test;

constexpr int kLoadCases = 3000;

// Load case k carries Factor(k) times the loads of load case 1: its results are that multiple.
double Factor(int k) { return 1.0 + (k - 1) % 5; }

// Held on the left edge; in every load case an area load and a load on point 3, scaled.
std::string Many_Load_Cases_Input() {
    std::ostringstream loads;
    loads << kSlidingLeftEdge << "AREALOADS " << kLoadCases << "\n";
    for (int k = 1; k <= kLoadCases; ++k)
        loads << k << " 1 " << 0.01 * Factor(k) << " " << -0.02 * Factor(k) << " 0 " << 0.01 * Factor(k) << " "
              << -0.02 * Factor(k) << " 0 " << 0.01 * Factor(k) << " " << -0.02 * Factor(k) << " 0\n";
    loads << "POINTLOADS " << kLoadCases << "\n";
    for (int k = 1; k <= kLoadCases; ++k)
        loads << k << " 3 " << 40.0 * Factor(k) << " " << 25.0 * Factor(k) << " 0 0 0 0\n";
    return Rect_Input(0.3, 8, loads.str(), kLoadCases);
}

long long Address_Space_Bytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0) return std::atoll(line.c_str() + 7) * 1024LL;
    return -1;
}

class Many_Load_Cases : public Solver_Fixture {
protected:
    // The run in a child; with limit > 0 the child may take only that much address space more
    // than it has at its start. Returns the child's exit code (0: solved and written).
    int Run_In_Child(const std::filesystem::path& dir, Elimination_Road road, long long limit) {
        const std::string net = Rect_Mesh(60, 30, 10, 10).Net(), inp = Many_Load_Cases_Input();
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            Set_Elimination_Road(road);
            if (limit > 0) {
                const long long now = Address_Space_Bytes();
                if (now <= 0) ::_exit(97);
                const rlimit as{static_cast<rlim_t>(now + limit), static_cast<rlim_t>(now + limit)};
                if (::setrlimit(RLIMIT_AS, &as) != 0) ::_exit(97);
            }
            int solved = 0;
            try {
                solved = Run(dir, net, inp);
            } catch (...) {
                solved = 0;  // the solver said why (out of memory)
            }
            ::_exit(solved == 1 ? 0 : 1);
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

// 3 000 load cases of 121 nodes and 200 triangles. A run that held the triangles' loads and the
// node results of every load case grew by 98 MB; holding the displacements of every load case
// and the node results of a block of them, it grows by 47 MB (32 MB of it the first chunk of the
// row store, reserved whatever the load cases). 64 MB more than the child has at its start holds
// the second, not the first.
TEST_F(Many_Load_Cases, ResultFileUnderAddressSpaceLimitEqualsTheUnlimitedRun) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space: no address-space limit can hold";
#else
    for (Elimination_Road road : {ELIMINATION_ROAD_PROFILE, ELIMINATION_ROAD_FILL_REDUCING}) {
        if (road == ELIMINATION_ROAD_FILL_REDUCING && !Supernodal_Elimination::Available()) continue;
        SCOPED_TRACE(road == ELIMINATION_ROAD_PROFILE ? "profile road" : "fill-reducing road");
        const auto free_dir = Fresh_Folder("many_load_cases_free");
        const auto limited_dir = Fresh_Folder("many_load_cases_limited");
        ASSERT_EQ(Run_In_Child(free_dir, road, 0), 0);
        ASSERT_EQ(Run_In_Child(limited_dir, road, 64LL << 20), 0) << "the run did not fit 64 MB";
        const std::string free_fem = Read_File(free_dir / "plate.fem");
        const std::string limited_fem = Read_File(limited_dir / "plate.fem");
        ASSERT_FALSE(free_fem.empty());
        EXPECT_TRUE(free_fem == limited_fem) << "the result file under the limit differs";

        // Linear elasticity: load case k's displacements and node results are Factor(k) times
        // those of load case 1 (checked on load cases spread over the whole run, on both sides of the first
        // block of node results).
        const auto first = Block(free_fem, "AREARESULTS_1");
        ASSERT_EQ(first.size(), 121u);
        for (int k : {2, 5, 64, 65, 129, 1234, 2999, kLoadCases}) {
            const auto rows = Block(free_fem, "AREARESULTS_" + std::to_string(k));
            ASSERT_EQ(rows.size(), first.size()) << "load case " << k;
            double largest = 0.0, worst = 0.0;
            for (std::size_t i = 0; i < rows.size(); ++i)
                for (std::size_t j = 1; j < rows[i].size(); ++j) {
                    largest = std::max(largest, std::fabs(Factor(k) * first[i][j]));
                    worst = std::max(worst, std::fabs(rows[i][j] - Factor(k) * first[i][j]));
                }
            ASSERT_GT(largest, 0.0);
            EXPECT_LT(worst, 1e-8 * largest) << "load case " << k;
        }
        std::filesystem::remove_all(free_dir);
        std::filesystem::remove_all(limited_dir);
    }
#endif
}

}  // namespace
