// Equation solver of fenetz. The profile road: assembles node by node in the renumbered order, eliminates
// the equations of a block of up to 32 consecutive nodes as soon as the block is assembled (rows
// from the diagonal rightwards, variable band, kept in the row store of fenetz/row_store.h; the
// later rows take the block's update in one cache-blocked dense product), moves eliminated rows
// to the scratch file when the counted memory passes its budget, and solves all load cases by
// one back substitution; then the element, support and spring results. In crack mode the whole
// pass repeats while cracks change.
//
// Beside it the fill-reducing road (fenetz/supernodal_solver.h) assembles the same matrix and
// loads, factors them in METIS's nested-dissection order by supernodes and solves; a run takes
// it when it needs far fewer operations than the profile: in memory where its factor fits the
// memory limit, else out of core (each finished supernode to the scratch file, read back by the
// back substitution) where that costs less than the profile road with its rows on disk.
//
// Failures end the process with exit code 0: a pivot <= 0 ("Zero Error: Node %d (%f)\n" on
// standard output), a scratch file that cannot be written or read back, exhausted memory.
#pragma once

// All passes: assembly, elimination, back substitution, results. Returns 1, or 0 when nothing
// could be solved (a triangle the element library rejected; the reason on standard error).
int Calc_Stresses();
// Writes every eliminated node block to the scratch file and frees its rows (only while a pass
// is eliminating; otherwise nothing).
void Swap_Out_Rows();
// Adds a support spring turned by the angle (degrees) to the diagonal block of a node's rows.
void Add_Slant_Support_Spring(double* const rows[3], double k1, double k2, double k3, double angle);
// Whether the last pass moved rows to the scratch file (tests).
int Scratch_File_Was_Used();
// Floating-point operations of the last elimination (multiply-adds count as two).
double Last_Elimination_Flops();
// Wall-clock seconds of the last pass: assembly with elimination and back substitution; and
// the processor seconds of the elimination kernel alone (part of the first; processor time, so
// that the kernel's rate can be read on a machine shared with other work).
void Last_Solver_Times(double* eliminate_seconds, double* solve_seconds, double* kernel_seconds = nullptr);
// Processor seconds of this thread: the last pass's assembly with elimination (as in
// Last_Solver_Times), and the choice of the road before the passes (the coupling graph, METIS's
// order and the symbolic factorisation where the fill-reducing road is planned).
void Last_Elimination_Processor_Times(double* eliminate_seconds, double* plan_seconds);

// Which road eliminates: chosen per run by the operation counts and the memory budget, or one
// of the two whatever they say (tests, the benchmark). The fill-reducing road needs METIS; built
// without it, every run takes the profile road.
enum Elimination_Road {
    ELIMINATION_ROAD_AUTOMATIC = 0,
    ELIMINATION_ROAD_PROFILE = 1,
    ELIMINATION_ROAD_FILL_REDUCING = 2
};
void Set_Elimination_Road(int road);
// The road of the last pass (ELIMINATION_ROAD_PROFILE or ELIMINATION_ROAD_FILL_REDUCING).
int Last_Elimination_Road();
