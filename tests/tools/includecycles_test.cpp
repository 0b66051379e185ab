// The include-cycle check: no folder of the tree has an include cycle between its modules beyond
// the ones the module table accepts, and a cycle planted into a copy of the real trees or into a
// tiny tree is found, with the includes that close it.
#include "tools/includecycles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(KB_TEST_DATA_DIR).parent_path().parent_path();
const std::string kKnotenblech = "stahl_ec3/knotenblech";

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

fs::path Scratch_Root(const std::string& what) {
    const char* tmp = std::getenv("KB_TEST_TMP");
    const fs::path root =
        fs::path(tmp != nullptr ? tmp : fs::temp_directory_path().string()) / ("includecycles_" + what);
    fs::remove_all(root);
    fs::create_directories(root);
    return root;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void Append(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::app) << text; }

const std::string kFenetz = "fenetz";

// The source folders of the tree: every top folder that holds a source file, but for the ones the
// layer table leaves unchecked (tests, fuzz targets, benchmarks, build helpers) and build trees.
std::vector<std::string> Source_Folders() {
    std::vector<std::string> unchecked;
    std::ifstream layers(kSourceRoot / "docs" / "layers.txt");
    for (std::string line; std::getline(layers, line);) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == "unchecked")
            for (std::string folder; words >> folder;) unchecked.push_back(folder);
    }
    EXPECT_FALSE(unchecked.empty()) << "docs/layers.txt names no unchecked folders";
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(kSourceRoot)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.starts_with('.') || fs::exists(entry.path() / "CMakeCache.txt")) continue;
        if (std::find(unchecked.begin(), unchecked.end(), name) != unchecked.end()) continue;
        bool has_source = false;
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            const std::string ext = file.path().extension().string();
            if (ext == ".h" || ext == ".cpp") {
                has_source = true;
                break;
            }
        }
        if (has_source) folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

// No folder of the tree has an include cycle between its modules beyond the ones the module
// table accepts, and every accepted one is still a cycle (the check fails on a line that is no
// longer needed).
TEST(IncludeCycles, EveryFolderHasNoneBeyondTheTable) {
    const std::vector<std::string> folders = Source_Folders();
    for (const char* expected : {"base", "fenetz", "ktwlib", "material", "nad", "platform", "printlist", "sheetkit",
                                 "stahl_ec3", "tools", "ubtools", "vemoextr"})
        EXPECT_NE(std::find(folders.begin(), folders.end(), expected), folders.end()) << expected;
    for (const std::string& folder : folders) {
        const auto faults = Find_Include_Cycles(kSourceRoot, folder, kSourceRoot / "docs" / "modules.txt");
        EXPECT_TRUE(faults.empty()) << folder << ":\n" << Joined(faults);
    }
}

// A planted include into a copy of the real tree: each closes a cycle that the program had or
// that its layout forbids.
struct RealPlant {
    const char* what;
    const char* file;     // below stahl_ec3/knotenblech/
    const char* include;  // below stahl_ec3/knotenblech/
    std::vector<const char*> expected;
};

void PrintTo(const RealPlant& c, std::ostream* os) { *os << c.what; }

class IncludeCyclesPlantedInKnotenblech : public ::testing::TestWithParam<RealPlant> {};

