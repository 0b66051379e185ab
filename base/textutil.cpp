// Text and keyword-file helpers (see textutil.h).
#include "base/textutil.h"

#include "base/checked_scan.h"
#include "base/strhelp.h"

#include <cstring>

namespace {

constexpr int kMaxText = KTWUTIL_BUFFER_SIZE - 1;

// Bytes of one read of the keyword finder: 510 bytes and the terminator.
constexpr int kKeywordLineBuffer = 511;

struct Umlaut {
    unsigned char win;  // code page 1252
    unsigned char dos;  // code page 850
    const char* html;   // HTML entity
};

constexpr Umlaut kUmlauts[7] = {
    {0xC4, 0x8E, "&Auml;"}, {0xD6, 0x99, "&Ouml;"}, {0xDC, 0x9A, "&Uuml;"},  {0xE4, 0x84, "&auml;"},
    {0xF6, 0x94, "&ouml;"}, {0xFC, 0x81, "&uuml;"}, {0xDF, 0xE1, "&szlig;"},
};

// Copies at most 511 bytes of text (NULL as "") into buffer, terminated; returns the length.
int Copy_Cut(char (&buffer)[KTWUTIL_BUFFER_SIZE], const char* text) {
    int n = 0;
    if (text != nullptr)
        while (n < kMaxText && text[n] != '\0') {
            buffer[n] = text[n];
            ++n;
        }
    buffer[n] = '\0';
    return n;
}

// Copy of text with every byte passed through map.
template <typename Map>
const char* Map_Copy(char (&buffer)[KTWUTIL_BUFFER_SIZE], const char* text, Map map) {
    const int n = Copy_Cut(buffer, text);
    for (int i = 0; i < n; ++i) buffer[i] = static_cast<char>(map(static_cast<unsigned char>(buffer[i])));
    return buffer;
}

// Consumes the rest of the current line, up to and including its line feed.
void Skip_to_Next_Line(std::FILE* file) {
    int c;
    do c = std::fgetc(file);
    while (c != '\n' && c != EOF);
}

}  // namespace

int Find_Keyword_Line_Checked(const char* keyword, std::FILE* file, int* value, int* line_number) {
    if (keyword == nullptr || file == nullptr) return 0;
    const std::size_t length = std::strlen(keyword);
    std::rewind(file);
    char line[kKeywordLineBuffer];
    bool line_start = true;
    int number_of_line = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        const std::size_t got = std::strlen(line);
        const bool complete = got > 0 && line[got - 1] == '\n';
        if (line_start) ++number_of_line;
        // Only the first piece of a long line is a line beginning: a keyword that happens to
        // stand at a piece border in the middle of a line is not a keyword line.
        const bool match = line_start && length <= got && std::memcmp(line, keyword, length) == 0;
        line_start = complete;
        if (!match) continue;
        int result = 1;
        if (value != nullptr) {
            int number;
            if (Scan_Checked_Text(line + length, "%d", &number) == 1) *value = number;
            else if (Checked_Scan_Refused()) result = -1;
        }
        if (line_number != nullptr) *line_number = number_of_line;
        if (!complete) Skip_to_Next_Line(file);
        return result;
    }
    return 0;
}

int Find_Keyword_Line(const char* keyword, std::FILE* file, int* value) {
    return Find_Keyword_Line_Checked(keyword, file, value, nullptr) != 0 ? 1 : 0;
}

int Get_Line_of_File_Position(std::FILE* file) {
    if (file == nullptr) return 1;
    const long at = std::ftell(file);
    int line = 1;
    if (at >= 0) {
        std::rewind(file);
        for (long i = 0; i < at; ++i) {
            const int c = std::fgetc(file);
            if (c == EOF) break;
            if (c == '\n') ++line;
        }
    }
    return line;
}

