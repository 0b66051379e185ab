// Symbols, arrows, loads and diagrams of the graphic blocks: level marks, point markers,
// restraint and support symbols, section lines, labelled and moment arrows, load arrows and
// rows, reinforcement labels, leader labels, value diagrams along a member, x-y diagrams with
// axes, curves in a box.
//
// Coordinates and lengths are model units; sizes and text heights are page units (divided by
// the block scales). Each member brackets its drawing with Save/Restore_OLI_Grafic_State and
// draws through the primitives of ubtools/uboliplot.h, so it reaches an open plot file too.
// Members that cannot draw (too short, too small, count out of range) return 0 or draw
// nothing. The axes diagram keeps one diagram-open flag; single-threaded.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

// ---- marks and symbols -------------------------------------------------------------------------
void Draw_OLI_Level_Mark(double x, double y, double length, const char* text, const char* subtext, int pattern,
                         double size);
void Draw_OLI_Level_Triangle(double x, double y, const char* text, int filled, double size);
void Draw_OLI_Level_Triangle_Underlined(double x, double y, const char* text, double size);
void Draw_OLI_Point_Marker(double x, double y, double angle_deg, int pattern, int circle, int base_line, double size);
void Draw_OLI_Hatched_Base(double x, double y, double angle_deg, double size);
void Draw_OLI_Double_Arrow_Dimension(double x1, double y1, double x2, double y2, const char* text, const char* value);
// 0 without drawing when the points lie less than 5 apart, else 1.
int Draw_OLI_Reinforcement_Label(double x1, double y1, double x2, double y2, double size, int grade_index,
                                 int bar_index, double spacing, double area, double cover, double v, int number);
void Draw_OLI_Section_Line(double x1, double y1, double x2, double y2, double side, const char* start_label,
                           const char* end_label);

// ---- arrows and loads (angles in radians; style 0 open, 1 outlined head, 2 filled head) --------
void Draw_OLI_Arrow_Head(double x, double y, double angle, double length, double head_length, double head_width,
                         int style);
void Draw_OLI_Arrow_between_Points(double x1, double y1, double x2, double y2, double head_length, double head_width,
                                   int style);
void Draw_OLI_Labelled_Arrow(double x, double y, double angle, double length, double head_length, double head_width,
                             int style, double text_height, const char* text);
void Draw_OLI_Moment_Arrow(double x, double y, double radius, double start_angle, double end_angle, double head_length,
                           double head_width, int style, double text_height, const char* text);
void Draw_OLI_Vertical_Load_Arrow(double x, double y, double length, const char* text);
void Draw_OLI_Horizontal_Load_Arrow(double x, double y, double length, const char* text);
void Draw_OLI_Uniform_Line_Load(double x1, double y1, double x2, double y2, double length, double text_height,
                                const char* text);
void Draw_OLI_Trapezoid_Line_Load(double x1, double y1, double x2, double y2, double length1, double length2,
                                  double text_height, const char* text);
void Draw_OLI_Normal_Load_Row(double x1, double y1, double x2, double y2, double value1, double value2);
void Draw_OLI_Horizontal_Load_Row(double x1, double y1, double x2, double y2, double value1, double value2);
void Draw_OLI_Vertical_Load_Row(double x1, double y1, double x2, double y2, double value1, double value2);
void Draw_OLI_Inclined_Load_Row(double x1, double y1, double x2, double y2, double value1, double value2);
void Draw_OLI_Support_Symbol(const void* unused, unsigned type, double size, double x, double y, double length);
void Draw_OLI_Hatched_Band(double x1, double y1, double x2, double y2, double width, int side);

// ---- labels and diagrams -----------------------------------------------------------------------
void Draw_OLI_Leader_Label(double x, double y, double knee_x, double knee_y, double text_height, const char* format,
                           ...) __attribute__((format(printf, 6, 7)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Draw_OLI_Leader_Label(double x, double y, double knee_x, double knee_y, double text_height, const char* format,
                           A&&...) = delete;
void Draw_OLI_Leader_Level_Label(double x, double y, double knee_x, double knee_y, int no_triangle, double text_height,
                                 const char* format, ...) __attribute__((format(printf, 7, 8)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Draw_OLI_Leader_Level_Label(double x, double y, double knee_x, double knee_y, int no_triangle, double text_height,
                                 const char* format, A&&...) = delete;

// Value diagram along a line; positions are distances from the start point, values times the
// value factor are model lengths at right angles to the line. The arrays are owned.
struct OLI_VALUE_DIAGRAM {
    char name[12];
    int fill_pattern;  // negative: no fill-pattern line
    double start_x, start_y, end_x, end_y;
    int dashed_base_line;
    int reserved_mode;
    int n;
    double* positions;
    double* values;
    double value_factor;
    double label_offset;  // page units
    int decimals;
    int side;  // 1 right of the line, 0 left
};
void Init_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* diagram, int n);
void Copy_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* target, const OLI_VALUE_DIAGRAM* source);
void Free_OLI_Value_Diagram(OLI_VALUE_DIAGRAM* diagram);
void Draw_OLI_Value_Diagram(const OLI_VALUE_DIAGRAM* diagram);

// x-y diagram with axes in a block of its own (sizes in page units).
struct OLI_AXES_DIAGRAM {
    double width, height;
    double left_margin, right_margin, bottom_margin, top_margin;
    double x_from, x_to, y_from, y_to;
    double x_step, y_step;  // -1: no ticks
    int orientation;        // 1; 3 puts the x axis label right-aligned
    int label_side;         // 1 moves tick labels and the y axis label to the other side
    int grid;
    const char* x_axis_label;  // not owned; may be null
    char y_axis_label[80];
};
void Init_OLI_Axes_Diagram(OLI_AXES_DIAGRAM* diagram);
// 1 without writing when a range is empty; else opens the block (left open) and returns 0.
int Open_OLI_Axes_Diagram(FILE* oli, const OLI_AXES_DIAGRAM* diagram);
// Ends the open diagram's block (" -1"); nothing when none is open, so a second close writes nothing.
void Close_OLI_Axes_Diagram();
// A curve block of its own, only while a diagram is open.
void Write_OLI_Curve_Diagram(FILE* oli, int n, const double x[], const double y[], int x_dir, int y_dir, double width,
                             double height);
// 0 without drawing for n outside 2..100, positions spanning less than 0.1, or a box too small.
int Draw_OLI_Curve_in_Box(double x1, double y1, double x2, double y2, const double x[], const double y[], int n,
                          const char* y_label, const char* x_label, double text_height);
int Draw_OLI_Equidistant_Curve_in_Box(double x1, double y1, double x2, double y2, double from, double to,
                                      const double values[], unsigned n, const char* y_label, const char* x_label,
                                      double text_height);
