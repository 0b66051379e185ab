// The user comment editor and its wrapped print (see usercomment.h).
#include "sheetkit/usercomment.h"

#include "sheetkit/sva.h"
#include "ktwlib/ktwtext.h"

#include "platform/textbytes.h"
#include "platform/vemogrft/vemogrft.h"
#include "platform/vemowin/graphics.h"
#include "platform/vemowin/ktwhelp.h"
#include "platform/vemowin/ktwsheet.h"
#include "printlist/oliwrap.h"
#include "printlist/oliwriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Centre of the editor sheet, -1 until the first call; kept between calls so that the sheet opens
// again where the frame check last put it.
int centre_x = -1, centre_y = -1;

// The lone newline is what New_Text_Buffer supplies for a missing text, so such a comment counts
// as empty.
bool Nothing_To_Print(const char* text) {
    return !text || !*text || std::strcmp(text, " ") == 0 || std::strcmp(text, "\n") == 0;
}

void Print_Paragraph(FILE* oli, const char* text) {
    Reset_OLI_Para_Format();
    Print_Wrapped_Text(oli, text);
    Set_OLI_Para_Block_End();
    End_OLI_Paragraph(oli);
}

}  // namespace

void Print_User_Comment(FILE* oli, const char* text) {
    if (Nothing_To_Print(text)) return;
    OLI_setFlags(oli, 0x1000000);
    OLI_setFlags(oli, 0x8000000);
    OLI_setFlags(oli, 512);
    Set_OLI_Wrap_Width(OLI_WRAP_TEXT_WIDTH);
    Print_Paragraph(oli, text);
    OLI_setFlags(oli, 0x2000000);
}

void Print_User_Comment_with_Logo(FILE* oli, const char* text) {
    if (Nothing_To_Print(text) || !oli) return;
    OLI_setFlags(oli, 0x1000000);
    OLI_setFlags(oli, 0x8000000);
    OLI_setFlags(oli, 512);
    // The height is stored before the picture and restored after it, so the text starts level with
    // the logo and not below it. The margins pushed next hold for this paragraph only.
    OLI_storeYPosition(oli, 1);
    std::fputs("#SHOWGRAFIC\n0 0 0\n0 0 0\n-1\n0.0 1.2 1.2 0.0\n", oli);
    std::fputs("27 0.0 0.0 %FONT%\\UserCommentLogo.ocm\n-1\n", oli);
    OLI_pushMargins(oli);
    OLI_setMarginsCM(oli, 1, 1.4f, 0);
    OLI_restoreYPosition(oli, 1);
    Set_OLI_Wrap_Width(600);
    Print_Paragraph(oli, text);
    OLI_popMargins(oli, 0x100000);
    OLI_setYPositionCM(oli, 4, 0.0f);
    OLI_setFlags(oli, 0x2000000);
}

void Add_Wrapped_Text_to_SVA(int area, int x, int width, int* y, const char* text, int font, int colour,
                             int line_step) {
    if (!y || !text) return;
    // Wrapping measures with pxQTxX, so the font has to be selected while the lines are made. The
    // bits 0x70000 are masked out for this only; the area gets the full font code.
    Pop_RFont(font & ~0x70000);
    const std::vector<std::string> lines = Wrap_Text_Lines(text, width, pxQTxX);
    Push_RFont();
    // The caller's y ends one step below the last line: three lines from 20 with step 15 stand at
    // 20, 35 and 50 and leave 65.
    for (const std::string& l : lines) {
        Add_Text_to_SVA(area, x, *y, l.c_str(), font, colour, 0);
        *y += line_step;
    }
}

