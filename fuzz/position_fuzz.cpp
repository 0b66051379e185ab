// libFuzzer target of the position text file (number and title of the component).
#include "printlist/oliside.h"

#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto path = fuzz_input::Scratch_Folder() / "KNOT_01.TXT";
    if (!fuzz_input::Write_File(path, data, size)) return 0;
    if (Read_Position_Text_File_Path(path.c_str()) == 0) {
        // The fields are always terminated within their size.
        if (std::memchr(position_title.id, 0, sizeof position_title.id) == nullptr ||
            std::memchr(position_title.title, 0, sizeof position_title.title) == nullptr)
            __builtin_trap();
    }
    return 0;
}
