// The end of a program that a library finds it cannot go on with (memory ran out, the user closed
// the window, a script left nothing to answer): the library says why and hands the end back to
// the program's main, which returns the status. So a library never ends the process itself, and
// what the stack holds (locks, scratch files, half-written replacements) is released on the way.
#pragma once

// Thrown to main with the exit status of the end; the reason is already shown.
struct KTW_PROGRAM_END {
    int status;
};

// The body of a program's main: its result, or the status of a KTW_PROGRAM_END thrown from it.
template <typename Body>
int KTW_Run_Program(Body&& body) {
    try {
        return body();
    } catch (const KTW_PROGRAM_END& end) {
        return end.status;
    }
}
