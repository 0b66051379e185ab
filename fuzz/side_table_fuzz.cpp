// libFuzzer target of the message side table of the print list ("#SHOWTABLE" block) as the
// table sheet reads it back.
#include "platform/vemogrft/vemogrft.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    while (OLI_TABLE* table = readOLITableFromFILE(f)) {
        for (int i = 0; i < table->row_count; ++i)
            if (!table->rows[i]) __builtin_trap();
        deleteOLITable(table);
    }
    std::fclose(f);
    return 0;
}
