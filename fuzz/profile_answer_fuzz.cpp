// libFuzzer target of the answer file of the profile manager (the chosen profile's name).
#include "vemoextr/profil_manager.h"

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz_input::Scratch_Folder() / "PROFIL";
    if (!fuzz_input::Write_File(path, data, size)) return 0;
    char answer[101];
    std::memset(answer, 'x', sizeof answer);
    Read_Profile_Manager_Answer(path.c_str(), answer);
    if (std::memchr(answer, 0, sizeof answer) == nullptr) __builtin_trap();
    return 0;
}
