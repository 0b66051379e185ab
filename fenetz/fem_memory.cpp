#include "fenetz/fem_memory.h"

namespace {
long long counted_bytes = 0;
}

long long Get_FEM_Memory_Count() { return counted_bytes; }
void Count_FEM_Memory(long long bytes) { counted_bytes += bytes; }
void Set_FEM_Memory_Count(long long bytes) { counted_bytes = bytes; }
