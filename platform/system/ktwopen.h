// Opening a document with the program the desktop associates with its type (what the system
// asked of the shell's open action).
//
// The file (Windows or Linux form, mapped with KTW_Resolve_Path and made a full path) is handed
// to xdg-open (user setting "OpenProgram" to use another program), started with the argument
// vector {program, file} and not waited for; no shell is involved, so blanks, quotes and ';' in
// the name reach the program unchanged. In batch mode, without a display (DISPLAY or
// WAYLAND_DISPLAY) or without the program, nothing is started.
#pragma once

// Returns 1 when the program was started, 0 when not (missing file: the message
// "Die Datei <name> gibt es nicht." shows; a missing program is named on standard error).
int KTW_Open_With_Associated_Program(const char* file);
