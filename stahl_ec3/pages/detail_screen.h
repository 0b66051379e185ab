// Screen drawing primitives of the input-page sketches: texts, axis and force arrows, dimension
// lines, circle sectors, filled and regular polygons, rings, rectangles and fillet corners.
//
// Integer pixels, y downwards (platform/vemowin/graphics.h). Colours are colour values of the
// window library; a negative colour or width leaves that part out. Every function restores the
// drawing colour it found, except Draw_Screen_Dimension (leaves black) and
// Draw_Screen_Circle_Sector (leaves the last colour it set). Texts are code-page bytes and are
// drawn between Pop_RFont and Push_RFont. Arrays are the caller's, read only.
#pragma once

// size 1 small font (0x1002), 2 large (0x1001), other normal (0x1000); align 1: right-aligned at
// x, reckoned at 5, 8 and 6.5 pixels a character. A negative colour keeps the colour in force.
void Draw_Screen_Text(int x, int y, const char* text, int align, int colour, int size);
// Arrow of length L from (x, y) along (-cos angle, +sin angle) with its label beyond the point.
void Draw_Screen_Arrow(int x, int y, int L, const char* label, double angle);
// Dimension line with dotted ends; text placement 0 above, 1 beside, 2 at the middle.
void Draw_Screen_Dimension(int x1, int y1, int x2, int y2, const char* text, int placement);
// Sector of radius r from start over sweep (degrees), points on the 11.25-degree grid.
void Draw_Screen_Circle_Sector(int x, int y, int r, double start_deg, double sweep_deg, int fill_colour, int width);
void Draw_Screen_Filled_Polygon(int n, const int x[], const int y[], int fill_colour, int width, int outline_colour);
void Draw_Screen_Regular_Polygon(int x, int y, int r, int n, int fill_colour, int width, int outline_colour);
void Draw_Screen_Polygon_Ring(int x, int y, int R, int r_i, int n, int fill_colour, int width, int outline_colour);
void Fill_Screen_Rectangle(int x1, int y1, int x2, int y2, int colour);
// Square corner at (x, y) cut by a concave quarter circle of radius r; quadrant 0..3.
void Draw_Screen_Fillet_Corner(int x, int y, int r, int quadrant, int fill_colour, int width);
void Draw_Screen_Arrow_Head(int x, int y, int unused, double angle);
void Draw_Screen_Force_Arrow(int x, int y, int L, int end_flag, const char* text, double angle);
void Draw_Screen_Moment_Arrow(int x, int y, int d, int end_flag, const char* text, double angle);
