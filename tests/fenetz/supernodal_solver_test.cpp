// The fill-reducing road against the profile road through the real solver: displacements within
// 1e-9 of the largest and the result file the same but for the last digits, on models with every
// kind of element and on a mesh large enough that the run chooses the fill-reducing road by
// itself; the zero-pivot stop on that road; the memory limit sending a large run's factor to the
// scratch file, or back to the profile road; the factor out of core giving the results of the
// factor in memory to the bit, and a scratch file that cannot be made or written. (The dense
// reference check of both roads is in profile_solver_test.cpp.)
#include "tests/fenetz/solver_test_util.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "fenetz/element_dispatch.h"
#include "fenetz/plane_stress_handlers.h"
#include "fenetz/profile_solver.h"
#include "fenetz/supernodal_solver.h"
#include "fenetz/tile_kernel.h"
#include "platform/system/ktwfile.h"

using namespace solver_test;

namespace {

class FillReducingRoad : public Solver_Fixture {
protected:
    void SetUp() override {
        Solver_Fixture::SetUp();
        if (!Supernodal_Elimination::Available()) GTEST_SKIP() << "built without METIS";
    }
    struct Solution {
        std::string fem;
        std::vector<double> displacements;  // node by node, freedom, load case
        int road = 0;
    };
    Solution Solve(const std::string& name, int road, const std::string& net, const std::string& inp) {
        Reset_FEM_Model();
        Set_Elimination_Road(road);
        const auto dir = Fresh_Folder(name + "_" + std::to_string(road));
        Solution s;
        EXPECT_EQ(Run(dir, net, inp), 1);
        s.road = Last_Elimination_Road();
        s.fem = Read_File(dir / "plate.fem");
        EXPECT_FALSE(s.fem.empty()) << name;
        folders.push_back(dir);
        const int lcc = FEM_Model_Type().load_case_count;
        for (const FEM_NODE& n : FEM_Model().nodes)
            for (int j = 0; j < 3; ++j)
                for (int l = 0; l < lcc; ++l) s.displacements.push_back(n.rhs[j][l]);
        return s;
    }
    // The folders of the runs go when the test ends (the large mesh's files are megabytes).
    void TearDown() override {
        for (const auto& dir : folders) std::filesystem::remove_all(dir);
        Solver_Fixture::TearDown();
    }
    std::vector<std::filesystem::path> folders;
};

// Displacements within 1e-9 of the largest.
void Expect_Same_Displacements(const std::vector<double>& profile, const std::vector<double>& fill,
                               const std::string& what) {
    ASSERT_EQ(profile.size(), fill.size()) << what;
    double scale = 0.0;
    for (double v : profile) scale = std::max(scale, std::fabs(v));
    ASSERT_GT(scale, 0.0) << what;
    for (std::size_t i = 0; i < profile.size(); ++i)
        ASSERT_NEAR(fill[i], profile[i], 1e-9 * scale) << what << ": value " << i;
}

// The result files word by word: the same words, every number within 1e-6 of the largest of
// its block (the last printed digits). The pivot line of each summary (its fourth row) is left
// out: the pivots belong to the order of elimination.
void Expect_Same_Result_File(const std::string& profile, const std::string& fill, const std::string& what) {
    std::istringstream a(profile), b(fill);
    std::string la, lb;
    std::vector<std::vector<std::string>> block_a, block_b;
    bool summary = false;
    int row = 0, compared = 0;
    const auto flush = [&]() {
        double scale = 0.0;
        for (const auto& words : block_a)
            for (const std::string& w : words) scale = std::max(scale, std::fabs(std::strtod(w.c_str(), nullptr)));
        for (std::size_t r = 0; r < block_a.size(); ++r) {
            ASSERT_EQ(block_a[r].size(), block_b[r].size()) << what;
            for (std::size_t k = 0; k < block_a[r].size(); ++k) {
                const std::string& x = block_a[r][k];
                const std::string& y = block_b[r][k];
                char* end = nullptr;
                const double vx = std::strtod(x.c_str(), &end);
                if (end == x.c_str() || *end != '\0') {
                    EXPECT_EQ(x, y) << what;
                    continue;
                }
                EXPECT_NEAR(std::strtod(y.c_str(), nullptr), vx, 1e-6 * scale + 1e-12) << what << ": " << x;
                ++compared;
            }
        }
        block_a.clear();
        block_b.clear();
    };
    while (std::getline(a, la)) {
        ASSERT_TRUE(static_cast<bool>(std::getline(b, lb))) << what << ": shorter result file";
        const bool keyword = !la.empty() && std::isalpha(static_cast<unsigned char>(la[0]));
        if (keyword) {
            flush();
            EXPECT_EQ(la, lb) << what;
            summary = la.rfind("SUMMARY_", 0) == 0;
            row = 0;
            continue;
        }
        ++row;
        if (summary && row == 4) continue;
        std::istringstream wa(la), wb(lb);
        std::vector<std::string> va, vb;
        for (std::string w; wa >> w;) va.push_back(w);
        for (std::string w; wb >> w;) vb.push_back(w);
        block_a.push_back(va);
        block_b.push_back(vb);
    }
    flush();
    EXPECT_FALSE(static_cast<bool>(std::getline(b, lb))) << what << ": longer result file";
    EXPECT_GT(compared, 0) << what;
}

// A jittered rectangle with line, point and slant supports, line, point and area loads, a beam
// and a chain along its edges, two load cases.
std::string All_Kinds_Input() {
    return Rect_Input(0.25, 8,
                      "LINESUPPORT 1\n4 0 1e6 2e6 0 0 0 1e5\n"
                      "POINTSUPPORT 1\n3 5e4 0 0 0 0 0\n"
                      "SLANTSUPPORT 1\n2 30 4e4 1e4 0 0 0 10\n"
                      "BEAMS 1\n1 210000 210000 80000 80000 50 50 0 0 5000 5000 0 0 5\n"
                      "CHAINS 1\n3 210000 30\n"
                      "LINELOADS 2\n1 2 0 5 -3 2 4 0 0 0 0 0 0 0 0\n2 1 1 0 0 -7 -2 0 0 0 0 0 0 0 0\n"
                      "POINTLOADS 1\n2 3 100 -50 0 0 0 25\n"
                      "AREALOADS 1\n1 1 0.1 0.001 0 -0.2 0 0.002 0 0 0\n",
                      2);
}

// Twins of the right edge with a spring beam tied on by line springs, loads on the twins.
std::string Twins_Input() {
    return Rect_Input(0.3, 2,
                      std::string(kSlidingLeftEdge) +
                          "SPRINGBEAMS 1\n2 210000 210000 80000 80000 1 1 0 0 0 0 0 0 0 1e8 1e8 0 0 0 1e6\n"
                          "LINELOADS 1\n1 2 0 10 10 0 0 0 0 0 0 0 0 0 0\n"
                          "POINTLOADS 1\n1 2 30 0 0 0 0 0\n");
}

// A plate in bending (SYSTEM 1), simply supported on all four edges, a slant support with both
// springs of the rotations at point 3, a uniform area load.
std::string Plate_Input() {
    std::string input = Rect_Input(0.3, 10,
                                   "LINESUPPORT 4\n1 0 0 0 1e13 0 0 0\n2 0 0 0 1e13 0 0 0\n3 0 0 0 1e13 0 0 0\n"
                                   "4 0 0 0 1e13 0 0 0\n"
                                   "SLANTSUPPORT 1\n3 30 0 0 1e4 1e6 4e5 0\n"
                                   "AREALOADS 1\n1 1 0 0 0 0 0 0 0.01 0 0\n");
    input.replace(input.find("SYSTEM 2"), 8, "SYSTEM 1");
    return input;
}

enum Model_Input { ALL_KINDS, TWINS, PLATE };
struct Model_Case {
    const char* name;
    double W, H;
    int nx, ny;
    Model_Input input;
    bool jitter;
};

// The net of a case; where it jitters, its nodes move by up to 0.2 cell widths along the wave
// sin(wave i) over their coordinates.
std::string Case_Net(const Model_Case& c, double wave) {
    Rect_Mesh mesh(c.W, c.H, c.nx, c.ny);
    mesh.duplicate_right_edge = c.input == TWINS;
    if (c.jitter) {
        mesh.jitter.resize(static_cast<std::size_t>(2 * (c.nx + 1) * (c.ny + 1)));
        for (std::size_t i = 0; i < mesh.jitter.size(); ++i) mesh.jitter[i] = 0.2 * std::sin(wave * i) * c.W / c.nx;
    }
    return mesh.Net();
}

std::string Case_Input(const Model_Case& c) {
    return c.input == TWINS ? Twins_Input() : c.input == PLATE ? Plate_Input() : All_Kinds_Input();
}

// Small to medium models, each solved on both roads.
TEST_F(FillReducingRoad, SameResultsAsTheProfileRoad) {
    const Model_Case cases[] = {
        {"tiny", 20, 10, 2, 1, ALL_KINDS, false},    {"strip", 200, 20, 40, 4, ALL_KINDS, true},
        {"square", 60, 60, 24, 24, ALL_KINDS, true}, {"twins", 60, 20, 12, 4, TWINS, false},
        {"wide", 300, 100, 60, 20, ALL_KINDS, true}, {"twinsquare", 40, 40, 20, 20, TWINS, true},
        {"plate", 1000, 1000, 20, 20, PLATE, true},
    };
    for (const Model_Case& c : cases) {
        const std::string net = Case_Net(c, 1.7);
        const std::string inp = Case_Input(c);
        const Solution profile = Solve(c.name, ELIMINATION_ROAD_PROFILE, net, inp);
        const Solution fill = Solve(c.name, ELIMINATION_ROAD_FILL_REDUCING, net, inp);
        EXPECT_EQ(profile.road, ELIMINATION_ROAD_PROFILE);
        EXPECT_EQ(fill.road, ELIMINATION_ROAD_FILL_REDUCING);
        Expect_Same_Displacements(profile.displacements, fill.displacements, c.name);
        Expect_Same_Result_File(profile.fem, fill.fem, c.name);
    }
}

// 150 x 140 cells: 21 291 nodes, 63 873 equations. The run takes the fill-reducing road by
// itself (nested dissection needs a small part of the profile's operations here) and gives the
// profile road's results.
TEST_F(FillReducingRoad, LargeMeshChoosesTheFillReducingRoad) {
    Rect_Mesh mesh(150, 140, 150, 140);
    const std::string net = mesh.Net();
    const std::string inp = All_Kinds_Input();
    const Solution automatic = Solve("large", ELIMINATION_ROAD_AUTOMATIC, net, inp);
    const double fill_flops = Last_Elimination_Flops();
    EXPECT_EQ(automatic.road, ELIMINATION_ROAD_FILL_REDUCING);
    const Solution profile = Solve("large", ELIMINATION_ROAD_PROFILE, net, inp);
    EXPECT_LT(fill_flops, 0.5 * Last_Elimination_Flops());
    Expect_Same_Displacements(profile.displacements, automatic.displacements, "large");
    Expect_Same_Result_File(profile.fem, automatic.fem, "large");

    // A machine whose memory the factor does not fit, and the profile road's rows far past that
    // road's own budget: the same run takes the fill-reducing road out of core (far fewer
    // operations, and fewer bytes through the disk than the profile's rows), with the results of
    // its factor in memory to the bit.
    const Solution fill = Solve("large", ELIMINATION_ROAD_FILL_REDUCING, net, inp);
    const long long in_memory_peak = Get_FEM_Memory_Peak();
    Reset_FEM_Model();
    Set_Elimination_Road(ELIMINATION_ROAD_AUTOMATIC);
    Set_FEM_Memory_Limit(40LL << 20);
    Set_Fill_Reducing_Memory_Limit(in_memory_peak / 2);
    auto dir = Fresh_Folder("large_budget");
    folders.push_back(dir);
    ASSERT_EQ(Run(dir, net, inp), 1);
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_LE(Get_FEM_Memory_Peak(), in_memory_peak / 2);
    EXPECT_FALSE(std::filesystem::exists(FEM_Model().scratch_path));
    EXPECT_TRUE(Read_File(dir / "plate.fem") == fill.fem);
    const long long out_of_core_peak = Get_FEM_Memory_Peak();

    // A limit below even the out-of-core factor, but a profile road that would hold more than that
    // factor needs: the fill-reducing road out of core all the same, within the memory the profile
    // road would have taken.
    Reset_FEM_Model();
    Set_Elimination_Road(ELIMINATION_ROAD_AUTOMATIC);
    Set_FEM_Memory_Limit(out_of_core_peak + (1LL << 20));
    Set_Fill_Reducing_Memory_Limit(1LL << 20);
    dir = Fresh_Folder("large_profile_room");
    folders.push_back(dir);
    ASSERT_EQ(Run(dir, net, inp), 1);
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_EQ(Get_FEM_Memory_Peak(), out_of_core_peak);
    EXPECT_TRUE(Read_File(dir / "plate.fem") == fill.fem);

    // Where the out-of-core factor fits neither, the profile road with its rows on disk.
    Reset_FEM_Model();
    Set_Elimination_Road(ELIMINATION_ROAD_AUTOMATIC);
    Set_FEM_Memory_Limit(out_of_core_peak / 2);
    Set_Fill_Reducing_Memory_Limit(1LL << 20);
    dir = Fresh_Folder("large_tight");
    folders.push_back(dir);
    ASSERT_EQ(Run(dir, net, inp), 1);
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_PROFILE);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_TRUE(Read_File(dir / "plate.fem") == profile.fem);
}

