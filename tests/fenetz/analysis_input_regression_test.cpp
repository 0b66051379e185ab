// Inputs found by fuzzing the mesh file and the analysis keywords of fenetz: counts that the
// file cannot hold must fail the read as a short block does, without sizing anything by them.
#include "tests/fenetz/solver_test_util.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fenetz/analysis_input.h"
#include "fenetz/analysis_reader.h"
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
        Write_File(dir / "plate.net", m.Net());
        Write_File(dir / "plate.inp", inp);
        Set_FEM_Paths((dir / "plate.net").string().c_str());
        if (!Read_FEM_Mesh((dir / "plate.net").string().c_str())) return -1;
        return Read_FEM_Input();
    }
    int Read_Mesh(const std::string& net) {
        dir = Fresh_Folder("mesh_regression");
        Write_File(dir / "plate.net", net);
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
    Write_File(dir / "plate.net", text);
    Write_File(dir / "plate.inp", text);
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
        {"materials",
         std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + "MATERIAL 2000000000\n1 0 210000 0.3 10 0 0 0 0 0 0\n"},
        {"line supports",
         std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial + "LINESUPPORT 2000000000\n1 0 1 1 0 0 0 0\n"},
        {"point loads",
         std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial + "POINTLOADS 2000000000\n1 1 0 0 1 0 0 0\n"},
    };
    for (const Case& c : cases) {
        Reset_FEM_Model();
        EXPECT_EQ(Read(c.text), 0) << c.what;
    }
}

// A block that is there but ends early is a read error that names the block and the line; a
// bearing block whose hole block was cut away is refused rather than run without its loads.
TEST_F(InputRegression, CutShortBlocksNameTheLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::string head = std::string("LOADCASES 1\nSYSTEM 2\n") + kLines + kMaterial;  // 9 lines
    const Case cases[] = {
        {"line loads cut in a row", head + "LINELOADS 2\n1 1 0 0 0 0 0 0 0 0 0 0 0 0 0\n1 2 0 5",
         "Lesefehler in Zeile 12 der Eingabedatei"},
        {"point loads without rows", head + "POINTLOADS 3\n", "der Block POINTLOADS ist unvollständig"},
        {"bearing without holes", head + "HOLEBEARING 1\n1 7 0 25000\n", "der Block SCREWHOLES fehlt"},
        {"no load cases", std::string(kLines) + kMaterial, "der Block LOADCASES fehlt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_FEM_Model();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Read(c.text), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Blocks that are absent keep their defaults.
    Reset_FEM_Model();
    EXPECT_EQ(Read(head), 1);
}

TEST_F(InputRegression, MeshCountsTheFileCannotHoldFailTheRead) {
    EXPECT_EQ(Read_Mesh("NODES 2000000000\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\n"), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh("NODES 3\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\nELEMENTS 2000000000\n1 1 2 3 1\n"), 0);
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh("NODES 3\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\nELEMENTS 1\n1 1 2 3 1\n"), 1);
}

// A mesh file damaged between the mesher and the solver: the rows stand in their numbers' order,
// so a row lost or doubled shows at the next number and is a read error with its line. Before,
// the node numbers were not read: a doubled node row moved every later node onto the coordinates
// of the one before it, and a doubled element row left out the last element, and both solved.
TEST_F(InputRegression, MeshRowsOutOfTheirOrderAreReadErrorsWithTheLine) {
    const std::string nodes = "NODES 4\n1 0 0 1 1\n2 10 0 1 2\n3 10 10 1 3\n4 0 10 1 4\n";
    const std::string elements = "ELEMENTS 2\n1 1 2 3 1\n2 1 3 4 1\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"node row doubled", "NODES 4\n1 0 0 1 1\n2 10 0 1 2\n2 10 0 1 2\n3 10 10 1 3\n4 0 10 1 4\n" + elements,
         "Lesefehler in Zeile 4 der Netzdatei"},
        {"node row lost", "NODES 4\n1 0 0 1 1\n3 10 10 1 3\n4 0 10 1 4\n" + elements, "Knoten 3 statt 2"},
        {"element row doubled", nodes + "ELEMENTS 2\n1 1 2 3 1\n1 1 2 3 1\n2 1 3 4 1\n", "Element 1 statt 2"},
        {"element corner beyond the nodes", nodes + "ELEMENTS 2\n1 1 2 3 1\n2 1 3 9 1\n",
         "Eckknoten 9 ist kein Knoten des Netzes"},
        {"element row cut", nodes + "ELEMENTS 2\n1 1 2 3 1\n2 1 3", "Element 2 fehlt oder ist unlesbar"},
        {"coordinate not a number", "NODES 4\n1 0 0 1 1\n2 nan 0 1 2\n3 10 10 1 3\n4 0 10 1 4\n" + elements,
         "Knoten 2 fehlt oder ist unlesbar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset_FEM_Model();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Read_Mesh(c.text), 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find("plate.net"), std::string::npos) << err;
    }
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh(nodes + elements), 1);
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

// Blanks hold no rows: "NODES 2147483647" followed by a megabyte of spaces and empty lines is
// believed for one row, not for half a million, and the mesh is refused on its first row.
TEST_F(InputRegression, BlankLinesHoldNoRows) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs("NODES 2147483647\n", f);
    const std::string blanks(1 << 20, ' ');
    for (int i = 0; i < 4; ++i) {
        std::fputs(blanks.c_str(), f);
        std::fputs("\n\n", f);
    }
    std::fputs("  7\n", f);
    std::fseek(f, 17, SEEK_SET);
    EXPECT_EQ(Bounded_Block_Count(f, 2147483647), 2);  // the one line with "7", plus one
    std::fclose(f);
    Reset_FEM_Model();
    EXPECT_EQ(Read_Mesh("NODES 2147483647\n" + blanks + "\n"), 0);
}

}  // namespace
