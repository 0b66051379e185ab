// Desktop-environment services of the system layer: environment words, user settings,
// processes, file copy/removal, wildcard directory search, the registered stdio table and the
// identity of the current object. Nothing here needs a window; the frame, the clipboard, the
// file dialog and the print-list viewer are the window library's (platform/vemowin/ktwframe.h).
//
// These services are real on Linux: environment words come from the process environment,
// processes are started with posix_spawn and an argument vector (never a shell), file names
// given in the system's Windows form are mapped through ktwpath.h.
// Unless said otherwise, every call is safe to use from several threads.
#pragma once

#include <string>
#include <vector>

// The program's table of stream functions; defined by the base library. This library only
// stores the pointer it is handed.
struct STDIO_FUNCTION_TABLE;

// ---------------------------------------------------------------------------------------------
// Standard input/output table
// ---------------------------------------------------------------------------------------------

// Points to the table last registered with KTWSetStdioFctPtr, null before. Not owned.
extern STDIO_FUNCTION_TABLE* KTW_STDIO_FCT;

// Registers the program's stdio table (the caller keeps ownership; it must outlive every use).
// Returns 1.
int KTWSetStdioFctPtr(STDIO_FUNCTION_TABLE* table);

// ---------------------------------------------------------------------------------------------
// Environment words and user settings
// ---------------------------------------------------------------------------------------------

// The value of an environment word ("EXEC", "DATA", "DRAM", "TEMP", ...) from the process
// environment, or null when it is not set. The text stays valid until the environment changes.
const char* KTWGetEnv(const char* word);

// Whether the environment offers a display a window can open on: DISPLAY or WAYLAND_DISPLAY set
// and not empty, and SDL's video driver (SDL_VIDEODRIVER) neither "offscreen" nor "dummy". The
// window library opens its window only then (platform/vemowin/ktwwindow.h); a program without a
// window library asks here whether a window program would have one.
// A program told to have no window says so to the processes it starts by the environment word
// KTW_WINDOW=off, so that a child on the same display (fenetz handing its run to fenetz_window, a
// sibling program) does not open a window of its own; this answers false then as well.
bool KTW_Display_Present();

// Sets KTW_WINDOW=off for the processes started from here on (true), or takes back a word set so
// (false; a word the process inherited stays).
void KTW_Children_Without_Window(bool without);

// A user setting. On success copies the value (cut to buffer_size - 1 bytes, always terminated)
// and returns 1; returns 0 when the key has no value (buffer untouched) or an argument is bad.
// Settings live in memory; at first use they are loaded from $DRAM/ktwuser.ini (lines
// "key=value") when that file exists. Keys compare case-insensitively.
int KTWGetUserString(const char* key, char* buffer, int buffer_size);

// Sets a user setting in memory (value null removes it). Returns 1, 0 for a bad key.
// Nothing is written to disk.
// Forgets the settings in memory: the next call loads $DRAM/ktwuser.ini afresh (tests, fuzzing).
void KTW_Reload_User_Settings();
int KTWSetUserString(const char* key, const char* value);

// ---------------------------------------------------------------------------------------------
// Processes
// ---------------------------------------------------------------------------------------------

enum {
    KTW_SPAWN_WAIT = 0,    // start, wait until the program has ended, return its exit code
    KTW_SPAWN_NOWAIT = 1,  // start and return at once; returns a process handle
    KTW_SPAWN_HANDLE = 2   // start and return at once; returns a process handle
};

// Starts the program `path` (Windows or Linux form; mapped with KTW_Resolve_Path) with the
// null-ended argument vector argv (argv[0] is by convention the program path; the arguments
// reach the child byte for byte, no shell is involved). argv may be null: the child then gets
// {path}. Mode 0 returns the exit code (128 + signal number when the child was killed), or -1
// when the program could not be started. Modes 1 and 2 return a handle >= 0 for
// CheckKTWProcess, or -1 when the program could not be started. A child started in mode 1 or 2
// is tracked until it has ended; it may be found by window title (FindKTWWindow). While a
// window of the program is open the wait keeps it painted (KTW_CHILD_WAIT).
int KTWSpawnv(int mode, const char* path, const char* const argv[]);

