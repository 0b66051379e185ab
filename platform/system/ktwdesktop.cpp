// Desktop services: environment, user settings, processes, files, directory search and the
// current object.
#include "platform/system/ktwdesktop.h"

#include "platform/system/ktwfile.h"
#include "platform/system/ktwpath.h"
#include "platform/textbytes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Starts child programs, waits for them or tracks them, and keeps the process-wide state around
// that: a settings map read at first use, a table of started children and the callbacks that keep
// a window painted. A start without waiting enters the child in the table, where CheckKTWProcess
// and FindKTWWindow poll it later; the waiting variants leave the table alone and return the exit
// code. File copies and captured output go to a scratch file that then replaces the target. A
// directory search collects its matches up front and hands them out one by one until it is closed.
// Settings, table and callbacks each have a mutex; the current object has none.
extern char** environ;

int KTWSetStdioFctPtr(STDIO_FUNCTION_TABLE* table) {
    // Keeps the pointer and not a copy, so the table must live as long as it is in use. Null
    // clears it, and the result is 1 either way.
    KTW_STDIO_FCT = table;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Environment and user settings
// ---------------------------------------------------------------------------------------------

const char* KTWGetEnv(const char* word) {
    // An empty word counts as no word. The text returned belongs to the environment, so a later
    // change of the same word can make the pointer stale.
    if (!word || !*word) return nullptr;
    return std::getenv(word);
}

namespace {

constexpr const char kWindowWord[] = "KTW_WINDOW";
// True while the word stems from KTW_Children_Without_Window(true). Without this mark, a lone call
// with false would also remove a word that the process inherited.
bool window_word_set_here = false;

}  // namespace

// The word "off" decides first, then a display must be named, and last the SDL driver must not be
// one without a screen. DISPLAY=":0" with SDL_VIDEODRIVER=dummy therefore gives false, and an
// empty DISPLAY counts as unset.
bool KTW_Display_Present() {
    const char* word = std::getenv(kWindowWord);
    if (word && std::strcmp(word, "off") == 0) return false;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    if (!(x && *x) && !(wl && *wl)) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !(driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
}

// Children see the word because they are started with this process's environment, so the call must
// come before the start. It also makes KTW_Display_Present return false in this process.
void KTW_Children_Without_Window(bool without) {
    if (without) {
        ::setenv(kWindowWord, "off", 1);
        window_word_set_here = true;
    } else if (window_word_set_here) {
        ::unsetenv(kWindowWord);
        window_word_set_here = false;
    }
}

namespace {

// Folds A to Z by hand, independent of the locale: "Last_Folder" becomes "last_folder", while
// bytes beyond ASCII stay as they are. The key must not be null.
std::string Fold_Key(const char* key) {
    std::string k(key);
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return k;
}

// Load_Once takes no lock, so its caller must hold the mutex. KTWSetUserString changes this map
// and not the file, which is why a reload drops such changes.
struct UserSettings {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, std::string> values;  // folded key -> value

    void Load_Once() {
        if (loaded) return;
        // Marked before the file is opened: a missing DRAM or a missing file counts as loaded too
        // and is not tried again until KTW_Reload_User_Settings.
        loaded = true;
        const char* dram = KTWGetEnv("DRAM");
        if (!dram) return;
        std::ifstream in(std::string(dram) + "/ktwuser.ini");
        std::string line;
        int count = 0;
        // The limit counts lines read, comments and empty ones included, so that a huge file
        // cannot hold up the first access.
        while (count < 10000 && std::getline(in, line)) {
            ++count;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t eq = line.find('=');
            // The first '=' splits the line: "Path=a=b" gives the key "path" with the value "a=b".
            // A line without a key is skipped, blanks around the '=' stay part of key and value,
            // and a key that comes again replaces the earlier value.
            if (eq == std::string::npos || eq == 0 || line[0] == '#' || line[0] == ';') continue;
            values[Fold_Key(line.substr(0, eq).c_str())] = line.substr(eq + 1);
        }
    }
};

UserSettings& Settings() {
    static UserSettings settings;
    return settings;
}

}  // namespace

// An unknown key returns 0 and leaves the buffer as it was. A value that is too long is cut and
// still returns 1: "Bonn" in a buffer of 4 bytes arrives as "Bon".
int KTWGetUserString(const char* key, char* buffer, int buffer_size) {
    if (!key || !*key || !buffer || buffer_size <= 0) return 0;
    UserSettings& s = Settings();
    std::lock_guard lock(s.mutex);
    s.Load_Once();
    auto it = s.values.find(Fold_Key(key));
    if (it == s.values.end()) return 0;
    std::snprintf(buffer, static_cast<size_t>(buffer_size), "%s", it->second.c_str());
    return 1;
}

// Reads nothing itself; the next get or set loads the file again.
void KTW_Reload_User_Settings() {
    UserSettings& s = Settings();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.loaded = false;
}

int KTWSetUserString(const char* key, const char* value) {
    if (!key || !*key) return 0;
    UserSettings& s = Settings();
    std::lock_guard lock(s.mutex);
    // Loaded before the change, because a load that came later would overwrite the new value with
    // the one from the file.
    s.Load_Once();
    // Null removes the key, while "" keeps it with an empty text: KTWGetUserString then returns 0
    // in the first case and 1 in the second.
    if (value) s.values[Fold_Key(key)] = value;
    else s.values.erase(Fold_Key(key));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Processes
// ---------------------------------------------------------------------------------------------

namespace {

// A child started without waiting. Its status counts once ended is true, and stays -1 when another
// wait in the process took the child's result.
struct TrackedChild {
    pid_t pid = -1;
    std::string program;  // file name without folder and ".exe"
    bool ended = false;
    int status = -1;
};

// Says which program opens a window of this title. One title may stand here several times with
// different programs.
struct WindowTitle {
    std::string title;
    std::string program;
};

// Children are appended and not erased, even after they ended: the handle is the index, and a
// removal would make later handles point to other children.
struct ProcessTable {
    std::mutex mutex;
    std::vector<TrackedChild> children;  // index = handle
    std::vector<WindowTitle> titles;

    ProcessTable() {
        // The desktop tools of the system and the windows they open.
        titles = {
            {"KTW - Bauteilauswahl", "Belmira"},
            {"KTW - Planbearbeitung", "DrawMira"},
            {"KTW - Profilmanager", "PROFILE"},
            {"KTW - Profilmanager", "Tarnova"},
            {"KTW - Profilmanager 2.0", "PROFILE"},
            {"KTW - Profilmanager 2.0", "Tarnova"},
            {std::string("KTW - Schnittgrößenauswahl"_cp), "Quandor"},
        };
    }

    // Must hold the mutex.
    void Update(TrackedChild& child) {
        // An ended child must not be waited for again, since its process id is free and may by now
        // belong to another process.
        if (child.ended) return;
        int status = 0;
        // Returns at once, with 0 while the child still runs; then nothing changes here.
        pid_t r = ::waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) {
            child.ended = true;
            child.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        } else if (r < 0 && errno == ECHILD) {
            child.ended = true;  // reaped elsewhere
        }
    }
};

ProcessTable& Processes() {
    static ProcessTable table;
    return table;
}

// "/opt/ktw/Belmira.EXE" gives "Belmira". A name that is just ".exe" stays whole, so that the
// result does not become empty.
std::string Program_Name(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    if (name.size() > 4 && KTW_Names_Equal_Nocase(std::string_view(name).substr(name.size() - 4), ".exe"))
        name.erase(name.size() - 4);
    return name;
}

// An end by signal 15 gives 143, in the manner of the shells, and so looks the same as a program
// that itself returns 143.
int Exit_Code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The argument vector of a start: argv as given, or the path alone.
std::vector<char*> Argument_Vector(const char* path, const char* const argv[]) {
    std::vector<char*> args;
    if (argv) {
        // The texts are not copied, so path and argv must live until the program is started. The
        // cast is needed because the start calls take char*, not const char*.
        for (size_t i = 0; argv[i]; ++i) args.push_back(const_cast<char*>(argv[i]));
    }
    // An argv with no entries gets the path as well, so that the program finds a name in its
    // argv[0].
    if (args.empty()) args.push_back(const_cast<char*>(path));
    args.push_back(nullptr);
    return args;
}

// The child of Start_Program_Own_Group between fork and exec: only async-signal-safe calls.
[[noreturn]] void Exec_in_Own_Group(const char* program, char* const* args, pid_t parent, const sigset_t& mask,
                                    int report_fd, int error_fd) {
    // An exec resets caught signals but lets ignored ones stay ignored. If this program ignored
    // SIGTERM, the child would inherit that and not react when the time limit asks it to end.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &standard, nullptr);
    setpgid(0, 0);
    // The child ends with its parent, also when the parent is killed and can clean up nothing.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal works from the prctl on; for a parent that ended earlier it would not come,
    // but getppid then names another process. Linux ties the signal to the thread that forked, so
    // this thread must outlast the child.
    if (getppid() != parent) _exit(127);  // the parent died before the line above
    // Comes after the three signals have their default action back, so that one of them held since
    // the fork does not run the parent's handler in the child.
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    // The copy made by dup2 is not closed by the exec, although the pipe end it was made from is.
    if (error_fd >= 0 && dup2(error_fd, STDERR_FILENO) < 0) _exit(127);
    execve(program, args, environ);
    // Reached when execve failed, because a successful one does not return.
    const int error = errno;
    (void)!write(report_fd, &error, sizeof error);
    _exit(127);
}

// Starts the program in a process group of its own that ends with this process; the child's
// process id, or -1 with the reason on standard error. error_fd >= 0 becomes the child's
// standard error.
pid_t Start_Program_Own_Group(const std::string& program, const std::vector<char*>& args, int error_fd = -1) {
    // This pipe tells a failed exec from a good one. Both ends close on exec, so a started program
    // leaves the parent an end of file, while a failed exec sends its errno as one int.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        std::fprintf(stderr, "KTWSpawnv: cannot start %s: %s\n", textbytes::Cp_To_Utf8(program).c_str(),
                     std::strerror(errno));
        return -1;
    }
    // No handler of this program may run in the child before exec: signals wait until then.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    // Taken before the fork: the child compares it with getppid, and by the time it could ask for
    // itself the parent might be gone.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) Exec_in_Own_Group(program.c_str(), args.data(), parent, old, report[1], error_fd);
    // Saved at once, because the calls that follow may change errno.
    const int fork_error = errno;
    if (pid > 0) ::setpgid(pid, pid);  // also here, so that the group stands before anyone signals it
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(report[1]);
    int error = pid < 0 ? fork_error : 0;
    if (pid > 0) {
        ssize_t n;
        // The parent has closed its own writing end by now. With that end open, this read would
        // wait forever after a successful exec.
        while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {}
        if (n != static_cast<ssize_t>(sizeof error)) error = 0;  // closed by the exec: started
    }
    ::close(report[0]);
    if (error == 0) return pid;
    // After a failed exec the child has ended with 127 and must be collected here, or it would
    // remain as a zombie.
    if (pid > 0)
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    std::fprintf(stderr, "KTWSpawnv: cannot start %s: %s\n", textbytes::Cp_To_Utf8(program).c_str(),
                 std::strerror(error));
    return -1;
}

// Starts the program (argv as given, or the path alone) without waiting; the child's process id,
// or -1 with the reason on standard error. *program_out gets the resolved path where asked for.
// own_group: the child leads a process group of its own and ends with this process; error_fd >= 0
// then becomes its standard error.
pid_t Start_Program(const char* path, const char* const argv[], std::string* program_out, bool own_group = false,
                    int error_fd = -1) {
    if (!path || !*path) {
        std::fprintf(stderr, "KTWSpawnv: no program given\n");
        return -1;
    }
    const std::string program = KTW_Resolve_Path(path);
    // The program's argv[0] is the path as the caller wrote it; the resolved path serves to find
    // the file.
    std::vector<char*> args = Argument_Vector(path, argv);
    if (program_out) *program_out = program;
    if (own_group) return Start_Program_Own_Group(program, args, error_fd);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message is made from rc and not from
    // errno.
    const int rc = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        std::fprintf(stderr, "KTWSpawnv: cannot start %s: %s\n", textbytes::Cp_To_Utf8(program).c_str(),
                     std::strerror(rc));
        return -1;
    }
    return pid;
}

