// Bounds on the counts that the fenetz input and mesh files declare. A block's count sizes its
// table before the rows are read, so a count the file cannot hold must not reach an allocation:
// it is cut to one more row than the rest of the file holds (every row takes at least one line
// with a character that is not blank, so blank lines and spaces count for nothing), and the
// row reading then fails as for any block shorter than its count.
#pragma once

#include <algorithm>
#include <cstdio>

// Largest number of load cases of an analysis (the design program numbers its combinations up
// to 9999); the result tables are sized by it.
inline constexpr int FEM_MAX_LOAD_CASES = 9999;

// count (>= 0) cut to the lines with something on them that the file holds from its current
// position, plus one. The file position is left where it was.
inline int Bounded_Block_Count(std::FILE* file, int count) {
    if (count <= 0 || file == nullptr) return count;
    const long here = std::ftell(file);
    if (here < 0) return std::min(count, 1);
    int rows = 1;
    bool filled = false;  // the current line has a character that is not blank
    for (int c; rows < count && (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            if (filled) ++rows;
            filled = false;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
            filled = true;
        }
    }
    if (filled && rows < count) ++rows;  // a last line without its newline
    std::clearerr(file);
    std::fseek(file, here, SEEK_SET);
    return std::min(rows, count);
}
