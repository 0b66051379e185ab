// The main of every test program. It ends with KB_TEST_SKIPPED_STATUS when tests were skipped
// and none failed, each skip's reason repeated at the end. Beside running the tests it catches
// a test that ends the whole process: the libraries hand the end of a program to its main
// (KTW_PROGRAM_END, FENETZ_RUN_ABORTED), and code that ended the process itself instead (fenetz's
// failure status is 0) would make a test program that quits half-way count as passed with the
// rest of its tests never run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Why each skipped test was skipped: said again at the end of the run, where the summary stands.
class Skip_Reasons : public testing::EmptyTestEventListener {
public:
    // The test's name is taken here: asking the unit test for it while a result is being added
    // would wait for the lock the adding holds.
    void OnTestStart(const testing::TestInfo& test) override {
        test_ = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestEnd(const testing::TestInfo&) override { test_ = "set-up"; }
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.skipped()) return;
        std::string reason = result.message() ? result.message() : "";
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) reason.pop_back();
        reasons_.push_back(test_ + ": " + (reason.empty() ? "(no reason given)" : reason));
    }
    void OnTestProgramEnd(const testing::UnitTest&) override {
        for (const std::string& line : reasons_) std::printf("[  SKIPPED ] %s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    std::string test_ = "set-up";
    std::vector<std::string> reasons_;
};

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) death_test_child = true;
    testing::InitGoogleTest(&argc, argv);
    main_process = getpid();
    std::atexit(Refuse_Early_Exit);
    testing::UnitTest::GetInstance()->listeners().Append(new Skip_Reasons);
    const int status = RUN_ALL_TESTS();
    all_tests_ran = true;
    // A program that passed with tests skipped says so to CTest, which shows it as skipped
    // instead of counting it among the passed (the reasons stand at the end of its output).
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (status == 0 && run.skipped_test_count() > 0 && !death_test_child) return KB_TEST_SKIPPED_STATUS;
    return status;
}
