// The symbol check: no two libraries of the project define the same external symbol, and a
// planted twin (one function defined in two small libraries) is found, naming both homes, while
// an inline function that both use is not taken for one.
#include "tools/symbolcheck.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::istringstream in(list);
    for (std::string part; std::getline(in, part, '|');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST(SymbolCheck, NoTwoLibrariesOfTheProjectDefineTheSameSymbol) {
    const std::vector<std::string> libraries = Split(KB_PROJECT_LIBRARIES);
    ASSERT_GT(libraries.size(), 10u);
    const std::vector<std::string> faults = Find_Duplicate_Symbols(libraries);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(SymbolCheck, APlantedTwinIsFoundWithBothHomes) {
    const std::vector<std::string> twins = Split(KB_TWIN_LIBRARIES);
    ASSERT_EQ(twins.size(), 2u);
    const std::vector<std::string> faults = Find_Duplicate_Symbols(twins);
    ASSERT_EQ(faults.size(), 1u) << Joined(faults);
    EXPECT_NE(faults[0].find("Planted_Twin_Function()"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("libkb_test_twin_a.a[twin_a.cpp.o]"), std::string::npos) << faults[0];
    EXPECT_NE(faults[0].find("libkb_test_twin_b.a[twin_b.cpp.o]"), std::string::npos) << faults[0];
    // Each library alone holds every symbol once.
    for (const std::string& one : twins) EXPECT_TRUE(Find_Duplicate_Symbols({one}).empty()) << one;
}

TEST(SymbolCheck, ALibraryThatCannotBeReadIsReported) {
    const std::vector<std::string> faults = Find_Duplicate_Symbols({"/no/such/library.a"});
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("/no/such/library.a"), std::string::npos);
}

}  // namespace
