// libFuzzer target of the input file: the model part with every embedded record (Read_Model
// from a stream) and the whole file with the block of the national-annex set (Read_Model_File).
#include "stahl_ec3/knotenblech/knotenblech.h"

#include <cstdint>
#include <cstdio>

#include "fuzz/fuzz_input.h"
#include "printlist/oliverdict.h"

namespace {

// The model record is large (megabytes); one instance serves every run. Init_Model frees what
// the previous run left in it (Read_Model starts with it).
KNOTENBLECH_MODEL& Model() {
    static KNOTENBLECH_MODEL* model = new KNOTENBLECH_MODEL();
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    batch_mode = 1;  // no message boxes
    KNOTENBLECH_MODEL* model = &Model();
    if (std::FILE* f = fuzz_input::Open_Memory(data, size)) {
        Read_Model(f, model);
        std::fclose(f);
    }
    const auto path = fuzz_input::Scratch_Folder() / "MODEL.KNB";
    if (fuzz_input::Write_File(path, data, size)) Read_Model_File(path.c_str(), model);
    Init_Model(model);
    return 0;
}