// Plants the include into a copy of the folder and expects the one cycle it closes.
void Expect_Planted_Cycle_Found(const std::string& folder, const RealPlant& c) {
    const fs::path root =
        Scratch_Root(std::string("real_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / folder);
    fs::copy(kSourceRoot / folder, root / folder, fs::copy_options::recursive);
    fs::copy_file(kSourceRoot / "docs" / "modules.txt", root / "modules.txt");
    ASSERT_TRUE(Find_Include_Cycles(root, folder, root / "modules.txt").empty());
    Append(root / folder / c.file, std::string("#include \"") + folder + "/" + c.include + "\"\n");
    const auto faults = Find_Include_Cycles(root, folder, root / "modules.txt");
    ASSERT_EQ(faults.size(), 1u) << c.what << "\n" << Joined(faults);
    for (const char* part : c.expected) EXPECT_NE(faults[0].find(part), std::string::npos) << part << "\n" << faults[0];
    fs::remove_all(root);
}

TEST_P(IncludeCyclesPlantedInKnotenblech, IsFound) { Expect_Planted_Cycle_Found(kKnotenblech, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeCyclesPlantedInKnotenblech,
    ::testing::Values(
        RealPlant{"the calculation calls the window",
                  "knotenblech_calc.cpp",
                  "pages/knotenblech_window.h",
                  {"include cycle: ", "stahl_ec3/knotenblech/knotenblech_calc -> stahl_ec3/knotenblech/pages/",
                   "stahl_ec3/knotenblech/knotenblech_calc.cpp:"}},
        RealPlant{
            "a check calls the calculation for a utilisation helper",
            "knotenblech_boltchecks.cpp",
            "knotenblech_calc.h",
            {"include cycle: stahl_ec3/knotenblech/knotenblech_boltchecks -> stahl_ec3/knotenblech/knotenblech_calc "
             "-> stahl_ec3/knotenblech/knotenblech_boltchecks (stahl_ec3/knotenblech/knotenblech_boltchecks.cpp:"}},
        RealPlant{"the position's files write the print list",
                  "knotenblech_position_files.cpp",
                  "knotenblech_print_list.h",
                  {"knotenblech_position_files -> ", "knotenblech_print_list"}},
        RealPlant{"the transfer calls the window",
                  "pages/knotenblech_transfer.cpp",
                  "pages/knotenblech_window.h",
                  {"pages/knotenblech_transfer", "pages/knotenblech_window"}},
        RealPlant{"the mesh reader calls the mesh view",
                  "FemToolSource/fe_mesh.cpp",
                  "FemToolSource/ShowNet.h",
                  {"FemToolSource/ShowNet", "FemToolSource/fe_mesh"}},
        RealPlant{"the node results take in the contour plots",
                  "knotenfem.h",
                  "knotenkontur.h",
                  {"stahl_ec3/knotenblech/knotenfem -> stahl_ec3/knotenblech/knotenkontur -> "
                   "stahl_ec3/knotenblech/knotenfem"}}));

class IncludeCyclesPlantedInFenetz : public ::testing::TestWithParam<RealPlant> {};

TEST_P(IncludeCyclesPlantedInFenetz, IsFound) { Expect_Planted_Cycle_Found(kFenetz, GetParam()); }

// Each plant brings back a cycle fenetz had: its stages reported through the program's run, the
// memory counter called the elimination, the mesher's front and input called the advancing loop
// and the density grid, the input blocks and the element handlers called the dispatch.
INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeCyclesPlantedInFenetz,
    ::testing::Values(RealPlant{"a stage reports a failure through the program's run",
                                "mesh_records.cpp",
                                "fenetz_run.h",
                                {"include cycle: ", "fenetz/fenetz_run", "fenetz/mesh_records", "fenetz/make_net"}},
                      RealPlant{"the memory counter swaps rows out itself",
                                "solver_model.cpp",
                                "profile_solver.h",
                                {"fenetz/solver_model", "fenetz/profile_solver", "fenetz/solver_model.cpp:"}},
                      RealPlant{"the front's release forgets the advancing loop's index",
                                "mesh_front.cpp",
                                "mesh_advance.h",
                                {"fenetz/mesh_advance -> fenetz/mesh_front -> fenetz/mesh_advance"}},
                      RealPlant{"the input's release frees the density grids",
                                "mesh_input.cpp",
                                "mesh_density.h",
                                {"fenetz/mesh_density", "fenetz/mesh_input"}},
                      RealPlant{"the input blocks set the model type up",
                                "analysis_input.cpp",
                                "element_dispatch.h",
                                {"fenetz/analysis_input", "fenetz/element_dispatch"}},
                      RealPlant{"an element handler takes the model type from the dispatch",
                                "plane_stress_handlers.cpp",
                                "element_dispatch.h",
                                {"fenetz/element_dispatch", "fenetz/plane_stress_handlers"}},
                      RealPlant{"the elimination calls the solution run, whose source has another name",
                                "profile_solver.cpp",
                                "fem_solver.h",
                                {"fenetz/fem_solver", "fenetz/profile_solver"}}));

// A tiny tree under src/: a.h/a.cpp, b.h/b.cpp, c.h defined in d.cpp, top/t.h/t.cpp; every file
// includes only downwards: t -> b -> a, t -> c -> a, d -> c.
const std::vector<std::pair<std::string, std::string>> kGoodFiles = {
    {"src/a.h", "#pragma once\n#include <vector>\n#include \"base/elsewhere.h\"\n"},
    {"src/a.cpp", "#include \"src/a.h\"\n"},
    {"src/b.h", "#pragma once\n#include \"src/a.h\"\n"},
    {"src/b.cpp", "#include \"src/b.h\"\n#include \"a.h\"\n"},
    {"src/c.h", "#pragma once\n#include \"a.h\"\n"},
    {"src/d.cpp", "#include \"src/c.h\"\n"},  // defines c.h under another name
    {"src/top/t.h", "#pragma once\n"},
    {"src/top/t.cpp", "#include \"src/top/t.h\"\n#include \"src/b.h\"\n#include \"src/c.h\"\n"},
    {"outside/o.h", "#pragma once\n#include \"src/top/t.h\"\n"},
    {"src/build/CMakeCache.txt", ""},
    {"src/build/gen.cpp", "#include \"src/top/t.h\"\n"},
    {"modules.txt", "# none\n"},
};

struct PlantCase {
    const char* what;
    const char* file;
    const char* text;
    const char* expected;  // part of the one fault; empty: no fault
};

void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.what; }

class IncludeCyclesPlanted : public ::testing::TestWithParam<PlantCase> {};

TEST_P(IncludeCyclesPlanted, FoundOrAccepted) {
    const PlantCase& c = GetParam();
    const fs::path root = Scratch_Root(::testing::UnitTest::GetInstance()->current_test_info()->name());
    for (const auto& [path, text] : kGoodFiles) Write(root / path, text);
    if (c.file[0] != '\0') Write(root / c.file, c.text);
    const auto faults = Find_Include_Cycles(root, "src", root / "modules.txt");
    fs::remove_all(root);
    if (c.expected[0] == '\0') {
        EXPECT_TRUE(faults.empty()) << c.what << "\n" << Joined(faults);
        return;
    }
    ASSERT_EQ(faults.size(), 1u) << c.what << "\n" << Joined(faults);
    EXPECT_NE(faults[0].find(c.expected), std::string::npos) << c.what << "\n" << faults[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IncludeCyclesPlanted,
    ::testing::Values(
        PlantCase{"the good tree", "", "", ""},
        PlantCase{"a source file includes the header of one that includes its own", "src/a.cpp",
                  "#include \"src/a.h\"\n#include \"src/b.h\"\n",
                  "include cycle: src/a -> src/b -> src/a (src/a.cpp:2 includes src/b.h; src/b.cpp:2 includes a.h)"},
        PlantCase{"two headers include each other", "src/a.h", "#pragma once\n#include \"src/c.h\"\n",
                  "include cycle: src/a -> src/c -> src/a (src/a.h:2 includes src/c.h; src/c.h:2 includes a.h)"},
        PlantCase{"a cycle through three modules and a sub-folder", "src/a.cpp", "#include \"top/t.h\"\n",
                  "include cycle: src/a -> src/top/t -> src/b -> src/a (src/a.cpp:1 includes top/t.h; "
                  "src/top/t.cpp:2 includes src/b.h; src/b.cpp:2 includes a.h), one of 4 modules that reach "
                  "each other"},
        PlantCase{"a table line naming a file that is gone", "modules.txt", "src/a src/gone\n",
                  "modules.txt:1: src/gone names no file of src"},
        PlantCase{"a file in two modules", "modules.txt", "src/c src/d\nsrc/a src/d\n",
                  "modules.txt:2: src/d is in two modules"},
        PlantCase{"an include in a comment is none", "src/a.cpp", "#include \"src/a.h\"\n// #include \"src/b.h\"\n",
                  ""},
        PlantCase{"an include outside the folder is not followed", "src/a.cpp",
                  "#include \"src/a.h\"\n#include \"outside/o.h\"\n", ""},
        PlantCase{"a build tree is not read", "src/build/a.cpp", "#include \"src/top/t.h\"\n", ""}));

// Two files that the table joins into one module may include each other.
TEST(IncludeCycles, FilesOfOneModuleMayIncludeEachOther) {
    const fs::path root = Scratch_Root("joined");
    for (const auto& [path, text] : kGoodFiles) Write(root / path, text);
    Write(root / "src/a.h", "#pragma once\n#include \"src/c.h\"\n");
    ASSERT_EQ(Find_Include_Cycles(root, "src", root / "modules.txt").size(), 1u);
    Write(root / "modules.txt", "src/a src/c  # one record under two names\n");
    const auto faults = Find_Include_Cycles(root, "src", root / "modules.txt");
    fs::remove_all(root);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// A module joined by the table and a cycle through a third module: still found, named by the
// module's first file.
TEST(IncludeCycles, AJoinedModuleCyclingWithAThirdIsFound) {
    const fs::path root = Scratch_Root("joined_third");
    for (const auto& [path, text] : kGoodFiles) Write(root / path, text);
    Write(root / "modules.txt", "src/a src/c\n");
    Write(root / "src/a.h", "#pragma once\n#include \"src/c.h\"\n");
    Write(root / "src/a.cpp", "#include \"src/a.h\"\n#include \"src/b.h\"\n");
    const auto faults = Find_Include_Cycles(root, "src", root / "modules.txt");
    fs::remove_all(root);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("include cycle: src/a -> src/b -> src/a"), std::string::npos) << faults[0];
}

// A table line accepts a cycle only while it is one: once its files no longer include each
// other both ways the line is a fault; a header and a source of another name stay one module.
TEST(IncludeCycles, ALineWhoseCycleIsGoneIsAFault) {
    const fs::path root = Scratch_Root("gone_cycle");
    for (const auto& [path, text] : kGoodFiles) Write(root / path, text);
    Write(root / "modules.txt", "# b includes a, a includes nothing of b\nsrc/a src/b\n");
    const auto faults = Find_Include_Cycles(root, "src", root / "modules.txt");
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_EQ(faults[0],
              "modules.txt:2: src/a and src/b no longer include each other: the cycle the line accepts is gone");

    Write(root / "src/h.h", "#pragma once\n");
    Write(root / "src/d.cpp", "#include \"src/h.h\"\n#include \"src/a.h\"\n");
    Write(root / "modules.txt", "src/h src/d  # declared in h.h, defined in d.cpp\n");
    const auto two_names = Find_Include_Cycles(root, "src", root / "modules.txt");
    fs::remove_all(root);
    EXPECT_TRUE(two_names.empty()) << Joined(two_names);
}

// In the real tree: the section values of the thin-walled analysis no longer reading the run's
// records ends the cycle the table accepts, and the check says so.
TEST(IncludeCycles, AnAcceptedCycleOfTheTreeThatIsGoneIsSaid) {
    const fs::path root = Scratch_Root("real_gone");
    fs::create_directories(root / "vemoextr");
    fs::copy(kSourceRoot / "vemoextr", root / "vemoextr", fs::copy_options::recursive);
    fs::copy_file(kSourceRoot / "docs" / "modules.txt", root / "modules.txt");
    ASSERT_TRUE(Find_Include_Cycles(root, "vemoextr", root / "modules.txt").empty());
    std::ifstream in(root / "vemoextr" / "dwqb_values.cpp");
    std::string text, line;
    while (std::getline(in, line))
        if (line.find("#include \"vemoextr/dwqb_calc.h\"") == std::string::npos) text += line + "\n";
    in.close();
    Write(root / "vemoextr" / "dwqb_values.cpp", text);
    const auto faults = Find_Include_Cycles(root, "vemoextr", root / "modules.txt");
    fs::remove_all(root);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("vemoextr/dwqb_calc and vemoextr/dwqb_values no longer include each other"),
              std::string::npos)
        << faults[0];
}

TEST(IncludeCycles, AMissingFolderOrTableIsSaid) {
    const fs::path root = Scratch_Root("missing");
    const auto no_folder = Find_Include_Cycles(root, "nothing", {});
    ASSERT_EQ(no_folder.size(), 1u);
    EXPECT_NE(no_folder[0].find("nothing: no such folder"), std::string::npos);
    Write(root / "src/a.h", "#pragma once\n");
    const auto no_table = Find_Include_Cycles(root, "src", root / "gone.txt");
    fs::remove_all(root);
    ASSERT_EQ(no_table.size(), 1u);
    EXPECT_NE(no_table[0].find("the module table cannot be read"), std::string::npos);
}

}  // namespace
