// Start-up and run sequence of the finite-element program fenetz.
//
// fenetz is started with one argument, the base path of its three files: it reads <base>.inp,
// meshes the plate and writes <base>.net, solves every load case and writes <base>.fem.
// Exit code 1: the whole run succeeded; 0: any failure of the model or the call (no argument,
// an environment word missing, meshing or solving failed); KTW_Write_Failure_Status (ktwfile.h)
// of the system's reason when the mesh or result file could not be written (no space left, a
// file size limit): a failure of the machine, not of the model.
#pragma once

#include <string>

// Exit codes of fenetz.
inline constexpr int FENETZ_SUCCESS = 1;
inline constexpr int FENETZ_FAILURE = 0;

// The exit code of a run that ended with result (FENETZ_SUCCESS or FENETZ_FAILURE): a failure
// after a file could not be written ends with the write failure's status instead.
int Fenetz_Exit_Status(int result);

// Longest base path fenetz accepts (bytes); a longer or empty one ends the run with
// FENETZ_FAILURE before any file is touched.
inline constexpr int FENETZ_BASE_PATH_MAX = 4000;

// The whole run (its messages and mesh path: fenetz/diagnostics.h): argument, removal of the old
// mesh file, environment words, the progress display (the one a window program installed,
// fenetz/progress.h), mesher, solver. Returns the exit code.
int Fenetz_Main(int argc, const char* const argv[]);

// The base path of a batch program's argument vector (argv[1]), or "" when there is none or it
// is longer than FENETZ_BASE_PATH_MAX (the reason told). Installs the termination handlers
// first, so that a run ended by its caller leaves no scratch file.
std::string Batch_Base_Path(int argc, const char* const argv[]);
