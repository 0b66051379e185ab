// Counted memory of the fenetz solver: one process-wide byte counter that every counted
// allocation of the solver side raises and every release lowers. The progress window shows it.
#pragma once

// Bytes counted now (0 at start).
long long Get_FEM_Memory_Count();
// Adds bytes (negative for a release) to the counter.
void Count_FEM_Memory(long long bytes);
// Sets the counter (tests, and a fresh start).
void Set_FEM_Memory_Count(long long bytes);
