// Desktop services of the window library: the program's frame (title, size, close callback),
// the clipboard, the file dialog, the print-list viewer and the program's command line with the
// window's own options. The services that need no window (environment, processes, files, the
// current object) are the system layer's: platform/system/ktwdesktop.h.
#pragma once

#include "platform/system/ktwdesktop.h"

#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Command line
// ---------------------------------------------------------------------------------------------

// Takes the current object from a program's command line (KTW_Take_Object_Args: --object=,
// --object-id=, --application=, --version=) and the window library's options
// (KTW_Take_Platform_Args: --ktw-window=, --ktw-events=, --ktw-screens=) and returns the other
// arguments (argv[0] first) in rest.
// Returns 0, or -1 when a value is bad (then nothing is changed and rest is left empty).
int KTW_Set_Current_Object_From_Args(int argc, const char* const argv[], std::vector<std::string>* rest);

// ---------------------------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------------------------

// Smallest and largest size of the program's frame window in pixels (kept for the window;
// KTW_Frame_Min_Max_Size reads it back). Equal sizes make a window of fixed size.
void KTWSetMinMaxSize(int min_width, int min_height, int max_width, int max_height);
void KTW_Frame_Min_Max_Size(int* min_width, int* min_height, int* max_width, int* max_height);
// Title of the program's frame window (kept; KTW_Frame_Title reads it back).
void KTWSetFrameTitle(const char* title);
const char* KTW_Frame_Title();

// Close callback: asked when the user closes the frame; it returns 0 to keep the program,
// 0x8000 to let it close.
typedef int (*KTW_CLOSE_FUNCTION)();
void KTWSetCloseFct(KTW_CLOSE_FUNCTION function);

// Asks the registered close callback (what closing the frame does). Returns its answer, 0x8000
// when none is registered.
int KTW_Request_Close();
// Whether a close callback is registered.
bool KTW_Has_Close_Function();

// ---------------------------------------------------------------------------------------------
// Clipboard (text, code-page bytes; shared with the desktop while a window is open, else it
// lives in the program's memory)
// ---------------------------------------------------------------------------------------------

// Puts a copy of text on the clipboard (null empties it). Returns 1.
int KTWSetClipboardText(const char* text);
// Copies the clipboard text into buffer (at most buffer_size - 1 bytes, terminated). Returns
// the number of bytes copied, 0 for an empty clipboard or a bad buffer.
int KTWGetClipboardText(char* buffer, int buffer_size);

// ---------------------------------------------------------------------------------------------
// File dialog
// ---------------------------------------------------------------------------------------------

// Descriptor of the file dialog, set up by InitKTWGetFileNameEx and used by KTWGetFileNameEx.
struct KTW_FILENAME_DIALOG {
    int flags = 0;  // 8196 for writing, 4105 for reading
    std::string title;
    std::string start_folder;
    std::string filter;
    int name_length = 261;  // size of the caller's name buffer
};

// Sets up the descriptor (a, b, c: reserved, pass 0). Returns 0.
int InitKTWGetFileNameEx(KTW_FILENAME_DIALOG* dialog, int flags, const char* title, const char* start_folder,
                         const char* filter, int a, int b, int c, int name_length);

// Runs the dialog. Returns 0 with the chosen name in name (at most name_size - 1 bytes), or
// non-zero for cancel. A name queued with KTW_Push_File_Dialog_Answer is the answer; else, in
// a scripted or windowed run (not in batch mode), the dialog shows on the screen
// (filedialog.h: flags bit 1 = the file must exist); otherwise the answer is cancel. A chosen
// name longer than the buffer is refused with a message (cancel).
int KTWGetFileNameEx(KTW_FILENAME_DIALOG* dialog, char* name, int name_size);
void KTW_Push_File_Dialog_Answer(const char* name);

// ---------------------------------------------------------------------------------------------
// Print-list viewer and printer
// ---------------------------------------------------------------------------------------------

// Shows / prints the print list print_list of the component base: the list is rendered into a
// PDF (see oliview.h, OLI_View_Print_List) and the call is recorded (KTW_Recorded_Viewer_Calls).
// Both return 0; a print list that cannot be rendered is reported on standard error and in
// OLI_Last_Viewer_Result.
int Quick_OLI_View(const char* component_base, const char* print_list);
int Quick_OLI_Print(const char* component_base, const char* print_list);

struct KTW_VIEWER_CALL {
    bool print = false;  // false: view, true: print
    std::string component_base;
    std::string print_list;
};
std::vector<KTW_VIEWER_CALL> KTW_Recorded_Viewer_Calls();
void KTW_Clear_Recorded_Viewer_Calls();
