// Print-list graphics: the one current graphic block ("#SHOWGRAFIC") with its head, the mapping
// of model coordinates into block coordinates, settings (text angle, save/restore, patterns,
// colours) and the drawing primitives (texts, lines, rectangles, polygons, circles, rings, arcs,
// boxed labels).
//
// Model coordinates are the caller's (millimetres in this program); block coordinates are page
// centimetres: the model point turned by the block's rotation angle, then multiplied by scale x
// and scale y. Sizes called text height are page units. While a plot file is open
// (printlist/oliplotfile.h) every primitive writes its geometry there too, from the same points.
//
// One module-level state, valid from one head to the next; single-threaded. A null block file
// drops the block lines (plot entities are still written). Arrays passed by a caller are turned
// in place and turned back before the primitive returns. Texts are code-page bytes; formatted
// texts are cut to 254 characters. The caller ends a block with the line " -1".
#pragma once

#include <array>
#include <cstdio>
#include <vector>

#include "platform/printfargs.h"

struct OLI_GRAFIC_STATE {
    FILE* block_file = nullptr;
    FILE* remembered_file = nullptr;
    double scale_x = 1.0, scale_y = 1.0;  // block units (page cm) per model unit
    double max_scale = 1.0;
    double rotation_angle = 0.0;  // radians
    double text_angle = 0.0;      // radians
    double angle_sign = 1.0;      // +1 or -1: multiplies angles given by callers
    bool x_reversed = false;
    bool y_mirrored = false;
    double y_sum = 0.0;  // y1 + y2 of the turned extent: mirror axis of plot coordinates
    double saved_text_angle = 0.0, saved_rotation_angle = 0.0;
    double bbox_min_x = 1e100, bbox_min_y = 1e100, bbox_max_x = -1e100, bbox_max_y = -1e100;
    bool fill_patterns_on = true;
    bool colour_output = false;
    int line_colour[3] = {0, 0, 0};
    int fill_colour[3] = {0, 0, 0};
    double line_lightness = 0.0, fill_lightness = 0.0;  // percent
    int colour_fill_value = 0;
    unsigned dimension_style = 0;
    bool dimension_stagger = false;
};

struct COLOUR_RGB {
    int r, g, b;
};

// Text alignment values of the aligned-text writers.
enum OLI_TEXT_VERTICAL { OLI_TEXT_TOP = 0, OLI_TEXT_MIDDLE = 4, OLI_TEXT_BOTTOM = 2 };
enum OLI_TEXT_HORIZONTAL { OLI_TEXT_LEFT = 3, OLI_TEXT_CENTRE = 4, OLI_TEXT_RIGHT = 1 };

// The one state (drawing code reads the block file and the max scale from it).
OLI_GRAFIC_STATE* Get_OLI_Grafic_State();

// ---- block head and coordinates ---------------------------------------------------------------
// Makes oli the block file and writes the head: extent corners (x1, y1), (x2, y2) in model
// units, scales, rotation angle (radians), captions null or six texts (first byte NUL: unused).
void Write_OLI_ShowGrafic_Head(FILE* oli, double x1, double y1, double x2, double y2, double scale_x, double scale_y,
                               double angle, const char (*captions)[80]);
void Write_OLI_ShowGrafic_Head_Uniform(FILE* oli, double x1, double y1, double x2, double y2, double scale,
                                       double angle, const char (*captions)[80]);
void Write_OLI_ShowGrafic_Head_Simple(FILE* oli, double x1, double y1, double x2, double y2, double scale_x,
                                      double scale_y);
// Block coordinates of a model point (turned once, then scaled); outputs may be null.
void Transform_OLI_Grafic_Point(double x, double y, double* out_x, double* out_y);
void Page_to_Model_Length(double length, double* along_x, double* along_y);
// Index of the first of the 18 standard scales (5 .. 1500) with 1/scale below the ratio of the
// available to the needed size; -1 with a message when none fits.
int Choose_OLI_Drawing_Scale(double avail_w, double avail_h, double need_w, double need_h);

// ---- settings -----------------------------------------------------------------------------------
void Set_OLI_Text_Angle(double angle);  // radians, times the angle sign; whole turns taken off
double Get_OLI_Text_Angle();
void Save_OLI_Grafic_State();            // " 30" (and " 52"); one save slot
void Restore_OLI_Grafic_State();         // " 31" (and " 53")
void Set_OLI_Fill_Pattern(int pattern);  // 0..64; 0 while fill patterns are off
void Clear_OLI_Fill_Pattern();
void Set_OLI_Fill_Pattern_Switch(int on);
void Set_OLI_Dash_Pattern(unsigned type);  // 1..4, any other: solid
void Set_OLI_Colour_Output(int on);
int Get_OLI_Colour_Output();
void Set_OLI_Line_Colour(COLOUR_RGB colour);
void Set_OLI_Line_Colour_RGB(int packed);
void Set_OLI_Line_Lightness(double percent);
void Set_OLI_Fill_Colour(COLOUR_RGB colour);
void Set_OLI_Fill_Colour_RGB(int packed);
void Set_OLI_Fill_Lightness(double percent);
void Begin_OLI_Colour_Fill();
void Mark_OLI_Colour_Fill_Pattern();
void End_OLI_Colour_Fill();
void Write_OLI_Colour_Fill(int colour, int pattern);
// HSL lightness change in place (channels 0..255, written as computed).
void Change_RGB_Lightness(int* r, int* g, int* b, double percent);
int Pack_RGB(int r, int g, int b);  // channels clamped to 0..255
void Unpack_RGB(int packed, int* r, int* g, int* b);
void Redirect_OLI_Grafic_File(FILE* other);
void Restore_OLI_Grafic_File();
void Reset_OLI_Bounding_Box();
void Get_OLI_Bounding_Box(double* min_x, double* min_y, double* max_x, double* max_y);
// A line the drawing will draw later (a label's leader), kept clear of like one drawn already.
void Reserve_OLI_Line(double x1, double y1, double x2, double y2);
// Whether a line drawn into the block since its head runs through the upright box of the given
// half extents (page cm) around the model point (x, y), as an upright text is placed there.
bool OLI_Drawn_Line_Crosses(double x, double y, double half_width, double half_height);
// The same for a box turned along the model direction (ux, uy), as a turned text is placed.
bool OLI_Drawn_Line_Crosses_Along(double x, double y, double ux, double uy, double half_along, double half_across);
// The lines drawn into the block since its head (page cm), and the lines a drawing will draw after
// its texts, given after the head from drawing it once before (the next head forgets them), so
// that a text placed early keeps clear of the lines drawn after it as well.
std::vector<std::array<double, 4>> Take_OLI_Drawn_Lines();
void Expect_OLI_Lines(std::vector<std::array<double, 4>> lines);
// Whether a line drawn already or one expected runs through the turned box.
bool OLI_Line_Crosses_Along(double x, double y, double ux, double uy, double half_along, double half_across);