// Edits a buffer of its own, so that leaving without confirmation returns the caller's pointer
// with its text untouched. Confirming frees the old text and returns a new block, so text must
// come from malloc or be null, and the caller must go on with the result only.
char* Edit_User_Comment(char* text, const char* title) {
    if (centre_x < 0) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
    }
    // The width is limited by the screen's height too: 640 x 480 gives 590, then 430; 1024 x 768
    // keeps 600.
    int w = NPIXEL_X < 650 ? NPIXEL_X - 50 : 600;
    if (NPIXEL_Y - 49 <= w) w = NPIXEL_Y - 50;
    int x0 = centre_x - w / 2, x1 = x0 + w - 1, y0 = centre_y - 200, y1 = centre_y + 199;
    Check_Prop_Sheet_Frames(&x0, &y0, &x1, &y1);
    centre_x = x0 + w / 2;
    centre_y = y0 + 200;
    const int picture_background = Nearest_RGB_Color(255, 251, 240);
    const int editor_background = Nearest_RGB_Color(255, 255, 255);

    Define_Prop_Sheet(x0, y0, x1, y1, 1, 1, title ? title : "", 0, 0);
    const int escape = Add_Escape_Area_to_PS(x0 + 5, y0 + 34, x1 - 5, y1 - 5, 1, 20);
    Set_Escape_Area_to_MouseMoveEvent(escape, 1);
    const int area = Open_SVA(x0 + 5, y0 + 34, x1 - 5, y1 - 5, 0, 0);
    const int length = text ? static_cast<int>(std::strlen(text)) : 0;
    // Leaves room to type: 4996 bytes still get 5000, 4997 get 19988.
    const int size = length >= 4997 ? 4 * length : 5000;
    char* buffer = New_Text_Buffer(text, size);
    if (!buffer) {
        Close_SVA(area);
        Undefine_Prop_Sheet();
        return text;
    }
    int aw = 0, ah = 0;
    Get_SVA_Size(area, &aw, &ah);
    // Escape and the window's close button leave like "abbrechen": a cancel button lies under
    // that picture, so that a click on it cancels as well.
    Add_Single_Button_to_PS(x0 + 5 + aw - 120, y0 + 34 + 15, 1, 1, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Activate_Prop_Sheet();
    int choice = 0;
    int always = 1;
    char* result = text;
    for (;;) {
        Clear_SVA(area);
        Set_SVA_Background_Colour(area, picture_background);
        Add_Bitmap_to_SVA(area, "UComment.bmp", 14, 5, 75, 70, -1);
        Add_Text_to_SVA(area, 85, 20, "Geben Sie hier ihre Anmerkungen ein.", 0x41003, BLACK_CI, 0);
        Add_Text_to_SVA(area, 85, 35, "Diese werden an geeigneter Stelle", 0x41003, BLACK_CI, 0);
        Add_Text_to_SVA(area, 85, 50, "in der Druckliste ausgegeben.", 0x41003, BLACK_CI, 0);
        Add_Image_Button_to_SVA(area, aw - 120, 15, 36, 36, "Glory3.bmp", 0, picture_background, 18, "abbrechen", 1,
                                &choice, &always);
        Add_Image_Button_to_SVA(area, aw - 80, 15, 36, 36, "Glory3.bmp", 36, picture_background, 18, "Hilfe", 2,
                                &choice, &always);
        Add_Image_Button_to_SVA(area, aw - 40, 15, 36, 36, "Glory3.bmp", 72, picture_background, 18, "bestätigen"_cp, 3,
                                &choice, &always);
        Add_Text_Editor_to_SVA(area, 5, 60, aw - 5, ah - 5, buffer, size, BLACK_CI, editor_background, 1, &always);
        Update_SVA(area);
        const int answer = Edit_Prop_Sheet();
        // 20 is the id of the escape area over the view; any other answer, such as 1 from the
        // covered cancel button, leaves with the old text.
        if (answer != 20) break;
        // Cleared so that the 2 left by a help click does not open the help again on the next
        // event.
        choice = 0;
        if (!Handle_SVA_Event(area)) continue;
        if (choice == 2) {
            Helpview("USER_COMMENT");
            continue;
        }
        if (choice == 3) {
            char* copy = static_cast<char*>(std::malloc(std::strlen(buffer) + 1));
            // The old text is freed only once the copy exists; without memory the caller gets it
            // back unchanged.
            if (copy) {
                std::strcpy(copy, buffer);
                std::free(text);
                result = copy;
            }
            break;
        }
        if (choice == 1) break;
    }
    Free_Text_Block(buffer);
    Close_SVA(area);
    Undefine_Prop_Sheet();
    return result;
}