// Returned by KTWSpawnv_Wait_Limited when the child was ended at the limit.
enum { KTW_SPAWN_TIMED_OUT = -2 };

// As KTWSpawnv in mode 0, waiting at most limit_seconds (<= 0: without limit). The child leads
// a process group of its own and is killed when this process ends in any way (the parent-death
// signal), so it never writes on after its caller is gone. At the limit the child's whole group
// is ended (SIGTERM, SIGKILL after 2 s) and KTW_SPAWN_TIMED_OUT is returned; otherwise the exit
// code as in mode 0, or -1 when the program could not be started. Whatever the child left
// running in its group is ended when it has ended. An open window stays painted as in mode 0.
// With error_text, the child's standard error still reaches this process's standard error as it
// comes, and its last 4 KB are also left in *error_text, for a message that says why the child
// failed.
int KTWSpawnv_Wait_Limited(const char* path, const char* const argv[], int limit_seconds,
                           std::string* error_text = nullptr);

// As KTWSpawnv in mode 0, with the child's standard output and standard error written into
// the file output_path (mapped). The child writes into a new scratch file beside it, which
// replaces output_path when the child has ended (a link there is replaced, not followed). The
// redirection is made in the child, no shell is involved. Exit code, or -1 when the program
// could not be started or the output file could not be made or put in place.
int KTWSpawnv_Output_to(const char* path, const char* const argv[], const char* output_path);

// Asks for a child started in mode 1 or 2. Returns 0 while it runs; returns 1 when it has ended
// (status, when not null, receives its exit code) or when the handle is unknown (status -1).
int CheckKTWProcess(int handle, int* status);

// Brings the window of the process to the front. Headless: nothing to do; returns 1 for a
// running process, 0 otherwise.
int ShowKTWProcessWindow(int handle, int show_mode);

// Non-zero while a window of that title exists: here, while a tracked child that opens this
// window is still running. A window is found when its title begins with the first
// title_length bytes of title (title_length <= 0: the whole title). A title belongs to a program through KTW_Register_Window_Title;
// the desktop tools of the system are registered from the start ("KTW - Bauteilauswahl" ->
// Belmira, "KTW - Planbearbeitung" -> DrawMira, "KTW - Profilmanager" -> PROFILE, ...).
int FindKTWWindow(const char* title, int title_length = 0);

// Declares that the program whose file name (without folder and ".exe", case-insensitive) is
// program_name opens a window titled title. A title may belong to several programs;
// registering the same pair again changes nothing.
void KTW_Register_Window_Title(const char* title, const char* program_name);

// Waits ms milliseconds (nothing for ms <= 0).
void KTWSleep(int ms);
// The milliseconds KTWSleep has slept in this process (a run that must not wait can be told so).
long long KTW_Slept_Milliseconds();

// While KTWSpawnv waits for a child (mode 0, and KTWSpawnv_Output_to), an open window of the
// program stays painted: the window library installs these when it makes its screen (either may
// be null: the wait then blocks until the child has ended).
// A child that opens a window of its own (the finite-element programs' progress panel) takes
// the keyboard; where no window manager gives it back when that window closes, the program's
// window takes it back itself once the child has ended, if it had it when the child began.
struct KTW_CHILD_WAIT {
    bool (*window_open)() = nullptr;       // true while the program's window is open
    void (*keep_alive)(int ms) = nullptr;  // keeps it painted for about ms milliseconds
    bool (*has_keyboard)() = nullptr;      // true while the program's window has the keyboard
    void (*take_keyboard)() = nullptr;     // gives the keyboard to the program's window
};
void KTW_Set_Child_Wait(const KTW_CHILD_WAIT& wait);

