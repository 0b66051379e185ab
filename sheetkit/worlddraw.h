// Screen drawing in world coordinates: one module-wide transform from world units (metres of a
// structure, say) to screen pixels, and lines, outlines, filled shapes, arrows, an axis symbol,
// dimension lines with German length texts and texts at world points, drawn with the window
// library's primitives.
//
// Screen point of a world point (x, y):
//   X = sx (cos a (x - x0) + sin a (y - y0)),  Y = sy (cos a (y - y0) - sin a (x - x0)),
// rounded half away from zero; a negative sy turns the world's y axis upwards.
// Module state (transform, line width and style): single-threaded.
#pragma once

void Set_World_Transform(double x0, double y0, double angle, double sx, double sy);
// In place; with only one pointer given that value is scaled as a length (sx or sy alone).
void World_to_Screen(double* x, double* y);
void Screen_to_World(double* x, double* y);
double Get_World_Scale_X();
double Get_World_Scale_Y();
// Distance of the two world points on the screen, before rounding (pixels).
double Get_Screen_Distance(double x1, double y1, double x2, double y2);
void Set_Line_Width(int pixels);  // 0 draws no lines
void Set_Line_Style(int style);
int Get_Line_Style();
void Set_Dot_Fill_Pattern();
void Set_Wave_Fill_Pattern();
void Set_Stripe_Fill_Pattern();

void Draw_World_Dot(double x, double y);
void Draw_World_Line(double x1, double y1, double x2, double y2);
void Draw_World_Rectangle(double x1, double y1, double x2, double y2);
void Draw_World_Box(double x, double y, double width, double height);
void Draw_World_Circle(double x, double y, double radius);
void Draw_World_Polygon(int n, const double x[], const double y[]);
void Fill_World_Rectangle(double x1, double y1, double x2, double y2);
void Fill_World_Box(double x, double y, double width, double height);
void Fill_World_Rectangle_Default(double x1, double y1, double x2, double y2);
void Fill_World_Circle(double x, double y, double radius);
void Fill_World_Polygon(int n, const double x[], const double y[]);
// A band of the world width along the segment; pattern: 16 rows for pxSUFA, or null.
void Fill_World_Band(double x1, double y1, double x2, double y2, double width, const int* pattern);
void Draw_World_Arrow(double x1, double y1, double x2, double y2, double head_length, double head_width, int filled);
void Draw_World_Axes(double x, double y, const char* x_label, const char* y_label, double x_length, double y_length,
                     double angle, double scale);
// mode 0: y1, y2 are screen values; mode 1: x1, x2 are; else world values (angle 0).
void Draw_Dimension_Line(int mode, double x1, double y1, double x2, double y2, const char* text,
                         const char* raised_text, double extension);
void Draw_Length_Dimension(int mode, double x1, double y1, double x2, double y2, double extension);
// The texts of a length dimension: centimetres below 1 m ("35" and a raised "5" for 0.355),
// metres with two decimals from 1 m; false when the length is below 0.01 (nothing drawn).
[[nodiscard]] bool Format_Length_Dimension(double length, char text[32], char raised[4]);

void Draw_World_Text(double x, double y, const char* text, int font, double twice);
void Draw_World_Text_Plain(double x, double y, const char* text, int font);
void Draw_World_Text_Bold(double x, double y, const char* text, int font);
void Draw_World_Text_Right(double x, double y, const char* text, int font);
void Draw_World_Text_Aligned(double x, double y, const char* text, int font, int vertical, int horizontal);
