// Shared texts of the check libraries' print-list lines.
#include "printlist/olitexts.h"

#include "base/textbytes.h"

const char* const OLI_Line_Prefix = "";
const char* const OLI_Multiply_Dot = "╬/.╬r"_cp;
const char* const OLI_Perp_Index = "s";
const char* const OLI_Par_Index = "p";
