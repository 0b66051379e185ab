// fenetz and its stand-ins MASCHGEN and FEM say on standard error why a run failed: a missing
// argument or environment word, an input that cannot be opened (with the system's reason), an
// empty or garbage input, memory that runs out while meshing, an equation system that cannot be
// solved. A failure never ends without a word, and a stage that gives up ends the program through
// its main with the failure code.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/fenetz/solver_test_util.h"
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

// Runs the program with the base path as Run_In does, in a child whose address space is limited
// to limit bytes, so that an allocation of the run fails as on a machine without memory left.
Outcome Run_With_Address_Space(const std::string& program, const std::string& base, const fs::path& folder,
                               rlim_t limit) {
    const std::string err = (folder / "stderr.txt").string();
    const std::string dir = folder.string() + "/";
    std::vector<std::string> args{program, base};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(96);
        for (const char* word : {"EXEC", "DRAM", "TEMP", "DATA"}) ::setenv(word, dir.c_str(), 1);
        const rlimit as{limit, limit};
        if (::setrlimit(RLIMIT_AS, &as) != 0) ::_exit(97);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(98);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    Outcome o;
    o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    o.errors = Read_File(err);
    return o;
}

fs::path Fresh_Folder(const std::string& name) {
    const char* tmp = std::getenv("KB_TEST_TMP");
    const fs::path folder = fs::path(tmp ? tmp : "/tmp") / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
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

// A plate of 2 m x 2 m meshed with elements of 0.2 mm needs far more memory than the child may
// take: the mesher says so, and the program ends through its main with the failure code and
// without a mesh file, as fenetz and as the batch mesher.
TEST(FailureMessages, MemoryThatRunsOutWhileMeshingEndsTheRunWithItsReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    const fs::path folder = Fresh_Folder("fenetz_memory");
    std::ofstream(folder / "big.inp") << "DENSITY\n1\nMAXELE\n-1\nPOINTS 4\n1 0 0\n2 2000 0\n3 2000 2000\n4 0 2000\n"
                                         "LINES 4\n1 1 2 0\n2 2 3 0\n3 3 4 0\n4 4 1 0\nAREAS 1\n1 4 0 0 0 0\n1 2 3 4\n"
                                         "CLUSTER\n3 1 0.2\n";
    const std::string base = (folder / "big").string();
    for (const std::string program : {KB_BINARY_DIR "/fenetz/fenetz", KB_BINARY_DIR "/platform/programs/MASCHGEN"}) {
        SCOPED_TRACE(program);
        const Outcome o = Run_With_Address_Space(program, base, folder, rlim_t{256} << 20);
        EXPECT_EQ(o.exit_code, 0);  // the failure code of the finite-element programs
        EXPECT_NE(o.errors.find("Bytes; die Vernetzung ist abgebrochen"), std::string::npos) << o.errors;
        EXPECT_NE(o.errors.find("zu wenig Speicher für "), std::string::npos) << o.errors;
        EXPECT_EQ(o.errors.find("die Vernetzung ist fehlgeschlagen"), std::string::npos) << o.errors;
        EXPECT_FALSE(fs::exists(folder / "big.net"));
    }
    fs::remove_all(folder);
}

// A plate held only by springs of a negative stiffness that outweighs it: the elimination meets a
// pivot that is not positive, names the node on standard output and the reason on standard error,
// and the batch solver ends through its main with the failure code and no result file.
TEST(FailureMessages, ASingularSystemEndsTheSolverWithItsReason) {
    const fs::path folder = Fresh_Folder("fenetz_singular");
    solver_test::Rect_Mesh mesh(20, 10, 2, 1);
    Write_File(folder / "plate.net", mesh.Net());
    Write_File(folder / "plate.inp", solver_test::Rect_Input(0.3, 5, "POINTSUPPORT 1\n1 -1e12 -1e12 0 0 0 -1e12\n"));
    std::map<std::string, std::string> words;
    for (const char* word : {"EXEC", "DRAM", "TEMP", "DATA"}) words[word] = folder.string() + "/";
    const std::string out = (folder / "stdout.txt").string(), err = (folder / "stderr.txt").string();
    const int code = Run_Program({KB_BINARY_DIR "/platform/programs/FEM", (folder / "plate").string()},
                                 {.stdout_path = out, .stderr_path = err, .environment = Environment_Of(words)});
    EXPECT_EQ(code, 0);
    EXPECT_NE(Read_File(out).find("Zero Error: Node "), std::string::npos) << Read_File(out);
    EXPECT_NE(Read_File(err).find("FEM: die Berechnung ist abgebrochen: das Gleichungssystem ist singulär"),
              std::string::npos)
        << Read_File(err);
    EXPECT_FALSE(fs::exists(folder / "plate.fem"));
    fs::remove_all(folder);
}

}  // namespace
