// Right-aligned number texts, independent of the locale.
#include "platform/system/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

// Builds the number text in a local array first, fixed-point where it fits and exponent form
// otherwise, then copies it behind as many blanks as the width still needs.
int formatNumber(double value, int flags, int width, int reserved, int decimals, char* buffer) {
    if (!buffer) return 0;
    constexpr int kMax = FORMAT_NUMBER_BUFFER_SIZE - 1;
    width = std::clamp(width, 0, kMax);
    decimals = (flags & FORMAT_NUMBER_NO_DECIMALS) ? 0 : std::clamp(decimals, 0, 15);

    char text[512];
    size_t length = 0;
    if (std::isnan(value)) {
        std::memcpy(text, "nan", 3);
        length = 3;
    } else if (std::isinf(value)) {
        const char* s = value < 0 ? "-inf" : "inf";
        length = std::strlen(s);
        std::memcpy(text, s, length);
    } else {
        auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        // The array also holds the longest doubles, but the caller's buffer does not: 1e300 has
        // 301 digits in fixed-point, more than 63, and is written again in exponent form.
        if (r.ec != std::errc() || r.ptr - text > kMax) {
            r = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, std::min(decimals, 6));
        }
        length = static_cast<size_t>(r.ptr - text);
        // A negative value that rounds to zero is written as zero.
        if (length > 1 && text[0] == '-' &&
            std::all_of(text + 1, text + length, [](char c) { return c == '0' || c == '.'; })) {
            // For example -0.004 with two decimals comes out as "-0.00" and leaves here as "0.00".
            std::memmove(text, text + 1, length - 1);
            --length;
        }
    }
    length = std::min(length, static_cast<size_t>(kMax));
    // Width 8 and "3.14" give four blanks; a text longer than width gets none and keeps its
    // digits.
    const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    std::memset(buffer, ' ', pad);
    std::memcpy(buffer + pad, text, length);
    buffer[pad + length] = '\0';
    return static_cast<int>(pad + length);
}
