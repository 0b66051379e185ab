// fenetz with its progress panel in a window: the same run as fenetz (Fenetz_Main,
// fenetz/fenetz_run.h) on the window library's raster, with the property sheets running, the
// frame's close callback set and the progress panel installed as the progress display, on a
// screen of 640 x 240 pixels titled "fenetz". A window opens on a display as the window choice
// says (--ktw-window=auto|on|off, default auto); the panel then paces the run so that a person
// can follow it. Exit codes as fenetz.
#pragma once

// The whole run: the window library's options are taken off the command line, the rest goes to
// Fenetz_Main. A bad option ends the run with FENETZ_FAILURE before anything is touched.
int Fenetz_Window_Main(int argc, const char* const argv[]);

// Close callback of the frame: ends the sheets and the graphics mode, returns 0x8000 (close).
int On_Close_Request();