std::mutex child_wait_mutex;
KTW_CHILD_WAIT child_wait;

// Hands out a copy, so the callbacks run without the mutex held. A wait that has begun keeps its
// callbacks even if KTW_Set_Child_Wait installs others meanwhile.
KTW_CHILD_WAIT Child_Wait() {
    std::lock_guard lock(child_wait_mutex);
    return child_wait;
}

// Gives the keyboard back to the program's window when the wait for a child ends, however it
// ends, if the window had it when the child began.
class Keyboard_Kept {
public:
    // The window is asked once, here. If a callback is missing, no window is open or the keyboard
    // is elsewhere, take_ stays null and the destructor does nothing, so the focus is not taken
    // from another program.
    explicit Keyboard_Kept(const KTW_CHILD_WAIT& wait)
        : take_(wait.window_open && wait.window_open() && wait.has_keyboard && wait.has_keyboard() ? wait.take_keyboard
                                                                                                   : nullptr) {}
    ~Keyboard_Kept() {
        if (take_) take_();
    }
    // A copy would take the keyboard a second time when it is destroyed.
    Keyboard_Kept(const Keyboard_Kept&) = delete;
    Keyboard_Kept& operator=(const Keyboard_Kept&) = delete;

private:
    void (*take_)();
};

}  // namespace

