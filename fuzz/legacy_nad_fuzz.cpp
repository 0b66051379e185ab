// libFuzzer target of the older national-annex file <DRAM>/NADs-EC2.DEF (list and blocks).
#include "nad/nad_legacy.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs once per process: DRAM points to this folder before the first read, and later inputs
    // only replace the file in it.
    static const std::filesystem::path dram = [] {
        const auto d = fuzz_input::Scratch_Folder() / "dram_legacy";
        std::filesystem::create_directories(d);
        ::setenv("DRAM", d.c_str(), 1);
        return d;
    }();
    if (!fuzz_input::Write_File(dram / "NADs-EC2.DEF", data, size)) return 0;
    // Forgotten before the read and again after it, so that no list is carried from one input to
    // the next.
    Forget_Legacy_NAD_List();
    Read_Legacy_NAD_List();
    (void)Get_Legacy_NAD_Name();
    Forget_Legacy_NAD_List();
    return 0;
}
