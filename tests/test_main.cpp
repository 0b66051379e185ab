// The main of every test program. Beside running the tests it catches a test that ends the
// whole process: the programs under test end with std::exit when a run fails (fenetz's failure
// status is 0), and a test program that quits half-way with status 0 would count as passed
// with the rest of its tests never run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

bool all_tests_ran = false;
pid_t main_process = 0;
bool death_test_child = false;  // a death test's own process, which is meant to end early

void Refuse_Early_Exit() {
    if (all_tests_ran || death_test_child || getpid() != main_process) return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr,
                 "\ntest program ended inside %s%s%s before all its tests ran (exit called by the code under test)\n",
                 test ? test->test_suite_name() : "", test ? "." : "", test ? test->name() : "set-up");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) death_test_child = true;
    testing::InitGoogleTest(&argc, argv);
    main_process = getpid();
    std::atexit(Refuse_Early_Exit);
    const int status = RUN_ALL_TESTS();
    all_tests_ran = true;
    return status;
}