void KTW_Set_Child_Wait(const KTW_CHILD_WAIT& wait) {
    std::lock_guard lock(child_wait_mutex);
    child_wait = wait;
}

// The meaning of the result depends on mode: with KTW_SPAWN_WAIT it is the exit code, otherwise a
// handle from 0 up for CheckKTWProcess. In both cases -1 reports a failure.
int KTWSpawnv(int mode, const char* path, const char* const argv[]) {
    std::string program;
    const pid_t pid = Start_Program(path, argv, &program);
    if (pid < 0) return -1;
    if (mode == KTW_SPAWN_WAIT) {
        // Each way out of the wait below sets this back to -1, because the process id may be given
        // to another process once the child is collected.
        KTW_Note_Waited_Child(pid);
        int status = 0;
        const KTW_CHILD_WAIT window = Child_Wait();
        const Keyboard_Kept keyboard(window);
        if (window.window_open && window.keep_alive && window.window_open()) {
            // The window stays painted while the child runs; its input waits for later.
            for (;;) {
                const pid_t r = ::waitpid(pid, &status, WNOHANG);
                if (r == pid) break;
                if (r < 0 && errno != EINTR) {
                    KTW_Note_Waited_Child(-1);
                    return -1;
                }
                // The loop has no pause of its own, so this call must use up the time; if it
                // returned at once, the loop would load the processor.
                window.keep_alive(50);
            }
            KTW_Note_Waited_Child(-1);
            return Exit_Code(status);
        }
        while (::waitpid(pid, &status, 0) < 0) {
            // A signal handler can interrupt the wait although the child still runs, so EINTR
            // alone leads to another try.
            if (errno != EINTR) {
                KTW_Note_Waited_Child(-1);
                return -1;
            }
        }
        KTW_Note_Waited_Child(-1);
        return Exit_Code(status);
    }
    ProcessTable& table = Processes();
    // Held until the handle is computed. A start in another thread could otherwise append its
    // child in between, and both callers would get the same index.
    std::lock_guard lock(table.mutex);
    TrackedChild child;
    child.pid = pid;
    child.program = Program_Name(program);
    table.children.push_back(child);
    return static_cast<int>(table.children.size() - 1);
}

