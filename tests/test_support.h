// Test support shared by the test programs: scratch folders, files read and written whole,
// programs run and the staged installation found, texts of streams, print lists written into a
// scratch stream, and searching a text. (The window tests under Xvfb have theirs in
// tests/xvfb_support.h.)
//
// Texts are the bytes as they stand (code-page bytes in print lists), except Text_Of, which
// decodes them to UTF-8 for messages and comparisons with UTF-8 literals. Header-only: each test
// program links only the libraries it uses (Print_List_Of needs the print-list writer).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textbytes.h"
#include "printlist/oliwriter.h"

extern char** environ;

// Where tests put their files: KB_TEST_TMP (the build's test-tmp folder), else the system's
// temporary folder.
inline std::filesystem::path Test_Tmp_Root() {
    const char* root = std::getenv("KB_TEST_TMP");
    return root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

// A fresh, empty folder for the running test under Test_Tmp_Root(): the prefix, the test suite's
// and the test's name (a '/' of a parameterised name made '_'), the process id and, when given,
// the suffix, so that one test may have several.
inline std::filesystem::path Test_Scratch_Folder(const std::string& prefix, const std::string& suffix = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info ? std::string(info->test_suite_name()) + "_" + info->name() : "x";
    for (char& c : test)
        if (c == '/') c = '_';
    const std::filesystem::path folder =
        Test_Tmp_Root() / (prefix + test + "_" + std::to_string(::getpid()) + (suffix.empty() ? "" : "_" + suffix));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The whole file as bytes; "" when it cannot be read.
inline std::string Read_File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file (replacing what stood there).
inline void Write_File(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// How Run_Program starts a program: where its standard output and error go ("" leaves them
// the test's own; /dev/null drops them), its environment (none given: the test's own) and
// its working folder (empty: the test's own).
struct Run_Options {
    std::string stdout_path = {};
    std::string stderr_path = {};
    std::optional<std::vector<std::string>> environment = {};  // NAME=value each
    std::filesystem::path folder = {};
};

// Runs args[0] (a path) with args and waits for it: its exit status, 128 + the signal when a
// signal ended it, -1 when it could not be started.
inline int Run_Program(const std::vector<std::string>& args, const Run_Options& options = {}) {
    std::vector<std::string> arg_text = args, env_text = options.environment.value_or(std::vector<std::string>{});
    std::vector<char*> argv, envp;
    for (std::string& a : arg_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!options.stdout_path.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.stderr_path.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!options.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
    pid_t pid = -1;
    const int started =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), options.environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An environment of just the words (NAME -> value) and the test's PATH, HOME and sanitizer
// options, for programs whose run must not depend on the test's other settings.
inline std::vector<std::string> Environment_Of(const std::map<std::string, std::string>& words) {
    std::vector<std::string> env;
    for (const auto& [name, value] : words) env.push_back(name + "=" + value);
    for (const char* keep : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
    return env;
}

// The staged installation of this build (the folder "stage" beside KB_TEST_TMP) when each of
// the programs stands in its exec folder; otherwise empty, with the reason to skip in why_not.
inline std::filesystem::path Staged_Installation(std::initializer_list<const char*> programs, std::string& why_not) {
    const char* test_tmp = std::getenv("KB_TEST_TMP");
    if (!test_tmp) {
        why_not = "KB_TEST_TMP not set: no build folder to find the stage in";
        return {};
    }
    const std::filesystem::path stage = std::filesystem::path(test_tmp).parent_path() / "stage";
    for (const char* program : programs)
        if (!std::filesystem::exists(stage / "exec" / program)) {
            why_not = "stage not built: " + stage.string();
            return {};
        }
    return stage;
}

// An installation of the test's own in `exec`: links to the staged programs and files named by
// their paths below exec/ (folders made as needed), so that a test can put a program of its own
// beside them.
inline void Link_Staged_Programs(const std::filesystem::path& stage, const std::filesystem::path& exec,
                                 std::initializer_list<const char*> programs) {
    for (const char* program : programs) {
        const std::filesystem::path link = exec / program;
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_symlink(stage / "exec" / program, link);
    }
}

// Everything written into the open stream so far, from its start (the stream is flushed and
// then stands at its end again).
inline std::string File_Text(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// A scratch stream for a writer under test, closed with the object; Bytes() is what was written.
class Scratch_Stream {
public:
    Scratch_Stream() : file_(std::tmpfile()) {}
    ~Scratch_Stream() {
        if (file_) std::fclose(file_);
    }
    Scratch_Stream(const Scratch_Stream&) = delete;
    Scratch_Stream& operator=(const Scratch_Stream&) = delete;
    std::FILE* get() const { return file_; }
    std::string Bytes() const;

private:
    std::FILE* file_;
};

// File_Text decoded from the code page to UTF-8.
inline std::string Text_Of(std::FILE* file) { return textbytes::Cp_To_Utf8(File_Text(file)); }

inline std::string Scratch_Stream::Bytes() const { return File_Text(file_); }

// The print list that write(FILE*) produces in a scratch stream, its last paragraph ended.
template <typename Write>
std::string Print_List_Of(Write&& write) {
    std::FILE* oli = std::tmpfile();
    write(oli);
    End_OLI_Paragraph(oli);
    std::string text = File_Text(oli);
    std::fclose(oli);
    return text;
}

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// How often part occurs in text (overlapping occurrences count).
inline int Count(std::string_view text, std::string_view part) {
    int n = 0;
    for (auto pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}
