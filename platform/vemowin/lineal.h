// Rulers ("Lineal") around a drawing on the screen: scale bands along the sides of a viewport,
// with ticks and labels in model units placed through four transforms that the caller gives
// (model to screen and back, for each axis).
//
// One ruler setting (module state, drawing thread). Screen coordinates are pixels; the
// transforms belong to the caller and must stay valid until Draw_Lineal has returned.
#pragma once

// Screen coordinate of a model coordinate, or model coordinate of a screen coordinate.
using LINEAL_TRANSFORM = double (*)(double);

// Sides with a ruler: 1 top, 2 bottom, 4 left, 8 right (15 all four).
void Set_Lineal_Type(int sides);
// Band colour, mark colour (palette indices) and the subdivisions of a labelled step (at least 1).
void Set_Lineal_Color(int band_colour, int mark_colour, int subdivisions);
// Band width in pixels (at least 4) and the viewport the bands frame.
void Set_Lineal_Viewport(int band_width, int x0, int y0, int x1, int y1);
// Screen x of a model y, screen y of a model z, model y of a screen x, model z of a screen y.
void Set_Lineal_Transform(LINEAL_TRANSFORM x_of_y, LINEAL_TRANSFORM y_of_z, LINEAL_TRANSFORM y_of_x,
                          LINEAL_TRANSFORM z_of_y);
// Draws the bands of the current setting; nothing without transforms or with an empty viewport.
void Draw_Lineal();
