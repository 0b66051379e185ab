// libFuzzer target of the user settings file <DRAM>/ktwuser.ini ("key=value" lines).
#include "platform/system/ktwdesktop.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process, so all inputs share one folder and one DRAM value.
    static const std::filesystem::path dram = [] {
        const auto d = fuzz_input::Scratch_Folder() / "dram_settings";
        std::filesystem::create_directories(d);
        ::setenv("DRAM", d.c_str(), 1);
        return d;
    }();
    if (!fuzz_input::Write_File(dram / "ktwuser.ini", data, size)) return 0;
    // The file has just been rewritten, so the settings are reloaded before the lookups.
    KTW_Reload_User_Settings();
    char value[64];
    for (const char* key : {"FEM_Wartezeit", "a", "Profilmanager", "x y"}) {
        // A key that is found must end within the 64 bytes; one not found is not checked.
        if (KTWGetUserString(key, value, sizeof value) && std::memchr(value, 0, sizeof value) == nullptr)
            __builtin_trap();
    }
    KTW_Reload_User_Settings();
    return 0;
}
