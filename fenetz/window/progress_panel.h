// Progress panel of fenetz on the window library's raster: three phase bars (mesh generation,
// equation system, results), a box of counts, the profile figures of the renumbering and a
// memory bar with its MB scale (window pixels, y downwards). A program with a window installs
// it as fenetz's progress display (Install_Progress_Panel); the reports of the stages
// (fenetz/progress.h) then draw it.
//
// Pace: on a screen every phase lasts at least 400 ms (a report of fraction f waits until
// f x 400 ms have passed since the phase began) and the end of the run shows a short closing
// animation, so that a person can follow the run. Waiting is done by sleeping until the
// deadline. Without pacing (a raster nobody watches, tests) the panel is drawn all the same but
// nothing waits. Single-threaded; one panel per process.
#pragma once

// Makes the panel fenetz's progress display: Draw_Progress_Window, Set_Progress_Phase,
// Show_Phase_Progress, Show_Progress_Value and Update_Memory_Display draw it from now on. The
// raster must exist (Init_Grafik_Mode) before the first report.
void Install_Progress_Panel();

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
int Get_Progress_Pacing();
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
