// The two halves of fenetz as separate batch runs, for the stand-ins of the environment's batch
// mesh generator (MASCHGEN: <base>.inp -> <base>.net) and batch solver (FEM: <base>.inp and
// <base>.net -> <base>.fem). Each takes the argument vector of its program: argv[1] is the base
// path without extension. Nothing is shown on a screen and nothing waits.
// Exit codes as fenetz: 1 success, 0 failure (no argument, nothing written).
#pragma once

int Mesh_Batch_Main(int argc, const char* const argv[]);
int Solve_Batch_Main(int argc, const char* const argv[]);
