// The staged programs under faults a user's machine meets: a finite-element program that hangs,
// a kill in the middle of a run, two runs of one position at once, a file size limit, a
// read-only position folder and an unreadable input file. In every case the files of the
// earlier run stay byte for byte as they were and the message names the cause.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/textbytes.h"
#include "platform/system/ktwfile.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_main.h"
#include "stahl_ec3/knotenblech/knotenfem.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file of a folder with its bytes: "nothing touched" compares two of these.
std::map<std::string, std::string> Folder_Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = Read_File(entry.path());
    return files;
}

bool Process_Exists(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Whether the process has ended: gone, or a zombie that its new parent has not reaped yet (an
// orphan is handed to a reaper of the system, which may be slow to reap it).
bool Process_Ended(pid_t pid) {
    const std::string stat = Read_File("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t paren = stat.rfind(')');
    return stat.empty() || (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z');
}

// Waits (without a time limit of its own: the test's limit ends a wait that fails) until the
// process has ended.
void Wait_Until_Ended(pid_t pid) {
    while (!Process_Ended(pid)) ::usleep(20000);
}

// Two users of one installation, who share the position folder and TEMP; their ids have no names.
constexpr uid_t kVictim = 47021, kOther = 47022;
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// How a child is started: its limits and identity.
struct Start_Options {
    long file_size_limit = -1;   // bytes of RLIMIT_FSIZE, -1: none
    bool as_other_user = false;  // root only: run as nobody, so that permissions count
    uid_t user = 0;              // root only: run as this user (and group) through setpriv, 0: as the test
    std::string events;          // an interactive run by this script (no window), "": none
    // The temporary folder of the run (TMPDIR), and the names in it under which links to
    // link_target are planted before the program starts; "{pid}" stands for the process id the
    // program will have.
    std::string temp_folder;
    std::vector<std::string> planted_links;
    std::string link_target;
};

class StagedFaults : public ::testing::Test {
protected:
    fs::path root, stage, exec, position;
    fs::path data;        // the installation's data folder
    fs::path moved_from;  // the test's first root, when the test moved where another user reaches
    std::string base, skip_reason;

    void SetUp() override {
        stage = Staged_Installation({"knotenblech"}, skip_reason);
        if (stage.empty()) return;
        data = stage / "data";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(std::getenv("KB_TEST_TMP")) /
               ("staged_faults_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        position = root / "dram" / "example";
        fs::create_directories(position);
        fs::create_directories(root / "temp");
        base = (position / "KNOT").string();
        // An installation of our own: the staged programs, with finite-element programs that
        // the test may replace by one that hangs.
        exec = root / "exec";
        Link_Staged_Programs(stage, exec,
                             {"knotenblech", "7K-KBX42/APP0731.DEF", "7K-KBX42/VERSION", "7K-KBX42/FEM/fenetz",
                              "7K-KBX42/FEM/MASCHGEN", "7K-KBX42/FEM/FEM"});
        fs::copy_file(fs::path(KB_TEST_DATA_DIR) / "main" / "position_three_lines.TXT", position / "KNOT_01.TXT");
        // Readable for a run as another user.
        for (const fs::path& p : {fs::path(root), root / "dram", position, root / "temp"})
            fs::permissions(p, fs::perms::all, fs::perm_options::add);
        ASSERT_EQ(Run({"--write-example"}), 0);
    }

    void TearDown() override {
        std::error_code ec;
        if (root.empty()) return;
        fs::permissions(position, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
        if (!moved_from.empty()) fs::remove_all(moved_from, ec);
    }

    // Whether the user nobody can open each of the paths (as a run as nobody must).
    static bool Nobody_Reaches(const std::vector<fs::path>& paths) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            for (const fs::path& p : paths)
                if (::access(p.c_str(), R_OK) != 0) ::_exit(1);
            ::_exit(0);
        }
        const int status = Wait(pid);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // A run as nobody needs the programs, the data and the position where nobody reaches them;
    // a build inside a folder of mode 0700 (a root's home) is not. Then the test moves its
    // installation (the programs copied, not linked) and its position into a fresh folder under
    // the system's temporary folder. "" when the test can go on, else why not.
    std::string Make_Reachable_For_Nobody() {
        if (::geteuid() != 0) return "";
        if (Nobody_Reaches(
                {exec / "knotenblech", exec / "7K-KBX42" / "FEM" / "FEM", data / "NAD", position / "KNOT_01.INP"}))
            return "";
        std::string name = (fs::temp_directory_path() / "kb-staged-XXXXXX").string();
        if (!::mkdtemp(name.data())) return std::string("no folder for the run as nobody: ") + std::strerror(errno);
        const fs::path moved = name;
        std::error_code ec;
        fs::permissions(moved,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                        ec);
        // Links are followed: the copies are the programs and files themselves.
        fs::copy(exec, moved / "exec", fs::copy_options::recursive, ec);
        if (!ec) fs::copy(data, moved / "data", fs::copy_options::recursive, ec);
        if (!ec) fs::copy(root / "dram", moved / "dram", fs::copy_options::recursive, ec);
        if (!ec) fs::create_directories(moved / "temp", ec);
        if (ec) {
            fs::remove_all(moved, ec);
            return "the installation cannot be copied where nobody reaches it: " + ec.message();
        }
        for (const auto& entry : fs::recursive_directory_iterator(moved))
            fs::permissions(entry.path(), fs::perms::others_read | fs::perms::group_read, fs::perm_options::add, ec);
        for (const fs::path& p : {moved / "dram", moved / "dram" / "example", moved / "temp"})
            fs::permissions(p, fs::perms::all, fs::perm_options::add, ec);
        moved_from = root;
        root = moved;
        exec = root / "exec";
        data = root / "data";
        position = root / "dram" / "example";
        base = (position / "KNOT").string();
        if (!Nobody_Reaches(
                {exec / "knotenblech", exec / "7K-KBX42" / "FEM" / "FEM", data / "NAD", position / "KNOT_01.INP"}))
            return "nobody cannot reach " + root.string() + " either";
        return "";
    }

    // The mesh generator becomes a script that says it started and then waits for ever.
    fs::path Hanging_Mesh_Generator() {
        const fs::path script = exec / "7K-KBX42" / "FEM" / "MASCHGEN";
        fs::remove(script);
        const fs::path marker = root / "maschgen.pid";
        Write_File(script, "#!/bin/sh\necho $$ > '" + marker.string() + "'\nexec sleep 600\n");
        fs::permissions(script, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        return marker;
    }

    // The mesh generator becomes a script that starts a program of its own (which writes its
    // process id into the second marker), says it started and then waits for ever.
    std::pair<fs::path, fs::path> Hanging_Mesh_Generator_With_Grandchild() {
        const fs::path script = exec / "7K-KBX42" / "FEM" / "MASCHGEN";
        fs::remove(script);
        const fs::path marker = root / "maschgen.pid", grandchild = root / "grandchild.pid";
        Write_File(script, "#!/bin/sh\nsleep 600 &\necho $! > '" + grandchild.string() + "'\necho $$ > '" +
                               marker.string() + "'\nwait\n");
        fs::permissions(script, fs::perms::owner_all);
        return {marker, grandchild};
    }

    void Set_Wait_Limit(int seconds) {
        Write_File(root / "dram" / "ktwuser.ini",
                   std::string(FE_WAIT_LIMIT_SETTING) + "=" + std::to_string(seconds) + "\n");
    }

    // Starts knotenblech on the position with the extra words; stderr goes to <root>/<tag>.err.
    pid_t Start(const std::vector<std::string>& words, const std::string& tag, Start_Options options = {}) {
        const std::string program = (exec / "knotenblech").string();
        std::vector<std::string> args = {program, "--object=" + base, base, "0", "1", "1"};
        args.insert(args.end(), words.begin(), words.end());
        if (!options.events.empty()) {
            Write_File(root / (tag + ".events"), options.events);
            args.insert(args.begin() + 1, "--ktw-events=" + (root / (tag + ".events")).string());
            args.insert(args.begin() + 1, "--ktw-window=off");
        }
        const std::string err = (root / (tag + ".err")).string();
        const std::string env_exec = "EXEC=" + exec.string() + "/", env_data = "DATA=" + data.string() + "/",
                          env_dram = "DRAM=" + (root / "dram").string() + "/",
                          env_temp = "TEMP=" + (root / "temp").string() + "/";
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::FILE* e = std::freopen(err.c_str(), "w", stderr);
            (void)e;
            ::setenv("EXEC", env_exec.c_str() + 5, 1);
            ::setenv("DATA", env_data.c_str() + 5, 1);
            ::setenv("DRAM", env_dram.c_str() + 5, 1);
            ::setenv("TEMP", env_temp.c_str() + 5, 1);
            if (!options.temp_folder.empty()) ::setenv("TMPDIR", options.temp_folder.c_str(), 1);
            for (std::string link : options.planted_links) {
                const std::size_t at = link.find("{pid}");
                if (at != std::string::npos) link.replace(at, 5, std::to_string(::getpid()));
                if (::symlink(options.link_target.c_str(), (options.temp_folder + "/" + link).c_str()) != 0)
                    ::_exit(96);
            }
            if (options.file_size_limit >= 0) {
                rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                             static_cast<rlim_t>(options.file_size_limit)};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (options.as_other_user && ::geteuid() == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(97);
            }
            if (options.user != 0) {
                const std::string id = std::to_string(options.user);
                args.insert(args.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"});
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(options.user != 0 ? kSetpriv : program.c_str(), argv.data());
            ::_exit(98);
        }
        return pid;
    }

    static int Wait(pid_t pid) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        return status;
    }

    int Run(const std::vector<std::string>& words, const std::string& tag = "run", Start_Options options = {}) {
        const int status = Wait(Start(words, tag, options));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    std::string Errors(const std::string& tag) const { return Read_File(root / (tag + ".err")); }

    // Waits (without a time limit of its own: the run's wait limit ends it) until the script
    // has written its process id.
    static pid_t Wait_For_Marker(const fs::path& marker, pid_t run) {
        for (;;) {
            const std::string text = Read_File(marker);
            if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
            int status = 0;
            if (::waitpid(run, &status, WNOHANG) == run) return -1;
            ::usleep(20000);
        }
    }

    // The files of a good run: print list, plot file and input file.
    std::map<std::string, std::string> Good_Run() {
        EXPECT_EQ(Run({"-refresh"}, "good"), 1);
        const auto files = Folder_Contents(position);
        EXPECT_TRUE(files.count("KNOT_01.OLI")) << Errors("good");
        EXPECT_NE(files.at("KNOT_01.OLI").find("Nachweis"), std::string::npos);
        EXPECT_EQ(files.count("KNOT_01.LCK"), 0u);  // the lock goes with the run
        return files;
    }

    bool Scratch_Files_Left() const {
        for (const auto& entry : fs::directory_iterator(position)) {
            const std::string name = entry.path().filename().string();
            if (name[0] == '.' || name.find("FE2") != std::string::npos || name.find("_FEM.") != std::string::npos)
                return true;
        }
        return false;
    }
};

// A finite-element program that does not answer is ended at the limit of the setting; the
// report says the analysis failed.
// A finite-element program that does not answer is ended at the limit of the setting, with
// what it started itself. That is no fault of the model: the earlier report, plot file and input
// stay byte for byte, the run names the cause and ends with the status of a machine failure.
TEST_F(StagedFaults, HangingFiniteElementProgramIsEndedAtTheLimit) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    const auto [marker, grandchild_marker] = Hanging_Mesh_Generator_With_Grandchild();
    Set_Wait_Limit(1);
    EXPECT_EQ(Run({"-refresh"}), BATCH_MACHINE_FAILURE_STATUS);
    const std::string errors = Errors("run");
    EXPECT_NE(errors.find("MASCHGEN hat nach 1 s nicht geantwortet"), std::string::npos) << errors;
    EXPECT_NE(errors.find("die FE-Berechnung ist am Rechner gescheitert, nicht am Modell"), std::string::npos)
        << errors;
    const pid_t hanging = static_cast<pid_t>(std::stol(Read_File(marker)));
    const pid_t grandchild = static_cast<pid_t>(std::stol(Read_File(grandchild_marker)));
    EXPECT_FALSE(Process_Exists(hanging));
    Wait_Until_Ended(grandchild);
    EXPECT_FALSE(Scratch_Files_Left());
    EXPECT_EQ(Folder_Contents(position), before);
}

// Results that do not hold the load of the combination (here the solver is handed half the
// bearing loads, 4 x 12.5 kN instead of the example's 4 x 25 kN = 100 kN) fail the analysis with
// its message instead of proving the connection on them.
TEST_F(StagedFaults, ResultsThatDoNotBalanceTheLoadFailTheAnalysis) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const fs::path solver = exec / "7K-KBX42" / "FEM" / "FEM";
    fs::remove(solver);
    Write_File(solver, "#!/bin/sh\nsed -i 's/ 25000$/ 12500/' \"$1.inp\"\nexec '" +
                           (stage / "exec" / "7K-KBX42" / "FEM" / "FEM").string() + "' \"$1\"\n");
    fs::permissions(solver, fs::perms::owner_all);
    EXPECT_EQ(Run({"-refresh"}), NOTHING_CALCULATED_STATUS);
    const std::string errors = Errors("run");
    EXPECT_NE(errors.find("Lk 1: FEM-Ergebnisse nicht im Gleichgewicht mit der Belastung (Randkräfte 0.00 / 50.00 kN, "
                          "Belastung 0.00 / 100.00 kN)"),
              std::string::npos)
        << errors;
    const std::string report = Read_File(base + "_01.OLI");
    EXPECT_NE(report.find("FEM-Ergebnisse können nicht erzeugt werden"_cp), std::string::npos);
    EXPECT_NE(report.find("nicht im Gleichgewicht mit der Belastung"), std::string::npos);
    EXPECT_EQ(report.find("Nachweis erbracht"), std::string::npos);
}

// A program of the analysis that refuses the model says why on its standard error; the report and
// the design program's message carry that reason, not only that a file is missing. The stand-ins
// say what the real programs say then, after a line of their own progress, and end as they do.
TEST_F(StagedFaults, RefusedMeshOrSolveNamesTheProgramsReason) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    struct Case {
        const char* program;
        const char* says;
        const char* reported;  // UTF-8
    };
    const Case cases[] = {
        {"MASCHGEN", "die Vernetzung ist auch mit feinerer Netzdichte in 3 Versuchen nicht gelungen",
         "MASCHGEN hat keine Netzdatei {pos}/KNOT_01_FEM.net geschrieben (die Vernetzung ist auch mit feinerer "
         "Netzdichte in 3 Versuchen nicht gelungen)"},
        {"FEM", "die Berechnung ist fehlgeschlagen: das Gleichungssystem des Netzes ist nicht lösbar",
         "keine Ergebnisdatei {pos}/KNOT_01_FEM.fem geschrieben (die Berechnung ist fehlgeschlagen: das "
         "Gleichungssystem des Netzes ist nicht lösbar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const fs::path program = exec / "7K-KBX42" / "FEM" / c.program;
        const fs::path real = root / (std::string(c.program) + ".real");
        fs::copy_file(program, real, fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing);
        fs::remove(program);
        Write_File(program, std::string("#!/bin/sh\necho 'Gebiet 1' >&2\necho '") + c.program + ": " + c.says +
                                "' >&2\necho 'a line of no program' >&2\nexit 0\n");
        fs::permissions(program, fs::perms::owner_all);
        EXPECT_EQ(Run({"-refresh"}), NOTHING_CALCULATED_STATUS);
        std::string reported = c.reported;
        reported.replace(reported.find("{pos}"), 5, position.string());
        const std::string errors = Errors("run");
        EXPECT_NE(errors.find(reported), std::string::npos) << errors;
        const std::string report = textbytes::Cp_To_Utf8(Read_File(base + "_01.OLI"));
        EXPECT_NE(report.find("FEM-Ergebnisse können nicht erzeugt werden"), std::string::npos) << report;
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
        EXPECT_EQ(report.find("Nachweis erbracht"), std::string::npos);
        fs::remove(program);
        fs::copy_file(real, program, fs::copy_options::copy_symlinks);
    }
}

// The solver fails for a reason of the machine: it runs out of memory (here the real one,
// started with an address space of 16 MiB, in which its first block of equation rows, 32 MiB,
// cannot be had), or its scratch file cannot be written (a stand-in that says so and ends with
// the status the real one ends with then). Neither is a fault of the model: the message names
// the cause, the earlier print list, plot file and input stay byte for byte, and the run ends
// with the status of a machine failure.
TEST_F(StagedFaults, SolverFailingForTheMachineNamesTheCauseAndKeepsTheEarlierPrintList) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    const fs::path solver = exec / "7K-KBX42" / "FEM" / "FEM";
    const std::string real = (stage / "exec" / "7K-KBX42" / "FEM" / "FEM").string();
    struct Case {
        const char* what;
        std::string script;
        const char* solver_says;  // "" when the solver is a stand-in
        const char* reason;
        bool address_space;  // limited: not under the address sanitizer
    };
    const Case cases[] = {
        {"memory", "#!/bin/sh\nulimit -v 16384\nexec '" + real + "' \"$1\"\n", "FEM: zu wenig Speicher für ",
         "FEM ist mangels Speicher abgebrochen", true},
        {"scratch file",
         "#!/bin/sh\necho 'FEM: die Berechnung ist abgebrochen: die Auslagerungsdatei kann nicht geschrieben "
         "werden' >&2\nexit " +
             std::to_string(KTW_SCRATCH_FAILURE_STATUS) + "\n",
         "", "FEM kann seine Auslagerungsdatei nicht schreiben oder lesen", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
#if defined(__SANITIZE_ADDRESS__)
        if (c.address_space) continue;  // the sanitizer reserves terabytes of address space
#endif
        fs::remove(solver);
        Write_File(solver, c.script);
        fs::permissions(solver, fs::perms::owner_all);
        EXPECT_EQ(Run({"-refresh"}), BATCH_MACHINE_FAILURE_STATUS);
        const std::string errors = Errors("run");
        if (c.solver_says[0]) {
            EXPECT_NE(errors.find(c.solver_says), std::string::npos) << errors;
        }
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_NE(errors.find("die FE-Berechnung ist am Rechner gescheitert, nicht am Modell"), std::string::npos)
            << errors;
        EXPECT_EQ(errors.find("keine Ergebnisdatei"), std::string::npos) << errors;
        EXPECT_EQ(Folder_Contents(position), before);
        EXPECT_FALSE(Scratch_Files_Left());
    }
}

// SIGTERM, SIGINT or SIGHUP (a closed terminal) in the middle of a run (the print list half
// written, the FE program running): the program and its FE child end, no scratch file stays,
// the earlier files stand.
TEST_F(StagedFaults, KillInTheMiddleOfARunLeavesTheEarlierFiles) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        const fs::path marker = Hanging_Mesh_Generator();
        fs::remove(marker);
        Set_Wait_Limit(600);
        const pid_t run = Start({"-refresh"}, "killed");
        const pid_t child = Wait_For_Marker(marker, run);
        ASSERT_GT(child, 0) << Errors("killed");
        ::kill(run, signal_number);
        const int status = Wait(run);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        // The group's end reaches the child at once, but under load it may take a moment to go.
        Wait_Until_Ended(child);
        EXPECT_FALSE(Scratch_Files_Left());
        EXPECT_EQ(Folder_Contents(position), before);
    }
}

// SIGKILL of the design program in the middle of the analysis, which leaves it no moment to clean
// up: its finite-element child ends with it instead of writing on into the position, and the
// next run of the position removes the scratch files the killed run left (only its own, only
// regular files) before it writes the report anew.
TEST_F(StagedFaults, KilledRunTakesItsChildAlongAndTheNextRunClearsItsScratchFiles) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    const fs::path real_generator = root / "MASCHGEN.real";
    fs::copy_file(exec / "7K-KBX42" / "FEM" / "MASCHGEN", real_generator, fs::copy_options::copy_symlinks);
    const fs::path marker = Hanging_Mesh_Generator();
    Set_Wait_Limit(600);
    const pid_t run = Start({"-refresh"}, "killed");
    const pid_t child = Wait_For_Marker(marker, run);
    ASSERT_GT(child, 0) << Errors("killed");
    ::kill(run, SIGKILL);
    const int status = Wait(run);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    Wait_Until_Ended(child);
    // The killed run's print list was being written into its scratch file.
    bool print_list_scratch = false;
    for (const auto& entry : fs::directory_iterator(position))
        if (entry.path().filename().string().rfind(".KNOT_01.OLI.", 0) == 0) print_list_scratch = true;
    EXPECT_TRUE(print_list_scratch);
    // Files of another position and names that are no scratch file of this one stay.
    const std::map<std::string, std::string> foreign = {{".KNOT_02.OLI.a1B2c3", "other position"},
                                                        {".KNOT_01.OLI.abc", "not a scratch name"},
                                                        {".KNOT_01.OLI.a1B2c3.keep", "not a scratch name"},
                                                        {"KNOT_01.OLI.a1B2c3", "not hidden"}};
    for (const auto& [name, text] : foreign) Write_File(position / name, text);
    Write_File(root / "elsewhere.txt", "outside");
    fs::create_symlink(root / "elsewhere.txt", position / ".KNOT_01.INP.Zz9Yy8");
    Write_File(position / ".KNOT0001.SPF.Qw3Er4", "stale plot");
    fs::remove(exec / "7K-KBX42" / "FEM" / "MASCHGEN");
    fs::copy_file(real_generator, exec / "7K-KBX42" / "FEM" / "MASCHGEN", fs::copy_options::copy_symlinks);
    EXPECT_EQ(Run({"-refresh"}, "next"), 1) << Errors("next");
    auto after = Folder_Contents(position);
    for (const auto& [name, text] : foreign) {
        EXPECT_EQ(after[name], text) << name;
        after.erase(name);
        fs::remove(position / name);
    }
    EXPECT_TRUE(fs::is_symlink(position / ".KNOT_01.INP.Zz9Yy8"));
    EXPECT_EQ(Read_File(root / "elsewhere.txt"), "outside");
    fs::remove(position / ".KNOT_01.INP.Zz9Yy8");
    EXPECT_FALSE(Scratch_Files_Left());
    // The new report is the earlier one again, byte for byte: the same model computed.
    EXPECT_EQ(after.at("KNOT_01.OLI"), before.at("KNOT_01.OLI"));
}

// The preview renders its pages into a folder of its own under the temporary folder. A link
// planted under the name it once used (ktw-druckliste-<pid>) or under any other name there, to
// a folder of someone else's files, is neither followed nor emptied: every file there stays,
// and the preview leaves no folder of its own behind.
TEST_F(StagedFaults, PreviewNeverDeletesThroughAPlantedLink) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    Good_Run();
    const fs::path temp = root / "tmpdir", victim = root / "victim";
    fs::create_directories(temp);
    fs::create_directories(victim);
    const std::map<std::string, std::string> files = {{"a.txt", "one"}, {"b.txt", "two"}, {"c.png", "three"}};
    for (const auto& [name, text] : files) Write_File(victim / name, text);
    Start_Options preview;
    preview.temp_folder = temp.string();
    preview.link_target = victim.string();
    preview.planted_links = {"ktw-druckliste-{pid}"};
    // "Vorschau" on the toolbar, the pages shown and closed, then "Ende", "speichern ohne zu
    // rechnen" (which keeps the preview's PDF; "nicht speichern" would take it back).
    preview.events =
        "move 1070 25\nmove 1070 26\nclick 1070 26\nkey Escape\n"
        "move 1250 25\nmove 1250 26\nclick 1250 26\nclick 600 519\nkey Return\n";
    EXPECT_EQ(Run({}, "preview", preview), 1) << Errors("preview");
    EXPECT_TRUE(fs::exists(position / "KNOT_01.pdf")) << Errors("preview");  // the preview ran
    EXPECT_EQ(Folder_Contents(victim), files);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(fs::is_symlink(temp / left[0])) << left[0];
}

// A second run of a position in use says so and ends without touching a file.
TEST_F(StagedFaults, SecondRunOfAPositionInUseTouchesNothing) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    const fs::path marker = Hanging_Mesh_Generator();
    Set_Wait_Limit(600);
    const pid_t first = Start({"-refresh"}, "first");
    ASSERT_GT(Wait_For_Marker(marker, first), 0) << Errors("first");
    const auto during = Folder_Contents(position);
    EXPECT_EQ(Run({"-refresh"}, "second"), NOTHING_CALCULATED_STATUS);
    EXPECT_NE(Errors("second").find("wird gerade von einem anderen Lauf bearbeitet"), std::string::npos)
        << Errors("second");
    EXPECT_EQ(Folder_Contents(position), during);
    ::kill(first, SIGTERM);
    Wait(first);
    EXPECT_EQ(Folder_Contents(position), before);
}

