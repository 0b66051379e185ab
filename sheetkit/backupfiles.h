// Backup files of a data set: side files next to the program's data file so that the work of
// an editing run that ended abnormally can be restored.
//   folder + base + ".bak"     temporary backup, written while the user edits, removed at a
//                              regular end; one found at start is offered for loading
//   folder + base + ".clcbak"  a second saved state
//   folder + base + ".cmp"     the current data written for a byte-by-byte comparison
// The module does not know the data's format: the program registers a save callback (writes
// the current data set into an open stream, 0 on success) and a load callback (reads one).
// Every side file is written through a temporary file beside it and renamed over the old one
// only when complete, so a failed write leaves the previous backup as it was.
// Module state, single-threaded. Paths hold at most BACKUP_PATH_MAX characters.
#pragma once

#include <cstdio>

inline constexpr int BACKUP_PATH_MAX = 287;

using Backup_Stream_Function = int (*)(std::FILE* stream);
using Backup_Path_Load_Function = int (*)(std::FILE* stream, const char* path);

// Registers the callbacks and builds the side-file paths; a non-null data file path or second
// file path replaces the stored one. A path that would be longer than BACKUP_PATH_MAX is left
// empty (the operations on it then fail).
void Init_Backup_Files(Backup_Stream_Function load, Backup_Stream_Function save, const char* folder, const char* base,
                       const char* data_file_path, const char* second_file_path);
void Init_Backup_Files_in_Folder(Backup_Stream_Function load, Backup_Stream_Function save, const char* folder,
                                 const char* base, const char* data_file_name, const char* second_file_name);
// Both switch the module off for the rest of the run.
void Disable_Backup_Files();
void Stop_Backup_Files();

int Temporary_Backup_Exists();            // 1 when the ".bak" file exists (switch or not)
int Save_Data_to_File(const char* path);  // 0, or 1 (off, no callback, write failed)
int Save_Temporary_Backup();
int Save_Clcbak_File();
std::FILE* Open_Temporary_Backup();  // opened for reading, or null
// The file is handed over open; the function closes it.
int Load_Data_from_File(Backup_Path_Load_Function load, const char* path);
int Load_Temporary_Backup(Backup_Stream_Function load);
int Load_Clcbak_File(Backup_Stream_Function load);
int Compare_Data_Files(const char* path1, const char* path2);  // 0 equal, else 1
int Is_Data_Changed_against_File(const char* path);
int Is_Data_Changed_against_Temporary_Backup();
int Is_Data_Changed_against_Data_File();
int Is_Data_Changed_against_Clcbak();
int Remove_Temporary_Backup();
int Remove_Clcbak_File();
int Remove_Backup_Files();
// Start-up check after the regular data set was loaded: offers a differing ".bak" file for
// loading and removes the side files. 1 only when the user chose the backup and it could not
// be read.
int Check_Temporary_Backup();
int Data_File_Exists(const char* path);
// Copies source into destination (through a temporary file beside it); 1 when one of them
// cannot be opened or the copy fails, else 0.
int Copy_Data_File(const char* destination, const char* source);
int Copy_Component_Data_File(const char* destination_suffix, const char* source_suffix);

// Paths of the side files (for tests and diagnostics).
const char* Get_Temporary_Backup_Path();
const char* Get_Compare_Path();
