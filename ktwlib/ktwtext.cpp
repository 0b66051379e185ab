#include "ktwlib/ktwtext.h"
#include "base/checked_scan.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "base/mem.h"

namespace {

constexpr int kOpen = 0xAE;
constexpr int kClose = 0xAF;
constexpr int kNewlineMark = 0x01;
// Chunks read at most; a longer block is cut there.
constexpr int kMaxChunks = 100000;

// Skips blanks, tabs and newlines, expects 0xAE and appends the bytes up to 0xAF (or the end of
// the file) to chunk. The byte count, or -1 when no 0xAE follows.
int Read_Long_Guillemet_String(std::FILE* file, std::string& chunk) {
    int c = std::fgetc(file);
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r') c = std::fgetc(file);
    if (c != kOpen) return -1;
    chunk.clear();
    while ((c = std::fgetc(file)) != EOF && c != kClose) chunk.push_back(static_cast<char>(c));
    return static_cast<int>(chunk.size());
}

}  // namespace

int Write_Text_Block(std::FILE* file, const char* text) {
    if (file == nullptr) return 0;
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    if (std::fprintf(file, "TXB%zu\n", length) < 0) return 0;
    for (std::size_t at = 0; at < length; at += TEXT_BLOCK_CHUNK) {
        if (std::fputc(kOpen, file) == EOF) return 0;
        const std::size_t end = std::min(length, at + TEXT_BLOCK_CHUNK);
        for (std::size_t i = at; i < end; ++i) {
            const int c = text[i] == '\n' ? kNewlineMark : static_cast<unsigned char>(text[i]);
            if (std::fputc(c, file) == EOF) return 0;
        }
        if (std::fputc(kClose, file) == EOF || std::fputc('\n', file) == EOF) return 0;
    }
    return std::ferror(file) ? 0 : 1;
}

char* Read_Text_Block(std::FILE* file) {
    if (file == nullptr) return nullptr;
    int c = std::fgetc(file);
    while (c == ' ' || c == '\n' || c == '\r') c = std::fgetc(file);
    if (c != 'T') return nullptr;
    int length = 0;
    if (Scan_Checked(file, "XB%d", &length) != 1 || length <= 0) return nullptr;
    std::string text;
    std::string chunk;
    int remaining = length;
    for (int n = 0; n < kMaxChunks && remaining > 0; ++n) {
        if (Read_Long_Guillemet_String(file, chunk) < 0) break;
        // A chunk longer than what the header still allows is cut: never more than declared.
        if (static_cast<int>(chunk.size()) > remaining) chunk.resize(static_cast<std::size_t>(remaining));
        for (char& b : chunk)
            if (static_cast<unsigned char>(b) == kNewlineMark) b = '\n';
        text += chunk;
        remaining -= static_cast<int>(chunk.size());
        if (std::feof(file)) break;
    }
    return MEM_STRDUP(text.c_str());
}

char* New_Text_Buffer(const char* text, int size) {
    if (size < 0) return nullptr;
    char* buffer = static_cast<char*>(MEM_CALLOC(static_cast<std::size_t>(size) + 1, 1));
    if (text == nullptr) {
        if (size >= 1) buffer[0] = '\n';
    } else {
        std::strncpy(buffer, text, static_cast<std::size_t>(size));
    }
    return buffer;
}

int Get_Text_Block_Size(const char* text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)) + 1; }

void Free_Text_Block(char* text) { MEM_FREE(text); }
