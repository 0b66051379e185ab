/*
 * Settles at program start whether this process goes on or is replaced by the window program.
 * Fenetz_Hand_Over_To asks Fenetz_Window_Wanted, which judges the value found by
 * Fenetz_Window_Option. The same prefix test serves the search and the removal of option words, so
 * both agree on what counts as one.
 */
#include "fenetz/window_start.h"

#include "platform/system/ktwdesktop.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

constexpr const char kWindowOption[] = "--ktw-window=";
// sizeof counts the terminating zero, hence the minus 1: 13 characters, so "--ktw-window=off"
// leaves "off".
constexpr std::size_t kWindowOptionLength = sizeof kWindowOption - 1;

bool Is_Window_Option(const char* word) { return word && std::strncmp(word, kWindowOption, kWindowOptionLength) == 0; }

}  // namespace

std::string Fenetz_Window_Option(int argc, const char* const argv[]) {
    std::string option = "auto";
    // No break on a match: with "--ktw-window=off --ktw-window=on" the later word overwrites the
    // earlier and "on" results.
    for (int i = 1; argv && i < argc; ++i)
        if (Is_Window_Option(argv[i])) option = argv[i] + kWindowOptionLength;
    return option;
}

bool Fenetz_Window_Wanted(int argc, const char* const argv[]) {
    const std::string option = Fenetz_Window_Option(argc, argv);
    if (option == "on") return true;
    return option == "auto" && KTW_Display_Present();
}

std::vector<std::string> Fenetz_Arguments_Without_Window_Option(int argc, const char* const argv[]) {
    std::vector<std::string> rest;
    for (int i = 0; argv && i < argc && argv[i]; ++i)
        if (i == 0 || !Is_Window_Option(argv[i])) rest.emplace_back(argv[i]);
    return rest;
}

void Fenetz_Hand_Over_To(const std::string& window_program, int argc, char* argv[]) {
    if (window_program.empty() || !Fenetz_Window_Wanted(argc, argv)) return;
    // Without the window program (an installation without a window system) the run stays here
    // unannounced: nothing of its result depends on the window.
    if (::access(window_program.c_str(), X_OK) != 0) return;
    ::execv(window_program.c_str(), argv);
    // execv returns only on failure; errno is saved first because later library calls may change
    // it.
    const int error = errno;
    std::fprintf(stderr, "fenetz: %s kann nicht gestartet werden (%s); der Lauf geht ohne Fenster weiter\n",
                 window_program.c_str(), std::strerror(error));
}

std::string Fenetz_Window_Program_Beside_Self() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return "";
    return (self.parent_path() / "fenetz_window").string();
}
