// libFuzzer target of the sibling cross-section program's outline answer: the answer file as the
// outline exchange reads it (Read_7kxamo_Outline_Answer), and the hand-over of what it read.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/system/messages.h"
#include "printlist/oliverdict.h"
#include "stahl_ec3/knotenblech/knotenblech.h"
#include "stahl_ec3/knotenblech/pages/knotenblech_xamo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    batch_mode = 1;  // no message boxes
    const auto path = fuzz_input::Scratch_Folder() / "ANSWER_7KX.tmp";
    if (!fuzz_input::Write_File(path, data, size)) return 0;
    if (Read_7kxamo_Outline_Answer(path.c_str()) == 0) {
        int count = 0, id_1 = 0, id_2 = 0;
        NUMBERED_POINT corners[MODEL_MAX_OUTLINE];
        if (Take_7kxamo_Outline(&count, corners, &id_1, &id_2) == 0 && (count < 0 || count > MODEL_MAX_OUTLINE))
            __builtin_trap();
    }
    KTW_Clear_Recorded_Messages();  // the refusals are recorded (headless); no growth per input
    return 0;
}
