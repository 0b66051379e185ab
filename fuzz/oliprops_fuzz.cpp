// libFuzzer target of the print-control record as the input file embeds it.
#include "stahl_ec3/oliprops.h"

#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    OLIPROPS_RECORD rec{};
    Init_Oliprops_Record(&rec);
    Read_Oliprops_Record(f, &rec);
    Init_Oliprops_Record(&rec);  // frees the remarks read
    std::fclose(f);
    return 0;
}