// The profile road's scratch-file budget does not bound the fill-reducing road, whose factor
// stays in memory whole: with the profile road's budget below that factor but the machine's memory
// above it, the run still takes the fill-reducing road, in memory, with the same results.
TEST_F(FillReducingRoad, ProfileBudgetDoesNotSendAFittingFactorToTheProfileRoad) {
    Rect_Mesh mesh(150, 140, 150, 140);
    const std::string net = mesh.Net();
    const std::string inp = All_Kinds_Input();
    const Solution profile = Solve("fits_profile", ELIMINATION_ROAD_PROFILE, net, inp);
    Reset_FEM_Model();
    Set_Elimination_Road(ELIMINATION_ROAD_AUTOMATIC);
    Set_FEM_Memory_Limit(40LL << 20);
    Set_Fill_Reducing_Memory_Limit(1LL << 30);
    const auto dir = Fresh_Folder("fits_machine");
    folders.push_back(dir);
    ASSERT_EQ(Run(dir, net, inp), 1);
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
    EXPECT_EQ(Scratch_File_Was_Used(), 0);
    EXPECT_GT(Get_FEM_Memory_Peak(), 40LL << 20);  // the factor is larger than the profile budget
    Expect_Same_Result_File(profile.fem, Read_File(dir / "plate.fem"), "fits");
}

