// Code-page bytes to UTF-8 as the screen font shows them: the symbol and Greek positions of
// the font (0xCC sigma, 0xF3 <=, ...) as their signs, every other byte as its code page 850
// glyph. Used for text drawn on the raster and for message boxes echoed to the console.
#pragma once

#include "platform/textbytes.h"

#include <string>
#include <string_view>

namespace ktwscreen {

inline std::string Screen_Text_Utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        char32_t cp = b < 0x80 ? char32_t{b} : textbytes::kCp850High[b - 0x80];
        for (const auto& s : textbytes::kSymbolPositions)
            if (s.byte == b) {
                cp = s.code_point;
                break;
            }
        textbytes::Append_Utf8(out, cp);
    }
    return out;
}

}  // namespace ktwscreen