// ---------------------------------------------------------------------------------------------
// Files
// ---------------------------------------------------------------------------------------------

// Copies the file source to target (both mapped with KTW_Resolve_Path). flag 0 replaces an
// existing target; any other flag refuses to (returns 0 when target exists). The copy is
// written next to the target and renamed into place, so a failed copy leaves the target as it
// was. Returns non-zero on success, 0 on failure.
int KTWCopyFile(const char* source, const char* target, int flag);

// Deletes a file (mapped). Returns 1 when it was deleted, 0 otherwise.
int KTWRemoveFile(const char* name);

// Search record of the wildcard directory search. The first member is the name found (the
// file name only, without folder). `state` belongs to the search; leave it alone.
struct DOS_FIND_RECORD {
    char name[261];       // name of the current match, terminated
    unsigned attributes;  // KTW_FIND_ATTR_* of the current match
    long long size;       // file size in bytes
    void* state;          // search state, freed by DOSFindClose
};
enum { KTW_FIND_ATTR_DIRECTORY = 0x10, KTW_FIND_ATTR_NORMAL = 0x80 };

// Starts a search for regular files matching pattern ("<folder>\*.DEF", Windows or Linux form).
// Wildcards: '*' any run of characters, '?' one character, compared case-insensitively;
// "*.*" matches every name, also names without a dot. Matches come in name order.
// Returns 0 and fills the record for the first match, -1 when nothing matches.
// Always end with DOSFindClose (also after -1).
int DOSFindFirstFile(const char* pattern, DOS_FIND_RECORD* record);

// The same for folders (without "." and "..").
int DOSFindFirstDirectory(const char* pattern, DOS_FIND_RECORD* record);

// The next match: 0 and the record filled, -1 when there is none.
int DOSFindNext(DOS_FIND_RECORD* record);

// Ends the search and frees its state. Safe to call twice. Returns 0.
int DOSFindClose(DOS_FIND_RECORD* record);

// ---------------------------------------------------------------------------------------------
// Current object (the component the program works on)
// ---------------------------------------------------------------------------------------------

// Identity of the current object. Texts empty = not supplied.
struct KTW_CURRENT_OBJECT {
    int application_number = 731;  // 731: the design program
    int object_id = 0;
    std::string privat_datapath;  // the component's private data folder (Linux form)
    std::string basicname;        // the object name
    std::string filername;
    std::string suffixname;
    std::string programname;
    std::string programstring;
    std::string versionstring;
};

int CurOb_Application_Number();
int CurOb_Object_Id();
// Folder of the component, ending in '/', or null when none is set.
const char* CurOb_Privat_Datapath();
// The texts below are never null ("" when not supplied). Each stays valid until the current
// object is set again.
const char* CurOb_Basicname();
const char* CurOb_Filername();
const char* CurOb_Suffixname();
const char* CurOb_Programname();
const char* CurOb_Programstring();
const char* CurOb_Versionstring();

void KTW_Set_Current_Object(const KTW_CURRENT_OBJECT& object);
KTW_CURRENT_OBJECT KTW_Get_Current_Object();
void KTW_Set_Application_Number(int number);

// Reads the current object's options off a program's command line into *object (what is not
// given stays as *object had it) and returns the other arguments (argv[0] first) in rest.
// Recognised, each as one argument:
//   --object=<folder>/<name>  private data folder and object name (Windows form accepted)
//   --object-id=<n>           object id
//   --application=<n>         application number
//   --version=<text>          version string
// Returns 0, or -1 with a message on standard error when a value is bad (then *object is
// unchanged and rest is left empty). Sets nothing: KTW_Set_Current_Object does, and a window
// program takes its window options too (KTW_Set_Current_Object_From_Args, ktwframe.h).
int KTW_Take_Object_Args(int argc, const char* const argv[], KTW_CURRENT_OBJECT* object,
                         std::vector<std::string>* rest);
