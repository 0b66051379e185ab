// Selection of the national-annex set: the non-interactive part.
#include "nad/nad_selection.h"

#include <cstdio>

#include "nad/nad.h"

int Edit_NAD_Selection()
{
    Read_NAD_List();
    if (nad_verbose)
        std::printf("\nSELECT: Preparing %s ...\n", Get_NAD_List()->active_name);
    return Activate_NAD();
}

int Open_NAD_Selection() { return Edit_NAD_Selection(); }
