// The main window of knotenblech in a real window on an X server (run under xvfb-run): xdotool
// types a plate thickness of 25 mm on the plate page, ends with "Ende", "speichern ohne zu
// rechnen", OK, and the input file equals the one the same script gives headless. The driver
// waits for the program's "ktw: wartet auf Eingabe <n>" lines instead of sleeping (as the
// window tests of the platform and of the sheet kit do).
#include <gtest/gtest.h>
#include "tests/test_support.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int kGuardSeconds = 60;

pid_t Spawn(const std::vector<std::string>& args, int stderr_fd) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, 2);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Wait_Exit(pid_t pid) {
    int status = 0;
    for (int k = 0; k < kGuardSeconds * 10; ++k) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

struct Program {
    pid_t pid = -1;
    int err = -1;
    std::string text;
    long waits = 0;
    ~Program() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (err >= 0) close(err);
    }
    // Reads standard error until a wait numbered above `after` is announced.
    bool Wait_For_Wait(long after) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGuardSeconds);
        while (std::chrono::steady_clock::now() < end) {
            size_t at = 0;
            while ((at = text.find("ktw: wartet auf Eingabe ", at)) != std::string::npos) {
                at += 24;
                waits = std::max(waits, std::strtol(text.c_str() + at, nullptr, 10));
            }
            if (waits > after) return true;
            pollfd p{err, POLLIN, 0};
            if (poll(&p, 1, 200) > 0) {
                char buffer[4096];
                const ssize_t n = read(err, buffer, sizeof buffer);
                if (n <= 0) return false;
                text.append(buffer, static_cast<size_t>(n));
            }
        }
        return false;
    }
};

std::string Name_Of(Display* x, Window w) {
    char* name = nullptr;
    std::string result;
    if (XFetchName(x, w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// The first window whose title begins with the prefix.
Window Find(Display* x, Window root, const std::string& prefix) {
    Window r, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(x, root, &r, &parent, &children, &n)) return 0;
    Window found = 0;
    for (unsigned k = 0; k < n && !found; ++k)
        found = Name_Of(x, children[k]).rfind(prefix, 0) == 0 ? children[k] : Find(x, children[k], prefix);
    if (children) XFree(children);
    return found;
}

int Ignore_X_Error(Display*, XErrorEvent*) { return 0; }

struct Position {
    fs::path root, stage, folder;
    std::string base;
    std::string skip;
    explicit Position(const std::string& name) {
        const char* test_tmp = std::getenv("KB_TEST_TMP");
        if (!test_tmp) {
            skip = "KB_TEST_TMP not set";
            return;
        }
        stage = fs::path(test_tmp).parent_path() / "stage";
        root = fs::path(test_tmp) / ("window_xvfb_" + name + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        folder = root / "dram" / "example";
        fs::create_directories(folder);
        fs::create_directories(root / "temp");
        base = (folder / "KNOT").string();
        std::ofstream(folder / "KNOT_01.TXT") << "Beispiel\n1\nKnotenblech Beispielanschluss\n";
    }
    void Environment() const {
        ::setenv("EXEC", (stage / "exec").string().append("/").c_str(), 1);
        ::setenv("DATA", (stage / "data").string().append("/").c_str(), 1);
        ::setenv("DRAM", (root / "dram").string().append("/").c_str(), 1);
        ::setenv("TEMP", (root / "temp").string().append("/").c_str(), 1);
    }
    std::vector<std::string> Command(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {(stage / "exec" / "knotenblech").string()};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--object=" + base, base, "0", "1", "1"});
        return args;
    }
};

TEST(MainWindow, XdotoolTypesAThicknessAndSavesAsTheScriptDoes) {
    Display* x = nullptr;
    for (int k = 0; k < kGuardSeconds * 10 && !x; ++k) {
        x = XOpenDisplay(nullptr);
        if (!x) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(x, nullptr) << "no X server (run under xvfb-run)";
    XSetErrorHandler(Ignore_X_Error);

    // The same steps for both runs: the thickness field, 25, Return, a click on an empty spot of
    // the page, "Ende", "speichern ohne zu rechnen", OK.
    struct Step {
        std::vector<std::string> xdotool;
        std::string script;
    };
    const std::vector<Step> steps = {
        {{"mousemove", "--window", "W", "145", "371", "click", "1"}, "click 145 371\n"},
        {{"type", "25"}, "text 25\n"},
        {{"key", "Return"}, "key Return\n"},
        {{"mousemove", "--window", "W", "400", "960", "click", "1"}, "click 400 960\n"},
        {{"mousemove", "--window", "W", "1250", "26", "click", "1"}, "click 1250 26\n"},
        {{"mousemove", "--window", "W", "600", "519", "click", "1"}, "click 600 519\n"},
        {{"key", "Return"}, "key Return\n"},
    };

    Position headless("headless");
    if (!headless.skip.empty()) GTEST_SKIP() << headless.skip;
    ASSERT_TRUE(fs::exists(headless.stage / "exec" / "knotenblech")) << headless.stage;
    headless.Environment();
    ASSERT_EQ(Wait_Exit(Spawn(headless.Command({"--write-example"}), -1)), 0);
    const std::string start = Read_File(headless.folder / "KNOT_01.INP");
    std::string script;
    for (const Step& s : steps) script += s.script;
    std::ofstream(headless.root / "events.txt") << script;
    const pid_t h =
        Spawn(headless.Command({"--ktw-window=off", "--ktw-events=" + (headless.root / "events.txt").string()}), -1);
    ASSERT_GT(h, 0);
    EXPECT_EQ(Wait_Exit(h), 1);
    const std::string expected = Read_File(headless.folder / "KNOT_01.INP");
    ASSERT_NE(expected, start);
    ASSERT_NE(expected.find("\n 25.000000 200.000000 300.000000\n"), std::string::npos);

    Position window("window");
    window.Environment();
    ASSERT_EQ(Wait_Exit(Spawn(window.Command({"--write-example"}), -1)), 0);
    ASSERT_EQ(Read_File(window.folder / "KNOT_01.INP"), start);
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    Program program;
    program.pid = Spawn(window.Command({"--ktw-window=on"}), fds[1]);
    close(fds[1]);
    program.err = fds[0];
    ASSERT_GT(program.pid, 0);
    ASSERT_TRUE(program.Wait_For_Wait(0)) << program.text;
    Window w = 0;
    for (int k = 0; k < kGuardSeconds * 10 && !w; ++k) {
        w = Find(x, DefaultRootWindow(x), "Position ");
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_NE(w, 0u) << program.text;
    const std::string id = std::to_string(w);
    for (size_t k = 0; k < steps.size(); ++k) {
        const long before = program.waits;
        std::vector<std::string> all = {"xdotool"};
        for (const std::string& word : steps[k].xdotool) all.push_back(word == "W" ? id : word);
        const pid_t tool = Spawn(all, -1);
        ASSERT_GT(tool, 0);
        const int code = Wait_Exit(tool);
        if (k + 1 == steps.size()) break;  // the last step ends the program; its window may be gone
        ASSERT_EQ(code, 0) << steps[k].script << "\n" << program.text;
        ASSERT_TRUE(program.Wait_For_Wait(before)) << steps[k].script << "\n" << program.text;
    }
    EXPECT_EQ(Wait_Exit(program.pid), 1) << program.text;
    program.pid = -1;
    EXPECT_EQ(Read_File(window.folder / "KNOT_01.INP"), expected);
    XCloseDisplay(x);
    std::error_code ec;
    fs::remove_all(headless.root, ec);
    fs::remove_all(window.root, ec);
}

}  // namespace