namespace {

// The child's standard error while it runs: every byte goes on to this process's standard error
// at once, and the last kErrorTextKept bytes are kept for the caller's message.
class Error_Capture {
public:
    static constexpr std::size_t kErrorTextKept = 4096;

    explicit Error_Capture(std::string* text) : text_(text) {
        // Without a text there is no pipe: Child_Fd stays -1, and the child keeps this process's
        // standard error.
        if (!text_) return;
        text_->clear();
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;  // then the child writes to our standard error
        read_fd_ = fds[0];
        write_fd_ = fds[1];
        ::fcntl(read_fd_, F_SETFL, ::fcntl(read_fd_, F_GETFL) | O_NONBLOCK);
    }
    ~Error_Capture() {
        Close_Write_End();
        if (read_fd_ >= 0) ::close(read_fd_);
    }
    Error_Capture(const Error_Capture&) = delete;
    Error_Capture& operator=(const Error_Capture&) = delete;

    int Child_Fd() const { return write_fd_; }
    // After the start: only the child (and what it starts) holds the writing end.
    void Close_Write_End() {
        // Must follow the start, which still needs the descriptor. While this copy is open the
        // pipe has no end of file; the -1 lets the destructor call this again without effect.
        if (write_fd_ >= 0) ::close(write_fd_);
        write_fd_ = -1;
    }
    // Takes what the child has written so far, without waiting.
    void Drain() {
        // The reading end does not block: an empty pipe ends the loop with an error, a closed one
        // with 0. The child's end does block when the pipe is full, so Drain must be called again
        // and again while the child runs.
        if (read_fd_ < 0) return;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(read_fd_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            (void)!::write(STDERR_FILENO, buffer, static_cast<std::size_t>(n));
            text_->append(buffer, static_cast<std::size_t>(n));
            // Cuts at the front, so the latest bytes remain: 4000 bytes kept and 200 new ones make
            // 4200, and the oldest 104 go.
            if (text_->size() > kErrorTextKept) text_->erase(0, text_->size() - kErrorTextKept);
        }
    }

private:
    // Belongs to the caller and must outlive this object.
    std::string* text_;
    int read_fd_ = -1;
    int write_fd_ = -1;
};

}  // namespace