// A file size limit (ulimit -f) that one of the run's files exceeds: the FE input (1.6 KB in the
// example), the mesh written by MASCHGEN (300 to 330 KB), the results written by FEM (440 to
// 480 KB) or the print list itself (535 KB). That is a failure of the machine, not of the model: the message
// names the file and the cause, the earlier print list, plot file and input stay byte for byte,
// no report says the model cannot be computed, and the run ends with the status of a machine
// failure (so that run-example.sh says no report was written).
TEST_F(StagedFaults, FileSizeLimitNamesTheCauseAndKeepsTheEarlierPrintList) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    const auto before = Good_Run();
    ASSERT_GT(before.at("KNOT_01.OLI").size(), 262144u);
    struct Case {
        long limit;          // bytes
        const char* reason;  // the message that names the file and the cause
    };
    const Case cases[] = {
        {1024, "die FE-Eingabedatei {pos}/KNOT_01_FEM.inp kann nicht geschrieben werden: File too large"},
        {100 * 1024, "MASCHGEN kann die Datei {pos}/KNOT_01_FEM.net nicht schreiben: File too large"},
        {400 * 1024, "FEM kann die Datei {pos}/KNOT_01_FEM.fem nicht schreiben: File too large"},
        {500 * 1024, "die Datei {pos}/KNOT_01.OLI kann nicht geschrieben werden: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        std::string reason = c.reason;
        reason.replace(reason.find("{pos}"), 5, position.string());
        Start_Options limited;
        limited.file_size_limit = c.limit;
        EXPECT_EQ(Run({"-refresh"}, "limited", limited), BATCH_MACHINE_FAILURE_STATUS);
        const std::string errors = Errors("limited");
        EXPECT_NE(errors.find(reason), std::string::npos) << errors;
        EXPECT_EQ(Folder_Contents(position), before);
        EXPECT_FALSE(Scratch_Files_Left());
    }
}

