// Shared set-up of the national-annex tests: a fresh scratch folder per test, DATA pointing to
// the fixture sets, DRAM to a scratch user folder, and the library's process state forgotten.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "nad/nad.h"
#include "nad/nad_legacy.h"
#include "nad/nad_profiles.h"
#include "tests/test_support.h"

namespace nad_test {

inline std::filesystem::path Fixture(const std::string& relative) {
    return std::filesystem::path(KB_TEST_DATA_DIR) / "nad" / relative;
}

inline void Write_All(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

struct Warning {
    std::string requested, taken;
};
inline std::vector<Warning>& Warnings() {
    static std::vector<Warning> w;
    return w;
}
inline void Record_Warning(const char* requested, const char* taken) { Warnings().push_back({requested, taken}); }

// The warning handler the library starts with (taken over by the first set-up).
inline NAD_WARNING_HANDLER& Default_Handler() {
    static NAD_WARNING_HANDLER handler = nullptr;
    return handler;
}

class NadTest : public ::testing::Test {
protected:
    std::filesystem::path tmp, dram, data;

    void SetUp() override {
        tmp = Test_Scratch_Folder("nad_");
        dram = tmp / "dram";
        std::filesystem::create_directories(dram);
        data = Fixture("data");
        ::setenv("DATA", data.c_str(), 1);
        ::setenv("DRAM", dram.c_str(), 1);
        ::unsetenv("EXEC");
        Forget_NAD_State();
        Forget_Application_Profiles();
        Forget_Legacy_NAD_List();
        Warnings().clear();
        NAD_WARNING_HANDLER old = Set_NAD_Warning_Handler(Record_Warning);
        if (!Default_Handler() && old != Record_Warning) Default_Handler() = old;
    }

    void TearDown() override {
        Forget_NAD_State();
        Forget_Application_Profiles();
        Forget_Legacy_NAD_List();
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }

    void Copy_User_Sets() {
        std::filesystem::copy(Fixture("user/NADS"), dram / "NADS", std::filesystem::copy_options::recursive);
    }
};

// A scratch stream that holds the text, read from its start; the caller closes it.
inline FILE* Text_File(const std::string& text) {
    FILE* f = std::tmpfile();
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// What write(FILE*) puts into a scratch stream: a block's record text or a print.
template <typename Write>
std::string Written_By(Write&& write) {
    FILE* f = std::tmpfile();
    write(f);
    std::string text = File_Text(f);
    std::fclose(f);
    return text;
}

}  // namespace nad_test
