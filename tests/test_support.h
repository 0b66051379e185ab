// Test support shared by the test programs: files read and written whole, texts of streams, print lists written into
// a scratch stream, and searching a text.
//
// Texts are the bytes as they stand (code-page bytes in print lists), except Text_Of, which
// decodes them to UTF-8 for messages and comparisons with UTF-8 literals. Header-only: each test
// program links only the libraries it uses (Print_List_Of needs the print-list writer).
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/textbytes.h"
#include "printlist/oliwriter.h"

// The whole file as bytes; "" when it cannot be read.
inline std::string Read_File(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file (replacing what stood there).
inline void Write_File(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Everything written into the open stream so far, from its start (the stream is flushed and
// then stands at its end again).
inline std::string File_Text(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    return text;
}

// File_Text decoded from the code page to UTF-8.
inline std::string Text_Of(std::FILE* file) { return textbytes::Cp_To_Utf8(File_Text(file)); }

// The print list that write(FILE*) produces in a scratch stream, its last paragraph ended.
template <typename Write>
std::string Print_List_Of(Write&& write) {
    std::FILE* oli = std::tmpfile();
    write(oli);
    End_OLI_Paragraph(oli);
    std::string text = File_Text(oli);
    std::fclose(oli);
    return text;
}

inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// How often part occurs in text (overlapping occurrences count).
inline int Count(std::string_view text, std::string_view part) {
    int n = 0;
    for (auto pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1)) ++n;
    return n;
}
