// libFuzzer target of the national-annex parameter-set file (every section).
#include "nad/nad_file.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "nad/nad_ec1.h"
#include "nad/nad_record.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    auto record = std::make_unique<NAD_RECORD>();
    // The record is reset before the read, so sections absent from the input leave defined values.
    Reset_NAD_Record(record.get());
    Read_NAD_File(f, record.get());
    std::fclose(f);
    // Must come before the return, where the unique_ptr destroys the record that holds ec1.
    Free_WUSL_Tables(&record->ec1);
    return 0;
}
