// The symbol check: no two static libraries of the project (and no two objects of one library)
// define the same external symbol. A name with two homes breaks the one-definition rule: a
// program that links both gets whichever the linker meets first, or does not link at all.
#pragma once

#include <string>
#include <vector>

// The strong external symbols defined in each library (as nm lists them) that another object
// defines as well; one line per such symbol, naming it and every library[object] that defines
// it. Weak and unique symbols (inline functions, templates, their vtables) may have many homes
// and are not listed. A library nm cannot read gives a line of its own.
std::vector<std::string> Find_Duplicate_Symbols(const std::vector<std::string>& libraries);