int KTWSpawnv_Wait_Limited(const char* path, const char* const argv[], int limit_seconds, std::string* error_text) {
    // With neither a limit nor a text to collect, the plain wait does; the child then gets no
    // process group of its own.
    if (limit_seconds <= 0 && !error_text) return KTWSpawnv(KTW_SPAWN_WAIT, path, argv);
    Error_Capture errors(error_text);
    const pid_t pid = Start_Program(path, argv, nullptr, true, errors.Child_Fd());
    errors.Close_Write_End();
    if (pid < 0) return -1;
    KTW_Note_Waited_Child(pid, true);
    // A limit of 0 or less reaches this point when an error text is wanted, and then means waiting
    // without end.
    const auto deadline = limit_seconds > 0 ? std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds)
                                            : std::chrono::steady_clock::time_point::max();
    const KTW_CHILD_WAIT window = Child_Wait();
    const Keyboard_Kept keyboard(window);
    const bool keep_painted = window.window_open && window.keep_alive && window.window_open();
    int status = 0;
    int pause_ms = 1;
    for (;;) {
        // Emptied in each round before the look at the child, so that a child that writes much is
        // not held up by a full pipe.
        errors.Drain();
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) {
            KTW_Note_Waited_Child(-1);
            ::kill(-pid, SIGKILL);
            return -1;
        }
        // Asked after waitpid, so a child that has ended just at the limit still returns its exit
        // code.
        if (std::chrono::steady_clock::now() >= deadline) {
            // At the limit the child and whatever it started are asked to end, then ended: none
            // of them may write on behind our back.
            ::kill(-pid, SIGTERM);
            // Two seconds for the child to clean up after SIGTERM. The loop ends sooner when
            // waitpid has collected it.
            const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < grace)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::kill(-pid, SIGKILL);
            // If the loop above already collected the child, this call fails with ECHILD and ends
            // at once; otherwise it collects the child that SIGKILL has just ended.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            KTW_Note_Waited_Child(-1);
            errors.Drain();
            return KTW_SPAWN_TIMED_OUT;
        }
        // An open window stays painted while the child runs (a calculation takes minutes).
        if (keep_painted) window.keep_alive(pause_ms);
        else std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
        // The pause grows 1, 2, 4 and so on to 64 and then stays at 100 ms: a short program is
        // noticed almost at once, and a long one costs about ten looks a second.
        pause_ms = std::min(pause_ms * 2, 100);
    }
    KTW_Note_Waited_Child(-1);
    ::kill(-pid, SIGKILL);  // what the child left running in its group ends with it
    // The child may have written between the last Drain and its end, and that is often the message
    // that matters.
    errors.Drain();
    return Exit_Code(status);
}

int KTWSpawnv_Output_to(const char* path, const char* const argv[], const char* output_path) {
    if (!path || !*path || !output_path || !*output_path) {
        std::fprintf(stderr, "KTWSpawnv: no program or output file given\n");
        return -1;
    }
    const std::string program = KTW_Resolve_Path(path);
    const std::string output = KTW_Resolve_Path(output_path);
    std::vector<char*> args = Argument_Vector(path, argv);
    // The output goes into a new scratch file beside its target, renamed over it when the child
    // has ended: a link or file planted under the output's name is replaced, never followed or
    // emptied. Made here first, so that a folder that cannot be written is told apart from a
    // program that fails.
    const std::size_t slash = output.find_last_of('/');
    // "out/run.log" gives the folder "out", "/run.log" gives "/" and a bare "run.log" gives an
    // empty folder. The scratch file has to lie in the target's folder because a rename does not
    // cross file systems.
    const std::string folder = slash == std::string::npos ? "" : output.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    std::string scratch;
    const int fd = KTW_Make_Scratch_File(folder, "." + name + ".", "", &scratch);
    if (fd < 0) {
        std::fprintf(stderr, "KTWSpawnv: cannot write %s\n", textbytes::Cp_To_Utf8(output).c_str());
        return -1;
    }
    ::fchmod(fd, 0644);
    // Each failure from here on must call this, or the scratch file stays in the folder.
    auto drop_scratch = [&]() {
        ::unlink(scratch.c_str());
        KTW_Forget_Scratch_File(scratch.c_str());
    };
    // Output and error text share one open file and with it one write position, so they follow
    // each other and do not overwrite each other.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, fd, 1);
    ::posix_spawn_file_actions_adddup2(&actions, fd, 2);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fd);
    if (rc != 0) {
        drop_scratch();
        std::fprintf(stderr, "KTWSpawnv: cannot start %s: %s\n", textbytes::Cp_To_Utf8(program).c_str(),
                     std::strerror(rc));
        return -1;
    }
    KTW_Note_Waited_Child(pid);
    const KTW_CHILD_WAIT window = Child_Wait();
    const Keyboard_Kept keyboard(window);
    const bool keep_painted = window.window_open && window.keep_alive && window.window_open();
    int status = 0;
    for (;;) {
        // Without a painted window this blocks and does not return 0, so the keep_alive below is
        // reached just when keep_painted has found the callback set.
        const pid_t r = ::waitpid(pid, &status, keep_painted ? WNOHANG : 0);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) {
            KTW_Note_Waited_Child(-1);
            drop_scratch();
            return -1;
        }
        if (r == 0) window.keep_alive(50);
    }
    KTW_Note_Waited_Child(-1);
    // Done whatever the exit code is, so the output of a program that failed reaches the caller
    // too.
    if (std::rename(scratch.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "KTWSpawnv: cannot write %s: %s\n", textbytes::Cp_To_Utf8(output).c_str(),
                     std::strerror(errno));
        drop_scratch();
        return -1;
    }
    KTW_Forget_Scratch_File(scratch.c_str());
    return Exit_Code(status);
}

