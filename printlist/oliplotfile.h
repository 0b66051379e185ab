// Plot file of a drawing: header and tables (colours, pens, line types, fonts, fillings, the
// coordinate system, five layers) and the entity section (lines, areas, texts, groups, layers).
//
// One module-level writer state; single-threaded. While a plot file is open, every drawing
// primitive of the graphic blocks writes its geometry here too (ubtools/uboliplot.h). Plot
// coordinates are model coordinates turned by the block's rotation angle, not scaled, with
// y replaced by (y sum - y) in a block with mirrored y; the header carries the scale.
// The plot file is owned by the caller until Close_Plot_File, which closes it.
#pragma once

#include <cstdio>

#include "platform/printfargs.h"

struct PLOT_WRITER_STATE {
    FILE* plot_file = nullptr;  // null: no plot output
    int colour_count = 5;
    int pen = 0;
    int filling = 0;     // -1: areas are not written
    int line_type = 0;   // 0..3
    int font = 0;        // 0..11
    double scale = 1.0;  // plot length per model unit
    int next_point_id = 1;
    int next_entity_id = 1;
    int saved_pen = 0, saved_filling = 0, saved_line_type = 0, saved_font = 0;
};

// The one writer state (read by the drawing code; change it through the setters).
PLOT_WRITER_STATE* Get_Plot_Writer_State();
// 1 while a plot file is open.
int Is_Plot_File_Open();

// Header writer of Open_Plot_File_with_Header: (file, value, origin x, origin y, width, height).
using PLOT_HEADER_WRITER = void (*)(FILE*, int, double, double, double, double);

// Makes plot the current plot file (null: plot output off, only the scale is kept) and writes
// header and entity-section start for the extent x1..x2, y1..y2 (model units) turned by angle
// (radians). The title is cut to 254 characters.
void Open_Plot_File(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                    const char* title_format, ...) __attribute__((format(printf, 8, 9)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Open_Plot_File(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                    const char* title_format, A&&...) = delete;
void Open_Plot_File_Grey(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                         const char* title_format, ...) __attribute__((format(printf, 8, 9)));
template <class... A>
requires printfargs::Has_Class_Argument<A...>
void Open_Plot_File_Grey(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                         const char* title_format, A&&...) = delete;
void Open_Plot_File_with_Header(FILE* plot, double x1, double y1, double x2, double y2, double scale, double angle,
                                int value, PLOT_HEADER_WRITER writer);
// "*EOI" and a blank line, closes the file (a stream of KTW_Open_Replacement is renamed over
// the old plot file then); nothing without an open plot file.
void Close_Plot_File();

void Write_Plot_Header(FILE* plot, const char* title, double origin_x, double origin_y, double width, double height);
void Write_Plot_Header_Grey(FILE* plot, const char* title, double origin_x, double origin_y, double width,
                            double height);

void Set_Plot_Pen(int pen);          // clamped to 0 .. 7 (colours + 1) - 1
void Set_Plot_Filling(int filling);  // negative: -1; else at most 3 (colours + 1) - 1
void Set_Plot_Linetype(int type);    // 0..3
void Set_Plot_Font(int font);        // 0..11
void Set_Plot_Layer(int layer);      // writes "-setlayer" (0..4); stores nothing

// ---- entity records (plot coordinates); each writes nothing without an open plot file ----------
void Write_Plot_Line(double x1, double y1, double x2, double y2);
// Vertex kinds of an area ring.
enum PLOT_VERTEX_KIND {
    PLOT_VERTEX_EDGE = 0,     // straight edge, edge flag 0
    PLOT_VERTEX_POLYGON = 1,  // straight edge, edge flag 1 (filled polygons and triangles)
    PLOT_VERTEX_RECT4 = 2,    // edge flag 0 with %.4f coordinates (4th corner of a rectangle)
};
// "-area / holes filling\n" is written by the caller through these two:
void Write_Plot_Area_Head(int holes);  // "-area / %d %d\n" with the current filling
void Write_Plot_Ring_Count(int n);     // " %d"
// One ring of n straight vertices of one kind (with fourth_as_rect4 the fourth vertex is written
// with "%.4f"); each vertex takes one entity and one point id, the last refers back to the first.
void Write_Plot_Ring(int n, const double x[], const double y[], PLOT_VERTEX_KIND kind, int fourth_as_rect4);
// A ring of two arc vertices with the radius.
void Write_Plot_Arc_Ring(double x1, double y1, double x2, double y2, double radius);
void Write_Plot_Text(int alignment, double x, double y, double angle_deg, const char* text);
// Upright text with the angle written "0." or "90.".
void Write_Plot_Upright_Text(int alignment, double x, double y, int turned, const char* text);
void Write_Plot_Open_Group();
void Write_Plot_Close_Group();
