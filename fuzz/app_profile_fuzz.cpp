// libFuzzer target of the application profiles <EXEC>/<folder>/APP<nnnn>.DEF.
#include "nad/nad_profiles.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initialiser runs once per process, so the folder and EXEC are in place before the first
    // read and stay for every later input.
    static const std::filesystem::path exec = [] {
        const auto e = fuzz_input::Scratch_Folder() / "exec";
        std::filesystem::create_directories(e / "7K-KBX42");
        ::setenv("EXEC", e.c_str(), 1);
        return e;
    }();
    if (!fuzz_input::Write_File(exec / "7K-KBX42" / "APP0731.DEF", data, size)) return 0;
    Forget_Application_Profiles();
    Read_Application_Profiles();
    // Both loops start at -1 and the slots run up to NAD_RULE_SLOTS itself, so indexes just
    // outside the slot range are asked too.
    for (int slot = -1; slot <= NAD_RULE_SLOTS; ++slot)
        for (int position = -1; position < 80; ++position) (void)Is_NAD_Rule_Shown(slot, position);
    (void)Use_NAD_Rule_Filter();
    (void)Get_Application_Number();
    Forget_Application_Profiles();
    return 0;
}