// Returns 0 while the child runs and leaves *status alone; 1 means ended. An unknown handle counts
// as ended with status -1, so a caller that polls in a loop does not hang on it. Asking again
// after the end gives the same status.
int CheckKTWProcess(int handle, int* status) {
    ProcessTable& table = Processes();
    std::lock_guard lock(table.mutex);
    if (handle < 0 || static_cast<size_t>(handle) >= table.children.size()) {
        if (status) *status = -1;
        return 1;
    }
    TrackedChild& child = table.children[static_cast<size_t>(handle)];
    table.Update(child);
    if (!child.ended) return 0;
    if (status) *status = child.status;
    return 1;
}

// Touches no window: the result says whether the child still runs, and show_mode has no influence.
int ShowKTWProcessWindow(int handle, int show_mode) { return CheckKTWProcess(handle, nullptr) == 0 ? 1 : 0; }

int FindKTWWindow(const char* title, int title_length) {
    if (!title) return 0;
    // Looks at the tracked children and not at real windows: the title leads to program names, and
    // a running child of such a name counts as the window. A child started with a wait is not in
    // the table and so is not found.
    std::string_view query(title);
    if (title_length > 0 && static_cast<size_t>(title_length) < query.size())
        query = query.substr(0, static_cast<size_t>(title_length));
    // An empty query would be the beginning of every title and so match each of them.
    if (query.empty()) return 0;
    ProcessTable& table = Processes();
    std::lock_guard lock(table.mutex);
    for (const WindowTitle& w : table.titles) {
        // The beginning is enough: "KTW - Profilmanager" also fits "KTW - Profilmanager 2.0".
        // Upper and lower case count here, unlike in the program name below.
        if (std::string_view(w.title).substr(0, query.size()) != query) continue;
        for (TrackedChild& child : table.children) {
            if (!KTW_Names_Equal_Nocase(child.program, w.program)) continue;
            table.Update(child);
            if (!child.ended) return 1;
        }
    }
    return 0;
}

void KTW_Register_Window_Title(const char* title, const char* program_name) {
    if (!title || !*title || !program_name || !*program_name) return;
    ProcessTable& table = Processes();
    std::lock_guard lock(table.mutex);
    for (WindowTitle& w : table.titles)
        if (w.title == title && KTW_Names_Equal_Nocase(w.program, program_name)) return;
    // Stored without folder and ".exe", the form a tracked child has, because FindKTWWindow
    // compares the two names.
    table.titles.push_back({title, Program_Name(program_name)});
}

namespace {
std::atomic<long long> slept_ms{0};
}  // namespace

void KTWSleep(int ms) {
    if (ms <= 0) return;
    // Adds the time asked for, before the sleep and summed over all threads; the real sleep may
    // last longer.
    slept_ms += ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long long KTW_Slept_Milliseconds() { return slept_ms.load(); }

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

int KTWCopyFile(const char* source, const char* target, int flag) {
    if (!source || !*source || !target || !*target) return 0;
    const std::string from = KTW_Resolve_Path(source);
    const std::string to = KTW_Resolve_Path(target);
    struct stat st;
    // stat follows links, so a link to a regular file can be copied, while a folder or a device is
    // refused.
    if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    struct stat tt;
    if (::stat(to.c_str(), &tt) == 0) {
        // Any flag but 0 protects an existing target. As this is asked first, copying a file onto
        // itself gives 0 with the flag and 1 without it.
        if (flag != 0) return 0;
        // Device and inode are compared instead of the paths, which also catches two names of one
        // file, such as a link.
        if (st.st_dev == tt.st_dev && st.st_ino == tt.st_ino) return 1;  // a file onto itself
    }
    // Copy into a scratch file next to the target, then rename: no partial target on failure.
    FILE* in = std::fopen(from.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "%s: die Datei %s kann nicht gelesen werden: %s\n", program_invocation_short_name,
                     textbytes::Cp_To_Utf8(from).c_str(), std::strerror(errno));
        return 0;
    }
    FILE* out = KTW_Open_Replacement(to.c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return 0;
    }
    ::fchmod(KTW_Replacement_Descriptor(out), st.st_mode & 07777);
    char buffer[65536];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
    }
    // fread returns 0 at the end of the file as well as on an error, so without this question a
    // source read in part would replace the target.
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    // A read error leaves the target alone; a write error is named by the commit.
    if (!ok && std::ferror(out) == 0) {
        KTW_Discard_Replacement(out);
        return 0;
    }
    return KTW_Commit_Replacement(out) == 0 ? 1 : 0;
}

