// libFuzzer target of the picture information the picture tool answers with.
#include "printlist/oliwriter.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    OLI_PICTURE_INFO info;
    Read_OLI_Picture_Info(f, &info);
    if (std::memchr(info.name, 0, sizeof info.name) == nullptr) __builtin_trap();
    std::fclose(f);
    return 0;
}
