// Text blocks (see textblock.h).
#include "sheetkit/textblock.h"
#include "base/checked_scan.h"

#include "base/textutil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The header carries the byte count, so Read_Text_Block can size its buffer before it meets a
// chunk. A text of 250 bytes gives TXB250 and three lines of 100, 100 and 50 bytes; null and empty
// texts both give TXB0 without chunks, which reads back as null.
void Write_Text_Block(std::FILE* file, const char* text) {
    if (!file) return;
    const size_t n = text ? std::strlen(text) : 0;
    std::fprintf(file, "TXB%d\n", static_cast<int>(n));
    for (size_t at = 0; at < n; at += 100) {
        std::fputc(0xAE, file);
        for (size_t k = at; k < std::min(n, at + 100); ++k)
            std::fputc(text[k] == '\n' ? 0x01 : static_cast<unsigned char>(text[k]), file);
        std::fputc(0xAF, file);
        std::fputc('\n', file);
    }
}

char* Read_Text_Block(std::FILE* file) {
    if (!file) return nullptr;
    int c = std::fgetc(file);
    while (c == ' ' || c == '\n' || c == '\r') c = std::fgetc(file);
    if (c != 'T') return nullptr;
    int length = 0;
    // The T was already consumed while skipping white space, so the format starts at XB.
    if (Scan_Checked(file, "XB%d", &length) != 1 || length <= 0) return nullptr;
    char* text = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
    if (!text) return nullptr;
    int remaining = length;
    size_t used = 0;
    char chunk[LONG_GUILLEMET_BUFFER_SIZE];
    // The pass limit ends the loop even if chunks of length 0 keep coming and remaining never
    // falls.
    for (int k = 0; k < 100000 && remaining > 0; ++k) {
        const int n = Read_Long_Guillemet_String(file, chunk);
        if (n < 0) break;
        // A chunk beyond the declared length is cut there.
        const int take = std::min(n, remaining);
        for (int i = 0; i < take; ++i) text[used++] = chunk[i] == 0x01 ? '\n' : chunk[i];
        remaining -= take;
    }
    text[used] = 0;
    return text;
}

char* New_Text_Buffer(const char* text, int size) {
    if (size < 1) size = 1;
    char* buffer = static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1));
    if (!buffer) return nullptr;
    // At most size bytes go into size + 1 zeroed ones, so a text that is cut still ends in a zero.
    if (text) std::memcpy(buffer, text, std::min(std::strlen(text), static_cast<size_t>(size)));
    else buffer[0] = '\n';
    return buffer;
}

int Get_Text_Block_Size(const char* text) { return text ? static_cast<int>(std::strlen(text)) + 1 : 0; }

void Free_Text_Block(char* text) { std::free(text); }