// A read-only position folder and an unreadable input file: the message names the file and the
// system's reason; nothing of the earlier run changes.
TEST_F(StagedFaults, ReadOnlyFolderAndUnreadableInputNameTheCause) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    if (const std::string why_not = Make_Reachable_For_Nobody(); !why_not.empty()) GTEST_SKIP() << why_not;
    const auto before = Good_Run();
    Start_Options other;
    other.as_other_user = true;  // root passes every permission; a plain user does not
    struct Case {
        const char* what;
        fs::perms folder, input;
        const char* message;
        int status;              // nothing is calculated in any of them
        bool lock_left = false;  // a lock file of an earlier run stands
    };
    const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    const fs::perms readable =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"read-only folder", read_only, readable,
         "KNOT_01.LCK kann nicht angelegt werden: Permission denied (Ordner {pos})", NOTHING_CALCULATED_STATUS},
        {"read-only folder with a lock file left", read_only, readable,
         "KNOT_01.OLI kann nicht geschrieben werden: Permission denied (Ordner {pos})", NOTHING_CALCULATED_STATUS,
         true},
        {"unreadable input", fs::perms::all, fs::perms::none,
         "KNOT_01.INP kann nicht geöffnet werden: Permission denied", NOTHING_CALCULATED_STATUS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message = c.message;
        if (const std::size_t at = message.find("{pos}"); at != std::string::npos)
            message.replace(at, 5, position.string());
        // The good run removed its lock file. One left behind belongs to its owner; the other
        // user locks it read-only.
        const fs::path lock = base + "_01.LCK";
        if (c.lock_left) {
            Write_File(lock, "");
            fs::permissions(lock, readable);
        }
        fs::permissions(base + "_01.INP", c.input);
        fs::permissions(position, c.folder);
        const int status = Run({"-refresh"}, "denied", other);
        if (c.status >= 0) {
            EXPECT_EQ(status, c.status);
        } else {
            EXPECT_NE(status, 0);
        }
        fs::permissions(position, fs::perms::all);
        fs::permissions(base + "_01.INP", readable);
        fs::remove(lock);
        EXPECT_NE(Errors("denied").find(message), std::string::npos) << Errors("denied");
        EXPECT_EQ(Errors("denied").find("No such file or directory"), std::string::npos) << Errors("denied");
        EXPECT_EQ(Folder_Contents(position), before);
    }
}

