// The small pieces of the check print-outs: relation signs, verdict marks and indent steps.
#include "stahl_ec3/check_print.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "printlist/oliverdict.h"
#include "printlist/oliwriter.h"

namespace {

TEST(CheckPrint, MarksOfChecksFindingsAndUtilisations) {
    EXPECT_STREQ(check_print::Mark(true), Get_Verdict_Mark_Ok());
    EXPECT_STREQ(check_print::Mark(false), Get_Verdict_Mark_Not_Ok());
    // A finding marks a fault: the opposite sense of a check that holds.
    EXPECT_STREQ(check_print::Fault_Mark(true), Get_Verdict_Mark_Not_Ok());
    EXPECT_STREQ(check_print::Fault_Mark(false), Get_Verdict_Mark_Ok());
    // A utilisation holds up to exactly 1; a NaN never does.
    EXPECT_STREQ(check_print::Utilisation_Mark(1.0), Get_Verdict_Mark_Ok());
    EXPECT_STREQ(check_print::Utilisation_Mark(1.0000001), Get_Verdict_Mark_Not_Ok());
    EXPECT_STREQ(check_print::Utilisation_Mark(std::nan("")), Get_Verdict_Mark_Not_Ok());
}

// The signs compare as the report prints, in single precision: values that differ only beyond
// float precision are equal.
TEST(CheckPrint, RelationSignsInSinglePrecision) {
    EXPECT_STREQ(check_print::LE(1.0, 1.0 + 1e-12), check_print::LE(1.0, 1.0));
    EXPECT_STRNE(check_print::LE(0.5, 1.0), check_print::LE(1.5, 1.0));
    EXPECT_STRNE(check_print::GE(1.5, 1.0), check_print::GE(0.5, 1.0));
}

TEST(CheckPrint, IndentStepsOnlyWithAFile) {
    Reset_OLI_Para_Format();
    const double start = Get_OLI_Para_Indent();
    check_print::Indent(nullptr, 0.3);
    EXPECT_DOUBLE_EQ(Get_OLI_Para_Indent(), start);
    std::FILE* f = std::tmpfile();
    check_print::Indent(f, 0.3);
    EXPECT_NEAR(Get_OLI_Para_Indent(), start + 0.3, 1e-12);
    {
        const check_print::IndentedSection section(true);
        EXPECT_NEAR(Get_OLI_Para_Indent(), start + 0.6, 1e-12);
    }
    check_print::Indent(-0.3);
    EXPECT_NEAR(Get_OLI_Para_Indent(), start, 1e-12);
    std::fclose(f);
}

}  // namespace
