// The module-cycle check: fenetz's modules form no include cycle, and a planted cycle between two
// modules is found, in a tiny tree and in a copy of fenetz.
#include "tools/includecycles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(KB_TEST_DATA_DIR).parent_path().parent_path();

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

fs::path Fresh_Tree(const std::string& name) {
    const char* tmp = std::getenv("KB_TEST_TMP");
    const fs::path dir = fs::path(tmp ? tmp : "/tmp") / ("includecycles_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(IncludeCycles, FenetzModulesFormNoCycle) {
    const auto faults = Find_Module_Cycles(kSourceRoot, "fenetz");
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// Trees of a few files and the cycles the check must report (module names), or none.
struct Tree_Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> cycle_modules;  // empty: no fault
};

TEST(IncludeCycles, PlantedCyclesAreFound) {
    const Tree_Case cases[] = {
        {"header and source of one module", {{"m/a.h", "#pragma once\n"}, {"m/a.cpp", "#include \"m/a.h\"\n"}}, {}},
        {"a chain downwards",
         {{"m/a.h", ""},
          {"m/a.cpp", "#include \"m/a.h\"\n#include \"m/b.h\"\n"},
          {"m/b.h", ""},
          {"m/b.cpp", "#include \"m/b.h\"\n"}},
         {}},
        {"each source calls the other module",
         {{"m/a.h", ""},
          {"m/a.cpp", "#include \"m/a.h\"\n#include \"m/b.h\"\n"},
          {"m/b.h", ""},
          {"m/b.cpp", "#include \"m/b.h\"\n  #  include \"m/a.h\"\n"}},
         {"m/a", "m/b"}},
        {"through a third module and a name beside the file",
         {{"m/a.h", ""},
          {"m/a.cpp", "#include \"m/a.h\"\n#include \"b.h\"\n"},
          {"m/b.h", ""},
          {"m/b.cpp", "#include \"m/b.h\"\n#include \"m/c.h\"\n"},
          {"m/c.h", ""},
          {"m/c.cpp", "#include \"m/c.h\"\n#include \"m/a.h\"\n"}},
         {"m/a", "m/b", "m/c"}},
        {"a source that implements a header of another name",
         {{"m/run.h", ""},
          {"m/driver.cpp", "#include \"m/run.h\"\n#include \"m/b.h\"\n"},
          {"m/b.h", ""},
          {"m/b.cpp", "#include \"m/b.h\"\n#include \"m/run.h\"\n"}},
         {"m/b", "m/run"}},
        {"a header that includes the other module's header",
         {{"m/a.h", "#include \"m/b.h\"\n"},
          {"m/a.cpp", "#include \"m/a.h\"\n"},
          {"m/b.h", ""},
          {"m/b.cpp", "#include \"m/b.h\"\n#include \"m/a.h\"\n"}},
         {"m/a", "m/b"}},
        {"files outside the folder are not followed",
         {{"m/a.h", ""},
          {"m/a.cpp", "#include \"m/a.h\"\n#include \"other/x.h\"\n"},
          {"other/x.h", ""},
          {"other/x.cpp", "#include \"other/x.h\"\n#include \"m/a.h\"\n"}},
         {}},
    };
    int number = 0;
    for (const Tree_Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = Fresh_Tree("case" + std::to_string(++number));
        for (const auto& [path, text] : c.files) Write(root / path, text);
        const auto faults = Find_Module_Cycles(root, "m");
        if (c.cycle_modules.empty()) {
            EXPECT_TRUE(faults.empty()) << Joined(faults);
        } else {
            ASSERT_EQ(faults.size(), 1u) << Joined(faults);
            std::string expected = "cycle between modules:";
            for (std::size_t i = 0; i < c.cycle_modules.size(); ++i)
                expected += (i == 0 ? " " : ", ") + c.cycle_modules[i];
            EXPECT_EQ(faults[0].substr(0, expected.size()), expected) << faults[0];
        }
        fs::remove_all(root);
    }
}

// The driver's cycle as it stood: a stage that includes the program's run header to report a
// failure closes a cycle through every stage the run calls.
TEST(IncludeCycles, APlantedCycleInFenetzIsFound) {
    const fs::path root = Fresh_Tree("fenetz");
    fs::copy(kSourceRoot / "fenetz", root / "fenetz", fs::copy_options::recursive);
    ASSERT_TRUE(Find_Module_Cycles(root, "fenetz").empty());
    std::ofstream(root / "fenetz" / "mesh_records.cpp", std::ios::app) << "#include \"fenetz/fenetz_run.h\"\n";
    const auto faults = Find_Module_Cycles(root, "fenetz");
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    for (const char* module : {"fenetz/fenetz_run", "fenetz/make_net", "fenetz/mesh_records"})
        EXPECT_NE(faults[0].find(module), std::string::npos) << module << " in " << faults[0];
    fs::remove_all(root);
}

}  // namespace
