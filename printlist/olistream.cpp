#include "printlist/olistream.h"

#include <cstdarg>
#include <vector>

#include "base/stdiotable.h"
#include "platform/system/ktwdesktop.h"

int OLI_Printf(FILE* sink, const char* format, ...) {
    if (!sink) return -1;
    va_list args;
    va_start(args, format);
    char small[1100];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        va_end(args);
        return -1;
    }
    std::vector<char> big;
    const char* text = small;
    if (n >= static_cast<int>(sizeof small)) {
        big.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        text = big.data();
    }
    va_end(args);
    // The text is already formatted: hand it over as "%s" so no byte of it is taken as a format.
    if (KTW_STDIO_FCT && KTW_STDIO_FCT->fprintf_fct) return KTW_STDIO_FCT->fprintf_fct(sink, "%s", text);
    return std::fprintf(sink, "%s", text);
}
