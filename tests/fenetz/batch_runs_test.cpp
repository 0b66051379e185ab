// The batch solver run: <base>.inp and <base>.net in, <base>.fem out, exit code 1; a missing
// argument or mesh gives 0.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include "fenetz/batch_runs.h"

using namespace solver_test;

namespace {

class BatchRuns : public Solver_Fixture {};

TEST_F(BatchRuns, SolverRunWritesTheResultFile) {
    const auto dir = Fresh_Folder("batch");
    Rect_Mesh mesh(20, 10, 2, 1);
    Write_File(dir / "plate.net", mesh.Net());
    Write_File(dir / "plate.inp",
               "LOADCASES 1\nSYSTEM 2\nLINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n"
               "MATERIAL 1\n1 0 210000 0.3 5 0 0 0 0 0 0\nLINESUPPORT 1\n4 0 1e9 1e9 0 0 0 1e9\n"
               "LINELOADS 1\n1 2 0 1 1 0 0 0 0 0 0 0 0 0 0\n");
    const std::string base = (dir / "plate").string();
    // The solver takes the base path without an extension as its one argument and adds .net, .inp
    // and .fem itself.
    const char* argv[] = {"FEM", base.c_str(), nullptr};
    EXPECT_EQ(Solve_Batch_Main(2, argv), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "plate.fem"));
    EXPECT_TRUE(std::filesystem::exists(dir / "plate.net"));
    // The first run leaves its model in global state, which must be cleared before the second.
    Reset_FEM_Model();
    std::filesystem::remove(dir / "plate.net");
    EXPECT_EQ(Solve_Batch_Main(2, argv), 0);
    // The result of the first run has to be gone after the failed one, or a caller could take the
    // old file for a new result.
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
    // Here argc is 1: only the program name is given.
    const char* none[] = {"FEM", nullptr};
    EXPECT_EQ(Solve_Batch_Main(1, none), 0);
    EXPECT_EQ(Mesh_Batch_Main(1, none), 0);
}

}  // namespace
