// The files of the position a run works on: their names, derived once at start from the
// component base path, file id and position number; the files the run may write before the
// engineer decides whether he keeps his edits, kept as they stood at start; and the loading of
// the position's input file into the current model.
//
// <base> is the component base path: every file of the position is <base>_NN<suffix> with the
// file id NN (two digits at least, never cut); the plot file is <base><pos, four digits>.SPF.
//
// Module state is static and set once at start; single-threaded.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// File names and environment of the position, set once by the program start.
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
// The environment words the program start takes after the names are set.
void Set_Position_Environment(const std::string& exec, const std::string& private_datapath);

// "_NN" with the file id of the run, in one static buffer that each call overwrites.
const char* Get_File_Suffix();

// The full path of the position's file <base><suffix>; empty when it does not fit.
std::string Position_File_Path(const std::string& suffix);

// Derives every file name of the position from base path, file id and position number (the
// base path is stored through the component-file helpers first). 0 on success, 1 when the base
// path is refused (longer than the component files allow): then no file name is set.
int Set_Position_Files(const char* base, int icon_id, int file_id, int position_number);

// The suffixes of the position's files that a run writes or locks.
std::vector<std::string> Position_File_Suffixes();
// Every name the run derives from the base path must fit, with room for the scratch file that
// replaces it ("." + name + "." + six characters): false (with the name on standard error) when
// one does not, so that the run is refused at start, before anything is written, instead of
// failing later without a cause.
bool Derived_Names_Fit();

// The files a run writes before the engineer decides whether he keeps his edits (the import log
// <base>_NN.EXP, the print list <base>_NN.OLI, its PDF and the plot file) are kept as they stood
// at start, each in a scratch copy beside it that no other run can take. Restore puts every
// file back as it was, and removes one that was not there at start (ending without saving; 0
// when all are back, 1 when one could not be, with a message); Drop removes the copies.
int Restore_Start_Files();
void Drop_Start_File_Copies();

// Loads the position's data into the current model, in model form: the input file
// <base>_NN.INP, or the defaults when it is missing (a new position). Interactively the import
// log <base>_NN.EXP is copied to a scratch file beside it (removed at the end of the run) when
// it exists, so that ending without saving restores it and never brings back an import log of
// an earlier run. The national-annex set named in the file is activated. Returns 0, or 1 when
// the input file exists but cannot be opened (the message names the system's reason) or read:
// in batch mode the model is then left at its defaults and the caller ends the run;
// interactively the box "Lesefehler" is shown and the model becomes the built-in example
// connection. The input file itself is never written here.
int Load_Position_Data();
// After the model of an input or transfer file was read: the national-annex set the file names
// (the legacy keyword "ACTIV_NAD_EC2" or else "ACTIV_NADNAME") becomes active.
void Activate_NAD_of_Input_File(FILE* file);
// The box "Lesefehler": the data cannot be read, the example connection takes their place.
void Show_Read_Error_Box();