int KTWRemoveFile(const char* name) {
    if (!name || !*name) return 0;
    const std::string path = KTW_Resolve_Path(name);
    struct stat st;
    // A missing file and a folder both give 0; a caller cannot tell them from a failed removal.
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return ::unlink(path.c_str()) == 0 ? 1 : 0;
}

namespace {

struct FindMatch {
    std::string name;
    unsigned attributes;
    long long size;
};

// The result of one search, filled completely before the first match is handed out, so files made
// or removed later do not change it. The record's state pointer owns it.
struct FindState {
    std::vector<FindMatch> matches;
    size_t next = 0;
};

int Fill_Next(DOS_FIND_RECORD* record) {
    auto* state = static_cast<FindState*>(record->state);
    // A null state, as after a failed or closed search, gives -1. At the end of the list the
    // record keeps its last match and its state, so DOSFindClose is still needed.
    if (!state || state->next >= state->matches.size()) return -1;
    const FindMatch& m = state->matches[state->next++];
    std::snprintf(record->name, sizeof record->name, "%s", m.name.c_str());
    record->attributes = m.attributes;
    record->size = m.size;
    return 0;
}

int Find_First(const char* pattern, DOS_FIND_RECORD* record, bool directories) {
    if (!record) return -1;
    record->name[0] = '\0';
    record->attributes = 0;
    record->size = 0;
    // An earlier search in this record is dropped without being freed, so DOSFindClose must come
    // before the record is used again.
    record->state = nullptr;
    if (!pattern || !*pattern) return -1;
    const std::string mapped = KTW_Map_Path(pattern);
    const size_t slash = mapped.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : mapped.substr(0, slash + 1);
    const std::string name_pattern = slash == std::string::npos ? mapped : mapped.substr(slash + 1);
    if (name_pattern.empty()) return -1;
    if (folder != "." && folder != "/") folder = KTW_Resolve_Path(folder);

    auto state = std::make_unique<FindState>();
    std::error_code ec;
    // With the error code the iterator does not throw: a folder that is missing or cannot be read
    // ends the loop, and with no matches the result is -1.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!KTW_Wildcard_Match(name_pattern, name)) continue;
        std::error_code sec;
        const bool is_dir = it->is_directory(sec);
        const bool is_file = it->is_regular_file(sec);
        // An entry that is neither a folder nor a regular file, such as a socket, is left out of
        // both kinds of search.
        if (directories ? !is_dir : !is_file) continue;
        long long size = is_file ? static_cast<long long>(it->file_size(sec)) : 0;
        state->matches.push_back(
            {name, is_dir ? unsigned{KTW_FIND_ATTR_DIRECTORY} : unsigned{KTW_FIND_ATTR_NORMAL}, sec ? 0 : size});
    }
    if (state->matches.empty()) return -1;
    // The file system gives entries in no fixed order; sorting by bytes makes the sequence
    // repeatable, with "B" before "a".
    std::sort(state->matches.begin(), state->matches.end(),
              [](const FindMatch& a, const FindMatch& b) { return a.name < b.name; });
    // From here the record owns the list. The returns above leave it to the unique_ptr, so a
    // search without matches needs no close.
    record->state = state.release();
    return Fill_Next(record);
}

}  // namespace

int DOSFindFirstFile(const char* pattern, DOS_FIND_RECORD* record) { return Find_First(pattern, record, false); }

int DOSFindFirstDirectory(const char* pattern, DOS_FIND_RECORD* record) { return Find_First(pattern, record, true); }

int DOSFindNext(DOS_FIND_RECORD* record) {
    if (!record) return -1;
    return Fill_Next(record);
}

