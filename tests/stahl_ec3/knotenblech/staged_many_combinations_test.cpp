// The staged program with many load combinations under a limit of its address space: the result
// blocks of a combination are sized by what it holds, so that 2 000 combinations of the example
// fit into 2 GB (the whole run, the finite-element programs it starts included) and give the
// verdict and the utilisations of the single combination. Blocks sized for the largest
// connection took 8.8 MB of address space each (two of them per combination with the kept copy):
// 2 000 combinations asked for 35 GB, and the run ended with the message that the memory does not
// suffice.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/stahl_ec3/knotenblech/staged_run.h"

namespace {

using staged_run::Read_All;
using staged_run::Write_All;

// The example's load table: its head (the row count) and its one row.
constexpr const char* kLoadHead = "\n 1 0 0 0.000000 0.000000\n";

// The input file with its one load row repeated in combinations 1..count.
std::string With_Combinations(const std::string& input, int count) {
    const std::size_t at = input.find(kLoadHead);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return input;
    const std::size_t name_start = at + std::string(kLoadHead).size();
    const std::size_t name_end = input.find('\n', name_start);
    const std::size_t row_end = input.find('\n', name_end + 1);
    const std::string name = input.substr(name_start, name_end - name_start);
    std::string row = input.substr(name_end + 1, row_end - name_end - 1);  // " fx fy mz kind group lk mode"
    std::istringstream words(row);
    std::string fx, fy, mz, kind, group, lk, mode;
    words >> fx >> fy >> mz >> kind >> group >> lk >> mode;
    EXPECT_EQ(lk, "1") << row;
    std::string rows;
    for (int k = 1; k <= count; ++k)
        rows += name + "\n " + fx + " " + fy + " " + mz + " " + kind + " " + group + " " + std::to_string(k) + " " +
                mode + "\n";
    return input.substr(0, at) + "\n " + std::to_string(count) + " 0 0 0.000000 0.000000\n" + rows +
           input.substr(row_end + 1);
}

// The summary lines of the report: every "Maximale Ausnutzung ..." line and the verdict. The
// line of the whole connection names its governing combination only when there are several.
std::vector<std::string> Summary_Lines(const std::string& report) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Maximale Ausnutzung") == std::string::npos &&
            line.find("Nachweis erbracht") == std::string::npos)
            continue;
        if (const std::size_t at = line.find("[Lk 1] "); at != std::string::npos) line.erase(at, 7);
        lines.push_back(line);
    }
    return lines;
}

// The three lines of combination k in the table of the utilisations, without its number.
std::string Utilisation_Rows(const std::string& report, int k) {
    std::string number = " " + std::to_string(k);
    number.resize(6, ' ');
    const std::size_t at = report.find("\n" + number);
    if (at == std::string::npos) return "combination " + std::to_string(k) + " not in the table";
    std::size_t end = at + 1;
    for (int line = 0; line < 3 && end != std::string::npos; ++line) end = report.find('\n', end + 1);
    return report.substr(at + 1 + number.size(), end - at - 1 - number.size());
}

class StagedManyCombinations : public staged_run::Staged_Run {
protected:
    void SetUp() override {
        prefix = "staged_many_combinations";
        Staged_Run::SetUp();
    }
};

TEST_F(StagedManyCombinations, TwoThousandCombinationsRunInTwoGigabytesOfAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves terabytes of address space, so no limit of it can be tested";
#endif
    SKIP_WITHOUT_STAGE();
    const std::string example = Input();
    address_space_limit = rlim_t{2} << 30;
    ASSERT_EQ(Spawn({"-refresh"}, "").exit_code, 1);
    const std::string single_report = Read_All(pos / "KNOT_01.OLI");
    const std::vector<std::string> single = Summary_Lines(single_report);
    // Bolts 0.371, welds 0.247, plate 0.228 and the whole connection, and the verdict.
    ASSERT_EQ(single.size(), 5u);
    ASSERT_NE(single[0].find("= 0.371"), std::string::npos) << single[0];
    ASSERT_NE(single.back().find("Nachweis erbracht"), std::string::npos);
    const std::string single_rows = Utilisation_Rows(single_report, 1);
    ASSERT_NE(single_rows.find("0.371"), std::string::npos) << single_rows;

    Write_All(pos / "KNOT_01.INP", With_Combinations(example, 2000));
    const staged_run::Run_Result run = Spawn({"-refresh"}, "");
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_EQ(run.err.find("Speicher"), std::string::npos) << run.err;
    const std::string report = Read_All(pos / "KNOT_01.OLI");
    // Every combination carries the same load: the same utilisations, governed by the first.
    EXPECT_EQ(Summary_Lines(report), single);
    for (int k : {1, 2, 999, 2000}) EXPECT_EQ(Utilisation_Rows(report, k), single_rows) << k;
}

}  // namespace
