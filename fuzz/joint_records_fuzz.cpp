// libFuzzer target of the joint records of the steel library: the T-stub record
// (Read_TStub_Record) and the base-plate record (Read_Base_Plate_Record), each from a memory
// stream of the same bytes.
#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "stahl_ec3/joint_base_plate.h"
#include "stahl_ec3/joint_tstub_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        static TSTUB_RECORD t;
        Init_TStub_Record(&t);
        Read_TStub_Record(f, &t);
        std::fclose(f);
    }
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        static BASE_PLATE_RECORD r;
        Init_Base_Plate_Record(&r);
        Read_Base_Plate_Record(f, &r);
        std::fclose(f);
    }
    return 0;
}