// The default limit comes from the machine: half its physical memory, never below the profile
// road's budget; a limit of 0 restores it.
TEST(FillReducingMemoryLimit, DefaultsToHalfThePhysicalMemory) {
    const long long physical = static_cast<long long>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    EXPECT_EQ(Default_Fill_Reducing_Memory_Limit(), std::max(physical / 2, FEM_MEMORY_BUDGET));
    Set_Fill_Reducing_Memory_Limit(123456789);
    EXPECT_EQ(Get_Fill_Reducing_Memory_Limit(), 123456789);
    Set_Fill_Reducing_Memory_Limit(0);
    EXPECT_EQ(Get_Fill_Reducing_Memory_Limit(), Default_Fill_Reducing_Memory_Limit());
}

// The processor does not move a digit: on the portable path of the tile kernels (as on a
// processor without AVX2) both roads write the result files of the AVX2 path byte for byte, on
// a square whose widest supernodes take several passes of the update.
TEST_F(FillReducingRoad, PortableKernelGivesTheSameResultFiles) {
    if (!Tile_Kernel_Is_Avx2()) GTEST_SKIP() << "no AVX2 on this processor: only the portable path";
    Rect_Mesh mesh(70, 70, 70, 70);
    const std::string net = mesh.Net();
    const std::string inp = All_Kinds_Input();
    for (const int road : {ELIMINATION_ROAD_FILL_REDUCING, ELIMINATION_ROAD_PROFILE}) {
        const Solution fast = Solve("paths", road, net, inp);
        Use_Portable_Tile_Kernel(true);
        const Solution portable = Solve("paths_portable", road, net, inp);
        Use_Portable_Tile_Kernel(false);
        EXPECT_EQ(portable.road, road);
        EXPECT_TRUE(portable.fem == fast.fem) << "road " << road;
    }
}

