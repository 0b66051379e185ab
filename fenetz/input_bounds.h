// Bounds on the counts that the fenetz input and mesh files declare. A block's count sizes its
// table before the rows are read, so a count the file cannot hold must not reach an allocation:
// it is cut to one more row than the rest of the file could hold (every row takes at least two
// bytes: a number and its separator), and the row reading then fails as for any block shorter
// than its count.
#pragma once

#include <algorithm>
#include <cstdio>

// Largest number of load cases of an analysis (the design program numbers its combinations up
// to 9999); the result tables are sized by it.
inline constexpr int FEM_MAX_LOAD_CASES = 9999;

// count (>= 0) cut to the rows that the file from its current position could hold, plus one.
inline int Bounded_Block_Count(std::FILE* file, int count) {
    if (count <= 0 || file == nullptr) return count;
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return std::min(count, 1);
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    const long rows = end > here ? (end - here) / 2 + 1 : 1;
    return rows < count ? static_cast<int>(rows) : count;
}