// ---- primitives (model coordinates; diameters and sizes in model units unless said) ------------
void Draw_OLI_Line(double x1, double y1, double x2, double y2);
// n > 1: closed (n - 1 segments and the line first-last); n < -1: open line of -n points.
void Draw_OLI_Polyline(int n, double x[], double y[]);
void Draw_OLI_Rectangle_Outline(double x1, double y1, double x2, double y2);
void Draw_OLI_Centred_Rectangle_Outline(double cx, double cy, double width, double height);
void Draw_OLI_Filled_Rectangle(double x1, double y1, double x2, double y2);
void Draw_OLI_Centred_Filled_Rectangle(double cx, double cy, double width, double height);
void Draw_OLI_Filled_Rectangle_with_Hole(double x1, double y1, double x2, double y2, double ix1, double iy1, double ix2,
                                         double iy2);
void Fill_OLI_Polygon_Always(int n, double x[], double y[]);  // n >= 1; nothing for n < 1
void Fill_OLI_Polygon(int n, double x[], double y[]);         // only while fill patterns are on
void Fill_OLI_Triangle(double x[3], double y[3]);
void Fill_OLI_Polygon_with_Holes(int n, double x[], double y[], int opening_count, const int opening_sizes[],
                                 double opening_x[], double opening_y[], int circle_count, const double circle_x[],
                                 const double circle_y[], const double circle_area[]);
int Fill_OLI_Band(double x1, double y1, double x2, double y2, double width, int outline);
void Fill_OLI_Circle(double x, double y, double diameter);
void Fill_OLI_Round_Circle(double x, double y, double diameter);
void Fill_OLI_Ring(double x, double y, double outer_diameter, double inner_diameter);
void Draw_OLI_Arc(double x, double y, double diameter, double start_deg, double sweep_deg);
void Draw_OLI_Arc_Direct(double x, double y, double diameter, double start_deg, double sweep_deg);
void Fill_OLI_Sector(double x, double y, double diameter, double start_deg, double sweep_deg);
void Draw_OLI_Slot_Outline(double cx, double cy, double length, double width);
void Fill_OLI_Slot(double cx, double cy, double length, double width);

void Draw_OLI_Text(double x, double y, const char* text);
void Draw_OLI_Centred_Text(double x, double y, const char* text);
void Draw_OLI_Text_Format(double x, double y, int vertical, int horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Draw_OLI_Text_Format(double x, double y, int vertical, int horizontal, const char* format, A&&...) = delete;
void Draw_OLI_Upright_Text_Format(double x, double y, int vertical, int horizontal, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Draw_OLI_Upright_Text_Format(double x, double y, int vertical, int horizontal, const char* format,
                                  A&&...) = delete;
void Draw_OLI_Upright_Text(double x, double y, const char* text);
void Draw_OLI_Upright_Text_Centred(double x, double y, const char* text);
void Draw_OLI_Upright_Text_Right_Aligned(double x, double y, const char* text);
void Draw_OLI_Upright_Text_Vertical(double x, double y, const char* text);
void Draw_OLI_Upright_Text_Above(double x, double y, const char* text);
void Draw_OLI_Upright_Text_Below(double x, double y, const char* text);
void Draw_OLI_Bold_Text(double x, double y, const char* text);
// Boxed labels: text_height in page units (Boxed_Label: divided by the caller's divisor).
void Draw_OLI_Boxed_Text(double x, double y, double text_height, const char* text);
void Draw_OLI_Boxed_Number(double x, double y, double text_height, int number);
void Draw_OLI_Boxed_Label(double x, double y, double text_height, double divisor, const char* text);
// The sheet of the 65 fill patterns: a bold paragraph line and a whole block (ended with " -1").
void Write_OLI_Fill_Pattern_Sheet(FILE* oli);
// The block file was closed: a block written into it is no longer the current one.
void Forget_OLI_Grafic_File(FILE* file);
// Alignment code of opcodes 9/10 and the plot alignment for the two alignment values.
int OLI_Text_Alignment_Code(int vertical, int horizontal);
int OLI_Text_Plot_Alignment(int vertical, int horizontal);