// Crack mode repeats the whole pass: on this road each pass assembles and factorises again on
// the same plan. Strip in tension q = 1000 N/mm above the cracking stress 650: four passes on
// both roads, the same cracked stiffnesses and displacements.
TEST_F(FillReducingRoad, CrackPassesGiveTheProfileRoadsResults) {
    Rect_Mesh mesh(40, 20, 20, 10);
    std::string input = Rect_Input(0.0, 1,
                                   "LINESUPPORT 1\n4 0 0 1e13 0 0 0 1e13\nPOINTSUPPORT 1\n1 0 1e13 0 0 0 0\n"
                                   "LINELOADS 1\n1 2 0 1000 1000 0 0 0 0 0 0 0 0 0 0\n");
    input.replace(input.find("SYSTEM 2\n"), 9, "SYSTEM 2\nCALCMODE 1\n3 0.2 650 0.0001\n");
    const std::string net = mesh.Net();
    const Solution profile = Solve("crack", ELIMINATION_ROAD_PROFILE, net, input);
    const int passes = FEM_Crack_Settings().crack_pass;
    const Solution fill = Solve("crack", ELIMINATION_ROAD_FILL_REDUCING, net, input);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(FEM_Crack_Settings().crack_pass, passes);
    EXPECT_EQ(fill.road, ELIMINATION_ROAD_FILL_REDUCING);
    Expect_Same_Displacements(profile.displacements, fill.displacements, "crack");
    Expect_Same_Result_File(profile.fem, fill.fem, "crack");
}

