#include "base/textbytes.h"

namespace textbytes {

namespace {
void Append_Utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string Cp_To_Utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        Append_Utf8(out, b < 0x80 ? char32_t{b} : kCp850High[b - 0x80]);
    }
    return out;
}

std::string Utf8_To_Cp(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = Next_Code_Point(utf8, pos);
        const int byte = (cp == 0xFFFFFFFF) ? -1 : Byte_Of_Code_Point(cp);
        out += byte < 0 ? '?' : static_cast<char>(static_cast<unsigned char>(byte));
    }
    return out;
}

}  // namespace textbytes
