// libFuzzer target of the plate-outline coordinates: an outline text file as the outline import
// reads its pairs (Read_Outline_Pairs), from a memory stream.
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_outline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    double x[MODEL_MAX_OUTLINE], y[MODEL_MAX_OUTLINE];
    const int n = Read_Outline_Pairs(f, x, y);
    if (n < 0 || n > MODEL_MAX_OUTLINE) __builtin_trap();
    std::fclose(f);
    return 0;
}
