// Inputs found by fuzzing the mesh file and the analysis keywords of fenetz: counts that the
// file cannot hold must fail the read as a short block does, without sizing anything by them.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fenetz/analysis_input.h"
#include "fenetz/input_bounds.h"
#include "tests/test_support.h"

using namespace solver_test;

namespace {

const char* kLines = "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\n";
const char* kMaterial = "MATERIAL 1\n1 0 210000 0.3 10 0 0 0 0 0 0\n";

class InputRegression : public Solver_Fixture {
 protected:
    int Read(const std::string& inp) {
        dir = Fresh_Folder("input_regression");
        Rect_Mesh m(10, 10, 1, 1);
        Write_Text(dir / "plate.net", m.Net());
        Write_Text(dir / "plate.inp", inp);
        Set_FEM_Paths((dir / "plate.net").string().c_str());
        if (!Read_FEM_Mesh((dir / "plate.net").string().c_str())) return -1;
        return Read_FEM_Input();
    }
    int Read_Mesh(const std::string& net) {
        dir = Fresh_Folder("mesh_regression");
        Write_Text(dir / "plate.net", net);
        return Read_FEM_Mesh((dir / "plate.net").string().c_str());
    }
    std::filesystem::path dir;
};

TEST_F(InputRegression, ALoadCaseCountBeyondTheLargestIsRefused) {
    // Found: "LOADCASES 1000025000" sized the load summary with 6 billion values.
    EXPECT_EQ(Read(std::string("LOADCASES 1000025000\nSYSTEM 2\n") + kLines + kMaterial), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read("LOADCASES " + std::to_string(FEM_MAX_LOAD_CASES + 1) + "\nSYSTEM 2\n" + kLines + kMaterial), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read("LOADCASES " + std::to_string(FEM_MAX_LOAD_CASES) + "\nSYSTEM 2\n" + kLines + kMaterial), 1);
}

TEST_F(InputRegression, FoundFileWithMeshAndAHugeLoadCaseCountIsRefused) {
    // The input as the fuzzer found it: mesh blocks and analysis keywords in one file.
    const std::string text = Read_File(std::filesystem::path(KB_TEST_DATA_DIR) / "fuzz" / "fenetz_loadcases_huge.inp");
    ASSERT_FALSE(text.empty());
    dir = Fresh_Folder("found");
    Write_Text(dir / "plate.net", text);
    Write_Text(dir / "plate.inp", text);
    Set_FEM_Paths((dir / "plate.net").string().c_str());
    ASSERT_EQ(Read_FEM_Mesh((dir / "plate.net").string().c_str()), 1);
    EXPECT_EQ(Read_FEM_Input(), 0);
}

TEST_F(InputRegression, BlockCountsTheFileCannotHoldFailTheRead) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"lines", std::string("LOADCASES 1\nSYSTEM 2\nLINES 2000000000\n1 1 2 0\n") + kMaterial},
        {"materials", std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + "MATERIAL 2000000000\n1 0 210000 0.3 10 0 0 0 0 0 0\n"},
        {"line supports", std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial + "LINESUPPORT 2000000000\n1 0 1 1 0 0 0 0\n"},
        {"point loads", std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial + "POINTLOADS 2000000000\n1 1 0 0 1 0 0 0\n"},
    };
    for (const Case& c : cases) {
        Reset_FEM_Model();
        EXPECT_EQ(Read(c.text), 0) << c.what;
    }
}

TEST_F(InputRegression, MeshCountsTheFileCannotHoldFailTheRead) {
    EXPECT_EQ(Read_Mesh("NODES 2000000000\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\n"), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh("NODES 3\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\nELEMENTS 2000000000\n1 1 2 3 1\n"), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh("NODES 3\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\nELEMENTS 1\n1 1 2 3 1\n"), 1);
}

TEST(InputBounds, CountIsCutToOneMoreRowThanTheRestCanHold) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("COUNT 99\n1\n2\n3\n", f);  // 6 bytes after the keyword line: at most 3 rows
    std::fseek(f, 9, SEEK_SET);
    EXPECT_EQ(Bounded_Block_Count(f, 99), 4);
    EXPECT_EQ(Bounded_Block_Count(f, 3), 3);
    EXPECT_EQ(Bounded_Block_Count(f, 0), 0);
    EXPECT_EQ(std::ftell(f), 9);  // the position stays
    std::fclose(f);
}

}  // namespace
