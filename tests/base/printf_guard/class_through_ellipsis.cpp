// Compiled by the test suite, never linked: a text object handed to a printf-like call must
// not compile, its bytes as a pointer must. KB_PASS_CLASS_OBJECT selects the faulty call.
#include <string>
#include <string_view>

#include "base/textbytes.h"
#include "ubtools/ubko.h"

void Probe(FILE* oli, const std::string& name) {
#if KB_PASS_CLASS_OBJECT == 1
    Print_to_File(oli, "%s\n", name);  // std::string through "..."
#elif KB_PASS_CLASS_OBJECT == 2
    Print_to_File(oli, "(%d%sF)"_cp, 2, "╬/.╬r"_cp);  // a converted literal through "..."
#elif KB_PASS_CLASS_OBJECT == 3
    Print_to_File(oli, "%s\n"_cp, std::string_view(name));  // trivially copyable, still a class
#else
    Print_to_File(oli, "%s\n", name.c_str());
    Print_to_File(oli, "(%d%sF)"_cp, 2, "╬/.╬r"_cp.c_str());
#endif
}
