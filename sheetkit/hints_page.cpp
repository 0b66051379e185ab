// Dialog kit: the program hints page.
#include "sheetkit/hints_page.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/textbytes.h"
#include "platform/vemowin/graphics.h"
#include "sheetkit/dialog_draw.h"
#include "sheetkit/dialog_text.h"
#include "sheetkit/sva.h"
#include "ubtools/ubko.h"

namespace {

// Builds a page that counts the switched-off hints, shows the number, and offers a button to
// switch them all on, above a framed explanatory note. The button only stores a request; the next
// build applies it to the caller's switches before counting, so the page shows the new state at
// once.
int reactivation_request = 0;

// Left end of a text of the kit's font centred on the width.
int Centred_X(const char* text, int width) {
    // Pop_RFont selects the font for measuring and Push_RFont brings the previous one back, so the
    // two calls must stay paired. For a width of 400 and a text of 97 the result is (400 - 100) /
    // 2 = 150.
    Pop_RFont(DIALOG_FONT);
    const int w = Get_Marked_Text_Width(text);
    Push_RFont();
    return Round_Dialog_Pixels((width - (w + 3)) / 2.0);
}

}  // namespace

int* Program_Hints_Request() { return &reactivation_request; }

void Add_Area_Program_Hints(int area, HINT_FLAGS* flags, int width) {
    Begin_Area_Drawing(area);
    // Stays 0 without flags, which also leaves the button disabled.
    int off = 0;
    if (flags) {
        if (reactivation_request == 1)
            for (int& s : flags->shown) s = 1;
        for (const int s : flags->shown) off += s == 0 ? 1 : 0;
    }
    // Dropped in every build, even without flags, so one click acts at most once.
    reactivation_request = 0;
    Set_Area_Font(DIALOG_FONT);
    const int dark_green = Nearest_RGB_Color(0, 95, 0);

    Set_Area_Text_Colour(BLACK_CI);
    const std::string first = std::string("Von insgesamt ") + Get_Small_Number_Word(PROGRAM_HINTS) +
                              " möglichen Programmhinweisen "_cp.c_str() + (off <= 1 ? "ist" : "sind");
    Add_Area_Text(Centred_X(first.c_str(), width), 50, first.c_str(), nullptr);
    Set_Area_Text_Colour(dark_green);
    const std::string count = Get_Small_Number_Word(static_cast<unsigned>(off));
    Add_Area_Shadow_Text(Centred_X(count.c_str(), width), 75, count.c_str(), nullptr);
    Set_Area_Text_Colour(BLACK_CI);
    Add_Area_Text(Centred_X("deaktiviert.", width), 100, "deaktiviert.", nullptr);

    char tooltip[64];
    std::snprintf(tooltip, sizeof tooltip, "%d %s wieder aktivieren", off, off > 1 ? "Hinweise" : "Hinweis");
    // Static because the button receives its address, which has to outlive this call; the value is
    // renewed in each build.
    static int button_enabled = 0;
    button_enabled = off >= 1 ? 1 : 0;
    Add_Image_Button_to_SVA(area, Round_Dialog_Pixels((width - 212) / 2.0), 130, 212, 21,
                            "but_hinweise_reaktivieren.bmp", 0, Nearest_RGB_Color(255, 251, 240), 18, tooltip, 1,
                            &reactivation_request, &button_enabled);

    const int g = Round_Dialog_Pixels((width - 365) / 2.0);
    // The note is wrapped to the box (our small font is wider than the one the lines were once
    // broken for); the box grows by a line where it needs one more.
    const std::string info = textbytes::Utf8_To_Cp(
        "Programmhinweise machen den Anwender darauf aufmerksam, dass die aktuellen Einstellungen entweder den "
        "Anwendungsvoraussetzungen nicht entsprechen oder zu ungültigen bzw. außergewöhnlichen Ergebnissen "
        "führen.");
    // The text starts at g + 5, so a wrap width of 352 ends at g + 357, inside the frame's right
    // edge at g + 362.
    const std::vector<std::string> lines = Wrap_Dialog_Text(info.c_str(), Get_Area_Font() | 2, 352);
    // Up to four lines fit the minimum: 221 + 40 + 1 = 262. A fifth moves the bottom to 272.
    const int bottom = std::max(262, 221 + 10 * static_cast<int>(lines.size()) + 1);
    Set_Area_Fill_Colour(Nearest_RGB_Color(240, 240, 240));
    Set_Area_Text_Colour(dark_green);
    Add_World_Filled_Rectangle(g - 3, 202, g + 362, bottom);
    // The line drawing setting is shared state, so it is saved here and restored after the frame.
    const int flag = Get_Line_Drawing();
    Set_Line_Drawing(1);
    Add_World_Line(g - 3, 202, g + 362, 202);
    Add_World_Line(g + 362, 202, g + 362, bottom);
    Add_World_Line(g + 362, bottom, g - 3, bottom);
    Add_World_Line(g - 3, bottom, g - 3, 202);
    Set_Line_Drawing(flag);
    Set_Area_Fill_Colour(Nearest_RGB_Color(255, 251, 240));
    const int heading = Get_Dialog_Text_Width_in_Font("Programmhinweise", Get_Area_Font());
    // Painted after the frame and before the heading: it spans y 193 to 210 and so interrupts the
    // top line at 202 behind the text.
    Add_World_Filled_Rectangle(g + 2, 210, g + 2 + heading + 6, 193);
    Add_Area_Shadow_Text(g + 5, 205, "Programmhinweise", nullptr);
    // The start of 221 and the step of 10 must match the calculation of bottom, or the lines leave
    // the box.
    for (std::size_t i = 0; i < lines.size(); ++i)
        Add_Area_Small_Text(g + 5, 221 + 10 * static_cast<int>(i), lines[i].c_str(), nullptr);
}
