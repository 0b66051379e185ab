// Program start of the design program: command line, the file names of the position
// (knotenblech_position_files.h), the checks of the environment, the batch recomputation
// "-refresh" and the start of the main window (knotenblech_window.h).
//
// Command line (words after the program path):
//   <base> <icon id> <file id> <position number> [-refresh ...]
// <base> is the component base path: every file of the position is <base>_NN<suffix> with the
// file id NN (two digits at least, never cut); the plot file is <base><pos, four digits>.SPF.
// Options of the environment's current object (--object=<folder>/<name>, --object-id=,
// --application=, --version=) may stand anywhere and are taken out first.
//
// Module state is static and set once at start; single-threaded.
#pragma once

// Exit status of a batch run ("-refresh") that wrote no new print list because the machine
// failed it (Write_Print_List's PRINT_LIST_MACHINE_FAILURE or a print list that could not be
// written); every other batch run ends with 1, as the environment expects.
inline constexpr int BATCH_MACHINE_FAILURE_STATUS = 2;

// The whole start of the program, as main runs it. Every name derived from the base path must
// fit (with room for its scratch file) or the run ends at once with the name. The run holds an
// advisory lock on <base>_NN.LCK: a second run of the same position says so and ends (with the
// status of a failed run of its mode) without touching a file; holding the lock, it first
// removes the scratch files that a killed run of the position left beside its files. SIGINT,
// SIGTERM and SIGHUP end the finite-element program and remove the scratch files. Returns the
// exit status:
//   0 after the usage text, without EXEC or a private data path, and after the interactive run;
//   1 after a batch run, also one that failed on its input or its model (which says so on
//     standard error); BATCH_MACHINE_FAILURE_STATUS when the machine failed it.
int Knotenblech_Main(int argc, const char* const argv[]);

// Writes the built-in example connection as the input file of the position (model record and
// the name of the active national-annex set), for setting up a demonstration position. An
// existing input file is never replaced. 0 written; 1 when the file exists already or cannot
// be written (with a message on standard error).
[[nodiscard]] int Write_Example_Input_File();
