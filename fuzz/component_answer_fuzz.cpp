// libFuzzer target of the component selection's answer file (Read_Belmira_Answer), from a
// memory stream.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "ktwlib/ktwtools.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    KTW_COMPONENT_SELECTION selection{};
    Read_Belmira_Answer(f, &selection);
    // Every text field stays terminated within its size.
    if (!std::memchr(selection.base_path, '\0', sizeof selection.base_path) ||
        !std::memchr(selection.archive_path, '\0', sizeof selection.archive_path))
        __builtin_trap();
    std::fclose(f);
    return 0;
}
