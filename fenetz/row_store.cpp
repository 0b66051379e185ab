#include "fenetz/row_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fenetz/diagnostics.h"

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kMinChunk = std::size_t{256} << 10;
constexpr int kSpareChunks = 2;  // emptied chunks kept for the next blocks; more go back

struct Chunk {
    double* base = nullptr;
    std::size_t capacity = 0;  // doubles
    std::size_t used = 0;      // doubles handed out from the front
    std::size_t touched = 0;   // doubles ever handed out: behind this the system's zeros
    std::size_t live = 0;      // blocks not given back
    void* mapping = nullptr;   // as the system gave it (the chunk is its aligned part)
    std::size_t mapped = 0;
};

std::vector<Chunk> chunks;
std::size_t current = 0;  // chunk blocks are handed out from (valid when chunks is not empty)
std::size_t chunk_bytes = std::size_t{32} << 20;

[[noreturn]] void Out_Of_Memory(std::size_t bytes) {
    Report_Fenetz_Failure("zu wenig Speicher für %lld Bytes; die Berechnung ist abgebrochen",
                          static_cast<long long>(bytes));
    Abort_Fenetz_Run();
}

Chunk New_Chunk(std::size_t doubles) {
    const std::size_t bytes = std::max(chunk_bytes, doubles * sizeof(double));
    const bool huge = bytes >= kHugePage;
    const std::size_t align = huge ? kHugePage : 64;
    Chunk c;
    c.mapped = bytes + (huge ? kHugePage : 0);
    c.mapping = ::mmap(nullptr, c.mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (c.mapping == MAP_FAILED) Out_Of_Memory(bytes);
    const auto start = reinterpret_cast<std::uintptr_t>(c.mapping);
    const std::uintptr_t aligned = (start + align - 1) / align * align;
    c.base = reinterpret_cast<double*>(aligned);
    c.capacity = bytes / sizeof(double);
#ifdef MADV_HUGEPAGE
    // Only a wish: where the system gives no huge pages the chunk works the same.
    if (huge) ::madvise(c.base, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
#endif
    return c;
}

void Unmap(Chunk& c) {
    if (c.mapping) ::munmap(c.mapping, c.mapped);
    c = Chunk{};
}

std::size_t Find_Chunk(const double* block) {
    for (std::size_t i = 0; i < chunks.size(); ++i)
        if (block >= chunks[i].base && block < chunks[i].base + chunks[i].capacity) return i;
    return chunks.size();
}

}  // namespace

double* Take_Row_Block(std::size_t doubles, bool zeroed) {
    if (doubles == 0) doubles = 1;
    if (chunks.empty() || chunks[current].capacity - chunks[current].used < doubles) {
        // An emptied chunk large enough, else a new one.
        std::size_t pick = chunks.size();
        for (std::size_t i = 0; i < chunks.size(); ++i)
            if (chunks[i].live == 0 && chunks[i].capacity >= doubles) {
                pick = i;
                break;
            }
        if (pick == chunks.size()) chunks.push_back(New_Chunk(doubles));
        current = pick;
        chunks[current].used = 0;
    }
    Chunk& c = chunks[current];
    double* block = c.base + c.used;
    if (zeroed && c.used < c.touched)
        std::memset(block, 0, sizeof(double) * (std::min(c.touched, c.used + doubles) - c.used));
    c.used += doubles;
    c.touched = std::max(c.touched, c.used);
    ++c.live;
    return block;
}

void Give_Back_Row_Block(double* block, std::size_t doubles) {
    (void)doubles;
    if (!block) return;
    const std::size_t i = Find_Chunk(block);
    if (i == chunks.size() || chunks[i].live == 0) {
        std::fprintf(stderr, "fenetz: row block given back twice or not from the store\n");
        Report_Fenetz_Failure("die Berechnung ist abgebrochen: innerer Fehler der Zeilenspeicherung");
        Abort_Fenetz_Run();
    }
    Chunk& c = chunks[i];
    if (--c.live > 0) return;
    c.used = 0;  // empty: the whole chunk can be handed out again
    if (i == current) return;
    // Keep a few emptied chunks for the next blocks; give the rest back to the system.
    int spare = 0;
    for (std::size_t j = 0; j < chunks.size(); ++j)
        if (j != current && chunks[j].live == 0) ++spare;
    if (spare <= kSpareChunks) return;
    const double* keep = chunks[current].base;
    Unmap(c);
    chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(i));
    current = Find_Chunk(keep);
}

void Release_Row_Store() {
    for (Chunk& c : chunks) Unmap(c);
    chunks.clear();
    current = 0;
}

void Set_Row_Chunk_Bytes(std::size_t bytes) { chunk_bytes = std::max(bytes, kMinChunk); }

std::size_t Row_Store_Bytes() {
    std::size_t total = 0;
    for (const Chunk& c : chunks) total += c.capacity * sizeof(double);
    return total;
}
