// libFuzzer target of the comment text blocks ("TXB<length>" and its chunks, Read_Text_Block),
// read one after the other from a memory stream until none is left.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_input.h"
#include "ktwlib/ktwtext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    for (int i = 0; i < 64 && !std::feof(f); ++i) {
        char* text = Read_Text_Block(f);
        if (text) {
            // The text never holds more than the file did.
            if (std::strlen(text) > size) __builtin_trap();
            Free_Text_Block(text);
        }
    }
    std::fclose(f);
    return 0;
}
