// Starting the environment's tools and waiting for them: the component selection (Belmira),
// the plan editor (DrawMira), the picture viewer (BILDOMAT), the archiver (7za) and the tool
// wait box with its running squares that the force selection uses too.
//
// Every tool is looked up as "<EXEC>\<program>" through the path helper and started with an
// argument vector (never a shell). A tool that shows a window is waited for while its window
// is open or its process runs. Answers come through files in TEMP. The selection record and the
// viewer's process handle are module state; main thread only.
#pragma once

#include "ktwlib/ktwtools.h"

// Result codes of Unpack_with_7za.
inline constexpr int UNPACK_OK = 0;
inline constexpr int UNPACK_ARCHIVE_NOT_READABLE = 1;
inline constexpr int UNPACK_TARGET_NOT_WRITABLE = 2;
inline constexpr int UNPACK_NO_EXEC = 3;
inline constexpr int UNPACK_NO_TEMP = 4;
inline constexpr int UNPACK_ARCHIVER_FAILED = 5;

// The wait box for the tool whose window has title (code-page bytes): a box of 260 x 60 px in
// the middle of the screen with text and ten running squares, drawn while the window is open;
// the screen under it is restored afterwards. process: the handle of the started tool
// (KTWSpawnv mode 1 or 2), or -1. With a handle the box also waits while the process runs and
// stops waiting for the window as soon as the process has ended. Returns the tool's exit code
// when a handle was given and the tool has ended, else 0.
int Run_Tool_Wait_Box(const char* title, const char* text, int process);

// Starts "<EXEC>\<program>" with argv (argv[0] the program path, null-ended) in mode 1 and shows
// the wait box on title with text. The exit code of the tool; -1 when it could not be started
// (then with the message that it is not installed or could not be started).
int Start_Tool_and_Wait(const char* program, const char* const argv[], const char* title, const char* text);

// The filled selection record (module state, overwritten by each selection), or null when the
// tool is already open, EXEC or TEMP is not set, the tool is missing or fails (with a message)
// or it left no answer "<TEMP>\Belmira.tmp" (no message: the user made no choice). The answer
// file is deleted after reading.
KTW_COMPONENT_SELECTION* Select_Component_with_Belmira(int mode);

// Starts the plan editor on file (extra argument or null) and waits for it: 1 after it has
// ended, 0 when it was already open, EXEC is not set or it could not be started.
int Run_Plan_Editing(const char* file, const char* extra);
int Edit_Plan(const char* file);

// Brings a running viewer to the front or starts "<EXEC>\BILDOMAT.EXE" with argument; a
// missing installation is reported ("Installationsfehler" / "Installationsproblem").
void Show_Picture_with_BILDOMAT(const char* argument);

// Extracts member from archive into the folder target with "<EXEC>\7za e <archive> <member>
// -o<target> -y", its report written to "<TEMP>\7zprot.txt". UNPACK_* codes.
int Unpack_with_7za(const char* archive, const char* member, const char* target);
