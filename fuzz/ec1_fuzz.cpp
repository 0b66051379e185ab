// libFuzzer target of the EC1 table files: the same bytes as the table definition file
// (%DATA%/NAD/WUSL-Tabs.def) and as a value set read into the tables it defined.
#include "nad/nad_ec1.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        const auto d = fuzz_input::Scratch_Folder() / "data";
        std::filesystem::create_directories(d / "NAD");
        setenv("DATA", d.c_str(), 1);
        return d;
    }();
    if (!fuzz_input::Write_File(folder / "NAD" / "WUSL-Tabs.def", data, size)) return 0;
    NAD_EC1_BLOCK block{};
    Load_WUSL_Tables(&block);
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        Read_EC1_Values(f, &block);
        std::fclose(f);
    }
    Free_WUSL_Tables(&block);
    return 0;
}
