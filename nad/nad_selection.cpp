// Selection of the national-annex set: the library's part (the sheet is installed from above).
#include "nad/nad_selection.h"

#include <cstdio>

#include "nad/nad.h"

namespace {

NAD_SELECTION_SHEET g_sheet = nullptr;

}  // namespace

NAD_SELECTION_SHEET Set_NAD_Selection_Sheet(NAD_SELECTION_SHEET sheet) {
    NAD_SELECTION_SHEET old = g_sheet;
    g_sheet = sheet;
    return old;
}

int Edit_NAD_Selection() {
    Read_NAD_List();
    if (g_sheet) g_sheet();
    if (nad_verbose) std::printf("\nSELECT: Preparing %s ...\n", Get_NAD_List()->active_name);
    return Activate_NAD();
}

int Open_NAD_Selection() { return Edit_NAD_Selection(); }
