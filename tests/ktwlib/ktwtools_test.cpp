#include "ktwlib/ktwtools.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

TEST(KtwTools, BelmiraAnswerFillsTheSelection) {
    const std::string answer =
        "3 7\n\xAE"
        "Knoten 12\xAF\n\xAEzwei\xAF\n\xAE"
        "bearbeitet\xAF\n\xAE/home/p/K12\xAF\n" +
        std::string("\xAE") + std::string(70, 'f') + "\xAF\nx\n1\n\xAE/home/p/K12.7z\xAF\n";
    std::FILE* f = std::tmpfile();
    std::fwrite(answer.data(), 1, answer.size(), f);
    std::rewind(f);
    KTW_COMPONENT_SELECTION s{};
    std::strcpy(s.sixth_text, "vorher");
    ASSERT_EQ(Read_Belmira_Answer(f, &s), 1);
    std::fclose(f);
    EXPECT_EQ(s.first_value, 3);
    EXPECT_EQ(s.second_value, 7);
    EXPECT_STREQ(s.component_name, "Knoten 12");
    EXPECT_STREQ(s.base_path, "/home/p/K12");
    EXPECT_EQ(std::string(s.fifth_text), std::string(39, 'f'));  // cut to its 40-byte field
    EXPECT_STREQ(s.sixth_text, "vorher");                        // no 0xAE: the field stays
    EXPECT_EQ(s.archived, 1);
    EXPECT_STREQ(s.archive_path, "/home/p/K12.7z");
}

TEST(KtwTools, QuandorIsInstalledOnlyWhenItsProgramMayRun) {
    const auto folder = std::filesystem::temp_directory_path() / ("ktwtools_exec_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("EXEC", folder.c_str(), 1);
    EXPECT_EQ(Check_Quandor_Installed(), 0);  // missing
    const auto program = folder / "Quandor";  // the installation's programs carry no ".exe"
    std::FILE* f = std::fopen(program.c_str(), "w");
    std::fputs("#!/bin/sh\n", f);
    std::fclose(f);
    EXPECT_EQ(Check_Quandor_Installed(), 0);  // there, but not executable
    ::chmod(program.c_str(), 0755);
    EXPECT_EQ(Check_Quandor_Installed(), 1);
    ::unsetenv("EXEC");
    EXPECT_EQ(Check_Quandor_Installed(), 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
