// libFuzzer target of the user cross-sections of the sibling program: the store file as
// Load_XAMO_Store reads it, the program's answer as Read_XAMO_Answer_File reads it, and what
// is done with the blocks afterwards (XAMO.EIN written, print-outs, line and polygon geometry).
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/compfile.h"
#include "fuzz/fuzz_input.h"
#include "platform/system/messages.h"
#include "vemoextr/qimport.h"
#include "vemoextr/qimport_print.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool set_up = false;
    if (!set_up) {
        KTW_Set_Batch_Mode(true);
        Set_Component_Base((fuzz_input::Scratch_Folder() / "FUZZ").c_str());
        set_up = true;
    }
    if (!fuzz_input::Write_File(Get_XAMO_Store_Path(1), data, size)) return 0;
    Load_XAMO_Store(1);
    const std::string answer = (fuzz_input::Scratch_Folder() / "answer.tmp").string();
    if (fuzz_input::Write_File(answer, data, size)) Read_XAMO_Answer_File(New_XAMO_Block(), answer.c_str());
    std::FILE* out = std::tmpfile();
    if (out) {
        Write_XAMO_EIN_to(out, 1);
        for (int k = 1; k <= Count_XAMO_Blocks() && k <= 20; ++k) {
            XAMO_SECTION_BLOCK* b = Get_XAMO_Block(k);
            Print_XAMO_Line_Model(out, b, k % 16);
            Print_XAMO_Thick_Section(out, b);
            if (Load_XAMO_Line_Geometry(b) > 0) {
                XAMO_POINT p{}, v{};
                int flag = 0;
                Get_XAMO_Line_Direction(b, 0, k % 5, &v);
                Get_XAMO_Line_Corner(b, 0, k % 5, &flag, &p, &v);
            }
            if (Load_XAMO_Polygon_Geometry(b) > 0) {
                double a = 0, y = 0, z = 0;
                int side = 0;
                XAMO_POINT p{}, v{};
                Calc_XAMO_Polygon_Area(b, 0, &a, &y, &z);
                Get_XAMO_Polygon_Corner(b, 0, 0, &side, &p, &v);
                Get_XAMO_Polygon_Edge_Normal(b, 0, 0, &v);
            }
        }
        std::fclose(out);
    }
    Clear_XAMO_Store();
    return 0;
}
