// The sheet kit's own part of its shared utilities (see ktwutil.h): file-name check, pick
// tolerance, out-of-memory stop.
#include "sheetkit/ktwutil.h"

#include "base/geo2d.h"
#include "base/mem.h"
#include "base/textbytes.h"
#include "platform/program_end.h"
#include "platform/vemowin/ktwsheet.h"
#include "platform/system/messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int pick_tolerance = 3;

}  // namespace

int Check_File_Name(const char* name, int show_message) {
    if (name == nullptr || name[0] == '\0') return 1;
    const std::string_view n(name);
    if (n == "." || n == "..") {
        if (show_message) PrintMessage("%s", "Eine Datei darf weder '.' noch '..' heißen!"_cp.c_str());
        return 0;
    }
    if (n.find_first_of("\\/:*?\"<>|") != std::string_view::npos) {
        if (show_message) PrintMessage("%s", "Unzulässige Zeichen (\\/:*?\"<>|) im Dateinamen!"_cp.c_str());
        return 0;
    }
    return 1;
}

void Set_Pick_Tolerance(int pixels) { pick_tolerance = pixels; }

int Get_Pick_Tolerance() { return pick_tolerance; }

int Point_is_near_Segment(int x0, int y0, int x1, int y1, int x, int y) {
    return Is_Point_near_Segment(x0, y0, x1, y1, x, y, pick_tolerance);
}

void Abort_Out_of_Memory() {
    static const char* const kLines[3] = {
        "Die Aktion erfordert eine Speicherkapazität, die"_cp.c_str(),
        "vom Rechner zur Zeit nicht zur Verfügung gestellt"_cp.c_str(),
        "wird. Die Sitzung muß leider abgebrochen werden."_cp.c_str(),
    };
    bool shown = false;
    if (!KTW_Batch_Mode()) {
        try {
            Init_Message();
            for (const char* line : kLines) Fill_Message(line);
            Draw_Message();
            shown = true;
        } catch (const KTW_PROGRAM_END&) {
            throw;  // the box was closed with the program
        } catch (...) {
            // The box could not be built; the text still goes to standard error below.
        }
    }
    // A batch run shows no boxes, but the reason of the end must still be visible.
    if (!shown) {
        for (const char* line : kLines) {
            const std::string text = textbytes::Cp_To_Utf8(line);
            std::fprintf(stderr, "%s\n", text.c_str());
        }
        std::fflush(stderr);
    }
    throw KTW_PROGRAM_END{MEM_OUT_OF_MEMORY_EXIT_CODE};
}

void Prepare_Single_Button(int button, int colour_layout, const char* tooltip) {
    Reset_Button_Frame(button);
    Change_Action_State_PS(button, 0);
    if (colour_layout) Snap_Colored_Layout_of_Single_Button(button);
    if (tooltip) Set_Comment_to_Button_PS(button, tooltip);
}
