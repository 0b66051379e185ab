// libFuzzer target of the ASCII force import: the rows of a keyword section with their labels
// (Read_Keyword_Section_Rows_from_File) as the import reads them, and without labels, from a
// memory stream. Every value taken must be finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/keysection.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    constexpr int kRows = 200, kColumns = 3, kLabel = 41;
    std::vector<double> values(kRows * kColumns);
    std::vector<char> labels(kRows * kLabel);
    for (char key : {'S', 'K'}) {
        int rows = 0;
        Read_Keyword_Section_Rows_from_File(f, values.data(), &rows, kColumns, kColumns, kRows,
                                            key == 'S' ? labels.data() : nullptr, kLabel, key);
        if (rows < 0 || rows > kRows) __builtin_trap();
        for (int i = 0; i < rows * kColumns; ++i)
            if (!std::isfinite(values[static_cast<std::size_t>(i)])) __builtin_trap();
    }
    std::fclose(f);
    return 0;
}
