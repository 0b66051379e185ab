// The start of fenetz when someone watches: fenetz itself links no window system, so a run that
// would have a window is handed to fenetz_window, the same run with its progress panel in a
// window (fenetz/window/fenetz_window.h), standing beside fenetz in the same folder.
//
// The run is handed over when fenetz_window would open a window: a display is there
// (KTW_Display_Present, platform/system/ktwdesktop.h; a parent told to have no window says so by
// KTW_WINDOW=off, and then no display counts as present) and the window option of the command line
// does not say "off" (--ktw-window=auto|on|off as fenetz_window takes it, auto when not given;
// "on" hands over also without a display, and fenetz_window then says why it opens none). The
// hand-over replaces the program in the same process with the same arguments, so whoever waits
// for fenetz waits for the windowed run, with the same process group and time limit. A missing
// fenetz_window leaves the run here without a word; one that cannot be started is named on
// standard error and the run stays here as well, without a window. Single-threaded: call at the
// very start of main, before anything is read or written.
#pragma once

#include <string>
#include <vector>

// The window option of the arguments (argv[0] is the program and not looked at): the value of
// the last --ktw-window= word, "auto" when there is none.
std::string Fenetz_Window_Option(int argc, const char* const argv[]);

// Whether the run would have a window: the option is "on", or "auto" with a display present.
// "off" and every other value (fenetz_window refuses them with a message) keep the run here.
bool Fenetz_Window_Wanted(int argc, const char* const argv[]);

// The arguments without the window option words, for the run that stays here.
std::vector<std::string> Fenetz_Arguments_Without_Window_Option(int argc, const char* const argv[]);

// Hands the run over to window_program (a path) when a window is wanted; returns only when the
// run stays in this program.
void Fenetz_Hand_Over_To(const std::string& window_program, int argc, char* argv[]);

// The path of fenetz_window in the folder of the running program (/proc/self/exe, never PATH);
// "" when the own path cannot be read.
std::string Fenetz_Window_Program_Beside_Self();
