// The cross cursor: a horizontal and a vertical line through the mouse pointer across a
// rectangle of the screen, following the pointer while it is switched on (for picking a point
// or a zoom rectangle). What the lines cover is kept and put back when they move or go off.
#pragma once

// The rectangle the lines span (screen pixels, corners included).
void SetCrossCursorRectangle(int x0, int y0, int x1, int y1);
// The colour index of the lines.
void SetCrossCursorColor(int colour);
// on != 0 shows the cross at the pointer and lets it follow; 0 removes it. Returns the state
// before.
int SetCrossCursorActivity(int on);
