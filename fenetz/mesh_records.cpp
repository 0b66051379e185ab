#include "fenetz/mesh_records.h"

#include <cstdlib>

#include "fenetz/fenetz_run.h"

MESH_STATE& Mesh() {
  static MESH_STATE state;
  return state;
}

void* Alloc_Tagged(const char* tag, long long size) {
  MESH_STATE& m = Mesh();
  if (size <= 0) {
    m.memory_total += size;
    return nullptr;
  }
  void* block = std::calloc(1, static_cast<std::size_t>(size));
  // Out of memory: the run cannot go on; exit code 0 tells the design program it failed.
  if (!block) {
    Report_Fenetz_Failure("zu wenig Speicher für %lld Bytes; die Vernetzung ist abgebrochen", size);
    std::exit(0);
  }
  m.memory_total += size;
  return block;
}

void Free_Tagged(const char* tag, void* block, long long size) {
  if (!block) return;
  std::free(block);
  Alloc_Tagged(tag, -size);
}
