// Test support for the window tests that run under xvfb-run: a demo program started with its
// standard error in a pipe, read until it announces that it waits for input ("ktw: wartet auf
// Eingabe <n>") instead of sleeping; its window found on the X server by title and process;
// events sent with xdotool; the window's pixels taken for comparison with a saved PNG screen.
//
// Every wait is bounded by kGuardSeconds, so that a program that hangs makes the test report
// instead of hanging with it. Compiled into each test program that uses it (with Xlib and
// cairo), see kb_xvfb_test in cmake/KbTargets.cmake. Include it after <gtest/gtest.h>: Xlib.h
// defines macros (None, Bool) that gtest's headers use as names.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace xvfb_test {

constexpr int kGuardSeconds = 60;  // how long a step may take before the test gives up

// Starts args[0] (looked up on PATH) with args; its standard error goes to stderr_fd when that
// is not -1. The process id, -1 when it could not be started.
pid_t Spawn(const std::vector<std::string>& args, int stderr_fd = -1);

// The exit status of pid once it has ended (128 + signal when a signal ended it); a process
// that is still running after kGuardSeconds is killed and gives -1.
int Wait_Exit(pid_t pid);

// A program started with its standard error read through a pipe.
struct Watched_Program {
    pid_t pid = -1;
    int err = -1;      // read end of the program's standard error
    std::string text;  // what it wrote so far
    long waits = 0;    // the highest wait number seen
    Watched_Program() = default;
    Watched_Program(Watched_Program&& o) noexcept;
    Watched_Program& operator=(Watched_Program&&) = delete;
    // A program a failed test left running is ended with it.
    ~Watched_Program();
};

// Starts the program with args (args[0] the program); pid is -1 when it could not be started.
Watched_Program Start_Watched(const std::vector<std::string>& args);

// Reads the program's standard error until it announces a wait numbered above `after`; false
// when it ended or the guard time passed first.
bool Wait_For_Wait(Watched_Program& p, long after);

// Waits for the program to end and reads the rest of its standard error; its exit status as
// Wait_Exit gives it.
int Finish(Watched_Program& p);

// The X server may still be starting when the test begins: it is asked again for a while. X
// errors (a window that is gone) do not end the test program.
Display* Open_Display();

// The display, closed at the end of the scope; x is null when no X server answered.
struct XDisplay {
    Display* x = Open_Display();
    XDisplay() = default;
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;
    ~XDisplay();
};

// The window of that title that belongs to the process pid (a window of an earlier run may not
// be gone yet), waited for up to the guard time; 0 when none appeared.
Window Wait_For_Window(Display* x, const std::string& title, pid_t pid);

// The window's pixels from (0, 0), row by row, as 0xRRGGBB; empty when it cannot be read.
std::vector<uint32_t> Grab(Display* x, Window w, int width, int height);

// The pixels of a PNG file of exactly that size, as Grab gives them; empty otherwise.
std::vector<uint32_t> Png_Pixels(const std::string& path, int width, int height);

// The window manager's close request (WM_DELETE_WINDOW), as the close button sends it.
void Send_Close_Request(Display* x, Window w);

// Xvfb's keyboard has no keys for umlauts and ß; xdotool would lend a key to each only while it
// types, which a program can read before the new mapping has reached it. This gives them keys
// of their own first, as a German keyboard has.
void Give_Umlauts_Keys(Display* x);

// Runs xdotool with args; its exit status, -1 when it could not be started.
int Xdotool(const std::vector<std::string>& args);

}  // namespace xvfb_test
