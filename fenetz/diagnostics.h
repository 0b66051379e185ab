// Diagnostics of a fenetz run, used by every stage of the program: the failure messages on
// standard error, the verbosity switch of the progress lines on standard output, the name of the
// run's mesh file, and the way a stage that cannot go on (memory exhausted, a singular equation
// system, an unusable scratch file) hands the end of the run back to the program's main.
#pragma once

#include <functional>

// Diagnostics switch of the program (0: none). Nothing sets it.
extern int fem_verbose;

// <base>.net of the current run ("" before the run's main named it). The input and result paths
// are it with its last four characters replaced by ".inp" and ".fem".
const char* Get_Mesh_Path();
void Set_Mesh_Path(const char* path);

// Every failure says why on standard error, one line "<program>: <text>" (printf format,
// UTF-8), so that a failed run is never silent.
void Report_Fenetz_Failure(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The message for a mesher (Make_Net) or solver (Make_FEM) run that failed on the file at path:
// the system's reason when it cannot be opened, else that its contents cannot be used.
void Report_Fenetz_Step_Failure(const char* step, const char* path);

// Thrown by Abort_Fenetz_Run; its reason is already on standard error. Only the programs' mains
// (Fenetz_Main, Mesh_Batch_Main, Solve_Batch_Main) catch it, through Run_Until_Aborted, and end
// the run with its exit status: 0 (failed), KTW_OUT_OF_MEMORY_STATUS when memory ran out or
// KTW_SCRATCH_FAILURE_STATUS when the scratch file failed, so that the design program tells the
// machine's failure from a model that cannot be computed.
struct FENETZ_RUN_ABORTED {
    int status = 0;
};

// Ends the run from inside a stage that cannot go on: the caller has reported why. Nothing of the
// stage is used afterwards; the process still removes its scratch files on the way out.
[[noreturn]] void Abort_Fenetz_Run();
// Ends the run because a block of bytes could not be had: reports "zu wenig Speicher für <bytes>
// Bytes; die <stage> ist abgebrochen" (stage e.g. "Vernetzung", "Berechnung") and ends with the
// out-of-memory status.
[[noreturn]] void Abort_Fenetz_Run_Out_Of_Memory(long long bytes, const char* stage);

// The body of a program's run: its result, or the status of an abort thrown from it; a
// std::bad_alloc of a container is memory run out like any other and is reported so.
int Run_Until_Aborted(const std::function<int()>& body);
