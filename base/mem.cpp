#include "base/mem.h"

#include "platform/program_end.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void Mem_Out_of_Memory(const char* file, int line) {
    // Console text is UTF-8; written without further allocation.
    static constexpr const char* kLines[] = {
        "Die Aktion erfordert eine Speicherkapazität, die\n",
        "vom Rechner zur Zeit nicht zur Verfügung gestellt\n",
        "wird. Die Sitzung muß leider abgebrochen werden.\n",
    };
    for (const char* text : kLines) std::fputs(text, stderr);
    if (file != nullptr) std::fprintf(stderr, "(%s:%d)\n", file, line);
    std::fflush(stderr);
    throw KTW_PROGRAM_END{MEM_OUT_OF_MEMORY_EXIT_CODE};
}

void* Mem_Malloc(const char* file, int line, const char* name, std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) Mem_Out_of_Memory(file, line);
    return block;
}

void* Mem_Calloc(const char* file, int line, const char* name, std::size_t count, std::size_t size) {
    if (count == 0 || size == 0) {
        count = 1;
        size = 1;
    }
    void* block = std::calloc(count, size);  // calloc refuses an overflowing product itself
    if (block == nullptr) Mem_Out_of_Memory(file, line);
    return block;
}

void* Mem_Realloc(const char* file, int line, const char* name, void* block, std::size_t size) {
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    if (moved == nullptr) Mem_Out_of_Memory(file, line);
    return moved;
}

void Mem_Free(const char* file, int line, const char* name, void* block) { std::free(block); }

char* Mem_Strdup(const char* file, int line, const char* name, const char* text) {
    if (text == nullptr) return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(Mem_Malloc(file, line, name, length + 1));
    std::memcpy(copy, text, length + 1);
    return copy;
}
