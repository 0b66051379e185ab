// Opening a document with its associated program through xdg-open, with an argument vector.
#include "platform/system/ktwopen.h"

#include "platform/textbytes.h"
#include "platform/system/ktwdesktop.h"
#include "platform/system/ktwpath.h"
#include "platform/system/messages.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string On_Path(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    const std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        const std::string candidate = list.substr(start, end - start) + "/" + name;
        std::error_code ec;
        if (end > start && std::filesystem::is_regular_file(candidate, ec)) return candidate;
        start = end + 1;
    }
    return {};
}

}  // namespace

int KTW_Open_With_Associated_Program(const char* file) {
    std::string path = KTW_Resolve_Path(file ? file : "");
    std::error_code ec;
    // The desktop may hand the file to a viewer that is already running in another folder: it
    // gets the full name, never one relative to this program's current folder.
    if (!path.empty()) {
        const std::filesystem::path full = std::filesystem::absolute(path, ec);
        if (!ec) path = full.lexically_normal().string();
    }
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        PrintMessage("%s%s%s", static_cast<const char*>("Die Datei "_cp), file ? file : "",
                     static_cast<const char*>(" gibt es nicht."_cp));
        return 0;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (KTW_Batch_Mode() || !((display && *display) || (wayland && *wayland))) return 0;
    char program[512] = "xdg-open";
    KTWGetUserString("OpenProgram", program, sizeof program);
    const std::string found = On_Path(program);
    if (found.empty()) {
        std::fprintf(stderr, "ktw: das Programm %s zum Öffnen von Dateien fehlt\n", program);
        return 0;
    }
    const char* argv[] = {found.c_str(), path.c_str(), nullptr};
    return KTWSpawnv(KTW_SPAWN_NOWAIT, found.c_str(), argv) >= 0 ? 1 : 0;
}
