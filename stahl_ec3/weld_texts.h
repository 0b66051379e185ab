// Print-list texts shared by the weld modules (weld record, weld connection, resistances and
// the whole weld check). Private to those modules.
//
// The first "%s" of every weld print takes the line prefix, a "%s" between two factors the
// raised multiplication dot, and the "%s" after sigma, tau, M or V the index letter of the
// perpendicular ("s", senkrecht) or parallel ("p") component.
#pragma once

#include "base/textbytes.h"

namespace weld_texts {

inline const char* OLI_Line_Prefix() { return ""; }
inline const char* OLI_Multiply_Dot() { return "╬/.╬r"_cp; }
inline const char* OLI_Perp_Index() { return "s"; }
inline const char* OLI_Par_Index() { return "p"; }

}  // namespace weld_texts
