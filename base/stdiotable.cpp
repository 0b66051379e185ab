#include "base/stdiotable.h"

namespace {

STDIO_FUNCTION_TABLE stdio_table = {
    STDIO_FUNCTION_COUNT, std::fopen, std::fclose, std::fread,   std::fwrite,   std::ferror, std::fscanf,
    std::fprintf,         std::fseek, std::ftell,  std::fsetpos, std::fgetpos,  std::fgets,  std::fgetc,
    std::fputs,           std::fputc, std::ungetc, std::sscanf,  std::snprintf,
};

}  // namespace

STDIO_FUNCTION_TABLE* Get_Stdio_Function_Table() { return &stdio_table; }