// A pivot that is not positive ends the run on this road too: "Zero Error: Node %d (%f)",
// no result file, the run handed back to the program's main.
TEST_F(FillReducingRoad, ZeroPivotEndsTheRunWithoutResults) {
    const auto dir = Fresh_Folder("zero");
    Rect_Mesh mesh(20, 10, 2, 1);
    const std::string input = Rect_Input(0.3, 5, "POINTSUPPORT 1\n1 -1e12 -1e12 0 0 0 -1e12\n");
    Set_Elimination_Road(ELIMINATION_ROAD_FILL_REDUCING);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(Run(dir, mesh.Net(), input), FENETZ_RUN_ABORTED);
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Zero Error: Node "), std::string::npos) << "[" << text << "]";
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// The factor out of core (forced by a memory limit of one byte) against the factor in memory on
// models with every kind of element, twins, a plate in bending and a square whose separators are
// wide supernodes: the same displacements to the bit and the same result file byte for byte; the
// scratch file lay in the run's folder and is gone.
TEST_F(FillReducingRoad, OutOfCoreFactorGivesTheInMemoryResults) {
    const Model_Case cases[] = {
        {"ooc_tiny", 20, 10, 2, 1, ALL_KINDS, false},    {"ooc_strip", 200, 20, 40, 4, ALL_KINDS, true},
        {"ooc_twins", 40, 40, 20, 20, TWINS, true},      {"ooc_plate", 1000, 1000, 20, 20, PLATE, true},
        {"ooc_square", 70, 70, 70, 70, ALL_KINDS, true},
    };
    for (const Model_Case& c : cases) {
        const std::string net = Case_Net(c, 1.3);
        const std::string inp = Case_Input(c);
        Set_Fill_Reducing_Memory_Limit(0);
        const Solution in_memory = Solve(c.name, ELIMINATION_ROAD_FILL_REDUCING, net, inp);
        EXPECT_EQ(Scratch_File_Was_Used(), 0) << c.name;
        Set_Fill_Reducing_Memory_Limit(1);
        const Solution out_of_core = Solve(c.name, ELIMINATION_ROAD_FILL_REDUCING, net, inp);
        Set_Fill_Reducing_Memory_Limit(0);
        EXPECT_EQ(out_of_core.road, ELIMINATION_ROAD_FILL_REDUCING) << c.name;
        EXPECT_EQ(Scratch_File_Was_Used(), 1) << c.name;
        const std::filesystem::path scratch = FEM_Model().scratch_path;
        EXPECT_EQ(scratch.parent_path(), folders.back()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(scratch)) << c.name;
        EXPECT_TRUE(out_of_core.displacements == in_memory.displacements) << c.name;
        EXPECT_TRUE(out_of_core.fem == in_memory.fem) << c.name;
    }
}

// Crack mode out of core: each pass writes its factor to a scratch file of its own; the passes and
// results are those of the factor in memory.
TEST_F(FillReducingRoad, OutOfCoreCrackPassesGiveTheInMemoryResults) {
    Rect_Mesh mesh(40, 20, 20, 10);
    std::string input = Rect_Input(0.0, 1,
                                   "LINESUPPORT 1\n4 0 0 1e13 0 0 0 1e13\nPOINTSUPPORT 1\n1 0 1e13 0 0 0 0\n"
                                   "LINELOADS 1\n1 2 0 1000 1000 0 0 0 0 0 0 0 0 0 0\n");
    input.replace(input.find("SYSTEM 2\n"), 9, "SYSTEM 2\nCALCMODE 1\n3 0.2 650 0.0001\n");
    const std::string net = mesh.Net();
    const Solution in_memory = Solve("ooc_crack", ELIMINATION_ROAD_FILL_REDUCING, net, input);
    const int passes = FEM_Crack_Settings().crack_pass;
    Set_Fill_Reducing_Memory_Limit(1);
    const Solution out_of_core = Solve("ooc_crack", ELIMINATION_ROAD_FILL_REDUCING, net, input);
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(FEM_Crack_Settings().crack_pass, passes);
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_FALSE(std::filesystem::exists(FEM_Model().scratch_path));
    EXPECT_TRUE(out_of_core.displacements == in_memory.displacements);
    EXPECT_TRUE(out_of_core.fem == in_memory.fem);
}

// A pivot that is not positive ends an out-of-core run as it ends one in memory: the message, no
// result file; the scratch file it had made is gone with it.
TEST_F(FillReducingRoad, OutOfCoreZeroPivotEndsTheRunWithoutResults) {
    const auto dir = Fresh_Folder("ooc_zero");
    folders.push_back(dir);
    Rect_Mesh mesh(20, 10, 2, 1);
    const std::string input = Rect_Input(0.3, 5, "POINTSUPPORT 1\n1 -1e12 -1e12 0 0 0 -1e12\n");
    Set_Elimination_Road(ELIMINATION_ROAD_FILL_REDUCING);
    Set_Fill_Reducing_Memory_Limit(1);
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(Run(dir, mesh.Net(), input), FENETZ_RUN_ABORTED);
    const std::string text = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(text.find("Zero Error: Node "), std::string::npos) << "[" << text << "]";
    EXPECT_EQ(Scratch_File_Was_Used(), 1);
    EXPECT_FALSE(std::filesystem::exists(FEM_Model().scratch_path));
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// Runs Make_FEM on the square of the out-of-core test with the factor forced out of core and
// TEMP set to `temp` (the scratch folder of a mesh named without a folder), the files the run
// writes limited to `file_limit` bytes when it is not 0; the exit status of a run that ends early
// (0 when it did not), its messages on standard error.
int Run_Out_Of_Core_In(const std::filesystem::path& dir, const std::filesystem::path& temp, std::string* errors,
                       rlim_t file_limit = 0) {
    Rect_Mesh mesh(70, 70, 70, 70);
    Write_File(dir / "plate.net", mesh.Net());
    Write_File(dir / "plate.inp", All_Kinds_Input());
    rlimit old_limit{};
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (file_limit > 0) {
        rlimit small = old_limit;
        small.rlim_cur = file_limit;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    const std::filesystem::path start = std::filesystem::current_path();
    const char* old = std::getenv("TEMP");
    const std::string old_temp = old ? old : "";
    std::filesystem::current_path(dir);
    ::setenv("TEMP", temp.c_str(), 1);
    Set_Elimination_Road(ELIMINATION_ROAD_FILL_REDUCING);
    Set_Fill_Reducing_Memory_Limit(1);
    Set_Mesh_Path("plate.net");
    ::testing::internal::CaptureStderr();
    int status = 0;
    try {
        Make_FEM();
    } catch (const FENETZ_RUN_ABORTED& end) {
        status = end.status;
    }
    if (file_limit > 0) ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    *errors = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(start);
    if (old) ::setenv("TEMP", old_temp.c_str(), 1);
    else ::unsetenv("TEMP");
    return status;
}

// A scratch file that cannot be made (its folder TEMP does not exist) ends an out-of-core run as
// it ends the profile road's: the scratch-failure status, the folder and the cause named, no
// result file.
TEST_F(FillReducingRoad, OutOfCoreScratchFileThatCannotBeMadeEndsTheRunAsAMachineFailure) {
    const auto dir = Fresh_Folder("ooc_noscratch");
    folders.push_back(dir);
    std::string errors;
    EXPECT_EQ(Run_Out_Of_Core_In(dir, dir / "fehlt", &errors), KTW_SCRATCH_FAILURE_STATUS);
    EXPECT_NE(errors.find("die Auslagerungsdatei im Ordner " + (dir / "fehlt").string() +
                          " kann nicht geschrieben oder gelesen werden"),
              std::string::npos)
        << errors;
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

// A scratch file that cannot be written to its end (the process may write files of 64 KiB at most,
// far less than the factor: the write fails with "File too large") ends the run the same way,
// naming the cause, with no result file.
TEST_F(FillReducingRoad, OutOfCoreScratchFileThatCannotBeWrittenEndsTheRunAsAMachineFailure) {
    const auto dir = Fresh_Folder("ooc_full");
    folders.push_back(dir);
    std::filesystem::create_directories(dir / "temp");
    std::string errors;
    const int status = Run_Out_Of_Core_In(dir, dir / "temp", &errors, 64 << 10);
    EXPECT_EQ(status, KTW_SCRATCH_FAILURE_STATUS) << errors;
    EXPECT_NE(errors.find("die Auslagerungsdatei im Ordner " + (dir / "temp").string() +
                          " kann nicht geschrieben oder gelesen werden: " + std::strerror(EFBIG)),
              std::string::npos)
        << errors;
    EXPECT_EQ(Last_Elimination_Road(), ELIMINATION_ROAD_FILL_REDUCING);
    EXPECT_FALSE(std::filesystem::exists(dir / "plate.fem"));
}

}  // namespace

// The place of a node pair's 3 x 3 block, as the element scatter uses it: the same storage as
// value-by-value addition, asked for in either order of the two nodes (the block then read
// transposed), on supernodes of one node and merged ones (a fan around node 0: its leaves are
// eliminated first, alone, the hub and the last leaves end in one block); a pair that no
// element couples is refused.
TEST(FactorBlock, SamePlacesAsValueByValueAddition) {
    if (!Supernodal_Elimination::Available()) GTEST_SKIP() << "built without METIS";
    // Nodes 0 .. 7: a fan 0-1, 0-2, .., 0-5 with the ring 1-2-3-4-5; nodes 6 and 7 coupled only to
    // each other.
    const int nodes = 8;
    std::vector<std::vector<int>> adjacent(nodes);
    const auto couple = [&](int a, int b) {
        adjacent[static_cast<std::size_t>(a)].push_back(b);
        adjacent[static_cast<std::size_t>(b)].push_back(a);
    };
    for (int leaf = 1; leaf <= 5; ++leaf) couple(0, leaf);
    for (int leaf = 1; leaf < 5; ++leaf) couple(leaf, leaf + 1);
    couple(6, 7);
    std::vector<int> xadj{0}, adjncy;
    for (const auto& list : adjacent) {
        adjncy.insert(adjncy.end(), list.begin(), list.end());
        xadj.push_back(static_cast<int>(adjncy.size()));
    }
    Supernodal_Elimination plan;
    ASSERT_TRUE(plan.Plan(nodes, xadj, adjncy, 1));
    plan.Start_Assembly();
    int pairs = 0;
    for (int a = 0; a < nodes; ++a)
        for (int b : adjacent[static_cast<std::size_t>(a)]) {
            Factor_Block ab, ba;
            ASSERT_TRUE(plan.Find_Block(a, b, &ab)) << a << "-" << b;
            ASSERT_TRUE(plan.Find_Block(b, a, &ba)) << a << "-" << b;
            for (int d = 0; d < 3; ++d) EXPECT_EQ(ab.row[d], ba.row[d]);
            EXPECT_NE(ab.transposed, ba.transposed);
            // Each value of the pair added by itself, read back through the block, from either side.
            for (int da = 0; da < 3; ++da)
                for (int db = 0; db < 3; ++db) {
                    const double* place = &ab.At(da, db);
                    EXPECT_EQ(place, &ba.At(db, da));
                    const double before = *place;
                    const double v = 1.0 + 10 * a + b + 0.1 * da + 0.01 * db;
                    ASSERT_TRUE(plan.Add(a, da, b, db, v));
                    EXPECT_EQ(*place, before + v) << a << "-" << b << " " << da << db;
                }
            ++pairs;
        }
    EXPECT_EQ(pairs, 2 * (5 + 4 + 1));
    Factor_Block block;
    EXPECT_FALSE(plan.Find_Block(0, 6, &block));
    EXPECT_FALSE(plan.Find_Block(7, 3, &block));
    EXPECT_FALSE(plan.Find_Block(2, 2, &block));
}

// A grid of g x g nodes, each coupled to its right, upper and upper-right neighbours (the
// couplings of a triangulated grid), with pseudo-random 3 x 3 blocks and each diagonal value
// larger than the other values of its row together (so the matrix is positive definite). The
// separators of the nested dissection make supernodes wider than one pass of the update (192
// rows): the rows stored from their diagonals, the panels in groups and the update block written
// by its first pass all take part. Three load cases against Gaussian elimination within the band
// of the grid order, a reference that knows nothing of supernodes: within 1e-9 of the largest
// displacement.
TEST(FillReducingFactor, WideSupernodesAgainstABandedSolve) {
    if (!Supernodal_Elimination::Available()) GTEST_SKIP() << "built without METIS";
    const int g = 70, nodes = g * g, N = 3 * nodes, lcc = 3;
    const auto node = [&](int x, int y) { return y * g + x; };
    std::vector<std::vector<int>> adjacent(static_cast<std::size_t>(nodes));
    std::vector<std::pair<int, int>> pairs;  // (lower, higher) in the grid order
    for (int y = 0; y < g; ++y)
        for (int x = 0; x < g; ++x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                if (x + dx >= g || y + dy >= g) continue;
                const int a = node(x, y), b = node(x + dx, y + dy);
                adjacent[static_cast<std::size_t>(a)].push_back(b);
                adjacent[static_cast<std::size_t>(b)].push_back(a);
                pairs.emplace_back(a, b);
            }
    std::vector<int> xadj{0}, adjncy;
    for (const auto& list : adjacent) {
        adjncy.insert(adjncy.end(), list.begin(), list.end());
        xadj.push_back(static_cast<int>(adjncy.size()));
    }
    Supernodal_Elimination plan;
    ASSERT_TRUE(plan.Plan(nodes, xadj, adjncy, lcc));
    EXPECT_GT(plan.Widest_Supernode(), 192);

    // The reference's band: A(r, r + i) at band[r * (width + 1) + i], the upper half.
    const int width = 3 * (g + 1) + 2;
    std::vector<double> band(static_cast<std::size_t>(N) * (width + 1), 0.0);
    const auto at = [&](int r, int c) -> double& { return band[static_cast<std::size_t>(r) * (width + 1) + (c - r)]; };
    std::vector<double> row_sum(static_cast<std::size_t>(N), 0.0);
    std::mt19937 random(64);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    plan.Start_Assembly();
    const auto couple = [&](int a, int da, int b, int db) {
        const double v = value(random);
        ASSERT_TRUE(plan.Add(a, da, b, db, v));
        const int ea = 3 * a + da, eb = 3 * b + db;
        at(std::min(ea, eb), std::max(ea, eb)) += v;
        row_sum[static_cast<std::size_t>(ea)] += std::fabs(v);
        row_sum[static_cast<std::size_t>(eb)] += std::fabs(v);
    };
    for (const auto& [a, b] : pairs)
        for (int da = 0; da < 3; ++da)
            for (int db = 0; db < 3; ++db) couple(a, da, b, db);
    for (int a = 0; a < nodes; ++a)
        for (int da = 0; da < 3; ++da)
            for (int db = da + 1; db < 3; ++db) couple(a, da, a, db);
    for (int a = 0; a < nodes; ++a)
        for (int d = 0; d < 3; ++d) {
            const double v = 1.0 + row_sum[static_cast<std::size_t>(3 * a + d)];
            ASSERT_TRUE(plan.Add(a, d, a, d, v));
            at(3 * a + d, 3 * a + d) += v;
        }
    double pivot = 0.0;
    ASSERT_EQ(plan.Factorise(&pivot), -1);

    std::vector<double> loads(static_cast<std::size_t>(N) * lcc), reference;
    for (double& v : loads) v = value(random);
    reference = loads;
    std::vector<double*> rhs(static_cast<std::size_t>(N));
    for (int e = 0; e < N; ++e) rhs[static_cast<std::size_t>(e)] = &loads[static_cast<std::size_t>(e) * lcc];
    plan.Solve(rhs, lcc);

    for (int c = 0; c < N; ++c)
        for (int r = c + 1; r <= std::min(N - 1, c + width); ++r) {
            const double f = at(c, r) / at(c, c);
            if (f == 0.0) continue;
            for (int k = r; k <= std::min(N - 1, c + width); ++k) at(r, k) -= f * at(c, k);
            for (int l = 0; l < lcc; ++l)
                reference[static_cast<std::size_t>(r) * lcc + l] -=
                    f * reference[static_cast<std::size_t>(c) * lcc + l];
        }
    for (int r = N - 1; r >= 0; --r)
        for (int l = 0; l < lcc; ++l) {
            double sum = reference[static_cast<std::size_t>(r) * lcc + l];
            for (int k = r + 1; k <= std::min(N - 1, r + width); ++k)
                sum -= at(r, k) * reference[static_cast<std::size_t>(k) * lcc + l];
            reference[static_cast<std::size_t>(r) * lcc + l] = sum / at(r, r);
        }
    double scale = 0.0;
    for (double v : reference) scale = std::max(scale, std::fabs(v));
    ASSERT_GT(scale, 0.0);
    for (std::size_t i = 0; i < loads.size(); ++i) ASSERT_NEAR(loads[i], reference[i], 1e-9 * scale) << "value " << i;
}

// The factor out of core against the factor in memory on the plan alone: a grid of g x g nodes as
// above (its separators wide supernodes), the same pseudo-random couplings added to both through
// Add and Find_Block, three load cases: the same displacements to the bit, the file as long as the
// factor, and less memory at the peak than the factor in memory needs.
TEST(FillReducingFactor, OutOfCoreGivesTheFactorInMemorysDisplacements) {
    if (!Supernodal_Elimination::Available()) GTEST_SKIP() << "built without METIS";
    const int g = 60, nodes = g * g, N = 3 * nodes, lcc = 3;
    std::vector<std::vector<int>> adjacent(static_cast<std::size_t>(nodes));
    std::vector<std::pair<int, int>> pairs;
    for (int y = 0; y < g; ++y)
        for (int x = 0; x < g; ++x)
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}}) {
                if (x + dx >= g || y + dy >= g) continue;
                const int a = y * g + x, b = (y + dy) * g + x + dx;
                adjacent[static_cast<std::size_t>(a)].push_back(b);
                adjacent[static_cast<std::size_t>(b)].push_back(a);
                pairs.emplace_back(a, b);
            }
    std::vector<int> xadj{0}, adjncy;
    for (const auto& list : adjacent) {
        adjncy.insert(adjncy.end(), list.begin(), list.end());
        xadj.push_back(static_cast<int>(adjncy.size()));
    }
    Supernodal_Elimination in_memory, out_of_core;
    ASSERT_TRUE(in_memory.Plan(nodes, xadj, adjncy, lcc));
    ASSERT_TRUE(out_of_core.Plan(nodes, xadj, adjncy, lcc));
    EXPECT_GT(out_of_core.Widest_Supernode(), 192);
    EXPECT_LT(out_of_core.Out_Of_Core_Bytes(), out_of_core.Bytes());
    out_of_core.Set_Out_Of_Core(true);
    in_memory.Start_Assembly();
    out_of_core.Start_Assembly();
    std::mt19937 random(17);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> row_sum(static_cast<std::size_t>(N), 0.0);
    // Pairs alternately value by value and through their block (read transposed every third).
    int turn = 0;
    for (const auto& [a, b] : pairs) {
        const bool whole = turn++ % 2 == 0, swap = turn % 3 == 0;
        Factor_Block block_m, block_o;
        if (whole) {
            ASSERT_TRUE(in_memory.Find_Block(swap ? b : a, swap ? a : b, &block_m));
            ASSERT_TRUE(out_of_core.Find_Block(swap ? b : a, swap ? a : b, &block_o));
        }
        for (int da = 0; da < 3; ++da)
            for (int db = 0; db < 3; ++db) {
                const double v = value(random);
                row_sum[static_cast<std::size_t>(3 * a + da)] += std::fabs(v);
                row_sum[static_cast<std::size_t>(3 * b + db)] += std::fabs(v);
                if (whole) {
                    (swap ? block_m.At(db, da) : block_m.At(da, db)) += v;
                    (swap ? block_o.At(db, da) : block_o.At(da, db)) += v;
                } else {
                    ASSERT_TRUE(in_memory.Add(a, da, b, db, v));
                    ASSERT_TRUE(out_of_core.Add(a, da, b, db, v));
                }
            }
    }
    for (int a = 0; a < nodes; ++a) {
        const Factor_Block own_m = in_memory.Diagonal_Block(a), own_o = out_of_core.Diagonal_Block(a);
        for (int da = 0; da < 3; ++da)
            for (int db = da; db < 3; ++db) {
                const double v = db == da ? 1.0 + row_sum[static_cast<std::size_t>(3 * a + da)] : 0.5 * value(random);
                own_m.At(da, db) += v;
                own_o.At(da, db) += v;
            }
    }
    std::vector<double> loads(static_cast<std::size_t>(N) * lcc);
    for (double& v : loads) v = value(random);
    std::vector<double> loads_o = loads;
    std::vector<double*> rhs(static_cast<std::size_t>(N)), rhs_o(static_cast<std::size_t>(N));
    for (int e = 0; e < N; ++e) {
        rhs[static_cast<std::size_t>(e)] = &loads[static_cast<std::size_t>(e) * lcc];
        rhs_o[static_cast<std::size_t>(e)] = &loads_o[static_cast<std::size_t>(e) * lcc];
    }
    double pivot = 0.0;
    ASSERT_EQ(in_memory.Factorise(&pivot), -1);
    in_memory.Solve(rhs, lcc);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(out_of_core.Factorise_To_File(file, rhs_o, lcc, &pivot), -1);
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    EXPECT_EQ(std::ftell(file), out_of_core.Factor_File_Bytes());
    ASSERT_TRUE(out_of_core.Solve_From_File(file, rhs_o, lcc));
    std::fclose(file);
    EXPECT_TRUE(loads_o == loads);
    double largest = 0.0;
    for (double v : loads) largest = std::max(largest, std::fabs(v));
    EXPECT_GT(largest, 0.0);
}