int DOSFindClose(DOS_FIND_RECORD* record) {
    if (!record) return 0;
    // Deleting null does nothing, so closing twice or after a failed search does no harm.
    delete static_cast<FindState*>(record->state);
    record->state = nullptr;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Current object
// ---------------------------------------------------------------------------------------------

namespace {

// The current object is set at start-up, before other threads run; reads hand out pointers
// into it, as the callers expect from the environment.
KTW_CURRENT_OBJECT& Current() {
    static KTW_CURRENT_OBJECT object;
    return object;
}

std::string With_Trailing_Separator(std::string folder) {
    // "data" becomes "data/", while an empty folder stays empty; CurOb_Privat_Datapath relies on
    // that to return null for it.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

bool Parse_Int(std::string_view text, int* value) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
    // The whole text must be a number in the range of int: "12" passes, while "12a", "+5" and an
    // empty text fail. *value may already be changed on failure, as with "12a", so callers must
    // not use it then.
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

}  // namespace

int CurOb_Application_Number() { return Current().application_number; }
int CurOb_Object_Id() { return Current().object_id; }
const char* CurOb_Privat_Datapath() {
    // No folder is reported as null, whereas the names below come back as empty texts. The
    // pointers hold until the current object is set again.
    const std::string& p = Current().privat_datapath;
    return p.empty() ? nullptr : p.c_str();
}
const char* CurOb_Basicname() { return Current().basicname.c_str(); }
const char* CurOb_Filername() { return Current().filername.c_str(); }
const char* CurOb_Suffixname() { return Current().suffixname.c_str(); }
const char* CurOb_Programname() { return Current().programname.c_str(); }
const char* CurOb_Programstring() { return Current().programstring.c_str(); }
const char* CurOb_Versionstring() { return Current().versionstring.c_str(); }

void KTW_Set_Current_Object(const KTW_CURRENT_OBJECT& object) {
    Current() = object;
    // The path is set a second time with its separator, so that a file name can be appended to it
    // directly.
    Current().privat_datapath = With_Trailing_Separator(object.privat_datapath);
}

KTW_CURRENT_OBJECT KTW_Get_Current_Object() { return Current(); }

void KTW_Set_Application_Number(int number) { Current().application_number = number; }

int KTW_Take_Object_Args(int argc, const char* const argv[], KTW_CURRENT_OBJECT* object_out,
                         std::vector<std::string>* rest) {
    if (!object_out) return -1;
    // Work goes on in a copy that is written back at the end, so a wrong option leaves the
    // caller's object as it was, even if options before it were good.
    KTW_CURRENT_OBJECT object = *object_out;
    std::vector<std::string> others;
    for (int i = 0; i < argc && argv && argv[i]; ++i) {
        std::string_view arg(argv[i]);
        // The '=' is part of the option, so "--object=" does not match "--object-id=7".
        auto value_of = [&](std::string_view option, std::string_view* value) {
            if (arg.substr(0, option.size()) != option) return false;
            *value = arg.substr(option.size());
            return true;
        };
        std::string_view value;
        // From index 1 on, because argv[0] is the program's name and passes to the rest whatever
        // it looks like.
        if (i > 0 && value_of("--object=", &value)) {
            std::string mapped = KTW_Map_Path(value);
            size_t slash = mapped.rfind('/');
            std::string name = slash == std::string::npos ? mapped : mapped.substr(slash + 1);
            // "--object=data/p1" gives the folder "data/" and the name "p1", and "p1" alone gives
            // "./" and "p1". "data/" has no name and is refused.
            if (name.empty()) {
                std::fprintf(stderr, "--object needs <folder>/<name>\n");
                if (rest) rest->clear();
                return -1;
            }
            object.basicname = name;
            object.privat_datapath = slash == std::string::npos ? std::string("./") : mapped.substr(0, slash + 1);
        } else if (i > 0 && value_of("--object-id=", &value)) {
            if (!Parse_Int(value, &object.object_id)) {
                std::fprintf(stderr, "--object-id needs a whole number\n");
                if (rest) rest->clear();
                return -1;
            }
        } else if (i > 0 && value_of("--application=", &value)) {
            if (!Parse_Int(value, &object.application_number)) {
                std::fprintf(stderr, "--application needs a whole number\n");
                if (rest) rest->clear();
                return -1;
            }
        } else if (i > 0 && value_of("--version=", &value)) {
            object.versionstring = std::string(value);
        } else {
            // Keeps the order and the program's name in front, so the rest can be read like an
            // argument list of its own.
            others.emplace_back(arg);
        }
    }
    *object_out = std::move(object);
    if (rest) *rest = std::move(others);
    return 0;
}
