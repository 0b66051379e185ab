// Preconditions stop a debug or sanitizer run at the caller's bug, with file, line, function and
// the condition; a release build neither checks nor evaluates them, and a guard written with
// KB_PRECONDITION_HELD keeps its release behaviour.
#undef KB_PRECONDITIONS
#define KB_PRECONDITIONS 1  // as in a debug build, whatever this test program was built as
#include "base/precondition.h"

#include <gtest/gtest.h>

namespace {

struct RECORD {
    int value = 7;
};

int Value_of(const RECORD* record) {
    KB_PRECONDITION(record != nullptr);
    return record->value;
}

// A guard that returns -1 in a release build, as the function did before it stated its demand.
int Guarded_Value_of(const RECORD* record) {
    if (!KB_PRECONDITION_HELD(record != nullptr)) return -1;
    return record->value;
}

TEST(PreconditionDeathTest, ABrokenPreconditionAbortsWithWhereAndWhat) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Value_of(nullptr), "precondition_test.cpp:[0-9]+: Value_of: precondition failed: record != nullptr");
    EXPECT_DEATH(Guarded_Value_of(nullptr),
                 "precondition_test.cpp:[0-9]+: Guarded_Value_of: precondition failed: record != nullptr");
}

TEST(Precondition, AKeptPreconditionChangesNothing) {
    const RECORD r;
    EXPECT_EQ(Value_of(&r), 7);
    EXPECT_EQ(Guarded_Value_of(&r), 7);
}

#undef KB_PRECONDITIONS
#define KB_PRECONDITIONS 0  // as in a release build

int evaluated = 0;
bool Counted(bool b) {
    ++evaluated;
    return b;
}

int Release_Value_of(const RECORD* record) {
    KB_PRECONDITION(Counted(record != nullptr));
    return record != nullptr ? record->value : 0;
}

int Release_Guarded_Value_of(const RECORD* record) {
    if (!KB_PRECONDITION_HELD(record != nullptr)) return -1;
    return record->value;
}

TEST(Precondition, ReleaseBuildsNeitherCheckNorEvaluate) {
    evaluated = 0;
    EXPECT_EQ(Release_Value_of(nullptr), 0);
    EXPECT_EQ(evaluated, 0);
    EXPECT_EQ(Release_Guarded_Value_of(nullptr), -1);  // the silent guard of before
    const RECORD r;
    EXPECT_EQ(Release_Guarded_Value_of(&r), 7);
}

}  // namespace
