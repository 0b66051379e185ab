// fenetz and its stand-ins MASCHGEN and FEM say on standard error why a run failed: a missing
// argument or environment word, an input that cannot be opened (with the system's reason), an
// empty or garbage input. A failure never ends without a word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exit_code = -1;
    std::string errors;
};

// Runs the program with the arguments; with_environment: EXEC, DRAM, TEMP and DATA point to
// the folder. Standard output is dropped, standard error kept.
Outcome Run_In(const std::string& program, const std::vector<std::string>& args, const fs::path& folder,
               bool with_environment) {
    std::map<std::string, std::string> words;
    if (with_environment)
        for (const char* word : {"EXEC", "DRAM", "TEMP", "DATA"}) words[word] = folder.string() + "/";
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string err = (folder / "stderr.txt").string();
    Outcome o;
    o.exit_code =
        Run_Program(argv, {.stdout_path = "/dev/null", .stderr_path = err, .environment = Environment_Of(words)});
    o.errors = Read_File(err);
    return o;
}

TEST(FailureMessages, EveryFailedRunSaysWhy) {
    const char* tmp = std::getenv("KB_TEST_TMP");
    const fs::path folder = fs::path(tmp ? tmp : "/tmp") / ("fenetz_messages_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "empty.inp").close();
    std::ofstream(folder / "garbage.inp") << "\x01\x02 LINES x\n#?!\n";
    const std::string fenetz = KB_BINARY_DIR "/fenetz/fenetz";
    const std::string maschgen = KB_BINARY_DIR "/platform/programs/MASCHGEN";
    const std::string fem = KB_BINARY_DIR "/platform/programs/FEM";
    const std::string base = (folder / "").string();
    struct Case {
        const char* what;
        std::string program;
        std::vector<std::string> args;
        bool environment;
        std::string message;
    };
    const Case cases[] = {
        {"no argument", fenetz, {}, true, "kein Basispfad angegeben"},
        {"no environment", fenetz, {base + "empty"}, false, "das Umgebungswort EXEC ist nicht gesetzt"},
        {"missing input",
         fenetz,
         {base + "fehlt"},
         true,
         "die Datei " + base + "fehlt.inp kann nicht geöffnet werden: No such file or directory"},
        {"empty input", fenetz, {base + "empty"}, true, "die Vernetzung ist fehlgeschlagen"},
        {"garbage input", fenetz, {base + "garbage"}, true, "die Vernetzung ist fehlgeschlagen"},
        {"mesher without argument", maschgen, {}, true, "kein Basispfad angegeben"},
        {"mesher, empty input", maschgen, {base + "empty"}, true, "die Vernetzung ist fehlgeschlagen"},
        {"solver without mesh",
         fem,
         {base + "empty"},
         true,
         "die Datei " + base + "empty.net kann nicht geöffnet werden: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = Run_In(c.program, c.args, folder, c.environment);
        EXPECT_EQ(o.exit_code, 0);  // the failure code of the finite-element programs
        EXPECT_NE(o.errors.find(c.message), std::string::npos) << o.errors;
    }
    fs::remove_all(folder);
}

}  // namespace
