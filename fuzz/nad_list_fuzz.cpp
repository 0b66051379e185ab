// libFuzzer target of the heads of the user's national-annex sets <DRAM>/NADS/<n>.NAD as the
// list of sets reads them (first line skipped, flag, «name»). The input is split at its first
// zero byte into the files 1.NAD and 2.NAD.
#include "nad/nad.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path nads = [] {
        const auto d = fuzz_input::Scratch_Folder() / "dram_list";
        std::filesystem::create_directories(d / "NADS");
        ::setenv("DRAM", d.c_str(), 1);
        return d / "NADS";
    }();
    const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t first = zero ? static_cast<size_t>(zero - data) : size;
    if (!fuzz_input::Write_File(nads / "1.NAD", data, first)) return 0;
    std::filesystem::remove(nads / "2.NAD");
    if (zero && !fuzz_input::Write_File(nads / "2.NAD", zero + 1, size - first - 1)) return 0;
    Forget_NAD_State();
    Read_NAD_List();
    const NAD_LIST* list = Get_NAD_List();
    if (list && (list->count < 0 || list->count > NAD_LIST_CAPACITY)) __builtin_trap();
    Forget_NAD_State();
    return 0;
}
