// Rulers (scales with ticks and labels) beside a drawing on the screen.
//
// The caller states the drawing's rectangle and the four maps between model and screen
// coordinates; Draw_Lineal draws a band along each chosen edge, outside the rectangle, with
// ticks at round model values (1, 2 or 5 times a power of ten, at least 40 px apart) and their
// values in the small font. The settings stay until changed.
#pragma once

// Edges with a ruler: bit 1 top, 2 left, 4 bottom, 8 right (15 all four; 0 none).
void Set_Lineal_Type(int edges);
// Colours: the band and the ticks with their labels; the third value is kept.
void Set_Lineal_Color(int band, int ticks, int other);
// The band width in pixels (at least 8) and the drawing's rectangle on the screen.
void Set_Lineal_Viewport(int width, int x0, int y0, int x1, int y1);
// Screen x of a model x, screen y of a model y, and back.
using LINEAL_MAP = double (*)(double);
void Set_Lineal_Transform(LINEAL_MAP screen_x, LINEAL_MAP screen_y, LINEAL_MAP model_x, LINEAL_MAP model_y);
// Draws the rulers; nothing without transforms or with an empty rectangle.
void Draw_Lineal();

// The tick step for a model range that covers `pixels` pixels: the smallest of 1, 2, 5 times a
// power of ten whose ticks lie at least 40 px apart (0 for an empty range).
double KTW_Lineal_Step(double model_range, double pixels);
