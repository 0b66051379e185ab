// STDIO_FUNCTION_TABLE: the program's stream functions, registered with the desktop library.
//
// Code inside the desktop library (the print-list paragraph writer above all) reads and writes
// the program's own open FILE streams through this table, so both sides use one C runtime.
// The table is static, filled once, and lives for the whole run; Register_Stdio_Functions
// (base/strhelp.h) hands it over with KTWSetStdioFctPtr.
#pragma once

#include <cstddef>
#include <cstdio>

struct STDIO_FUNCTION_TABLE {
    int count;  // number of function entries that follow: STDIO_FUNCTION_COUNT
    std::FILE* (*fopen_fct)(const char* name, const char* mode);
    int (*fclose_fct)(std::FILE* file);
    std::size_t (*fread_fct)(void* buffer, std::size_t size, std::size_t n, std::FILE* file);
    std::size_t (*fwrite_fct)(const void* buffer, std::size_t size, std::size_t n, std::FILE* file);
    int (*ferror_fct)(std::FILE* file);
    int (*fscanf_fct)(std::FILE* file, const char* format, ...);
    int (*fprintf_fct)(std::FILE* file, const char* format, ...);
    int (*fseek_fct)(std::FILE* file, long offset, int origin);
    long (*ftell_fct)(std::FILE* file);
    int (*fsetpos_fct)(std::FILE* file, const std::fpos_t* position);
    int (*fgetpos_fct)(std::FILE* file, std::fpos_t* position);
    char* (*fgets_fct)(char* buffer, int size, std::FILE* file);
    int (*fgetc_fct)(std::FILE* file);
    int (*fputs_fct)(const char* text, std::FILE* file);
    int (*fputc_fct)(int c, std::FILE* file);
    int (*ungetc_fct)(int c, std::FILE* file);
    int (*sscanf_fct)(const char* text, const char* format, ...);
    // Bounded formatting (snprintf): the buffer size is always passed, so no entry can overrun.
    int (*snprintf_fct)(char* buffer, std::size_t size, const char* format, ...);
};

inline constexpr int STDIO_FUNCTION_COUNT = 18;

// The one table of the program, filled with the C runtime's functions; static, never freed.
STDIO_FUNCTION_TABLE* Get_Stdio_Function_Table();
