// Allocation wrappers of the in-house libraries.
//
// Every heap block of the libraries is taken and given back through these five calls. Each takes
// the caller's source-file name, line number and a name before its own arguments; they only
// document the call site and are not recorded. Call sites normally use the MEM_* macros below,
// which pass __FILE__, __LINE__ and "null".
//
// Running out of memory ends the program: the wrappers print the session-abort message on
// standard error and hand the end to main (KTW_PROGRAM_END, platform/program_end.h), which ends
// with MEM_OUT_OF_MEMORY_EXIT_CODE. So a wrapper never returns NULL for a
// request it could not serve; NULL comes back only from Mem_Strdup of a NULL text.
// Blocks are plain malloc blocks: free them with Mem_Free (or free).
#pragma once

#include <cstddef>

// Exit code of a run that ended because memory ran out (distinct from the programs' 0 and 1).
inline constexpr int MEM_OUT_OF_MEMORY_EXIT_CODE = 3;

// A block of size bytes (a request of 0 bytes still gives a valid, distinct block).
void* Mem_Malloc(const char* file, int line, const char* name, std::size_t size);

// A zeroed block of count elements of size bytes each (an overflowing product ends the program).
void* Mem_Calloc(const char* file, int line, const char* name, std::size_t count, std::size_t size);

// The block resized to size bytes, possibly moved; a NULL block allocates a new one.
void* Mem_Realloc(const char* file, int line, const char* name, void* block, std::size_t size);

// Gives a block back; NULL does nothing.
void Mem_Free(const char* file, int line, const char* name, void* block);

// A heap copy of text (free it with Mem_Free); NULL for a NULL text.
char* Mem_Strdup(const char* file, int line, const char* name, const char* text);

// Prints the three-line out-of-memory message on standard error and ends the program with
// MEM_OUT_OF_MEMORY_EXIT_CODE (throws KTW_PROGRAM_END to main). file and line name the request that failed (file may be NULL).
[[noreturn]] void Mem_Out_of_Memory(const char* file, int line);

#define MEM_MALLOC(size) Mem_Malloc(__FILE__, __LINE__, "null", (size))
#define MEM_CALLOC(count, size) Mem_Calloc(__FILE__, __LINE__, "null", (count), (size))
#define MEM_REALLOC(block, size) Mem_Realloc(__FILE__, __LINE__, "null", (block), (size))
#define MEM_FREE(block) Mem_Free(__FILE__, __LINE__, "null", (block))
#define MEM_STRDUP(text) Mem_Strdup(__FILE__, __LINE__, "null", (text))
