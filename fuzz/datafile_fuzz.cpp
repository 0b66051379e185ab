// libFuzzer target of the versioned data-file reader: a data version, then records of every
// item kind, nested records and text blocks, read until the file gives out.
#include "sheetkit/datafile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/system/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KTW_Set_Batch_Mode(true);
    std::FILE* f = fuzz_input::Open_Memory(data, size);
    if (!f) return 0;
    if (Begin_Read_Data_File(f, 1.0) >= 0) {
        // At most 50 records, which bounds the time one input can take.
        for (int record = 0; record < 50; ++record) {
            // The position before the record is kept for the test at the loop's end.
            const long at = Tell_Data_File();
            const int begin = Begin_Read_Data_Structure(1.2);
            char text[DATA_TEXT_BYTES];
            char c[2];
            double d = 0;
            int i = 0;
            // Starts as null and is set anew for each record, so the free below is harmless when
            // the read stores nothing.
            char* block = nullptr;
            int r = Read_Data_Item(c, 'c', 1.0, 0);
            r |= Read_Data_Item(&d, 'd', 1.0, 0.5);
            r |= Read_Data_Item(&i, 'i', 1.1, -2.5);
            r |= Read_Data_Item(text, 's', 1.0, 0);
            r |= Read_Data_Item(text, 't', 1.2, 0);
            r |= Read_Data_Text(text, 1.1, "vorgabe");
            r |= Read_Data_Block(&block, 1.0, nullptr);
            std::free(block);
            if (Begin_Read_Data_Structure(1.0) == 0) Skip_Current_Data_Item('t');
            // Two ends for two begins: the first closes the nested structure, the second the
            // record opened at the top of the loop.
            End_Read_Data_Structure();
            End_Read_Data_Structure();
            // A record that did not move the position would be read again in the same way, so the
            // loop stops there.
            if (begin == 1 || Tell_Data_File() == at) break;
            (void)r;
        }
    }
    std::fclose(f);
    return 0;
}
