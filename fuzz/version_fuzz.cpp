// libFuzzer target of the program folder's VERSION file (version text and its patch lines).
#include "nad/nad_standards.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path exec = [] {
        const auto e = fuzz_input::Scratch_Folder() / "exec";
        std::filesystem::create_directories(e / "7K-KBX42");
        ::setenv("EXEC", e.c_str(), 1);
        return e;
    }();
    if (!fuzz_input::Write_File(exec / "7K-KBX42" / "VERSION", data, size)) return 0;
    const char* version = Read_Program_Version("7K-KBX42");
    if (version && std::strlen(version) > 255) __builtin_trap();
    return 0;
}