// Two users share the position folder and TEMP (mode 1777, a shared project folder). The other
// user plants a link to a file of the engineer's under every name that a run, the
// finite-element programs and "Daten exportieren" write. No run writes through it: the file it
// leads to stays, the message names the file and the link's owner, nothing in the position
// changes (the earlier report stays) and the run reports no success. A link the engineer made
// himself to keep the report elsewhere still works.
TEST_F(StagedFaults, LinksPlantedByAnotherUserAreNeverWrittenThrough) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    if (::geteuid() != 0) GTEST_SKIP() << "runs as two users only as root; ktwfile_test checks the rules as one";
    if (::access(kSetpriv, X_OK) != 0) GTEST_SKIP() << kSetpriv << " not installed (Debian: util-linux)";
    if (const std::string why_not = Make_Reachable_For_Nobody(); !why_not.empty()) GTEST_SKIP() << why_not;
    const fs::path temp = root / "temp", home = root / "home", precious = home / "precious.txt";
    for (const fs::path& p : {position, temp}) fs::permissions(p, fs::perms::all | fs::perms::sticky_bit);
    for (const auto& entry : fs::directory_iterator(position))
        ASSERT_EQ(::lchown(entry.path().c_str(), kVictim, kVictim), 0);
    fs::create_directories(home);
    Write_File(precious, "keep");
    for (const fs::path& p : {home, precious}) ASSERT_EQ(::chown(p.c_str(), kVictim, kVictim), 0);
    // A link as the other user makes it.
    const auto plant = [&](const fs::path& at) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string id = std::to_string(kOther);
            ::execl(kSetpriv, "setpriv", ("--reuid=" + id).c_str(), ("--regid=" + id).c_str(), "--clear-groups",
                    "/bin/ln", "-s", precious.c_str(), at.c_str(), static_cast<char*>(nullptr));
            ::_exit(98);
        }
        const int status = Wait(pid);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    Start_Options engineer;
    engineer.user = kVictim;
    ASSERT_EQ(Run({"-refresh"}, "good", engineer), 1) << Errors("good");
    ASSERT_NE(Read_File(position / "KNOT_01.OLI").find("Nachweis"), std::string::npos);
    // The earlier report is marked, so that a run that writes the same report again shows.
    Write_File(position / "KNOT_01.OLI", "earlier report");
    const auto earlier = Folder_Contents(position);
    // Every file the run leaves (the position text is only read), the files of the
    // finite-element programs and the lock file, which are there only while a run lasts.
    std::vector<std::string> names;
    for (const auto& [name, text] : earlier)
        if (name != "KNOT_01.TXT") names.push_back(name);
    ASSERT_GE(names.size(), 3u);  // input, print list, plot file
    for (const char* name : {"KNOT_01_FEM.inp", "KNOT_01_FEM.net", "KNOT_01_FEM.fem", "KNOT_01.LCK"}) {
        ASSERT_EQ(earlier.count(name), 0u) << name;
        names.push_back(name);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path at = position / name;
        fs::remove(at);  // the other user cannot remove the engineer's file: the case of a name not yet there
        ASSERT_TRUE(plant(at));
        const auto planted = Folder_Contents(position);
        const int status = Run({"-refresh"}, "planted", engineer);
        const std::string errors = Errors("planted");
        // Refused before the calculation starts (the lock, the input, the print list it opens
        // first): nothing calculated; refused on the way (the finite-element files, the plot
        // file): the run failed, as when the machine fails it. Never the status of a report.
        if (name == "KNOT_01.LCK" || name == "KNOT_01.INP" || name == "KNOT_01.OLI") {
            EXPECT_EQ(status, NOTHING_CALCULATED_STATUS) << errors;
        } else {
            EXPECT_EQ(status, BATCH_MACHINE_FAILURE_STATUS) << errors;
        }
        EXPECT_NE(errors.find(at.string()), std::string::npos) << errors;
        // The input is read first: the planted file's contents are refused as input.
        const std::string why = name == "KNOT_01.INP" ? std::string("kann nicht gelesen werden")
                                                      : "Verknüpfung des Benutzers " + std::to_string(kOther);
        EXPECT_NE(errors.find(why), std::string::npos) << errors;
        EXPECT_EQ(Read_File(precious), "keep");
        EXPECT_TRUE(fs::is_symlink(at));
        EXPECT_EQ(Folder_Contents(position), planted);
        fs::remove(at);
        EXPECT_FALSE(Scratch_Files_Left());
        if (earlier.count(name)) {
            Write_File(at, earlier.at(name));
            ASSERT_EQ(::chown(at.c_str(), kVictim, kVictim), 0);
        }
    }
    // "Daten exportieren" into the shared TEMP, then the end without saving.
    const fs::path exported = temp / "7K-KNOX#export.dat";
    ASSERT_TRUE(plant(exported));
    engineer.events =
        "click 675 92\nkey Return\nmove 1250 25\nmove 1250 26\nclick 1250 26\nclick 600 549\nkey Return\n";
    Run({}, "export", engineer);
    const std::string errors = Errors("export");
    EXPECT_NE(errors.find("die Datei " + exported.string() +
                          " wird nicht geschrieben: an ihrer Stelle steht eine "
                          "Verknüpfung des Benutzers " +
                          std::to_string(kOther)),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Die Daten können nicht exportiert werden!"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("erfolgreich exportiert"), std::string::npos) << errors;
    EXPECT_EQ(Read_File(precious), "keep");
    EXPECT_EQ(Folder_Contents(position), earlier);
    engineer.events.clear();
    // The engineer's own link keeps the report in his home folder.
    const fs::path report = position / "KNOT_01.OLI", kept = home / "KNOT_01.OLI";
    fs::remove(report);
    fs::create_symlink(kept, report);
    ASSERT_EQ(::lchown(report.c_str(), kVictim, kVictim), 0);
    EXPECT_EQ(Run({"-refresh"}, "own", engineer), 1) << Errors("own");
    EXPECT_TRUE(fs::is_symlink(report));
    EXPECT_NE(Read_File(kept).find("Nachweis"), std::string::npos);
    EXPECT_EQ(Read_File(precious), "keep");
}

}  // namespace
