// libFuzzer target of the input file: the model part with every embedded record (Read_Model)
// and the block of the national-annex set behind it, as Read_Model_File reads them, from a
// memory stream: no file is written and no scratch model made, so that thousands of inputs a
// second are read.
#include "stahl_ec3/knotenblech/knotenblech.h"

#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "nad/nad.h"
#include "nad/nad_legacy.h"
#include "printlist/oliverdict.h"

namespace {

// One instance serves every run (its result blocks are sized by what they hold, so the record
// takes some 30 KB and its clearing costs little). Read_Model starts with Init_Model, which frees
// what the previous run left in it.
KNOTENBLECH_MODEL& Model() {
    static KNOTENBLECH_MODEL* model = new KNOTENBLECH_MODEL();
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    batch_mode = 1;  // no message boxes
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    if (Read_Model(f, &Model()) == 0) {
        if (Read_ACTIV_NAD_EC2(f) == 1) Set_NAD_by_Name(Get_Legacy_NAD_Name());
        else Read_ACTIV_NADNAME(f);
    }
    std::fclose(f);
    return 0;
}
