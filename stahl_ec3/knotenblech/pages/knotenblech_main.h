// Program start of the design program: command line, the file names of the position, the checks
// of the environment, the batch recomputation "-refresh", and the loading of the position's data
// and the writing of its print list, which the interactive run and its end use as well.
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

#include <string>
#include <cstdio>

// File names and environment of the position, set once by Knotenblech_Main.
struct POSITION_FILES {
    int icon_id = 0;               // read and not used further
    int file_id = 0;               // NN; 0 when the word is no number
    int position_number = 0;       // names the plot file; 0 when the word is no number
    std::string input_suffix;      // "_NN.INP"
    std::string oli_suffix;        // "_NN.OLI"
    std::string txt_suffix;        // "_NN.TXT"
    std::string plot_path;         // <base><pos>.SPF (full path)
    std::string exec;              // copy of the environment word EXEC (installation folder)
    std::string private_datapath;  // private data folder of the current object
};

// 1 in the batch recomputation ("-refresh"): no message box and no window anywhere.
extern int BATCH_FLAG;

const POSITION_FILES& Get_Position_Files();

// "_NN" with the file id of the run, in one static buffer that each call overwrites.
const char* Get_File_Suffix();

// The files a run writes before the engineer decides whether he keeps his edits (the import log
// <base>_NN.EXP, the print list <base>_NN.OLI, its PDF and the plot file) are kept as they stood
// at start, each in a scratch copy beside it that no other run can take. Restore puts every
// file back as it was, and removes one that was not there at start (ending without saving; 0
// when all are back, 1 when one could not be, with a message); Drop removes the copies.
int Restore_Start_Files();
void Drop_Start_File_Copies();

// Derives every file name of the position from base path, file id and position number (the
// base path is stored through the component-file helpers first). 0 on success, 1 when the base
// path is refused (longer than the component files allow): then no file name is set.
int Set_Position_Files(const char* base, int icon_id, int file_id, int position_number);

// Loads the position's data into the current model: the input file <base>_NN.INP, or the
// defaults when it is missing (a new position). The import log <base>_NN.EXP is copied to a
// scratch file beside it (mkstemp, removed at the end of the run) when it exists, so that ending
// without saving restores it and never brings back an import log of an earlier run. The
// national-annex set named in the file is activated. Returns 0, or 1 when the input file exists
// but cannot be opened (the message names the system's reason) or read: in batch
// mode the model is then left at its defaults and the caller ends the run; interactively the
// box "Lesefehler" is shown and the model becomes the built-in example connection. The input
// file itself is never written here.
int Load_Position_Data();
// After the model of an input or transfer file was read: the national-annex set the file names
// (the legacy keyword "ACTIV_NAD_EC2" or else "ACTIV_NADNAME") becomes active.
void Activate_NAD_of_Input_File(FILE* file);
// The box "Lesefehler": the data cannot be read, the example connection takes their place.
void Show_Read_Error_Box();

// Rewrites the print list <base>_NN.OLI with the whole calculation of the current model
// (16 cm reserved on the first page when the print settings include drawings, else 6 cm), and
// with it the plot file of the drawing; both are put in place together. Returns 0 when both were
// written and put in place, 1 when the print list could not be opened (nothing computed) or
// not written completely, PRINT_LIST_MACHINE_FAILURE when the calculation failed for a reason of
// the machine (a file of the finite-element analysis could not be written, a program of it was
// ended): the message on standard error names the cause, and the earlier print list and plot
// file stand as they were, since the model may well be computable.
inline constexpr int PRINT_LIST_MACHINE_FAILURE = 2;
int Write_Print_List();
// Write_Print_List in two steps, so that another file can be put in place between them: the
// print list and the plot file written whole but not yet in place (the return values of
// Write_Print_List; on anything but 0 nothing waits and nothing changed), then put in place
// (0, or 1 with a message) or dropped, the earlier ones then standing as they were.
int Prepare_Print_List();
int Put_Print_List_in_Place();
void Drop_Print_List();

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
int Write_Example_Input_File();
