// Screen feedback of the sheet kit: phase bars (thin progress bars in six slots), the wait
// animation in a thread of its own, the sand clock stepped by the caller, a deadline timer, the
// save-clear-restore of one screen rectangle, a zoom animation, a rubber rectangle dragged with
// the mouse, and a modal picture box. Screen pixels throughout.
//
// Threads: everything runs on the main thread except the wait animation's own thread, which
// draws only inside its 84 x 84 box, under the kit's raster lock (Lock_Feedback_Raster), with
// pictures it loaded before it started; the main thread must not draw into the box meanwhile.
#pragma once

#include <mutex>

// ---- phase bars ----
int Init_Phase_Bar(int x, int y, int width, int boxed);  // slot 0..5, -1 when all are used
void Draw_Phase_Bar(int slot, double fraction);          // fraction of the width, clamped to 0..1
void Set_Phase_Bar_Value(int slot, double seconds);      // pause after each redraw
double Get_Phase_Bar_Pause(int slot);                    // the pause of a used slot, else 0 (for tests)
void Close_Phase_Bar(int slot);

// ---- wait animation ----
// Starts the thread that shows the 12 frames of "Anima2.bmp" at (x, y) (negative: the screen
// centre) until Stop_Wait_Animation. Returns 0, -1 when it runs already or cannot start.
int Start_Wait_Animation(int x, int y);
// Stops the animation and waits until its thread has put the screen back and ended.
void Stop_Wait_Animation();
// The frames the running animation has drawn so far (for tests).
int Wait_Animation_Frames_Drawn();
// Serialises the animation thread's drawing with a caller's own drawing near the box.
std::mutex& Lock_Feedback_Raster();

// ---- sand clock, deadline ----
void Init_Sand_Clock(int x, int y, int background);
void Step_Sand_Clock();
void Set_Deadline(double seconds);
int Deadline_Passed();

// ---- rectangles ----
void Save_and_Clear_Rectangle(int x0, int y0, int x1, int y1);
void Restore_Saved_Rectangle();
void Set_Zoom_Animation(int steps, int pause_ms);  // negative steps: 10 steps of 15 ms
void Animate_Zoom_Rectangle(int sx0, int sy0, int sx1, int sy1, int ex0, int ey0, int ex1, int ey1);
// While the left button is down: an exclusive-or rectangle from (x0, y0) to the mouse; the last
// corner into *x1, *y1 (untouched when the button is already up).
void Drag_Rubber_Rectangle(int x0, int y0, int* x1, int* y1);
// A modal sheet with the picture (w x h px) and an OK button.
void Show_Picture_Box(const char* title, const char* picture, int w, int h);
