// The print-list view on the screen: the pages of a print list, rendered by the print-list
// renderer (oliview.h), shown in a sheet with paging and zoom.
//
// The sheet covers the screen: a page area with a vertical slider (wheel and slider scroll a
// page taller than the area), buttons "<" and ">" (previous and next page, also PgUp/PgDn),
// "-" and "+" (zoom 100 % .. 300 % of the page fitted to the area's height), and the OK glyph
// that closes the view (also Return and Escape; a run out of input closes it too).
#pragma once

#include <string>

// Shows the print list (a Linux path). The pages are rendered into a new folder of mode 0700
// under the temporary folder (mkdtemp, "ktw-druckliste-XXXXXX"), and only the pages written
// there are removed again, with the folder. Returns the number of pages shown, -1 when the list
// cannot be rendered (error says why, UTF-8).
int KTW_Show_Print_List_On_Screen(const std::string& print_list, std::string* error);
