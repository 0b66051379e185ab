#pragma once
// Storage of the equation rows of the profile solver: a few large chunks taken from the system
// once and handed out front to back, instead of one heap allocation per node. The solver takes
// row blocks in the order of the equations and gives them back in the same order (rows moved to
// the scratch file) or the reverse (back substitution), so a chunk empties as a whole and is
// used again. Chunks are asked for on huge-page boundaries, which the system may back with huge
// pages: far fewer page faults and translation misses on the hundreds of megabytes of a large
// profile.
//
// The store does not count memory: the solver counts every block as before, so the budget and
// the moments at which rows go to the scratch file do not depend on it.
#include <cstddef>

// A block of `doubles` values, all zero when `zeroed` (otherwise their values are undefined).
// Ends the process like a failed counted allocation when the system has no memory left.
double* Take_Row_Block(std::size_t doubles, bool zeroed);
// Gives back a block of Take_Row_Block with the same size. A block given back to a chunk that
// holds none any more (given back twice) ends the run with a message.
void Give_Back_Row_Block(double* block, std::size_t doubles);
// Returns every chunk to the system; every block taken before is gone.
void Release_Row_Store();
// Size of a new chunk (bytes): chosen from the memory budget, so that the few partly used and
// spare chunks stay small against it.
void Set_Row_Chunk_Bytes(std::size_t bytes);
// Bytes held from the system now (for tests and the benchmark).
std::size_t Row_Store_Bytes();
