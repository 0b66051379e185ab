// Mesh view of the finite-element viewer: the triangles of the viewer's mesh drawn into a
// screen rectangle (pixels) with the viewer's window (mm) fitted into it, equal scale in x and
// y, y upwards. Boundary nodes (not made inside an area) are marked. Draws through the window
// library; the caller shows the screen (pxFlsh). Single-threaded, uses the one viewer.
#pragma once

// Draws the mesh; 0 drawn, 1 when the viewer holds no mesh or the rectangle is empty.
int Draw_FE_Mesh_View(int x0, int y0, int x1, int y1, int line_colour, int mark_colour);
// Narrows the viewer's window to the part of the plate (mm) given, or back to the whole
// extent when the part is empty.
void Zoom_FE_Mesh_Window(double x_min, double y_min, double x_max, double y_max);
