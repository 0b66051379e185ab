// Progress window of fenetz: three phase bars (mesh generation, equation system, results),
// a box of counts, the profile figures of the renumbering and a memory bar with its MB scale,
// drawn on the window library's raster (window pixels, y downwards).
//
// Pace: on a screen every phase lasts at least 400 ms (a report of fraction f waits until
// f x 400 ms have passed since the phase began) and the end of the run shows a short closing
// animation, so that a person can follow the run. Waiting is done by sleeping until the
// deadline. Without a screen (batch runs, tests) the panel is drawn all the same but nothing
// waits. Single-threaded; one panel per process.
#pragma once

// Draws the empty panel and starts the phase clock.
void Draw_Progress_Window();
// Starts phase 1 (mesh), 2 (equation system), 3 (results) or 4 (done): marks the previous
// phase done and opens the bar of the new one. Other values only restart the clock.
void Set_Progress_Phase(int phase);
// Moves the bar of the current phase to fraction (0..1), updates the memory display and keeps
// the pace.
void Show_Phase_Progress(double fraction);
// Writes one count or text into the panel: 1 model type ("Platte" for 0 and 1, "Scheibe" for
// 2), 2 areas, 3 load cases, 4 lines, 5 points, 6 nodes, 7 elements, 8 widest level of the
// renumbering, 9 freedoms per node. Other kinds draw nothing.
void Show_Progress_Value(unsigned kind, unsigned value);
// Moves the memory bar to the counted memory of the solver (fenetz/fem_memory.h), advancing
// the scale one step per call when the memory has outgrown it.
void Update_Memory_Display();

// Phase bars: takes the first free of six slots and draws the empty bar; -1 when all six are
// taken. The box flag is kept and not used.
int Init_FEM_Phase_Bar(int x, int y, int width, int box_flag);
// Frees a slot (the picture stays); slots above 5 are ignored.
void Close_FEM_Phase_Bar(unsigned slot);

// The memory bar: set up and draw it empty, draw it up to a fraction, draw it with its scale.
void Init_Progress_Bar(int x, int y, int width);
void Draw_Progress_Bar(double fraction);
void Draw_Memory_Scale();

// ---- pace and inspection ----

// Whether the panel paces the run (waits). Off by default: the run paces itself only when the
// window is shown on a screen, which the caller states here.
void Set_Progress_Pacing(int on);
// Clock and sleep used for the pace (milliseconds); null restores the steady clock and
// KTWSleep. Meant for tests.
void Set_Progress_Clock(long long (*now_ms)(), void (*sleep_ms)(int ms));

// Current phase (0 before the first), the slot of its bar (-1 none), the current memory scale
// end in MB and the drawn lengths in pixels of the memory bar and of a phase bar slot.
int Get_Progress_Phase();
int Get_Progress_Phase_Slot();
int Get_Memory_Scale_End_MB();
int Get_Memory_Bar_Length();
int Get_Phase_Bar_Length(int slot);
