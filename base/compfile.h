// Files of the current component position, named by a suffix to the component base path.
//
// The environment starts the program with the component base path: the folder of the
// component's data and the stem of its file names (on Linux a full path such as
// /home/u/dram/proj/KNOT). Every file of the position is that path followed by a suffix
// ("_01.INP"); a NULL suffix stands for the base path alone. Base path, folder and full names are
// at most COMPONENT_PATH_MAX bytes; an operation whose full name would be longer fails without
// touching any file. Folders are separated by '/' or '\'.
//
// Also here: temporary files in the environment's scratch folder (TEMP) and readers of lines of
// numbers. Module state is static: single-threaded.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int COMPONENT_PATH_MAX = 260;  // bytes of a base path or full name, without zero
inline constexpr int TEMP_FILE_SLOTS = 5;       // temporary files open at the same time

// --- Base path -----------------------------------------------------------------------------------

// Stores the base path (NULL: empty) and derives its folder (the path before its last '/' or
// '\'; without one a drive "C:" alone; otherwise the current working directory). Returns the
// stored base path. A path longer than COMPONENT_PATH_MAX is refused: a message names it, the
// result is NULL, and until a valid path is stored every operation below fails (so that a cut
// path can never name other files).
const char* Set_Component_Base(const char* path);
// The stored base path (never NULL; empty before the first call or after a refusal).
const char* Get_Component_Base();
// The folder of the base path (never NULL).
const char* Get_Component_Dir();
// 1 when a refused base path blocks the file operations.
int Component_Base_Refused();

// --- Names and files of the position -------------------------------------------------------------

// Writes base path + suffix into buffer (size >= 1 bytes; always terminated). Returns buffer,
// or NULL when the name needs more than size-1 bytes (buffer then holds the first size-1) or the
// base path was refused (buffer empty).
char* Make_Component_Path(char* buffer, const char* suffix, int size);
// The full name in a static buffer, valid until the next call of this function,
// Test_Component_File or Remove_Component_File; NULL when it is too long.
const char* Make_Component_Path_Static(const char* suffix);
// fopen of the full name; NULL when too long or when the file cannot be opened.
std::FILE* Open_Component_File(const char* suffix, const char* mode);
// What an open for reading found under a name.
enum class INPUT_FILE_STATE { OPENED, MISSING, REFUSED };
// Opens path for reading when it names a regular file (a link to one counts as one), without
// blocking on a FIFO or a device. MISSING only when nothing at all is there under the name (a
// new file may be made); REFUSED for everything else that cannot be read as a file, with the
// reason in *reason: the system's reason, "Verweis auf die fehlende Datei <target>" for a
// dangling link, "keine gewöhnliche Datei (<kind>)" for a FIFO, folder, device or socket.
// *file is the open stream for OPENED, else NULL.
INPUT_FILE_STATE Open_Regular_File_For_Reading(const char* path, std::FILE** file, std::string* reason);
// The same for the full name of the suffix; a name too long is REFUSED.
INPUT_FILE_STATE Open_Component_Input_File(const char* suffix, std::FILE** file, std::string* reason);
// A stream for the new contents of the file (platform/system/ktwfile.h): written beside it and
// renamed over it by KTW_Commit_Replacement, so the old file stands until the new one is whole.
// NULL when the name is too long (message names it) or the scratch file cannot be made.
std::FILE* Open_Component_Replacement(const char* suffix);
// 1 when the file exists, else 0.
int Test_Component_File(const char* suffix);
// 0 when the file was removed, 1 when not.
int Remove_Component_File(const char* suffix);
// Copies with the environment's KTWCopyFile (flag passed on); 1 on success, else 0.
int Copy_Component_File(const char* source_suffix, const char* target_suffix, int flag);
// Removes every file of the base folder that matches base path + pattern (wildcards * and ? in
// the name part). Returns the number of matches handed to removal; -1 when the name is too long
// or the base path was refused.
int Remove_Component_Files(const char* pattern);
// Renames; 1 on success, else 0.
int Rename_Component_File(const char* old_suffix, const char* new_suffix);

// --- Temporary files -----------------------------------------------------------------------------

// Makes a new, empty file with a unique name "KTW......" in the scratch folder (environment word
// TEMP, else the system's temporary folder) and writes its name into buffer (at least
// COMPONENT_PATH_MAX + 1 bytes). The file is left in place to hold the name; the caller removes
// it. NULL for a NULL buffer or when no file can be made.
char* Make_Temp_Filename(char* buffer);
// A new temporary file, opened with mode; NULL when TEMP_FILE_SLOTS are open already or no file
// can be made. Close it with Close_Temp_File, which also removes it.
std::FILE* Open_Temp_File(const char* mode);
// Closes and removes a file of Open_Temp_File; 1 when the close succeeded, 0 when it failed or
// the file is NULL or not one of them (then nothing is closed).
int Close_Temp_File(std::FILE* file);

// --- Lines of numbers ----------------------------------------------------------------------------

// Reads one line (at most 199 bytes; the rest of a longer line is left for the next call) and up
// to n numbers from it; entries without a number become 0. 1 when a line was read; 0 (all n
// entries 0) for a NULL file or at end of file. Anything glued to a number is passed over. A
// value that is not finite ("nan", "inf", "1e400") ends the numbers of the line.
int Read_Line_Doubles(std::FILE* file, double* values, int n);
// As Read_Line_Doubles for integers in C notation (0x.. hexadecimal, leading 0 octal); values
// beyond the int range are clamped to it.
int Read_Line_Ints(std::FILE* file, int* values, int n);
// Reads up to n numbers across line ends; entries not read become 0. Returns the number read;
// 0 for a NULL file or array or n <= 0 (nothing touched). A number that does not fit or is not
// finite ends the reading as a word that is no number does.
int Scan_Doubles(std::FILE* file, double* values, int n);
int Scan_Ints(std::FILE* file, int* values, int n);