char* Read_Line_without_Newline(char* buffer, int size, std::FILE* file) {
    if (buffer == nullptr || size <= 0 || file == nullptr) return nullptr;
    if (std::fgets(buffer, size, file) == nullptr) return nullptr;
    std::size_t n = std::strlen(buffer);
    if (n > 0 && buffer[n - 1] == '\n') {
        buffer[--n] = '\0';
        if (n > 0 && buffer[n - 1] == '\r') buffer[--n] = '\0';
    }
    return buffer;
}

const char* Trim_Blanks_Copy(const char* text) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    int n = Copy_Cut(buffer, text);
    while (n > 0 && buffer[n - 1] == ' ') buffer[--n] = '\0';
    const char* first = buffer;
    while (*first == ' ') ++first;
    return first;
}

const char* Pad_with_Blanks_Copy(const char* bytes, int width) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    const int w = width < 0 ? 0 : (width > kMaxText ? kMaxText : width);
    int n = 0;
    if (bytes != nullptr)
        while (n < w && bytes[n] != '\0') {
            buffer[n] = bytes[n];
            ++n;
        }
    while (n < w) buffer[n++] = ' ';
    buffer[n] = '\0';
    return buffer;
}

int Get_Length_without_Trailing_Blanks(const char* text) {
    if (text == nullptr) return 0;
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && text[n - 1] == ' ') --n;
    return n;
}

int Read_Long_Guillemet_String(std::FILE* file, char* buffer) {
    if (file == nullptr || buffer == nullptr) return -1;
    if (Skip_White_Space(file) != 0xAE) return -1;
    int n = 0;
    while (n < LONG_GUILLEMET_BUFFER_SIZE - 1) {
        const int c = std::fgetc(file);
        if (c == EOF || c == 0xAF) break;
        buffer[n++] = static_cast<char>(c);
    }
    buffer[n] = '\0';
    return n;
}

int Get_Sign(double value) { return value >= 0.0 ? 1 : -1; }

int Blanks_to_Question_Marks(char* text) {
    if (text == nullptr) return 0;
    int n = 0;
    for (; text[n] != '\0'; ++n)
        if (text[n] == ' ') text[n] = '?';
    return n;
}

int Question_Marks_to_Blanks(char* text) {
    if (text == nullptr) return 0;
    int n = 0;
    for (; text[n] != '\0'; ++n)
        if (text[n] == '?') text[n] = ' ';
    return n;
}

const char* Convert_Umlauts_Win_to_DOS(const char* text) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    return Map_Copy(buffer, text, [](unsigned char c) {
        for (const Umlaut& u : kUmlauts)
            if (c == u.win) return u.dos;
        return c;
    });
}

const char* Convert_Umlauts_DOS_to_Win(const char* text) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    return Map_Copy(buffer, text, [](unsigned char c) {
        for (const Umlaut& u : kUmlauts)
            if (c == u.dos) return u.win;
        return c;
    });
}

const char* Convert_Umlauts_to_HTML(const char* text) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    // Output stops once position 504 is reached: the longest entity (7 bytes) then still ends
    // at 510.
    constexpr std::size_t kStop = 504;
    std::size_t out = 0;
    if (text != nullptr) {
        for (const char* p = text; *p != '\0' && out < kStop; ++p) {
            const auto c = static_cast<unsigned char>(*p);
            const char* entity = nullptr;
            for (const Umlaut& u : kUmlauts)
                if (c == u.dos) entity = u.html;
            if (entity != nullptr) {
                const std::size_t n = std::strlen(entity);
                std::memcpy(buffer + out, entity, n);
                out += n;
            } else {
                buffer[out++] = *p;
            }
        }
    }
    buffer[out] = '\0';
    return buffer;
}

const char* Replace_Apostrophes(const char* text) {
    static char buffer[KTWUTIL_BUFFER_SIZE];
    return Map_Copy(buffer, text, [](unsigned char c) { return c == 0x27 ? static_cast<unsigned char>(0xB4) : c; });
}
