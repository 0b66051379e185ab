// Pages of the main window that this version does not build yet: each shows one line saying so,
// so that the tab can be chosen and left without harm. A page module that is built replaces its
// entry here.
#include <string>

#include "base/textbytes.h"
#include "sheetkit/sva.h"
#include "stahl_ec3/knotenblech/knotenblech_pages.h"

namespace {

void Show_Pending_Page(int area, int x, int y) {
    static const std::string text =
        textbytes::Utf8_To_Cp("Diese Seite ist in dieser Programmversion noch nicht vorhanden.");
    Add_Text_to_SVA(area, x + 10, y + 40, text.c_str(), 0, 0, 0);
}

}  // namespace

void Show_Results_Page(int area, int x, int y, int, int) { Show_Pending_Page(area, x, y); }
void Show_FE_Results_Page(int area, int x, int y, int, int) { Show_Pending_Page(area, x, y); }
