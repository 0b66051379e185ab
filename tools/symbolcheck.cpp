/*
 * Finds external symbols that more than one object defines across a set of static libraries. Each
 * library is listed by nm in a child process; the listing comes back through a pipe and is sorted
 * into a map from symbol to its defining places. Map entries with two or more places become report
 * lines, in the order of the raw symbol names. A library whose listing failed adds a line of its
 * own and the check goes on, so an empty result means that each listing was read and no clash was
 * found.
 */
#include "tools/symbolcheck.h"

#include <cxxabi.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    // Stays -1 when the pipe or the spawn fails, so such a run counts as failed like a non-zero
    // exit of nm.
    int status = -1;
    std::string out;
};

// nm with an argument vector; its standard output in full.
Run Run_nm(const std::string& library) {
    Run run;
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    std::vector<std::string> words = {"nm", "--defined-only", "--extern-only", "--format=posix", library};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "nm", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    if (spawned == 0) {
        char buffer[65536];
        // Reading ends once no write end is open, hence the parent closed its own copy first.
        // Waiting before reading could hang, as nm would block on a full pipe.
        for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) run.out.append(buffer, n);
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    ::close(pipe_fds[0]);
    return run;
}

std::string Readable(const std::string& name) {
    int status = 0;
    // The demangler returns a malloc buffer, so std::free releases it.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) + " (" + name + ")" : name;
}

std::string Base_Name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<std::string> Find_Duplicate_Symbols(const std::vector<std::string>& libraries) {
    std::vector<std::string> faults;
    std::map<std::string, std::vector<std::string>> homes;  // symbol -> library[object]
    for (const std::string& library : libraries) {
        const Run run = Run_nm(library);
        if (run.status != 0) {
            faults.push_back("nm cannot read " + library);
            continue;
        }
        std::istringstream lines(run.out);
        std::string object = "?";
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            // "lib.a[object.o]:" opens the list of one object.
            if (line.back() == ':') {
                // For "lib.a[foo.o]:" the size is 13 and open is 5, so 13 - 5 - 3 = 5 characters
                // give "foo.o"; the 3 covers both brackets and the colon.
                const std::size_t open = line.find('[');
                object = open == std::string::npos ? line.substr(0, line.size() - 1)
                                                   : line.substr(open + 1, line.size() - open - 3);
                continue;
            }
            std::istringstream words(line);
            std::string name, type;
            if (!(words >> name >> type) || type.size() != 1) continue;
            // Strong definitions in text, data, read-only data and bss; weak (W, V), unique (u)
            // and common (C) symbols may be defined more than once.
            static const std::string kStrong = "TDBRGS";
            if (kStrong.find(type[0]) == std::string::npos) continue;
            homes[name].push_back(Base_Name(library) + "[" + object + "]");
        }
    }
    for (const auto& [name, where] : homes) {
        if (where.size() < 2) continue;
        std::string line = Readable(name) + " is defined in";
        for (const std::string& w : where) line += " " + w;
        faults.push_back(line);
    }
    return faults;
}
