// Progress reports of fenetz's stages: the phase of the run (mesh generation, equation system,
// results, done), the share of the current phase and the counts of the model. The stages report
// here; what the reports show is the business of the progress display a program installs: a
// program with a window installs the panel of fenetz/window/progress_panel.h, the batch
// programs install none and the reports then show nothing. Single-threaded.
#pragma once

// What a progress display does with each report; every entry may be null.
struct FENETZ_PROGRESS_DISPLAY {
    void (*start)() = nullptr;                               // Draw_Progress_Window
    void (*phase)(int phase) = nullptr;                      // Set_Progress_Phase
    void (*fraction)(double fraction) = nullptr;             // Show_Phase_Progress
    void (*value)(unsigned kind, unsigned value) = nullptr;  // Show_Progress_Value
    void (*memory)() = nullptr;                              // Update_Memory_Display
};

// The display installed now (none at the start).
inline FENETZ_PROGRESS_DISPLAY& Progress_Display() {
    static FENETZ_PROGRESS_DISPLAY display;
    return display;
}
// Installs the display (a copy is kept); FENETZ_PROGRESS_DISPLAY{} removes it.
inline void Set_Progress_Display(const FENETZ_PROGRESS_DISPLAY& display) { Progress_Display() = display; }

// Begins the display of a run (the empty panel) and starts the phase clock.
inline void Draw_Progress_Window() {
    if (Progress_Display().start) Progress_Display().start();
}
// Starts phase 1 (mesh), 2 (equation system), 3 (results) or 4 (done).
inline void Set_Progress_Phase(int phase) {
    if (Progress_Display().phase) Progress_Display().phase(phase);
}
// The current phase has come to fraction (0..1); also updates the memory display. A display on
// a screen may wait here so that a person can follow the run.
inline void Show_Phase_Progress(double fraction) {
    if (Progress_Display().fraction) Progress_Display().fraction(fraction);
}
// One count or text: 1 model type ("Platte" for 0 and 1, "Scheibe" for 2), 2 areas, 3 load
// cases, 4 lines, 5 points, 6 nodes, 7 elements, 8 widest level of the renumbering, 9 freedoms
// per node. Other kinds show nothing.
inline void Show_Progress_Value(unsigned kind, unsigned value) {
    if (Progress_Display().value) Progress_Display().value(kind, value);
}
// The counted memory of the solver (fenetz/fem_memory.h) has changed.
inline void Update_Memory_Display() {
    if (Progress_Display().memory) Progress_Display().memory();
}
